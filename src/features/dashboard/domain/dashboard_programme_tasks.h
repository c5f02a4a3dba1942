#pragma once

// The programme tasks the dashboard counts, read straight from a project's programme state
// document without the planner: flat tasks with their dates, progress, trade, colour and
// critical flag (no segments or links, and the section is the task's own "sectionName").

#include "core/json/json.h"
#include "features/programme/domain/programme_task.h"
#include "features/programme/domain/programme_working_calendar.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvane::dashboard {

// One task object of the document; none without an id, a start date and an end date. Throws
// std::invalid_argument when "critical" is present and neither a boolean nor null.
std::optional<programme::ProgrammeTask> dashboardProgrammeTaskFromState(const projects::Project& project,
                                                                        const Json& task,
                                                                        const programme::ProgrammeWorkingCalendar& calendar);

// Every task object of the document that gives a task, in order; empty for no text, blank or
// undecodable text, a document without a "tasks" array, and for the whole document when any of its
// tasks fails, so the caller falls back to the tasks table.
QList<programme::ProgrammeTask> dashboardProgrammeTasksFromState(const projects::Project& project,
                                                                 const std::optional<QString>& stateJson);

} // namespace corvane::dashboard
