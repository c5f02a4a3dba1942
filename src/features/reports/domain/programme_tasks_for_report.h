#pragma once

#include "core/json/json.h"
#include "features/programme/domain/programme_task.h"
#include "features/programme/domain/programme_working_calendar.h"
#include "features/projects/domain/project.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The programme as the report producers read it: tasks rebuilt from the rows of the saved
// programme state document, tolerant of missing and mistyped values.
namespace corvane::reports {

// The value's text form trimmed; `fallback` when absent (null) or empty.
QString programmeStateText(const Json& value, const QString& fallback = {});
// An integer as it is, another number rounded half away from zero, else its text as a decimal or
// "0x" hexadecimal integer; none when absent or unparseable.
std::optional<qint64> programmeStateInt(const Json& value);
// The calendar date of the text read as an ISO-8601 date or date-time (the UTC date of a text
// with a zone offset); none when absent or unparseable.
std::optional<QDate> programmeStateDate(const Json& value);
// "#" and the low 24 bits of the integer as six upper-case hex digits; "#6C63FF" without one.
QString programmeStateHexColour(const Json& value);
QList<programme::ProgrammeTaskSegment> programmeStateSegments(const Json& value);
QList<programme::ProgrammeTaskDependency> programmeStateDependencies(const Json& value);

// One row of `tasks`; none without an integer id and both dates. Throws std::invalid_argument when
// `critical` is present but no truth value, which fails the whole document.
std::optional<programme::ProgrammeTask> programmeTaskFromStateRow(const projects::Project& project, const Json& row,
                                                                  const QHash<qint64, QString>& sectionNames,
                                                                  const programme::ProgrammeWorkingCalendar& calendar);

// Every row of the document that yields a task, in row order; empty for an absent, blank or
// unreadable document, one whose `tasks` is no array, or any row that fails.
QList<programme::ProgrammeTask> programmeTasksFromStateJson(const projects::Project& project, const std::optional<QString>& stateJson);

} // namespace corvane::reports
