#pragma once

#include "core/json/json.h"
#include "core/storage/local_database.h"

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

namespace corvane::actions {

// The site records of each project as the last list read them from the backend, kept on this
// computer for the signed-in user (`corvane-site-records.db` in the application's data folder), so
// the lists open with them when the backend cannot be reached, after a restart as well. The rows
// are kept as the backend gave them (photos as their storage references). Each copy is replaced
// whole in one write; signing out removes the user's copies. A copy that cannot be kept or read
// is logged and counts as none. UI thread only.
class SiteRecordsDeviceCopy {
public:
    explicit SiteRecordsDeviceCopy(QString userId);
    ~SiteRecordsDeviceCopy();
    SiteRecordsDeviceCopy(const SiteRecordsDeviceCopy&) = delete;
    SiteRecordsDeviceCopy& operator=(const SiteRecordsDeviceCopy&) = delete;

    // The project's rows as kept, none when nothing is kept.
    std::optional<Json> rows(const QString& projectId);
    // Keeps the rows of a list read with every column.
    void keepFullRows(const QString& projectId, const Json& rows);
    // Keeps the rows of a light list: a row unchanged since the kept copy keeps its other columns,
    // so a record's details stay on the device while its summary is what was read last.
    void keepSummaryRows(const QString& projectId, const Json& rows);

    // Removes every copy kept for the user on this computer.
    static void forgetUser(const QString& userId);

private:
    LocalDatabase* database();
    void keep(const QString& projectId, const Json& rows);

    QString m_userId;
    std::unique_ptr<LocalDatabase> m_database;
    bool m_unavailable = false;
    // project id -> a hash of the rows written last, so an unchanged list is not written again.
    QHash<QString, size_t> m_written;
};

} // namespace corvane::actions
