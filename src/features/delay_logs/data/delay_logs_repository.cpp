/*
 * Queries one project's rows and parses each into a DelayLog, answering an absent table with an
 * empty list.
 */
#include "features/delay_logs/data/delay_logs_repository.h"

#include "core/backend/list_read_limit.h"
#include "core/backend/supabase_client.h"
#include "core/backend/table_absence.h"

#include <exception>

namespace corvane::delay_logs {

QCoro::Task<QList<DelayLog>> DelayLogsRepository::list(QString projectId) const {
    backend::OrderOptions newestFirst;
    newestFirst.ascending = false;
    newestFirst.nullsFirst = false;
    backend::TableQuery query = m_client.from(QStringLiteral("delay_logs"));
    query.select()
        .eq(QStringLiteral("project_id"), projectId)
        .order(QStringLiteral("created_at"), newestFirst)
        .timeout(backend::kListReadLimit);
    // Declared outside the try so that parsing happens after it: an error from a row is never
    // tested as a sign of an absent table.
    Json rows;
    std::exception_ptr failure;
    try {
        rows = co_await query.execute();
    } catch (const std::exception& error) {
        if (backend::tableIsAbsent(error)) {
            co_return QList<DelayLog>();
        }
        failure = std::current_exception();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    QList<DelayLog> logs;
    for (const Json& row : json::array(rows)) {
        // A throw here ends the whole list; rows already parsed are dropped with it.
        logs.append(DelayLog::fromJson(row));
    }
    co_return logs;
}

} // namespace corvane::delay_logs
