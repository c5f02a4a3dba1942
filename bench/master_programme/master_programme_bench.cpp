// The cost of the master programme's rows once their reads are in: each project's tasks read from
// its saved state text, the allocated managers from assignments and members, and every row built
// and sorted, for 20 and for 200 projects in the same run. Counters: the 200 / 20 ratio
// ("growth_200_over_20", about 10 while the cost is linear) and each size against parsing the
// same state texts with the bare JSON parser ("ratio_to_parse_20", "ratio_to_parse_200").
#include "core/json/json.h"
#include "features/master_programme/domain/master_programme_managers.h"
#include "features/master_programme/domain/master_programme_rows.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::master_programme;

namespace {

using MasterBenchClock = std::chrono::steady_clock;

// One generated portfolio with everything a run reads. The maps use the project id as key, so each
// entry has to be inserted under the id of a project in the list.
struct MasterProgrammeCompany {
    QList<projects::Project> projects;
    QMap<QString, QString> states;
    QMap<QString, QList<SiteManagerCoverPeriod>> cover;
    QHash<QString, corvane::master_programme::MasterProgrammeReportSnapshot> snapshots;
    QMap<QString, QString> provisional;
    QList<permissions::ProjectAssignment> assignments;
    QList<permissions::WorkspaceMember> members;
};

// Writes the date as midnight without a zone: 5 January 2026 becomes 2026-01-05T00:00:00.000.
std::string masterStateDate(const QDate& date) {
    return date.toString(QStringLiteral("yyyy-MM-ddT00:00:00.000")).toStdString();
}

// Every project gets 100 tasks, so the parsing work grows with the number of projects alone. The
// project number shifts the dates, so neighbouring projects have different texts.
QString masterProgrammeStateText(int project) {
    Json tasks = Json::array();
    const QDate first(2026, 1, 5);
    // Task ids start at 1 and each task names the one before it as its predecessor. The first one
    // therefore points to id 0, which no task has.
    for (int i = 0; i < 100; ++i) {
        // Starts stay within 200 days of the first date: task 99 of project 0 gives 297 % 200, so
        // day 97.
        const QDate start = first.addDays((project + i * 3) % 200);
        // The modulus 101 lets the percentages reach 100. Three tasks in four have a null planned
        // override, and every tenth is a section instead of a task.
        tasks.push_back({{"id", i + 1},
                         {"name", "Activity " + std::to_string(i)},
                         {"type", i % 10 == 0 ? "section" : "task"},
                         {"startDate", masterStateDate(start)},
                         {"endDate", masterStateDate(start.addDays(5 + i % 30))},
                         {"baselineStartDate", masterStateDate(start)},
                         {"baselineEndDate", masterStateDate(start.addDays(5 + i % 30))},
                         {"actual", (i * 7) % 101},
                         {"plannedOverride", i % 4 == 0 ? Json((i * 3) % 101) : Json()},
                         {"color", 4294195254LL},
                         {"trade", "Groundworks"},
                         {"critical", i % 9 == 0},
                         {"segments", Json::array()},
                         {"dependencies", Json::array({{{"predecessorId", i}, {"type", "FS"}}})}});
    }
    return json::dump(Json{{"version", 1}, {"workingWeekDays", 5}, {"tasks", tasks}});
}

// Projects, members and assignments all grow with the count, three assignments to a project, so a
// run at 200 has ten times the input of a run at 20.
MasterProgrammeCompany masterProgrammeCompanyOf(int count) {
    MasterProgrammeCompany company;
    for (int p = 0; p < count; ++p) {
        projects::Project project;
        project.id = QStringLiteral("project-%1").arg(p);
        project.workspaceId = QStringLiteral("workspace");
        project.projectName = QStringLiteral("Site %1").arg(p);
        project.status = p % 7 == 0 ? projects::ProjectStatus::Planned : projects::ProjectStatus::Active;
        project.projectStartDate = DateTime::fromDate(QDate(2026, 1, 5).addDays(p % 40));
        project.forecastHandoverDate = DateTime::fromDate(QDate(2026, 9, 1).addDays(p % 90));
        project.siteManagerName = QStringLiteral("Manager %1").arg(p % 12);
        company.projects.append(project);
        company.states.insert(project.id, masterProgrammeStateText(p));
        // The first period ends on 1 May and the second starts on 2 May, so the cover has neither
        // a gap nor an overlap.
        company.cover.insert(project.id, {{QStringLiteral("Manager %1").arg(p % 12), QDate(2026, 1, 5), QDate(2026, 5, 1)},
                                          {QStringLiteral("Cover %1").arg(p % 5), QDate(2026, 5, 2), QDate(2026, 9, 1)}});
        // The result of parse is dereferenced unchecked, which relies on the fixed text being a
        // valid timestamp. Project 25 gets the values 45 and 60.
        company.snapshots.insert(project.id, {40 + p % 20, 35 + p % 30, *DateTime::parse(QStringLiteral("2026-03-02T10:00:00Z"))});
        // Only projects 0, 9, 18 and so on have an entry, 3 of 20 and 23 of 200; the rest are
        // missing from the map.
        if (p % 9 == 0) {
            company.provisional.insert(project.id, QStringLiteral("TBC"));
        }
        permissions::WorkspaceMember member;
        member.id = QStringLiteral("member-%1").arg(p);
        member.userId = QStringLiteral("user-%1").arg(p);
        member.profileFullName = QStringLiteral("Person %1").arg(p);
        company.members.append(member);
        for (int a = 0; a < 3; ++a) {
            permissions::ProjectAssignment assignment;
            assignment.id = QStringLiteral("assignment-%1-%2").arg(p).arg(a);
            assignment.projectId = project.id;
            // Wraps at the end of the list: with 20 projects, project 19 gets members 19, 0 and 1.
            // The number may name a member that a later pass adds, so the lists fit together only
            // once the loop is done.
            assignment.memberId = QStringLiteral("member-%1").arg((p + a) % count);
            // Each project has one assignment of each of these three scopes, with the shared
            // manager listed before the primary one.
            assignment.assignmentScope = a == 0 ? permissions::ProjectAssignmentScope::SharedManager
                                         : a == 1 ? permissions::ProjectAssignmentScope::PrimaryManager
                                                  : permissions::ProjectAssignmentScope::AssignedUser;
            company.assignments.append(assignment);
        }
    }
    return company;
}

// Sums over all iterations, starting from zero. Each size needs its own instance.
struct MasterTimings {
    MasterBenchClock::duration floor{};
    MasterBenchClock::duration rows{};
};

// Times one portfolio in two parts and adds them to the sums: first the bare parse of the state
// texts, then the full way from the same texts to the rows.
void masterRunOnce(const MasterProgrammeCompany& company, MasterTimings& timings) {
    const auto start = MasterBenchClock::now();
    // The conversion to UTF-8 is part of the floor, since the parser is given bytes.
    for (const QString& state : company.states) {
        const Json parsed = json::tryParse(state.toUtf8());
        benchmark::DoNotOptimize(parsed.size());
    }
    // Ends the floor and starts the rows part with a single reading.
    const auto rowsStart = MasterBenchClock::now();
    corvane::master_programme::MasterProgrammeRowSources sources;
    // Qt containers share their data until one side changes it, so filling the sources from the
    // company costs little and leaves the company as it was for the next iteration.
    sources.projects = company.projects;
    // Starts again from the state texts and not from the floor's parsed values, so the rows time
    // includes reading them.
    sources.tasks = corvane::master_programme::savedStateTasksByProject(company.projects, company.states);
    sources.cover = company.cover;
    sources.snapshots = company.snapshots;
    sources.provisionalManagers = company.provisional;
    sources.assignedManagers = corvane::master_programme::allocatedManagersByProject(company.assignments, company.members);
    const QList<corvane::master_programme::MasterProgrammeProjectRow> rows = masterProgrammeRows(sources);
    benchmark::DoNotOptimize(rows.size());
    // Taken while the sources and rows still exist, so releasing them counts in neither sum.
    const auto done = MasterBenchClock::now();
    timings.floor += rowsStart - start;
    timings.rows += done - rowsStart;
}

void masterProgrammeRowsBench(benchmark::State& state) {
    // Both portfolios are built before the loop and reused unchanged by each iteration.
    const MasterProgrammeCompany small = masterProgrammeCompanyOf(20);
    const MasterProgrammeCompany large = masterProgrammeCompanyOf(200);
    MasterTimings smallTimes, largeTimes;
    for (auto _ : state) {
        // Both sizes run in every iteration, so a slower or faster spell of the machine touches
        // both sides of the growth figure.
        masterRunOnce(small, smallTimes);
        masterRunOnce(large, largeTimes);
    }
    const double iterations = double(state.iterations());
    // Turns a sum into the mean milliseconds of one iteration.
    const auto millis = [&](MasterBenchClock::duration time) {
        return std::chrono::duration<double, std::milli>(time).count() / iterations;
    };
    state.counters["ms_20"] = millis(smallTimes.rows);
    state.counters["ms_200"] = millis(largeTimes.rows);
    // Both sums cover the same iterations, so they can be divided directly: 30 ms over 3 ms gives
    // 10.
    state.counters["growth_200_over_20"] = double(largeTimes.rows.count()) / double(smallTimes.rows.count());
    state.counters["ratio_to_parse_20"] = double(smallTimes.rows.count()) / double(smallTimes.floor.count());
    state.counters["ratio_to_parse_200"] = double(largeTimes.rows.count()) / double(largeTimes.floor.count());
}
// The benchmark's own time covers both sizes and both parts together; the counters tell them
// apart.
BENCHMARK(masterProgrammeRowsBench)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
