#pragma once

// The review links of a project's records, as the backend keeps them: one token per link, of one
// kind, holding the records it was made for. Everything that opens a link (the review payload,
// the link mail, pages served for a link) finds it here, so an ended or foreign link is refused
// the same way everywhere.

#include <QString>
#include <QStringList>

#include <optional>

namespace corvane::backend {
class PgConnection;
}

namespace corvane::backend::functions {

struct ReviewLink {
    QString id;
    QString projectId;
    // "client-review", "rfi-schedule", "action-tracker", "snag-list" or "trade-list".
    QString kind;
    QStringList recordIds;
    QString snagListKey;   // "" when the link is for no particular list
    QString expiresAt;     // ISO text, UTC

    bool isTradeLink() const { return kind == QLatin1String("trade-list"); }
};

// The live link of `projectId` whose token is `token` (trimmed); none for an unknown, ended,
// revoked or another project's token. Runs on `db` as it is (the service's own connection).
std::optional<ReviewLink> findReviewLink(PgConnection& db, const QString& projectId, const QString& token);

} // namespace corvane::backend::functions
