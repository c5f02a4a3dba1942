// The cost of the commercial weekly plan's figures as a multiple of the cost-position grid under
// them ("ratio"): every role's weekly cost position in every week and the forecast lines. The plan
// adds its texts, the booked days of the team plan and the week totals, so the ratio stays near
// constant from 10 to 40 roles while the time grows linearly in roles × weeks plus entries and
// assignments ("growth", 40 roles over 10: about 4).
#include "features/labour/domain/labour_costs.h"
#include "features/labour/domain/labour_forecast.h"
#include "features/labour/presentation/commercial_labour_weekly_plan/commercial_labour_plan_figures.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <vector>

using namespace corvane;
using namespace corvane::labour;

namespace {

// The model, the booked assignments and the timed week list all span this one count, so changing
// it moves the three together and keeps the divisor of plan_ns_per_role_week right.
constexpr int kPlanBenchWeeks = 156;
constexpr int kPlanBenchEntries = 5000;
constexpr int kPlanBenchAssignments = 3000;
const QString kPlanBenchStatement = QStringLiteral("main-works");
const QString kPlanBenchProject = QStringLiteral("bench-site");
const QDate kPlanBenchFirstMonday(2025, 1, 6);

// The result depends on roleCount alone, with no clock or random input, so runs can be compared.
// roleCount must be above zero, because the entries take their trade from index % roleCount.
ProjectLabourModel planBenchModel(int roleCount) {
    ProjectLabourModel model(kPlanBenchProject, {});
    for (int index = 0; index < roleCount; ++index) {
        LabourRolePlan role(QStringLiteral("role-%1").arg(index), QStringLiteral("Trade %1").arg(index));
        for (int week = 0; week < kPlanBenchWeeks; ++week) {
            const QDate monday = kPlanBenchFirstMonday.addDays(7 * week);
            // The second value cycles from 1 to 4 over roles and weeks: role 3 in week 2 gets 1 +
            // (3 + 2) % 4 = 2.
            role.commercialWeeks[kPlanBenchStatement][labourWeekKey(monday)] = {monday, 1 + (index + week) % 4,
                                                                               {1, 2, 3, 4, 5}};
        }
        role.costings[kPlanBenchStatement] = {14.25 + index, 8, 0};
        model.roles.push_back(std::move(role));
    }
    for (int index = 0; index < kPlanBenchEntries; ++index) {
        LabourActualEntry entry;
        entry.id = QStringLiteral("entry-%1").arg(index);
        entry.statementId = kPlanBenchStatement;
        // Entries wrap round the weeks: 5,000 over 156 gives every week 32, and the first 8 weeks
        // a 33rd.
        entry.weekStart = kPlanBenchFirstMonday.addDays(7 * (index % kPlanBenchWeeks));
        entry.tradeName = QStringLiteral("Trade %1").arg(index % roleCount);
        // One entry in three also names its role by id; the rest carry just the trade name. Both
        // forms use index % roleCount, so id and trade point at the same role.
        if (index % 3 == 0)
            entry.sourceRoleId = QStringLiteral("role-%1").arg(index % roleCount);
        entry.hours = 7.5 + index % 5;
        entry.hourlyRate = 15.125;
        model.actualEntries.push_back(std::move(entry));
    }
    return model;
}

QList<team_sheet::TeamSheetAssignment> planBenchAssignments(int roleCount) {
    QList<team_sheet::TeamSheetAssignment> assignments;
    for (int index = 0; index < kPlanBenchAssignments; ++index) {
        team_sheet::TeamSheetAssignment::Values values;
        values.weekStart = kPlanBenchFirstMonday.addDays(7 * (index % kPlanBenchWeeks));
        // Every seventh assignment belongs to another project, so 429 of the 3,000 are not for the
        // project of the model.
        values.projectId = index % 7 == 0 ? QStringLiteral("other-site") : kPlanBenchProject;
        values.operativeId = QStringLiteral("op-%1").arg(index % 60);
        values.operativeName = values.operativeId;
        values.jobDescription = QStringLiteral("Trade %1").arg(index % roleCount);
        values.days = {1, 2, 3, 4, 5};
        assignments.push_back(team_sheet::TeamSheetAssignment(values));
    }
    return assignments;
}

// Carries the 10-role time over to the 40-role run, which divides by it for "growth". A repeated
// run of one size overwrites its own slot.
std::map<int, double> planBenchNanoseconds;

void commercialLabourPlanFigured(benchmark::State& state) {
    const int roleCount = int(state.range(0));
    const ProjectLabourModel model = planBenchModel(roleCount);
    const QList<team_sheet::TeamSheetAssignment> assignments = planBenchAssignments(roleCount);
    std::vector<QDate> weeks;
    for (int week = 0; week < kPlanBenchWeeks; ++week)
        weeks.push_back(kPlanBenchFirstMonday.addDays(7 * week));

    using BenchClock = std::chrono::steady_clock;
    BenchClock::duration gridTime{}, planTime{};
    for (auto _ : state) {
        const auto gridStart = BenchClock::now();
        // Building the index counts as part of the grid, so the floor pays for its own lookup
        // structure.
        const LabourActualIndex index(model);
        double total = 0;
        for (const LabourRolePlan& role : model.roles) {
            for (const QDate& week : weeks)
                total += labourWeeklyCostPosition(index, role, kPlanBenchStatement, week).variance();
        }
        const auto lines = labourForecastLines(model, kPlanBenchStatement, weeks);
        // Without these two sinks the compiler could drop the grid work, whose results are not
        // used again.
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(lines.data());
        // One clock reading ends the grid and starts the plan, so no time falls between the two.
        const auto planStart = BenchClock::now();
        const CommercialLabourPlanFigures figures =
            commercialLabourPlanFigures(model, kPlanBenchStatement, weeks, assignments);
        benchmark::DoNotOptimize(figures.roles.data());
        // Taken before the figures, lines and index go out of scope, so freeing them counts on
        // neither side.
        const auto end = BenchClock::now();
        gridTime += planStart - gridStart;
        planTime += end - planStart;
    }
    const double iterations = double(state.iterations());
    const double planNs = std::chrono::duration<double, std::nano>(planTime).count() / iterations;
    planBenchNanoseconds[roleCount] = planNs;
    state.counters["plan_ns_per_role_week"] = planNs / (double(roleCount) * kPlanBenchWeeks);
    state.counters["ratio"] = double(planTime.count()) / double(gridTime.count());
    // The contains check matters when a filter runs the 40-role case alone: operator[] would then
    // insert 0 and the division would give infinity.
    if (roleCount == 40 && planBenchNanoseconds.contains(10))
        state.counters["growth"] = planNs / planBenchNanoseconds[10];
}
// The 10-role run has to stay registered before the 40-role one, or "growth" has nothing to divide
// by.
BENCHMARK(commercialLabourPlanFigured)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
