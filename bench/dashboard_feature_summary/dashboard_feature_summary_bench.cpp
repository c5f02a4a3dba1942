// The cost of the dashboard's project-control figures: each project's programme tasks read from
// its state text, then every summary count and the totals, for 20 and for 200 projects in the same
// run. Counters: the 200 / 20 ratio ("growth_200_over_20", about 10 while the cost is linear) and
// each size against parsing the same state texts with the bare JSON parser ("ratio_to_parse_20",
// "ratio_to_parse_200").
//
// Then the inbox alerts of the same summary with a commercial statement per project (a client
// answer every tenth record, three statement answers and a forecast line per project, changes
// spread over 60 days): "alerts_ms_20", "alerts_ms_200", their 200 / 20 ratio
// ("alerts_growth_200_over_20", a little over 10: the gathered list is sorted) and their share of
// the whole summary build, the figures and the alerts together ("alerts_share_20",
// "alerts_share_200").
#include "core/json/json.h"
#include "core/money/money.h"
#include "features/dashboard/domain/dashboard_feature_summary.h"
#include "features/dashboard/domain/dashboard_inbox.h"
#include "features/dashboard/domain/dashboard_programme_tasks.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace corvane;
using namespace corvane::dashboard;

namespace {

using FeatureBenchClock = std::chrono::steady_clock;

// The inbox's "now": the bench's changes fall in the 60 days before it.
const DateTime kInboxBenchNow = DateTime::fromDate(QDate(2026, 3, 1)).addSeconds(9 * 3600);

// One project's prepared inputs. The state text stays undecoded here because decoding it is part
// of the measured work, and the statement is used only by the alerts.
struct FeatureProject {
    DashboardFeatureProjectRow row; // everything but the programme tasks
    QString stateText;
    commercial::CommercialStatementSummary statement;
};

// Builds 100 tasks whose dates shift with the project number, so the texts differ between
// projects. For project 150 and i = 20 the offset is (150 + 60) % 200 = 10, so the task starts on
// 15 January 2026 and ends 25 days later, on 9 February.
QString programmeStateText(int project) {
    Json tasks = Json::array();
    const QDate first(2026, 1, 5);
    for (int i = 0; i < 100; ++i) {
        const QDate start = first.addDays((project + i * 3) % 200);
        // Ids start at 1, so a predecessorId of i names the task before this one; the first task
        // points at 0, an id that no task here has. The remainder by 101 keeps the percentages
        // within 0 to 100, and three tasks in four carry a null plannedOverride.
        tasks.push_back({{"id", i + 1},
                         {"name", "Activity " + std::to_string(i)},
                         {"type", i % 10 == 0 ? "summary" : "task"},
                         {"startDate", start.toString(Qt::ISODate).toStdString()},
                         {"endDate", start.addDays(5 + i % 30).toString(Qt::ISODate).toStdString()},
                         {"actual", (i * 7) % 101},
                         {"plannedOverride", i % 4 == 0 ? Json((i * 3) % 101) : Json()},
                         {"color", 4294195254LL},
                         {"order", i},
                         {"trade", "Groundworks"},
                         {"sectionName", "Section " + std::to_string(i / 10)},
                         {"critical", i % 9 == 0},
                         {"segments", Json::array()},
                         {"dependencies", Json::array({{{"predecessorId", i}, {"type", "FS"}}})}});
    }
    return json::dump(Json{{"version", 1}, {"workingWeekDays", 5}, {"tasks", tasks}});
}

// Everything is derived from the project and record numbers, never from the count, so the
// 20-project input equals the first 20 projects of the 200-project one and the two sizes differ
// only in length.
QList<FeatureProject> featureProjectsOf(int count) {
    // Records cycle through these eight by r % 8. The diary entry keeps its outer spaces, so the
    // summary also meets a category that is not trimmed.
    const char* categories[] = {"Action", "RFI", "Snag", " Daily Site Diary ", "Site survey", "H&S",
                                "Site meeting report", "Note"};
    QList<FeatureProject> projects;
    for (int p = 0; p < count; ++p) {
        FeatureProject project;
        project.row.project.id = QStringLiteral("project-%1").arg(p);
        project.row.project.projectName = QStringLiteral("Site %1").arg(p);
        // One project in five is in its defects period: 4 of 20 and 40 of 200.
        project.row.project.status = p % 5 == 0 ? projects::ProjectStatus::DefectsPeriod : projects::ProjectStatus::Active;
        project.row.project.defectsEndDate = DateTime::fromDate(QDate(2026, 3, 1).addDays(p % 120));
        for (int r = 0; r < 50; ++r) {
            actions::ProjectActionItem item;
            item.id = QStringLiteral("r-%1-%2").arg(p).arg(r);
            item.projectId = project.row.project.id;
            item.category = QString::fromUtf8(categories[r % 8]);
            item.reference = r % 11 == 0 ? QStringLiteral("EW-%1").arg(r) : QStringLiteral("A-%1").arg(r);
            item.title = QStringLiteral("Record %1 on level %2").arg(r).arg(r % 4);
            item.tags = r % 6 == 0 ? QStringList{QStringLiteral("snag-list")} : QStringList{};
            // Due dates step by three days from 1 February 2026, so records 0 to 9 fall before the
            // inbox's day (record 9 on 28 February) and the other 40 after it.
            item.dueAt = DateTime::fromDate(QDate(2026, 2, 1).addDays(r * 3));
            item.status = r % 3 == 0 ? QStringLiteral("Closed") : QStringLiteral("Open");
            // Goes back 0 to 59 whole days plus r minutes. For p = 1 and r = 5 that is 72 % 60 =
            // 12 days and 5 minutes, giving 17 February at 08:55. The qint64 keeps the seconds
            // arithmetic in 64 bits.
            item.updatedAt = kInboxBenchNow.addSeconds(-qint64((p * 7 + r * 13) % 60) * 86400 - r * 60);
            // Matches records 4, 14, 24, 34 and 44, so five per project carry a client answer,
            // given an hour before the record's last update.
            if (r % 10 == 4) {
                item.clientStatus = QStringLiteral("Accepted");
                item.clientResponder = QStringLiteral("Client %1").arg(p % 7);
                item.clientRespondedAt = item.updatedAt.addSeconds(-3600);
            }
            project.row.actionItems.append(item);
        }
        // These lists hold default-built entries: only their lengths are set here.
        project.row.siteVisits = QList<site_visits::SiteVisit>(4);
        project.row.progressUpdates = QList<progress::ProgressUpdate>(3);
        project.row.delayLogs = QList<delay_logs::DelayLog>(2);
        project.stateText = programmeStateText(p);
        // Starts from the project alone, with no statement text; the fields the alerts need are
        // then filled in by hand.
        project.statement = commercial::CommercialStatementSummary::fromProjectAndJson(project.row.project, std::nullopt);
        // The answers are not always newest first: for p = 50 they lie 50, 1 and 12 days back.
        for (int a = 0; a < 3; ++a) {
            project.statement.clientSubmissions.push_back(
                {QStringLiteral("Valuation %1").arg(3 - a), QStringLiteral("Approved"), QStringLiteral("Client QS"),
                 kInboxBenchNow.addSeconds(-qint64((p + a * 11) % 60) * 86400)});
        }
        project.statement.cvrForecastCost = Money::fromPounds(1'250'000 + p);
        project.statement.cvrUpdatedAt = kInboxBenchNow.addSeconds(-qint64(p % 45) * 86400);
        projects.append(project);
    }
    return projects;
}

// Running totals for one input size, added to on each pass. The braces matter: a duration left
// without an initialiser would start at an indeterminate value.
struct FeatureTimings {
    FeatureBenchClock::duration floor{};
    FeatureBenchClock::duration figures{};
    FeatureBenchClock::duration alerts{};
};

// The arguments of the measured calls, built once per size before the loop and only read
// afterwards.
struct FeatureInputs {
    QList<FeatureProject> projects;
    QList<projects::Project> projectList;
    std::optional<CommercialPortfolioSummary> portfolio;
};

// Projects and statements are gathered in one loop, so both lists keep the same order.
FeatureInputs featureInputsOf(int count) {
    FeatureInputs inputs;
    inputs.projects = featureProjectsOf(count);
    CommercialPortfolioSummary portfolio;
    for (const FeatureProject& project : inputs.projects) {
        inputs.projectList.append(project.row.project);
        portfolio.summaries.push_back(project.statement);
    }
    inputs.portfolio = std::move(portfolio);
    return inputs;
}

// Times three stretches over the same inputs: the bare parse as the floor, the figures, then the
// alerts, which need the summary that the figures stretch built.
void featureRunOnce(const FeatureInputs& inputs, FeatureTimings& timings) {
    const QList<FeatureProject>& projects = inputs.projects;
    const auto start = FeatureBenchClock::now();
    for (const FeatureProject& project : projects) {
        const Json parsed = json::tryParse(project.stateText.toUtf8());
        benchmark::DoNotOptimize(parsed.size());
    }
    const auto figuresStart = FeatureBenchClock::now();
    DashboardFeatureSummary summary;
    summary.rows.reserve(projects.size());
    for (const FeatureProject& project : projects) {
        // The inputs are const and serve every pass, so the row is copied before its tasks are
        // filled in. The copy counts towards the figures.
        DashboardFeatureProjectRow row = project.row;
        row.programmeTasks = dashboardProgrammeTasksFromState(row.project, project.stateText);
        summary.rows.append(std::move(row));
    }
    const DashboardFeatureTotals totals = DashboardFeatureTotals::fromSummary(summary);
    benchmark::DoNotOptimize(totals.openActions);
    const auto done = FeatureBenchClock::now();
    // Must follow the totals, since the move empties the summary. It sits between two time points,
    // so neither the figures nor the alerts pay for it.
    const std::optional<DashboardFeatureSummary> loaded(std::move(summary));
    // Left empty, so no alert counts as already reviewed.
    const QSet<QString> reviewed;
    const auto alertsStart = FeatureBenchClock::now();
    const QList<DashboardInboxAlert> alerts =
        dashboardInboxAlerts(inputs.portfolio, loaded, inputs.projectList, reviewed, kInboxBenchNow);
    benchmark::DoNotOptimize(alerts.size());
    const auto alertsDone = FeatureBenchClock::now();
    timings.floor += figuresStart - start;
    timings.figures += done - figuresStart;
    timings.alerts += alertsDone - alertsStart;
}

void featureSummary(benchmark::State& state) {
    const FeatureInputs small = featureInputsOf(20);
    const FeatureInputs large = featureInputsOf(200);
    FeatureTimings smallTimes, largeTimes;
    // Both sizes run in each pass, so a slow spell of the machine tends to touch both and disturbs
    // their ratio less.
    for (auto _ : state) {
        featureRunOnce(small, smallTimes);
        featureRunOnce(large, largeTimes);
    }
    const double iterations = double(state.iterations());
    const auto millis = [&](FeatureBenchClock::duration time) {
        return std::chrono::duration<double, std::milli>(time).count() / iterations;
    };
    state.counters["ms_20"] = millis(smallTimes.figures);
    state.counters["ms_200"] = millis(largeTimes.figures);
    state.counters["growth_200_over_20"] = double(largeTimes.figures.count()) / double(smallTimes.figures.count());
    state.counters["ratio_to_parse_20"] = double(smallTimes.figures.count()) / double(smallTimes.floor.count());
    state.counters["ratio_to_parse_200"] = double(largeTimes.figures.count()) / double(largeTimes.floor.count());
    // With 30 ms of figures and 10 ms of alerts the share is 10 / 40 = 0.25. The parse floor is
    // left out of it.
    const auto share = [](const FeatureTimings& times) {
        return double(times.alerts.count()) / double((times.figures + times.alerts).count());
    };
    state.counters["alerts_ms_20"] = millis(smallTimes.alerts);
    state.counters["alerts_ms_200"] = millis(largeTimes.alerts);
    state.counters["alerts_growth_200_over_20"] = double(largeTimes.alerts.count()) / double(smallTimes.alerts.count());
    state.counters["alerts_share_20"] = share(smallTimes);
    state.counters["alerts_share_200"] = share(largeTimes);
}
BENCHMARK(featureSummary)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
