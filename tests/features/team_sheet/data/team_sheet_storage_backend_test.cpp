// A workspace's team plan on the local backend and on the device: which copy a load gives, that
// saves of one week, of the resources and of the hours keep what other planners saved at the same
// moment, and who may write the row.
#include "features/programme/data/programme_device.h"
#include "features/team_sheet/data/team_sheet_saves.h"
#include "features/team_sheet/data/team_sheet_storage_shared.h"

#include "support/zone_scope.h"

#include <gtest/gtest.h>

#include <functional>

using namespace corvane;
using namespace corvane::team_sheet;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Two Mondays a week apart. Saves replace assignments by week start, so the tests use one week as
// the edited one and the other to show what must survive.
const QDate kWeekOne(2025, 3, 3);
const QDate kWeekTwo(2025, 3, 10);

// The name is the id in upper case, so a mix-up of the two fields would show when assignments are
// compared. Equal arguments give equal assignments, which lets expected plans be written out in
// full.
TeamSheetAssignment placed(QDate week, const char* project, const char* person, TeamSheetDays days = {1, 2, 3, 4, 5},
                           const char* comments = "") {
    TeamSheetAssignment::Values values;
    values.weekStart = week;
    values.projectId = QString::fromUtf8(project);
    values.operativeId = QString::fromUtf8(person);
    values.operativeName = QString::fromUtf8(person).toUpper();
    values.jobDescription = QStringLiteral("Joiner");
    values.days = std::move(days);
    values.comments = QString::fromUtf8(comments);
    return TeamSheetAssignment(std::move(values));
}

TeamSheetOperative resource(const char* id, const char* name) {
    TeamSheetOperative operative;
    operative.id = QString::fromUtf8(id);
    operative.name = QString::fromUtf8(name);
    operative.jobDescription = QStringLiteral("Labourer");
    return operative;
}

// Takes over the task and runs it to its end. The result is empty when the task succeeded, so
// EXPECT_TRUE on it means that the save must fail, and the text lets a test look for an error
// code.
template <typename T> std::optional<std::string> failureOf(QCoro::Task<T> task) {
    try {
        awaitDone(std::move(task));
    } catch (const std::exception& failure) {
        return std::string(failure.what());
    }
    return std::nullopt;
}

// Fixture that looks at both copies of a plan: the row, through the fixture's SQL, and the
// device's settings, through `local`. Other planners are played by direct writes to the row, which
// a proxy rule can time to fall between this device's read and its write.
class TeamSheetStorage : public ::testing::Test {
protected:
    // Rules capture the fixture and often the test's own locals by reference, so none may stay set
    // once the test is over.
    void TearDown() override { device.proxy.setRule({}); }

    // A document column as stored; null without a row or in a null column.
    Json column(const char* name) const {
        // A column name cannot be a bound parameter, so it is put into the SQL text; pass only
        // literal column names. The workspace id is bound as usual.
        const Json rows = device.fixture.sql(
            QStringLiteral("SELECT %1::text AS doc FROM public.workspace_team_sheet_states WHERE workspace_id = $1::uuid")
                .arg(QString::fromLatin1(name)),
            {device.workspaceId});
        if (rows.empty() || rows[0]["doc"].is_null()) {
            return Json();
        }
        return Json::parse(rows[0]["doc"].get<std::string>());
    }
    // Goes through the same parser as the app, so it shows the plan as the rules read it. Use
    // `column` where the raw document matters, such as null against an empty array.
    QList<TeamSheetAssignment> storedAssignments() const { return teamSheetAssignmentsFromJson(column("assignments_json")); }
    void storeRow(const Json& assignments, const Json& operatives = Json(), const Json& hours = Json()) const {
        // Inserts a new row, so it is used only where the workspace has none yet; writeElsewhere
        // changes an existing one. Columns not passed are stored as null.
        device.fixture.insert(QStringLiteral("workspace_team_sheet_states"),
                              Json{{"workspace_id", device.workspaceId.toStdString()},
                                   {"assignments_json", assignments},
                                   {"operatives_json", operatives},
                                   {"hours_json", hours}});
    }
    // Another device's write of a column, as it lands between this device's read and write.
    void writeElsewhere(const char* name, const Json& value) const {
        // Updates only the named column, and does nothing when the workspace has no row, so a row
        // must exist before this is called.
        device.fixture.sql(QStringLiteral("UPDATE public.workspace_team_sheet_states SET %1 = $2::jsonb WHERE "
                                          "workspace_id = $1::uuid RETURNING workspace_id")
                               .arg(QString::fromLatin1(name)),
                           {device.workspaceId, json::dump(value)});
    }
    // Runs `elsewhere` once, when this device first sends a write of the row.
    void beforeFirstWrite(std::function<void()> elsewhere) {
        // std::function copies what it holds, so the callback sits behind a shared pointer: copies
        // of the rule then share one state, and the callback cannot run once per copy.
        auto pending = std::make_shared<std::function<void()>>(std::move(elsewhere));
        device.proxy.setRule([pending](const FaultProxy::Request& request) {
            // Reads pass by without running the callback, so by the time it runs this device has
            // already based its save on the older row.
            const bool write = request.method == "POST" || request.method == "PATCH";
            if (write && request.isTable("workspace_team_sheet_states") && *pending) {
                // The callback is taken out before it runs, so the save's next attempt does not
                // trigger it again and can succeed.
                auto run = std::move(*pending);
                *pending = nullptr;
                run();
            }
            // The device's own write is then let through unharmed and meets a row that has just
            // changed, which is the race the tests are after.
            return FaultProxy::Fault::None;
        });
    }
    std::optional<QString> local(const QString& key) const { return readAppSetting(key); }

    corvane::testing::ZoneScope london{"Europe/London"};
    ProgrammeDevice device;
    // Built from the device's workspace id, so it must stay declared after `device`: members are
    // initialised in order of declaration.
    QString assignmentsKey = teamSheetAssignmentsLocalKey(device.workspaceId);
};

TEST_F(TeamSheetStorage, loadsPreferTheRowKeepANormalisedCopyAndFallBackToIt) {
    EXPECT_EQ(teamSheetAssignmentsLocalKey(QStringLiteral("w1")), QStringLiteral("corvane.masterProgramme.teamSheet.v1.w1"));
    EXPECT_EQ(teamSheetOperativesLocalKey(QStringLiteral("w1")),
              QStringLiteral("corvane.masterProgramme.teamSheet.v1.operatives.w1"));
    EXPECT_EQ(teamSheetHoursLocalKey(QStringLiteral("w1")), QStringLiteral("corvane.masterProgramme.teamSheet.v1.hours.w1"));

    // No row yet: the device copy, whatever it holds.
    const struct {
        // Text that is empty, blank, not JSON or not an array gives no assignments. In the last
        // copy the bare 1 is dropped and the valid record beside it is kept, so one bad entry does
        // not cost the whole list.
        const char* stored;
        int assignments;
    } device_copies[] = {{"", 0}, {"  ", 0}, {"not json", 0}, {R"({"weekStart":"2025-03-03"})", 0},
                         {R"([1,{"weekStart":"2025-03-03","projectId":"p","operativeId":"o","operativeName":"O","days":[1]}])", 1}};
    for (const auto& c : device_copies) {
        awaitDone(writeAppSetting(assignmentsKey, QString::fromUtf8(c.stored)));
        EXPECT_EQ(awaitDone(loadTeamSheetWorkspaceState(device.workspaceId)).assignments.size(), c.assignments) << c.stored;
        EXPECT_EQ(awaitDone(loadTeamSheetAssignments(device.workspaceId)).size(), c.assignments) << c.stored;
    }

    // A null assignments column: the whole load gives none and says so on the device; the column
    // load keeps to the device copy.
    storeRow(Json(), Json::array({Json{{"id", " r1 "}, {"name", "Ray"}, {"jobDescription", "Fixer"}}}), Json("07:00"));
    // The 1 is the assignment left on the device by the last pass of the loop. This has to be
    // checked before the whole load below, which overwrites that copy with an empty list.
    EXPECT_EQ(awaitDone(loadTeamSheetAssignments(device.workspaceId)).size(), 1);
    const TeamSheetWorkspaceState state = awaitDone(loadTeamSheetWorkspaceState(device.workspaceId));
    EXPECT_TRUE(state.assignments.isEmpty());
    // The stored id has blanks around it and is expected back trimmed, as r1.
    TeamSheetOperative ray = resource("r1", "Ray");
    ray.jobDescription = QStringLiteral("Fixer");
    EXPECT_EQ(state.operatives, QList<TeamSheetOperative>{ray});
    // The stored hours are a bare string, so the defaults are used, and the check on the local
    // copy below shows that those defaults are written to the device too.
    EXPECT_EQ(state.hours, TeamSheetHoursSettings{}) << "hours that are no object";
    EXPECT_EQ(local(assignmentsKey), QStringLiteral("[]"));
    EXPECT_EQ(sameDocument(*local(teamSheetOperativesLocalKey(device.workspaceId))),
              sameDocument(teamSheetOperativesToJson(state.operatives)));
    EXPECT_EQ(sameDocument(*local(teamSheetHoursLocalKey(device.workspaceId))),
              sameDocument(QStringLiteral(R"({"dayHours":"07:00-19:00","nightHours":"19:00-07:00"})")));

    // A messy stored record is read by the rules and kept on the device in normal form.
    writeElsewhere("assignments_json",
                   Json::parse(R"([{"weekStart":"2025-03-03T00:00:00.000","projectId":" p ","operativeId":"o",)"
                               R"("operativeName":"O","days":[1,"2",2.0,8,"x"],"shift":"night"}])"));
    const QList<TeamSheetAssignment> read = awaitDone(loadTeamSheetWorkspaceState(device.workspaceId)).assignments;
    ASSERT_EQ(read.size(), 1);
    // The text "2" counts as 2, and 2.0 is the same day again and is dropped as a duplicate; 8
    // lies outside the days of the week and "x" is no number. That leaves 1 and 2.
    EXPECT_EQ(read[0].days(), (TeamSheetDays{1, 2}));
    // The record has no night days of its own, only the shift "night", so its cleaned days become
    // the night days as well.
    EXPECT_EQ(read[0].nightDays(), (TeamSheetDays{1, 2}));
    EXPECT_EQ(sameDocument(*local(assignmentsKey)), sameDocument(teamSheetAssignmentsToJson(read)));

    // With the service stopped, both loads must answer from the copies that the earlier loads
    // wrote, and these equal what the server last gave.
    device.connect(false);
    EXPECT_EQ(awaitDone(loadTeamSheetWorkspaceState(device.workspaceId)).assignments, read) << "service stopped";
    EXPECT_EQ(awaitDone(loadTeamSheetOperatives(device.workspaceId)), state.operatives) << "service stopped";
}

TEST_F(TeamSheetStorage, aWeekSaveReplacesOnlyItsWeekAndAnEmptiedPlanRemovesTheLocalKey) {
    const QList<TeamSheetAssignment> written =
        awaitDone(saveTeamSheetWeek({placed(kWeekOne, "p1", "ann"), placed(kWeekOne, "p1", "bob")}, kWeekOne,
                                    device.workspaceId));
    // The call returns the assignments of the saved week.
    EXPECT_EQ(written.size(), 2);
    awaitDone(saveTeamSheetWeek({placed(kWeekTwo, "p2", "cy")}, kWeekTwo, device.workspaceId));
    awaitDone(saveTeamSheetWeek({placed(kWeekOne, "p3", "ann", {1})}, kWeekOne, device.workspaceId));
    // The other weeks keep their place and the saved week goes to the end. Week one was saved
    // first but saved again last, so week two now comes before it, and the earlier ann and bob
    // records on p1 are gone.
    const QList<TeamSheetAssignment> both{placed(kWeekTwo, "p2", "cy"), placed(kWeekOne, "p3", "ann", {1})};
    EXPECT_EQ(storedAssignments(), both);
    EXPECT_EQ(deviceTeamSheetAssignments(device.workspaceId), both);
    EXPECT_EQ(column("operatives_json"), Json()) << "a week save leaves the other columns alone";

    // Emptying week one still leaves week two in the plan; only the second save empties it
    // altogether.
    awaitDone(saveTeamSheetWeek({}, kWeekOne, device.workspaceId));
    awaitDone(saveTeamSheetWeek({}, kWeekTwo, device.workspaceId));
    // The two copies show an empty plan differently: the row keeps an empty array, while the
    // device drops the key.
    EXPECT_EQ(column("assignments_json"), Json::array());
    EXPECT_FALSE(local(assignmentsKey));
}

TEST_F(TeamSheetStorage, aSaveThatCannotReadTheRowFailsAndLeavesRowAndLocalCopy) {
    awaitDone(saveTeamSheetWeek({placed(kWeekOne, "p1", "ann")}, kWeekOne, device.workspaceId));
    // Both copies are noted while the service still works. During the outages `column` can go on
    // reading the row, because it asks the fixture and not the device.
    const Json before = column("assignments_json");
    const std::optional<QString> localBefore = local(assignmentsKey);

    const struct {
        const char* label;
        std::function<void()> cut;
    } outages[] = {
        {"service stopped", [this] { device.connect(false); }},
        {"read refused by a gateway",
         [this] {
             // The outage before this one left the device disconnected, so it is connected again
             // first. Only reads are refused here and a write would get through, so the unchanged
             // row shows that a save stops at a failed read and does not overwrite what it could
             // not see.
             device.connect(true);
             device.proxy.setRule([](const FaultProxy::Request& request) {
                 return request.method == "GET" ? FaultProxy::Fault::Unavailable : FaultProxy::Fault::None;
             });
         }},
    };
    for (const auto& outage : outages) {
        outage.cut();
        EXPECT_TRUE(failureOf(saveTeamSheetWeek({placed(kWeekTwo, "p2", "bob")}, kWeekTwo, device.workspaceId)))
            << outage.label;
        EXPECT_TRUE(failureOf(saveTeamSheetOperatives({resource("r1", "Ray")}, device.workspaceId))) << outage.label;
        EXPECT_EQ(column("assignments_json"), before) << outage.label;
        EXPECT_EQ(local(assignmentsKey), localBefore) << outage.label;
        // No resources had been saved before, so a key here would mean that a failed save had
        // still written to the device.
        EXPECT_FALSE(local(teamSheetOperativesLocalKey(device.workspaceId))) << outage.label;
    }
}

TEST_F(TeamSheetStorage, savesMadeElsewhereBetweenReadAndWriteAreKept) {
    const TeamSheetAssignment ann = placed(kWeekOne, "p1", "ann");
    const TeamSheetAssignment theirs = placed(kWeekTwo, "p9", "zed");

    // No row yet, and another planner creates it first: this insert is a duplicate, the next round
    // updates what they wrote.
    beforeFirstWrite([&] { storeRow(teamSheetAssignmentsToJson({theirs})); });
    awaitDone(saveTeamSheetWeek({ann}, kWeekOne, device.workspaceId));
    // The other planner's week was there first and keeps its place; this save's week is added
    // after it.
    EXPECT_EQ(storedAssignments(), (QList<TeamSheetAssignment>{theirs, ann}));

    // Another week saved elsewhere while this save was between its read and its write.
    const TeamSheetAssignment later = placed(kWeekTwo.addDays(7), "p8", "yan");
    // The other planner's write keeps the two records already there and adds a third week, so only
    // `later` is at risk of being lost to this save's older read.
    beforeFirstWrite([&] { writeElsewhere("assignments_json", teamSheetAssignmentsToJson({theirs, ann, later})); });
    awaitDone(saveTeamSheetWeek({ann, placed(kWeekOne, "p1", "bob")}, kWeekOne, device.workspaceId));
    EXPECT_EQ(storedAssignments(), (QList<TeamSheetAssignment>{theirs, later, ann, placed(kWeekOne, "p1", "bob")}));

    // Saves of one device overlap: both weeks land.
    auto first = saveTeamSheetWeek({placed(kWeekOne, "p1", "cy")}, kWeekOne, device.workspaceId);
    auto second = saveTeamSheetWeek({placed(kWeekTwo, "p2", "cy")}, kWeekTwo, device.workspaceId);
    awaitDone(std::move(first));
    awaitDone(std::move(second));
    // Each save replaced its own week, so ann and bob give way to cy in week one and zed to cy in
    // week two. The third week was in neither save and stays in front.
    EXPECT_EQ(storedAssignments(),
              (QList<TeamSheetAssignment>{later, placed(kWeekOne, "p1", "cy"), placed(kWeekTwo, "p2", "cy")}));
}

TEST_F(TeamSheetStorage, aWeekSavedWithItsBaseMergesWithTheOtherPlannersEdits) {
    const TeamSheetAssignment ann = placed(kWeekOne, "p1", "ann", {1, 2, 3, 4, 5});
    const TeamSheetAssignment other = placed(kWeekTwo, "p2", "bob");
    storeRow(teamSheetAssignmentsToJson({ann, other}));
    // The week as this planner first saw it. Given to the save, it shows which differences are
    // this planner's own edits and which were made by the other one.
    const QList<TeamSheetAssignment> base{ann};

    const struct {
        const char* label;
        QList<TeamSheetAssignment> theirs; // the week as the other planner saved it
        QList<TeamSheetAssignment> mine;   // the week as this planner saves it, from the base
        // In the second case the base has days 1 to 5 and no comment. The other planner cut the
        // days to 1 and 2 and wrote "rain delay"; this planner changed only the comment. The
        // result takes the days from the other planner and "bring ladders" from this save, as both
        // changed the comment and the later save wins. In the third case a removal here beats an
        // edit elsewhere.
        QList<TeamSheetAssignment> expected;
    } cases[] = {
        {"different records of one week",
         {ann, placed(kWeekOne, "p1", "eve")},
         {ann, placed(kWeekOne, "p2", "dan")},
         {ann, placed(kWeekOne, "p1", "eve"), placed(kWeekOne, "p2", "dan")}},
        {"one record edited on both: the later save's changed fields win, the other's stay",
         {placed(kWeekOne, "p1", "ann", {1, 2}, "rain delay")},
         {placed(kWeekOne, "p1", "ann", {1, 2, 3, 4, 5}, "bring ladders")},
         {placed(kWeekOne, "p1", "ann", {1, 2}, "bring ladders")}},
        {"removed here, edited elsewhere", {placed(kWeekOne, "p1", "ann", {1})}, {}, {}},
    };
    for (const auto& c : cases) {
        // Puts the row back to the common starting point, since the case before has changed it.
        writeElsewhere("assignments_json", teamSheetAssignmentsToJson(QList<TeamSheetAssignment>{ann, other}));
        beforeFirstWrite([&] {
            QList<TeamSheetAssignment> stored{other};
            stored.append(c.theirs);
            writeElsewhere("assignments_json", teamSheetAssignmentsToJson(stored));
        });
        // Without the last argument this save would replace the whole week, and the other
        // planner's records in it would be lost.
        const QList<TeamSheetAssignment> written = awaitDone(saveTeamSheetWeek(c.mine, kWeekOne, device.workspaceId, base));
        EXPECT_EQ(written, c.expected) << c.label;
        // Bob's week is not part of the save, so it stays first and the merged week follows it.
        QList<TeamSheetAssignment> stored{other};
        stored.append(c.expected);
        EXPECT_EQ(storedAssignments(), stored) << c.label;
        EXPECT_EQ(deviceTeamSheetAssignments(device.workspaceId), stored) << c.label;
    }
}

TEST_F(TeamSheetStorage, resourcesAndHoursSavedWithABaseKeepTheOtherPlannersChanges) {
    storeRow(Json::array(), teamSheetOperativesToJson({resource("r1", "Ray")}));
    beforeFirstWrite([&] {
        writeElsewhere("operatives_json", teamSheetOperativesToJson({resource("r1", "Ray"), resource("r2", "Sue")}));
    });
    // Against the base of Ray alone, this save adds Tom and the other planner has added Sue.
    // Neither removed anyone, so all three remain, with the stored entries ahead of the new one.
    awaitDone(saveTeamSheetOperatives({resource("r1", "Ray"), resource("r3", "Tom")}, device.workspaceId,
                                      QList<TeamSheetOperative>{resource("r1", "Ray")}));
    const QList<TeamSheetOperative> all{resource("r1", "Ray"), resource("r2", "Sue"), resource("r3", "Tom")};
    EXPECT_EQ(teamSheetOperativesFromJson(column("operatives_json")), all);
    EXPECT_EQ(deviceTeamSheetOperatives(device.workspaceId), all);

    // Without a base the list is taken as it stands, so an empty one removes all the resources,
    // including Sue, whom another planner added.
    awaitDone(saveTeamSheetOperatives({}, device.workspaceId));
    EXPECT_EQ(column("operatives_json"), Json::array());
    EXPECT_FALSE(local(teamSheetOperativesLocalKey(device.workspaceId)));

    beforeFirstWrite([&] { writeElsewhere("hours_json", Json{{"dayHours", "08:00-17:00"}}); });
    // The base is the default 07:00-19:00 and 19:00-07:00. This save changes only the night hours,
    // to 20:00-06:00, and the other planner only the day hours, to 08:00-17:00, so the merged
    // settings take one field from each.
    awaitDone(saveTeamSheetHoursSettings({QStringLiteral("07:00-19:00"), QStringLiteral("20:00-06:00")}, device.workspaceId,
                                         TeamSheetHoursSettings{}));
    const TeamSheetHoursSettings merged{QStringLiteral("08:00-17:00"), QStringLiteral("20:00-06:00")};
    EXPECT_EQ(TeamSheetHoursSettings::fromJson(column("hours_json")), merged);
    EXPECT_EQ(deviceTeamSheetHours(device.workspaceId), merged);
}

TEST_F(TeamSheetStorage, aRowChangedBeforeEveryWriteGivesUpAfterThreeRounds) {
    awaitDone(saveTeamSheetWeek({placed(kWeekOne, "p1", "ann")}, kWeekOne, device.workspaceId));
    const std::optional<QString> localBefore = local(assignmentsKey);
    int writes = 0;
    // Changes the row just before each update, so each round finds that its read is out of date.
    // The edit is to the hours, which this save does not touch: a change to any part of the row
    // makes the save start again, not only one to the assignments.
    device.proxy.setRule([this, &writes](const FaultProxy::Request& request) {
        if (request.method == "PATCH" && request.isTable("workspace_team_sheet_states")) {
            ++writes;
            // The running count makes the stored value different in each round, so the row really
            // changes each time.
            writeElsewhere("hours_json", Json{{"dayHours", QString::number(writes).toStdString()}});
        }
        return FaultProxy::Fault::None;
    });
    EXPECT_EQ(failureOf(saveTeamSheetWeek({placed(kWeekOne, "p1", "bob")}, kWeekOne, device.workspaceId)),
              std::string("The Team Plan was changed somewhere else at the same moment. Please try again."));
    EXPECT_EQ(writes, 3);
    // After giving up, neither copy has been touched: bob is not in the row and the device still
    // holds what it had before.
    EXPECT_EQ(storedAssignments(), QList<TeamSheetAssignment>{placed(kWeekOne, "p1", "ann")});
    EXPECT_EQ(local(assignmentsKey), localBefore);
}

TEST_F(TeamSheetStorage, onlyManagersWriteTheWriterIsStampedAndOtherCompaniesReadNothing) {
    const TestUser member = device.colleague(QStringLiteral("site member"));
    const TestUser manager = device.fixture.createUser(QStringLiteral("manager"));
    device.fixture.addMember(device.workspaceId, manager, Json{{"company_role", "manager"}});

    // A member who is no manager: refused with and without a row.
    device.signIn(member);
    // An empty text stands for a save that was not refused, so the search for the code fails in
    // that case too.
    const std::string refused = failureOf(saveTeamSheetWeek({placed(kWeekOne, "p1", "eve")}, kWeekOne,
                                                            device.workspaceId))
                                    .value_or("");
    EXPECT_NE(refused.find("42501"), std::string::npos) << refused;
    EXPECT_EQ(column("assignments_json"), Json());
    // The manager's save creates the row. The first refusal was of an insert; the next one is of
    // an update to an existing row, which the database checks separately.
    device.signIn(manager);
    awaitDone(saveTeamSheetWeek({placed(kWeekOne, "p1", "ann")}, kWeekOne, device.workspaceId));
    device.signIn(member);
    const std::string refusedUpdate =
        failureOf(saveTeamSheetHoursSettings({QStringLiteral("06:00-14:00"), QStringLiteral("x")}, device.workspaceId))
            .value_or("");
    EXPECT_NE(refusedUpdate.find("42501"), std::string::npos) << refusedUpdate;
    // A refused save leaves nothing on the device, so a member does not go on seeing hours that
    // were never stored.
    EXPECT_FALSE(local(teamSheetHoursLocalKey(device.workspaceId)));
    EXPECT_EQ(awaitDone(loadTeamSheetAssignments(device.workspaceId)),
              QList<TeamSheetAssignment>{placed(kWeekOne, "p1", "ann")}) << "members read";

    // The stamp is the server's and the writer's, whatever the body names; rows are never deleted.
    EXPECT_EQ(device.fixture.sqlValue(
                  QStringLiteral("SELECT updated_by::text FROM public.workspace_team_sheet_states WHERE workspace_id = $1::uuid"),
                  {device.workspaceId}),
              manager.id);
    // The manager may update the row, so the request itself succeeds, but both forged values are
    // replaced: the writer stays the manager, and the time is within the last minute and not in
    // 2000.
    const HttpReply forged = manager.client().patch(
        QStringLiteral("/rest/v1/workspace_team_sheet_states?workspace_id=eq.") + device.workspaceId,
        Json{{"updated_by", member.id.toStdString()}, {"updated_at", "2000-01-01T00:00:00Z"}});
    EXPECT_LT(forged.status, 300) << forged.body.toStdString();
    EXPECT_EQ(device.fixture.sqlValue(QStringLiteral("SELECT updated_by::text || ' ' || (updated_at > now() - interval "
                                                     "'1 minute')::text FROM public.workspace_team_sheet_states WHERE "
                                                     "workspace_id = $1::uuid"),
                                      {device.workspaceId}),
              manager.id + QStringLiteral(" true"));
    const HttpReply removed =
        manager.client().remove(QStringLiteral("/rest/v1/workspace_team_sheet_states?workspace_id=eq.") + device.workspaceId);
    // The row is checked and not the status, because PostgREST can answer a delete that matched no
    // visible rows with success.
    EXPECT_NE(column("assignments_json"), Json()) << removed.status;

    // Another company's admin reads none of it and cannot write it.
    const TestUser stranger = device.fixture.createUser(QStringLiteral("stranger"));
    device.fixture.createWorkspace(stranger, QStringLiteral("Other Build"));
    device.signIn(stranger);
    // Without this the load would fall back to the device's copy and show the plan, which would
    // say nothing about what the server lets the stranger read.
    awaitDone(removeAppSetting(assignmentsKey));
    EXPECT_TRUE(awaitDone(loadTeamSheetWorkspaceState(device.workspaceId)).assignments.isEmpty());
    // Even an empty week is refused, so the failure is about the caller's rights and not about the
    // content.
    EXPECT_TRUE(failureOf(saveTeamSheetWeek({}, kWeekOne, device.workspaceId)));
    EXPECT_EQ(storedAssignments(), QList<TeamSheetAssignment>{placed(kWeekOne, "p1", "ann")});
}

} // namespace CORVANE_UNIT_ID
} // namespace
