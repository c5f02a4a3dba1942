/*
 * Turns the programme's saved state into the span of its tasks and the worked weekdays of each
 * week in that span. The text is parsed for task dates first, and the earliest start and latest
 * end then bound a day-by-day walk through the working calendar, which is read from the same text.
 * The result is a plain value that the week queries read without parsing again.
 */
#include "features/labour/domain/labour_programme_calendar.h"

#include "core/json/json.h"
#include "features/labour/domain/labour_json_fields.h"
#include "features/labour/domain/labour_week.h"
#include "features/programme/domain/programme_calendar_date.h"
#include "features/programme/domain/programme_working_calendar.h"

#include <exception>

namespace corvane::labour {

namespace {

// A task date: a missing value reads as "", anything else by its text form.
std::optional<QDate> programmeTaskDate(const Json& task, const char* key) {
    return readLabourDate(json::member(task, key));
}

LabourProgrammeCalendar calendarFromTasks(const QString& stateJson) {
    const Json document = json::parse(stateJson);
    if (!document.is_object())
        return {};
    const Json& tasks = json::member(document, "tasks");
    if (!tasks.is_array())
        return {};
    std::optional<QDate> earliest;
    std::optional<QDate> latest;
    for (const Json& task : tasks) {
        if (!task.is_object())
            continue;
        const std::optional<QDate> start = programmeTaskDate(task, "startDate");
        const std::optional<QDate> end = programmeTaskDate(task, "endDate");
        // A task with just one readable date is skipped whole, so it moves neither end of the
        // span.
        if (!start || !end)
            continue;
        if (!earliest || *start < *earliest)
            earliest = start;
        if (!latest || *end > *latest)
            latest = end;
    }
    // A lone task that starts on the 10th and ends on the 5th gives a reversed span, which counts
    // as no programme.
    if (!earliest || !latest || *latest < *earliest)
        return {};
    const programme::ProgrammeWorkingCalendar working = programme::ProgrammeWorkingCalendar::fromStateJson(stateJson);
    LabourProgrammeCalendar calendar;
    calendar.programmeStart = earliest;
    calendar.programmeEnd = latest;
    for (const QDate& date : programme::programmeCalendarDates(*earliest, *latest)) {
        // The week's entry is created by its first worked day, so a week without one never enters
        // the map.
        if (!working.isNonWorkingDay(date))
            calendar.workingDaysByWeek[labourMondayOf(date)].insert(date.dayOfWeek());
    }
    return calendar;
}

} // namespace

LabourProgrammeCalendar LabourProgrammeCalendar::fromStateJson(const std::optional<QString>& stateJson) {
    if (!stateJson || stateJson->trimmed().isEmpty())
        return {};
    try {
        // The parser reports malformed text by throwing, and the handler turns that into the empty
        // calendar.
        return calendarFromTasks(*stateJson);
    } catch (const std::exception&) {
        return {};
    }
}

std::vector<QDate> LabourProgrammeCalendar::weeks() const {
    std::vector<QDate> mondays;
    mondays.reserve(workingDaysByWeek.size());
    for (const auto& [monday, days] : workingDaysByWeek)
        mondays.push_back(monday);
    return mondays;
}

std::set<int> LabourProgrammeCalendar::workingDaysForWeek(const QDate& date) const {
    const auto found = workingDaysByWeek.find(labourMondayOf(date));
    return found == workingDaysByWeek.end() ? std::set<int>{} : found->second;
}

} // namespace corvane::labour
