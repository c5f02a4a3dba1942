// The cost of the portfolio performance report's figures: every set, grouping, month, planning
// row and top table from the loaded lists, for 500 tenders and 50 projects and for 5,000 and 500
// in the same run. Counters: "growth" (the large over the small, about 10 while the cost is
// linear) and each size against one pass that only sums the values ("ratio_to_sum_small",
// "ratio_to_sum_large").
#include "features/reports/domain/portfolio/portfolio_performance_figures.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace corvane;
using namespace corvane::reports;

namespace {

using BenchClock = std::chrono::steady_clock;

// Fills the lists from the index alone, so a given count yields the same data on each run. The
// text fields cycle with periods 97, 7, 11 and 13, which share no factor, so their combinations
// keep changing from row to row.
PortfolioPerformanceData portfolioOf(int tenders, int projects) {
    static const char* statuses[] = {"won", "lost", "withdrawn", "submitted", "estimating", "approved_to_contact"};
    PortfolioPerformanceData data;
    const QDate first(2025, 1, 6);
    for (int i = 0; i < tenders; ++i) {
        preconstruction::PreconstructionTenderSummary tender;
        tender.name = QStringLiteral("Tender %1").arg(i);
        tender.client = QStringLiteral("Client %1").arg(i % 97);
        tender.workstream = QStringLiteral("Workstream %1").arg(i % 7);
        tender.region = QStringLiteral("Region %1").arg(i % 11);
        tender.estimator = QStringLiteral("Estimator %1").arg(i % 13);
        tender.status = QString::fromLatin1(statuses[i % 6]);
        tender.value = 50000 + 997 * (i % 1000);
        // Offsets run from 0 to 699 days, and the first 360 of them fall in 2025. Of 500 tenders
        // 360 have a return date in that year, of 5,000 tenders 2,620.
        tender.returnDate = DateTime::fromDate(first.addDays(i % 700));
        if (i % 3 != 0) {
            // The offset from the return date is i % 3 - 1 days: tender 1 is submitted on its
            // return day, tender 2 one day after it. Multiples of three get no submission date.
            tender.submittedAt = DateTime::fromDate(first.addDays(i % 700 - 1 + i % 3));
        }
        if (i % 4 == 0) {
            tender.tenderMargin = 8 + i % 10;
        }
        tender.masterProgrammeProbability = i % 100;
        tender.nextFollowUpAt = DateTime::fromDate(first.addDays(i % 500));
        data.tenders.append(tender);
    }
    for (int i = 0; i < projects; ++i) {
        PortfolioProjectReportSummary project;
        project.projectName = QStringLiteral("Project %1").arg(i);
        project.statusLabel = i % 5 == 0 ? QStringLiteral("Completed") : QStringLiteral("Active");
        // The product is taken before the remainder, so starts step by a week and wrap inside 540
        // days: project 77 starts on day 539, project 78 on day 6.
        project.startDate = first.addDays(7 * i % 540);
        project.handoverDate = first.addDays(7 * i % 540 + 200);
        project.approvedValue = 400000 + 1000 * i;
        project.forecastProfit = 40000;
        project.forecastCost = 360000;
        project.valuedToDate = 100000;
        project.hasFinancialStatement = true;
        data.projects.append(project);
    }
    for (int i = 0; i < projects; ++i) {
        PortfolioLeadReportSummary lead;
        lead.name = QStringLiteral("Lead %1").arg(i);
        // Each fiftieth lead, the first included, has an estimated value of 0.
        lead.estimatedValue = 10000 * (i % 50);
        data.leads.append(lead);
    }
    return data;
}

// Running totals over the iterations of one benchmark call. The braces matter: a duration declared
// without them would start with an indeterminate count.
struct Timings {
    BenchClock::duration floor{};
    BenchClock::duration figures{};
};

// Times the plain sum and then the figures over the same data, adding both to the totals. One
// clock reading ends the first span and starts the second. The last is taken before the figures
// are destroyed, so freeing them is not counted.
void runOnce(const PortfolioPerformanceData& data, const ReportingPeriod& period, Timings& timings) {
    const auto start = BenchClock::now();
    double sum = 0;
    for (const auto& tender : data.tenders) sum += tender.value;
    for (const auto& project : data.projects) sum += project.approvedValue;
    benchmark::DoNotOptimize(sum);
    const auto figuresStart = BenchClock::now();
    const PortfolioPerformanceFigures figures = portfolioPerformanceFigures(data, period, PortfolioPlanningBasis{});
    benchmark::DoNotOptimize(figures.tenderValue);
    const auto done = BenchClock::now();
    timings.floor += figuresStart - start;
    timings.figures += done - figuresStart;
}

// Both sizes run in each iteration, so their totals cover the same number of passes and the ratios
// need no division by the iteration count. Only the millisecond counters are averaged.
void portfolioFigures(benchmark::State& state) {
    const PortfolioPerformanceData small = portfolioOf(500, 50);
    const PortfolioPerformanceData large = portfolioOf(5000, 500);
    const ReportingPeriod period{QDate(2025, 1, 1), QDate(2025, 12, 31)};
    Timings smallTimes, largeTimes;
    for (auto _ : state) {
        runOnce(small, period, smallTimes);
        runOnce(large, period, largeTimes);
    }
    const double iterations = double(state.iterations());
    const auto millis = [&](BenchClock::duration time) { return std::chrono::duration<double, std::milli>(time).count() / iterations; };
    state.counters["ms_small"] = millis(smallTimes.figures);
    state.counters["ms_large"] = millis(largeTimes.figures);
    state.counters["growth"] = double(largeTimes.figures.count()) / double(smallTimes.figures.count());
    state.counters["ratio_to_sum_small"] = double(smallTimes.figures.count()) / double(smallTimes.floor.count());
    state.counters["ratio_to_sum_large"] = double(largeTimes.figures.count()) / double(largeTimes.floor.count());
}
// With no fixed iteration count the library chooses one and may call the function several times.
// Each call builds its lists anew outside the timed loop and starts from zero totals.
BENCHMARK(portfolioFigures)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
