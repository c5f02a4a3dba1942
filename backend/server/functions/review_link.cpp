/*
 * Looks a token up through a database function and copies the first row into a ReviewLink. Nothing
 * here tests expiry or revocation; a link counts as found when the SQL function returns a row.
 */
#include "review_link.h"

#include "core/json/json.h"
#include "pg.h"

namespace corvane::backend::functions {

std::optional<ReviewLink> findReviewLink(PgConnection& db, const QString& projectId, const QString& token) {
    const QString trimmed = token.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    // The reads below go by column position, 0 to 5, so reorder both together.
    const PgResult found = db.exec(
        "SELECT id::text, project_id::text, link_kind, to_json(record_ids)::text, coalesce(snag_list_key, ''),"
        " to_char(expires_at AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS\"Z\"')"
        " FROM app_private.review_link_for_token($1, $2)",
        {projectId.toUtf8(), trimmed.toUtf8()});
    if (found.rows() == 0) {
        return std::nullopt;
    }
    ReviewLink link;
    link.id = found.text(0, 0);
    link.projectId = found.text(0, 1);
    link.kind = found.text(0, 2);
    // The ids arrive as one JSON text, which is parsed back into a list.
    link.recordIds = json::textList(json::tryParse(found.value(0, 3)));
    link.snagListKey = found.text(0, 4);
    link.expiresAt = found.text(0, 5);
    return link;
}

} // namespace corvane::backend::functions
