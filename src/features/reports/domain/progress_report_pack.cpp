/*
 * Answers the questions a progress report asks of its gathered data: which tasks are late, live,
 * upcoming or finished, which days count as bad weather, which items are still open and what
 * project week it is. A pack holds one immutable set of fields, and each query works its answer
 * out from them afresh, so results follow the fields and nothing is cached. Task queries share one
 * filter-and-sort helper, and weather totals apply per-day tests with the pack's own thresholds.
 * An edit goes through a copy that yields a new pack and rebuilds the health-and-safety entries
 * when their text changes. The delay filter at the end stands apart and works on plain lists and
 * dates.
 */
#include "features/reports/domain/progress_report_pack.h"

#include "features/programme/domain/programme_progress_calculation.h"
#include "features/reports/domain/progress_report_health_safety.h"

#include <algorithm>
#include <functional>

namespace corvane::reports {

namespace {

using programme::ProgrammeTask;

// Undated rows sort after every dated one.
const DateTime& packUndatedTaskDate() {
    static const DateTime value = DateTime::fromDate(QDate(2100, 1, 1));
    return value;
}

bool packTaskEndsBefore(const ProgrammeTask& a, const ProgrammeTask& b) {
    return a.endDate.value_or(packUndatedTaskDate()) < b.endDate.value_or(packUndatedTaskDate());
}

bool packTaskStartsBefore(const ProgrammeTask& a, const ProgrammeTask& b) {
    return a.startDate.value_or(packUndatedTaskDate()) < b.startDate.value_or(packUndatedTaskDate());
}

// Filters first, then sorts only the kept rows. The test is called only during this call, so
// callers may capture their own locals by reference.
QList<ProgrammeTask> packTasksWhere(const QList<ProgrammeTask>& rows,
                                    const std::function<bool(const ProgrammeTask&)>& keep,
                                    bool (*before)(const ProgrammeTask&, const ProgrammeTask&)) {
    QList<ProgrammeTask> chosen;
    for (const ProgrammeTask& row : rows) {
        if (keep(row)) {
            chosen.append(row);
        }
    }
    // Stable, so rows with the same date keep their programme order.
    std::stable_sort(chosen.begin(), chosen.end(), before);
    return chosen;
}

// Looks for the words anywhere in the text, ignoring case, so "Light Snow showers" counts. No text
// counts as not cold.
bool packConditionsSoundCold(const std::optional<QString>& conditions) {
    if (!conditions) {
        return false;
    }
    const QString lowered = conditions->toLower();
    return lowered.contains(QLatin1String("frost")) || lowered.contains(QLatin1String("ice")) ||
           lowered.contains(QLatin1String("freezing")) || lowered.contains(QLatin1String("snow"));
}

// A missing reading never reaches the threshold, not even a threshold of 0, while a recorded 0
// does reach 0.
bool packReachedAtOrAbove(const std::optional<double>& reading, double threshold) {
    return reading.has_value() && *reading >= threshold;
}

int packCountDays(const QList<ProgressReportWeatherDay>& days,
                  const std::function<bool(const ProgressReportWeatherDay&)>& test) {
    return int(std::count_if(days.begin(), days.end(), test));
}

QList<ProgressReportTextItem> packOpenItems(const QList<ProgressReportTextItem>& items) {
    QList<ProgressReportTextItem> open;
    for (const ProgressReportTextItem& item : items) {
        if (!item.isComplete()) {
            open.append(item);
        }
    }
    return open;
}

} // namespace

// The whole status must match one of the four words after trimming and lowering: " Closed " is
// complete, "closed out" is not. An item with no status counts as open.
bool ProgressReportTextItem::isComplete() const {
    if (!status) {
        return false;
    }
    const QString normalised = status->trimmed().toLower();
    return normalised == QLatin1String("complete") || normalised == QLatin1String("completed") ||
           normalised == QLatin1String("closed") || normalised == QLatin1String("resolved");
}

// No due date gives no value, which is distinct from 0 for an item that is not late. Due on the
// 10th and asked on the 16th gives 6; due on the 20th gives 0 rather than -4.
std::optional<int> ProgressReportTextItem::daysOverdue(const QDate& asOf) const {
    if (!dueDate) {
        return std::nullopt;
    }
    return std::max(0, int(dueDate->daysTo(asOf)));
}

bool ProgressReportWeatherDay::isRedRainDay(double rainThresholdMm) const {
    return !isNonWorkingDay && packReachedAtOrAbove(rainfallMm, rainThresholdMm);
}

// Either the steady speed or the gust is enough, both held against the same threshold.
bool ProgressReportWeatherDay::isRedWindDay(double windThresholdMph) const {
    return !isNonWorkingDay && (packReachedAtOrAbove(windSpeedMph, windThresholdMph) ||
                                packReachedAtOrAbove(windGustMph, windThresholdMph));
}

// Cold runs the other way from rain and wind: the minimum must be at or below the threshold. The
// conditions text is enough by itself, so a day described as frosty is red even with no
// temperature recorded.
bool ProgressReportWeatherDay::isRedColdDay(double coldThresholdC) const {
    if (isNonWorkingDay) {
        return false;
    }
    return packConditionsSoundCold(conditions) ||
           (temperatureMinC.has_value() && *temperatureMinC <= coldThresholdC);
}

// All three thresholds are plain doubles, so arguments passed in the wrong order still compile;
// here cold comes first, then rain, then wind.
bool ProgressReportWeatherDay::isRedWeatherDay(double coldThresholdC, double rainThresholdMm,
                                               double windThresholdMph) const {
    return isRedRainDay(rainThresholdMm) || isRedWindDay(windThresholdMph) || isRedColdDay(coldThresholdC);
}

// Asks whether a value is present, not how large it is, so 0 mm of rain is a reading. Blank
// conditions text does not count.
bool ProgressReportWeatherDay::hasReadings() const {
    return rainfallMm || temperatureMinC || temperatureMaxC || windSpeedMph || windGustMph ||
           (conditions && !conditions->trimmed().isEmpty());
}

// Copies of a pack share this one const block, so copying is cheap and no copy can change what
// another sees.
ProgressReportPack::ProgressReportPack(ProgressReportPackFields fields)
    : m_fields(std::make_shared<const ProgressReportPackFields>(std::move(fields))) {}

// Section rows are left out, so they never appear in the task lists below. The progress figures
// use the full task list instead.
QList<ProgrammeTask> ProgressReportPack::taskRows() const {
    QList<ProgrammeTask> rows;
    for (const ProgrammeTask& task : m_fields->tasks) {
        if (task.taskType != QLatin1String("section")) {
            rows.append(task);
        }
    }
    return rows;
}

// The end date must fall strictly before the report end. With a report ending on the 16th, an
// unfinished task due on the 15th is past due, while one due on the 16th can still be live.
QList<ProgrammeTask> ProgressReportPack::pastDueTasks() const {
    const QDate end = m_fields->reportEndDate;
    return packTasksWhere(
        taskRows(),
        [&end](const ProgrammeTask& row) {
            return row.endDate && row.progressPercentage < 100 && row.endDate->date() < end;
        },
        packTaskEndsBefore);
}

// Needs both dates and a span that covers the report end date, both ends included. This keeps the
// list apart from past due tasks, which end earlier, and from the coming week's, which start
// later.
QList<ProgrammeTask> ProgressReportPack::liveTasks() const {
    const QDate end = m_fields->reportEndDate;
    return packTasksWhere(
        taskRows(),
        [&end](const ProgrammeTask& row) {
            return row.startDate && row.endDate && row.progressPercentage < 100 &&
                   !(row.startDate->date() > end) && !(row.endDate->date() < end);
        },
        packTaskStartsBefore);
}

QList<ProgrammeTask> ProgressReportPack::nextSevenDays() const {
    const QDate end = m_fields->reportEndDate;
    // The window opens the day after the report end and includes the seventh day: for a report
    // ending on the 16th, starts from the 17th to the 23rd.
    const QDate lastDay = end.addDays(7);
    return packTasksWhere(
        taskRows(),
        [&end, &lastDay](const ProgrammeTask& row) {
            return row.startDate && row.progressPercentage < 100 && row.startDate->date() > end &&
                   !(row.startDate->date() > lastDay);
        },
        packTaskStartsBefore);
}

// Goes by the task's end date, so a task at 100% whose end date lies outside the period is not
// listed.
QList<ProgrammeTask> ProgressReportPack::completedThisPeriod() const {
    const QDate start = m_fields->reportStartDate;
    const QDate end = m_fields->reportEndDate;
    return packTasksWhere(
        taskRows(),
        [&start, &end](const ProgrammeTask& row) {
            return row.endDate && row.progressPercentage >= 100 && !(row.endDate->date() < start) &&
                   !(row.endDate->date() > end);
        },
        packTaskEndsBefore);
}

int ProgressReportPack::plannedProgress() const {
    return programme::programmeProgressPosition(m_fields->tasks, DateTime::fromDate(m_fields->reportEndDate))
        .planned;
}

int ProgressReportPack::actualProgress() const {
    return programme::programmeProgressPosition(m_fields->tasks, DateTime::fromDate(m_fields->reportEndDate))
        .actual;
}

// Negative when actual progress is behind planned. One position supplies both figures, so they
// come from the same calculation.
int ProgressReportPack::progressVariance() const {
    const programme::ProgrammeProgressPosition position =
        programme::programmeProgressPosition(m_fields->tasks, DateTime::fromDate(m_fields->reportEndDate));
    return position.actual - position.planned;
}

bool ProgressReportPack::isPreStart() const {
    return m_fields->projectStartDate.has_value() && m_fields->reportEndDate < *m_fields->projectStartDate;
}

// There is no week 0 around the start: 0 means only that no start date is set. Days 0 to 6 are
// week 1 and day 7 opens week 2.
int ProgressReportPack::projectWeekNumber() const {
    if (!m_fields->projectStartDate) {
        return 0;
    }
    const qint64 days = m_fields->projectStartDate->daysTo(m_fields->reportEndDate);
    if (days >= 0) {
        return int(days / 7 + 1);
    }
    // Whole weeks back, rounded up: one to seven days before the start is week -1.
    return -int((-days + 6) / 7);
}

// The pre-start check comes before the number is used, so a negative week never reaches the label.
QString ProgressReportPack::projectWeekLabel() const {
    if (!m_fields->projectStartDate) {
        return QStringLiteral("Not set");
    }
    if (isPreStart()) {
        return QStringLiteral("Pre-start");
    }
    return QStringLiteral("Week %1").arg(projectWeekNumber());
}

int ProgressReportPack::redRainDaysThisPeriod() const {
    const double threshold = m_fields->rainThresholdMm;
    return packCountDays(m_fields->weatherDays, [threshold](const ProgressReportWeatherDay& day) {
        return day.isRedRainDay(threshold);
    });
}

int ProgressReportPack::redWindDaysThisPeriod() const {
    const double threshold = m_fields->windThresholdMph;
    return packCountDays(m_fields->weatherDays, [threshold](const ProgressReportWeatherDay& day) {
        return day.isRedWindDay(threshold);
    });
}

int ProgressReportPack::redColdDaysThisPeriod() const {
    const double threshold = m_fields->coldThresholdC;
    return packCountDays(m_fields->weatherDays, [threshold](const ProgressReportWeatherDay& day) {
        return day.isRedColdDay(threshold);
    });
}

// A day that is both wet and windy counts once here, so this can be less than the sum of the three
// separate counts.
int ProgressReportPack::redWeatherDaysThisPeriod() const {
    const ProgressReportPackFields& fields = *m_fields;
    return packCountDays(fields.weatherDays, [&fields](const ProgressReportWeatherDay& day) {
        return day.isRedWeatherDay(fields.coldThresholdC, fields.rainThresholdMm, fields.windThresholdMph);
    });
}

bool ProgressReportPack::hasVerifiedWeather() const {
    return std::any_of(m_fields->weatherDays.begin(), m_fields->weatherDays.end(),
                       [](const ProgressReportWeatherDay& day) { return day.hasReadings(); });
}

QList<ProgressReportTextItem> ProgressReportPack::openRfiItems() const {
    return packOpenItems(m_fields->rfiItems);
}

QList<ProgressReportTextItem> ProgressReportPack::openActionItems() const {
    return packOpenItems(m_fields->actionItems);
}

// Works on a copy of the fields, so this pack and those sharing its data stay as they were.
// Changing the period does not gather again: weather days, photos and item lists carry over, while
// figures worked out from the dates follow the new ones.
ProgressReportPack ProgressReportPack::copyWith(const ProgressReportPackChanges& changes) const {
    ProgressReportPackFields fields = *m_fields;
    // An absent change keeps the old value; a present one replaces it, even when it is false or
    // empty text.
    const auto replace = [](auto& field, const auto& change) {
        if (change) {
            field = *change;
        }
    };
    replace(fields.additionalProjectNotes, changes.additionalProjectNotes);
    replace(fields.clientName, changes.clientName);
    replace(fields.executiveSummary, changes.executiveSummary);
    replace(fields.includeActions, changes.includeActions);
    replace(fields.includePhotos, changes.includePhotos);
    replace(fields.includeProgramme, changes.includeProgramme);
    replace(fields.includeProgrammeChanges, changes.includeProgrammeChanges);
    replace(fields.includeRfis, changes.includeRfis);
    replace(fields.includeSiteNotes, changes.includeSiteNotes);
    replace(fields.includeVariations, changes.includeVariations);
    replace(fields.includeWeather, changes.includeWeather);
    replace(fields.preparedBy, changes.preparedBy);
    replace(fields.reportDate, changes.reportDate);
    replace(fields.reportReference, changes.reportReference);
    replace(fields.revision, changes.revision);
    replace(fields.siteVisitDates, changes.siteVisitDates);
    replace(fields.supportingReports, changes.supportingReports);
    replace(fields.reportStartDate, changes.reportStartDate);
    replace(fields.reportEndDate, changes.reportEndDate);
    // The PDF prints the entries, not the text: entries left from the old text would hide the
    // lines the user just edited.
    if (changes.healthSafetyScore && changes.healthSafetyScore != m_fields->healthSafetyScore) {
        fields.healthSafetyScore = *changes.healthSafetyScore;
        fields.healthSafetyEntries = progressReportHealthSafetyEntries(*changes.healthSafetyScore);
    }
    return ProgressReportPack(std::move(fields));
}

// Open delays are kept whatever their dates; others need a date within the period, both ends
// included. Input order is kept.
QList<delay_logs::DelayLog> progressReportDelaysForPeriod(const QList<delay_logs::DelayLog>& logs,
                                                          const QDate& reportStartDate,
                                                          const QDate& reportEndDate) {
    QList<delay_logs::DelayLog> chosen;
    for (const delay_logs::DelayLog& log : logs) {
        if (log.status == delay_logs::DelayStatus::Open) {
            chosen.append(log);
            continue;
        }
        // The creation date is used only when there is no due date. For a period of 1 to 15 June,
        // a delay that is not open, created on the 10th but due on the 20th, is left out.
        const std::optional<DateTime>& dated = log.dueDate ? log.dueDate : log.createdAt;
        if (!dated) {
            continue;
        }
        const QDate day = dated->date();
        if (!(day < reportStartDate) && !(day > reportEndDate)) {
            chosen.append(log);
        }
    }
    return chosen;
}

} // namespace corvane::reports
