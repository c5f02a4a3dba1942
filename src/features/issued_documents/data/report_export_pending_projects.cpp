/*
 * Works out which projects still have reports to upload by joining a stored list with a scan of
 * the registers on this device. The scan makes up for a list that was lost or never written, and
 * queueing and clearing both write the joined result back.
 */
#include "features/issued_documents/data/report_export_pending_projects.h"

#include "core/storage/app_preferences.h"
#include "features/issued_documents/data/report_export_local_list.h"

#include <algorithm>

namespace corvane::issued_documents {

namespace {

// Must stay equal to the prefix in reportExportLogKey, or the scan finds no registers.
const QString kLogKeyPrefix = QStringLiteral("corvane.reportExportLog.v1.");

bool holdsWaitingEntry(const QString& projectId) {
    const auto entries = loadLocalReportExportEntries(projectId);
    return std::any_of(entries.begin(), entries.end(), isWaitingReportExportEntry);
}

QCoro::Task<void> writePending(const QStringList& projects) {
    Json list = Json::array();
    for (const QString& project : projects) {
        list.push_back(project.toStdString());
    }
    co_await writeAppSetting(pendingReportExportProjectsKey(), QString::fromStdString(list.dump()));
}

} // namespace

QString pendingReportExportProjectsKey() {
    return QStringLiteral("corvane.pendingReportExportProjects.v1");
}

// Ids become parts of an object path: "a/b" would add a level and ".." could climb out of one.
bool isSinglePathSegment(const QString& text) {
    return !text.isEmpty() && !text.contains(QLatin1Char('/')) && !text.contains(QLatin1Char('\\'))
           && text != QLatin1String(".") && text != QLatin1String("..");
}

bool isUploadableReportExportEntry(const ReportExportLogEntry& entry) {
    const auto& workspace = entry.workspaceId();
    return workspace && !workspace->trimmed().isEmpty() && isSinglePathSegment(entry.id())
           && isSinglePathSegment(entry.projectId());
}

bool isWaitingReportExportEntry(const ReportExportLogEntry& entry) {
    return isUploadableReportExportEntry(entry) && !entry.hasRemotePdfCopy() && !entry.uploadRefusal();
}

// With ["B","A","B"] stored and waiting entries in the registers of A and C, the result is B, A,
// C.
QStringList pendingReportExportProjects() {
    QStringList projects;
    if (const auto stored = readAppSetting(pendingReportExportProjectsKey())) {
        const Json parsed = json::tryParse(stored->toUtf8());
        if (parsed.is_array()) {
            for (const Json& element : parsed) {
                if (element.is_string()) {
                    const QString project = QString::fromStdString(element.get<std::string>());
                    if (!projects.contains(project)) {
                        projects.append(project);
                    }
                }
            }
        }
    }
    QStringList keys;
    for (const QString& key : appSettingKeys()) {
        if (key.startsWith(kLogKeyPrefix)) {
            keys.append(key);
        }
    }
    // Sorting makes the order of the scanned projects independent of how the store lists its keys.
    keys.sort();
    for (const QString& key : keys) {
        const QString project = key.mid(kLogKeyPrefix.size());
        // The cheap test comes first, so registers of projects already listed are not read and
        // parsed.
        if (!projects.contains(project) && holdsWaitingEntry(project)) {
            projects.append(project);
        }
    }
    return projects;
}

// Writes even when the project is already in the list, since it may have come from the scan and
// not yet be stored.
QCoro::Task<void> queueReportExportProject(QString projectId) {
    QStringList projects = pendingReportExportProjects();
    if (!projects.contains(projectId)) {
        projects.append(projectId);
    }
    co_await writePending(projects);
}

// The register is checked first; without a waiting entry the scan cannot bring the project back,
// so removing it from the list holds. A failed write reaches the caller as an exception.
QCoro::Task<void> clearSyncedReportExportProject(QString projectId) {
    if (holdsWaitingEntry(projectId)) {
        co_return;
    }
    QStringList projects = pendingReportExportProjects();
    projects.removeAll(projectId);
    co_await writePending(projects);
}

} // namespace corvane::issued_documents
