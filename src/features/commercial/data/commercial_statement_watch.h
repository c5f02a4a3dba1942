#pragma once

#include "core/backend/project_rows_watch.h"

#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <memory>

namespace corvane::commercial {

// A live view of a project's statement row. Each emission is the row's document stamped with its
// revision, or "" when the project has no row or the row has no document; one comes once the
// stream is joined (again after a dropped connection) and one after every change of the row.
// A dropped connection, a failed join and a failed read reach the error listener. Nothing is
// cached. Destroying the watch ends it; no listener runs afterwards.
class CommercialStatementWatch {
public:
    using DataListener = std::function<void(const QString&)>;
    using ErrorListener = std::function<void(std::exception_ptr)>;

    CommercialStatementWatch(backend::SupabaseClient& client, QString projectId, DataListener onData,
                             ErrorListener onError);
    ~CommercialStatementWatch();
    CommercialStatementWatch(const CommercialStatementWatch&) = delete;
    CommercialStatementWatch& operator=(const CommercialStatementWatch&) = delete;

private:
    backend::ProjectRowsWatch m_watch;
    QMetaObject::Connection m_dropped;
};

// Watches the project's row through the process-wide backend client.
std::unique_ptr<CommercialStatementWatch> watchCommercialStatementJson(
    QString projectId, CommercialStatementWatch::DataListener onData,
    CommercialStatementWatch::ErrorListener onError = {});

} // namespace corvane::commercial
