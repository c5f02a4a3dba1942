#pragma once

// How the master programme reads the projects' last progress reports. The reports feature owns
// those drafts and fills the hook at start-up (reports::registerMasterProgrammeReportReading), so
// the programme feature holds none of its code; with nothing registered no project has a report.

#include "features/master_programme/domain/master_programme_row.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>

namespace corvane::master_programme {

struct MasterProgrammeReportHooks {
    // Project id to its last report, for the projects that have one, in one read; never throws.
    using LoadSnapshots =
        std::function<QCoro::Task<QHash<QString, MasterProgrammeReportSnapshot>>(QStringList projectIds)>;

    LoadSnapshots loadProgressReportSnapshots;
};

// The hooks in use; none registered at first.
const MasterProgrammeReportHooks& masterProgrammeReportHooks();
// Replaces the registered hooks; loads started afterwards use them.
void setMasterProgrammeReportHooks(MasterProgrammeReportHooks hooks);

} // namespace corvane::master_programme
