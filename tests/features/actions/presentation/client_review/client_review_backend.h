#pragma once

// Backend clients for the review page tests: the contractor who issues the link and the anonymous
// reviewer who opens it.
#include "backend/support/backend_fixture.h"
#include "core/backend/supabase_client.h"
#include "core/async/run_to_completion.h"
#include "core/platform/secure_storage/secure_storage.h"
#include "features/actions/data/review/review_links.h"

#include <QBuffer>
#include <QColor>
#include <QImage>

#include <memory>
#include <string>

namespace corvane::testing {

// A client of the local backend that calls with `token` (a user's, or the anon key).
inline std::unique_ptr<backend::SupabaseClient> reviewClientAs(const QByteArray& token) {
    backend::SupabaseClientOptions options;
    options.url = QUrl(BackendEnvironment::get().url);
    options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    options.sessionStorage = std::make_shared<MemorySecureStorage>();
    auto client = std::make_unique<backend::SupabaseClient>(options);
    const QString text = QString::fromLatin1(token);
    client->core()->setAccessTokenSource([text]() -> QCoro::Task<QString> { co_return text; });
    return client;
}

// The token of the link a contractor would issue for a review page of `reviewType` ("rfi",
// "action", "snag", "trade-snag"), holding every record of the project such a link may hold now.
inline QString issueReviewLinkToken(const BackendFixture& fixture, backend::SupabaseClient& contractor, const QString& project,
                                    const QString& reviewType) {
    const QString type = reviewType.trimmed().toLower();
    QString kind = QStringLiteral("action-tracker");
    if (type.startsWith(QLatin1String("rfi"))) {
        kind = QStringLiteral("rfi-schedule");
    } else if (type.startsWith(QLatin1String("trade"))) {
        kind = QStringLiteral("trade-list");
    } else if (type.startsWith(QLatin1String("snag"))) {
        kind = QStringLiteral("snag-list");
    }
    const QString ids = fixture.sqlValue(QStringLiteral("SELECT coalesce(string_agg(id, ','), '') FROM public.project_action_items"
                                                        " WHERE project_id = $1::uuid AND app_private.review_link_may_hold($2, category, tags)"),
                                         {project, kind});
    const actions::ReviewLinkScope scope{kind, ids.split(QLatin1Char(','), Qt::SkipEmptyParts), std::nullopt};
    return async::runToCompletion(actions::getProjectActionReviewToken(contractor, project, scope)).value_or(QString());
}

// A plain PNG photo as an inline image, as records hold them once their photos are loaded.
inline std::string inlineReviewPhoto(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return "data:image/png;base64," + bytes.toBase64().toStdString();
}

} // namespace corvane::testing
