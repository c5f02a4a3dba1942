// The reporting period PDF of 20 and 200 projects, each with three CVR sections out of ten, every
// fourth without a CVR. Reports each document's time and the 200 / 20 ratio, about 10 when the
// layout is linear in its project lines.
#include "features/dashboard/data/financial_period_pdf.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace corvane;
using namespace corvane::dashboard;

using BenchClock = std::chrono::steady_clock;

std::vector<PeriodCommercialRow> periodRows(int projects) {
    std::vector<PeriodCommercialRow> rows;
    for (int index = 0; index < projects; ++index) {
        PeriodCommercialRow row;
        row.project.id = QStringLiteral("p%1").arg(index);
        row.project.projectName = QStringLiteral("Project %1 north & south").arg(index);
        row.project.jobNumber = QStringLiteral("J-%1").arg(index);
        // The day cycles from 01 to 28, so it is valid in January: project 27 starts on the 28th
        // and project 28 on the 1st. The two-digit padding keeps the text in ISO form for the
        // parser.
        row.project.projectStartDate = DateTime::parse(
            QStringLiteral("2026-01-%1T00:00:00").arg(1 + index % 28, 2, 10, QLatin1Char('0')));
        row.summary.contractSum = *Money::fromPounds(10000 + index);
        row.summary.approvedMovement = *Money::fromPounds(250);
        row.summary.pendingMovement = *Money::fromPounds(75);
        // Projects 3, 7, 11 and so on get neither sections nor a forecast cost: 5 of the 20 and 50
        // of the 200.
        if (index % 4 != 3) {
            for (int section = 0; section < 3; ++section) {
                // Project 9 gets sections 9, 0 and 1. The numbers wrap at ten, so more projects
                // add project lines but no new sections.
                const int number = (index + section) % 10;
                row.summary.cvrSections.push_back(
                    {QStringLiteral("s%1").arg(number), QStringLiteral("Section %1").arg(number),
                     *Money::fromPounds(300), *Money::fromPounds(120), *Money::fromPounds(420)});
            }
            // The three sections at 420 each, which keeps the project's total in step with its
            // lines.
            row.summary.cvrForecastCost = *Money::fromPounds(1260);
        }
        // April, May and June have 30 + 31 + 30 = 91 days, the length of the period that
        // milliseconds passes to the builder.
        row.daysInPeriod = 91;
        row.totalDays = 365;
        rows.push_back(row);
    }
    return rows;
}

// The period and the title defaults are made before the clock starts, so only the document build
// is measured.
double milliseconds(const std::vector<PeriodCommercialRow>& rows) {
    const ReportingPeriod period{QDate(2026, 4, 1), QDate(2026, 6, 30)};
    programme::ProgrammeTitleDefaults defaults;
    defaults.companyName = QStringLiteral("Harbour & Vale Builders");
    const auto started = BenchClock::now();
    const QByteArray bytes = buildFinancialPeriodPdf(defaults, period, rows);
    benchmark::DoNotOptimize(bytes.constData());
    return std::chrono::duration<double, std::milli>(BenchClock::now() - started).count();
}

void BM_FinancialPeriodPdf(benchmark::State& state) {
    const std::vector<PeriodCommercialRow> small = periodRows(20);
    const std::vector<PeriodCommercialRow> large = periodRows(200);
    milliseconds(small); // loads the fonts
    double smallTime = 0;
    double largeTime = 0;
    for (auto _ : state) {
        smallTime += milliseconds(small);
        largeTime += milliseconds(large);
    }
    state.counters["projects_20_ms"] = smallTime / double(state.iterations());
    state.counters["projects_200_ms"] = largeTime / double(state.iterations());
    // The iteration count is the same in both sums and cancels out, so the totals can be divided
    // as they are.
    state.counters["ratio_200_to_20"] = largeTime / smallTime;
}
BENCHMARK(BM_FinancialPeriodPdf)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Has to precede the QGuiApplication constructor, which selects the platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
