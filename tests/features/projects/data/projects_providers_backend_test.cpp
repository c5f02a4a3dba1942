/*
 * Checks the project providers against the local backend: who sees which projects, when a request
 * is made and when a loaded answer is reused. A test creates rows through the fixture, sets up a
 * ProviderContainer for one user and workspace, then awaits or reads a provider. The backend is
 * reached through a proxy whose request count shows whether an answer needed the network. Tests
 * that depend on reloading or on an already loaded register first listen to the provider and keep
 * that subscription until they end.
 */
#include "features/projects/data/projects_company.h"

#include "core/state/provider_container.h"
#include "core/sync/sync_pulses.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/projects/data/projects_providers.h"
#include "features/workspaces/data/workspace_member_session.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::testing;
using namespace corvane::projects;

namespace {
namespace CORVANE_UNIT_ID {

QStringList namesOf(const QList<Project>& projects) {
    QStringList names;
    for (const Project& project : projects) {
        names << project.projectName;
    }
    return names;
}

// A company with one ordinary member besides the owner. The initialisers run in the order written,
// after the base: the user must exist before it can be added as a member, so the first two fields
// cannot change places.
struct Team : ProjectsCompany {
    TestUser plain = fixture.createUser(QStringLiteral("plain"));
    QString plainMemberId = fixture.addMember(workspaceId, plain);
    workspaces::Workspace workspace{workspaceId, QStringLiteral("Acme"), {}, {}};

    // Links the plain member to a project. A revoked assignment is still a row, told apart only by
    // its date, so readers have to look at revoked_at and not just at the row's existence.
    void assign(const QString& projectId, bool revoked) const {
        Json row = Json::object();
        row["project_id"] = projectId.toStdString();
        row["workspace_id"] = workspaceId.toStdString();
        row["member_id"] = plainMemberId.toStdString();
        row["user_id"] = plain.id.toStdString();
        // Both branches are wrapped in Json so that the conditional has one type; a live
        // assignment is stored with an explicit null.
        row["revoked_at"] = revoked ? Json("2026-01-01T00:00:00Z") : Json(nullptr);
        fixture.insert(QStringLiteral("project_assignments"), row);
    }
};

TEST(ProjectsProvider, showsAMemberOnlyTheProjectsOfTheirLiveAssignments) {
    Team team;
    const QString assigned = team.fixture.createProject(team.workspaceId, QStringLiteral("Assigned"));
    const QString revoked = team.fixture.createProject(team.workspaceId, QStringLiteral("Revoked"));
    team.fixture.createProject(team.workspaceId, QStringLiteral("Other"));
    team.assign(assigned, false);
    team.assign(revoked, true);

    ProviderContainer container;
    actAsWorkspaceMember(container, *team.client, team.plain, team.workspace);
    // Of three projects one is assigned, one has a revoked assignment and one has none, so only
    // "Assigned" may remain.
    EXPECT_EQ(namesOf(run(container.future(projectsProvider))), QStringList{QStringLiteral("Assigned")});

    // Nobody assigned: an empty register.
    const TestUser lonely = team.fixture.createUser(QStringLiteral("lonely"));
    team.fixture.addMember(team.workspaceId, lonely);
    // A separate client for each of the three users, so that acting as one of them cannot change
    // who another container asks as.
    auto lonelyClient = team.clientThroughProxy();
    ProviderContainer lonelyContainer;
    actAsWorkspaceMember(lonelyContainer, *lonelyClient, lonely, team.workspace);
    EXPECT_TRUE(run(lonelyContainer.future(projectsProvider)).isEmpty());

    // The owner sees the whole register, and a sync pulse brings in a project added elsewhere.
    auto ownerClient = team.clientThroughProxy();
    ProviderContainer ownerContainer;
    actAsWorkspaceMember(ownerContainer, *ownerClient, team.owner, team.workspace);
    // Needs no callback; the subscription itself keeps the register watched while the pulse
    // arrives.
    auto watching = ownerContainer.listen(projectsProvider, nullptr);
    // The owner has no assignments here and still gets all three projects.
    EXPECT_EQ(run(ownerContainer.future(projectsProvider)).size(), 3);
    team.fixture.createProject(team.workspaceId, QStringLiteral("Added"));
    // The new value only has to differ from the old one; adding one is enough to signal that a
    // background sync has happened.
    ownerContainer.update(backgroundSyncPulseProvider, [](int pulse) { return pulse + 1; });
    // The reload runs in the background, so the state is polled. The pointer is null while there
    // is no value, and the size must go from three to four.
    EXPECT_TRUE(waitFor([&] {
        const AsyncValue<QList<Project>> state = ownerContainer.read(projectsProvider);
        const auto* list = state.valueIfAny();
        return list && list->size() == 4;
    }));
}

TEST(ProjectsProvider, withoutAnActiveWorkspaceIsEmptyWithoutARequest) {
    ProjectsCompany company;
    ProviderContainer container;
    // Client and user are supplied, so the missing workspace below is the only reason left for an
    // empty answer.
    container.overrideWithValue(auth::supabaseProvider, company.client.get());
    container.overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(company.owner.id));
    container.overrideWithValue(workspaces::activeWorkspaceProvider, std::optional<workspaces::Workspace>());
    // The count must be the same after both providers have answered; an empty list fetched from
    // the backend would also look right without this check.
    const int before = company.proxy.requestCount();
    EXPECT_TRUE(run(container.future(projectsProvider)).isEmpty());
    EXPECT_TRUE(run(container.future(mobileTenderProjectsProvider)).isEmpty());
    EXPECT_EQ(company.proxy.requestCount(), before);
}

TEST(ProjectScreenProvider, answersFromTheLoadedRegisterAndFetchesTenderProjects) {
    Team team;
    const QString delivery = team.fixture.createProject(team.workspaceId, QStringLiteral("Delivery"));
    const QString tender = team.fixture.createProject(team.workspaceId, QStringLiteral("Tender"),
                                                      Json{{"project_visibility", "tender_workspace"}});
    ProviderContainer container;
    actAsWorkspaceMember(container, *team.client, team.owner, team.workspace);
    auto watching = container.listen(projectsProvider, nullptr);
    // Waits until the register is loaded, since the next step relies on finding the project in it.
    run(container.future(projectsProvider));

    // Taken after the load, so that the register's own requests are not counted against the
    // screen.
    const int before = team.proxy.requestCount();
    // A plain read must have its data at once, without waiting, because the delivery project is
    // already in memory.
    const AsyncValue<Project> fromRegister = container.read(projectScreenProvider(delivery));
    ASSERT_TRUE(fromRegister.hasData());
    EXPECT_EQ(fromRegister.value().projectName, QStringLiteral("Delivery"));
    EXPECT_EQ(team.proxy.requestCount(), before);

    // The register leaves tender projects out, so this one needs a fetch. The listener keeps the
    // screen's provider in use until the answer arrives.
    auto screen = container.listen(projectScreenProvider(tender), nullptr);
    EXPECT_TRUE(waitFor([&] { return container.read(projectScreenProvider(tender)).hasData(); }));
    EXPECT_TRUE(container.read(projectScreenProvider(tender)).value().isTenderWorkspace);
    EXPECT_GT(team.proxy.requestCount(), before);
}

TEST(MobileTenderProjectsProvider, takesAPaddedActiveStatusAsActiveAndFollowsAssignments) {
    Team team;
    const QString mine = team.fixture.createProject(team.workspaceId, QStringLiteral("Mine"), Json{{"project_visibility", "tender_workspace"}});
    team.fixture.createProject(team.workspaceId, QStringLiteral("Theirs"), Json{{"project_visibility", "tender_workspace"}});
    team.fixture.createProject(team.workspaceId, QStringLiteral("Delivery"));
    team.assign(mine, false);

    permissions::WorkspaceMember member;
    member.id = team.plainMemberId;
    member.userId = team.plain.id;
    member.workspaceId = team.workspaceId;
    // The padded, capitalised status must count as active and give "Mine"; "suspended" must give
    // nothing although the same assignment exists.
    const struct {
        const char* status;
        QStringList expected;
    } cases[] = {{" Active ", {QStringLiteral("Mine")}}, {"suspended", {}}};
    for (const auto& c : cases) {
        member.status = QString::fromLatin1(c.status);
        // A new container for each case, so the second cannot reuse the first one's answer.
        ProviderContainer container;
        actAsWorkspaceMember(container, *team.client, team.owner, team.workspace);
        // Requests go out as the owner, but the member given here is the plain one. The result
        // therefore follows this member's status and assignments.
        container.overrideWithValue(permissions::currentWorkspaceMemberProvider, std::optional<permissions::WorkspaceMember>(member));
        EXPECT_EQ(namesOf(run(container.future(mobileTenderProjectsProvider))), c.expected) << c.status;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
