#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/programme/domain/programme_task.h"
#include "features/programme/domain/programme_working_calendar.h"

#include <QDate>
#include <QList>

#include <functional>
#include <optional>
#include <stdexcept>

// Planned progress, working durations and date moves shared by every feature that shows a
// programme, so all screens agree on the same percentages and counts.
namespace corvane::programme {

// A span of calendar dates, both ends included; a split row's bars are a list of these.
struct ProgrammeDateRange {
    QDate start;
    QDate finish;

    friend bool operator==(const ProgrammeDateRange&, const ProgrammeDateRange&) = default;
};

// Planned and actual progress of a set of tasks, in whole percent.
struct ProgrammeProgressPosition {
    int planned = 0;
    int actual = 0;

    friend bool operator==(const ProgrammeProgressPosition&, const ProgrammeProgressPosition&) = default;
};

// A change the state does not allow; the message is meant for the user.
class ProgrammeStateError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

using WorkingDayPredicate = std::function<bool(const QDate&)>;

// Planned progress 0..100 as of a date. An override wins (clamped); without a start or finish it
// is 0; before the start 0; a milestone 100 from its date on; after the finish 100; otherwise
// the share of working days (over the ranges, or start to finish when there are none; a date
// under two ranges counts twice) on or before the date, rounded half away from zero. A span
// without working days gives 0.
int calculateProgrammePlannedProgress(const QDate& asOf, const std::optional<QDate>& start,
                                      const std::optional<QDate>& finish,
                                      const QList<ProgrammeDateRange>& ranges, bool milestone,
                                      const WorkingDayPredicate& isWorkingDay,
                                      std::optional<qint64> override = std::nullopt);

// Planned progress of a task row of the programme state document ("startDate", "endDate",
// "plannedOverride", "type", "trade", "segments") under the calendar. Throws
// std::invalid_argument when "segments" is present but not a list.
int programmePlannedProgressFromStateRow(const Json& row, const DateTime& asOf,
                                         const ProgrammeWorkingCalendar& calendar);

// Worked dates over the ranges (or start to finish when there are none), at least 1.
int programmeWorkingDuration(const ProgrammeWorkingCalendar& calendar, const QDate& start,
                             const QDate& finish, const QList<ProgrammeDateRange>& ranges = {});

// Mean planned progress at the report date and mean actual progress of the tasks that are not
// sections, each rounded half away from zero; 0 and 0 when there are none.
ProgrammeProgressPosition programmeProgressPosition(const QList<ProgrammeTask>& tasks,
                                                    const DateTime& reportEnd);

// Moves a task row of the state document to new dates, writing them as local midnight
// ("2026-03-02T00:00:00.000"). A split row's bars move with it by the same number of calendar
// days; when the start and the finish would move by different amounts the row is left unchanged
// and ProgrammeStateError is thrown. Throws std::invalid_argument when the row is not an object or
// its "segments" is present but not a list.
void moveProgrammeStateRowDates(Json& row, const QDate& newStart, const QDate& newFinish);

} // namespace corvane::programme
