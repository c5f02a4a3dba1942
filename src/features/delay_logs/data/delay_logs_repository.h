#pragma once

#include "features/delay_logs/domain/delay_log.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

namespace corvane::backend {
class SupabaseClient;
}

namespace corvane::delay_logs {

// Reads the older delay rows of a project; nothing writes them any more.
class DelayLogsRepository {
public:
    explicit DelayLogsRepository(backend::SupabaseClient& client) : m_client(client) {}

    // Every column, newest created_at first, rows without it last; no time limit of its own. A
    // backend without the table gives no rows; one unreadable row (DelayLogRowError) or any other
    // failure reaches the caller.
    QCoro::Task<QList<DelayLog>> list(QString projectId) const;

private:
    backend::SupabaseClient& m_client;
};

} // namespace corvane::delay_logs
