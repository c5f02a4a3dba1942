// A project's defects workflow as the site app watches it: re-read every 10 s while watched,
// never once nobody watches, and read leniently.
#include "features/mobile/data/mobile_defects_workflow.h"

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/backend_test_client.h"
#include "core/json/json.h"
#include "core/project_state/shared_project_state.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "features/actions/data/saving/fault_proxy.h"
#include "support/fake_clock.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <atomic>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using corvane::testing::BackendEnvironment;
using corvane::testing::BackendFixture;
using corvane::testing::FaultProxy;
using corvane::testing::TestUser;
using corvane::testing::waitFor;
using projects::DefectsWorkflowStage;
using projects::DefectsWorkflowState;

// Watches the defects workflow provider through a proxy that counts reads of app_settings, while a
// fake clock moves the polling on. SetUp points the app-wide client at the proxy, storeElsewhere
// changes the row by SQL without passing through it, and the tests observe what a
// ProviderContainer makes of the change. The count is raised in the proxy's observer and read by
// the test, hence the atomic. Polling lasts as long as a subscription is open, so the tests hold
// on to theirs.
class MobileDefectsWorkflowTest : public ::testing::Test {
protected:
    void SetUp() override {
        closeAppPreferencesForTesting();
        async::runToCompletion(initialiseAppPlatform(), 30s);
        m_owner = m_fixture.createUser(QStringLiteral("defects-site"));
        m_workspace = m_fixture.createWorkspace(m_owner);
        m_project = m_fixture.createProject(m_workspace, QStringLiteral("Quay"), Json{{"status", "Defects Period"}});
        backend::SupabaseClientOptions options;
        options.url = QUrl(m_proxy.url());
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        auto client = std::make_unique<backend::SupabaseClient>(options);
        corvane::testing::callAs(*client, m_owner.token);
        backend::setSupabase(std::move(client));
        m_proxy.setObserver([this](const FaultProxy::Exchange& exchange) {
            // Counts GETs on this one table, so other traffic of the client does not blur the
            // number of workflow reads.
            if (exchange.request.method == "GET" && exchange.request.isTable("app_settings")) {
                ++m_reads;
            }
        });
    }
    void TearDown() override {
        // Taken off first, because the observer captures this fixture and must not run while it is
        // being dismantled.
        m_proxy.setObserver({});
        backend::setSupabase(nullptr);
        closeAppPreferencesForTesting();
    }

    // The document as another device saves it: straight into the row.
    void storeElsewhere(const QString& valueSql, const QString& value) {
        // The key comes from the app's own function, so the row is the one the provider looks up.
        const QString id = sharedProjectStateRemoteKey(SharedProjectState::Defects, m_project);
        // Deleting before inserting works whether or not a row is there yet.
        m_fixture.sql(QStringLiteral("DELETE FROM app_settings WHERE id = $1 RETURNING id"), {id});
        // valueSql is spliced into the statement while the value itself is bound as $2. The caller
        // thereby chooses the shape: $2::jsonb stores an object, to_jsonb($2::text) a JSON string.
        m_fixture.sql(QStringLiteral("INSERT INTO app_settings (id, value) VALUES ($1, %1) RETURNING id").arg(valueSql),
                      {id, value});
    }
    static QString documentAt(DefectsWorkflowStage stage) {
        DefectsWorkflowState state;
        state.stage = stage;
        return json::dump(state.toJson());
    }
    // Waits for a value that is neither loading nor reloading, so one kept from before a reload is
    // not taken for the outcome. After 20 s without such a value the result is empty.
    std::optional<DefectsWorkflowState> settled(ProviderContainer& container) {
        std::optional<DefectsWorkflowState> state;
        waitFor([&] {
            const AsyncValue<DefectsWorkflowState> value = container.read(mobileDefectsWorkflowProvider(m_project));
            if (!value.isLoading() && !value.isReloading() && value.valueIfAny()) {
                state = *value.valueIfAny();
                return true;
            }
            return false;
        }, 20000);
        return state;
    }

    corvane::testing::TempAppData m_appData;
    corvane::testing::FakeClock m_clock;
    BackendFixture m_fixture;
    FaultProxy m_proxy{QUrl(BackendEnvironment::get().url)};
    std::atomic<int> m_reads{0};
    TestUser m_owner;
    QString m_workspace;
    QString m_project;
};

TEST_F(MobileDefectsWorkflowTest, aStageSavedElsewhereIsSeenWithinOnePeriodWhileWatchedAndNothingIsReadAfterwards) {
    storeElsewhere(QStringLiteral("$2::jsonb"), documentAt(DefectsWorkflowStage::ArrangeMeeting));
    ProviderContainer container;
    std::optional<DefectsWorkflowStage> seen;
    Subscription watching = container.listen(
        mobileDefectsWorkflowProvider(m_project),
        [&](const AsyncValue<DefectsWorkflowState>& value) {
            // Null while there is no value yet, so seen stays empty or keeps the last stage.
            if (const DefectsWorkflowState* state = value.valueIfAny()) {
                seen = state->stage;
            }
        },
        true);
    ASSERT_TRUE(waitFor([&] { return seen == DefectsWorkflowStage::ArrangeMeeting; }, 20000));

    storeElsewhere(QStringLiteral("$2::jsonb"), documentAt(DefectsWorkflowStage::SnaggingArranged));
    // One second short of the 10 s period, so the new stage must not show yet. The wait below has
    // a condition that never holds; it gives an early read 300 ms to betray itself.
    m_clock.advance(9s);
    waitFor([] { return false; }, 300);
    EXPECT_EQ(seen, DefectsWorkflowStage::ArrangeMeeting);
    // Completes the period: 9 s + 1 s = 10 s.
    m_clock.advance(1s);
    EXPECT_TRUE(waitFor([&] { return seen == DefectsWorkflowStage::SnaggingArranged; }, 20000));

    watching.close();
    // Lets a read already under way finish before the count is taken, or it would look like one
    // made after closing.
    waitFor([] { return false; }, 300);
    const int readsBefore = m_reads;
    // No call left on the clock means that the polling was cancelled and its results are not
    // merely ignored. The 60 s that follow would have held six periods.
    EXPECT_EQ(m_clock.pendingCalls(), 0);
    m_clock.advance(60s);
    waitFor([] { return false; }, 500);
    EXPECT_EQ(m_reads, readsBefore);
}

TEST_F(MobileDefectsWorkflowTest, anUnreadableDocumentIsTheDefaultState) {
    // The column still holds valid JSON, a string, but its text is not a workflow document.
    storeElsewhere(QStringLiteral("to_jsonb($2::text)"), QStringLiteral("{not a document"));
    ProviderContainer container;
    // The listener does nothing; it keeps the provider watched while settled reads it.
    Subscription watching = container.listen(mobileDefectsWorkflowProvider(m_project),
                                             [](const AsyncValue<DefectsWorkflowState>&) {});
    const std::optional<DefectsWorkflowState> state = settled(container);
    ASSERT_TRUE(state);
    EXPECT_EQ(*state, DefectsWorkflowState{});
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
