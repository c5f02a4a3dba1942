#include "features/delay_logs/data/delay_logs_repository.h"

#include "core/backend/list_read_limit.h"
#include "core/backend/supabase_client.h"

#include <exception>

namespace corvane::delay_logs {

namespace {

bool delayLogsTableIsAbsent(const QString& errorText) {
    return errorText.contains(QLatin1String("PGRST205")) || errorText.contains(QLatin1String("Could not find the table")) ||
           errorText.contains(QLatin1String("delay_logs"));
}

} // namespace

QCoro::Task<QList<DelayLog>> DelayLogsRepository::list(QString projectId) const {
    backend::OrderOptions newestFirst;
    newestFirst.ascending = false;
    newestFirst.nullsFirst = false;
    backend::TableQuery query = m_client.from(QStringLiteral("delay_logs"));
    query.select()
        .eq(QStringLiteral("project_id"), projectId)
        .order(QStringLiteral("created_at"), newestFirst)
        .timeout(backend::kListReadLimit);
    Json rows;
    std::exception_ptr failure;
    try {
        rows = co_await query.execute();
    } catch (const std::exception& error) {
        if (delayLogsTableIsAbsent(QString::fromStdString(error.what()))) {
            co_return QList<DelayLog>();
        }
        failure = std::current_exception();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    QList<DelayLog> logs;
    for (const Json& row : json::array(rows)) {
        logs.append(DelayLog::fromJson(row));
    }
    co_return logs;
}

} // namespace corvane::delay_logs
