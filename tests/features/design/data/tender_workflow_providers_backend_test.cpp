// A tender's workflow map and the tender of a planning project, read from the local backend.
#include "features/design/data/tender_workflow_providers.h"

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_client.h"
#include "core/state/provider_container.h"
#include "features/actions/data/saving/fault_proxy.h"
#include "features/auth/data/auth_providers.h"

#include <gtest/gtest.h>

#include <memory>

namespace corvane::design {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::BackendEnvironment;
using corvane::testing::BackendFixture;
using corvane::testing::FaultProxy;
using corvane::testing::TestUser;
using corvane::testing::run;

// Seeds two tenders and a planning project, then reads them through the providers over a client
// whose traffic passes a counting proxy, so both the answers and the sending of a request can be
// checked. Valid ids come first, the count is then frozen, and ids that are not UUIDs must leave
// it unchanged. Last, a well-formed id without a row must throw instead of giving an empty map.
TEST(TenderWorkflowSources, mapsAndTendersOfRowsAndNothingAskedForOtherIds) {
    const BackendFixture fixture;
    const TestUser owner = fixture.createUser(QStringLiteral("workflow-owner"));
    const QString workspaceId = fixture.createWorkspace(owner, QStringLiteral("Workflow Co"));
    const QString projectId = fixture.createProject(workspaceId, QStringLiteral("Tender workspace"));
    const QString withMap = json::textOr(json::member(
        fixture.insert(QStringLiteral("intelligence_tenders"),
                       Json{{"workspace_id", workspaceId.toStdString()},
                            {"tender_name", "Mapped"},
                            {"workflow_exceptions", Json{{"step:isv:status", "na"}, {"bid_decision_pack", "kept"}}}}),
        "id"));
    const QString without = json::textOr(json::member(
        fixture.insert(QStringLiteral("intelligence_tenders"),
                       Json{{"workspace_id", workspaceId.toStdString()}, {"tender_name", "Bare"}}),
        "id"));
    // Only this tender is linked to the project, so the lookup by project below can give no other
    // id.
    fixture.sql(QStringLiteral("UPDATE public.intelligence_tenders SET planning_project_id = $1::uuid WHERE id = $2::uuid RETURNING id"),
                {projectId, withMap});

    // Set up after the rows are seeded, so the count starts with the providers' own reads.
    FaultProxy proxy{QUrl(BackendEnvironment::get().url)};
    int tenderReads = 0;
    proxy.setObserver([&](const FaultProxy::Exchange& exchange) {
        tenderReads += exchange.request.isTable("intelligence_tenders") ? 1 : 0;
    });
    backend::SupabaseClientOptions options;
    options.url = QUrl(proxy.url());
    options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    backend::SupabaseClient client(options);
    corvane::testing::callAs(client, owner.token);
    // The container holds a plain pointer to the client. Declared after it, the container is
    // destroyed first.
    ProviderContainer container;
    container.overrideWithValue(auth::supabaseProvider, &client);

    EXPECT_EQ(run(container.future(tenderWorkflowProvider(withMap))),
              (Json{{"step:isv:status", "na"}, {"bid_decision_pack", "kept"}}));
    EXPECT_EQ(run(container.future(tenderWorkflowProvider(without))), Json::object());
    EXPECT_EQ(run(container.future(projectTenderWorkflowProvider(projectId))), withMap);
    // A tender's id given as a project's is well formed but no tender is linked to it, so the
    // answer is nullopt and not an error.
    EXPECT_EQ(run(container.future(projectTenderWorkflowProvider(without))), std::nullopt);
    const int backendReads = tenderReads;

    EXPECT_EQ(run(container.future(tenderWorkflowProvider(QStringLiteral("tender-preview-1")))), Json::object());
    // A real id with a newline added: a pattern ending in $ can match before a final newline, so a
    // loose check would let this one through.
    EXPECT_EQ(run(container.future(projectTenderWorkflowProvider(withMap + QStringLiteral("\n")))), std::nullopt);
    EXPECT_EQ(tenderReads, backendReads) << "an id that is no row was asked for";

    EXPECT_THROW(run(container.future(tenderWorkflowProvider(QStringLiteral("00000000-0000-4000-8000-000000000000")))),
                 std::exception);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::design
