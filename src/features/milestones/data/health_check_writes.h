#pragma once

// The health check's own writes to `project_action_items`, straight through the backend client
// rather than the record store: every update and delete applies only while the row's stored
// update time is still the one the page read, so a check someone else changed meanwhile is left
// as it is.

#include "features/actions/domain/project_action_item.h"
#include "features/milestones/domain/health_standard.h"
#include "features/projects/domain/project.h"

#include "core/backend/client_core.h"
#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <stdexcept>

namespace corvane::milestones {

inline constexpr std::chrono::seconds kHealthCheckWriteLimit{15};
inline const QString kHealthRecordChanged = QStringLiteral("Record changed");
inline const QString kHealthCheckChanged = QStringLiteral("Check changed. Refresh first.");
inline const QString kInvalidHealthCheck = QStringLiteral("Invalid check");

// A write the backend did not apply (the row changed or is not the caller's to change), or an
// entry that is no check.
class HealthCheckWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The project's checks tagged "health-removed", which the review log leaves out.
QCoro::Task<QList<actions::ProjectActionItem>>
readRemovedHealthChecks(std::shared_ptr<backend::ClientCore> core, QString projectId);

// Updates the check's row with `fields` (a "tags" list goes without "health-source-unavailable")
// where its id, project and compare-and-set time still match; throws
// HealthCheckWriteError(kHealthRecordChanged) when no row was updated.
QCoro::Task<void> patchHealthCheck(std::shared_ptr<backend::ClientCore> core,
                                   actions::ProjectActionItem check, Json fields);

// Deletes the check's row where its id, project and update time still match; throws
// HealthCheckWriteError(kHealthCheckChanged) when nothing was deleted.
QCoro::Task<void> deleteHealthCheck(std::shared_ptr<backend::ClientCore> core,
                                    actions::ProjectActionItem check);

// Adds the entries to the project in order: an entry whose check the log already holds (by id, or
// a check of the same title and stage) is skipped, a removed check of that id is restored, any
// other is inserted. Stops with HealthCheckWriteError(kInvalidHealthCheck) at the first entry of
// no stage 1 to 7 or no title, keeping those before it. `log` is the project's current log.
QCoro::Task<void> applyHealthEntries(std::shared_ptr<backend::ClientCore> core, projects::Project project,
                                     QList<HealthEntry> entries, QList<actions::ProjectActionItem> log,
                                     DateTime now);

} // namespace corvane::milestones
