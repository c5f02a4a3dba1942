// The company's resource columns and values on the local backend, the active company's sources of
// them and of its leave, and the provisional managers kept on the device.
#include "features/master_programme/data/master_programme_resource_repository.h"
#include "features/programme/data/programme_device.h"
#include "features/team_sheet/data/resource_leave_storage.h"
#include "features/master_programme/data/trial_manager_allocation_storage.h"
#include "features/workspaces/data/workspace_providers.h"

#include "core/backend/supabase_provider.h"
#include "core/state/provider_container.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::team_sheet;
using namespace corvane::master_programme;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// The company chosen on the device; the active workspace follows it as a switch of company does.
const StateProvider<std::optional<workspaces::Workspace>> chosenCompany(std::optional<workspaces::Workspace>{});

// Watching the choice ties the active workspace to it, so setting chosenCompany makes this run
// again and everything that depends on the workspace is refreshed. Reading it without watching
// would leave the first company in place.
QCoro::Task<std::optional<workspaces::Workspace>> theChosenCompany(Ref ref) {
    co_return ref.watch(chosenCompany);
}

// Tests write through the repository or straight into the tables, then read back through the
// repository or the providers. All of them act as whoever the device is signed in as, so a signIn
// in the middle of a test changes what the same helper may do.
class MasterProgrammeResources : public ::testing::Test {
protected:
    corvane::master_programme::MasterProgrammeResourceRepository repository() const {
        return corvane::master_programme::MasterProgrammeResourceRepository(backend::supabase());
    }
    // This asks for the device's own company whoever is signed in, which is how the tests see what
    // a member or a stranger gets of it.
    corvane::master_programme::MasterProgrammeResourceData load() const { return awaitDone(repository().load(device.workspaceId)); }
    QStringList columnNames(const corvane::master_programme::MasterProgrammeResourceData& data) const {
        QStringList names;
        for (const auto& column : data.columns) {
            names.append(column.name);
        }
        return names;
    }
    // The company's one column, "Crane", and one leave period of Ann's.
    void seedCraneAndLeave() {
    awaitDone(repository().addColumn(QStringLiteral("Crane"), 0, device.workspaceId));
    // The leave row is inserted directly, so the leave source has to fetch it from the backend and
    // cannot find it already kept on the device.
    device.fixture.insert(QStringLiteral("workspace_resource_leave"),
                          Json{{"workspace_id", device.workspaceId.toStdString()},
                               {"role_key", "siteManager"},
                               {"person_name", "Ann"},
                               {"start_date", "2025-03-01"},
                               {"end_date", "2025-03-02"}});
    }
    // Rows are counted in the table itself, not through load(), so a value that is still stored
    // but no longer shown would be noticed.
    int valueRows() const {
        return device.fixture
            .sqlValue(QStringLiteral("SELECT count(*) FROM public.master_programme_resource_values WHERE "
                                     "workspace_id = $1::uuid"),
                      {device.workspaceId})
            .toInt();
    }

    // The device must stay declared before the site, because the site's initialiser already
    // creates a project on it.
    ProgrammeDevice device;
    QString site = device.project(QStringLiteral("North site"));
};

TEST_F(MasterProgrammeResources, columnsListHighestPositionFirstAndBlankNamesAreLeftOut) {
    // Adding a blank name does not throw; the column is simply missing from what load() returns.
    awaitDone(repository().addColumn(QStringLiteral("   "), 5, device.workspaceId));
    EXPECT_EQ(load(), corvane::master_programme::MasterProgrammeResourceData::empty()) << "only a blank-named column";

    // The spaces around the name are gone when it is read back. Positions 0, 1 and 2 are then
    // listed as 2, 1, 0, so the column with the highest position comes first.
    awaitDone(repository().addColumn(QStringLiteral(" Crane "), 0, device.workspaceId));
    awaitDone(repository().addColumn(QStringLiteral("Welfare"), 1, device.workspaceId));
    awaitDone(repository().addColumn(QStringLiteral("Gateman"), 2, device.workspaceId));
    EXPECT_EQ(columnNames(load()), (QStringList{"Gateman", "Welfare", "Crane"}));
}

TEST_F(MasterProgrammeResources, aValueIsOneRowHoldingTheLastTextAndBlanksDeleteIt) {
    awaitDone(repository().addColumn(QStringLiteral("Crane"), 0, device.workspaceId));
    const QString crane = load().columns.at(0).id;
    // Two writes for the same column and project must end as one row with the later text. A second
    // row would leave it open which value is shown.
    awaitDone(repository().setValue(crane, site, QStringLiteral(" Tower "), device.workspaceId));
    awaitDone(repository().setValue(crane, site, QStringLiteral("Mobile"), device.workspaceId));
    EXPECT_EQ(valueRows(), 1);
    EXPECT_EQ(load().valueFor(crane, site), QStringLiteral("Mobile"));
    // A project without a value reads as empty text and is not an error.
    EXPECT_EQ(load().valueFor(crane, QStringLiteral("other")), QString());

    // Text made of spaces counts as blank and removes the row, so no empty values are left behind
    // in the table.
    awaitDone(repository().setValue(crane, site, QStringLiteral("   "), device.workspaceId));
    EXPECT_EQ(valueRows(), 0);
    EXPECT_EQ(load().valueFor(crane, site), QString());

    // The value is written again first, so that removing the column has a row to take with it.
    awaitDone(repository().setValue(crane, site, QStringLiteral("Tower"), device.workspaceId));
    awaitDone(repository().removeColumn(crane));
    EXPECT_EQ(valueRows(), 0) << "a removed column takes its values";
    EXPECT_EQ(load(), corvane::master_programme::MasterProgrammeResourceData::empty());
}

TEST_F(MasterProgrammeResources, plainMembersCannotWriteAndOtherCompaniesReadNothing) {
    awaitDone(repository().addColumn(QStringLiteral("Crane"), 0, device.workspaceId));
    const QString crane = load().columns.at(0).id;
    awaitDone(repository().setValue(crane, site, QStringLiteral("Tower"), device.workspaceId));

    const TestUser member = device.colleague(QStringLiteral("plain member"));
    device.signIn(member);
    // A plain member still reads the company's values; it is the writes that are refused.
    EXPECT_EQ(load().valueFor(crane, site), QStringLiteral("Tower"));
    EXPECT_ANY_THROW(awaitDone(repository().addColumn(QStringLiteral("Skip"), 1, device.workspaceId)));
    EXPECT_ANY_THROW(
        awaitDone(repository().setValue(crane, site, QStringLiteral("Mobile"), device.workspaceId)));
    // Unlike the two writes above, a delete that matches nothing succeeds quietly. The check that
    // the column is still there is therefore what shows the refusal.
    awaitDone(repository().removeColumn(crane)); // matches no row it may delete
    EXPECT_EQ(columnNames(load()), QStringList{"Crane"});

    const TestUser stranger = device.fixture.createUser(QStringLiteral("stranger"));
    const QString theirs = device.fixture.createWorkspace(stranger, QStringLiteral("Other Build"));
    device.signIn(stranger);
    // Reading another company's data gives an empty result and no error, so it looks the same as a
    // company that has no columns yet.
    EXPECT_EQ(load(), corvane::master_programme::MasterProgrammeResourceData::empty());
    // Their own column cannot take a value for this company's project.
    awaitDone(repository().addColumn(QStringLiteral("Theirs"), 0, theirs));
    const QString theirColumn = awaitDone(repository().load(theirs)).columns.at(0).id;
    // Both mixtures are refused: their own column with this company's project, and this company's
    // column with their own workspace id. Naming a workspace one belongs to is not enough.
    EXPECT_ANY_THROW(awaitDone(repository().setValue(theirColumn, site, QStringLiteral("x"), theirs)));
    EXPECT_ANY_THROW(awaitDone(repository().setValue(crane, site, QStringLiteral("x"), theirs)));
}

TEST_F(MasterProgrammeResources, theActiveWorkspacesSourcesGiveItsDataAndEmptyWithoutOne) {
    seedCraneAndLeave();
    workspaces::Workspace active;
    // The id is the one field filled in, and it is enough for both sources.
    active.id = device.workspaceId;
    ProviderContainer withWorkspace;
    withWorkspace.overrideWithValue(backend::supabaseProvider, &backend::supabase());
    withWorkspace.overrideWithValue(workspaces::activeWorkspaceProvider, std::optional<workspaces::Workspace>(active));
    EXPECT_EQ(columnNames(awaitDone(withWorkspace.future(corvane::master_programme::masterProgrammeResourceDataProvider))), QStringList{"Crane"});
    EXPECT_EQ(awaitDone(withWorkspace.future(companyResourceLeaveProvider)).size(), 1);

    // The seeded company still has a column and leave at this point, so the empty results come
    // from having no active workspace, not from missing data.
    ProviderContainer without;
    without.overrideWithValue(backend::supabaseProvider, &backend::supabase());
    without.overrideWithValue(workspaces::activeWorkspaceProvider, std::optional<workspaces::Workspace>());
    EXPECT_EQ(awaitDone(without.future(corvane::master_programme::masterProgrammeResourceDataProvider)), corvane::master_programme::MasterProgrammeResourceData::empty());
    EXPECT_TRUE(awaitDone(without.future(companyResourceLeaveProvider)).isEmpty());
}

// Held open as the page holds them, both sources follow a switch of company: a company with no
// columns and no leave shows none, not the last company's.
TEST_F(MasterProgrammeResources, theActiveWorkspacesSourcesFollowASwitchToAnEmptyCompanyAndBack) {
    seedCraneAndLeave();
    const QString emptyCompany = device.fixture.createWorkspace(device.owner, QStringLiteral("Empty Build"));
    ProviderContainer container;
    container.overrideWithValue(backend::supabaseProvider, &backend::supabase());
    // The override is a function and not a fixed value, because a fixed value could not change
    // when another company is chosen.
    container.overrideWith(workspaces::activeWorkspaceProvider, theChosenCompany);
    // The two handles live until the end of the test, so both sources stay listened to through
    // each switch and have to refresh in place.
    const auto heldData = container.listen(corvane::master_programme::masterProgrammeResourceDataProvider, nullptr);
    const auto heldLeave = container.listen(companyResourceLeaveProvider, nullptr);
    const auto choose = [&container](const QString& workspaceId) {
        workspaces::Workspace company;
        company.id = workspaceId;
        container.set(chosenCompany, std::optional<workspaces::Workspace>(company));
    };

    choose(device.workspaceId);
    EXPECT_EQ(columnNames(awaitDone(container.future(corvane::master_programme::masterProgrammeResourceDataProvider))), QStringList{"Crane"});
    EXPECT_EQ(awaitDone(container.future(companyResourceLeaveProvider)).size(), 1);
    choose(emptyCompany);
    EXPECT_EQ(awaitDone(container.future(corvane::master_programme::masterProgrammeResourceDataProvider)), corvane::master_programme::MasterProgrammeResourceData::empty());
    EXPECT_TRUE(awaitDone(container.future(companyResourceLeaveProvider)).isEmpty());
    // Switching back shows that the empty company's answer does not stick either.
    choose(device.workspaceId);
    EXPECT_EQ(columnNames(awaitDone(container.future(corvane::master_programme::masterProgrammeResourceDataProvider))), QStringList{"Crane"});
    EXPECT_EQ(awaitDone(container.future(companyResourceLeaveProvider)).size(), 1);
}

// A columns or values read that fails is an error the page shows, never a company without
// columns (whose next column would be added over the unseen ones); leave never fails and falls
// back to the copy the device kept.
TEST_F(MasterProgrammeResources, aFailedResourceReadIsAnErrorAndFailedLeaveReadsTheDevicesCopy) {
    seedCraneAndLeave();
    workspaces::Workspace active;
    active.id = device.workspaceId;
    // Each call makes a new container, so a read cannot be answered from an earlier container's
    // result. In the calls below the temporary pointer lives to the end of the whole expression,
    // which keeps the container alive until awaitDone returns.
    const auto sources = [&active] {
        auto container = std::make_unique<ProviderContainer>();
        container->overrideWithValue(backend::supabaseProvider, &backend::supabase());
        container->overrideWithValue(workspaces::activeWorkspaceProvider, std::optional<workspaces::Workspace>(active));
        return container;
    };
    // This successful read has to come before the faults: it leaves the copy on the device that
    // the last part of the test falls back to.
    EXPECT_EQ(awaitDone(sources()->future(companyResourceLeaveProvider)).size(), 1) << "kept on the device";

    const struct {
        const char* failing;
    } reads[] = {{"/rest/v1/master_programme_resource_columns"}, {"/rest/v1/master_programme_resource_values"}};
    // The two reads fail one at a time, so each is shown to be enough by itself to fail the whole
    // result.
    for (const auto& read : reads) {
        const QByteArray path(read.failing);
        // The path is captured by value because the rule stays installed after this round's local
        // has gone. Matching the beginning of the target leaves aside whatever follows the path.
        device.proxy.setRule([path](const FaultProxy::Request& request) {
            return request.target.startsWith(path) ? FaultProxy::Fault::Unavailable : FaultProxy::Fault::None;
        });
        EXPECT_ANY_THROW(awaitDone(sources()->future(corvane::master_programme::masterProgrammeResourceDataProvider))) << read.failing;
    }

    device.proxy.setRule([](const FaultProxy::Request& request) {
        return request.target.startsWith("/rest/v1/workspace_resource_leave") ||
                       request.target.startsWith("/rest/v1/app_settings")
                   ? FaultProxy::Fault::Unavailable
                   : FaultProxy::Fault::None;
    });
    const QList<ResourceLeavePeriod> leave = awaitDone(sources()->future(companyResourceLeaveProvider));
    // The size is asserted, not just expected, because the next line would read past the end of an
    // empty list.
    ASSERT_EQ(leave.size(), 1);
    EXPECT_EQ(leave[0].personName, QStringLiteral("Ann"));
    device.proxy.setRule({});
}

TEST(TrialManagerAllocations, areKeptPerProjectAndTheKeyGoesWithTheLast) {
    TempAppData appData;
    // A store left open by an earlier test is closed first, so that initialising opens a new one
    // after the temporary app data is in place.
    closeAppPreferencesForTesting();
    awaitDone(initialiseAppPlatform());
    const QString workspace = QStringLiteral("w1");
    const QString key = corvane::master_programme::trialManagerAllocationsKey(workspace);
    // The key is spelled out because allocations already kept on a device are found by it; a
    // changed key would leave them unread. It ends with the workspace id, which keeps companies
    // apart.
    EXPECT_EQ(key, QStringLiteral("corvane.masterProgramme.trialManagers.v1.w1"));

    awaitDone(corvane::master_programme::saveTrialManagerAllocation(QStringLiteral("TBC"), QStringLiteral("A"), workspace));
    awaitDone(corvane::master_programme::saveTrialManagerAllocation(QStringLiteral("Sam Lee"), QStringLiteral("B"), workspace));
    EXPECT_EQ(corvane::master_programme::loadTrialManagerAllocations(workspace),
              (QMap<QString, QString>{{"A", "TBC"}, {"B", "Sam Lee"}}));
    awaitDone(corvane::master_programme::clearTrialManagerAllocation(QStringLiteral("A"), workspace));
    awaitDone(corvane::master_programme::clearTrialManagerAllocation(QStringLiteral("B"), workspace));
    // Clearing the last allocation removes the setting itself and does not leave an empty object
    // stored under the key.
    EXPECT_FALSE(readAppSetting(key));

    // Stored text that is a list, is not JSON or is blank loads as no allocations instead of
    // failing. Within an object, numbers become text, so 12 is read as "12" and 2.5 as "2.5".
    const struct {
        const char* stored;
        QMap<QString, QString> expected;
    } stored[] = {
        {R"(["TBC"])", {}},
        {"not json", {}},
        {"  ", {}},
        {R"({"A":12,"B":"TBC","C":2.5})", {{"A", "12"}, {"B", "TBC"}, {"C", "2.5"}}},
    };
    for (const auto& c : stored) {
        awaitDone(writeAppSetting(key, QString::fromUtf8(c.stored)));
        EXPECT_EQ(corvane::master_programme::loadTrialManagerAllocations(workspace), c.expected) << c.stored;
    }
    // The store is closed before appData is destroyed at the end of the scope, so it is not left
    // open on a temporary folder that has gone.
    closeAppPreferencesForTesting();
}

} // namespace CORVANE_UNIT_ID
} // namespace
