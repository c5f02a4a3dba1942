#pragma once

// The reports page's two event registers, each in a portal panel of the commercial tab: the
// Potential Event Register (the project's potential event site records, newest created first) and
// the Formal Submission Records (the delay log's formal submissions, in the log's order), each row
// with its "Record PDF". Both follow the page: its site records, its formal submission load and
// its two record busy flags.

#include "features/projects/domain/project.h"

class QWidget;

namespace corvane::reports {

class ProjectReportsController;

QWidget* createPotentialEventRegisterPanel(ProjectReportsController& page, const projects::Project& project);
QWidget* createFormalSubmissionRecordsPanel(ProjectReportsController& page, const projects::Project& project);

} // namespace corvane::reports
