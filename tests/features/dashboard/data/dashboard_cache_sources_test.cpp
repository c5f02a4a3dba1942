// The dashboard's sources over stand-in live sources: what they show while the live values load,
// fail, arrive and reload, and what they leave on the device.
#include "features/dashboard/data/dashboard_cache_providers.h"

#include "features/dashboard/domain/dashboard_cache_json.h"

#include "core/async/run_to_completion.h"
#include "core/async/tasks.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "features/auth/data/auth_providers.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/preconstruction/data/preconstruction_providers.h"
#include "features/projects/data/projects_providers.h"
#include "features/workspaces/data/workspace_providers.h"
#include "support/fake_clock.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace corvane;
using namespace corvane::dashboard;
using corvane::permissions::WorkspaceMember;
using corvane::preconstruction::PotentialLeadSummary;
using corvane::preconstruction::PreconstructionTenderSummary;
using corvane::projects::Project;
using corvane::workspaces::Workspace;

namespace {
namespace CORVANE_UNIT_ID {

// Reads the dashboard's providers while the live providers beneath them are overridden with
// sources the test controls. A test stores a copy on a CacheDevice, overrides the live providers,
// uses bringToState to settle them in a chosen state, and only then reads the dashboard provider.
// It then checks both the AsyncValue shown and the setting left in the preferences. The order
// matters, since a dashboard read may serve the stored copy or replace it. CacheDevice also fixes
// the clock and time zone, on which the stamped copies depend.
enum class LiveState { Loading, Value, Error, ReloadingValue };

const char* liveStateName(LiveState state) {
    switch (state) {
    case LiveState::Loading: return "loading";
    case LiveState::Value: return "value";
    case LiveState::Error: return "error";
    case LiveState::ReloadingValue: return "reloading with a value";
    }
    // Reached only by a value outside the enum. The switch has no default, so compilers can warn
    // when a new state lacks a name.
    return "";
}

// A stand-in live source: loads forever, fails, or gives its value, as the test sets it.
template<typename T> struct LiveSource {
    // The test and the override share this object through a shared_ptr, so a change made here is
    // seen by the next load that starts, not by one already past its checks.
    LiveState state = LiveState::Loading;
    T value{};
    // Holds a load open although the state is Value. That is how a reload can be kept running over
    // a value that has already arrived.
    bool pending = false;
};

// The pointer is taken by value, so the suspended coroutine keeps the source alive by itself. The
// error check comes first, so a source in the Error state fails even when pending is set. The
// exception is delivered through the task when it is awaited.
template<typename T> QCoro::Task<T> liveLoad(std::shared_ptr<LiveSource<T>> source) {
    if (source->state == LiveState::Error) {
        throw std::runtime_error("The live load failed");
    }
    if (source->state == LiveState::Loading || source->pending) {
        QCoro::Task<void> waiting = delay(std::chrono::hours(24)); // the fake clock never gets there
        co_await std::move(waiting);
    }
    T result = source->value;
    co_return result;
}

// Zone, temporary data and clock are members, so they are in place before the constructor body
// opens the preferences, and the destructor closes these before the members go. Tests declare the
// device first so that it outlives their containers.
struct CacheDevice {
    CacheDevice() {
        closeAppPreferencesForTesting();
        async::runToCompletion(initialiseAppPlatform(), std::chrono::seconds(10));
    }
    ~CacheDevice() { closeAppPreferencesForTesting(); }
    corvane::testing::ZoneScope london{"Europe/London"};
    corvane::testing::TempAppData appData;
    // Ages of copies are counted in seconds from this moment, so the clock must stand still. The
    // stamp 2026-07-01T10:00:00.000000 expected further down is this time.
    corvane::testing::FakeClock clock{DateTime::parse(QStringLiteral("2026-07-01T10:00:00")).value()};
};

// Takes raw text and not a value, so that a test can also store a copy that cannot be read. It
// waits for the write, so the copy is there before any provider looks for it.
void storeCache(const QString& key, const QString& text) {
    async::runToCompletion(writeAppSetting(key, text), std::chrono::seconds(10));
}

// Puts the stand-in into its state; a reloading value is first settled, then reloaded.
template<typename T, typename P>
void bringToState(ProviderContainer& container, const P& live, const std::shared_ptr<LiveSource<T>>& source,
                  LiveState state) {
    // The ASSERT macros below return from this helper only. After a failure the calling test is
    // marked failed but carries on.
    if (state == LiveState::ReloadingValue) {
        source->state = LiveState::Value;
        // Clears what an earlier reload may have left, otherwise the first load would never
        // finish.
        source->pending = false;
        container.read(live);
        ASSERT_TRUE(corvane::testing::waitFor([&] { return container.read(live).hasData(); }));
        // Must be set before the provider is invalidated and read again, because a load looks at
        // it once, when it starts. Set later, the reload would finish and the state would be a
        // plain value.
        source->pending = true;
        container.invalidate(live);
        ASSERT_TRUE(container.read(live).isReloading());
        return;
    }
    // The state is set before the read, since that read starts the load. A Loading source is not
    // waited for, as it would only run into the timeout.
    source->state = state;
    container.read(live);
    if (state != LiveState::Loading) {
        ASSERT_TRUE(corvane::testing::waitFor([&] { return !container.read(live).isLoading(); }));
    }
}

// The workspace id is used exactly as given, so a test can pass an empty or blank one.
Project cacheProject(const char* id, const char* workspaceId) {
    Project project;
    project.id = QString::fromLatin1(id);
    project.projectName = QStringLiteral("Project ") + project.id;
    project.workspaceId = QString::fromLatin1(workspaceId);
    return project;
}

struct ProjectsFixture {
    std::shared_ptr<LiveSource<QList<Project>>> live = std::make_shared<LiveSource<QList<Project>>>();
    ProviderContainer container;
    // Passing nullopt or an empty id gives a fixture without a signed-in user.
    explicit ProjectsFixture(std::optional<QString> userId = QStringLiteral("u1")) {
        container.overrideWithValue(auth::currentUserIdProvider, userId);
        // The override captures a copy of the shared pointer and not the fixture, so a load never
        // depends on the fixture's address. The value can still be set later through live, as long
        // as that happens before the provider is read.
        auto source = live;
        container.overrideWith(projects::projectsProvider, [source](Ref) { return liveLoad(source); });
    }
};

TEST(DashboardCacheSources, theProjectsListShowsTheLiveValueWritesItAndFallsBackOnItsCopy) {
    const QString key = dashboardProjectsCacheKey(QStringLiteral("u1"));
    // The literal pins the key. Were it to change, copies already on a device would no longer be
    // found.
    EXPECT_EQ(key, QStringLiteral("corvane.dashboard.projects.v2.u1"));
    const QList<Project> cached{cacheProject("c1", "w1")};
    const QList<Project> liveList{cacheProject("p1", "w1"), cacheProject("p2", "w1")};
    // Any live value wins over a stored copy, even while it is being reloaded. The copy, c1, shows
    // only when the live source is loading or has failed, and without a copy the live state itself
    // comes through.
    struct Case {
        LiveState state;
        bool stored;
        AsyncValue<QList<Project>>::Status shown;
        const char* firstId;
    } cases[] = {
        {LiveState::Value, false, AsyncValue<QList<Project>>::Status::Data, "p1"},
        {LiveState::Value, true, AsyncValue<QList<Project>>::Status::Data, "p1"},
        {LiveState::ReloadingValue, true, AsyncValue<QList<Project>>::Status::Data, "p1"},
        {LiveState::Loading, false, AsyncValue<QList<Project>>::Status::Loading, nullptr},
        {LiveState::Loading, true, AsyncValue<QList<Project>>::Status::Data, "c1"},
        {LiveState::Error, true, AsyncValue<QList<Project>>::Status::Data, "c1"},
        {LiveState::Error, false, AsyncValue<QList<Project>>::Status::Error, nullptr},
    };
    for (const Case& c : cases) {
        CacheDevice device;
        if (c.stored) {
            storeCache(key, projectsCacheText(cached));
        }
        // The copy is stored before the container exists, so the provider's first read already
        // finds it.
        ProjectsFixture fixture;
        fixture.live->value = liveList;
        bringToState(fixture.container, projects::projectsProvider, fixture.live, c.state);
        const AsyncValue<QList<Project>> shown = fixture.container.read(dashboardProjectsProvider);
        const std::string label = std::string(liveStateName(c.state)) + (c.stored ? ", stored" : ", nothing stored");
        EXPECT_EQ(shown.status(), c.shown) << label;
        // Holds for the reloading case as well: the live source is still reloading at this point,
        // but the dashboard shows its value as settled.
        EXPECT_FALSE(shown.isReloading()) << label;
        if (c.firstId) {
            // The first id tells the two lists apart: p1 is live and c1 is the copy.
            EXPECT_EQ(shown.value().first().id, QString::fromLatin1(c.firstId)) << label;
        }
        const bool live = c.state == LiveState::Value || c.state == LiveState::ReloadingValue;
        // Read straight after the provider with no wait between, so the written copy has to be
        // visible as soon as the provider's read returns.
        const std::optional<QString> after = readAppSetting(key);
        if (live) {
            EXPECT_EQ(after, std::optional(projectsCacheText(liveList))) << label;
        } else {
            // Without a live value nothing is created or removed: a stored copy is still there,
            // and a missing one stays missing.
            EXPECT_EQ(after.has_value(), c.stored) << label;
        }
    }
}

TEST(DashboardCacheSources, anUnreadableProjectsCopyIsIgnoredWholeAndKept) {
    const QString key = dashboardProjectsCacheKey(QStringLiteral("u1"));
    // Builds an array of three elements from a good project, an archived one and the number 7.
    // Only the first may be shown, hence the expected count of 1.
    Json archivedAndOdd = json::parse(projectsCacheText({cacheProject("p1", "w1")}));
    Project archived = cacheProject("p2", "w1");
    archived.archivedAt = DateTime::parse(QStringLiteral("2026-01-01T00:00:00Z"));
    archivedAndOdd.push_back(archived.toCacheJson());
    archivedAndOdd.push_back(Json(7));
    // Two kinds of bad element are treated differently. An archived project or a non-object is
    // dropped and the rest is used, while an object that cannot be read as a project, such as one
    // with only an id, makes the whole copy unusable.
    struct Case {
        const char* label;
        QString text;
        int shownProjects; // -1: the live state shows
    } cases[] = {
        {"blank", QStringLiteral("  "), -1},
        {"not JSON", QStringLiteral("[{"), -1},
        {"an object", QStringLiteral("{}"), -1},
        {"a refused element", QStringLiteral(R"([{"id":"p1"}])"), -1},
        {"archived and non-object elements", json::dump(archivedAndOdd), 1},
    };
    for (const Case& c : cases) {
        CacheDevice device;
        storeCache(key, c.text);
        ProjectsFixture fixture;
        // With the live source failed, the outcome shows whether the copy was used: data if it
        // was, the live error if it was ignored.
        bringToState(fixture.container, projects::projectsProvider, fixture.live, LiveState::Error);
        const AsyncValue<QList<Project>> shown = fixture.container.read(dashboardProjectsProvider);
        if (c.shownProjects < 0) {
            EXPECT_TRUE(shown.hasError()) << c.label;
        } else {
            ASSERT_TRUE(shown.hasData()) << c.label;
            EXPECT_EQ(shown.value().size(), c.shownProjects) << c.label;
        }
        // The text must be unchanged to the letter, so reading neither deletes a bad copy nor
        // writes back a filtered one.
        EXPECT_EQ(readAppSetting(key), std::optional(c.text)) << c.label;
    }
}

TEST(DashboardCacheSources, withoutASignedInUserTheProjectsPassThroughAndNothingIsWritten) {
    // A missing user id and an empty one must behave the same.
    for (const std::optional<QString>& userId : {std::optional<QString>(), std::optional<QString>(QString())}) {
        for (const LiveState state : {LiveState::Loading, LiveState::ReloadingValue}) {
            CacheDevice device;
            // Stored under the key an empty user id would give. If the provider built its key from
            // that id, it would find this copy and show c1 in place of the loading state.
            storeCache(dashboardProjectsCacheKey(QString()), projectsCacheText({cacheProject("c1", "w1")}));
            ProjectsFixture fixture(userId);
            fixture.live->value = {cacheProject("p1", "w1")};
            bringToState(fixture.container, projects::projectsProvider, fixture.live, state);
            const AsyncValue<QList<Project>> shown = fixture.container.read(dashboardProjectsProvider);
            if (state == LiveState::Loading) {
                EXPECT_TRUE(shown.isLoading()) << liveStateName(state);
            } else {
                // Unlike the signed-in case, the reload stays visible, because the live state is
                // handed on as it is.
                EXPECT_TRUE(shown.isReloading()) << liveStateName(state);
                EXPECT_EQ(shown.value().first().id, QStringLiteral("p1"));
            }
            // The one key is the copy stored above, so a live p1 list has not been saved under
            // another key.
            EXPECT_EQ(appSettingKeys().size(), 1) << liveStateName(state);
        }
    }
}

// Both sources start out holding nullopt. Brought to Value without further setup, they settle as a
// finished load that found no workspace and no member.
struct StampedFixture {
    std::shared_ptr<LiveSource<std::optional<Workspace>>> workspace =
        std::make_shared<LiveSource<std::optional<Workspace>>>();
    std::shared_ptr<LiveSource<std::optional<WorkspaceMember>>> member =
        std::make_shared<LiveSource<std::optional<WorkspaceMember>>>();
    ProviderContainer container;
    StampedFixture() {
        container.overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(QStringLiteral("u1")));
        auto workspaceSource = workspace;
        container.overrideWith(workspaces::activeWorkspaceProvider, [workspaceSource](Ref) { return liveLoad(workspaceSource); });
        auto memberSource = member;
        container.overrideWith(permissions::currentWorkspaceMemberProvider, [memberSource](Ref) { return liveLoad(memberSource); });
    }
};

WorkspaceMember cacheMember(const char* id, const char* workspaceId) {
    WorkspaceMember member;
    member.id = QString::fromLatin1(id);
    member.workspaceId = QString::fromLatin1(workspaceId);
    // The same user the fixtures sign in, so the member belongs to the user whose id is in the
    // cache key.
    member.userId = QStringLiteral("u1");
    member.storedDisplayName = QStringLiteral("Ann");
    return member;
}

TEST(DashboardCacheSources, theWorkspaceAndMemberCopiesServeOnlyWhileLoadingAndForFifteenMinutes) {
    const QString workspaceKey = dashboardWorkspaceCacheKey(QStringLiteral("u1"));
    const QString memberKey = dashboardMemberCacheKey(QStringLiteral("w1"), QStringLiteral("u1"));
    EXPECT_EQ(memberKey, QStringLiteral("corvane.dashboard.member.v1.w1.u1"));
    const Workspace cachedWorkspace{QStringLiteral("w1"), QStringLiteral("Cached"), std::nullopt, std::nullopt};
    // The limit is inclusive: a copy 900 seconds old is served and one of 901 is not. A negative
    // age is a stamp in the future, which still counts as fresh. After an error or a finished
    // empty load even a new copy is not used, unlike the projects list, which falls back on its
    // copy after an error.
    struct Case {
        LiveState state;
        bool settledEmpty;
        qint64 ageSeconds;
        bool fromCopy;
    } cases[] = {
        {LiveState::Loading, false, 0, true},
        {LiveState::Loading, false, 900, true},
        {LiveState::Loading, false, 901, false},
        {LiveState::Loading, false, -3600, true},
        {LiveState::Error, false, 0, false},
        {LiveState::Value, true, 0, false},
    };
    for (const Case& c : cases) {
        CacheDevice device;
        // With the clock at 10:00:00, an age of 900 gives 09:45:00, 901 gives 09:44:59 and -3600
        // gives 11:00:00.
        const DateTime writtenAt = device.clock.now().addSeconds(-c.ageSeconds);
        storeCache(workspaceKey, json::dump(stampedCacheJson("workspace", workspaceCacheJson(cachedWorkspace), writtenAt)));
        storeCache(memberKey, json::dump(stampedCacheJson("member", memberCacheJson(cacheMember("m1", "w1")), writtenAt)));
        StampedFixture fixture;
        // No value is set on either source, so the Value case is a live answer of nothing, which
        // must not be covered up by the copy.
        bringToState(fixture.container, workspaces::activeWorkspaceProvider, fixture.workspace, c.state);
        bringToState(fixture.container, permissions::currentWorkspaceMemberProvider, fixture.member, c.state);
        const std::string label = std::string(liveStateName(c.state)) + " " + std::to_string(c.ageSeconds) + " s";
        const auto workspace = fixture.container.read(dashboardActiveWorkspaceProvider);
        const auto member = fixture.container.read(dashboardCurrentMemberProvider(QStringLiteral("w1")));
        if (c.fromCopy) {
            // The provider's value is itself optional, so having data is not enough: a loaded
            // nullopt has data too.
            ASSERT_TRUE(workspace.hasData() && workspace.value()) << label;
            EXPECT_EQ(*workspace.value(), cachedWorkspace) << label;
            ASSERT_TRUE(member.hasData() && member.value()) << label;
            EXPECT_EQ(member.value()->id, QStringLiteral("m1")) << label;
        } else {
            // The live status must come through unchanged, so an error stays an error and a load
            // stays a load.
            EXPECT_EQ(workspace.status(), fixture.container.read(workspaces::activeWorkspaceProvider).status()) << label;
            EXPECT_FALSE(workspace.hasData() && workspace.value()) << label;
            EXPECT_FALSE(member.hasData() && member.value()) << label;
        }
        // Nothing live to keep: the copies stay as they were.
        EXPECT_TRUE(readAppSetting(workspaceKey)) << label;
        EXPECT_TRUE(readAppSetting(memberKey)) << label;
    }
}

TEST(DashboardCacheSources, aLiveWorkspaceAndMemberAreStampedAndAMemberOfAnotherWorkspacePassesThrough) {
    CacheDevice device;
    StampedFixture fixture;
    fixture.workspace->value = Workspace{QStringLiteral("w1"), QStringLiteral("North"), std::nullopt, std::nullopt};
    fixture.member->value = cacheMember("m1", "w1");
    // A reloading source is used so that one read shows two things: the live value is written, and
    // the reload is hidden.
    bringToState(fixture.container, workspaces::activeWorkspaceProvider, fixture.workspace, LiveState::ReloadingValue);
    bringToState(fixture.container, permissions::currentWorkspaceMemberProvider, fixture.member, LiveState::ReloadingValue);
    const auto workspace = fixture.container.read(dashboardActiveWorkspaceProvider);
    EXPECT_TRUE(workspace.hasData() && !workspace.isReloading());
    // Compares the exact text, which fixes the order of the fields, the six decimals of the stamp,
    // and that missing values are written as null and not left out.
    EXPECT_EQ(readAppSetting(dashboardWorkspaceCacheKey(QStringLiteral("u1"))),
              std::optional(QStringLiteral(R"({"cached_at":"2026-07-01T10:00:00.000000","workspace":)"
                                           R"({"id":"w1","name":"North","created_by":null,"created_at":null}})")));
    const auto member = fixture.container.read(dashboardCurrentMemberProvider(QStringLiteral("w1")));
    EXPECT_TRUE(member.hasData() && !member.isReloading());
    // The clock has not moved since the write, so the copy's age is zero and it must count as
    // fresh.
    const std::optional<Json> written = freshDashboardCache(dashboardMemberCacheKey(QStringLiteral("w1"), QStringLiteral("u1")));
    ASSERT_TRUE(written);
    EXPECT_EQ(json::member(*written, "member"), memberCacheJson(cacheMember("m1", "w1")));

    // The live member belongs to w1 but w2 is asked for. The live state is passed on with its
    // reload still visible, and nothing is saved under w2, where it would later be served as that
    // workspace's member.
    const auto foreign = fixture.container.read(dashboardCurrentMemberProvider(QStringLiteral("w2")));
    EXPECT_TRUE(foreign.isReloading());
    EXPECT_EQ(foreign.value()->workspaceId, QStringLiteral("w1"));
    EXPECT_FALSE(readAppSetting(dashboardMemberCacheKey(QStringLiteral("w2"), QStringLiteral("u1"))));
}

TEST(DashboardCacheSources, leadsTendersAndAccountManagersFallBackOnCopiesOfTheFamilysWorkspace) {
    CacheDevice device;
    PotentialLeadSummary lead;
    lead.id = QStringLiteral("l1");
    // The copies hold little more than an id, so the names expected below, Lead opportunity and
    // Tender, are defaults filled in on reading.
    storeCache(dashboardLeadsCacheKey(QStringLiteral("w1")), QStringLiteral(R"([{"id":"l1"}])"));
    storeCache(dashboardTendersCacheKey(QStringLiteral("w1")), QStringLiteral(R"([{"id":"t1","value":null}])"));
    // The number 7 is not a string, yet the entry is kept and read as the text 7.
    storeCache(dashboardAccountManagersCacheKey(QStringLiteral("w1")), QStringLiteral(R"({"p1":"Ann","p2":7})"));
    // Here value is a string where the tender above has null. That makes the lead unreadable, so
    // w2 shows the live error although a copy is stored.
    storeCache(dashboardLeadsCacheKey(QStringLiteral("w2")), QStringLiteral(R"([{"id":"l1","value":"12"}])"));

    ProviderContainer container;
    auto leads = std::make_shared<LiveSource<QList<PotentialLeadSummary>>>();
    auto tenders = std::make_shared<LiveSource<QList<PreconstructionTenderSummary>>>();
    auto names = std::make_shared<LiveSource<AccountManagerNamesLoad>>();
    container.overrideWith(preconstruction::workspacePotentialLeadsProvider, [leads](Ref) { return liveLoad(leads); });
    container.overrideWith(preconstruction::workspacePreconstructionTendersProvider, [tenders](Ref) { return liveLoad(tenders); });
    // This live provider takes a workspace id, so its override does too. The lead and tender ones
    // take none, and for those only the dashboard provider's argument picks the copy.
    container.overrideWith(dashboardAccountManagerNamesRemoteProvider, [names](Ref, QString) { return liveLoad(names); });
    bringToState(container, preconstruction::workspacePotentialLeadsProvider, leads, LiveState::Error);
    // The tenders are left loading while the other two fail, so the fallback is seen in both
    // states.
    bringToState(container, preconstruction::workspacePreconstructionTendersProvider, tenders, LiveState::Loading);
    bringToState(container, dashboardAccountManagerNamesRemoteProvider(QStringLiteral("w1")), names, LiveState::Error);

    const auto cachedLeads = container.read(dashboardPotentialLeadsProvider(QStringLiteral("w1")));
    ASSERT_TRUE(cachedLeads.hasData());
    EXPECT_EQ(cachedLeads.value().first().name, QStringLiteral("Lead opportunity"));
    EXPECT_TRUE(container.read(dashboardPotentialLeadsProvider(QStringLiteral("w2"))).hasError());
    EXPECT_TRUE(readAppSetting(dashboardLeadsCacheKey(QStringLiteral("w2"))));
    // No copy was stored for w3, so the error comes through, and the copy of w1 is not borrowed.
    EXPECT_TRUE(container.read(dashboardPotentialLeadsProvider(QStringLiteral("w3"))).hasError());

    const auto cachedTenders = container.read(dashboardPreconstructionTendersProvider(QStringLiteral("w1")));
    ASSERT_TRUE(cachedTenders.hasData());
    EXPECT_EQ(cachedTenders.value().first().name, QStringLiteral("Tender"));

    const auto cachedNames = container.read(dashboardAccountManagerNamesProvider(QStringLiteral("w1")));
    ASSERT_TRUE(cachedNames.hasData());
    EXPECT_EQ(cachedNames.value(), (AccountManagerNames{{QStringLiteral("p1"), QStringLiteral("Ann")}, {QStringLiteral("p2"), QStringLiteral("7")}}));

    // A live value replaces the copy under the family's key.
    lead.name = QStringLiteral("Live");
    leads->value = {lead};
    bringToState(container, preconstruction::workspacePotentialLeadsProvider, leads, LiveState::ReloadingValue);
    EXPECT_EQ(container.read(dashboardPotentialLeadsProvider(QStringLiteral("w1"))).value().first().name, QStringLiteral("Live"));
    // The stored text now equals the live list, so the sparse copy from the start of the test has
    // been replaced whole and not merged.
    EXPECT_EQ(readAppSetting(dashboardLeadsCacheKey(QStringLiteral("w1"))), std::optional(leadsCacheText({lead})));
}

TEST(DashboardCacheSources, accountManagersThatCouldNotReachTheBackendKeepTheCopyUnderTheAllocations) {
    // A load can finish without having reached the backend, and then it holds just the device's
    // allocations. They are laid over the copy, so p1 Ann and p3 TBC both show, but the result is
    // not saved. After a real read the live names replace the copy entirely and p1 disappears.
    struct Case {
        const char* label;
        bool backendRead;
        bool stored;
        AccountManagerNames shown;
        bool rewritten;
    } cases[] = {
        {"read, over a copy", true, true, {{QStringLiteral("p3"), QStringLiteral("TBC")}}, true},
        {"unreachable, over a copy", false, true,
         {{QStringLiteral("p1"), QStringLiteral("Ann")}, {QStringLiteral("p3"), QStringLiteral("TBC")}}, false},
        {"unreachable, no copy", false, false, {{QStringLiteral("p3"), QStringLiteral("TBC")}}, false},
    };
    for (const Case& c : cases) {
        CacheDevice device;
        const QString key = dashboardAccountManagersCacheKey(QStringLiteral("w1"));
        const QString copy = QStringLiteral(R"({"p1":"Ann"})");
        if (c.stored) {
            storeCache(key, copy);
        }
        ProviderContainer container;
        auto names = std::make_shared<LiveSource<AccountManagerNamesLoad>>();
        names->value = AccountManagerNamesLoad{{{QStringLiteral("p3"), QStringLiteral("TBC")}}, c.backendRead};
        container.overrideWith(dashboardAccountManagerNamesRemoteProvider, [names](Ref, QString) { return liveLoad(names); });
        // The source settles with a value in all three cases, so only backendRead can tell the
        // provider that the names are incomplete.
        bringToState(container, dashboardAccountManagerNamesRemoteProvider(QStringLiteral("w1")), names, LiveState::Value);
        const auto shown = container.read(dashboardAccountManagerNamesProvider(QStringLiteral("w1")));
        ASSERT_TRUE(shown.hasData()) << c.label;
        EXPECT_EQ(shown.value(), c.shown) << c.label;
        const std::optional<QString> after = readAppSetting(key);
        if (c.rewritten) {
            EXPECT_EQ(after, std::optional(accountManagersCacheText(c.shown))) << c.label;
        } else {
            // Either the copy is untouched or there is still no key. Saving here would turn a
            // partial result into the copy used next time.
            EXPECT_EQ(after, c.stored ? std::optional(copy) : std::nullopt) << c.label;
        }
    }
}

TEST(DashboardCacheSources, theCachedWorkspaceIdSkipsBlankProjectWorkspaces) {
    // The active workspace comes first, even when projects are loaded. Only without one are the
    // projects searched, and with neither loaded there is no id.
    struct Case {
        const char* label;
        std::optional<Workspace> active;
        bool projectsLoaded;
        std::optional<QString> expected;
    } cases[] = {
        {"active workspace", Workspace{QStringLiteral("wa"), QStringLiteral("A"), std::nullopt, std::nullopt}, true,
         QStringLiteral("wa")},
        {"first non-blank project workspace", std::nullopt, true, QStringLiteral(" w2 ")},
        {"nothing loaded", std::nullopt, false, std::nullopt},
    };
    for (const Case& c : cases) {
        CacheDevice device;
        ProviderContainer container;
        auto workspace = std::make_shared<LiveSource<std::optional<Workspace>>>();
        workspace->value = c.active;
        auto projectList = std::make_shared<LiveSource<QList<Project>>>();
        // The empty id of p1 and the blank one of p2 are skipped, p3 matches, and p4 is not
        // reached. The id is returned as stored, so the spaces around w2 remain in the expected
        // value.
        projectList->value = {cacheProject("p1", ""), cacheProject("p2", "  "), cacheProject("p3", " w2 "), cacheProject("p4", "w4")};
        container.overrideWith(workspaces::activeWorkspaceProvider, [workspace](Ref) { return liveLoad(workspace); });
        container.overrideWith(projects::projectsProvider, [projectList](Ref) { return liveLoad(projectList); });
        // A case without an active workspace leaves the source loading, so the projects have to
        // serve before the workspace has been settled.
        bringToState(container, workspaces::activeWorkspaceProvider, workspace, c.active ? LiveState::Value : LiveState::Loading);
        bringToState(container, projects::projectsProvider, projectList, c.projectsLoaded ? LiveState::Value : LiveState::Loading);
        EXPECT_EQ(cachedWorkspaceId(container), c.expected) << c.label;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
