/*
 * Builds tasks from JSON table rows and answers progress and scheduling questions about them.
 * ProgrammeTask::fromJson works through small typed readers that treat JSON null as absent and
 * throw std::invalid_argument for a value of the wrong kind, so one such value rejects the whole
 * row. Dates are the exception: one that cannot be parsed is left unset. Segments and dependencies
 * have their own fromJson, which returns none for an entry the task should drop, but a wrong kind
 * inside them still throws through to the caller.
 */
#include "features/programme/domain/programme_task.h"

#include "core/time/calendar.h"
#include "features/programme/domain/state_json_values.h"
#include "features/programme/domain/programme_calendar_date.h"
#include "features/programme/domain/programme_progress_calculation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace corvane::programme {

namespace {

// Marked noreturn so that the readers below can end in this call without returning a value.
[[noreturn]] void wrongKind(std::string_view key, const char* kind) {
    throw std::invalid_argument("Unreadable programme task: \"" + std::string(key) + "\" is not " + kind);
}

// The pointer leads into the caller's JSON, so it must not be kept longer than that row.
const Json* present(const Json& map, std::string_view key) {
    const Json& value = json::member(map, key);
    return value.is_null() ? nullptr : &value;
}

QString requiredText(const Json& map, std::string_view key) {
    const Json* value = present(map, key);
    if (!value || !value->is_string()) {
        wrongKind(key, "text");
    }
    return QString::fromStdString(value->get_ref<const std::string&>());
}

std::optional<QString> optionalText(const Json& map, std::string_view key) {
    const Json* value = present(map, key);
    if (!value) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        wrongKind(key, "text");
    }
    return QString::fromStdString(value->get_ref<const std::string&>());
}

std::optional<int> optionalInteger(const Json& map, std::string_view key) {
    const Json* value = present(map, key);
    if (!value) {
        return std::nullopt;
    }
    // Unsigned is tested first because is_number_integer() is true for unsigned values too, and
    // reading a huge one as signed could wrap it into range. A number outside int, such as
    // 2147483648, falls through to the throw, and so does 3.0, which JSON holds as a
    // floating-point value.
    if (value->is_number_unsigned()) {
        const auto n = value->get<std::uint64_t>();
        if (n <= std::uint64_t(std::numeric_limits<int>::max())) {
            return int(n);
        }
    } else if (value->is_number_integer()) {
        const auto n = value->get<std::int64_t>();
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
            return int(n);
        }
    }
    wrongKind(key, "a whole number");
}

std::optional<bool> optionalBoolean(const Json& map, std::string_view key) {
    const Json* value = present(map, key);
    if (!value) {
        return std::nullopt;
    }
    if (!value->is_boolean()) {
        wrongKind(key, "a boolean");
    }
    return value->get<bool>();
}

// Any number, cut to its whole part.
std::optional<int> optionalIndex(const Json& map, std::string_view key) {
    const Json* value = present(map, key);
    if (!value) {
        return std::nullopt;
    }
    if (value->is_number()) {
        // 2.9 gives 2 and -2.9 gives -2. The range is checked before the cast because converting a
        // double that does not fit into int is undefined behaviour.
        const double whole = std::trunc(value->get<double>());
        if (whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max()) {
            return int(whole);
        }
    }
    wrongKind(key, "a segment index");
}

std::optional<DateTime> optionalDate(const Json& map, std::string_view key) {
    const Json* value = present(map, key);
    if (!value) {
        return std::nullopt;
    }
    return DateTime::parse(detail::textForm(*value));
}

const Json& optionalList(const Json& map, std::string_view key) {
    // Static, because the function returns a reference that must outlive the call.
    static const Json kEmpty = Json::array();
    const Json* value = present(map, key);
    if (!value) {
        return kEmpty;
    }
    if (!value->is_array()) {
        wrongKind(key, "a list");
    }
    return *value;
}

// The total must not be zero; both callers return early for that. 3 of 8 is 37.5 and rounds to 38.
int roundedPercent(double elapsed, double total) {
    return int(std::clamp(std::round(elapsed / total * 100.0), 0.0, 100.0));
}

// Planned progress of a task read from the table, which carries no calendar: every calendar day
// counts.
int plannedProgressByCalendarDays(const ProgrammeTask& task, const DateTime& asOf) {
    if (!task.startDate || !task.endDate) {
        return 0;
    }
    if (asOf < *task.startDate) {
        return 0;
    }
    if (asOf > *task.endDate) {
        return 100;
    }
    // With segments, only the days inside them count, so progress stands still in the gaps. A
    // segment not yet started adds to the total alone, and a finished one is capped at its own
    // end: with spans of 4 and 6, the first finished and 2 days into the second, the result is 6
    // of 10, or 60.
    if (!task.segments.isEmpty()) {
        qint64 total = 0;
        qint64 elapsed = 0;
        for (const ProgrammeTaskSegment& segment : task.segments) {
            total += programmeCalendarDaySpan(segment.startDate, segment.endDate);
            if (asOf < segment.startDate) {
                continue;
            }
            elapsed +=
                programmeCalendarDaySpan(segment.startDate, asOf > segment.endDate ? segment.endDate : asOf);
        }
        if (total <= 0) {
            return 100;
        }
        return roundedPercent(double(elapsed), double(total));
    }
    const int total = programmeCalendarDaySpan(*task.startDate, *task.endDate);
    // A span of no length cannot be divided by; as the start has been reached by now, it counts as
    // done.
    if (total <= 0) {
        return 100;
    }
    return roundedPercent(double(programmeCalendarDaySpan(*task.startDate, asOf)), double(total));
}

} // namespace

// Both dates are needed, so a segment with either one missing or unparseable is dropped. The label
// is read only after that check, and a label that is not text throws.
std::optional<ProgrammeTaskSegment> ProgrammeTaskSegment::fromJson(const Json& map) {
    const auto start = optionalDate(map, "start_date");
    const auto end = optionalDate(map, "end_date");
    if (!start || !end) {
        return std::nullopt;
    }
    return ProgrammeTaskSegment{*start, *end, optionalText(map, "label")};
}

std::optional<ProgrammeTaskDependency> ProgrammeTaskDependency::fromJson(const Json& map) {
    const Json* predecessor = present(map, "predecessor_id");
    if (!predecessor) {
        return std::nullopt;
    }
    // The id goes through its text form with no check of its kind, and an empty result means there
    // is no dependency to keep.
    const QString predecessorId = detail::textForm(*predecessor);
    if (predecessorId.isEmpty()) {
        return std::nullopt;
    }
    ProgrammeTaskDependency dependency;
    dependency.predecessorId = predecessorId;
    if (const Json* type = present(map, "type")) {
        dependency.type = detail::textForm(*type);
    }
    dependency.lagDays = optionalInteger(map, "lag_days").value_or(0);
    dependency.predecessorSegmentIndex = optionalIndex(map, "predecessor_segment_index");
    dependency.successorSegmentIndex = optionalIndex(map, "successor_segment_index");
    return dependency;
}

ProgrammeTask ProgrammeTask::fromJson(const Json& row) {
    if (!row.is_object()) {
        throw std::invalid_argument("Unreadable programme task: the row is not an object");
    }
    ProgrammeTask task;
    task.id = requiredText(row, "id");
    task.projectId = requiredText(row, "project_id");
    task.workspaceId = optionalText(row, "workspace_id");
    task.taskName = requiredText(row, "task_name");
    // A missing type keeps the member's own default, as a missing status does further down.
    task.taskType = optionalText(row, "task_type").value_or(task.taskType);
    task.plannedProgressPercentage = optionalInteger(row, "planned_progress_percentage");
    task.summarySection = optionalText(row, "summary_section");
    task.sectionOrder = optionalInteger(row, "section_order");
    task.trade = optionalText(row, "trade");
    task.barColor = optionalText(row, "bar_color");
    task.barPattern = optionalText(row, "bar_pattern");
    task.startDate = optionalDate(row, "start_date");
    task.endDate = optionalDate(row, "end_date");
    task.baselineStartDate = optionalDate(row, "baseline_start_date");
    task.baselineEndDate = optionalDate(row, "baseline_end_date");
    for (const Json& entry : optionalList(row, "segments")) {
        if (entry.is_object()) {
            if (auto segment = ProgrammeTaskSegment::fromJson(entry)) {
                task.segments.append(*segment);
            }
        }
    }
    for (const Json& entry : optionalList(row, "predecessor_ids")) {
        // A null entry is kept as the text "null", so this list has one id for each stored entry,
        // unlike segments and dependencies, where unusable entries are skipped.
        task.predecessorIds.append(entry.is_null() ? QStringLiteral("null") : detail::textForm(entry));
    }
    for (const Json& entry : optionalList(row, "dependencies")) {
        if (entry.is_object()) {
            if (auto dependency = ProgrammeTaskDependency::fromJson(entry)) {
                task.dependencies.append(*dependency);
            }
        }
    }
    task.isCritical = optionalBoolean(row, "is_critical").value_or(false);
    task.progressPercentage = optionalInteger(row, "progress_percentage").value_or(0);
    task.status = optionalText(row, "status").value_or(task.status);
    task.notes = optionalText(row, "notes");
    task.createdAt = optionalDate(row, "created_at");
    task.updatedAt = optionalDate(row, "updated_at");
    return task;
}

// A stored percentage wins and is returned as it is, whatever the date asked for. Otherwise a task
// with a calendar counts by that calendar's working days, and one without, as fromJson leaves it,
// by calendar days. The calendar route passes dates only, so the time of day in asOf has no effect
// there.
int ProgrammeTask::plannedProgressAsOf(const DateTime& asOf) const {
    if (plannedProgressPercentage) {
        return *plannedProgressPercentage;
    }
    if (!calendar) {
        return plannedProgressByCalendarDays(*this, asOf);
    }
    QList<ProgrammeDateRange> ranges;
    ranges.reserve(segments.size());
    for (const ProgrammeTaskSegment& segment : segments) {
        ranges.append({segment.startDate.date(), segment.endDate.date()});
    }
    const ProgrammeWorkingCalendar& workingCalendar = *calendar;
    return calculateProgrammePlannedProgress(
        asOf.date(), startDate ? std::optional<QDate>(startDate->date()) : std::nullopt,
        endDate ? std::optional<QDate>(endDate->date()) : std::nullopt, ranges,
        taskType.toLower() == QStringLiteral("milestone"),
        [&workingCalendar](const QDate& date) { return !workingCalendar.isNonWorkingDay(date); });
}

// Tests whether the task's dates overlap the week; a task lacking either date, or already at 100
// percent, is never active.
bool ProgrammeTask::isActiveThisWeek(const QDate& weekStart) const {
    if (!startDate || !endDate) {
        return false;
    }
    const DateTime windowStart = DateTime::fromDate(weekStart);
    const DateTime windowEnd = DateTime::fromDate(calendar::addDays(weekStart, 7));
    return progressPercentage < 100 && !(*endDate < windowStart) && !(*startDate > windowEnd);
}

bool ProgrammeTask::isDueSoon(const QDate& today) const {
    if (!endDate || progressPercentage >= 100) {
        return false;
    }
    // There is no lower bound, so an unfinished task whose end has already passed counts as well.
    // With today on 6 January, the last end date that counts is 13 January.
    return endDate->date() <= calendar::addDays(today, 7);
}

// Works on a copy and leaves this task alone. The percentage is clamped first, so 120 becomes 100
// and sets "complete". Below 100 the status is judged against the stored planned percentage only:
// with 40 planned, 30 is "behind", 40 "on_track" and 50 "ahead". Without a stored plan the status
// is carried over.
ProgrammeTask ProgrammeTask::withProgressPercentage(int percent) const {
    ProgrammeTask copy = *this;
    copy.progressPercentage = std::clamp(percent, 0, 100);
    if (copy.progressPercentage == 100) {
        copy.status = QStringLiteral("complete");
    } else if (plannedProgressPercentage) {
        const int planned = *plannedProgressPercentage;
        copy.status = copy.progressPercentage < planned   ? QStringLiteral("behind")
                      : copy.progressPercentage > planned ? QStringLiteral("ahead")
                                                          : QStringLiteral("on_track");
    }
    return copy;
}

} // namespace corvane::programme
