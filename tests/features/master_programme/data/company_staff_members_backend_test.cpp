// The staff a workspace offers for its roles, read from the local backend: active members and the
// team plan's site managers without a login, sorted by name, and still the resources when the
// members cannot be read.
#include "features/master_programme/data/company_staff_members_provider.h"
#include "features/programme/data/programme_device.h"
#include "features/team_sheet/domain/team_sheet_assignment.h"
#include "features/workspaces/data/workspace_providers.h"

#include "core/state/provider_container.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::team_sheet;
using namespace corvane::master_programme;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

class CompanyStaffMembers : public ::testing::Test {
protected:
    // A fault rule set by a test is replaced by an empty one while the device still exists, so it
    // does not reach whatever the device does when it is taken down.
    void TearDown() override { device.proxy.setRule({}); }

    // A new container for each call means the provider is read afresh, and a result from before a
    // change of data or proxy rule cannot be returned again. Passing nullopt overrides the active
    // workspace with none.
    QList<permissions::WorkspaceMember> staffOf(const std::optional<QString>& workspaceId) const {
        std::optional<workspaces::Workspace> active;
        if (workspaceId) {
            active = workspaces::Workspace{*workspaceId, QStringLiteral("Acme Build"), {}, {}};
        }
        ProviderContainer container;
        container.overrideWithValue(workspaces::activeWorkspaceProvider, active);
        return awaitDone(container.future(corvane::master_programme::companyStaffMembersProvider));
    }
    // The two resources differ in the field that matters: dan has the resource type site_manager,
    // while olly has none and is expected to be left out of the staff.
    void storeResources() const {
        TeamSheetOperative dan;
        dan.id = QStringLiteral("resource-dan");
        dan.name = QStringLiteral("Dan");
        dan.jobDescription = QStringLiteral("Site Manager");
        dan.resourceType = QStringLiteral("site_manager");
        dan.contactEmail = QStringLiteral("dan@example.test");
        TeamSheetOperative olly;
        olly.id = QStringLiteral("resource-olly");
        olly.name = QStringLiteral("Olly");
        olly.jobDescription = QStringLiteral("Joiner");
        device.fixture.insert(QStringLiteral("workspace_team_sheet_states"),
                              Json{{"workspace_id", device.workspaceId.toStdString()},
                                   {"assignments_json", Json::array()},
                                   {"operatives_json", teamSheetOperativesToJson({dan, olly})}});
    }
    // This creates both an account and its membership. `columns` sets the membership's status or
    // roles where a test needs something particular.
    void member(const QString& fullName, const Json& columns) const {
        const TestUser user = device.fixture.createUser(QStringLiteral("staff"), fullName);
        device.fixture.addMember(device.workspaceId, user, columns);
    }
    static QStringList namesOf(const QList<permissions::WorkspaceMember>& members) {
        QStringList names;
        for (const permissions::WorkspaceMember& member : members) {
            names.append(member.displayName());
        }
        return names;
    }

    ProgrammeDevice device;
};

TEST_F(CompanyStaffMembers, activeMembersAndSiteManagerResourcesSortedByName) {
    member(QStringLiteral("Zara Site"), Json{{"access_role", "site_manager"}});
    member(QStringLiteral("Rob Removed"), Json{{"status", "removed"}});
    member(QStringLiteral("Ivy Invited"), Json{{"status", "invited"}});
    // The padded, capitalised status must still count as active. The small initial checks the
    // sort: by plain character codes "amy" would come after "Zara", but ignoring case it comes
    // first.
    member(QStringLiteral("amy Manager"), Json{{"status", "  Active  "}, {"access_role", "project_manager"}});
    storeResources();

    const QList<permissions::WorkspaceMember> staff = staffOf(device.workspaceId);
    // "planner" is not added by this test and comes with the device's workspace. The removed and
    // invited members and the joiner are absent. The assertion is fatal because the lines below
    // index into the list.
    ASSERT_EQ(namesOf(staff), QStringList({"amy Manager", "Dan", "planner", "Zara Site"}));
    const permissions::WorkspaceMember& dan = staff.at(1);
    EXPECT_EQ(dan.id, QStringLiteral("resource-dan"));
    // A resource has no membership row, so its entry is built from the team plan: it carries the
    // resource's own id and this role as the sign that it cannot sign in.
    EXPECT_EQ(dan.role, QStringLiteral("non_login_site_resource"));
    EXPECT_EQ(dan.workspaceId, device.workspaceId);
    EXPECT_EQ(dan.accessRole, permissions::AccessRole::SiteManager);
    EXPECT_EQ(dan.invitedEmail, QStringLiteral("dan@example.test"));
    EXPECT_EQ(staff.at(3).accessRole, permissions::AccessRole::SiteManager);

    EXPECT_TRUE(staffOf(std::nullopt).isEmpty()) << "no workspace, no staff";
}

TEST_F(CompanyStaffMembers, membersThatCannotBeReadLeaveTheResources) {
    member(QStringLiteral("Zara Site"), Json{{"access_role", "site_manager"}});
    storeResources();
    // Just the requests for the members table fail. The team plan's table still answers, so the
    // test separates a partial failure from a backend that is down altogether.
    device.proxy.setRule([](const FaultProxy::Request& request) {
        return request.isTable("workspace_members") ? FaultProxy::Fault::Unavailable : FaultProxy::Fault::None;
    });
    // The active site manager member is lost along with the failed read, but the future still
    // completes with the resource instead of passing the error on.
    EXPECT_EQ(namesOf(staffOf(device.workspaceId)), QStringList({"Dan"}));
}

} // namespace CORVANE_UNIT_ID
} // namespace
