// The labour panel's redraw work: the team weeks of a project and its cumulative person-days per
// trade, over 500 and 5,000 team plan rows of 60 people across 40 weeks, against one pass that only
// groups the same rows by week key. "ratio" is the 5,000-row work over its grouping pass; "growth"
// is the 5,000-row work over the 500-row work (about 10 when the work is linear in the rows).
#include "features/mobile/domain/workforce/mobile_workforce.h"
#include "features/master_programme/domain/team_plan_allocated_totals.h"
#include "features/team_sheet/domain/team_sheet_assignment.h"

#include <QCoreApplication>
#include <QHash>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace corvane;
using namespace corvane::mobile;
using team_sheet::TeamSheetAssignment;

namespace {

// Builds repeatable labour data in memory, runs the panel's calculation on it at two sizes and
// sets that beside a plain grouping pass. benchData makes both data sets before the timed loop;
// panelMs and groupingMs each return their own elapsed milliseconds, which teamWeeksAndTotals adds
// up and turns into counters. Both passes also add their result sizes to one shared sink, so the
// compiler can't drop the work as unused.
const QString kBenchProject = QStringLiteral("bench-project");
const QDate kBenchToday(2025, 6, 11);

// Row i belongs to person i % 60 and week (i / 60) % 40. So 500 rows reach only the first nine
// weeks, while 5,000 rows wrap round and give a person two or three rows in one week: rows 0, 2400
// and 4800 all fall to person 0 in week 0.
MobileWorkforceData benchData(int rows) {
    static const char* const jobs[] = {"Joiner",      "Bricklayer", "Labourer",
                                       "Electrician", "Plumber",    "Site Manager"};
    MobileWorkforceData data;
    for (int person = 0; person < 60; ++person) {
        team_sheet::TeamSheetOperative operative;
        operative.id = QStringLiteral("op-%1").arg(person);
        operative.name = QStringLiteral("Person %1").arg(person);
        operative.contactPhone = QStringLiteral("0770090%1").arg(person, 4, 10, QLatin1Char('0'));
        data.operatives.append(operative);
    }
    // Goes back to the current week's Monday and then 38 weeks more. The bench day is a Wednesday,
    // so 266 + 2 days lead to 16 September 2024; week 38 is then the current week and week 39 lies
    // ahead.
    const QDate firstMonday = kBenchToday.addDays(-7 * 38 - (kBenchToday.dayOfWeek() - 1));
    for (int i = 0; i < rows; ++i) {
        const int person = i % 60;
        // One row in seven, starting with row 0, goes to another project, so the project filter
        // has rows to reject: 72 of the 500.
        TeamSheetAssignment::Values values{
            .weekStart = firstMonday.addDays(7 * ((i / 60) % 40)),
            .projectId = i % 7 == 0 ? QStringLiteral("other-project") : kBenchProject,
            .operativeId = QStringLiteral("op-%1").arg(person),
            .operativeName = QStringLiteral("Person %1").arg(person),
            .jobDescription = QString::fromLatin1(jobs[person % 6]),
            .days = {1, 2, 3, 4, 5},
        };
        data.assignments.append(TeamSheetAssignment(std::move(values)));
    }
    return data;
}

double panelMs(const MobileWorkforceData& data, int& sink) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const MobileTeamWeeks weeks = mobileTeamWeeks(data, kBenchProject);
    const QList<master_programme::TeamPlanTradeTotal> totals =
        master_programme::teamPlanAllocatedTotals(mobileListedAssignments(weeks), kBenchProject, kBenchToday);
    sink += int(weeks.size() + totals.size());
    // The clock is read before the locals are destroyed, so freeing weeks and totals isn't
    // counted.
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double groupingMs(const MobileWorkforceData& data, int& sink) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    // The pointers refer into data.assignments, which stays unchanged and outlives the hash.
    QHash<QString, QList<const TeamSheetAssignment*>> byWeek;
    for (const TeamSheetAssignment& assignment : data.assignments) {
        if (assignment.projectId() == kBenchProject) {
            byWeek[mobileWeekKey(assignment.weekStart())].append(&assignment);
        }
    }
    sink += int(byWeek.size());
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void teamWeeksAndTotals(benchmark::State& state) {
    const MobileWorkforceData small = benchData(500);
    const MobileWorkforceData large = benchData(5000);
    double smallMs = 0;
    double largeMs = 0;
    double floorMs = 0;
    int sink = 0;
    for (auto _ : state) {
        smallMs += panelMs(small, sink);
        largeMs += panelMs(large, sink);
        floorMs += groupingMs(large, sink);
    }
    benchmark::DoNotOptimize(sink);
    const double runs = double(state.iterations());
    state.counters["panel_500_ms"] = smallMs / runs;
    state.counters["panel_5000_ms"] = largeMs / runs;
    state.counters["grouping_5000_ms"] = floorMs / runs;
    // The sums are divided directly, as the number of runs would cancel out.
    state.counters["ratio"] = largeMs / floorMs;
    state.counters["growth"] = largeMs / smallMs;
}
BENCHMARK(teamWeeksAndTotals)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
