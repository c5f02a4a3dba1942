// The watched programme sources against the local backend: the document, whether there is one,
// and the project record.
#include "features/programme/data/programme_device.h"
#include "features/programme/data/programme_project_provider.h"
#include "features/programme/data/programme_state_provider.h"
#include "features/programme/data/programme_state_storage_shared.h"

#include "core/backend/backend_test_client.h"
#include "core/state/provider_container.h"
#include "core/sync/sync_pulses.h"
#include "features/projects/data/projects_providers.h"
#include "features/workspaces/data/workspace_member_session.h"
#include "support/wait_for.h"

#include <QUuid>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

const Json kStoredProgramme = Json::parse(R"({"version":1,"tasks":[{"id":1,"name":"Scaffold"}]})");

// Every value the document source showed, in order.
struct DocumentTrail {
    QList<std::optional<QString>> shown;
    Subscription subscription;

    // The callback captures this, so a trail must stay where it was constructed; copying or moving
    // it would leave the callback writing to the old object.
    DocumentTrail(ProviderContainer& container, const QString& projectId) {
        subscription = container.listen(
            programmeStateJsonProvider(projectId),
            [this](const AsyncValue<std::optional<QString>>& value) {
                // States without data, such as the first loading, are skipped. A loaded answer of
                // "no document" does have data and is recorded as nullopt.
                if (value.hasData()) {
                    shown << value.value();
                }
            },
            true);
    }
};

// Lets the replies of requests already answered by the backend reach the client.
void settle() {
    // The condition is never true, so this waits out the full 300 ms. Tests call it before
    // asserting that nothing more arrived, which a wait for a condition cannot show.
    waitFor([] { return false; }, 300);
}

// A copy equal to the loaded text is shown once, an older one is followed by the loaded text, and
// a blank one counts as no copy, so the blank never appears in the trail.
TEST(ProgrammeStateJsonProvider, showsTheCopyFirstThenTheLoadedDocumentOnlyWhenItDiffers) {
    ProgrammeDevice device;
    const QString site = device.project();
    device.storeRow(site, kStoredProgramme);
    const QString stored = *awaitDone(loadProgrammeStateJson(site)); // as the backend gives it back
    const QString stale = QStringLiteral("{\"version\":1,\"tasks\":[]}");

    const struct {
        const char* name;
        std::optional<QString> copy;
        QList<std::optional<QString>> shown;
    } cases[] = {
        {"the same copy", stored, {stored}},
        {"an older copy", stale, {stale, stored}},
        {"a blank copy", QStringLiteral(" "), {stored}},
        {"no copy", std::nullopt, {stored}},
    };
    // Declared outside the loop because the observer, set once for all cases, holds it by
    // reference. Setting the observer replaces the device's own count of programme writes.
    bool answered = false;
    device.proxy.setObserver([&](const FaultProxy::Exchange& exchange) {
        answered |= exchange.request.isTable("programme_states");
    });
    for (const auto& c : cases) {
        answered = false;
        if (c.copy) {
            awaitDone(writeAppSetting(programmeStateCacheKey(site), *c.copy));
        } else {
            awaitDone(removeAppSetting(programmeStateCacheKey(site)));
        }
        // A new container for each case, so that no provider state from the case before can stand
        // in for the copy or the load.
        ProviderContainer container;
        DocumentTrail trail(container, site);
        // Both conditions are needed. With the same copy the single value is shown before the
        // backend answers, so the size alone would end the wait too early to notice a wrong second
        // value; settle() then gives that value time to arrive.
        EXPECT_TRUE(waitFor([&] { return answered && trail.shown.size() >= c.shown.size(); })) << c.name;
        settle();
        EXPECT_EQ(trail.shown, c.shown) << c.name;
    }
}

TEST(ProgrammeStateJsonProvider, showsNoneAfterTheCopyOnceTheRowIsGone) {
    ProgrammeDevice device;
    const QString site = device.project();
    device.storeRow(site, kStoredProgramme);
    // This load also leaves the copy on the device, which is what both providers answer from
    // below.
    const QString stored = *awaitDone(loadProgrammeStateJson(site));
    ProviderContainer container;
    DocumentTrail trail(container, site);
    auto exists = container.listen(programmeStateExistsProvider(site), nullptr);
    const AsyncValue<bool> answered = container.read(programmeStateExistsProvider(site));
    ASSERT_TRUE(answered.hasData()) << "answered from the copy, before the network";
    EXPECT_TRUE(answered.value());
    settle();

    // Deleted directly in the database, so the device is not told and keeps its copy until the
    // next load finds no row.
    device.fixture.sql(
        QStringLiteral(
            "DELETE FROM public.programme_states WHERE project_id = $1::uuid RETURNING project_id"),
        {site});
    // The pulse makes the document source load again; the missing row then shows as nullopt and
    // the copy is removed with it.
    container.update(backgroundSyncPulseProvider, [](int pulse) { return pulse + 1; });
    EXPECT_TRUE(waitFor([&] { return trail.shown.size() == 2; }));
    settle();
    EXPECT_EQ(trail.shown, (QList<std::optional<QString>>{stored, std::nullopt}));
    EXPECT_FALSE(readCachedProgrammeStateJson(site));
    EXPECT_TRUE(waitFor([&] {
        const AsyncValue<bool> now = container.read(programmeStateExistsProvider(site));
        // A refreshing provider can still hold its earlier value, so the answer counts once it is
        // no longer busy.
        return now.hasData() && !now.isBusy() && !now.value();
    }));
}

TEST(ProgrammeStateJsonProvider, aSyncPulseDuringItsLoadStartsNoSecondOne) {
    ProgrammeDevice device;
    const QString site = device.project();
    device.storeRow(site, kStoredProgramme);
    int reads = 0;
    device.proxy.setObserver(
        [&](const FaultProxy::Exchange& exchange) { reads += exchange.request.isTable("programme_states"); });
    ProviderContainer container;
    DocumentTrail trail(container, site);
    // Sent straight after the listen, with no waiting between, so the first load is still under
    // way. One read in total shows that the pulse was dropped rather than queued behind that load.
    container.update(backgroundSyncPulseProvider, [](int pulse) { return pulse + 1; });
    EXPECT_TRUE(waitFor([&] { return trail.shown.size() == 1; }));
    settle();
    EXPECT_EQ(reads, 1);

    // Loaded, it runs again on the next pulse.
    container.update(backgroundSyncPulseProvider, [](int pulse) { return pulse + 1; });
    EXPECT_TRUE(waitFor([&] { return reads == 2; }));
}

TEST(ProgrammeStateExistsProvider, waitsForTheNetworkWithoutACopy) {
    ProgrammeDevice device;
    const QString blank = device.project();
    const QString stored = device.project();
    const QString none = device.project();
    // The row exists but its document is the JSON string " ", so existence is judged by a
    // non-blank document and not by the row: the expected answer is false, as for the project with
    // no row.
    device.storeRow(blank, Json(" "));
    device.storeRow(stored, kStoredProgramme);
    ProviderContainer container;
    for (const auto& [projectId, expected] :
         {std::pair{blank, false}, std::pair{stored, true}, std::pair{none, false}}) {
        auto watching = container.listen(programmeStateExistsProvider(projectId), nullptr);
        // Read before anything has waited, so no reply can have arrived: without a copy the
        // provider must say loading, not a premature false.
        EXPECT_TRUE(container.read(programmeStateExistsProvider(projectId)).isLoading());
        EXPECT_EQ(awaitDone(container.future(programmeStateExistsProvider(projectId))), expected);
    }
}

TEST(ProgrammeProjectProvider, answersFromTheProjectsRegisterElseFromItsOwnRequest) {
    ProgrammeDevice device;
    const QString site = device.project(QStringLiteral("Riverside flats"));
    ProviderContainer container;
    const workspaces::Workspace workspace{device.workspaceId, QStringLiteral("Acme Build"), {}, {}};
    actAsWorkspaceMember(container, backend::supabase(), device.owner, workspace);

    // Nothing loaded yet: the single request, loading first, then its failure for an unknown id.
    const QString unknown = QUuid::createUuid().toString(QUuid::WithoutBraces);
    auto watchingUnknown = container.listen(programmeProjectProvider(unknown), nullptr);
    EXPECT_TRUE(container.read(programmeProjectProvider(unknown)).isLoading());
    EXPECT_TRUE(waitFor([&] { return container.read(programmeProjectProvider(unknown)).hasError(); }));

    auto watchingRegister = container.listen(projects::projectsProvider, nullptr);
    awaitDone(container.future(projects::projectsProvider));
    // Taken after the register has loaded, so its own requests are not counted. The provider must
    // then have data on the first read, and the count must be unchanged after settle(), which
    // gives a stray request time to show up.
    const int before = device.proxy.requestCount();
    auto watching = container.listen(programmeProjectProvider(site), nullptr);
    const AsyncValue<projects::Project> project = container.read(programmeProjectProvider(site));
    ASSERT_TRUE(project.hasData());
    EXPECT_EQ(project.value().projectName, QStringLiteral("Riverside flats"));
    settle();
    EXPECT_EQ(device.proxy.requestCount(), before);
}

} // namespace CORVANE_UNIT_ID
} // namespace
