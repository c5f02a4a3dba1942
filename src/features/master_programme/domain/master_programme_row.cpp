/*
 * Turns one project with its cover and tasks into a finished row, settling the dates first and the
 * progress figures from them. A defects-period project is dated from its planning windows or its
 * defects window; any other project from its own start, its tasks and its handover dates. An
 * invalid date counts as a missing one, so each fallback chain simply moves on to the next source.
 * The clock is read once per row, and that one reading decides the defects window, the fallback
 * dates and the progress.
 */
#include "features/master_programme/domain/master_programme_row.h"

#include "core/time/calendar.h"
#include "core/time/clock.h"
#include "features/master_programme/domain/master_programme_progress.h"

#include <algorithm>

namespace corvane::master_programme {

namespace {

constexpr int kDefectsOpeningDays = 56;
constexpr int kDefectsClosingDays = 21;

std::optional<QDate> datePartOf(const std::optional<DateTime>& value) {
    if (!value || !value->isValid()) {
        return std::nullopt;
    }
    return value->date();
}

// A blank or unknown type counts as a dated task; only the two grouping types are left out,
// whatever their case or surrounding spaces.
bool isDatedProgrammeTask(const programme::ProgrammeTask& task) {
    const QString type = task.taskType.trimmed();
    return type.compare(QLatin1StringView("section"), Qt::CaseInsensitive) != 0 &&
           type.compare(QLatin1StringView("summary"), Qt::CaseInsensitive) != 0;
}

} // namespace

MasterProgrammeProjectRow::MasterProgrammeProjectRow(Values values) : m_values(std::move(values)) {
    // Rows can also be built straight from Values, so the end is raised here as well as in
    // masterProgrammeRow.
    if (m_values.endDate < m_values.startDate) {
        m_values.endDate = m_values.startDate;
    }
}

bool MasterProgrammeProjectRow::isScheduledBetween(const QDate& from, const QDate& to) const {
    // The windows replace the row's period instead of narrowing it, so gaps between them count as
    // free. With windows on 1–5 and 20–25 March, a query for 10–12 March is false although the row
    // spans those days.
    if (m_values.teamPlanWindows) {
        return std::any_of(m_values.teamPlanWindows->cbegin(), m_values.teamPlanWindows->cend(),
                           [&](const TeamPlanWindow& window) { return window.overlaps(from, to); });
    }
    return !(m_values.startDate > to) && !(m_values.endDate < from);
}

std::optional<MasterProgrammePeriod> defectsMasterProgrammeWindow(const projects::Project& project,
                                                                  const QDate& today) {
    // The first usable date becomes the anchor for good. A defects start whose 56 days have run
    // out is not followed by a try with the handover dates.
    std::optional<QDate> anchor = datePartOf(project.defectsStartDate);
    if (!anchor) {
        anchor = datePartOf(project.forecastHandoverDate);
    }
    if (!anchor) {
        anchor = datePartOf(project.proposedHandoverDate);
    }
    if (anchor) {
        // An anchor of 1 March gives 26 April as the last opening day, and both ends count. Asked
        // on 10 April, the window is 10 to 26 April; the days already gone are not part of it.
        const QDate openingEnd = calendar::addDays(*anchor, kDefectsOpeningDays);
        if (today >= *anchor && today <= openingEnd) {
            return MasterProgrammePeriod{today, openingEnd};
        }
    }
    // Reached only when the opening window does not apply, so the opening one wins if both would.
    // With a defects end of 30 June this starts on 9 June: 15 June gives 15 to 30 June, and 5 July
    // gives 5 July alone. Nothing closes it after the end date.
    if (const std::optional<QDate> end = datePartOf(project.defectsEndDate)) {
        if (today >= calendar::addDays(*end, -kDefectsClosingDays)) {
            return MasterProgrammePeriod{today, *end < today ? today : *end};
        }
    }
    return std::nullopt;
}

bool isDefectsMasterProgrammeDue(const projects::Project& project, const QDate& today) {
    return defectsMasterProgrammeWindow(project, today).has_value();
}

std::optional<DateTime> minimumDate(const QList<DateTime>& dates) {
    if (dates.isEmpty()) {
        // min_element returns the end iterator for an empty list, which must not be dereferenced.
        return std::nullopt;
    }
    return *std::min_element(dates.cbegin(), dates.cend());
}

std::optional<DateTime> maximumDate(const QList<DateTime>& dates) {
    if (dates.isEmpty()) {
        return std::nullopt;
    }
    return *std::max_element(dates.cbegin(), dates.cend());
}

MasterProgrammeProjectRow masterProgrammeRow(const projects::Project& project,
                                             const QList<SiteManagerCoverPeriod>& coverPeriods,
                                             const QList<programme::ProgrammeTask>& tasks,
                                             const MasterProgrammeRowOptions& options) {
    const DateTime now = Clock::instance().now();
    const QDate today = now.date();
    const bool defects = project.status == projects::ProjectStatus::DefectsPeriod;
    const bool planned = project.status == projects::ProjectStatus::Planned;

    std::optional<QList<TeamPlanWindow>> windows;
    // Left unset on other rows, because isScheduledBetween takes a set list, even an empty one, as
    // the whole answer.
    if (options.teamPlanning && defects) {
        windows = defectsTeamPlanWindows(project, today);
    }
    std::optional<MasterProgrammePeriod> period;
    if (windows && !windows->isEmpty()) {
        // The start is taken from the first window without a search, so the list is relied on to
        // begin with its earliest window. The end is searched for, since a later window need not
        // end last.
        QDate latestEnd = windows->first().end;
        for (const TeamPlanWindow& window : *windows) {
            latestEnd = std::max(latestEnd, window.end);
        }
        period = MasterProgrammePeriod{windows->first().start, latestEnd};
    } else if (defects) {
        // An empty window list also comes here, so such a row still gets dates although it is
        // never scheduled.
        period = defectsMasterProgrammeWindow(project, today);
    }

    QList<DateTime> taskStarts;
    QList<DateTime> taskEnds;
    bool hasProgramme = false;
    for (const programme::ProgrammeTask& task : tasks) {
        if (!isDatedProgrammeTask(task)) {
            continue;
        }
        // Set before the dates are looked at: a task without usable dates still means there is a
        // programme, but adds nothing to the row's period.
        hasProgramme = true;
        if (task.startDate && task.startDate->isValid()) {
            taskStarts.append(*task.startDate);
        }
        if (task.endDate && task.endDate->isValid()) {
            taskEnds.append(*task.endDate);
        }
    }

    MasterProgrammeProjectRow::Values values;
    if (defects) {
        // A defects project outside its window becomes a one-day row on today.
        values.startDate = period ? period->start : today;
        values.endDate = period ? period->end : today;
    } else {
        // The project's own start wins even when a task begins earlier; the end below goes the
        // other way and prefers the tasks.
        std::optional<QDate> start = datePartOf(project.projectStartDate);
        if (!start) {
            start = datePartOf(minimumDate(taskStarts));
        }
        values.startDate = start.value_or(today);
        // The latest task end wins over both handover dates.
        std::optional<QDate> end = datePartOf(maximumDate(taskEnds));
        if (!end) {
            end = datePartOf(project.forecastHandoverDate);
        }
        if (!end) {
            end = datePartOf(project.proposedHandoverDate);
        }
        values.endDate = end.value_or(values.startDate);
    }
    // Must come before the progress calculation, which is given both dates.
    values.endDate = std::max(values.endDate, values.startDate);

    if (!defects) {
        values.projectedProgress = planned ? 0 : projectedProjectProgress(now, values.endDate, values.startDate);
        if (planned) {
            values.actualProgress = 0;
        } else if (options.reportSnapshot) {
            // projectedProgress was set just above for every row that is not in defects, so it can
            // be dereferenced here.
            values.actualProgress =
                actualProgressFromProgrammeVariance(options.reportSnapshot->actualProgress,
                                                    options.reportSnapshot->plannedProgress,
                                                    *values.projectedProgress);
        }
    }
    // Stands outside the block above, so defects rows carry the report date even though they have
    // no percentages.
    if (options.reportSnapshot) {
        values.lastReportedAt = options.reportSnapshot->lastReportedAt;
    }
    values.project = project;
    values.allocatedManager = options.allocatedManager;
    values.siteManagerCoverPeriods = coverPeriods;
    values.hasProgramme = hasProgramme;
    values.teamPlanWindows = std::move(windows);
    return MasterProgrammeProjectRow(std::move(values));
}

} // namespace corvane::master_programme
