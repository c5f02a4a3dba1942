/*
 * Queries the rows of one project and turns each into a ProgressUpdate, with list() passing the
 * fixed table name to listProgressFrom().
 */
#include "features/progress/data/progress_repository.h"

#include "core/backend/list_read_limit.h"
#include "core/backend/supabase_client.h"
#include "core/backend/table_absence.h"

#include <exception>

namespace corvane::progress {

QCoro::Task<QList<ProgressUpdate>> detail::listProgressFrom(backend::SupabaseClient& client, QString table, QString projectId) {
    Json rows;
    try {
        backend::OrderOptions newestFirst;
        newestFirst.ascending = false;
        // PostgreSQL sorts nulls first in descending order unless told otherwise, which would put
        // undated updates above the newest one.
        newestFirst.nullsFirst = false;
        rows = co_await client.from(table)
                   .select()
                   .eq(QStringLiteral("project_id"), projectId)
                   .order(QStringLiteral("created_at"), newestFirst)
                   .timeout(backend::kListReadLimit)
                   .execute();
    } catch (const std::exception& error) {
        // Only an absent table counts as an empty list; any other failure is rethrown so that it
        // cannot pass for a project without updates.
        if (!backend::tableIsAbsent(error)) {
            throw;
        }
        co_return QList<ProgressUpdate>();
    }
    QList<ProgressUpdate> updates;
    for (const Json& row : json::array(rows)) {
        updates.append(ProgressUpdate::fromJson(row));
    }
    co_return updates;
}

QCoro::Task<QList<ProgressUpdate>> ProgressRepository::list(QString projectId) const {
    co_return co_await detail::listProgressFrom(m_client, QStringLiteral("project_progress_updates"), std::move(projectId));
}

} // namespace corvane::progress
