#include "review_link_check.h"

#include "pg.h"

#include <QRegularExpression>

namespace corvane::backend::review_pages {
namespace {

// The lookups cast the id to uuid: anything else is no link, and is not sent to them.
bool isProjectId(const QString& id) {
    static const QRegularExpression uuid(QStringLiteral("^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$"));
    return uuid.match(id).hasMatch();
}

ReviewLinkCheck usable(const PgResult& rows) {
    if (rows.rows() == 0) {
        return {};
    }
    return ReviewLinkCheck{ReviewLinkState::Usable, rows.isNull(0, 0) ? QString() : rows.text(0, 0)};
}

} // namespace

ReviewLinkCheck checkReviewLink(PgConnection& db, const ReviewLink& link) {
    // Tokens are long random texts; a longer one was never issued.
    if (link.token.isEmpty() || link.token.size() > 512) {
        return {};
    }
    const QByteArray token = link.token.toUtf8();
    switch (link.kind) {
    case ReviewLinkKind::ReportPack:
        return usable(db.exec("SELECT p ->> 'project_name' FROM public.client_report_pack_for_token($1::text) AS p WHERE p ? 'title'",
                              {token}));
    case ReviewLinkKind::SiteRecords:
        if (!isProjectId(link.projectId)) {
            return {};
        }
        return usable(db.exec("SELECT p.project_name FROM public.projects p "
                              "WHERE p.id = $1::text::uuid AND app_private.review_token_matches($1::text, $2::text)",
                              {link.projectId.toUtf8(), token}));
    case ReviewLinkKind::Commercial:
        if (!isProjectId(link.projectId)) {
            return {};
        }
        return usable(db.exec("SELECT p.project_name FROM public.projects p "
                              "WHERE p.id = app_private.commercial_review_target($1::text, $2::text)",
                              {link.projectId.toUtf8(), token}));
    }
    return {};
}

} // namespace corvane::backend::review_pages
