// The cost of the weekly resource plan's grid: each person's load and the day clashes of every
// week, for all four roles over 12 weeks with 40 people and 100 leave periods, for 20 and for 200
// rows in the same run. Counters: the 200 / 20 ratio ("growth_200_over_20", about 10 while the
// cost is linear) and each size against comparing the same rows' dates with each week of each
// role in a bare loop ("ratio_to_floor_20", "ratio_to_floor_200").
#include "features/master_programme/domain/resource_loads.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::team_sheet;
using namespace corvane::master_programme;

namespace {

using LoadsBenchClock = std::chrono::steady_clock;

// Rows, leave and the week grid are all counted from this one Monday, so moving it shifts them
// together and keeps the same overlaps.
const QDate kLoadsFirstWeek(2026, 3, 2);
constexpr int kPeoplePerRole = 10;

// Wraps the index, so 13 gives the role's label followed by 3. Rows, leave and extra names all
// build names here, which keeps their spelling identical.
QString loadsBenchPerson(corvane::master_programme::ResourceRole role, int index) {
    return resourceRoleFilterLabel(role) + QStringLiteral(" %1").arg(index % kPeoplePerRole);
}

struct LoadsBenchCompany {
    QList<corvane::master_programme::MasterProgrammeProjectRow> rows;
    QList<ResourceLeavePeriod> leave;
    QHash<int, QStringList> extraNames;
};

// Uses no random values: row p depends on p alone, so the 20-row company equals the first 20 rows
// of the 200-row one.
LoadsBenchCompany loadsBenchCompanyOf(int count) {
    LoadsBenchCompany company;
    for (int p = 0; p < count; ++p) {
        corvane::master_programme::MasterProgrammeProjectRow::Values values;
        values.project.id = QStringLiteral("project-%1").arg(p);
        values.project.projectName = QStringLiteral("Site %1").arg(p);
        // Starts run from 14 days before the first week to 51 days after it: p = 0 gives 16
        // February, p = 13 gives 22 April, and p = 14 wraps back to 16 February.
        values.startDate = kLoadsFirstWeek.addDays((p * 5) % 70 - 14);
        values.endDate = values.startDate.addDays(20 + (p * 11) % 120);
        // Every thirteenth row, beginning with row 0, has no manager, so the loads are also
        // measured with unfilled roles.
        values.allocatedManager = p % 13 == 0 ? QString() : loadsBenchPerson(corvane::master_programme::ResourceRole::AllocatedManager, p);
        // Multiplying by 3 or 7 still reaches all ten names, because neither shares a factor with
        // 10. It pairs people differently from row to row, until row p + 10 repeats row p's names.
        values.project.projectManagerName = loadsBenchPerson(corvane::master_programme::ResourceRole::ProjectManager, p * 3);
        values.project.quantitySurveyorName = loadsBenchPerson(corvane::master_programme::ResourceRole::QuantitySurveyor, p * 7);
        values.project.siteManagerName = loadsBenchPerson(corvane::master_programme::ResourceRole::SiteManager, p);
        if (p % 3 != 0) {
            // Whole-day halving, with the second period starting a day later, covers the row
            // without gap or overlap. Row 1 runs 21 February to 24 March: person 1 has it to 8
            // March, person 5 from 9 March.
            const QDate middle = values.startDate.addDays(values.startDate.daysTo(values.endDate) / 2);
            values.siteManagerCoverPeriods = {
                {loadsBenchPerson(corvane::master_programme::ResourceRole::SiteManager, p), values.startDate, middle},
                {loadsBenchPerson(corvane::master_programme::ResourceRole::SiteManager, p + 4), middle.addDays(1), values.endDate}};
        }
        company.rows.append(corvane::master_programme::MasterProgrammeProjectRow(values));
    }
    for (int l = 0; l < 100; ++l) {
        const corvane::master_programme::ResourceRole role = corvane::master_programme::allResourceRoles().at(l % 4);
        const QDate start = kLoadsFirstWeek.addDays((l * 9) % 84);
        std::optional<QString> cover;
        // The role also comes from l % 4, so the fourth role's leave is always without cover and
        // the other roles' leave always has it. Cover is the next index, of opposite parity, so it
        // never falls on someone with leave in that role.
        if (l % 4 != 3) {
            cover = loadsBenchPerson(role, l + 1);
        }
        company.leave.append({resourceRoleKey(role), loadsBenchPerson(role, l), start, start.addDays(2 + l % 3), cover});
    }
    for (const corvane::master_programme::ResourceRole role : corvane::master_programme::allResourceRoles()) {
        QStringList names;
        for (int i = 0; i < kPeoplePerRole; ++i) {
            names.append(loadsBenchPerson(role, i));
        }
        // Keyed by the role's integer value; loadsRunOnce must look it up with the same cast, or
        // value() quietly returns an empty list.
        company.extraNames.insert(static_cast<int>(role), names);
    }
    return company;
}

// Running totals over all iterations, not averages; the braces start them at zero.
struct LoadsTimings {
    LoadsBenchClock::duration floor{};
    LoadsBenchClock::duration loads{};
};

void loadsRunOnce(const LoadsBenchCompany& company, const QList<QDate>& weeks, LoadsTimings& timings) {
    const auto start = LoadsBenchClock::now();
    int overlapping = 0;
    // The role index is not used inside: the loop only repeats the comparisons once per role, to
    // match the four resourceLoads calls below.
    for (int role = 0; role < 4; ++role) {
        for (const corvane::master_programme::MasterProgrammeProjectRow& row : company.rows) {
            for (const QDate& week : weeks) {
                // Both ends count, so a row ending on the week's first day still overlaps. A row
                // from 21 February to 24 March counts for the week of 23 March, but not for that
                // of 30 March.
                overlapping += row.startDate() <= week.addDays(6) && row.endDate() >= week ? 1 : 0;
            }
        }
    }
    benchmark::DoNotOptimize(overlapping);
    const auto loadsStart = LoadsBenchClock::now();
    int clashes = 0;
    for (const corvane::master_programme::ResourceRole role : corvane::master_programme::allResourceRoles()) {
        const QList<corvane::master_programme::ResourcePersonLoad> loads =
            resourceLoads(company.rows, weeks, role, company.extraNames.value(static_cast<int>(role)), company.leave);
        for (const corvane::master_programme::ResourcePersonLoad& load : loads) {
            for (const corvane::master_programme::ResourceWeekLoad& week : load.weeks) {
                // Asking each week for its clash keeps that cost inside the timing and makes use
                // of the loads.
                clashes += week.hasDateClash() ? 1 : 0;
            }
        }
    }
    benchmark::DoNotOptimize(clashes);
    const auto done = LoadsBenchClock::now();
    timings.floor += loadsStart - start;
    timings.loads += done - loadsStart;
}

void resourceLoadsBench(benchmark::State& state) {
    const LoadsBenchCompany small = loadsBenchCompanyOf(20);
    const LoadsBenchCompany large = loadsBenchCompanyOf(200);
    const QList<QDate> weeks = corvane::master_programme::resourceWeeks(kLoadsFirstWeek);
    LoadsTimings smallTimes, largeTimes;
    // Both sizes run in every iteration, so a slow spell on the machine tends to hit both sides of
    // the growth ratio.
    for (auto _ : state) {
        loadsRunOnce(small, weeks, smallTimes);
        loadsRunOnce(large, weeks, largeTimes);
    }
    const double iterations = double(state.iterations());
    // Call only after the loop, when the iteration count is final. The ratios below use raw
    // totals, since the count would cancel out.
    const auto millis = [&](LoadsBenchClock::duration time) {
        return std::chrono::duration<double, std::milli>(time).count() / iterations;
    };
    state.counters["ms_20"] = millis(smallTimes.loads);
    state.counters["ms_200"] = millis(largeTimes.loads);
    state.counters["growth_200_over_20"] = double(largeTimes.loads.count()) / double(smallTimes.loads.count());
    state.counters["ratio_to_floor_20"] = double(smallTimes.loads.count()) / double(smallTimes.floor.count());
    state.counters["ratio_to_floor_200"] = double(largeTimes.loads.count()) / double(largeTimes.floor.count());
}
BENCHMARK(resourceLoadsBench)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
