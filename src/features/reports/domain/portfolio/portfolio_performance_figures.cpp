/*
 * Computes the figures of a portfolio report in one pass from the data, the period and the
 * planning basis. Tenders and projects are first narrowed to the period, and nearly everything
 * after that works on those two lists; leads are taken whole. The order matters: the tender loop
 * gives the won and lost values, these give the win rate, and the rate gives the annual
 * requirement that the period target and the monthly planning rows are scaled from. Figures with
 * nothing to divide by keep their initial value or are set to 0.
 */
#include "features/reports/domain/portfolio/portfolio_performance_figures.h"

#include <QHash>
#include <QTime>

#include <algorithm>

namespace corvane::reports {
namespace {

bool hasText(const std::optional<QString>& text) {
    return text && !text->trimmed().isEmpty();
}

// Sorts its own copy, so the caller's list keeps its order. The sort is stable: items of equal
// value stay in input order. The size test is needed because resize would otherwise pad a short
// list with empty items.
template<typename T, typename Value>
QList<T> highestOf(QList<T> items, Value valueOf) {
    std::stable_sort(items.begin(), items.end(), [&](const T& a, const T& b) { return valueOf(a) > valueOf(b); });
    if (items.size() > kPortfolioTopRows) {
        items.resize(kPortfolioTopRows);
    }
    return items;
}

// Both times in local time: submitted by 23:59:59 on the return date's local calendar day.
bool submittedOnTimeLocally(const PreconstructionTenderSummary& tender) {
    // Both optionals are read without a test, so the caller must have checked that they are set.
    const QDate day = tender.returnDate->toLocal().date();
    const DateTime dayEnd = DateTime::fromQDateTime(QDateTime(day, QTime(23, 59, 59), Qt::LocalTime));
    // Only the day of the return date counts, not its hour: a return at 12:00 and a submission at
    // 18:00 on the same local day is on time. A submission equal to the day's end is on time too.
    return !(dayEnd < *tender.submittedAt);
}

template<typename T, typename Test>
int countWhere(const QList<T>& items, Test test) {
    return int(std::count_if(items.begin(), items.end(), test));
}

} // namespace

PortfolioPerformanceFigures portfolioPerformanceFigures(const PortfolioPerformanceData& data, const ReportingPeriod& period,
                                                        const PortfolioPlanningBasis& basis) {
    PortfolioPerformanceFigures f;
    const ReportingPeriodBounds bounds(period);
    for (const PreconstructionTenderSummary& tender : data.tenders) {
        if (bounds.contains(tender)) {
            f.periodTenders.append(tender);
        }
    }
    for (const PortfolioProjectReportSummary& project : data.projects) {
        if (projectInPeriod(project, period)) {
            f.periodProjects.append(project);
        }
    }

    // Only tenders with both a submission time and a return date enter the rate, as numerator or
    // denominator.
    int dated = 0;
    int onTime = 0;
    const DateTime endDay = DateTime::fromDate(period.end);
    for (const PreconstructionTenderSummary& tender : f.periodTenders) {
        f.tenderValue += tender.value;
        // A tender with any other status joins none of these three lists, though its value is
        // already in tenderValue.
        if (tender.status == QLatin1String("won")) {
            f.won.append(tender);
            f.securedValue += tender.value;
        } else if (tender.status == QLatin1String("lost")) {
            f.lost.append(tender);
            f.lostValue += tender.value;
        } else if (tender.status == QLatin1String("withdrawn")) {
            f.withdrawn.append(tender);
            f.withdrawnValue += tender.value;
        }
        // This test and the two after it stand apart from the status branches and from each other,
        // so nothing here keeps a tender to one list.
        if (preconstruction::isPreconstructionTenderingStage(tender)) {
            f.tendering.append(tender);
        }
        if (preconstruction::isPreconstructionTenderSubmittedStage(tender)) {
            f.submittedStage.append(tender);
        }
        if (preconstruction::isUnresolvedPreconstructionTender(tender)) {
            f.live.append(tender);
            f.liveValue += tender.value;
            // The probability is a percentage: 200,000 at 25 adds 50,000. A tender without one
            // adds nothing to the forecast but still counts in liveValue.
            f.weightedForecast += tender.value * tender.masterProgrammeProbability.value_or(0) / 100.0;
            // Overdue is measured against the end of the period, not against today, so a report on
            // a past period does not change as time goes by.
            if (tender.nextFollowUpAt && tender.nextFollowUpAt->isValid() && *tender.nextFollowUpAt < endDay) {
                ++f.overdueFollowUps;
            }
        }
        if (tender.submittedAt && tender.returnDate) {
            ++dated;
            onTime += submittedOnTimeLocally(tender) ? 1 : 0;
        }
    }
    // With no such tender the rate keeps its initial value; 3 on time out of 4 gives 0.75.
    if (dated > 0) {
        f.onTimeRate = double(onTime) / double(dated);
    }
    f.countWinRate = countWinRateOf(int(f.won.size()), int(f.lost.size()));
    f.valueWinRate = valueWinRateOf(f.securedValue, f.lostValue);
    f.weightedMargin = weightedTenderMargin(f.periodTenders);

    // Leads are not filtered by period, so these two figures are the same whichever period is
    // chosen.
    f.leadCount = int(data.leads.size());
    for (const PortfolioLeadReportSummary& lead : data.leads) {
        f.leadValue += lead.estimatedValue;
    }

    // The clamp keeps an odd or long period within one year of phasing.
    f.monthsCounted = std::clamp(monthSpan(period.start, period.end), 0, 12);
    // Weights are taken from the front of the list: entry 0 belongs to the first month of the
    // period, whichever calendar month that is. The planning rows below pair them the same way.
    // The second bound guards a list shorter than the months counted.
    for (int i = 0; i < f.monthsCounted && i < basis.monthlyPhasing.size(); ++i) {
        f.periodWeight += basis.monthlyPhasing[i];
    }
    // The tender value needed to win the turnover target: a target of 1,000,000 at a rate of 0.25
    // needs 4,000,000, and a period weight of 25 then gives a period target of 1,000,000. A rate
    // of 0 would divide by zero, so the requirement becomes 0, which also leaves the row targets
    // below unset.
    f.annualRequirement = f.valueWinRate == 0 ? 0 : basis.turnoverTarget / f.valueWinRate;
    f.periodTarget = f.periodWeight * f.annualRequirement / 100.0;
    f.periodVariance = f.tenderValue - f.periodTarget;
    f.grossProfitTarget = basis.turnoverTarget * basis.grossMarginTarget / 100.0;

    for (const PortfolioProjectReportSummary& project : f.periodProjects) {
        f.approvedFinalAccount += project.approvedValue;
        f.valuedToDate += project.valuedToDate.value_or(0);
        f.forecastProfit += project.forecastProfit.value_or(0);
    }
    // A percentage of the approved value; with nothing approved it keeps its initial value.
    if (f.approvedFinalAccount != 0) {
        f.forecastMargin = f.forecastProfit / f.approvedFinalAccount * 100;
    }

    f.stages = {{QStringLiteral("Leads"), f.leadCount, f.leadValue},
                {QStringLiteral("Tendering"), int(f.tendering.size()), totalTenderValue(f.tendering)},
                {QStringLiteral("Tender submitted"), int(f.submittedStage.size()), totalTenderValue(f.submittedStage)}};
    // The order here is the order of the rows. A project whose label matches none of these names
    // is counted in no stage.
    for (const char* name : {"Pre-start", "Active", "Defects", "On-Hold", "Completed"}) {
        PortfolioStageFigure stage{QString::fromLatin1(name), 0, 0};
        for (const PortfolioProjectReportSummary& project : f.periodProjects) {
            // Two labels feed the one "Defects" row: "Defects" itself and "Defects Period".
            const bool matches = project.statusLabel == stage.name ||
                                 (stage.name == QLatin1String("Defects") && project.statusLabel == QLatin1String("Defects Period"));
            if (matches) {
                ++stage.count;
                stage.value += project.approvedValue;
            }
        }
        f.stages.append(stage);
    }

    f.months = monthlyTenderBreakdown(f.periodTenders, period);
    QHash<QDate, double> monthValues;
    for (const MonthlyTenderBreakdown& month : f.months) {
        // The rows below look values up by the first day of a month, so a value is found only if
        // its key here is such a date.
        monthValues.insert(month.month, totalTenderValue(month.tenders));
    }
    // Both ends are moved to the first of their month, so the comparison with endMonth goes by
    // month and the period's last month is included.
    const QDate startMonth(period.start.year(), period.start.month(), 1);
    const QDate endMonth(period.end.year(), period.end.month(), 1);
    // There is one row for each weight, even past the end of the period.
    for (int i = 0; i < basis.monthlyPhasing.size(); ++i) {
        PortfolioPlanningRow row;
        row.month = startMonth.addMonths(i);
        row.weight = basis.monthlyPhasing[i];
        if (f.annualRequirement != 0) {
            row.target = row.weight * f.annualRequirement / 100.0;
        }
        // A month within the period that has no tenders gets an actual of 0, while a later month
        // keeps it unset, so "nothing came in" and "not reached" stay apart.
        if (row.month <= endMonth) {
            row.actual = monthValues.value(row.month, 0.0);
        }
        // A variance needs both sides; a row lacking a target or an actual has none.
        if (row.target && row.actual) {
            row.variance = *row.actual - *row.target;
        }
        f.planningRows.append(row);
    }

    f.clients = tenderBreakdown(f.periodTenders, [](const PreconstructionTenderSummary& t) { return t.client; });
    f.workstreams = tenderBreakdown(f.periodTenders, [](const PreconstructionTenderSummary& t) { return t.workstream; });
    f.regions = tenderBreakdown(f.periodTenders, [](const PreconstructionTenderSummary& t) { return t.region; });
    f.estimators = tenderBreakdown(f.periodTenders, [](const PreconstructionTenderSummary& t) {
        // Missing and blank estimators fall into one shared group instead of a group with no name.
        return hasText(t.estimator) ? *t.estimator : QStringLiteral("Unallocated");
    });

    // Ranks all leads, whereas the two rankings after it draw on lists already narrowed to the
    // period.
    f.topLeads = highestOf(data.leads, [](const PortfolioLeadReportSummary& lead) { return lead.estimatedValue; });
    f.topLiveTenders = highestOf(f.live, [](const PreconstructionTenderSummary& t) { return t.value; });
    f.topProjects = highestOf(f.periodProjects, [](const PortfolioProjectReportSummary& p) { return p.approvedValue; });

    const TenderList& t = f.periodTenders;
    const int tenders = int(t.size());
    const int projects = int(f.periodProjects.size());
    using Tender = PreconstructionTenderSummary;
    using Project = PortfolioProjectReportSummary;
    // Each entry is a label, the number of records that have the item, and the number they are
    // counted out of: period tenders for the first seven, period projects for the last three. A
    // tender value of 0 counts as not recorded.
    f.coverage = {
        {QStringLiteral("Tender margins recorded"), countWhere(t, [](const Tender& x) { return x.tenderMargin.has_value(); }), tenders},
        {QStringLiteral("Estimator allocated"), countWhere(t, [](const Tender& x) { return hasText(x.estimator); }), tenders},
        {QStringLiteral("Client recorded"), countWhere(t, [](const Tender& x) { return !x.client.trimmed().isEmpty(); }), tenders},
        {QStringLiteral("Tender value recorded"), countWhere(t, [](const Tender& x) { return x.value > 0; }), tenders},
        {QStringLiteral("Return date recorded"), countWhere(t, [](const Tender& x) { return x.returnDate.has_value(); }), tenders},
        {QStringLiteral("Workstream recorded"), countWhere(t, [](const Tender& x) { return !x.workstream.trimmed().isEmpty(); }), tenders},
        {QStringLiteral("Region recorded"), countWhere(t, [](const Tender& x) { return !x.region.trimmed().isEmpty(); }), tenders},
        {QStringLiteral("Financial Statements"), countWhere(f.periodProjects, [](const Project& p) { return p.hasFinancialStatement; }), projects},
        {QStringLiteral("CVR forecasts"), countWhere(f.periodProjects, [](const Project& p) { return p.forecastCost.has_value(); }), projects},
        {QStringLiteral("Valuation position"), countWhere(f.periodProjects, [](const Project& p) { return p.valuedToDate.has_value(); }), projects},
    };
    return f;
}

} // namespace corvane::reports
