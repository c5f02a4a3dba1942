// A workspace's leave on the local backend (table and settings mirror) and on the device: which
// copy a load gives, whose rows a save replaces, who may write, and that no edit is lost.
#include "features/programme/data/programme_device.h"
#include "features/team_sheet/data/resource_leave_storage.h"

#include "support/zone_scope.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::team_sheet;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

using Leave = QList<ResourceLeavePeriod>;

// The tests' dates are all in March 2025, so a day number is enough to name one.
QDate leaveDate(int day) {
    return QDate(2025, 3, day);
}

// Without a cover the field is left unset, which is different from an empty name; rows shows such
// a period with a "-".
ResourceLeavePeriod leave(const char* role, const char* person, int from, int to,
                          const char* cover = nullptr) {
    return {QString::fromUtf8(role), QString::fromUtf8(person), leaveDate(from), leaveDate(to),
            cover ? std::optional<QString>(QString::fromUtf8(cover)) : std::nullopt};
}

// Each test gets its own device with a workspace. Rows, mirror and the device copy are read
// directly, while load and save go through the code under test, so a test can tell which of the
// three copies an operation touched.
class ResourceLeaveStorage : public ::testing::Test {
protected:
    // "role person start end cover" of the workspace's rows, sorted.
    QStringList rows(const QString& workspaceId) const {
        // Joining text with a null gives null in SQL, so the missing cover is turned into "-"
        // first. A row reads "siteManager Ann 2025-03-01 2025-03-05 -".
        const Json found = device.fixture.sql(
            QStringLiteral("SELECT role_key || ' ' || person_name || ' ' || start_date::text || ' ' || "
                           "end_date::text || ' ' || coalesce(cover_person_name, '-') AS r FROM "
                           "public.workspace_resource_leave WHERE workspace_id = $1::uuid ORDER BY 1"),
            {workspaceId});
        QStringList out;
        for (const Json& row : found) {
            out.append(QString::fromStdString(row["r"].get<std::string>()));
        }
        return out;
    }
    // Puts a row in the table without a save, so neither the mirror nor the device copy learns of
    // it.
    void storeRow(const char* role, const char* person, const char* from, const char* to) const {
        device.fixture.insert(QStringLiteral("workspace_resource_leave"),
                              Json{{"workspace_id", device.workspaceId.toStdString()},
                                   {"role_key", role},
                                   {"person_name", person},
                                   {"start_date", from},
                                   {"end_date", to}});
    }
    // The mirror's value and time stamp text, or nothing without a row.
    std::optional<std::pair<Json, QString>> mirror() const {
        const Json found =
            device.fixture.sql(QStringLiteral("SELECT value::text AS v, updated_at::text AS stamped FROM "
                                              "public.app_settings WHERE id = $1"),
                               {resourceLeaveSettingId(device.workspaceId)});
        // No row and a row holding an empty list are different answers: a load falls past the
        // first to the device copy but accepts the second as no leave.
        if (found.empty()) {
            return std::nullopt;
        }
        return std::pair{Json::parse(found[0]["v"].get<std::string>()),
                         QString::fromStdString(found[0]["stamped"].get<std::string>())};
    }
    Leave load() const { return awaitDone(loadResourceLeavePeriods(device.workspaceId)); }
    void save(Leave periods, const char* person, const char* role) const {
        awaitDone(saveResourceLeavePeriods(std::move(periods), QString::fromUtf8(person),
                                           QString::fromUtf8(role), device.workspaceId));
    }
    // The proxy fails requests to these paths and passes the rest to the backend.
    void failPaths(QList<QByteArray> paths) {
        // The paths are copied into the rule, which is used long after this call has returned.
        // Matching the beginning of the target also catches requests with a query after the path.
        // setRule({}) lifts the rule again.
        device.proxy.setRule([paths](const FaultProxy::Request& request) {
            for (const QByteArray& path : paths) {
                if (request.target.startsWith(path)) {
                    return FaultProxy::Fault::Unavailable;
                }
            }
            return FaultProxy::Fault::None;
        });
    }

    // Declared first, so the zone is in force before the device is made and until after it is
    // gone.
    corvane::testing::ZoneScope london{"Europe/London"};
    ProgrammeDevice device;
    // Needs the workspace id, so it must stay below device.
    QString localKey = resourceLeaveLocalKey(device.workspaceId);
};

TEST_F(ResourceLeaveStorage, theTableThenTheMirrorThenTheDeviceCopyAreRead) {
    EXPECT_EQ(localKey, QStringLiteral("corvane.masterProgramme.resourceLeave.v1.") + device.workspaceId);
    // Dev exists on the device only. A table that answers with no rows is still an answer, so this
    // copy must lose to it.
    awaitDone(
        writeAppSetting(localKey, json::dump(Json::array({leave("siteManager", "Dev", 1, 2).toJson()}))));
    EXPECT_EQ(load(), Leave{}) << "a reachable empty table is no leave";
    EXPECT_FALSE(readAppSetting(localKey)) << "and clears the device copy";

    // The spaces around the name are trimmed on loading, and the next row, without a role, is left
    // out, so one period is expected from two rows.
    storeRow("siteManager", " Ann ", "2025-03-01", "2025-03-05");
    storeRow("", "Nobody", "2025-03-01", "2025-03-05");
    EXPECT_EQ(load(), Leave{leave("siteManager", "Ann", 1, 5)});
    // The load has also refreshed the device copy. The steps below depend on that, as they fall
    // back to it.
    EXPECT_EQ(sameDocument(*readAppSetting(localKey)),
              sameDocument(json::dump(Json::array({leave("siteManager", "Ann", 1, 5).toJson()}))));

    // Only the table failing: the mirror, even an empty one; the mirror failing too: the device.
    failPaths({"/rest/v1/workspace_resource_leave"});
    EXPECT_EQ(load(), Leave{leave("siteManager", "Ann", 1, 5)}) << "no mirror row yet: the device copy";
    device.fixture.sql(
        QStringLiteral("INSERT INTO public.app_settings (id, value) VALUES ($1, '[]') RETURNING id"),
        {resourceLeaveSettingId(device.workspaceId)});
    EXPECT_EQ(load(), Leave{});
    // The load answered by the empty mirror did not overwrite the device copy, so Ann is still
    // there to be found once both backend paths fail.
    failPaths({"/rest/v1/workspace_resource_leave", "/rest/v1/app_settings"});
    EXPECT_EQ(load(), Leave{leave("siteManager", "Ann", 1, 5)});
    device.connect(false);
    EXPECT_EQ(load(), Leave{leave("siteManager", "Ann", 1, 5)});

    // Text that is not a list gives no leave. Inside a list the bad elements are skipped one by
    // one: the number and Cy, who has no role, are dropped, while Bo stays and his blank cover
    // counts as none.
    const struct {
        const char* stored;
        Leave expected;
    } unreadable[] = {
        {"", {}},
        {"not json", {}},
        {R"({"roleKey":"siteManager"})", {}},
        {R"([1,{"roleKey":"siteManager","personName":"Bo","startDate":"2025-03-01","endDate":"2025-03-02",)"
         R"("coverPersonName":" "},{"personName":"Cy","startDate":"2025-03-01","endDate":"2025-03-02"}])",
         {leave("siteManager", "Bo", 1, 2)}},
    };
    // The device is still disconnected, so the stored text is what each load has to work with.
    for (const auto& c : unreadable) {
        awaitDone(writeAppSetting(localKey, QString::fromUtf8(c.stored)));
        EXPECT_EQ(load(), c.expected) << c.stored;
    }
}

TEST_F(ResourceLeaveStorage, aSaveReplacesOnePersonInOneRoleWhateverTheirNameHolds) {
    storeRow("siteManager", "Ann Smith", "2025-03-01", "2025-03-05");
    storeRow("siteManagerSick", "Ann Smith", "2025-03-10", "2025-03-11");
    // These names are wildcards in pattern matching: "%" stands for any text in LIKE, "_" for any
    // one character, and "*" is PostgREST's way to write "%". Used as a pattern instead of a plain
    // name, they would remove other people's rows.
    storeRow("siteManager", "%", "2025-03-01", "2025-03-02");
    storeRow("siteManager", "*", "2025-03-03", "2025-03-04");
    storeRow("siteManager", "A_n", "2025-03-05", "2025-03-06");

    // The name matches "Ann Smith" whatever its case, and the new row takes the spelling of the
    // saved period. Her row under siteManagerSick belongs to another role and stays.
    save({leave("siteManager", "ann smith", 20, 24, "Carl")}, "ann smith", "siteManager");
    EXPECT_EQ(rows(device.workspaceId),
              (QStringList{"siteManager % 2025-03-01 2025-03-02 -", "siteManager * 2025-03-03 2025-03-04 -",
                           "siteManager A_n 2025-03-05 2025-03-06 -",
                           "siteManager ann smith 2025-03-20 2025-03-24 Carl",
                           "siteManagerSick Ann Smith 2025-03-10 2025-03-11 -"}));
    // An empty list removes the person's periods in that role: here the row named "%" and nothing
    // else.
    save({}, "%", "siteManager");
    save({leave("siteManager", "*", 7, 8)}, "*", "siteManager");
    EXPECT_EQ(rows(device.workspaceId),
              (QStringList{"siteManager * 2025-03-07 2025-03-08 -", "siteManager A_n 2025-03-05 2025-03-06 -",
                           "siteManager ann smith 2025-03-20 2025-03-24 Carl",
                           "siteManagerSick Ann Smith 2025-03-10 2025-03-11 -"}));

    // The mirror holds the whole list.
    const auto mirrored = mirror();
    ASSERT_TRUE(mirrored);
    // Each save passed one person's periods at most, yet the mirror has all four remaining, those
    // of people who were not being edited included.
    EXPECT_EQ(mirrored->first.size(), 4u);
    // The table keeps no order, so neither does the list read from it.
    const auto inAnyOrder = [](const Json& list) {
        QStringList texts;
        for (const Json& element : list) {
            texts.append(QString::fromStdString(sameDocument(element).dump()));
        }
        texts.sort();
        return texts;
    };
    const Json expected = Json::array({leave("siteManagerSick", "Ann Smith", 10, 11).toJson(),
                                       leave("siteManager", "A_n", 5, 6).toJson(),
                                       leave("siteManager", "ann smith", 20, 24, "Carl").toJson(),
                                       leave("siteManager", "*", 7, 8).toJson()});
    EXPECT_EQ(inAnyOrder(mirrored->first), inAnyOrder(expected));
}

TEST_F(ResourceLeaveStorage, theOnlyPersonsEmptySaveClearsTheDeviceAndMirrorsAnEmptyList) {
    QStringList mirrorStamps;
    // Records the time stamp as it was sent, because text read back from the database is printed
    // in the session's zone and would not show how it was written.
    device.proxy.setObserver([&mirrorStamps](const FaultProxy::Exchange& exchange) {
        if (exchange.request.isTable("app_settings") && exchange.request.method == "POST") {
            const Json body = json::tryParse(exchange.request.body);
            // A missing time stamp is recorded as an empty string, which then fails the check for
            // the closing Z.
            mirrorStamps.append(json::text(json::member(body, "updated_at")).value_or(QString()));
        }
    });
    save({leave("siteOperative", "Olu", 3, 4)}, "Olu", "siteOperative");
    ASSERT_EQ(mirrorStamps.size(), 1);
    EXPECT_TRUE(mirrorStamps[0].endsWith(QLatin1Char('Z')))
        << "stamped in UTC: " << mirrorStamps[0].toStdString();
    EXPECT_TRUE(readAppSetting(localKey));
    // Written in lower case on purpose: it must still clear the leave saved for "Olu".
    save({}, "olu", "siteOperative");
    // With nothing left, the device copy is removed, while the mirror keeps its row with an empty
    // list, so a load that finds the table failing reads no leave there.
    EXPECT_FALSE(readAppSetting(localKey));
    ASSERT_TRUE(mirror());
    EXPECT_EQ(mirror()->first, Json::array());
    EXPECT_EQ(rows(device.workspaceId), QStringList{});
}

TEST_F(ResourceLeaveStorage, leaveSavedWithoutTheBackendReachesItOnTheNextConnectedLoad) {
    storeRow("siteManager", "Ann", "2025-03-01", "2025-03-05");
    EXPECT_EQ(load(), Leave{leave("siteManager", "Ann", 1, 5)});
    device.connect(false);
    // Offline, the save is kept on the device and marked as waiting under the pending key.
    save({leave("siteManager", "Bob", 10, 12)}, "Bob", "siteManager");
    EXPECT_TRUE(readAppSetting(resourceLeavePendingKey(device.workspaceId)));

    device.connect(true);
    // The table can be read but the calls that would send the waiting edit fail, so this load has
    // to show Bob from the device on top of Ann from the table.
    failPaths({"/rest/v1/rpc/"});
    const Leave both{leave("siteManager", "Ann", 1, 5), leave("siteManager", "Bob", 10, 12)};
    EXPECT_EQ(load(), both) << "the waiting edit is laid over the table";
    // With the calls getting through, the same load sends the edit first. Bob then has a row of
    // his own and the pending key is gone, so it is not sent again.
    device.proxy.setRule({});
    EXPECT_EQ(load(), both);
    EXPECT_EQ(rows(device.workspaceId), (QStringList{"siteManager Ann 2025-03-01 2025-03-05 -",
                                                     "siteManager Bob 2025-03-10 2025-03-12 -"}));
    EXPECT_FALSE(readAppSetting(resourceLeavePendingKey(device.workspaceId)));
}

TEST_F(ResourceLeaveStorage, overlappingSavesOfTwoPeopleAreBothKept) {
    auto first = saveResourceLeavePeriods({leave("siteManager", "Ann", 1, 2)}, QStringLiteral("Ann"),
                                          QStringLiteral("siteManager"), device.workspaceId);
    // Started before the first save is awaited. If both read the list first and then wrote it
    // back, the later one would drop the other's person from the mirror and the device copy.
    auto second = saveResourceLeavePeriods({leave("siteManager", "Bob", 3, 4)}, QStringLiteral("Bob"),
                                           QStringLiteral("siteManager"), device.workspaceId);
    awaitDone(std::move(first));
    awaitDone(std::move(second));
    const Leave both{leave("siteManager", "Ann", 1, 2), leave("siteManager", "Bob", 3, 4)};
    EXPECT_EQ(sameDocument(mirror()->first),
              sameDocument(json::dump(Json::array({both[0].toJson(), both[1].toJson()}))));
    // Disconnected, the load shows that the device copy also holds both people.
    device.connect(false);
    EXPECT_EQ(load(), both);
}

TEST_F(ResourceLeaveStorage, onlyManagersWriteAndOtherCompaniesReadNothingMirrorIncluded) {
    save({leave("siteManager", "Ann", 1, 5)}, "Ann", "siteManager");
    const TestUser member = device.colleague(QStringLiteral("plain member"));
    device.signIn(member);
    // A plain member of the same workspace may read the leave; only the writing below is refused.
    EXPECT_EQ(load(), Leave{leave("siteManager", "Ann", 1, 5)});
    save({}, "Ann", "siteManager");
    EXPECT_EQ(rows(device.workspaceId), QStringList{"siteManager Ann 2025-03-01 2025-03-05 -"});
    EXPECT_EQ(mirror()->first.size(), 1u) << "the mirror is refused too";
    // A refused save is not kept as a waiting edit, unlike one made offline, so it is not tried
    // again on later loads.
    EXPECT_FALSE(readAppSetting(resourceLeavePendingKey(device.workspaceId)));

    const TestUser stranger = device.fixture.createUser(QStringLiteral("stranger"));
    device.fixture.createWorkspace(stranger, QStringLiteral("Other Build"));
    device.signIn(stranger);
    // The copy left by the earlier loads would otherwise answer for the failing table and hide
    // whether the mirror can be read.
    awaitDone(removeAppSetting(localKey));
    failPaths({"/rest/v1/workspace_resource_leave"});
    EXPECT_EQ(load(), Leave{}) << "the mirror is not theirs to read";
    device.proxy.setRule({});
    // With the table reachable again the answer is still empty, although Ann's row is there, as
    // the check after the stranger's save shows.
    EXPECT_EQ(load(), Leave{});
    // The stranger has a workspace of their own but saves into the first one, and neither its
    // table nor its mirror changes.
    save({leave("siteManager", "Eve", 1, 5)}, "Eve", "siteManager");
    EXPECT_EQ(rows(device.workspaceId), QStringList{"siteManager Ann 2025-03-01 2025-03-05 -"});
    EXPECT_EQ(mirror()->first.size(), 1u);
}

} // namespace CORVANE_UNIT_ID
} // namespace
