/*
 * Gives the master programme a coroutine that loads progress report snapshots by project id and
 * repacks each one into the master programme's own snapshot type.
 */
#include "features/reports/data/master_programme_report_reading.h"

#include "features/master_programme/data/master_programme_report_hooks.h"
#include "features/reports/data/progress_report_draft_storage.h"

namespace corvane::reports {

namespace {

QCoro::Task<QHash<QString, master_programme::MasterProgrammeReportSnapshot>> masterProgrammeSnapshots(QStringList projectIds) {
    QCoro::Task<QHash<QString, ProgressReportSnapshot>> read = loadProgressReportSnapshots(std::move(projectIds));
    const QHash<QString, ProgressReportSnapshot> snapshots = co_await std::move(read);
    QHash<QString, master_programme::MasterProgrammeReportSnapshot> converted;
    converted.reserve(snapshots.size());
    // A project for which the load returned no snapshot gets no entry here, so a reader has to
    // expect missing ids.
    for (auto snapshot = snapshots.cbegin(); snapshot != snapshots.cend(); ++snapshot) {
        // The values are matched by position, so their order must follow that of the target type.
        converted.insert(snapshot.key(), {snapshot->plannedProgress, snapshot->actualProgress, snapshot->lastReportedAt});
    }
    co_return converted;
}

} // namespace

void registerMasterProgrammeReportReading() {
    master_programme::MasterProgrammeReportHooks hooks;
    hooks.loadProgressReportSnapshots = masterProgrammeSnapshots;
    master_programme::setMasterProgrammeReportHooks(std::move(hooks));
}

} // namespace corvane::reports
