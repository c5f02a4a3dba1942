// A workspace's site-manager cover on the local backend and on the device: which copy a load
// gives, who may write the rows, and that an edit made without the backend is never lost.
#include "features/programme/data/programme_device.h"
#include "features/master_programme/data/site_manager_cover_storage.h"

#include "support/zone_scope.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::master_programme;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Periods that end on march(31) run past 30 March 2025, when the clocks in Europe/London go
// forward, so the cases also cover days on both sides of that change.
QDate march(int day) {
    return QDate(2025, 3, day);
}

corvane::master_programme::SiteManagerCoverPeriod cover(const char* name, QDate from, QDate to) {
    return {QString::fromUtf8(name), from, to};
}

// Member order matters. The zone is set before the device is built and restored after the device
// is gone, and site needs a finished device because its project is created through it.
class SiteManagerCoverStorage : public ::testing::Test {
protected:
    // Names and date texts of the project's rows, in date order.
    QStringList rows(const QString& projectId) const {
        // Reads the table directly instead of through loadSiteManagerCoverPeriods, because a load
        // may answer from the device copy or lay a waiting edit over the rows. An assertion on
        // rows() therefore shows what the backend really holds.
        const Json found = device.fixture.sql(
            QStringLiteral(
                "SELECT manager_name || ' ' || start_date::text || ' ' || end_date::text AS r FROM "
                "public.project_site_manager_cover WHERE project_id = $1::uuid ORDER BY start_date, "
                "manager_name"),
            {projectId});
        QStringList out;
        for (const Json& row : found) {
            out.append(QString::fromStdString(row["r"].get<std::string>()));
        }
        return out;
    }
    // Inserts straight into the table, bypassing saveSiteManagerCoverPeriods. This lets a test
    // start from rows the device has no copy of, or from names with stray or only blank
    // characters.
    void storeRow(const QString& projectId, const char* name, const char* from, const char* to) const {
        device.fixture.insert(QStringLiteral("project_site_manager_cover"),
                              Json{{"workspace_id", device.workspaceId.toStdString()},
                                   {"project_id", projectId.toStdString()},
                                   {"manager_name", name},
                                   {"start_date", from},
                                   {"end_date", to}});
    }
    // Replaces the whole text under the workspace's local key, readable or not. The write is
    // awaited so that a load started afterwards sees it.
    void storeDevice(const QString& text) const {
        awaitDone(writeAppSetting(corvane::master_programme::siteManagerCoverLocalKey(device.workspaceId), text));
    }

    corvane::testing::ZoneScope london{"Europe/London"};
    ProgrammeDevice device;
    QString site = device.project(QStringLiteral("North site"));
};

TEST_F(SiteManagerCoverStorage, backendRowsWinAndAnEmptyOrUnreachableTableGivesTheDeviceCopy) {
    // The key is spelled out because device copies are found by this exact text. A changed prefix
    // would leave copies already stored under the old key unread.
    EXPECT_EQ(corvane::master_programme::siteManagerCoverLocalKey(QStringLiteral("w1")),
              QStringLiteral("corvane.masterProgramme.siteManagerCover.v1.w1"));
    // The device copy names a project, "other", that never gets a row in the table, so each result
    // shows which of the two sources it came from.
    storeDevice(QStringLiteral(R"({"other":[{"managerName":"Dev","startDate":"2025-03-01T00:00:00.000",)"
                               R"("endDate":"2025-03-02T00:00:00.000"}]})"));
    const corvane::master_programme::SiteManagerCoverByProject deviceOnly{{QStringLiteral("other"), {cover("Dev", march(1), march(2))}}};
    EXPECT_EQ(awaitDone(corvane::master_programme::loadSiteManagerCoverPeriods(device.workspaceId)), deviceOnly) << "empty table";

    // Once the table has a usable row, it replaces the device map as a whole. The result holds
    // only site, with " Ann " trimmed to "Ann", and "other" is not merged in.
    storeRow(site, " Ann ", "2025-03-01", "2025-03-31");
    storeRow(site, "  ", "2025-03-01", "2025-03-31"); // a blank name is dropped
    EXPECT_EQ(awaitDone(corvane::master_programme::loadSiteManagerCoverPeriods(device.workspaceId)),
              (corvane::master_programme::SiteManagerCoverByProject{{site, {cover("Ann", march(1), march(31))}}}));

    // Getting "other" back here also shows that the connected load above did not overwrite the
    // device copy with the table's rows.
    device.connect(false);
    EXPECT_EQ(awaitDone(corvane::master_programme::loadSiteManagerCoverPeriods(device.workspaceId)), deviceOnly) << "no backend";

    // Run while disconnected, so the stored text alone decides the result. Text that is blank,
    // malformed or not an object gives an empty map. Inside an object the damage stays local: p1
    // is no list and keeps its key with no periods, while p2 loses the number and the period
    // starting "x" but keeps Cy.
    const struct {
        const char* stored;
        corvane::master_programme::SiteManagerCoverByProject expected;
    } unreadable[] = {
        {"", {}},
        {"  ", {}},
        {"not json", {}},
        {R"([{"managerName":"Ann"}])", {}},
        {R"({"p1":"Ann","p2":[1,{"managerName":"Bo","startDate":"x","endDate":"2025-03-02"},)"
         R"({"managerName":"Cy","startDate":"2025-03-01","endDate":"2025-03-02"}]})",
         {{QStringLiteral("p1"), {}}, {QStringLiteral("p2"), {cover("Cy", march(1), march(2))}}}},
    };
    for (const auto& c : unreadable) {
        storeDevice(QString::fromUtf8(c.stored));
        EXPECT_EQ(awaitDone(corvane::master_programme::loadSiteManagerCoverPeriods(device.workspaceId)), c.expected) << c.stored;
    }
}

TEST_F(SiteManagerCoverStorage, savingReplacesTheProjectsRowsAndAnEmptyListRemovesTheLocalKey) {
    // January does not overlap the new March periods, so the disappearance of this row shows that
    // a save replaces everything the project had, not just the dates it touches.
    storeRow(site, "Old", "2025-01-01", "2025-01-31");
    awaitDone(corvane::master_programme::saveSiteManagerCoverPeriods(
        {cover("Ann", march(1), march(9)), cover("Bob", march(10), march(20))}, site, device.workspaceId));
    EXPECT_EQ(rows(site), (QStringList{"Ann 2025-03-01 2025-03-09", "Bob 2025-03-10 2025-03-20"}));
    // The device copy is written by a connected save too. Dates are stored as midnight without an
    // offset, keyed by project id.
    EXPECT_EQ(sameDocument(*readAppSetting(corvane::master_programme::siteManagerCoverLocalKey(device.workspaceId))),
              sameDocument(
                  QStringLiteral(R"({")") + site +
                  QStringLiteral(R"(":[{"managerName":"Ann","startDate":"2025-03-01T00:00:00.000","endDate":)"
                                 R"("2025-03-09T00:00:00.000"},{"managerName":"Bob","startDate":)"
                                 R"("2025-03-10T00:00:00.000","endDate":"2025-03-20T00:00:00.000"}]})")));

    // An empty list is a real edit that deletes the rows. As site was the only project in the
    // device map, the key itself goes instead of staying behind as an empty object, and no pending
    // mark remains.
    awaitDone(corvane::master_programme::saveSiteManagerCoverPeriods({}, site, device.workspaceId));
    EXPECT_EQ(rows(site), QStringList{});
    EXPECT_FALSE(readAppSetting(corvane::master_programme::siteManagerCoverLocalKey(device.workspaceId)));
    EXPECT_FALSE(readAppSetting(corvane::master_programme::siteManagerCoverPendingKey(device.workspaceId)));
}

TEST_F(SiteManagerCoverStorage, aSaveWithoutTheBackendIsWrittenByTheNextConnectedLoad) {
    storeRow(site, "Ann", "2025-03-01", "2025-03-31");
    // Without the backend the save still completes: the edit is kept on the device and the pending
    // key records that it has yet to be sent.
    device.connect(false);
    awaitDone(corvane::master_programme::saveSiteManagerCoverPeriods({cover("Bob", march(1), march(31))}, site, device.workspaceId));
    EXPECT_TRUE(readAppSetting(corvane::master_programme::siteManagerCoverPendingKey(device.workspaceId)));

    // The same device store, now connected, but the first write attempt is lost too.
    device.connect(true);
    bool failWrites = true;
    // Only targets containing "/rpc/" fail, so the load can still read Ann's row while the write
    // of the waiting edit is refused as unavailable. The flag is captured by reference, so
    // clearing it later lifts the fault without setting a new rule.
    device.proxy.setRule([&failWrites](const FaultProxy::Request& request) {
        return failWrites && request.target.contains("/rpc/") ? FaultProxy::Fault::Unavailable
                                                              : FaultProxy::Fault::None;
    });
    const corvane::master_programme::SiteManagerCoverByProject bob{{site, {cover("Bob", march(1), march(31))}}};
    // The table still says Ann, but the user's own unsent edit has to win, or the cover would seem
    // to jump back after reconnecting.
    EXPECT_EQ(awaitDone(corvane::master_programme::loadSiteManagerCoverPeriods(device.workspaceId)), bob)
        << "the waiting edit is laid over";
    EXPECT_EQ(rows(site), QStringList{"Ann 2025-03-01 2025-03-31"});

    failWrites = false;
    // This load sends the edit. The pending key is cleared only now that the write has gone
    // through; clearing it after the failed attempt would have lost Bob.
    EXPECT_EQ(awaitDone(corvane::master_programme::loadSiteManagerCoverPeriods(device.workspaceId)), bob);
    EXPECT_EQ(rows(site), QStringList{"Bob 2025-03-01 2025-03-31"});
    EXPECT_FALSE(readAppSetting(corvane::master_programme::siteManagerCoverPendingKey(device.workspaceId)));
}

TEST_F(SiteManagerCoverStorage, overlappingSavesOfTwoProjectsAreBothKept) {
    const QString south = device.project(QStringLiteral("South site"));
    // Both saves are started before either is awaited. They share one device map under one key, so
    // if both changed the same earlier copy, the later write would drop the other's project.
    auto first = corvane::master_programme::saveSiteManagerCoverPeriods({cover("Ann", march(1), march(9))}, site, device.workspaceId);
    auto second = corvane::master_programme::saveSiteManagerCoverPeriods({cover("Bob", march(1), march(9))}, south, device.workspaceId);
    awaitDone(std::move(first));
    awaitDone(std::move(second));
    const corvane::master_programme::SiteManagerCoverByProject both{{site, {cover("Ann", march(1), march(9))}},
                                         {south, {cover("Bob", march(1), march(9))}}};
    EXPECT_EQ(awaitDone(corvane::master_programme::loadSiteManagerCoverPeriods(device.workspaceId)), both);
    // The first load is answered by the table. Disconnecting checks the shared device map
    // separately, which is where an overlap could lose an entry.
    device.connect(false);
    EXPECT_EQ(awaitDone(corvane::master_programme::loadSiteManagerCoverPeriods(device.workspaceId)), both) << "device copy";
}

TEST_F(SiteManagerCoverStorage, onlyProgrammeEditorsWriteAndOtherCompaniesReadNothing) {
    storeRow(site, "Ann", "2025-03-01", "2025-03-31");
    const TestUser member = device.colleague(QStringLiteral("site member"));
    device.signIn(member);
    EXPECT_EQ(awaitDone(corvane::master_programme::loadSiteManagerCoverPeriods(device.workspaceId)).value(site),
              (QList<corvane::master_programme::SiteManagerCoverPeriod>{cover("Ann", march(1), march(31))}));
    // The member may read but not write. The refused save ends without an error, and the table
    // keeps Ann.
    awaitDone(corvane::master_programme::saveSiteManagerCoverPeriods({cover("Eve", march(1), march(31))}, site, device.workspaceId));
    EXPECT_EQ(rows(site), QStringList{"Ann 2025-03-01 2025-03-31"});
    // Unlike an unreachable backend, a refusal is final. Marking it pending would lay Eve over the
    // real rows on later loads.
    EXPECT_FALSE(readAppSetting(corvane::master_programme::siteManagerCoverPendingKey(device.workspaceId))) << "a refusal does not wait";

    const TestUser planner = device.fixture.createUser(QStringLiteral("planner right"));
    // The can_manage_programme right is enough to write.
    device.fixture.addMember(device.workspaceId, planner, Json{{"can_manage_programme", true}});
    device.signIn(planner);
    awaitDone(corvane::master_programme::saveSiteManagerCoverPeriods({cover("Pat", march(1), march(31))}, site, device.workspaceId));
    EXPECT_EQ(rows(site), QStringList{"Pat 2025-03-01 2025-03-31"});

    // Another company's admin: reads no rows and cannot place cover on this company's project.
    const TestUser stranger = device.fixture.createUser(QStringLiteral("stranger"));
    const QString theirs = device.fixture.createWorkspace(stranger, QStringLiteral("Other Build"));
    device.signIn(stranger);
    // An empty answer from the table falls back to the device copy, which Pat's save has just
    // filled on this same device. Without removing it, the load could return Pat's cover and say
    // nothing about what the stranger may read.
    awaitDone(removeAppSetting(corvane::master_programme::siteManagerCoverLocalKey(device.workspaceId)));
    EXPECT_EQ(awaitDone(corvane::master_programme::loadSiteManagerCoverPeriods(device.workspaceId)), SiteManagerCoverByProject{});
    // The project belongs to the first company and the workspace to the stranger. Being admin of
    // the workspace passed in must not be enough to touch the project's rows.
    awaitDone(corvane::master_programme::saveSiteManagerCoverPeriods({cover("Eve", march(1), march(31))}, site, theirs));
    EXPECT_EQ(rows(site), QStringList{"Pat 2025-03-01 2025-03-31"});
}

} // namespace CORVANE_UNIT_ID
} // namespace
