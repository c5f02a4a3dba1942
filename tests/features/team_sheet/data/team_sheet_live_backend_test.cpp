// The team plan followed live and published: each save reaches every watching view of the
// workspace and nobody else, and a published week records its revisions and notifies the managers.
#include "features/programme/data/programme_device.h"
#include "features/team_sheet/data/team_plan_publication.h"
#include "features/team_sheet/data/team_sheet_providers.h"
#include "features/team_sheet/data/team_sheet_saves.h"
#include "features/team_sheet/data/team_sheet_storage_shared.h"
#include "features/workspaces/data/workspace_providers.h"

#include "core/backend/realtime_client.h"
#include "core/state/provider_container.h"
#include "core/sync/sync_pulses.h"
#include "support/wait_for.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::team_sheet;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// 3 March 2025 is a Monday, and publishing depends on that: the refusals further down show that a
// week given as Tuesday 4 March is turned away.
const QDate kMonday(2025, 3, 3);

// The person string serves as both id and name, so two calls with the same arguments give equal
// assignments and tests can build their expected values afresh.
TeamSheetAssignment onSite(const char* project, const char* person, TeamSheetDays days = {1, 2, 3, 4, 5}) {
    TeamSheetAssignment::Values values;
    values.weekStart = kMonday;
    values.projectId = QString::fromUtf8(project);
    values.operativeId = QString::fromUtf8(person);
    values.operativeName = QString::fromUtf8(person);
    values.days = std::move(days);
    return TeamSheetAssignment(std::move(values));
}

// The condition never holds, so the wait always lasts its full time. It is for showing that
// nothing more happens, such as a second reload or a stray signal, for which there is no event to
// wait on.
void settle(int ms) {
    waitFor([] { return false; }, ms);
}

// Fixture with two kinds of client. The device saves and publishes as whoever is signed in on it,
// while connectDirect swaps the shared client for one whose realtime socket reaches the backend
// itself. Other planners write through their own HTTP clients, so their saves reach a watching
// view only by way of the server.
class TeamSheetLive : public ::testing::Test {
protected:
    // The realtime socket does not pass the proxy: straight to the backend, signed in as `user`.
    static void connectDirect(const TestUser& user) {
        backend::SupabaseClientOptions options;
        options.url = QUrl(BackendEnvironment::get().url);
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        auto client = std::make_unique<backend::SupabaseClient>(options);
        // Copied out of `user` and captured by value below, because the client keeps the callback
        // and calls it after this function has returned.
        const QString token = QString::fromLatin1(user.token);
        client->core()->setAccessTokenSource([token]() -> QCoro::Task<QString> { co_return token; });
        // Replaces the one shared client, so whatever is opened from here on runs as this user.
        // Call it before the container or watch that should use it, and change user only once the
        // previous watch is closed.
        backend::setSupabase(std::move(client));
    }
    // Another planner's save from their own signed-in client.
    void saveElsewhere(const TestUser& planner, const QList<TeamSheetAssignment>& assignments) const {
        // Carries the planner's whole assignments column rather than one week, so the list passed
        // in becomes the entire plan. The other columns are not in the body and stay as they were.
        const Json row{{"workspace_id", device.workspaceId.toStdString()},
                       {"assignments_json", teamSheetAssignmentsToJson(assignments)}};
        // PostgREST needs both the on_conflict column and the merge-duplicates preference to turn
        // this POST into an upsert: the first save inserts the row and later ones update it.
        const HttpReply reply = planner.client().post(QStringLiteral("/rest/v1/workspace_team_sheet_states?on_conflict=workspace_id"),
                                                      row, {{"Prefer", "resolution=merge-duplicates"}});
        // A fatal assertion leaves only this helper, not the test that called it; the reply body
        // is printed to tell why the server refused.
        ASSERT_LT(reply.status, 300) << reply.body.toStdString();
    }
    // Passing nullopt still overrides the provider, with no active workspace, which is a different
    // state from leaving it alone. Both callers do this before anything in the container is
    // listened to or read.
    void useWorkspace(ProviderContainer& container, std::optional<QString> workspaceId) const {
        std::optional<workspaces::Workspace> active;
        if (workspaceId) {
            active = workspaces::Workspace{*workspaceId, QStringLiteral("Acme Build"), {}, {}};
        }
        container.overrideWithValue(workspaces::activeWorkspaceProvider, active);
    }
    // The label is only the user's name; `columns` decides the role. The publishing test passes
    // its own columns to get a site operative and a removed member from the same helper.
    TestUser manager(const char* label, Json columns = Json{{"company_role", "manager"}}) const {
        const TestUser user = device.fixture.createUser(QString::fromUtf8(label));
        device.fixture.addMember(device.workspaceId, user, columns);
        return user;
    }
    // Reads the notices of all recipients at once. Ordering by time first keeps those of an
    // earlier publication ahead of those of a later one, which is what lets a test look at the
    // last entry for the newest title.
    Json notices() const {
        return device.fixture.sql(
            QStringLiteral("SELECT recipient_id::text AS who, kind, title, body, week_start::text AS week FROM "
                           "public.user_notifications WHERE workspace_id = $1::uuid ORDER BY created_at, recipient_id"),
            {device.workspaceId});
    }

    // Declared before the device, so the zone is set before the device is built and is restored
    // only after the device is gone.
    corvane::testing::ZoneScope london{"Europe/London"};
    ProgrammeDevice device;
};

TEST_F(TeamSheetLive, anotherPlannersSaveReloadsTheWatchedPlanAndOtherCompaniesHearNothing) {
    const TestUser colleague = manager("colleague");
    connectDirect(device.owner);
    ProviderContainer container;
    useWorkspace(container, device.workspaceId);
    std::vector<int> loadedSizes;
    auto watching = container.listen(
        companyTeamSheetAssignmentsProvider,
        [&](const AsyncValue<QList<TeamSheetAssignment>>& value) {
            // A reload can still carry the previous list. Skipping those values makes each entry
            // one finished load, so the vector's length can be compared before and after a save.
            if (value.hasData() && !value.isReloading()) {
                loadedSizes.push_back(int(value.value().size()));
            }
        },
        true);
    // A save made before the channel has joined would not be heard as a change, so the test waits
    // for the join before anyone writes.
    ASSERT_TRUE(waitFor([&] { return container.read(companyTeamSheetChangesProvider(device.workspaceId)) >= 1; }))
        << "the join is the first signal";
    ASSERT_TRUE(waitFor([&] { return !loadedSizes.empty(); }));
    // The join is itself a signal and may start another load. Letting that finish first keeps it
    // out of the count taken next.
    settle(300);
    const std::size_t loadsBefore = loadedSizes.size();

    saveElsewhere(colleague, {onSite("p1", "ann"), onSite("p1", "bob")});
    ASSERT_TRUE(waitFor([&] { return !loadedSizes.empty() && loadedSizes.back() == 2; }));
    // The expected reload has already arrived; this leaves time for a surplus one to show up and
    // break the exact count.
    settle(500);
    EXPECT_EQ(loadedSizes.size(), loadsBefore + 1) << "one reload for one save";
    // The colleague's save wrote only the assignments, so the other two columns have nothing in
    // them and read as an empty list and the default hours.
    EXPECT_EQ(awaitDone(container.future(companyTeamSheetOperativesProvider)), QList<TeamSheetOperative>{});
    EXPECT_EQ(awaitDone(container.future(companyTeamSheetHoursProvider)), TeamSheetHoursSettings{});

    // A change made while the socket was down is not replayed: joining again reloads.
    backend::supabase().realtime().abortConnection();
    // Written by SQL right after the connection is cut. The last load gave 2 assignments, so a
    // load giving 0 shows that this change was picked up.
    device.fixture.sql(QStringLiteral("UPDATE public.workspace_team_sheet_states SET assignments_json = '[]' WHERE "
                                      "workspace_id = $1::uuid RETURNING workspace_id"),
                       {device.workspaceId});
    ASSERT_TRUE(waitFor([&] { return loadedSizes.back() == 0; })) << "reloaded on subscribing again";

    // This device's own save is heard too.
    awaitDone(saveTeamSheetWeek({onSite("p1", "ann")}, kMonday, device.workspaceId));
    // The last load was empty, so a size of 1 can only come from the save just made.
    ASSERT_TRUE(waitFor([&] { return loadedSizes.back() == 1; }));

    // This was the only listener, so closing it should dispose the change provider and its
    // channel. The short wait gives the disposal time to happen.
    watching.close();
    settle(100);
    EXPECT_FALSE(container.exists(companyTeamSheetChangesProvider(device.workspaceId))) << "closed with the last watcher";

    // Another company's admin watching the same row hears none of it.
    const TestUser stranger = device.fixture.createUser(QStringLiteral("stranger"));
    device.fixture.createWorkspace(stranger, QStringLiteral("Other Build"));
    int strangerSignals = 0;
    connectDirect(stranger);
    // The handle must stay in scope until the last expectation, since the watch has to be open
    // while the colleague saves. The counter is captured by reference and is declared earlier, so
    // it outlives the handle.
    auto strangerWatch = watchTeamSheetState(device.workspaceId, [&] { ++strangerSignals; });
    settle(700);
    // Joining may give one signal or none, and either is accepted. What matters is that the count
    // does not move from this baseline after the save.
    const int joined = strangerSignals;
    EXPECT_LE(joined, 1);
    saveElsewhere(colleague, {onSite("p2", "cy")});
    settle(700);
    EXPECT_EQ(strangerSignals, joined) << "another company's member hears no change";
}

TEST_F(TeamSheetLive, withoutAWorkspaceThePlanIsEmptyAndNoChannelOpens) {
    // Gives the workspace a stored plan first, so the empty answers below come from having no
    // active workspace and not from an empty table.
    awaitDone(saveTeamSheetWeek({onSite("p1", "ann")}, kMonday, device.workspaceId));
    ProviderContainer container;
    useWorkspace(container, std::nullopt);
    EXPECT_EQ(awaitDone(container.future(companyTeamSheetWorkspaceStateProvider)), TeamSheetWorkspaceState::empty());
    EXPECT_TRUE(awaitDone(container.future(companyTeamSheetAssignmentsProvider)).isEmpty());
    // A channel would open asynchronously, so checking the socket at once could pass too early.
    settle(200);
    EXPECT_FALSE(backend::supabase().realtime().isConnected());
}

TEST_F(TeamSheetLive, publishingRecordsRevisionsAndNotifiesTheManagersOnce) {
    // Each user tests one reason to be told or not. The boss counts through company_role although
    // access_role is qs; the site lead counts through access_role although company_role is user;
    // the operative has neither; the last one is a manager whose membership is removed. With the
    // owner that makes three recipients.
    const TestUser boss = manager("boss", Json{{"company_role", "manager"}, {"access_role", "qs"}});
    const TestUser siteLead = manager("site lead", Json{{"company_role", "user"}, {"access_role", "site_manager"}});
    const TestUser operative = manager("operative", Json{{"company_role", "user"}, {"access_role", "site_operative"}});
    manager("gone", Json{{"company_role", "manager"}, {"status", "removed"}});
    awaitDone(saveTeamSheetWeek({onSite("p1", "ann")}, kMonday, device.workspaceId));

    ProviderContainer container;
    // The key is a pair, week first and workspace second. The same week text is passed to the
    // publish calls, so both sides speak of the same publication.
    const TeamPlanWeekOfWorkspace week{QStringLiteral("2025-03-03"), device.workspaceId};
    std::optional<Json> shown;
    // An empty `shown` could mean not loaded yet or loaded and not published. This flag tells the
    // two apart.
    bool answered = false;
    auto watching = container.listen(
        teamPlanPublicationProvider(week),
        [&](const AsyncValue<std::optional<Json>>& value) {
            if (value.hasData() && !value.isReloading()) {
                shown = value.value();
                answered = true;
            }
        },
        true);
    ASSERT_TRUE(waitFor([&] { return answered; }));
    EXPECT_FALSE(shown) << "not published yet";
    // An empty workspace id gives no publication instead of an error.
    EXPECT_FALSE(awaitDone(container.future(teamPlanPublicationProvider({week.first, QString()}))));

    // The 3 is the number of people notified, and it is checked against the stored notices below.
    EXPECT_EQ(awaitDone(publishTeamPlan(device.workspaceId, week.first)), (TeamPlanPublishResult{true, 3}));
    const Json first = notices();
    ASSERT_EQ(first.size(), 3u);
    QStringList told;
    for (const Json& notice : first) {
        told.append(QString::fromStdString(notice["who"].get<std::string>()));
        EXPECT_EQ(notice["kind"], "team_plan");
        EXPECT_EQ(notice["title"], "Team Plan published");
        EXPECT_EQ(notice["body"], "The Team Plan for the week commencing 03 Mar 2025 is ready.");
        EXPECT_EQ(notice["week"], "2025-03-03");
    }
    // Recipient ids are generated, so their order differs from run to run. Sorting both lists
    // compares them as sets; the owner is among them although the owner did the publishing.
    told.sort();
    QStringList expected{device.owner.id, boss.id, siteLead.id};
    expected.sort();
    EXPECT_EQ(told, expected);

    // Must be cleared before the pulse, otherwise the wait would pass at once on the earlier
    // answer.
    answered = false;
    container.update(backgroundSyncPulseProvider, [](int pulse) { return pulse + 1; });
    ASSERT_TRUE(waitFor([&] { return answered; })) << "read again after a pulse";
    ASSERT_TRUE(shown);
    EXPECT_EQ((*shown)["revision"], 1);
    EXPECT_TRUE((*shown)["published_at"].is_string());

    // Publishing a plan that has not changed creates no revision and tells nobody, so the notices
    // stay at 3.
    EXPECT_EQ(awaitDone(publishTeamPlan(device.workspaceId, week.first)), (TeamPlanPublishResult{false, 0}))
        << "unchanged";
    EXPECT_EQ(notices().size(), 3u);

    // Cutting the days from 1 to 5 down to 1 and 2 changes the week's content, which is enough for
    // a second revision and a second round of 3 notices.
    awaitDone(saveTeamSheetWeek({onSite("p1", "ann", {1, 2})}, kMonday, device.workspaceId));
    EXPECT_EQ(awaitDone(publishTeamPlan(device.workspaceId, week.first)), (TeamPlanPublishResult{true, 3}));
    const Json all = notices();
    ASSERT_EQ(all.size(), 6u);
    // Index 5 is the last of the 6 notices in time order, so it belongs to the second publication,
    // whose title says updated and not published.
    EXPECT_EQ(all[5]["title"], "Team Plan updated");
    EXPECT_EQ(device.fixture.sqlValue(QStringLiteral("SELECT revision::text FROM public.team_plan_publications WHERE "
                                                     "workspace_id = $1::uuid AND week_start = '2025-03-03'"),
                                      {device.workspaceId}),
              QStringLiteral("2"));

    // The codes are PostgreSQL's: 42501 is insufficient privilege and 22023 an invalid parameter
    // value. The site lead is refused even though site managers are notified, so being told of a
    // plan and being allowed to publish it are separate rules. The owner may publish, so the
    // owner's refusals are about the date alone.
    const struct {
        const char* label;
        const TestUser* caller;
        const char* week;
        const char* code;
    } refusals[] = {
        {"a member who is no manager", &operative, "2025-03-03", "42501"},
        {"a site manager", &siteLead, "2025-03-03", "42501"},
        {"a Tuesday", &device.owner, "2025-03-04", "22023"},
        {"a date without zero padding", &device.owner, "2025-3-3", "22023"},
        {"no date", &device.owner, "next week", "22023"},
    };
    for (const auto& refusal : refusals) {
        device.signIn(*refusal.caller);
        // Stays empty when the call succeeds, and then the code is not found in it, so a
        // publication that should have been refused fails the test as well.
        std::string failure;
        try {
            awaitDone(publishTeamPlan(device.workspaceId, QString::fromUtf8(refusal.week)));
        } catch (const std::exception& error) {
            failure = error.what();
        }
        EXPECT_NE(failure.find(refusal.code), std::string::npos) << refusal.label << ": " << failure;
    }
    // Still the 3 notices of each of the two publications: a refused call notifies nobody.
    EXPECT_EQ(notices().size(), 6u);

    // Clients never write the record themselves.
    const HttpReply forged = device.owner.client().post(
        QStringLiteral("/rest/v1/team_plan_publications"),
        Json{{"workspace_id", device.workspaceId.toStdString()}, {"week_start", "2025-03-10"}, {"content_hash", "x"}});
    // Even the owner, who may publish, is refused here. The week differs from the published one,
    // so the refusal cannot come from a clash with the existing record.
    EXPECT_GE(forged.status, 400);
}

} // namespace CORVANE_UNIT_ID
} // namespace
