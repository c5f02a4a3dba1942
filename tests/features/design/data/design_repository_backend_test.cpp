// The company's procurement route read from the local backend by its source.
#include "features/design/data/design_providers.h"

#include "backend/support/backend_fixture.h"
#include "core/async/completion.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_client.h"
#include "core/state/provider_container.h"
#include "features/actions/data/saving/fault_proxy.h"
#include "features/auth/data/auth_providers.h"
#include "features/workspaces/data/workspace_providers.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <memory>

namespace corvane::design {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::BackendEnvironment;
using corvane::testing::BackendFixture;
using corvane::testing::FaultProxy;
using corvane::testing::TestUser;
using corvane::testing::waitFor;

Completion<std::optional<workspaces::Workspace>>& chosenWorkspace() {
    static Completion<std::optional<workspaces::Workspace>> chosen;
    return chosen;
}

QCoro::Task<std::optional<workspaces::Workspace>> awaitChosenWorkspace(Ref) {
    const Completion<std::optional<workspaces::Workspace>> chosen = chosenWorkspace();
    co_return co_await chosen;
}

std::unique_ptr<backend::SupabaseClient> clientOf(const FaultProxy& proxy, const TestUser& user) {
    backend::SupabaseClientOptions options;
    options.url = QUrl(proxy.url());
    options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    auto client = std::make_unique<backend::SupabaseClient>(options);
    corvane::testing::callAs(*client, user.token);
    return client;
}

// The device's client replaced while the route waits for the active company (a sign-out and
// sign-in meanwhile): the read of the load that was waiting goes on the connection it started
// with, now without a session, so the row rules keep the company's row out; it may go neither
// through the freed client nor as the client installed in its place. Only the load the company's
// arrival starts again, on the client of the moment, reads the row.
// The client member is built again when the company arrives, as the load that arrival starts is:
// that load is handed the client of the moment, and the freed one is never handed out.
TEST(CompanyProcurementRoute, aLoadWhoseClientIsReplacedWhileWaitingReadsNothingAsTheNewClient) {
    const BackendFixture fixture;
    const TestUser owner = fixture.createUser(QStringLiteral("designer"));
    const QString workspaceId = fixture.createWorkspace(owner, QStringLiteral("Harbour"));
    fixture.insert(QStringLiteral("workspace_procurement_preferences"),
                   Json{{"workspace_id", workspaceId.toStdString()}, {"mode", "designBuild"}});
    FaultProxy proxy{QUrl(BackendEnvironment::get().url)};
    int reads = 0;
    int readsOfTheRow = 0;
    proxy.setObserver([&](const FaultProxy::Exchange& exchange) {
        if (exchange.request.method == "GET" &&
            exchange.request.isTable("workspace_procurement_preferences")) {
            ++reads;
            readsOfTheRow += exchange.backendBody.contains("designBuild") ? 1 : 0;
        }
    });
    chosenWorkspace() = {};
    std::unique_ptr<backend::SupabaseClient> client = clientOf(proxy, owner);
    backend::SupabaseClient* clientOfTheMoment = client.get();
    ProviderContainer container;
    container.overrideWith(auth::supabaseProvider, [&clientOfTheMoment](Ref ref) {
        ref.watch(workspaces::activeWorkspaceProvider);
        return clientOfTheMoment;
    });
    container.overrideWith(workspaces::activeWorkspaceProvider, awaitChosenWorkspace);
    const auto held = container.listen(companyProcurementProvider, nullptr);
    // The load runs up to its wait for the company.
    waitFor([] { return false; }, 100);

    client.reset();
    client = clientOf(proxy, owner);
    clientOfTheMoment = client.get();
    chosenWorkspace().setValue(workspaces::Workspace{workspaceId, QStringLiteral("Harbour"), {}, {}});
    ASSERT_TRUE(waitFor([&] { return reads >= 2 && !container.read(companyProcurementProvider).isLoading(); },
                        10000));
    waitFor([] { return false; }, 100);
    EXPECT_EQ(readsOfTheRow, reads - 1) << "the waiting load read as the new client";
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::design
