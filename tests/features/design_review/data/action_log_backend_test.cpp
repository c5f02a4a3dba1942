// The review and actions log's context sources and portfolio batches against the local backend:
// what they read, in how many requests, for whom, and how a slow page fails them.
#include "features/design_review/data/action_log_context.h"
#include "features/design_review/data/action_log_portfolio.h"

#include "backend/support/backend_fixture.h"
#include "core/async/timeout.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_client.h"
#include "core/state/provider_container.h"
#include "core/sync/sync_pulses.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/data/saving/fault_proxy.h"
#include "features/auth/data/auth_providers.h"
#include "features/workspaces/data/workspace_providers.h"
#include "support/fake_clock.h"
#include "support/wait_for.h"
#include "support/zone_scope.h"

#include <QRegularExpression>
#include <QUrl>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace corvane::design {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::BackendEnvironment;
using corvane::testing::BackendFixture;
using corvane::testing::FaultProxy;
using corvane::testing::TestUser;
using corvane::testing::waitFor;

// A company with its admin, a manager without commercial access and a plain user, and another
// company; every client goes through a proxy that counts what passes.
struct ReviewCompany {
    // Members are built in declaration order and the users, workspaces and member id below all
    // call `fixture`, so it must stay the first member. It is also destroyed last.
    BackendFixture fixture;
    TestUser admin = fixture.createUser(QStringLiteral("review-admin"));
    TestUser manager = fixture.createUser(QStringLiteral("review-manager"));
    TestUser outsider = fixture.createUser(QStringLiteral("review-outsider"));
    QString workspaceId = fixture.createWorkspace(admin, QStringLiteral("Harbour Build"));
    QString otherWorkspaceId = fixture.createWorkspace(outsider, QStringLiteral("Elsewhere Build"));
    // The spaces around the name are deliberate: the tests expect `Mia Manager` back, which shows
    // that the sources trim display names.
    QString managerMemberId = fixture.addMember(
        workspaceId, manager, Json{{"company_role", "manager"}, {"display_name", " Mia Manager "}});
    // Only clients from `clientFor` are given this proxy's address. The fixture is built before
    // the proxy exists, so its set-up writes do not show up in `reads`.
    FaultProxy proxy{QUrl(BackendEnvironment::get().url)};
    // GET requests per table, in order, with their decoded targets.
    std::map<QString, QStringList> reads;

    ReviewCompany() {
        // This updates a membership row rather than adding one, so it relies on `createWorkspace`
        // having already made the admin a member.
        fixture.sql(QStringLiteral("UPDATE public.workspace_members SET display_name = 'Ada Admin'"
                                   " WHERE workspace_id = $1::uuid AND user_id = $2::uuid RETURNING id"),
                    {workspaceId, admin.id});
        // The lambda keeps `this`, so a `ReviewCompany` has to stay where it was built; a copy or
        // a moved object would still count into the old one.
        proxy.setObserver([this](const FaultProxy::Exchange& exchange) {
            if (exchange.request.method != "GET" || !exchange.request.target.startsWith("/rest/v1/")) {
                return;
            }
            // Decoding first lets the tests compare against plain filter text such as `in.(a,b)`,
            // whatever the client escaped on the way out.
            const QString target = QUrl::fromPercentEncoding(exchange.request.target);
            // `/rest/v1/` is 9 characters long, so `/rest/v1/projects?select=id` becomes
            // `projects?select=id` and then, cut at the question mark, `projects`.
            const QString table = target.mid(9).section(QLatin1Char('?'), 0, 0);
            reads[table].append(target);
        });
    }

    int readsOf(const char* table) const {
        // Looking up with `find` keeps the method const and adds no empty entry; a table that was
        // never read counts as 0.
        const auto found = reads.find(QString::fromUtf8(table));
        return found == reads.end() ? 0 : static_cast<int>(found->second.size());
    }

    // The client sends its requests through the counting proxy with this user's token, so the
    // backend answers as it would for that user. The caller owns it and must keep it alive longer
    // than any container made from it.
    std::unique_ptr<backend::SupabaseClient> clientFor(const TestUser& user) const {
        backend::SupabaseClientOptions options;
        options.url = QUrl(proxy.url());
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        auto client = std::make_unique<backend::SupabaseClient>(options);
        corvane::testing::callAs(*client, user.token);
        return client;
    }

    // Sources of `user` in `workspace`.
    std::unique_ptr<ProviderContainer> containerFor(backend::SupabaseClient& client, const TestUser& user,
                                                    const QString& workspace) const {
        auto container = std::make_unique<ProviderContainer>();
        // The container gets a bare pointer and does not own the client. The tests therefore
        // declare the client before the container, so that the container is destroyed first.
        container->overrideWithValue(auth::supabaseProvider, &client);
        container->overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(user.id));
        // Only the workspace's first field, its id, is filled in, so the sources under test have
        // to manage without the other fields.
        container->overrideWithValue(workspaces::activeWorkspaceProvider,
                                     std::optional<workspaces::Workspace>(workspaces::Workspace{workspace, {}, {}, {}}));
        return container;
    }

    // Writes one change from open to complete. The closure read back from it should have `Open` as
    // its previous status and `Signed off` as its note; `changedAt` and `by` decide when it closed
    // and who closed it.
    void writeHistory(const QString& projectId, const QString& recordId, const QString& changedAt,
                      const TestUser& by) const {
        fixture.sql(QStringLiteral("INSERT INTO public.project_design_history"
                                   " (record_id, project_id, changed_at, changed_by, previous, \"current\")"
                                   " VALUES ($1, $2::uuid, $3::timestamptz, $4::uuid, '{\"status\": \"open\"}',"
                                   " '{\"status\": \"complete\", \"current_update\": \"Signed off\"}') RETURNING id"),
                    {recordId, projectId, changedAt, by.id});
    }

    // Adds a lead at the pursuing stage and returns its new id as text, which the activity rows
    // then refer to.
    QString addLead(const QString& name, const QString& workspace) const {
        return json::textOr(json::member(
            fixture.insert(QStringLiteral("intelligence_opportunities"),
                           Json{{"workspace_id", workspace.toStdString()}, {"canonical_name", name.toStdString()},
                                {"origin", "manual_client"}, {"stage", "pursuing"}}),
            "id"));
    }
};

// Waits for a source's first outcome while `container` watches it.
template<typename P>
auto settled(ProviderContainer& container, const P& provider) {
    // The wait ends after 20 s at the latest and its result is not checked here. The state is
    // returned as it is then, so the caller has to look at whether it holds data or an error.
    waitFor([&] { return !container.read(provider).isBusy(); }, 20000);
    return container.read(provider);
}

// Turns an outcome into its data and reports an error as a test failure with its message, without
// stopping the test. The reference can point into `value`, so a caller that passes a temporary, as
// in `dataOf(settled(...))`, must copy the result within the same statement.
template<typename T>
const T& dataOf(const AsyncValue<T>& value) {
    if (value.hasError()) {
        // The error is held as an exception pointer, so it has to be thrown again before its
        // message can be read.
        try {
            std::rethrow_exception(value.error());
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
    }
    // Static because a reference to it is returned and has to outlive the call.
    static const T none{};
    return value.hasData() ? value.value() : none;
}

// The ids a batch request names in its `in` filters (the first list).
int idsNamedIn(const QString& target) {
    // Matches both forms of the filter, `project_id=in.(a,b)` and the nested
    // `or=(planning_project_id.in.(a,b),...)`. Only the first list is captured, so an `or` that
    // repeats the same ids for a second column still counts 2 here, not 4. An empty list would
    // count as 1, because splitting an empty string gives one empty part.
    static const QRegularExpression list(QStringLiteral("[=.]in\\.\\(([^)]*)\\)"));
    const QRegularExpressionMatch match = list.match(target);
    return match.hasMatch() ? static_cast<int>(match.captured(1).split(QLatin1Char(',')).size()) : 0;
}

// Places one closing exactly on the window's start, one a second before it and one in another
// company, then checks that only the first comes back, for the admin and the manager alike.
TEST(ActionLogContext, closingsCountFromLocalMidnightFourteenDaysBackAndOnlyInTheWorkspace) {
    // Set before any date is worked out. In summer, London's midnight is 23:00 UTC on the day
    // before, so a window counted from UTC midnight would start at a different instant and could
    // miss the first row.
    const testing::ZoneScope london("Europe/London");
    ReviewCompany company;
    const QString projectId = company.fixture.createProject(company.workspaceId, QStringLiteral("Quay Street"));
    const QString otherProject = company.fixture.createProject(company.otherWorkspaceId, QStringLiteral("Far Away"));
    // Midnight at the start of the day 14 days back, not 14 times 24 hours before now: on the
    // 20th, at any hour, the window opens on the 6th at 00:00 local time.
    const DateTime windowStart = DateTime::fromDate(QDate::currentDate().addDays(-14)).toUtc();
    company.writeHistory(projectId, QStringLiteral("at-midnight"), windowStart.toUtcIsoString(), company.manager);
    // One second on the wrong side of the start. Together with the row above, it fixes the bound
    // as inclusive.
    company.writeHistory(projectId, QStringLiteral("a-second-early"), windowStart.addSeconds(-1).toUtcIsoString(),
                         company.manager);
    // Dated now, well inside the window, so only the workspace filter can keep it out.
    company.writeHistory(otherProject, QStringLiteral("elsewhere"), DateTime::fromQDateTime(QDateTime::currentDateTimeUtc()).toUtcIsoString(),
                         company.outsider);

    for (const TestUser* user : {&company.admin, &company.manager}) {
        const std::unique_ptr<backend::SupabaseClient> client = company.clientFor(*user);
        const std::unique_ptr<ProviderContainer> container = company.containerFor(*client, *user, company.workspaceId);
        // The subscription is kept in a variable so that the source stays watched until the end of
        // the loop body, while `settled` polls it.
        const auto held = container->listen(workspaceDesignClosuresProvider, nullptr);
        const QMap<QString, ActionClosure> closings = dataOf(settled(*container, workspaceDesignClosuresProvider));
        // Closings are keyed by record id, so comparing the whole key list also proves that the
        // other two rows are absent.
        EXPECT_EQ(closings.keys(), QStringList{QStringLiteral("at-midnight")}) << user->email.toStdString();
        const ActionClosure closing = closings.value(QStringLiteral("at-midnight"));
        // The row was written in UTC and the closing is expected in local time, at the same
        // instant.
        EXPECT_EQ(closing.closedAt, windowStart.toLocal());
        EXPECT_EQ(closing.closedBy, QStringLiteral("Mia Manager"));
        EXPECT_EQ(closing.previousStatus, QStringLiteral("Open"));
        EXPECT_EQ(closing.note, QStringLiteral("Signed off"));
    }
    // The filter goes through the project join, in its stated order.
    ASSERT_GE(company.readsOf("project_design_history"), 1);
    // `front()` needs a non-empty list, which the assertion just above makes certain.
    const QString target = company.reads["project_design_history"].front();
    EXPECT_TRUE(target.contains(QStringLiteral("projects!inner(workspace_id)"))) << target.toStdString();
    EXPECT_TRUE(target.contains(QStringLiteral("projects.workspace_id=eq.") + company.workspaceId)) << target.toStdString();
    EXPECT_TRUE(target.contains(QStringLiteral("order=changed_at.desc.nullslast,id.desc.nullslast"))) << target.toStdString();
}

// One activity more than a page holds forces a second request, and all 501 belong to one lead, so
// they must fold into a single action.
TEST(ActionLogContext, activitiesAreReadInPagesOf500AndTheNewestDecides) {
    ReviewCompany company;
    const QString leadId = company.addLead(QStringLiteral("Riverside Clinic"), company.workspaceId);
    // Row `g` is `g` minutes old, so `Step 1` is the newest and `Step 501` the oldest, alone on
    // the second page when the newest come first.
    company.fixture.sql(QStringLiteral("INSERT INTO public.intelligence_pursuit_activities"
                                       " (workspace_id, opportunity_id, activity_type, summary, created_at)"
                                       " SELECT $1::uuid, $2::uuid, 'status_update', 'Step ' || g,"
                                       " now() - make_interval(mins => g) FROM generate_series(1, 501) g RETURNING id"),
                        {company.workspaceId, leadId});
    const std::unique_ptr<backend::SupabaseClient> client = company.clientFor(company.admin);
    const std::unique_ptr<ProviderContainer> container =
        company.containerFor(*client, company.admin, company.workspaceId);
    const auto held = container->listen(leadMeetingActionsProvider, nullptr);
    const QList<LeadMeetingAction> actions = dataOf(settled(*container, leadMeetingActionsProvider));
    ASSERT_EQ(actions.size(), 1);
    EXPECT_EQ(actions[0].leadId, leadId);
    EXPECT_EQ(actions[0].leadName, QStringLiteral("Riverside Clinic"));
    EXPECT_EQ(actions[0].action, QStringLiteral("Step 1"));
    EXPECT_EQ(actions[0].status, QStringLiteral("open"));
    // 501 rows in pages of 500 make two requests; the second brings one row and, being short, ends
    // the reading.
    EXPECT_EQ(company.readsOf("intelligence_pursuit_activities"), 2);
    EXPECT_EQ(company.readsOf("intelligence_opportunities"), 1);
    EXPECT_EQ(company.readsOf("workspace_members"), 1) << "the names are read once";

    // The context follows no sync pulse.
    container->update(backgroundSyncPulseProvider, [](int value) { return value + 1; });
    // The condition never holds, so this simply waits out 300 ms, giving a read wrongly started by
    // the pulse time to reach the proxy before the count is checked again.
    waitFor([] { return false; }, 300);
    EXPECT_EQ(company.readsOf("intelligence_pursuit_activities"), 2);
}

TEST(ActionLogContext, aPageThatTakesLongerThan15SecondsFailsTheWholeSource) {
    ReviewCompany company;
    const QString leadId = company.addLead(QStringLiteral("Slow Lead"), company.workspaceId);
    // Exactly one full page. The source cannot tell from 500 rows that nothing follows, so it asks
    // for a second page, and that is the one held back.
    company.fixture.sql(QStringLiteral("INSERT INTO public.intelligence_pursuit_activities"
                                       " (workspace_id, opportunity_id, summary, created_at)"
                                       " SELECT $1::uuid, $2::uuid, 'Step ' || g, now() - make_interval(mins => g)"
                                       " FROM generate_series(1, 500) g RETURNING id"),
                        {company.workspaceId, leadId});
    // The 15 s limit is driven by this clock, so the test steps over it at once instead of waiting
    // for real.
    testing::FakeClock clock(DateTime::fromQDateTime(QDateTime::currentDateTime()));
    int activityPages = 0;
    // These are real milliseconds, longer than the 50 ms and 2000 ms waits below, so the timeout
    // is seen before the held page can be answered.
    company.proxy.setDelay(5000);
    company.proxy.setRule([&](const FaultProxy::Request& request) {
        // The increment stands last in the condition, so only reads of the activities table are
        // counted. The first page passes untouched and the second is delayed.
        if (request.method == "GET" && request.isTable("intelligence_pursuit_activities") && ++activityPages == 2) {
            return FaultProxy::Fault::Delay;
        }
        return FaultProxy::Fault::None;
    });
    const std::unique_ptr<backend::SupabaseClient> client = company.clientFor(company.admin);
    const std::unique_ptr<ProviderContainer> container =
        company.containerFor(*client, company.admin, company.workspaceId);
    const auto held = container->listen(leadMeetingActionsProvider, nullptr);
    // The clock may move only once the second page is on its way; otherwise the time would not
    // count against that page.
    ASSERT_TRUE(waitFor([&] { return activityPages == 2; }));
    // Goes to 14 s, where the source must still be loading, and then one second further to the
    // limit itself. The two steps show that it fails at 15 s and not sooner.
    clock.advance(std::chrono::seconds(14));
    waitFor([] { return false; }, 50);
    EXPECT_TRUE(container->read(leadMeetingActionsProvider).isLoading()) << "failed before its 15 s";
    clock.advance(std::chrono::seconds(1));
    ASSERT_TRUE(waitFor([&] { return container->read(leadMeetingActionsProvider).hasError(); }, 2000));
    const AsyncValue<QList<LeadMeetingAction>> outcome = container->read(leadMeetingActionsProvider);
    // The first page had already brought 500 rows, so an empty value here means that they were
    // dropped along with the failed page.
    EXPECT_FALSE(outcome.valueIfAny()) << "a partial list was kept";
    EXPECT_THROW(std::rethrow_exception(outcome.error()), TimeoutError);
    // The leads are asked for only after the activities, so no such request shows that the failure
    // ended the whole sequence.
    EXPECT_EQ(company.readsOf("intelligence_opportunities"), 0) << "the read went on after the failed page";
}

// Sets up one project reached through a won tender and one reached through a lead, with rows that
// must add nothing: a tender without a project and a member whose name is blank.
TEST(ActionLogContext, namesAndPhasesAreTheWorkspacesOwn) {
    ReviewCompany company;
    const QString tenderProject = company.fixture.createProject(
        company.workspaceId, QStringLiteral("Tender Works"), Json{{"project_visibility", "tender_workspace"}});
    const QString leadProject = company.fixture.createProject(company.workspaceId, QStringLiteral("Lead Works"),
                                                              Json{{"project_visibility", "tender_workspace"}});
    // `health_project_id` is the link that should put this project in the `Leads` phase.
    company.fixture.insert(QStringLiteral("intelligence_opportunities"),
                           Json{{"workspace_id", company.workspaceId.toStdString()}, {"canonical_name", "Lead"},
                                {"health_project_id", leadProject.toStdString()}});
    company.fixture.insert(QStringLiteral("intelligence_tenders"),
                           Json{{"workspace_id", company.workspaceId.toStdString()},
                                {"planning_project_id", tenderProject.toStdString()}, {"status", "Won"}});
    // A tender that names no project has nothing to key a phase by, so the expected map stays at
    // two entries.
    company.fixture.insert(QStringLiteral("intelligence_tenders"),
                           Json{{"workspace_id", company.workspaceId.toStdString()}, {"status", "submitted"}});
    // A name made only of spaces is empty once trimmed, so this member should get no entry.
    company.fixture.addMember(company.workspaceId, company.fixture.createUser(QStringLiteral("nameless")),
                              Json{{"display_name", "   "}});
    const std::unique_ptr<backend::SupabaseClient> client = company.clientFor(company.admin);
    const std::unique_ptr<ProviderContainer> container =
        company.containerFor(*client, company.admin, company.workspaceId);
    const auto phasesHeld = container->listen(tenderActionPhasesProvider, nullptr);
    const auto namesHeld = container->listen(actionMemberNamesProvider, nullptr);
    const QMap<QString, QString> phases = dataOf(settled(*container, tenderActionPhasesProvider));
    const QMap<QString, QString> expected{{tenderProject, QStringLiteral("Pre-start")},
                                          {leadProject, QStringLiteral("Leads")}};
    EXPECT_EQ(phases, expected);
    const ActionMemberNames names = dataOf(settled(*container, actionMemberNamesProvider));
    EXPECT_EQ(names.value(company.managerMemberId), QStringLiteral("Mia Manager"));
    EXPECT_EQ(names.value(company.manager.id), QStringLiteral("Mia Manager"));
    EXPECT_EQ(names.value(company.admin.id), QStringLiteral("Ada Admin"));
    // Two named members, each found under both a member id and a user id, give 2 x 2 = 4 entries.
    EXPECT_EQ(names.size(), 4) << "the nameless member and the other company are left out";

    // Without a workspace there is nothing to read.
    const int memberReads = company.readsOf("workspace_members");
    // Starts from the usual container and then overrides the active workspace a second time, now
    // with an empty optional, so that this is the only difference from the case above.
    auto without = company.containerFor(*client, company.admin, company.workspaceId);
    without->overrideWithValue(workspaces::activeWorkspaceProvider, std::optional<workspaces::Workspace>());
    const auto heldWithout = without->listen(actionMemberNamesProvider, nullptr);
    EXPECT_TRUE(dataOf(settled(*without, actionMemberNamesProvider)).isEmpty());
    // Compared with the count taken just before, since the first container has already read this
    // table. An unchanged count means that the empty result came without a request.
    EXPECT_EQ(company.readsOf("workspace_members"), memberReads);
}

// Reads every portfolio source for 250 projects and checks how the ids are split over the
// requests, and that rows from different batches end up in one list.
TEST(PortfolioBatches, twoHundredAndFiftyProjectsAreReadInBatchesOf100And100And50PerTable) {
    ReviewCompany company;
    // The zero padding keeps name order and number order the same: `Bulk 002` sorts before `Bulk
    // 010`, which `Bulk 2` would not do.
    const Json made = company.fixture.sql(QStringLiteral("INSERT INTO public.projects (workspace_id, project_name)"
                                                         " SELECT $1::uuid, 'Bulk ' || lpad(g::text, 3, '0')"
                                                         " FROM generate_series(1, 250) g RETURNING id"),
                                          {company.workspaceId});
    ASSERT_EQ(made.size(), 250U);
    const QString first = json::textOr(made[0]["id"]);
    const QString last = json::textOr(made[249]["id"]);
    // One tender is tied to the first project by its planning column and the next to the last
    // project by its won column, so finding both needs both columns in the filter and more than
    // one batch.
    company.fixture.insert(QStringLiteral("intelligence_tenders"),
                           Json{{"workspace_id", company.workspaceId.toStdString()},
                                {"planning_project_id", first.toStdString()}, {"tender_margin", 12}});
    company.fixture.insert(QStringLiteral("intelligence_tenders"),
                           Json{{"workspace_id", company.workspaceId.toStdString()},
                                {"won_project_id", last.toStdString()}, {"tender_margin", 9}});
    company.fixture.insert(QStringLiteral("intelligence_tenders"),
                           Json{{"workspace_id", company.workspaceId.toStdString()}, {"tender_margin", 5}});
    // The only state row belongs to the last project made, so it goes missing if the results of
    // the final, shorter batch are not added.
    company.fixture.insert(QStringLiteral("programme_states"),
                           Json{{"project_id", last.toStdString()}, {"state_json", Json{{"tasks", Json::array()}}}});

    const std::unique_ptr<backend::SupabaseClient> client = company.clientFor(company.admin);
    const std::unique_ptr<ProviderContainer> container =
        company.containerFor(*client, company.admin, company.workspaceId);
    for (const QString& table : portfolioStateSources()) {
        const auto batch = portfolioStateBatchProvider(table);
        const auto held = container->listen(batch, nullptr);
        const QList<Json> rows = dataOf(settled(*container, batch));
        // Indexing the map creates an empty list for a table that was never read; the size
        // assertion that follows then stops the test before any request is looked at.
        const QStringList& requests = company.reads[table];
        ASSERT_EQ(requests.size(), 3) << table.toStdString();
        EXPECT_EQ(idsNamedIn(requests[0]), 100) << table.toStdString();
        EXPECT_EQ(idsNamedIn(requests[1]), 100) << table.toStdString();
        EXPECT_EQ(idsNamedIn(requests[2]), 50) << table.toStdString();
        if (table == QStringLiteral("intelligence_tenders")) {
            EXPECT_EQ(rows.size(), 2) << "the tender of no reviewable project is left out";
            EXPECT_TRUE(requests[0].contains(QStringLiteral("or=(planning_project_id.in.("))) << requests[0].toStdString();
            EXPECT_TRUE(requests[0].contains(QStringLiteral("order=updated_at.desc.nullslast,id.desc.nullslast")));
        }
        if (table == QStringLiteral("programme_states")) {
            ASSERT_EQ(rows.size(), 1);
            EXPECT_EQ(json::textOr(rows[0]["project_id"]), last);
            // For a JSON object `size()` is the number of its keys, so this catches a select that
            // fetches more columns than needed.
            EXPECT_EQ(rows[0].size(), 2U) << "only project_id and state_json";
        }
    }
    // All the batches above ran in one container, so they share a single read of the project list.
    EXPECT_EQ(company.readsOf("projects"), 1) << "the portfolio is read once";
}

// The same four projects are seen first by a manager and then by an admin. They differ in
// visibility, assignment and archiving, and their names are chosen so that a wrong sort order
// shows.
TEST(PortfolioBatches, aManagerReviewsTheirProjectsAndTenderWorkspacesAndReadsNoCommercialTable) {
    ReviewCompany company;
    const QString assigned = company.fixture.createProject(company.workspaceId, QStringLiteral("beta Wharf"));
    const QString tender = company.fixture.createProject(company.workspaceId, QStringLiteral("Alpha Tender"),
                                                         Json{{"project_visibility", "tender_workspace"}});
    const QString unassigned = company.fixture.createProject(company.workspaceId, QStringLiteral("alpha 2"));
    // Lower-cased, the first letter is U+00E4, which lies after `b` in code-unit order, so this
    // name comes last. A language-aware sort would put it among the names in `a`.
    const QString archived = company.fixture.createProject(company.workspaceId, QStringLiteral("\u00c4rger Street"),
                                                           Json{{"archived_at", "2026-01-05T10:00:00Z"}});
    // This row is what brings `beta Wharf` into the manager's list; the tender workspace needs no
    // assignment.
    company.fixture.insert(QStringLiteral("project_assignments"),
                           Json{{"project_id", assigned.toStdString()}, {"workspace_id", company.workspaceId.toStdString()},
                                {"member_id", company.managerMemberId.toStdString()},
                                {"user_id", company.manager.id.toStdString()}, {"can_view", true}});
    // A statement does exist for a project that the manager can review, so the empty result below
    // cannot be put down to missing data. The admin block finds this very row.
    company.fixture.insert(QStringLiteral("commercial_statements"),
                           Json{{"project_id", assigned.toStdString()}, {"statement_json", Json::object()}});

    auto namesOf = [](const QList<projects::Project>& projects) {
        QStringList names;
        for (const projects::Project& project : projects) {
            names << project.projectName;
        }
        return names;
    };
    {
        const std::unique_ptr<backend::SupabaseClient> client = company.clientFor(company.manager);
        const std::unique_ptr<ProviderContainer> container =
            company.containerFor(*client, company.manager, company.workspaceId);
        const auto held = container->listen(designPortfolioProjectsProvider, nullptr);
        const QList<projects::Project> reviewable = dataOf(settled(*container, designPortfolioProjectsProvider));
        EXPECT_EQ(namesOf(reviewable), (QStringList{"Alpha Tender", "beta Wharf"}));
        for (const char* table : {"commercial_statements", "intelligence_tenders"}) {
            const auto batch = portfolioStateBatchProvider(QString::fromUtf8(table));
            const auto heldBatch = container->listen(batch, nullptr);
            const AsyncValue<QList<Json>> rows = settled(*container, batch);
            // The source must end with data, not an error: a manager gets an empty list instead of
            // a failure.
            ASSERT_TRUE(rows.hasData()) << table;
            EXPECT_TRUE(rows.value().isEmpty()) << table;
            // No request at all means that access is decided before asking, not left to the
            // backend to filter the rows.
            EXPECT_EQ(company.readsOf(table), 0) << table;
        }
        const auto states = portfolioStateBatchProvider(QStringLiteral("delay_eot_states"));
        const auto heldStates = container->listen(states, nullptr);
        // The rows are of no interest here; the call waits for the read and reports an error if
        // there was one.
        dataOf(settled(*container, states));
        ASSERT_EQ(company.readsOf("delay_eot_states"), 1);
        // Two ids, one for each project in the manager's list; the unassigned and the archived
        // project are not asked for.
        EXPECT_EQ(idsNamedIn(company.reads["delay_eot_states"].front()), 2);

        // The batches follow the pulse; a table outside the six fails.
        container->update(backgroundSyncPulseProvider, [](int value) { return value + 1; });
        // Waits for the second read to be counted before going on, so that it does not run into
        // the checks that follow.
        EXPECT_TRUE(waitFor([&] { return company.readsOf("delay_eot_states") == 2; }));
        const auto unsupported = portfolioStateBatchProvider(QStringLiteral("projects"));
        const auto heldUnsupported = container->listen(unsupported, nullptr);
        // `projects` is a real table, but not one of the portfolio sources. The refusal arrives as
        // the provider's error state, not as an exception from `listen` or `read`.
        const AsyncValue<QList<Json>> refused = settled(*container, unsupported);
        ASSERT_TRUE(refused.hasError());
        try {
            std::rethrow_exception(refused.error());
        } catch (const std::exception& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()), QStringLiteral("Unsupported portfolio source"));
        }
    }
    {
        const std::unique_ptr<backend::SupabaseClient> client = company.clientFor(company.admin);
        const std::unique_ptr<ProviderContainer> container =
            company.containerFor(*client, company.admin, company.workspaceId);
        const auto held = container->listen(designPortfolioProjectsProvider, nullptr);
        const QList<projects::Project> reviewable = dataOf(settled(*container, designPortfolioProjectsProvider));
        // `alpha 2` precedes `alpha tender` because the digit `2` sorts before the letter `t`, and
        // the capital in `Alpha Tender` plays no part.
        EXPECT_EQ(namesOf(reviewable), (QStringList{"alpha 2", "Alpha Tender", "beta Wharf", "\u00c4rger Street"}))
            << "every project by lower-cased name in code-unit order, the archived one included";
        const auto statements = portfolioStateBatchProvider(QStringLiteral("commercial_statements"));
        const auto heldStatements = container->listen(statements, nullptr);
        EXPECT_EQ(dataOf(settled(*container, statements)).size(), 1);
        const auto heldTenders = container->listen(preconstructionActionProjectIdsProvider, nullptr);
        const auto tenders = dataOf(settled(*container, preconstructionActionProjectIdsProvider));
        // Of the four projects only the tender workspace counts as preconstruction, although the
        // admin can review them all.
        EXPECT_EQ(tenders, QSet<QString>{tender});
    }
    // These two projects matter only through their names and their absence from the manager's
    // list, so their ids are not used.
    Q_UNUSED(unassigned);
    Q_UNUSED(archived);
}

TEST(PortfolioBatches, aPulseReadsAgainUnlessAReadRunsAndSiteRecordsFollowTheirChanges) {
    ReviewCompany company;
    company.fixture.createProject(company.workspaceId, QStringLiteral("Quay Street"));
    // Off for the first read, which should finish quickly, and switched on later so that the next
    // one lasts long enough for pulses to fall inside it.
    bool slow = false;
    int statesAsked = 0; // counted when sent, not when answered
    company.proxy.setDelay(600);
    // The rule runs when a request comes in, so the test can tell that a delayed read has started
    // while its answer is still being held.
    company.proxy.setRule([&](const FaultProxy::Request& request) {
        if (!request.isTable("programme_states")) {
            return FaultProxy::Fault::None;
        }
        ++statesAsked;
        return slow ? FaultProxy::Fault::Delay : FaultProxy::Fault::None;
    });
    const std::unique_ptr<backend::SupabaseClient> client = company.clientFor(company.admin);
    const std::unique_ptr<ProviderContainer> container =
        company.containerFor(*client, company.admin, company.workspaceId);
    auto pulse = [&] { container->update(backgroundSyncPulseProvider, [](int value) { return value + 1; }); };
    const auto states = portfolioStateBatchProvider(QStringLiteral("programme_states"));
    const auto items = portfolioStateBatchProvider(QStringLiteral("project_action_items"));
    // Both batches are watched for the whole test, since it compares which of them reads again
    // after each kind of change.
    const auto heldStates = container->listen(states, nullptr);
    const auto heldItems = container->listen(items, nullptr);
    dataOf(settled(*container, states));
    dataOf(settled(*container, items));
    ASSERT_EQ(statesAsked, 1);

    slow = true;
    pulse();
    // The next pulses must fall within a running read, so the test first waits until the request
    // has reached the proxy, where it is held for 600 ms.
    ASSERT_TRUE(waitFor([&] { return statesAsked == 2; }));
    pulse();
    pulse();
    // The pulse set off both batches, so both must be idle before the counts are final. The 200 ms
    // after that would reveal a read queued up by the later pulses.
    ASSERT_TRUE(waitFor([&] { return !container->read(states).isBusy() && !container->read(items).isBusy(); }));
    waitFor([] { return false; }, 200);
    EXPECT_EQ(statesAsked, 2) << "a pulse during the read started another";
    EXPECT_EQ(company.readsOf("projects"), 1) << "the portfolio follows no pulse";

    // A site-record write reads the site records again, and only them.
    const int itemReads = company.readsOf("project_action_items");
    container->update(actions::projectActionItemsChangeVersionProvider, [](int value) { return value + 1; });
    EXPECT_TRUE(waitFor([&] { return company.readsOf("project_action_items") == itemReads + 1; }));
    waitFor([] { return false; }, 200);
    // The change version belongs to the site records alone, so the programme states stay at their
    // two reads.
    EXPECT_EQ(statesAsked, 2);
}

// Checks two ways of being shut out: an active member with the plain user role, and an admin whose
// membership is suspended.
TEST(PortfolioBatches, aMemberWhoMayNotOpenTheLogReviewsNothing) {
    ReviewCompany company;
    company.fixture.createProject(company.workspaceId, QStringLiteral("Quay Street"));
    const TestUser user = company.fixture.createUser(QStringLiteral("review-user"));
    company.fixture.addMember(company.workspaceId, user, Json{{"company_role", "user"}});
    const TestUser suspended = company.fixture.createUser(QStringLiteral("review-suspended"));
    // The role alone would open the log, so an empty result here shows that the membership status
    // is checked as well.
    company.fixture.addMember(company.workspaceId, suspended, Json{{"company_role", "company_admin"}, {"status", "suspended"}});
    for (const TestUser* member : {&user, &suspended}) {
        const std::unique_ptr<backend::SupabaseClient> client = company.clientFor(*member);
        const std::unique_ptr<ProviderContainer> container = company.containerFor(*client, *member, company.workspaceId);
        const auto batch = portfolioStateBatchProvider(QStringLiteral("programme_tasks"));
        const auto held = container->listen(batch, nullptr);
        // Being shut out is an empty list and not an error; `dataOf` would report an error as a
        // failure.
        EXPECT_TRUE(dataOf(settled(*container, batch)).isEmpty());
        EXPECT_TRUE(dataOf(container->read(designPortfolioProjectsProvider)).isEmpty());
    }
    EXPECT_EQ(company.readsOf("programme_tasks"), 0);
    // Not even the project list is requested, so the decision is made before the portfolio is
    // read.
    EXPECT_EQ(company.readsOf("projects"), 0);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::design
