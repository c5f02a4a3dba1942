#pragma once

#include "features/issued_documents/domain/report_export_log_entry.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

// The projects whose register entries may still wait for upload: a JSON list of project ids in
// the preferences store under "corvane.pendingReportExportProjects.v1", completed by a scan of
// the stored registers.
namespace corvane::issued_documents {

QString pendingReportExportProjectsKey();

// True when `text` names one path segment: not empty, no "/" or "\", and not "." or "..".
bool isSinglePathSegment(const QString& text);
// An entry that may go to the backend: it has a workspace, and its id and project id each stay
// one segment of the object path they form. Any other entry stays on this device.
bool isUploadableReportExportEntry(const ReportExportLogEntry& entry);
// Uploadable, not yet stored in the bucket, and not refused for good.
bool isWaitingReportExportEntry(const ReportExportLogEntry& entry);

// The stored list (texts only, in order; unreadable text counts as empty), then every project
// whose stored register holds a waiting entry, in key order; each project once.
QStringList pendingReportExportProjects();
// Adds the project and writes the whole list back.
QCoro::Task<void> queueReportExportProject(QString projectId);
// Drops the project when its stored register holds no waiting entry; otherwise changes nothing.
QCoro::Task<void> clearSyncedReportExportProject(QString projectId);

} // namespace corvane::issued_documents
