/*
 * Works out planned and actual progress, counts working days and shifts a stored programme row to
 * new dates. Planned progress has one core calculation that takes plain dates, ranges and a
 * working-day test; programmePlannedProgressFromStateRow feeds it from a JSON row and a calendar.
 * programmeProgressPosition instead asks each task that is not a section for its own planned
 * figure and averages the results. moveProgrammeStateRowDates is the one function here that
 * changes its input, and it compares the shifts before its first write.
 */
#include "features/programme/domain/programme_progress_calculation.h"

#include "core/text/number_text.h"
#include "features/programme/domain/state_json_values.h"
#include "features/programme/domain/programme_calendar_date.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvane::programme {

namespace {

const QString kSplitBarsMessage = QStringLiteral("Move split bars together using the same start and finish "
                                                 "shift. Edit individual bar lengths on desktop.");

std::optional<QDate> stateDate(const Json& map, std::string_view key) {
    return detail::stateDate(json::member(map, key));
}

// The object entries of a row's "segments"; an absent or null list is empty.
QList<const Json*> segmentMaps(const Json& row) {
    const Json& segments = json::member(row, "segments");
    // The pointers borrow from the row's JSON, so they hold only while the row lives and its
    // segments list is not resized or replaced.
    QList<const Json*> maps;
    if (segments.is_null()) {
        return maps;
    }
    if (!segments.is_array()) {
        throw std::invalid_argument("Unreadable programme row: \"segments\" is not a list");
    }
    for (const Json& entry : segments) {
        if (entry.is_object()) {
            maps.append(&entry);
        }
    }
    return maps;
}

// The count must not be 0; programmeProgressPosition returns early in that case. A sum of 115 over
// 2 tasks is 57.5 and gives 58.
int roundedMean(qint64 sum, qsizetype count) {
    return int(std::round(double(sum) / double(count)));
}

} // namespace

int calculateProgrammePlannedProgress(const QDate& asOf, const std::optional<QDate>& start,
                                      const std::optional<QDate>& finish,
                                      const QList<ProgrammeDateRange>& ranges, bool milestone,
                                      const WorkingDayPredicate& isWorkingDay,
                                      std::optional<qint64> override) {
    // Tested before the dates, so an override counts even for a row without a start or finish. An
    // override of 130 gives 100.
    if (override) {
        return int(std::clamp<qint64>(*override, 0, 100));
    }
    if (!start || !finish) {
        return 0;
    }
    if (asOf < *start) {
        return 0;
    }
    // Dates before the start have already returned 0, so a milestone reaches 100 on its start date
    // itself. An ordinary task on its finish date still goes through the count below.
    if (milestone || asOf > *finish) {
        return 100;
    }
    const QList<ProgrammeDateRange> counted =
        ranges.isEmpty() ? QList<ProgrammeDateRange>{{*start, *finish}} : ranges;
    qint64 workingTotal = 0;
    qint64 worked = 0;
    // The same loop builds both counts, so a non-working day affects neither. With Monday to
    // Friday all worked and a Wednesday report date, 3 of 5 days are worked, which gives 60.
    for (const ProgrammeDateRange& range : counted) {
        for (const QDate day : programmeCalendarDates(range.start, range.finish)) {
            if (isWorkingDay(day)) {
                ++workingTotal;
                if (day <= asOf) {
                    ++worked;
                }
            }
        }
    }
    // Without this the share would be 0 divided by 0, a NaN that cannot be converted to a
    // meaningful int.
    if (workingTotal == 0) {
        return 0;
    }
    // Share first, then percent: 23 of 40 is just under 57.5 this way and gives 57.
    const double percent = double(worked) / double(workingTotal) * 100.0;
    return int(std::clamp(std::round(percent), 0.0, 100.0));
}

int programmePlannedProgressFromStateRow(const Json& row, const DateTime& asOf,
                                         const ProgrammeWorkingCalendar& calendar) {
    const auto start = stateDate(row, "startDate");
    const auto finish = stateDate(row, "endDate");
    const Json& overrideValue = json::member(row, "plannedOverride");
    // The override goes through its text form, so a number and a number written as text take the
    // same path. A null leaves the override unset and the dates decide.
    const std::optional<qint64> override =
        overrideValue.is_null() ? std::nullopt : text::parseWholeNumber(detail::textForm(overrideValue));
    // Either field can mark a milestone: "type" must match exactly, while "trade" is compared
    // without regard to case.
    const Json& type = json::member(row, "type");
    const bool milestone =
        (type.is_string() && type.get_ref<const std::string&>() == "milestone") ||
        detail::textForm(json::member(row, "trade")).toLower() == QStringLiteral("milestone");
    QList<ProgrammeDateRange> ranges;
    // A bar missing either date is left out. If no bar remains, the calculation falls back to the
    // row's own start to finish.
    for (const Json* segment : segmentMaps(row)) {
        const auto segmentStart = stateDate(*segment, "startDate");
        const auto segmentEnd = stateDate(*segment, "endDate");
        if (segmentStart && segmentEnd) {
            ranges.append({*segmentStart, *segmentEnd});
        }
    }
    // The lambda holds the calendar by reference, which is enough because the predicate is used
    // only during this call.
    return calculateProgrammePlannedProgress(
        asOf.date(), start, finish, ranges, milestone,
        [&calendar](const QDate& date) { return !calendar.isNonWorkingDay(date); }, override);
}

int programmeWorkingDuration(const ProgrammeWorkingCalendar& calendar, const QDate& start,
                             const QDate& finish, const QList<ProgrammeDateRange>& ranges) {
    const QList<ProgrammeDateRange> counted =
        ranges.isEmpty() ? QList<ProgrammeDateRange>{{start, finish}} : ranges;
    qint64 count = 0;
    for (const ProgrammeDateRange& range : counted) {
        for (const QDate day : programmeCalendarDates(range.start, range.finish)) {
            if (!calendar.isNonWorkingDay(day)) {
                ++count;
            }
        }
    }
    // A weekend-only span under a calendar that does not work weekends counts 0 days and is
    // reported as 1. The upper bound keeps the 64-bit count within int.
    return count == 0 ? 1 : int(std::min<qint64>(count, std::numeric_limits<int>::max()));
}

ProgrammeProgressPosition programmeProgressPosition(const QList<ProgrammeTask>& tasks,
                                                    const DateTime& reportEnd) {
    qint64 plannedSum = 0;
    qint64 actualSum = 0;
    qsizetype count = 0;
    for (const ProgrammeTask& task : tasks) {
        // Section rows are left out of the sums and of the count, so they do not weigh on the
        // mean. The remaining tasks count equally, whatever their duration.
        if (task.taskType.trimmed().toLower() == QStringLiteral("section")) {
            continue;
        }
        plannedSum += task.plannedProgressAsOf(reportEnd);
        actualSum += task.progressPercentage;
        ++count;
    }
    if (count == 0) {
        return {};
    }
    return {roundedMean(plannedSum, count), roundedMean(actualSum, count)};
}

void moveProgrammeStateRowDates(Json& row, const QDate& newStart, const QDate& newFinish) {
    if (!row.is_object()) {
        throw std::invalid_argument("Unreadable programme row: the row is not an object");
    }
    // The old dates are read before anything is written, because the shifts are measured from
    // them.
    const auto currentStart = stateDate(row, "startDate");
    const auto currentFinish = stateDate(row, "endDate");
    const QList<const Json*> segments = segmentMaps(row);
    // The bars can be shifted only when both old dates are readable; otherwise just the row's own
    // dates are written below.
    if (!segments.isEmpty() && currentStart && currentFinish) {
        const int startShift = programmeCalendarDayDifference(newStart, *currentStart);
        const int finishShift = programmeCalendarDayDifference(newFinish, *currentFinish);
        // Thrown before the first write, so the row stays as it was. Moving 2-13 March to 4-15
        // March shifts both ends by 2 days and passes; 4-16 March shifts them by 2 and 3 and is
        // refused.
        if (startShift != finishShift) {
            throw ProgrammeStateError(kSplitBarsMessage.toStdString());
        }
        for (Json& segment : row["segments"]) {
            if (!segment.is_object()) {
                continue;
            }
            for (const char* key : {"startDate", "endDate"}) {
                // Start and finish move by the same shift, so a bar keeps its length in calendar
                // days. A date that cannot be read stays as stored.
                if (const auto date = stateDate(segment, key)) {
                    segment[key] = detail::stateDateText(addProgrammeCalendarDays(*date, startShift));
                }
            }
        }
    }
    row["startDate"] = detail::stateDateText(newStart);
    row["endDate"] = detail::stateDateText(newFinish);
}

} // namespace corvane::programme
