#pragma once

// The programme tasks a master programme row is dated from, read from a project's saved
// programme state. Lenient: a task needs only a whole-number id, a name and two readable dates,
// and the dates keep the time of day their text carries.

#include "core/json/json.h"
#include "features/programme/domain/programme_task.h"
#include "features/programme/domain/programme_working_calendar.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvane::master_programme {

// The tasks of the state's "tasks" list, each with the state's calendar; none for blank or
// unreadable text, a state without a "tasks" list, or any error while reading.
QList<programme::ProgrammeTask> programmeTasksFromSavedState(const projects::Project& project,
                                                  const std::optional<QString>& stateJson);

// One task object of a saved state; none without an id, a start, an end or a name.
std::optional<programme::ProgrammeTask> programmeTaskFromState(const projects::Project& project, const Json& task,
                                                    const programme::ProgrammeWorkingCalendar& calendar);

} // namespace corvane::master_programme
