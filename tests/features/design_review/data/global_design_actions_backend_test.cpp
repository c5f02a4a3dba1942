// The company-wide review log against the local backend: its groups and their order, the lead
// groups, one read per batch table, and what a failing read does.
#include "features/design_review/data/global_design_actions.h"

#include "backend/support/backend_fixture.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_client.h"
#include "core/state/provider_container.h"
#include "features/actions/data/saving/fault_proxy.h"
#include "features/auth/data/auth_providers.h"
#include "features/design_review/data/action_log_portfolio.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/workspaces/data/workspace_providers.h"
#include "support/wait_for.h"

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

// An admin and a plain user; three projects and a lead with a follow-up.
struct PortfolioCompany {
    // Members are initialised in the order they are declared, and the initialisers below call the
    // fixture and use earlier ids. Moving this line down, or a project above the workspace, would
    // use a member before it exists.
    BackendFixture fixture;
    TestUser admin = fixture.createUser(QStringLiteral("portfolio-admin"));
    TestUser user = fixture.createUser(QStringLiteral("portfolio-user"));
    QString workspaceId = fixture.createWorkspace(admin, QStringLiteral("Harbour Build"));
    QString userMemberId = fixture.addMember(workspaceId, user, Json{{"company_role", "user"}});
    QString active = fixture.createProject(workspaceId, QStringLiteral("Alpha Quay"), Json{{"status", "Active"}});
    QString tender = fixture.createProject(workspaceId, QStringLiteral("Beta Tender"),
                                           Json{{"project_visibility", "tender_workspace"}});
    QString onHold = fixture.createProject(workspaceId, QStringLiteral("Gamma Yard"), Json{{"status", "On-Hold"}});
    // The id is taken from the inserted row, because the follow-up in the constructor and the
    // expected "lead:" ids are built from it.
    QString leadId = json::textOr(json::member(
        fixture.insert(QStringLiteral("intelligence_opportunities"),
                       Json{{"workspace_id", workspaceId.toStdString()}, {"canonical_name", "Riverside Clinic"},
                            {"origin", "manual_client"}, {"stage", "pursuing"}}),
        "id"));
    // Clients from clientFor talk to the backend through this proxy, which is where reads are
    // counted and failures are made.
    FaultProxy proxy{QUrl(BackendEnvironment::get().url)};
    std::map<QString, int> reads;

    // The observer set here keeps a pointer to this object and writes to its reads, so a company
    // must stay where it was built and not be copied or moved.
    PortfolioCompany() {
        fixture.insert(QStringLiteral("intelligence_pursuit_activities"),
                       Json{{"workspace_id", workspaceId.toStdString()}, {"opportunity_id", leadId.toStdString()},
                            {"activity_type", "status_update"}, {"summary", "Call the client"}});
        // The id starts with the project's id, so that a new run does not collide with rows left
        // by another one.
        fixture.insert(QStringLiteral("project_action_items"),
                       Json{{"id", (active + QStringLiteral(":open")).toStdString()}, {"project_id", active.toStdString()},
                            {"workspace_id", workspaceId.toStdString()}, {"title", "Chase RFI"}});
        proxy.setObserver([this](const FaultProxy::Exchange& exchange) {
            if (exchange.request.method == "GET" && exchange.request.target.startsWith("/rest/v1/")) {
                // The target is decoded first, so that the filter text below can be matched as
                // plainly written, whatever was percent-encoded on the way.
                const QString target = QUrl::fromPercentEncoding(exchange.request.target);
                // "/rest/v1/" is nine characters long. "/rest/v1/programme_tasks?select=id" loses
                // those and then everything from the question mark on, leaving "programme_tasks".
                QString table = target.mid(9).section(QLatin1Char('?'), 0, 0);
                // The tender phases read the workspace's tenders apart from the batch.
                if (table == QStringLiteral("intelligence_tenders") && !target.contains(QStringLiteral("planning_project_id.in."))) {
                    // Counting this read under its own name keeps the batch's count for
                    // intelligence_tenders at one; otherwise two different reads would look like a
                    // repeated one.
                    table = QStringLiteral("tender phases");
                }
                ++reads[table];
            }
        });
    }

    // GET requests for the table are answered as unavailable and everything else passes. The rule
    // keeps the pointer and not the text, so the name must outlive it, as a string literal does.
    // Call this before the provider is first read, or the read may already have succeeded.
    void failReadsOf(const char* table) {
        proxy.setRule([table](const FaultProxy::Request& request) {
            return request.method == "GET" && request.isTable(table) ? FaultProxy::Fault::Unavailable
                                                                      : FaultProxy::Fault::None;
        });
    }

    // The client signs its calls with the member's token, so the backend answers with that
    // member's rights. Tests for the admin and the plain user differ in this token and in the user
    // id given to the container.
    std::unique_ptr<backend::SupabaseClient> clientFor(const TestUser& member) const {
        backend::SupabaseClientOptions options;
        options.url = QUrl(proxy.url());
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        auto client = std::make_unique<backend::SupabaseClient>(options);
        corvane::testing::callAs(*client, member.token);
        return client;
    }

    // The container gets the client's bare address and does not own it. The client therefore has
    // to be declared before the container, so that it is destroyed after it.
    std::unique_ptr<ProviderContainer> containerFor(backend::SupabaseClient& client, const TestUser& member) const {
        auto container = std::make_unique<ProviderContainer>();
        container->overrideWithValue(auth::supabaseProvider, &client);
        container->overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(member.id));
        container->overrideWithValue(workspaces::activeWorkspaceProvider,
                                     std::optional<workspaces::Workspace>(workspaces::Workspace{workspaceId, {}, {}, {}}));
        return container;
    }
};

// The listener in held stays in place while the value loads and until the last read. If 20 seconds
// pass, the value is returned as it stands, which is why callers check for data or an error first.
AsyncValue<QList<DesignActionGroup>> portfolioOf(ProviderContainer& container) {
    const auto source = globalDesignActionsProvider(false);
    const auto held = container.listen(source, nullptr);
    waitFor([&] { return !container.read(source).isBusy(); }, 20000);
    return container.read(source);
}

TEST(PortfolioReviewLog, groupsEachProjectInOrderThenEachLead) {
    PortfolioCompany company;
    const std::unique_ptr<backend::SupabaseClient> client = company.clientFor(company.admin);
    const std::unique_ptr<ProviderContainer> container = company.containerFor(*client, company.admin);
    const AsyncValue<QList<DesignActionGroup>> value = portfolioOf(*container);
    ASSERT_TRUE(value.hasData());
    const QList<DesignActionGroup>& groups = value.value();
    QStringList ids;
    for (const DesignActionGroup& group : groups) {
        ids.append(group.project.id);
    }
    // Comparing the whole list checks the order as well as the content. A lead takes part as a
    // project whose id carries the "lead:" prefix.
    EXPECT_EQ(ids, (QStringList{company.active, company.tender, company.onHold, QStringLiteral("lead:") + company.leadId}));
    // The check above does not stop the test, so this one guards the indexing up to groups[3].
    ASSERT_EQ(groups.size(), 4);

    EXPECT_EQ(groups[0].actionItems.size(), 1);
    ASSERT_TRUE(groups[0].summary.has_value());
    EXPECT_TRUE(groups[0].summary->canViewCommercial);
    // No commercial statement was inserted, yet the margin is not marked unavailable: a read that
    // finds no rows is not a failed read.
    EXPECT_FALSE(groups[0].summary->commercialUnavailable);
    EXPECT_TRUE(groups[1].isTenderWorkspace);
    EXPECT_EQ(groups[1].phaseLabel, QStringLiteral("Tendering"));
    // Of the three projects the active one has a summary; the tender and the project on hold have
    // none.
    EXPECT_FALSE(groups[1].summary.has_value());
    EXPECT_FALSE(groups[2].summary.has_value()) << "on hold";

    const DesignActionGroup& lead = groups[3];
    EXPECT_TRUE(lead.actionItems.isEmpty());
    ASSERT_EQ(lead.designRecords.size(), 1);
    // The lead's one design record shares its id with the group itself.
    EXPECT_EQ(lead.designRecords[0].id, QStringLiteral("lead:") + company.leadId);
    EXPECT_EQ(lead.project.projectName, QStringLiteral("Riverside Clinic"));
    EXPECT_EQ(lead.project.designStage, QStringLiteral("Not yet confirmed"));
    EXPECT_EQ(lead.phaseLabel, QStringLiteral("Leads"));
    // Leads carry the tender flag too, so the flag alone does not tell a lead from a tender; the
    // phase labels "Leads" and "Tendering" do.
    EXPECT_TRUE(lead.isTenderWorkspace);
    EXPECT_TRUE(lead.leadAction.has_value());

    // Each batch table is read once for all three projects.
    for (const char* table : {"project_action_items", "programme_states", "delay_eot_states", "commercial_statements",
                              "intelligence_tenders", "programme_tasks"}) {
        // Indexing the map gives 0 for a table that was never read, so a missing read fails here
        // just like a repeated one.
        EXPECT_EQ(company.reads[QString::fromLatin1(table)], 1) << table;
    }
}

// The user belongs to the workspace but has no project assignment. The result must be data holding
// an empty list and not an error, so the two are checked apart.
TEST(PortfolioReviewLog, aMemberWithoutAccessGetsAnEmptyList) {
    PortfolioCompany company;
    const std::unique_ptr<backend::SupabaseClient> client = company.clientFor(company.user);
    const std::unique_ptr<ProviderContainer> container = company.containerFor(*client, company.user);
    const AsyncValue<QList<DesignActionGroup>> value = portfolioOf(*container);
    ASSERT_TRUE(value.hasData());
    EXPECT_TRUE(value.value().isEmpty());
}

TEST(PortfolioReviewLog, aFailedCommercialBatchMarksTheMarginWhileAFailedSourceFailsTheList) {
    {
        // Both halves build their own company, so the failure rule of one cannot affect the other.
        PortfolioCompany company;
        company.failReadsOf("commercial_statements");
        const std::unique_ptr<backend::SupabaseClient> client = company.clientFor(company.admin);
        const std::unique_ptr<ProviderContainer> container = company.containerFor(*client, company.admin);
        const AsyncValue<QList<DesignActionGroup>> value = portfolioOf(*container);
        ASSERT_TRUE(value.hasData());
        // value(0) gives a default group when the list is empty, so the assertion fails cleanly
        // before the next line indexes the list.
        ASSERT_TRUE(value.value().value(0).summary.has_value());
        EXPECT_EQ(value.value()[0].summary->marginLabel(), QStringLiteral("Margin: unavailable - refresh to retry"));
    }
    {
        PortfolioCompany company;
        company.failReadsOf("delay_eot_states");
        const std::unique_ptr<backend::SupabaseClient> client = company.clientFor(company.admin);
        const std::unique_ptr<ProviderContainer> container = company.containerFor(*client, company.admin);
        const AsyncValue<QList<DesignActionGroup>> value = portfolioOf(*container);
        EXPECT_TRUE(value.hasError());
        // No partial list may come with the error, since its groups would look complete without
        // their delay data.
        EXPECT_FALSE(value.valueIfAny());
    }
}

// Rows given per batch table, no backend.
class SummaryBatch : public PortfolioStateBatchNotifier {
public:
    // The base class is initialised before m_table, so it receives a copy of the name while the
    // parameter is still whole; the move comes last.
    explicit SummaryBatch(QString table)
        : PortfolioStateBatchNotifier(table), m_table(std::move(table)) {}
    // The rows are returned without waiting for anything. Tables not named below give an empty
    // list, which counts as a successful read, so the margin is the one odd value in the test.
    QCoro::Task<QList<Json>> build(Ref) override {
        if (m_table == QStringLiteral("intelligence_tenders")) {
            co_return QList<Json>{Json{{"planning_project_id", "p-1"}, {"tender_margin", "n/a"}}};
        }
        if (m_table == QStringLiteral("commercial_statements")) {
            // The statement is given as JSON text inside a string and not as an object, with an
            // empty list of financial statements.
            co_return QList<Json>{Json{{"project_id", "p-1"}, {"statement_json", "{\"financial_statements\": []}"}}};
        }
        co_return QList<Json>();
    }

private:
    QString m_table;
};

TEST(PortfolioReviewLog, aTenderMarginThatIsNoNumberMarksTheMarginUnavailable) {
    ProviderContainer container;
    permissions::WorkspaceMember member;
    member.workspaceId = QStringLiteral("ws-1");
    // The admin role gives the commercial access expected at the end; without it a missing margin
    // could be a matter of rights.
    member.companyRole = permissions::CompanyRole::CompanyAdmin;
    container.overrideWithValue(permissions::currentWorkspaceMemberProvider,
                                std::optional<permissions::WorkspaceMember>(member));
    container.overrideWithValue(designPortfolioProjectsProvider, QList<projects::Project>());
    // The factory receives the table name as the provider's key, so each table gets its own
    // notifier with the rows for that name.
    container.overrideWith(portfolioStateBatchProvider, [](QString table) { return std::make_unique<SummaryBatch>(std::move(table)); });
    projects::Project project;
    project.id = QStringLiteral("p-1");
    project.projectName = QStringLiteral("Quay");
    project.status = projects::ProjectStatus::Active;
    const auto summary = actionProjectSummaryProvider(ActionSummaryProject{project});
    const auto held = container.listen(summary, nullptr);
    ASSERT_TRUE(waitFor([&] { return !container.read(summary).isBusy(); }));
    ASSERT_TRUE(container.read(summary).hasData());
    const ActionProjectSummary value = container.read(summary).value();
    EXPECT_TRUE(value.commercialUnavailable);
    // The right to see commercial figures stays true while the figures are marked unavailable: the
    // label comes from the unreadable "n/a", not from missing access.
    EXPECT_TRUE(value.canViewCommercial);
    EXPECT_EQ(value.marginLabel(), QStringLiteral("Margin: unavailable - refresh to retry"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::design
