// The cost of the dashboard's commercial portfolio: each project's statement text decoded and
// summarised, the dashboard content's narrowing by period and status with its period rows, and the
// CVR lines built, for 20 and for 200 projects in the same run. Counters: the 200 / 20 ratio
// ("growth_200_over_20", about 10 while the cost is linear) and each size against parsing the same
// texts with the bare JSON parser ("ratio_to_parse_20", "ratio_to_parse_200").
#include "core/json/json.h"
#include "features/dashboard/domain/commercial_portfolio_summary.h"
#include "features/dashboard/domain/dashboard_content_narrowing.h"
#include "features/dashboard/domain/period_commercial_row.h"
#include "features/dashboard/domain/reporting_period.h"

#include <QFile>
#include <QMap>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

using namespace corvane;
using namespace corvane::dashboard;

namespace {

using BenchClock = std::chrono::steady_clock;

struct Portfolio {
    QList<projects::Project> projects;
    // As the bulk loader gives them: one text per project id.
    QMap<QString, QString> texts;
};

QString fullStatementText() {
    QFile file(QStringLiteral(CORVANE_BENCH_STATEMENT));
    if (!file.open(QIODevice::ReadOnly)) {
        std::abort();
    }
    return QString::fromUtf8(file.readAll());
}

Portfolio portfolioOf(int count) {
    const Json statement = json::parse(fullStatementText());
    Portfolio portfolio;
    const QDate first(2024, 9, 2);
    for (int i = 0; i < count; ++i) {
        projects::Project project;
        project.id = QStringLiteral("project-%1").arg(i);
        project.projectName = QStringLiteral("Site %1").arg(i);
        project.purchaseOrderValue = qint64(250000 + 1000 * i);
        // Staggered windows of four to fifteen months, some of them outside the period.
        project.projectStartDate = DateTime::fromDate(first.addDays(7 * i % 540));
        project.forecastHandoverDate = DateTime::fromDate(first.addDays(7 * i % 540 + 120 + 30 * (i % 12)));
        Json document = statement;
        document["__corvane_read_revision"] = QStringLiteral("2026-03-04T10:30:%1.000000+00:00").arg(i % 60, 2, 10, QLatin1Char('0')).toStdString();
        document["current_valuation_net_invoiced"] = 13000 + i;
        portfolio.texts.insert(project.id, json::dump(document));
        portfolio.projects.append(project);
    }
    return portfolio;
}

struct Timings {
    BenchClock::duration floor{};
    BenchClock::duration portfolio{};
};

void runOnce(const Portfolio& input, const std::optional<ReportingPeriod>& period, Timings& timings) {
    const auto start = BenchClock::now();
    for (const QString& text : input.texts) {
        const Json parsed = json::tryParse(text.toUtf8());
        benchmark::DoNotOptimize(parsed.size());
    }
    const auto summaryStart = BenchClock::now();
    CommercialPortfolioSummary portfolio;
    portfolio.summaries.reserve(size_t(input.projects.size()));
    for (const projects::Project& project : input.projects) {
        const auto found = input.texts.constFind(project.id);
        const std::optional<QString> text = found == input.texts.constEnd() ? std::nullopt : std::optional<QString>(*found);
        portfolio.summaries.push_back(
            commercial::CommercialStatementSummary::fromProjectAndJson(project, commercialStatementDocument(text)));
    }
    // As the content narrows on each redraw: the period, then all statuses, one row per shown project.
    const DashboardContentNarrowing narrowed =
        narrowDashboardContent(input.projects, portfolio, DashboardFeatureSummary::empty(), period, std::nullopt);
    const std::vector<PeriodCommercialRow>& rows = narrowed.periodRows;
    const std::vector<PeriodCvrSectionTotal> sections = periodCvrSections(rows);
    benchmark::DoNotOptimize(sections.size());
    benchmark::DoNotOptimize(portfolio.contractSum());
    const auto done = BenchClock::now();
    timings.floor += summaryStart - start;
    timings.portfolio += done - summaryStart;
}

void commercialPortfolio(benchmark::State& state) {
    const Portfolio small = portfolioOf(20);
    const Portfolio large = portfolioOf(200);
    const std::optional<ReportingPeriod> period = ReportingPeriod{QDate(2025, 4, 1), QDate(2025, 6, 30)};
    Timings smallTimes, largeTimes;
    for (auto _ : state) {
        runOnce(small, period, smallTimes);
        runOnce(large, period, largeTimes);
    }
    const double iterations = double(state.iterations());
    const auto millis = [&](BenchClock::duration time) {
        return std::chrono::duration<double, std::milli>(time).count() / iterations;
    };
    state.counters["ms_20"] = millis(smallTimes.portfolio);
    state.counters["ms_200"] = millis(largeTimes.portfolio);
    state.counters["growth_200_over_20"] = double(largeTimes.portfolio.count()) / double(smallTimes.portfolio.count());
    state.counters["ratio_to_parse_20"] = double(smallTimes.portfolio.count()) / double(smallTimes.floor.count());
    state.counters["ratio_to_parse_200"] = double(largeTimes.portfolio.count()) / double(largeTimes.floor.count());
}
BENCHMARK(commercialPortfolio)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
