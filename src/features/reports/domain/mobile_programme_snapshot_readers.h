#pragma once

#include "features/mobile/domain/mobile_programme.h"
#include "features/reports/domain/site_visit_programme_snapshots.h"
#include "features/reports/domain/site_visit_progress_summary.h"

// The desktop's readers of a visit's frozen programme, lent to the site app so both pages find
// and read the same programme for a visit. The caller links the site app's domain.
namespace corvane::reports {

inline void registerMobileProgrammeSnapshotReaders() {
    mobile::registerMobileProgrammeSnapshotReaders(mobile::MobileProgrammeSnapshotReaders{
        .hasSnapshot = desktopHasProgrammeSnapshot,
        .latestEntry = desktopLatestProgrammeSnapshotEntry,
        .sourceForMeta = desktopProgrammeSnapshotSourceForMeta,
        .linkedEntry = linkedProgrammeSnapshotEntry,
        .tasksFromSnapshot = desktopProgrammeTasksFromSnapshot,
        .sortTasks = sortDesktopProgrammeSnapshotTasks,
    });
}

} // namespace corvane::reports
