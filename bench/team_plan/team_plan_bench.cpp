// The cost of one team plan week save's own work as a multiple of reading and writing its stored
// text with the bare JSON library ("ratio"): decode the whole column, merge the saved week with
// its base and what is stored, lay it over the other weeks and encode the column again. The time
// per record ("ns_per_record") stays flat from 1 to 4 years: the work is linear in the records.
#include "features/team_sheet/data/team_sheet_merge.h"

#include <benchmark/benchmark.h>


#include <chrono>
#include <string>

using namespace corvane;
using namespace corvane::team_sheet;

namespace {

constexpr int kTeamPlanRecordsPerWeek = 100;
const QDate kTeamPlanFirstMonday(2024, 1, 1);

TeamSheetAssignment benchRecord(QDate week, int index, const char* comments) {
    TeamSheetAssignment::Values values;
    values.weekStart = week;
    values.projectId = QStringLiteral("project-%1").arg(index % 12);
    values.operativeId = QStringLiteral("member-%1").arg(index);
    values.operativeName = QStringLiteral("Operative %1").arg(index);
    values.jobDescription = QStringLiteral("Joiner");
    values.days = {1, 2, 3, 4, 5};
    values.nightDays = index % 7 == 0 ? TeamSheetDays{4, 5} : TeamSheetDays{};
    values.comments = QString::fromUtf8(comments);
    return TeamSheetAssignment(std::move(values));
}

QList<TeamSheetAssignment> benchWeek(QDate week, const char* comments) {
    QList<TeamSheetAssignment> records;
    for (int index = 0; index < kTeamPlanRecordsPerWeek; ++index) {
        records.append(benchRecord(week, index, comments));
    }
    return records;
}

void teamPlanWeekSave(benchmark::State& state) {
    const int weeks = int(state.range(0)) * 52;
    QList<TeamSheetAssignment> stored;
    for (int week = 0; week < weeks; ++week) {
        stored.append(benchWeek(kTeamPlanFirstMonday.addDays(7 * week), ""));
    }
    const std::string storedText = teamSheetAssignmentsToJson(stored).dump();
    const QDate savedWeek = kTeamPlanFirstMonday.addDays(7 * (weeks / 2));
    const QString weekKey = teamSheetWeekKey(savedWeek);
    const QList<TeamSheetAssignment> base = benchWeek(savedWeek, "");
    const QList<TeamSheetAssignment> edited = benchWeek(savedWeek, "bring ladders");

    using BenchClock = std::chrono::steady_clock;
    BenchClock::duration floorTime{}, saveTime{};
    for (auto _ : state) {
        const auto floorStart = BenchClock::now();
        const std::string floorText = Json::parse(storedText).dump();
        benchmark::DoNotOptimize(floorText);
        const auto saveStart = BenchClock::now();
        const QList<TeamSheetAssignment> all = teamSheetAssignmentsFromJson(Json::parse(storedText));
        const QList<TeamSheetAssignment> week = mergeTeamSheetWeek(base, edited, teamSheetWeekRecords(all, weekKey));
        const std::string written = teamSheetAssignmentsToJson(teamSheetAssignmentsWithWeek(all, weekKey, week)).dump();
        benchmark::DoNotOptimize(written);
        const auto saveEnd = BenchClock::now();
        floorTime += saveStart - floorStart;
        saveTime += saveEnd - saveStart;
    }
    const double records = double(weeks) * kTeamPlanRecordsPerWeek;
    state.counters["ratio"] = double(saveTime.count()) / double(floorTime.count());
    state.counters["ns_per_record"] =
        std::chrono::duration<double, std::nano>(saveTime).count() / double(state.iterations()) / records;
}

} // namespace

BENCHMARK(teamPlanWeekSave)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
