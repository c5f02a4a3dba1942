#include "review_link_check.h"

#include "functions/review_link.h"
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

// A token the live lookup refused but that was issued for this project has ended (run out or
// been ended by a manager); anything else is no link of ours.
ReviewLinkCheck endedOrUnknown(const PgResult& issued) {
    return issued.rows() > 0 ? ReviewLinkCheck{ReviewLinkState::Ended, {}} : ReviewLinkCheck{};
}

ReviewLinkCheck checkSiteRecordsLink(PgConnection& db, const ReviewLink& link) {
    const std::optional<functions::ReviewLink> live = functions::findReviewLink(db, link.projectId, link.token);
    if (live) {
        // A trade's page opens only a trade link, a client's page only a client link, as the
        // procedures behind them answer.
        if (live->isTradeLink() != (link.reviewType == QLatin1String("trade-snag"))) {
            return {};
        }
        return usable(db.exec("SELECT project_name FROM public.projects WHERE id = $1::text::uuid", {link.projectId.toUtf8()}));
    }
    return endedOrUnknown(db.exec("SELECT 1 FROM public.project_action_review_tokens "
                                  "WHERE project_id = $1::text::uuid AND token = btrim($2::text)",
                                  {link.projectId.toUtf8(), link.token.toUtf8()}));
}

ReviewLinkCheck checkCommercialLink(PgConnection& db, const ReviewLink& link) {
    const QByteArray projectId = link.projectId.toUtf8();
    const QByteArray token = link.token.toUtf8();
    const ReviewLinkCheck live = usable(db.exec("SELECT p.project_name FROM public.projects p "
                                                "WHERE p.id = app_private.commercial_review_target($1::text, $2::text)",
                                                {projectId, token}));
    if (live.state == ReviewLinkState::Usable) {
        return live;
    }
    return endedOrUnknown(db.exec("SELECT 1 FROM public.commercial_statements "
                                  "WHERE project_id = $1::text::uuid AND client_review_token = btrim($2::text)",
                                  {projectId, token}));
}

} // namespace

ReviewLinkCheck checkReviewLink(PgConnection& db, const ReviewLink& link) {
    // Tokens are long random texts; a longer one was never issued.
    if (link.token.trimmed().isEmpty() || link.token.size() > 512) {
        return {};
    }
    switch (link.kind) {
    case ReviewLinkKind::ReportPack:
        return usable(db.exec("SELECT p ->> 'project_name' FROM public.client_report_pack_for_token($1::text) AS p WHERE p ? 'title'",
                              {link.token.toUtf8()}));
    case ReviewLinkKind::SiteRecords:
        return isProjectId(link.projectId) ? checkSiteRecordsLink(db, link) : ReviewLinkCheck{};
    case ReviewLinkKind::Commercial:
        return isProjectId(link.projectId) ? checkCommercialLink(db, link) : ReviewLinkCheck{};
    }
    return {};
}

} // namespace corvane::backend::review_pages
