/*
 * Keeps one process-wide set of hooks in a function-local static, created on first use, so
 * registering and reading do not depend on static initialisation order.
 */
#include "features/master_programme/data/master_programme_report_hooks.h"

namespace corvane::master_programme {

namespace {

MasterProgrammeReportHooks& registeredMasterProgrammeReportHooks() {
    static MasterProgrammeReportHooks hooks;
    return hooks;
}

} // namespace

const MasterProgrammeReportHooks& masterProgrammeReportHooks() { return registeredMasterProgrammeReportHooks(); }

void setMasterProgrammeReportHooks(MasterProgrammeReportHooks hooks) {
    registeredMasterProgrammeReportHooks() = std::move(hooks);
}

} // namespace corvane::master_programme
