// How the planning documents grow with their input: the master programme of 20 and of 200 rows
// (each with two cover periods, four resource columns) and the Team Plan of 10 and of 100 projects
// (six person lines each, 20 unplaced people). Counters:
//   programme_<n>_ms   the master programme document of n rows (median)
//   team_plan_<n>_ms   the Team Plan document of n projects (median)
//   programme_growth   200 rows / 20 (about 10 when linear)
//   team_plan_growth   100 projects / 10 (about 10 when linear)
#include "features/master_programme/data/master_programme_pdf_service.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

using namespace corvane;
using namespace corvane::master_programme;

namespace {

using PlanningBenchClock = std::chrono::steady_clock;
// Serves as the base of the row dates and is also passed to both document builders, so the output
// does not depend on the current day.
const QDate kPlanningBenchStart(2026, 1, 5);
// These names are both the column list given to the document and the keys of each row's resource
// values, so the two have to match.
const QStringList kPlanningBenchColumns{QStringLiteral("Scaffold"), QStringLiteral("Crane"),
                                        QStringLiteral("Skips"), QStringLiteral("Welfare")};

QList<corvane::master_programme::MasterProgrammePdfRow> benchRows(int count) {
    QList<corvane::master_programme::MasterProgrammePdfRow> rows;
    for (int index = 0; index < count; ++index) {
        corvane::master_programme::MasterProgrammePdfRow row;
        row.projectName = QStringLiteral("Project %1 – Phase %2").arg(index).arg(index % 3);
        row.jobNumber = QStringLiteral("J-%1").arg(index);
        row.poStatus = QStringLiteral("Awaiting PO");
        row.accountManager = QStringLiteral("Manager %1").arg(index % 7);
        // Starts lie between 10 days before and 29 days after the base date; row 0 starts on 26
        // December 2025.
        row.startDate = kPlanningBenchStart.addDays(index % 40 - 10);
        // Counts from the start set just above, so it must come second. Rows last from 30 to 79
        // days.
        row.completionDate = row.startDate.addDays(30 + index % 50);
        row.plannedProgress = index % 100;
        row.actualProgress = (index * 7) % 100;
        // The periods cover days 0 to 14 and day 15 to the end. They meet without a gap, and since
        // a row lasts at least 30 days the second always ends after it starts.
        row.siteManagerPeriods = {
            {QStringLiteral("Site %1").arg(index % 9), row.startDate, row.startDate.addDays(14)},
            {QStringLiteral("Site %1").arg(index % 5), row.startDate.addDays(15), row.completionDate}};
        for (const QString& column : kPlanningBenchColumns) {
            row.resourceValues[column] = QStringLiteral("%1 %2").arg(column).arg(index % 4);
        }
        rows << row;
    }
    return rows;
}

// Each project has one site manager and five operatives, which makes six person lines at either
// size, so the documents differ only in the number of projects.
QList<corvane::master_programme::TeamSheetPdfProject> benchProjects(int count) {
    QList<corvane::master_programme::TeamSheetPdfProject> projects;
    for (int index = 0; index < count; ++index) {
        corvane::master_programme::TeamSheetPdfProject project;
        project.projectName = QStringLiteral("Site %1").arg(index);
        project.jobNumber = QStringLiteral("J-%1").arg(index);
        project.siteAddress = QStringLiteral("%1 High Street").arg(index);
        project.siteManagers = {{QStringLiteral("Manager %1").arg(index % 11),
                                 QStringLiteral("Site Manager"),
                                 {1, 2, 3, 4, 5},
                                 {},
                                 {}}};
        for (int person = 0; person < 5; ++person) {
            // Names do not repeat across projects: person 3 of project 2 is "Operative 13". Person
            // 0 alone has a second, non-empty set of days, and person 1 alone has the value 2
            // under key 1.
            project.operatives << TeamSheetPdfOperative{
                QStringLiteral("Operative %1").arg(index * 5 + person),
                QStringLiteral("Joiner"),
                {1, 2, 3, 4, 5},
                person == 0 ? std::set<int>{4, 5} : std::set<int>{},
                {{1, person == 1 ? 2 : 1}}};
        }
        projects << project;
    }
    return projects;
}

// The same 20 people go into the small and the large plan. Their cost does not grow with the
// projects, so it can hold the growth figure a little below 10.
QList<corvane::master_programme::TeamSheetPdfUnplaced> benchUnplaced() {
    QList<corvane::master_programme::TeamSheetPdfUnplaced> people;
    for (int index = 0; index < 20; ++index) {
        people << TeamSheetPdfUnplaced{QStringLiteral("Person %1").arg(index), {1, 2}, {}, {}, {3}};
    }
    return people;
}

// Returns the middle of the measured times. At least one repetition is required, because at()
// throws on an empty list.
double medianMs(int repetitions, const std::function<void()>& measured) {
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        const auto start = PlanningBenchClock::now();
        measured();
        // The clock is read again only after the work has returned. It is a steady clock, so a
        // change of the system time cannot distort the difference.
        times.push_back(std::chrono::duration<double, std::milli>(PlanningBenchClock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    // After sorting, five runs give index 2 and three give index 1, the true middle in both cases.
    return times.at(times.size() / 2);
}

void planningDocumentsAtTwoSizes(benchmark::State& state) {
    // One const service builds all the documents, so its construction is not timed.
    const corvane::master_programme::MasterProgrammePdfService service;
    for (auto _ : state) {
        // Inputs for every size exist before the first timed call, so the medians hold document
        // building only.
        const auto rows20 = benchRows(20);
        const auto rows200 = benchRows(200);
        const auto projects10 = benchProjects(10);
        const auto projects100 = benchProjects(100);
        const auto unplaced = benchUnplaced();
        // Reading the size gives the build a used result. The document is a temporary, so
        // releasing it is timed too.
        const auto programme = [&](const QList<corvane::master_programme::MasterProgrammePdfRow>& rows) {
            benchmark::DoNotOptimize(service
                                         .buildMasterProgramme(std::nullopt, QStringLiteral("Acme"),
                                                               kPlanningBenchColumns, rows,
                                                               kPlanningBenchStart)
                                         .size());
        };
        // The shift texts, the unplaced people and the date stay the same between calls; only the
        // project list changes.
        const auto teamPlan = [&](const QList<corvane::master_programme::TeamSheetPdfProject>& projects) {
            benchmark::DoNotOptimize(service
                                         .buildTeamSheet(std::nullopt, QStringLiteral("Acme"), projects,
                                                         QStringLiteral("07:30 - 17:00"),
                                                         QStringLiteral("19:00 - 05:00"), unplaced,
                                                         kPlanningBenchStart)
                                         .size());
        };
        programme(rows20); // loads the theme once, as the first document of a session does
        const double small = medianMs(5, [&] { programme(rows20); });
        // The larger documents get three runs instead of five, which is still an odd number, so
        // the median is one actual run.
        const double large = medianMs(3, [&] { programme(rows200); });
        const double fewSites = medianMs(5, [&] { teamPlan(projects10); });
        const double manySites = medianMs(3, [&] { teamPlan(projects100); });
        state.counters["programme_20_ms"] = small;
        state.counters["programme_200_ms"] = large;
        state.counters["team_plan_10_ms"] = fewSites;
        state.counters["team_plan_100_ms"] = manySites;
        // Ten times the rows went in, so a figure well above 10 means that the cost per row rises
        // with the size.
        state.counters["programme_growth"] = large / small;
        state.counters["team_plan_growth"] = manySites / fewSites;
    }
}

} // namespace

// The body does its own repeats and sets each counter once, so a single iteration is asked for.
BENCHMARK(planningDocumentsAtTwoSizes)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Must run before the application object is created, because that is when Qt picks its
    // platform plugin. An unset or empty variable becomes offscreen, which needs no display;
    // another value is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
