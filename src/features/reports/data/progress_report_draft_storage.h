#pragma once

// A project's progress report draft: the answers last given on the options sheet, the end of the
// last issued period and the last reported progress position (the snapshot). Stored as the shared
// project state of the progress draft kind: the "progress_report_drafts" row, a pending record
// under the signed-in user and the local copy "corvane.progressReportDraft.v1.<projectId>".
//
//     std::optional<QString> text = co_await loadProgressReportDraftJson(projectId);
//     co_await saveProgressReportDraftJson(projectId, json::dump(draft));
//     QHash<QString, ProgressReportSnapshot> shown = co_await loadProgressReportSnapshots(ids);

#include "core/time/date_time.h"
#include "features/reports/domain/progress_report_snapshot.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvane::reports {

// The draft cached on this device, without asking the backend.
std::optional<QString> readCachedProgressReportDraftJson(const QString& projectId);

// The signed-in user's unsent draft first, else the backend row, else (on any error) the cache.
QCoro::Task<std::optional<QString>> loadProgressReportDraftJson(QString projectId);

// Replaces the whole draft; the three "lastReported" keys the new document lacks are carried over
// from the cached draft. Throws when the text is not a JSON object; nothing is written then.
QCoro::Task<void> saveProgressReportDraftJson(QString projectId, QString document);

// The snapshots of the projects that have one. Never throws: a failing backend falls back to the
// local copies, and an unsent draft wins over both.
QCoro::Task<QHash<QString, ProgressReportSnapshot>> loadProgressReportSnapshots(QStringList projectIds);

// Writes the issued position into the project's draft, keeping its other answers.
QCoro::Task<void> saveLatestProgressReportSnapshot(QString projectId, int plannedProgress, int actualProgress,
                                                   DateTime reportedDate);

} // namespace corvane::reports
