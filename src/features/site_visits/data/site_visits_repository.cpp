/*
 * Queries one project's rows under the shared list time limit and converts them in the order the
 * server returned.
 */
#include "features/site_visits/data/site_visits_repository.h"

#include "core/backend/list_read_limit.h"
#include "core/backend/supabase_client.h"

namespace corvane::site_visits {

QCoro::Task<QList<SiteVisit>> SiteVisitsRepository::list(QString projectId) const {
    backend::OrderOptions latestFirst;
    latestFirst.ascending = false;
    // PostgreSQL puts nulls first in a descending sort unless told otherwise, which would place
    // undated visits at the top.
    latestFirst.nullsFirst = false;
    const Json rows = co_await m_client.from(QStringLiteral("site_visits"))
                          .select()
                          .eq(QStringLiteral("job_id"), projectId)
                          .order(QStringLiteral("visit_date"), latestFirst)
                          .timeout(backend::kListReadLimit)
                          .execute();
    QList<SiteVisit> visits;
    for (const Json& row : json::array(rows)) {
        visits.append(SiteVisit::fromJson(row));
    }
    co_return visits;
}

} // namespace corvane::site_visits
