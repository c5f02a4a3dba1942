#pragma once

#include "features/progress/data/progress_update.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

namespace corvane::backend {
class SupabaseClient;
}

namespace corvane::progress {

// Reads a project's progress updates. A backend without the table gives none; every other error
// reaches the caller, and one malformed row fails the whole list.
class ProgressRepository {
public:
    explicit ProgressRepository(backend::SupabaseClient& client) : m_client(client) {}

    // Newest first, undated rows last.
    QCoro::Task<QList<ProgressUpdate>> list(QString projectId) const;

private:
    backend::SupabaseClient& m_client;
};

namespace detail {
// The read over a named table, so a backend lacking it can be exercised.
QCoro::Task<QList<ProgressUpdate>> listProgressFrom(backend::SupabaseClient& client, QString table, QString projectId);
} // namespace detail

} // namespace corvane::progress
