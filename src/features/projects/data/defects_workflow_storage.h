#pragma once

// Where a project's defects and completion workflow document is loaded from and saved to: the
// shared project state of the defects kind (a pending record under the signed-in user, the
// "app_settings" row "project:<id>:defects_workflow", and a local copy on the device). Every
// other feature reads and writes the document through these three functions.
//
//     const DefectsWorkflowState state = defectsWorkflowStateFromJson(co_await loadDefectsWorkflowJson(projectId));
//     co_await saveDefectsWorkflowJson(projectId, json::dump(state.toJson()));

#include <QHash>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvane::projects {

// The document's text, or none when the project has none: the signed-in user's unsent edits
// first, else the backend row, else (backend unreachable) the local copy.
QCoro::Task<std::optional<QString>> loadDefectsWorkflowJson(QString projectId);

// The text is saved as the shared project state; push failures leave it pending on the device.
// A document at stage completed must land at once: the backend checks it against the project's
// snags and handover documents as it is written, a refusal throws ProjectCompletionException with
// the backend's words, and that or any other failure to land it leaves the device as it was
// (earlier unsent edits still pending) and the row unchanged.
QCoro::Task<void> saveDefectsWorkflowJson(QString projectId, QString document);

// The documents of many projects in one read (5 s): project id to text, no entry for a project
// without one. Blank ids are skipped; ids are asked for trimmed and those that are no uuid not at
// all (they keep their device copies), and results are keyed by the ids as given. Pending edits win over the rows;
// local copies are refreshed, dropped for projects whose row is gone, and used when the read
// fails. Never throws for backend failures.
QCoro::Task<QHash<QString, QString>> loadDefectsWorkflowsJson(QStringList projectIds);

} // namespace corvane::projects
