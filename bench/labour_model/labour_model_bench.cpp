// The cost of pricing a whole labour model as a multiple of reading its actual entries once: every
// role's weekly cost position in every week and the forecast lines over the same weeks, against a
// single pass that groups the entries by statement and week ("ratio"). The time per role-week stays
// flat from 10 to 40 roles while the work grows linearly in roles × weeks plus entries.
#include "features/labour/domain/labour_costs.h"
#include "features/labour/domain/labour_forecast.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <unordered_map>
#include <vector>

using namespace corvane;
using namespace corvane::labour;

namespace {

// Three times 52 weeks. Plans cover the whole range, while entries and overrides wrap round inside
// it.
constexpr int kBenchWeeks = 156;
// Does not depend on the role count, so the grouping pass has the same number of entries at 10 and
// at 40 roles.
constexpr int kBenchEntries = 5000;
constexpr int kBenchOverrides = 500;
const QString kBenchStatement = QStringLiteral("main-works");
// A Monday; the model only adds multiples of seven days to it, so each generated week also starts
// on a Monday.
const QDate kBenchFirstMonday(2025, 1, 6);

// Builds the same model for the same role count on every run. The role count must be above zero,
// since entries and overrides take their index modulo it.
ProjectLabourModel benchModel(int roleCount) {
    ProjectLabourModel model(QStringLiteral("bench"), {});
    for (int index = 0; index < roleCount; ++index) {
        LabourRolePlan role(QStringLiteral("role-%1").arg(index), QStringLiteral("Trade %1").arg(index));
        for (int week = 0; week < kBenchWeeks; ++week) {
            const QDate monday = kBenchFirstMonday.addDays(7 * week);
            // The middle value cycles through 1 to 4 and is shifted by role: role 3 in week 2 gets
            // 1 + 5 % 4 = 2.
            role.weeks[labourWeekKey(monday)] = {monday, 1 + (index + week) % 4, {1, 2, 3, 4, 5}};
        }
        // Copies the finished weeks, so it has to follow the loop that fills them.
        role.commercialWeeks[kBenchStatement] = role.weeks;
        // The first value differs by role: 14.25 for role 0, 17.25 for role 3.
        role.costings[kBenchStatement] = {14.25 + index, 8, 0};
        model.roles.push_back(std::move(role));
    }
    for (int index = 0; index < kBenchEntries; ++index) {
        LabourActualEntry entry;
        entry.id = QStringLiteral("entry-%1").arg(index);
        // One entry in ten, 500 of the 5,000, belongs to a statement that the priced calls do not
        // ask for.
        entry.statementId = index % 10 == 0 ? QStringLiteral("loi-works") : kBenchStatement;
        // Entry 156 falls in the same week as entry 0, which puts 32 or 33 entries in each week.
        entry.weekStart = kBenchFirstMonday.addDays(7 * (index % kBenchWeeks));
        // The name never equals a role's own "Trade n", so the two thirds of entries without a
        // role id do not match a role by exact name.
        entry.tradeName = QStringLiteral("Agency Trade %1").arg(index % roleCount);
        if (index % 3 == 0)
            entry.sourceRoleId = QStringLiteral("role-%1").arg(index % roleCount);
        entry.hours = 7.5 + index % 5;
        entry.hourlyRate = 15.125;
        model.actualEntries.push_back(std::move(entry));
    }
    for (int index = 0; index < kBenchOverrides; ++index) {
        LabourForecastOverride item;
        item.id = QStringLiteral("override-%1").arg(index);
        item.statementId = kBenchStatement;
        item.weekStart = kBenchFirstMonday.addDays(7 * (index % kBenchWeeks));
        // Runs three past the planned roles: with 10 roles, "Trade 10" to "Trade 12" have no role
        // of that name. Where a role id is also set the two can differ, as override 12 names Trade
        // 12 and role-2.
        item.tradeName = QStringLiteral("Trade %1").arg(index % (roleCount + 3));
        if (index % 2 == 0)
            item.sourceRoleId = QStringLiteral("role-%1").arg(index % roleCount);
        item.quantity = 2;
        item.hoursPerPerson = 37.5;
        item.hourlyRate = 18;
        model.forecastOverrides.push_back(std::move(item));
    }
    return model;
}

void labourModelPriced(benchmark::State& state) {
    const int roleCount = int(state.range(0));
    const ProjectLabourModel model = benchModel(roleCount);
    std::vector<QDate> weeks;
    for (int week = 0; week < kBenchWeeks; ++week)
        weeks.push_back(kBenchFirstMonday.addDays(7 * week));

    using BenchClock = std::chrono::steady_clock;
    // Both sums run over all iterations and must start at zero, which the braces ensure.
    BenchClock::duration floorTime{}, pricedTime{};
    for (auto _ : state) {
        const auto floorStart = BenchClock::now();
        // Holds pointers into the model's entries; these stay valid because the model is const and
        // outlives the loop.
        std::unordered_map<QString, std::vector<const LabourActualEntry*>> grouped;
        for (const LabourActualEntry& entry : model.actualEntries)
            grouped[entry.statementId + QLatin1Char('|') + labourWeekKey(entry.weekStart)].push_back(&entry);
        benchmark::DoNotOptimize(grouped);
        // One reading ends the floor and starts the priced part, so no work falls between them.
        // The map is released only after the last reading, so its release counts in neither sum.
        const auto pricedStart = BenchClock::now();
        // Built once per iteration and used for every role and week; building it counts as priced
        // time.
        const LabourActualIndex index(model);
        // Summing the variances gives the calls a result that is used, so they cannot be dropped.
        double total = 0;
        for (const LabourRolePlan& role : model.roles) {
            for (const QDate& week : weeks)
                total += labourWeeklyCostPosition(index, role, kBenchStatement, week).variance();
        }
        const auto lines = labourForecastLines(model, kBenchStatement, weeks);
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(lines.data());
        const auto end = BenchClock::now();
        floorTime += pricedStart - floorStart;
        pricedTime += end - pricedStart;
    }
    // With 10 roles one iteration covers 1,560 role-weeks, with 40 roles 6,240. The index and the
    // forecast lines are spread over the same number.
    const double roleWeeks = double(state.iterations()) * roleCount * kBenchWeeks;
    state.counters["floor_us"] =
        std::chrono::duration<double, std::micro>(floorTime).count() / double(state.iterations());
    state.counters["priced_ns_per_role_week"] = std::chrono::duration<double, std::nano>(pricedTime).count() / roleWeeks;
    // Both sums cover the same iterations, so the number of iterations cancels out.
    state.counters["ratio"] = double(pricedTime.count()) / double(floorTime.count());
}
BENCHMARK(labourModelPriced)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
