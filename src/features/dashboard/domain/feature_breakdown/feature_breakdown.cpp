/*
 * Supplies what a dashboard breakdown shows for a chosen type: its texts, columns, rows, status
 * groups and the route a row opens. Each column pairs a label with a function that turns a project
 * row into text, so the table needs no knowledge of the figures behind it. featureBreakdownRows
 * filters and sorts the projects, and featureRowsByStatus keeps the order it is given when it
 * groups them. Planned progress and live tasks depend on the shared Clock, so their texts can
 * change between calls with the same rows.
 */
#include "features/dashboard/domain/feature_breakdown/feature_breakdown.h"

#include "core/time/clock.h"
#include "features/commercial/domain/statement_money.h"
#include "features/dashboard/domain/dashboard_text.h"
#include "features/dashboard/domain/project_row_figures.h"

#include <algorithm>
#include <cmath>

namespace corvane::dashboard {

namespace {

const QString kBreakdownNotSet = QStringLiteral("Not set");

QString breakdownPercent(qint64 sum, qint64 count) {
    // A project without tasks reads "0%", which also keeps the division below from a zero count.
    if (count == 0) {
        return QStringLiteral("0%");
    }
    // Rounds to the nearest whole, halves away from zero: a sum of 101 over 2 tasks is 50.5 and
    // shows "51%", while 151 over 3 is 50.33 and shows "50%".
    return QString::number(std::llround(double(sum) / double(count))) + QLatin1Char('%');
}

FeatureBreakdownColumn breakdownCountColumn(const QString& label, int (*count)(const DashboardFeatureProjectRow&)) {
    // The function pointer is captured by value, so the column stays usable after this call has
    // returned.
    return {label, [count](const DashboardFeatureProjectRow& row) { return QString::number(count(row)); }};
}

// A count whose source the row could not read.
FeatureBreakdownColumn breakdownReadCountColumn(const QString& label, int (*count)(const DashboardFeatureProjectRow&),
                                                bool DashboardFeatureProjectRow::*unread) {
    // The flag is looked at when the cell is drawn up, before the count, so an unread source shows
    // "Unavailable" and not a 0 that looks like a real figure.
    return {label, [count, unread](const DashboardFeatureProjectRow& row) {
                return row.*unread ? QStringLiteral("Unavailable") : QString::number(count(row));
            }};
}

// Wraps a member getter as a plain function. The getter is a template argument, so nothing has to
// be captured and the result fits the int (*)(const DashboardFeatureProjectRow&) that the column
// helpers take.
template<int (DashboardFeatureProjectRow::*Getter)() const>
int breakdownGetter(const DashboardFeatureProjectRow& row) {
    return (row.*Getter)();
}

} // namespace

QString featureBreakdownTitle(FeatureBreakdownType type) {
    switch (type) {
    case FeatureBreakdownType::programme:
        return QStringLiteral("Programme breakdown");
    case FeatureBreakdownType::actions:
        return QStringLiteral("Site Notes breakdown");
    case FeatureBreakdownType::delay:
        return QStringLiteral("Project Event Register breakdown");
    case FeatureBreakdownType::site:
        return QStringLiteral("Site / Reports breakdown");
    case FeatureBreakdownType::snags:
        return QStringLiteral("Snag List breakdown");
    case FeatureBreakdownType::defects:
        return QStringLiteral("All defects dates");
    }
    // The switch has no default, which lets a compiler warn when a new type lacks a case; this
    // return only serves a value outside the enumeration.
    return {};
}

QString featureBreakdownSubtitle(FeatureBreakdownType type) {
    switch (type) {
    case FeatureBreakdownType::programme:
        return QStringLiteral("Programme position split across each project. Open a row to review the programme module.");
    case FeatureBreakdownType::actions:
        return QStringLiteral("Open actions, RFIs and notices split across each project.");
    case FeatureBreakdownType::delay:
        return QStringLiteral("Potential events, formal submissions and programme risks split across each project.");
    case FeatureBreakdownType::site:
        return QStringLiteral("Shared site meeting, diary, survey and H&S records split across each project.");
    case FeatureBreakdownType::snags:
        return QStringLiteral("Snag items, outstanding close-out and overdue completion dates split across each project.");
    case FeatureBreakdownType::defects:
        // The promised order and removal are carried out by featureBreakdownRows, so this wording
        // has to change along with its filter or sort.
        return QStringLiteral("Every active defects-period project, ordered by defects end date. Completed projects are "
                              "removed automatically.");
    }
    return {};
}

int featureBreakdownLargestWidth(FeatureBreakdownType type) {
    return type == FeatureBreakdownType::defects ? 1160 : 980;
}

QString featureBreakdownEmptyText(FeatureBreakdownType type) {
    // Only the defects list is filtered, so it can be empty while projects exist; the other types
    // are empty only when there are no projects at all.
    return type == FeatureBreakdownType::defects ? QStringLiteral("No active defects-period projects.")
                                                 : QStringLiteral("No projects are available yet.");
}

QList<FeatureBreakdownColumn> featureBreakdownColumns(FeatureBreakdownType type) {
    using Row = DashboardFeatureProjectRow;
    switch (type) {
    case FeatureBreakdownType::programme:
        // Progress columns produce their own percentage text, so they are given directly instead
        // of through the count helper.
        return {{QStringLiteral("Actual"), rowActualProgress},
                {QStringLiteral("Planned"), rowPlannedProgress},
                breakdownCountColumn(QStringLiteral("Live 7d"), rowLiveTasks),
                breakdownCountColumn(QStringLiteral("Overdue"), breakdownGetter<&Row::overdueProgrammeTasks>)};
    case FeatureBreakdownType::actions:
        return {breakdownCountColumn(QStringLiteral("Open"), breakdownGetter<&Row::openActions>),
                breakdownCountColumn(QStringLiteral("RFIs"), breakdownGetter<&Row::rfiItems>),
                breakdownCountColumn(QStringLiteral("Overdue"), breakdownGetter<&Row::overdueActions>),
                breakdownCountColumn(QStringLiteral("Potential events"), breakdownGetter<&Row::earlyWarnings>)};
    case FeatureBreakdownType::delay:
        // Each of these columns names its own unread flag, so one failed source blanks only the
        // cells that depend on it and the others keep their numbers.
        return {breakdownReadCountColumn(QStringLiteral("Open events"), openEventRecords, &Row::delayLogsUnread),
                breakdownReadCountColumn(QStringLiteral("Programme notes"), breakdownGetter<&Row::progressRisks>,
                                         &Row::progressUpdatesUnread),
                breakdownReadCountColumn(QStringLiteral("Site notes"), breakdownGetter<&Row::siteVisitRisks>, &Row::siteVisitsUnread),
                breakdownReadCountColumn(QStringLiteral("Overdue tasks"), breakdownGetter<&Row::overdueProgrammeTasks>,
                                         &Row::programmeTasksUnread)};
    case FeatureBreakdownType::site:
        return {breakdownCountColumn(QStringLiteral("Meetings"), breakdownGetter<&Row::siteReportCount>),
                breakdownCountColumn(QStringLiteral("Diaries"), breakdownGetter<&Row::dailyDiaryRecords>),
                breakdownCountColumn(QStringLiteral("Surveys"), breakdownGetter<&Row::siteSurveyRecords>),
                breakdownCountColumn(QStringLiteral("H&S"), breakdownGetter<&Row::healthSafetyRecords>)};
    case FeatureBreakdownType::snags:
        return {breakdownCountColumn(QStringLiteral("Total"), breakdownGetter<&Row::snagItems>),
                breakdownCountColumn(QStringLiteral("Outstanding"), breakdownGetter<&Row::outstandingSnags>),
                breakdownCountColumn(QStringLiteral("Overdue"), breakdownGetter<&Row::overdueSnags>),
                breakdownCountColumn(QStringLiteral("Actions"), breakdownGetter<&Row::openActions>)};
    case FeatureBreakdownType::defects:
        // A project without an end date shows "Not set" here, from the shared date text.
        return {{QStringLiteral("Defects end"), [](const Row& row) { return date(row.project.defectsEndDate); }},
                {QStringLiteral("Current stage"), [](const Row& row) { return row.defectsWorkflow.displayLabel(); }, 2, 2},
                {QStringLiteral("Retention"), [](const Row& row) { return retentionLabel(row.project); }},
                {QStringLiteral("Retention owed (net)"), defectsRetentionOwed}};
    }
    return {};
}

int openEventRecords(const DashboardFeatureProjectRow& row) {
    // Adds two separate counts: 3 open delays and 2 early warnings show as 5.
    return row.openDelays() + row.earlyWarnings();
}

// A plain mean over the tasks: each weighs the same whatever its length, so tasks at 100 and 0
// give "50%". The 64-bit sum leaves ample room for adding many int values.
QString rowActualProgress(const DashboardFeatureProjectRow& row) {
    qint64 sum = 0;
    for (const programme::ProgrammeTask& task : row.programmeTasks) {
        sum += task.progressPercentage;
    }
    return breakdownPercent(sum, row.programmeTasks.size());
}

QString rowPlannedProgress(const DashboardFeatureProjectRow& row) {
    // Read once before the loop, so all tasks of the row are measured at the same instant.
    const DateTime now = Clock::instance().now();
    qint64 sum = 0;
    for (const programme::ProgrammeTask& task : row.programmeTasks) {
        sum += task.plannedProgressAsOf(now);
    }
    return breakdownPercent(sum, row.programmeTasks.size());
}

int rowLiveTasks(const DashboardFeatureProjectRow& row) {
    // Taken once, so a count running over midnight does not judge tasks by two different days.
    const QDate today = Clock::instance().today();
    return int(std::count_if(row.programmeTasks.begin(), row.programmeTasks.end(),
                             [&](const programme::ProgrammeTask& task) { return task.isActiveThisWeek(today); }));
}

// The agreed final value times the percentage, divided by 100: a value of 200,000 at 3 gives
// 600,000, then 6,000. A missing percentage, or a rate or value of zero or less, reads "Not set".
QString defectsRetentionOwed(const DashboardFeatureProjectRow& row) {
    if (!row.project.retentionPercentage) {
        return kBreakdownNotSet;
    }
    const Money rate = commercial::moneyOfNumber(*row.project.retentionPercentage);
    const Money value = defectsFinalAgreedValue(row);
    if (rate.sign() <= 0 || value.sign() <= 0) {
        return kBreakdownNotSet;
    }
    const std::optional<Money> product = value.times(rate);
    // Both steps return an optional; if either gives no result, the cell falls back to "Not set"
    // instead of showing a wrong sum.
    const std::optional<Money> owed = product ? product->dividedBy(*Money::fromPounds(100)) : std::nullopt;
    // moneyExact is used, not money, so a result that comes to exactly zero is shown as an amount
    // and not as "Not set".
    return owed ? moneyExact(*owed) : kBreakdownNotSet;
}

QList<DashboardFeatureProjectRow> featureBreakdownRows(const QList<DashboardFeatureProjectRow>& rows,
                                                       FeatureBreakdownType type) {
    QList<DashboardFeatureProjectRow> selected;
    for (const DashboardFeatureProjectRow& row : rows) {
        // Every type but defects keeps all projects; defects keeps only the rows in their defects
        // period.
        if (type != FeatureBreakdownType::defects || row.isInDefectsPeriod()) {
            selected.append(row);
        }
    }
    // QString's < compares UTF-16 code units, so capitals come before lower case.
    auto byName = [](const DashboardFeatureProjectRow& a, const DashboardFeatureProjectRow& b) {
        return a.project.projectName < b.project.projectName;
    };
    if (type != FeatureBreakdownType::defects) {
        // A stable sort, so projects of the same name stay in the order the caller gave them.
        std::stable_sort(selected.begin(), selected.end(), byName);
        return selected;
    }
    std::stable_sort(selected.begin(), selected.end(),
                     [&](const DashboardFeatureProjectRow& a, const DashboardFeatureProjectRow& b) {
                         const auto& endA = a.project.defectsEndDate;
                         const auto& endB = b.project.defectsEndDate;
                         // Earlier end dates come first, and equal dates fall back to the name.
                         // With ends of 1 May, none and 1 March, the order is 1 March, 1 May,
                         // none.
                         if (endA && endB) {
                             if (*endA != *endB) {
                                 return *endA < *endB;
                             }
                             return byName(a, b);
                         }
                         if (endA || endB) {
                             // Exactly one side has a date here, and that side goes first, so
                             // undated projects gather at the end, sorted by name among
                             // themselves.
                             return bool(endA);
                         }
                         return byName(a, b);
                     });
    return selected;
}

QList<FeatureStatusBucket> featureRowsByStatus(const QList<DashboardFeatureProjectRow>& rows) {
    QList<FeatureStatusBucket> buckets;
    // The outer loop runs over the statuses, so the buckets follow the order of allProjectStatuses
    // and not that of the rows; within a bucket the rows keep their incoming order.
    for (projects::ProjectStatus status : projects::allProjectStatuses()) {
        FeatureStatusBucket bucket{status, {}};
        for (const DashboardFeatureProjectRow& row : rows) {
            if (row.project.status == status) {
                bucket.rows.append(row);
            }
        }
        // A status without projects gets no bucket, so no empty group reaches the caller, and no
        // rows at all give an empty list.
        if (!bucket.rows.isEmpty()) {
            buckets.append(std::move(bucket));
        }
    }
    return buckets;
}

QString featureRoute(const QString& projectId, FeatureBreakdownType type) {
    QString module;
    switch (type) {
    case FeatureBreakdownType::programme:
        module = QStringLiteral("programme");
        break;
    case FeatureBreakdownType::actions:
        module = QStringLiteral("actions");
        break;
    case FeatureBreakdownType::delay:
        module = QStringLiteral("delay-log");
        break;
    case FeatureBreakdownType::site:
        module = QStringLiteral("reports");
        break;
    case FeatureBreakdownType::snags:
    // Snags and defects open the same module; only the type in the query tells the two apart.
    case FeatureBreakdownType::defects:
        module = QStringLiteral("snag-list");
        break;
    }
    // For project "42" and the delay type the path is "/projects/42/delay-log", followed by the
    // query that records the breakdown it was opened from.
    return QStringLiteral("/projects/") + projectId + QLatin1Char('/') + module +
           QStringLiteral("?from=dashboard-breakdown&type=") + featureBreakdownTypeName(type);
}

} // namespace corvane::dashboard
