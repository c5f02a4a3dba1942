/*
 * Chooses the weeks the labour page shows and the weekdays that count as working in one of them.
 * Both answers come from a chain of sources in which the first that applies wins and later ones
 * are not mixed in. The commercial view first merges several sources of its own, and joins the
 * common chain only when they give nothing.
 */
#include "features/labour/domain/labour_page_weeks.h"

#include <algorithm>

namespace corvane::labour {

namespace {

constexpr int kMostFallbackWeeks = 104;

// The set does both jobs: dates of the same week fall on one Monday, and iteration is ascending.
std::vector<QDate> ascendingDistinctMondays(const std::vector<QDate>& dates) {
    std::set<QDate> mondays;
    for (const QDate& date : dates)
        mondays.insert(labourMondayOf(date));
    return {mondays.begin(), mondays.end()};
}

// The forecast weeks are added to the programme and planning weeks, so a week planned only in this
// statement still shows.
std::vector<QDate> commercialViewWeeks(const ProjectLabourModel& model, const QString& statementId,
                                       const LabourProgrammeCalendar& calendar) {
    std::vector<QDate> gathered = calendar.weeks();
    gathered.insert(gathered.end(), model.planningWeeks.begin(), model.planningWeeks.end());
    for (const LabourRolePlan& role : model.roles) {
        for (const auto& [key, week] : role.forecastPlan(statementId))
            gathered.push_back(week.weekStart);
    }
    return ascendingDistinctMondays(gathered);
}

// May hold repeats in any order; the caller takes the result through ascendingDistinctMondays.
std::vector<QDate> weeksTheModelMentions(const ProjectLabourModel& model) {
    std::vector<QDate> gathered;
    for (const LabourRolePlan& role : model.roles) {
        for (const auto& [key, week] : role.weeks)
            gathered.push_back(week.weekStart);
    }
    for (const LabourActualEntry& entry : model.actualEntries)
        gathered.push_back(entry.weekStart);
    for (const LabourForecastOverride& extra : model.forecastOverrides)
        gathered.push_back(extra.weekStart);
    return gathered;
}

std::vector<QDate> weeksFromStartToHandover(const LabourProjectDates& dates) {
    // The proposed handover wins whenever it is set. If it lies before the start the result is
    // empty, and the forecast handover is not tried instead.
    const std::optional<QDate> end = dates.proposedHandoverDate ? dates.proposedHandoverDate : dates.forecastHandoverDate;
    if (!dates.startDate || !end || *end < *dates.startDate)
        return {};
    std::vector<QDate> mondays;
    const QDate last = labourMondayOf(*end);
    // Both ends count as whole weeks: a start on Wednesday 8 May 2024 and a handover on Monday 20
    // May give 6, 13 and 20 May. The cap bounds the list when the dates lie far apart.
    for (QDate monday = labourMondayOf(*dates.startDate); monday <= last && int(mondays.size()) < kMostFallbackWeeks;
         monday = monday.addDays(7))
        mondays.push_back(monday);
    return mondays;
}

} // namespace

std::vector<QDate> labourProjectWeeks(LabourPageView view, const std::optional<ProjectLabourModel>& model,
                                      const std::optional<QString>& statementId,
                                      const LabourProgrammeCalendar& calendar, const LabourProjectDates& dates) {
    if (view == LabourPageView::Commercial && model) {
        std::vector<QDate> weeks = commercialViewWeeks(*model, statementId.value_or(kLabourDefaultStatementId), calendar);
        if (!weeks.empty())
            return weeks;
    }
    // From here both views share one chain; a programme ends it, with its weeks returned just as
    // the calendar gives them.
    if (calendar.hasProgramme())
        return calendar.weeks();
    if (model && !model->planningWeeks.empty()) {
        // Sorted in a copy, as the model is const. The dates are not taken to Mondays here;
        // fromJson does that for a model that was read.
        std::vector<QDate> weeks = model->planningWeeks;
        std::sort(weeks.begin(), weeks.end());
        return weeks;
    }
    std::vector<QDate> gathered = model ? weeksTheModelMentions(*model) : std::vector<QDate>{};
    if (gathered.empty())
        gathered = weeksFromStartToHandover(dates);
    return ascendingDistinctMondays(gathered);
}

std::set<int> labourWorkingDaysForWeek(const std::optional<ProjectLabourModel>& model,
                                       const LabourProgrammeCalendar& calendar, const QDate& date) {
    std::set<int> days;
    if (model) {
        // The roles' days are united: one role on days 1 and 2 and another on day 6 give 1, 2 and
        // 6. The programme is asked only when this union is empty, so it never adds days to the
        // roles' own.
        for (const LabourRolePlan& role : model->roles) {
            const std::set<int> planned = role.week(date).workingDays;
            days.insert(planned.begin(), planned.end());
        }
    }
    if (!days.empty())
        return days;
    days = calendar.workingDaysForWeek(date);
    return days.empty() ? kLabourWeekdays : days;
}

} // namespace corvane::labour
