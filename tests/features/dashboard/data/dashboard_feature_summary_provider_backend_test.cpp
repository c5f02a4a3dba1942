// The project-control source against the local backend: rows in project order from two bulk
// document reads and each project's own sources, a failing source that empties only its own
// row's list (an unread site visit, delay log or progress read marked so), the programme tasks table behind
// an unreadable programme document, and the totals kept for the workspace.
#include "features/projects/data/projects_company.h"
#include "features/workspaces/data/workspace_member_session.h"

#include "features/dashboard/data/dashboard_feature_summary_provider.h"
#include "features/dashboard/data/dashboard_feature_totals_store.h"

#include "core/async/run_to_completion.h"
#include "core/state/provider_container.h"
#include "features/projects/data/projects_providers.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::dashboard;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Long enough for the 200-project summary (some 1,400 reads) on a loaded machine; it returns as
// soon as the task ends.
template <typename T> T featureSourceDone(QCoro::Task<T> task) {
    return async::runToCompletion(std::move(task), std::chrono::minutes(2));
}

// Joins a company on the backend to a provider container and notes the table of each REST request
// seen by the proxy. A test seeds its data, sets any proxy rule, calls actInWorkspace() and then
// summary(); asked() afterwards gives the number of reads of a table in that run.
struct FeatureCompany : ProjectsCompany {
    workspaces::Workspace workspace{workspaceId, QStringLiteral("Acme"), {}, {}};
    ProviderContainer container;
    QList<QByteArray> tablesAsked;
    // Declared after the container because members are destroyed in reverse order: the
    // subscription ends while its container still exists.
    Subscription projectsWatch;

    FeatureCompany() {
        featureSourceDone(initialiseAppPlatform());
        // The bulk document loads and the per-project document reads use the process-wide client.
        std::unique_ptr<backend::SupabaseClient> shared = clientThroughProxy();
        // Signing in has to come before the move on the next line, which leaves this pointer
        // empty.
        callAs(*shared, owner.token);
        backend::setSupabase(std::move(shared));
        proxy.setObserver([this](const FaultProxy::Exchange& exchange) {
            const QByteArray target = exchange.request.target;
            if (target.startsWith("/rest/v1/")) {
                // The prefix "/rest/v1/" is 9 characters long. In "/rest/v1/delay_logs?x" the
                // question mark is at 19, so 19 - 9 = 10 characters are taken, giving
                // "delay_logs". Without a query the length is -1, which takes everything to the
                // end.
                tablesAsked.append(target.mid(9, target.indexOf('?') < 0 ? -1 : target.indexOf('?') - 9));
            }
        });
    }

    // The client is process-wide, so it would otherwise stay set for the next test. The destructor
    // body runs before the members are destroyed, so the client is cleared while the proxy and the
    // container still exist.
    ~FeatureCompany() { backend::setSupabase(nullptr); }

    // Call this before the first summary(), which reads providers overridden here. Without a
    // workspace the user is still signed in as a member; the empty value is set after
    // actAsWorkspaceMember(), which is handed the real workspace.
    void actInWorkspace(bool withWorkspace) {
        actAsWorkspaceMember(container, *client, owner, workspace);
        if (!withWorkspace) {
            container.overrideWithValue(workspaces::activeWorkspaceProvider, std::optional<workspaces::Workspace>());
        }
    }

    // Gives the project one site visit, one RFI action item and one progress update with a risk,
    // and returns its id. Only the visit's risk text varies, so three such sites have 3 RFI items
    // and 3 progress risks, whatever their visits say.
    QString siteWith(const QString& name, const QString& visitRisk) const {
        const QString id = fixture.createProject(workspaceId, name);
        fixture.sql(QStringLiteral("INSERT INTO public.site_visits (job_id, workspace_id, risks_issues) "
                                   "VALUES ($1::uuid, $2::uuid, $3) RETURNING id"),
                    {id, workspaceId, visitRisk});
        fixture.sql(QStringLiteral("INSERT INTO public.project_action_items (project_id, workspace_id, category, title) "
                                   "VALUES ($1::uuid, $2::uuid, 'RFI', 'Door schedule') RETURNING id"),
                    {id, workspaceId});
        fixture.sql(QStringLiteral("INSERT INTO public.project_progress_updates (project_id, workspace_id, issues_risks) "
                                   "VALUES ($1::uuid, $2::uuid, 'Late steel') RETURNING id"),
                    {id, workspaceId});
        return id;
    }

    // The project list settles first (it reads itself again once the member is known), so the
    // requests counted are those of the summary's own run.
    DashboardFeatureSummary summary() {
        // Kept in a member so that the project list is still listened to after this call returns,
        // and a later invalidation of it can set the summary going again.
        projectsWatch = container.listen(projects::projectsProvider, nullptr);
        featureSourceDone(container.future(projects::projectsProvider));
        // The condition is never true, so this is a plain pause in which the list can begin its
        // second read. The future taken on the next line then waits for that read.
        waitFor([] { return false; }, 300);
        featureSourceDone(container.future(projects::projectsProvider));
        // Cleared after the list has settled and before the summary is first listened to;
        // otherwise the list's own requests would be counted with those of the summary.
        tablesAsked.clear();
        // This subscription ends when the call returns. A test that needs the summary to live on
        // between calls has to hold its own.
        auto watching = container.listen(dashboardFeatureSummaryProvider, nullptr);
        return featureSourceDone(container.future(dashboardFeatureSummaryProvider));
    }

    // Compares whole table names, and a table read twice counts as two.
    int asked(const char* table) const { return int(tablesAsked.count(QByteArray(table))); }
};

QStringList projectNamesOf(const DashboardFeatureSummary& summary) {
    QStringList names;
    for (const DashboardFeatureProjectRow& row : summary.rows) {
        names.append(row.project.projectName);
    }
    return names;
}

TEST(DashboardFeatureSource, buildsRowsInProjectOrderAndAFailingSiteVisitReadEmptiesOnlyItsRow) {
    FeatureCompany company;
    const QString alpha = company.siteWith(QStringLiteral("Alpha"), QStringLiteral("Open trench"));
    const QString beta = company.siteWith(QStringLiteral("Beta"), QStringLiteral("Scaffold"));
    // A risk of one space gives a visit that is read and listed in the row but adds nothing to the
    // count of site visit risks.
    company.siteWith(QStringLiteral("Gamma"), QStringLiteral(" "));
    // Alpha also has a delay log, a programme document and a statement with a priced variation.
    company.fixture.sql(QStringLiteral("INSERT INTO public.delay_logs (project_id, issue, status) VALUES "
                                       "($1::uuid, 'Late steel', 'Open'), ($1::uuid, 'Rain', 'Resolved') RETURNING id"),
                        {alpha});
    // A readable document with one task, so Alpha has no need of the tasks table. That is why the
    // table is expected to be asked for only 3 - 1 = 2 times.
    company.fixture.sql(
        QStringLiteral("INSERT INTO public.programme_states (project_id, state_json) VALUES ($1::uuid, "
                       "'{\"tasks\":[{\"id\":1,\"startDate\":\"2026-01-05\",\"endDate\":\"2026-02-06\",\"critical\":true}]}'::jsonb) "
                       "RETURNING project_id"),
        {alpha});
    // The amount is text in the document and is expected back as the number 1500 in the approved
    // additions, since the variation's status is Approved.
    company.fixture.sql(
        QStringLiteral("INSERT INTO public.commercial_statements (project_id, statement_json) VALUES ($1::uuid, "
                       "'{\"variations\":[{\"item\":\"V1\",\"description\":\"Extra door\",\"add\":\"1500\",\"status\":\"Approved\"}]}'::jsonb) "
                       "RETURNING project_id"),
        {alpha});
    // Both conditions are needed: the table alone would fail the visits of all three projects, and
    // the id alone would fail Beta's other reads too.
    company.proxy.setRule([beta](const FaultProxy::Request& request) {
        return request.isTable("site_visits") && request.target.contains(beta.toUtf8()) ? FaultProxy::Fault::Unavailable
                                                                                          : FaultProxy::Fault::None;
    });
    company.actInWorkspace(true);

    const DashboardFeatureSummary summary = company.summary();
    const QStringList names = projectNamesOf(summary);
    ASSERT_EQ(names.size(), 3);
    // Beta must show 0 visits and the unread mark, the others 1 visit and no mark. The action
    // items and progress updates are 1 in each row, Beta's included, which shows that the failure
    // stays within its own list.
    for (const DashboardFeatureProjectRow& row : summary.rows) {
        const bool failing = row.project.id == beta;
        EXPECT_EQ(row.siteVisits.size(), failing ? 0 : 1) << row.project.projectName.toStdString();
        EXPECT_EQ(row.siteVisitsUnread, failing) << row.project.projectName.toStdString();
        EXPECT_EQ(row.actionItems.size(), 1) << row.project.projectName.toStdString();
        EXPECT_EQ(row.progressUpdates.size(), 1) << row.project.projectName.toStdString();
    }
    QStringList listed;
    // Named first: a range-for over a member of a temporary would read it after it is gone.
    const auto projectsRead = company.container.read(projects::projectsProvider);
    for (const projects::Project& project : projectsRead.value()) {
        listed.append(project.projectName);
    }
    EXPECT_EQ(names, listed) << "rows in the project list's order";
    // The comparison above would also pass if both lists lacked the same project, so the expected
    // names are checked here regardless of order.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()),
              (QSet<QString>{QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")}));
    const auto alphaRow = std::find_if(summary.rows.begin(), summary.rows.end(),
                                       [&](const DashboardFeatureProjectRow& row) { return row.project.id == alpha; });
    ASSERT_NE(alphaRow, summary.rows.end());
    const DashboardFeatureProjectRow& first = *alphaRow;
    EXPECT_EQ(first.delayLogs.size(), 2);
    // Of the two logs only the one with status Open counts; the Resolved one stays in the list.
    EXPECT_EQ(first.openDelays(), 1);
    ASSERT_EQ(first.programmeTasks.size(), 1) << "from the document: no tasks table read for Alpha";
    EXPECT_TRUE(first.programmeTasks[0].isCritical);
    ASSERT_TRUE(first.variationSummary);
    EXPECT_EQ(first.variationSummary->approvedAddTotal, 1500) << "the statement's variation totals win";
    EXPECT_EQ(company.asked("programme_tasks"), 2) << "Beta and Gamma only";
    EXPECT_EQ(summary.siteVisitRisks(), 1) << "Alpha's risk; Beta's visit was not read and Gamma's risk is blank";
    EXPECT_EQ(summary.rfiItems(), 3);
    EXPECT_EQ(summary.progressRisks(), 3);
    EXPECT_EQ(company.asked("programme_states"), 1) << "one bulk read for every project";
    EXPECT_EQ(company.asked("commercial_statements"), 1);

    EXPECT_EQ(readCachedDashboardFeatureTotals(company.workspaceId), std::nullopt)
        << "Beta's visits were not read: no 0 stored as their last known count";
}

TEST(DashboardFeatureSource, anEmptyProjectListWritesAllZeroTotals) {
    FeatureCompany company;
    company.actInWorkspace(true);
    EXPECT_TRUE(company.summary().rows.isEmpty());
    // An empty project list is a complete answer, so zeros are stored. A missing entry would read
    // as std::nullopt, which is not equal to default totals.
    EXPECT_EQ(readCachedDashboardFeatureTotals(company.workspaceId), DashboardFeatureTotals());
}

TEST(DashboardFeatureSource, withoutAWorkspaceWritesNothing) {
    FeatureCompany company;
    // The backend does hold a project, so the empty summary below comes from having no active
    // workspace and not from a lack of data.
    company.fixture.createProject(company.workspaceId, QStringLiteral("Elsewhere"));
    company.actInWorkspace(false);
    EXPECT_TRUE(company.summary().rows.isEmpty());
    // All stored keys are searched, because a lookup under this company's workspace id would miss
    // totals written under some other id or an empty one.
    for (const QString& key : appSettingKeys()) {
        EXPECT_FALSE(key.startsWith(QStringLiteral("corvane.dashboard.featureTotals.v1."))) << key.toStdString();
    }
}

TEST(DashboardFeatureSource, anUnreadableProgrammeDocumentFallsBackToTheTasksTable) {
    FeatureCompany company;
    const QString fromDocument = company.fixture.createProject(company.workspaceId, QStringLiteral("Document"));
    const QString fromTable = company.fixture.createProject(company.workspaceId, QStringLiteral("Table"));
    // The first document is readable, and its "actual" of 20 becomes the task's progress
    // percentage. The second has the text "yes" for "critical", where a readable document has true
    // or false, and that one field makes the whole document count as unreadable.
    company.fixture.sql(
        QStringLiteral("INSERT INTO public.programme_states (project_id, state_json) VALUES "
                       "($1::uuid, '{\"tasks\":[{\"id\":1,\"startDate\":\"2026-01-05\",\"endDate\":\"2026-02-06\",\"actual\":20}]}'::jsonb), "
                       "($2::uuid, '{\"tasks\":[{\"id\":1,\"startDate\":\"2026-01-05\",\"endDate\":\"2026-02-06\",\"critical\":\"yes\"}]}'::jsonb) "
                       "RETURNING project_id"),
        {fromDocument, fromTable});
    // Two tasks are put in the table against one in the unreadable document, so a row with 2 tasks
    // can only have come from the table.
    company.fixture.sql(QStringLiteral("INSERT INTO public.programme_tasks (project_id, workspace_id, task_name, start_date, "
                                       "end_date, progress_percentage) VALUES ($1::uuid, $2::uuid, 'Roof', '2026-03-02', "
                                       "'2026-03-20', 60), ($1::uuid, $2::uuid, 'Walls', '2026-02-02', '2026-02-27', 10) "
                                       "RETURNING id"),
                        {fromTable, company.workspaceId});
    company.actInWorkspace(true);

    const DashboardFeatureSummary summary = company.summary();
    ASSERT_EQ(summary.rows.size(), 2);
    for (const DashboardFeatureProjectRow& row : summary.rows) {
        if (row.project.id == fromDocument) {
            ASSERT_EQ(row.programmeTasks.size(), 1);
            EXPECT_EQ(row.programmeTasks[0].progressPercentage, 20);
        } else {
            ASSERT_EQ(row.programmeTasks.size(), 2) << "the tasks table behind the unreadable document";
        }
    }
    EXPECT_EQ(company.asked("programme_tasks"), 1) << "the table is read only where the document gives no tasks";
}

TEST(DashboardFeatureSource, readsTheDocumentsInOneQueryEachAndTheSameSetPerProjectFor20And200Projects) {
    // Two sizes show which reads grow with the number of projects. The document tables stay at 1
    // read for 20 and for 200 projects, while each of the seven tables listed below goes from 20
    // to 200 reads, 1400 in all for the larger size.
    for (const int count : {20, 200}) {
        // A new company for each size, so the second round starts with no projects and no requests
        // from the first.
        FeatureCompany company;
        for (int i = 0; i < count; ++i) {
            company.fixture.createProject(company.workspaceId, QStringLiteral("Site %1").arg(i));
        }
        company.actInWorkspace(true);
        const DashboardFeatureSummary summary = company.summary();
        ASSERT_EQ(summary.rows.size(), count);
        EXPECT_EQ(company.asked("programme_states"), 1) << count;
        EXPECT_EQ(company.asked("commercial_statements"), 1) << count;
        // No programme document anywhere: each project reads its tasks table besides its seven
        // sources.
        for (const char* perProject : {"project_action_items", "delay_logs", "project_progress_updates", "site_visits",
                                       "project_variation_financial_summary", "report_exports", "programme_tasks"}) {
            EXPECT_EQ(company.asked(perProject), count) << perProject << " for " << count;
        }
    }
}

TEST(DashboardFeatureSource, keepsThePreviousSummaryWhileRunningAgainAndAFailedRunLeavesTheTotals) {
    FeatureCompany company;
    company.siteWith(QStringLiteral("Alpha"), QStringLiteral("Open trench"));
    company.actInWorkspace(true);
    // The subscription inside summary() ends with that call. This one lasts for the whole test, so
    // the provider still has its previous summary when it is invalidated.
    auto watching = company.container.listen(dashboardFeatureSummaryProvider, nullptr);
    ASSERT_EQ(company.summary().rows.size(), 1);

    // Invalidated (a retry): the previous rows stay while the new run reads again.
    company.container.invalidate(dashboardFeatureSummaryProvider);
    // Read at once after the invalidation, with no wait between, so that the new run is still
    // under way and the state holds both the reload and the old rows.
    const AsyncValue<DashboardFeatureSummary> during = company.container.read(dashboardFeatureSummaryProvider);
    EXPECT_TRUE(during.isReloading());
    ASSERT_TRUE(during.valueIfAny());
    EXPECT_EQ(during.valueIfAny()->rows.size(), 1);
    // The rerun has to finish before the project list changes, so that the next wait sees only the
    // effect of the new project.
    EXPECT_TRUE(waitFor([&] { return !company.container.read(dashboardFeatureSummaryProvider).isBusy(); }));

    company.fixture.createProject(company.workspaceId, QStringLiteral("Beta"));
    // Only the project list is invalidated. The summary must run again because it depends on that
    // list, not because it was told to.
    company.container.invalidate(projects::projectsProvider);
    EXPECT_TRUE(waitFor([&] {
        const AsyncValue<DashboardFeatureSummary> now = company.container.read(dashboardFeatureSummaryProvider);
        // Having data is not enough, because the old one-row summary stays available during the
        // rerun. The row count of 2 and the idle state together mark the new result.
        return !now.isBusy() && now.hasData() && now.value().rows.size() == 2;
    })) << "a new project list runs again";

    // A run that fails (the project list cannot be read) leaves the stored totals as they were.
    DashboardFeatureTotals sentinel;
    // The company has a single action item, so a run over its data could not produce 99, and any
    // overwrite would show. It is stored after the successful runs, since those keep totals of
    // their own.
    sentinel.openActions = 99;
    featureSourceDone(writeCachedDashboardFeatureTotals(company.workspaceId, sentinel));
    company.proxy.setRule([](const FaultProxy::Request& request) {
        return request.isTable("projects") ? FaultProxy::Fault::Unavailable : FaultProxy::Fault::None;
    });
    company.container.invalidate(projects::projectsProvider);
    EXPECT_TRUE(waitFor([&] {
        const AsyncValue<DashboardFeatureSummary> now = company.container.read(dashboardFeatureSummaryProvider);
        return !now.isBusy() && now.hasError();
    })) << "the failure of the project list fails the run";
    EXPECT_EQ(readCachedDashboardFeatureTotals(company.workspaceId), sentinel);
}

TEST(DashboardFeatureSource, aRowWhoseDelayLogsCannotBeReadIsMarkedAndLeavesTheStoredTotals) {
    FeatureCompany company;
    const QString alpha = company.siteWith(QStringLiteral("Alpha"), QStringLiteral("Open trench"));
    company.fixture.sql(QStringLiteral("INSERT INTO public.delay_logs (project_id, issue, status) VALUES ($1::uuid, 'Late steel', 'Open') "
                                       "RETURNING id"),
                        {alpha});
    DashboardFeatureTotals earlier;
    // The backend holds one open delay, so 4 differs both from the 0 of an unread list and from
    // the true count of 1. Storing either of them would fail the last check.
    earlier.openDelays = 4;
    featureSourceDone(writeCachedDashboardFeatureTotals(company.workspaceId, earlier));
    company.proxy.setRule([](const FaultProxy::Request& request) {
        return request.isTable("delay_logs") ? FaultProxy::Fault::Unavailable : FaultProxy::Fault::None;
    });
    company.actInWorkspace(true);

    const DashboardFeatureSummary summary = company.summary();
    ASSERT_EQ(summary.rows.size(), 1);
    EXPECT_TRUE(summary.rows[0].delayLogsUnread);
    // The progress read succeeded, so its mark stays off: each source is marked separately. One
    // marked row is enough to set the mark for the whole summary on the next line.
    EXPECT_FALSE(summary.rows[0].progressUpdatesUnread);
    EXPECT_TRUE(summary.delayLogsUnread());
    EXPECT_EQ(readCachedDashboardFeatureTotals(company.workspaceId), earlier) << "no 0 stored as the last known count";
}

TEST(DashboardFeatureSource, neverHasMoreThanTwoProjectsOrSixteenProjectReadsInFlight) {
    FeatureCompany company;
    QStringList ids;
    for (int i = 0; i < 20; ++i) {
        ids.append(company.fixture.createProject(company.workspaceId, QStringLiteral("Site %1").arg(i)));
    }
    company.actInWorkspace(true);
    // The rule is asked as each request arrives and the observer told as it is answered, so the
    // two together see what is in flight.
    // The one project a request reads, or none for a bulk read naming many (or none).
    const auto projectOf = [&](const QByteArray& target) -> std::optional<QString> {
        std::optional<QString> named;
        for (const QString& id : ids) {
            if (target.contains(id.toUtf8())) {
                if (named) {
                    return std::nullopt;
                }
                named = id;
            }
        }
        return named;
    };
    QMap<QString, int> inFlight; // project id -> its reads in flight
    int reads = 0;
    int mostReads = 0;
    int mostProjects = 0;
    // Counts on arrival, and the observer below takes the same request off again. Both find the
    // project with projectOf() on the same target, so a bulk read is left out on both sides and
    // the counts stay level.
    company.proxy.setRule([&](const FaultProxy::Request& request) {
        if (const std::optional<QString> project = projectOf(request.target)) {
            ++reads;
            // A project seen for the first time starts from zero, because QMap inserts a default
            // value for a missing key.
            ++inFlight[*project];
            int busyProjects = 0;
            int busyReads = 0;
            // A finished project stays in the map with a count of 0, so only counts above 0 make a
            // project busy. With counts of 3, 5 and 0, for example, two projects are busy with 8
            // reads between them.
            for (const int count : inFlight) {
                busyProjects += count > 0 ? 1 : 0;
                busyReads += count;
            }
            mostProjects = std::max(mostProjects, busyProjects);
            mostReads = std::max(mostReads, busyReads);
        }
        return FaultProxy::Fault::None;
    });
    company.proxy.setObserver([&](const FaultProxy::Exchange& exchange) {
        if (const std::optional<QString> project = projectOf(exchange.request.target)) {
            --inFlight[*project];
        }
    });

    EXPECT_EQ(company.summary().rows.size(), 20);
    EXPECT_GT(reads, 0) << "the project reads were seen";
    // An exact match, because the projects should really overlap: reading them one after another
    // would give 1 and fail. The peak of reads depends on timing, so the next line sets only an
    // upper limit.
    EXPECT_EQ(mostProjects, 2) << "two projects are read together, never more";
    EXPECT_LE(mostReads, 16);
}

TEST(DashboardFeatureSource, keepsProjectOrderWhenTheSecondProjectsReadsAreHeldBack) {
    FeatureCompany company;
    company.siteWith(QStringLiteral("Alpha"), QStringLiteral("Risk A"));
    company.siteWith(QStringLiteral("Beta"), QStringLiteral("Risk B"));
    company.siteWith(QStringLiteral("Gamma"), QStringLiteral("Risk C"));
    company.actInWorkspace(true);
    // The project list's order decides which project is second.
    company.projectsWatch = company.container.listen(projects::projectsProvider, nullptr);
    const QList<projects::Project> listed = featureSourceDone(company.container.future(projects::projectsProvider));
    ASSERT_EQ(listed.size(), 3);
    const QByteArray second = listed[1].id.toUtf8();
    // The delay touches only requests for which the rule returns Delay, here the second project's
    // site visits. The reads of the other projects go straight through.
    company.proxy.setDelay(600);
    company.proxy.setRule([second](const FaultProxy::Request& request) {
        return request.isTable("site_visits") && request.target.contains(second) ? FaultProxy::Fault::Delay
                                                                                  : FaultProxy::Fault::None;
    });
    const QByteArray last = listed[2].id.toUtf8();
    bool secondAnswered = false;
    bool lastAnsweredFirst = false;
    company.proxy.setObserver([&](const FaultProxy::Exchange& exchange) {
        if (exchange.request.isTable("site_visits")) {
            if (exchange.request.target.contains(last)) {
                // Notes whether the second project's visits were still unanswered when the third's
                // came back. If the third is answered first this becomes true; if the second was
                // answered earlier it becomes false.
                lastAnsweredFirst = !secondAnswered;
            }
            // Once true it stays true, whichever requests are answered later.
            secondAnswered = secondAnswered || exchange.request.target.contains(second);
        }
    });

    const DashboardFeatureSummary summary = company.summary();
    ASSERT_EQ(summary.rows.size(), 3);
    // Rows are compared with the list position by position, so a row placed by time of arrival
    // would fail. The one visit in each row also shows that the delayed read was waited for and
    // not treated as a failure.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(summary.rows[i].project.id, listed[i].id) << i;
        EXPECT_EQ(summary.rows[i].siteVisits.size(), 1) << i;
    }
    // Without this the order check would prove little: projects read strictly one after another
    // would come out in order anyway.
    EXPECT_TRUE(lastAnsweredFirst) << "the third project was read while the second was held";
}

} // namespace CORVANE_UNIT_ID
} // namespace
