#pragma once

namespace corvane::reports {

// Lets the master programme read the projects' last progress reports from their drafts
// (loadProgressReportSnapshots). Called once at start-up.
void registerMasterProgrammeReportReading();

} // namespace corvane::reports
