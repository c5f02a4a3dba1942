/*
 * Pins down how team sheet records are read from JSON, kept consistent in memory and written back.
 * Most cases start from a readable record, change a field or two through a small override object,
 * and compare the parsed value with the expected one. Assignments and operatives that cannot be
 * identified come back as an empty optional, whereas hours settings fall back to defaults. Later
 * tests run whole lists and a stored document through reading and writing, and compare the dumped
 * text, so key order and normal form count as part of the format.
 */
#include "features/team_sheet/domain/team_sheet_assignment.h"

#include "support/team_plan/team_plan_fixture.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::team_sheet;

namespace {
namespace CORVANE_UNIT_ID {

// Lays the overrides over a record that reads successfully, so a case fails or changes only
// because of what it overrides. An override replaces the whole value: {"days": []} leaves an empty
// list and does not merge with [1, 2]. The text "<absent>" removes the key, since a JSON null is a
// different case from a missing key.
Json assignmentJson(const char* overrides) {
    Json record = json::parse(QByteArray(R"({"weekStart": "2026-03-02", "projectId": "p1", "operativeId": "o1",
        "operativeName": "Ann Smith", "jobDescription": "Bricklayer", "days": [1, 2]})"));
    const Json changes = json::parse(QByteArray(overrides));
    for (const auto& [key, value] : changes.items()) {
        // The type check must come first, because asking a non-string value such as the days array
        // for a std::string throws.
        if (value.is_string() && value.get<std::string>() == "<absent>") {
            record.erase(key);
        } else {
            record[key] = value;
        }
    }
    return record;
}

// Goes through the constructor and not through JSON, so the tests can hand it night days that do
// not fit the days.
TeamSheetAssignment assignmentWith(TeamSheetDays days, TeamSheetDays nightDays) {
    return TeamSheetAssignment({.weekStart = QDate(2026, 3, 2), .projectId = QStringLiteral("p1"),
                                .operativeId = QStringLiteral("o1"), .operativeName = QStringLiteral("Ann"),
                                .jobDescription = QStringLiteral("Bricklayer"), .days = std::move(days),
                                .nightDays = std::move(nightDays)});
}

// A day counts if it is an integer from 1 to 7, or text that reads as one after trimming; other
// entries are dropped without rejecting the record. Night days follow the same rules and must also
// be among the days.
TEST(TeamSheetAssignmentJson, readsDaysAndNightDaysByTheirRules) {
    struct Case {
        const char* overrides;
        TeamSheetDays days;
        TeamSheetDays nightDays;
    };
    // In the second row 3.0 is a floating-point value and gives no day 3, while " 5 " gives 5 and
    // the three sevens collapse into one. With shift "night", a nightDays value that is missing or
    // not a list copies the days, but an explicit empty list means no nights. "Night" with a
    // capital does not trigger the copy. In the last row 5 is dropped because it is not a day
    // worked, and "1" is read as 1.
    const Case cases[] = {
        {R"({"days": [1, "2", 2.0, 8, "x"]})", {1, 2}, {}},
        {R"({"days": [-1, 0, 3.0, 4.5, 1e300, true, null, [3], {"d": 4}, " 5 ", 7, 7, "7"]})", {5, 7}, {}},
        {R"({"days": [1, 2], "shift": "night", "nightDays": "<absent>"})", {1, 2}, {1, 2}},
        {R"({"days": [1, 2], "shift": "night", "nightDays": []})", {1, 2}, {}},
        {R"({"days": [1, 2], "shift": "night", "nightDays": "2"})", {1, 2}, {1, 2}},
        {R"({"days": [1, 2], "shift": "day", "nightDays": "<absent>"})", {1, 2}, {}},
        {R"({"days": [1, 2], "shift": "Night", "nightDays": "<absent>"})", {1, 2}, {}},
        {R"({"days": [1, 2], "nightDays": [2, 5, "1", 2.0]})", {1, 2}, {1, 2}},
    };
    for (const Case& c : cases) {
        const auto read = TeamSheetAssignment::fromJson(assignmentJson(c.overrides));
        // ASSERT leaves the test at once, which keeps the lines below from dereferencing an empty
        // optional; the remaining cases are then not run.
        ASSERT_TRUE(read.has_value()) << c.overrides;
        EXPECT_EQ(read->days(), c.days) << c.overrides;
        EXPECT_EQ(read->nightDays(), c.nightDays) << c.overrides;
    }
}

// The shift is matched exactly, without trimming or ignoring case, so " night" and "sickleave"
// both become "day". An unknown shift never costs the record, it only falls back.
TEST(TeamSheetAssignmentJson, keepsOnlyTheThreeNamedShifts) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"shift": "night"})", "night"},       {R"({"shift": "training"})", "training"},
        {R"({"shift": "sickLeave"})", "sickLeave"}, {R"({"shift": " night"})", "day"},
        {R"({"shift": "sickleave"})", "day"},     {R"({"shift": 3})", "day"},
        {R"({"shift": null})", "day"},            {R"({"shift": "<absent>"})", "day"},
    };
    for (const auto& [overrides, shift] : cases) {
        const auto read = TeamSheetAssignment::fromJson(assignmentJson(overrides));
        ASSERT_TRUE(read.has_value()) << overrides;
        EXPECT_EQ(read->shift(), QString::fromLatin1(shift)) << overrides;
    }
}

TEST(TeamSheetAssignmentJson, rejectsRecordsMissingWhatIdentifiesThem) {
    // Each row spoils one thing in an otherwise good record. Days must be a list, so "1,2" and
    // {"0": 1} are refused outright. The last row shows that emptiness is judged after tidying: 8
    // and "x" are filtered out and the comment trims to nothing, which leaves neither days nor a
    // note.
    const char* rejected[] = {
        R"({"weekStart": "<absent>"})",
        R"({"weekStart": "2025-13-40"})",
        R"({"weekStart": 20260302})",
        R"({"weekStart": {"date": "2026-03-02"}})",
        R"({"weekStart": ""})",
        R"({"projectId": "   "})",
        R"({"projectId": "<absent>"})",
        R"({"operativeId": null})",
        R"({"operativeName": {"name": "Ann"}})",
        R"({"days": "1,2"})",
        R"({"days": "<absent>"})",
        R"({"days": {"0": 1}})",
        R"({"days": []})",
        R"({"days": [8, "x"], "comments": "   "})",
    };
    for (const char* overrides : rejected) {
        EXPECT_FALSE(TeamSheetAssignment::fromJson(assignmentJson(overrides)).has_value()) << overrides;
    }
    // Values that are not JSON objects must give an empty optional too, and not an exception.
    for (const Json& notAnObject : {Json(nullptr), Json("text"), Json::array({1}), Json(4)}) {
        EXPECT_FALSE(TeamSheetAssignment::fromJson(notAnObject).has_value()) << notAnObject.dump();
    }
}

// An empty day list normally rejects the record. Two things save it: a comment that is not blank,
// or an operativeId of the site manager schedule form.
TEST(TeamSheetAssignmentJson, keepsARecordWithoutDaysOnlyAsSiteManagerRowOrNoteCarrier) {
    const auto withNote = TeamSheetAssignment::fromJson(assignmentJson(R"({"days": [], "comments": " Off sick "})"));
    ASSERT_TRUE(withNote.has_value());
    EXPECT_EQ(withNote->comments(), QStringLiteral("Off sick"));
    EXPECT_TRUE(withNote->days().empty());

    // There is no comment here, so the id alone is what keeps this record.
    const auto scheduleRow = TeamSheetAssignment::fromJson(
        assignmentJson(R"({"days": [], "operativeId": "site-manager-schedule:p1:joe-bloggs"})"));
    ASSERT_TRUE(scheduleRow.has_value());
    EXPECT_TRUE(scheduleRow->isSiteManagerScheduleRow());
}

TEST(TeamSheetAssignmentJson, readsTheWrittenDateOfWeekStartAndTrimsTexts) {
    // Auckland is far enough ahead of UTC to expose a conversion: 2026-03-02T22:00:00Z is already
    // 3 March there. The expected 2 March shows that the date is taken as written and the offset
    // plays no part.
    const corvane::testing::ZoneScope auckland("Pacific/Auckland");
    const char* weekStarts[] = {"2026-03-02", " 2026-03-02 ", "2026-03-02T00:00:00.000", "2026-03-02T23:30:00-05:00",
                                "2026-03-02T22:00:00Z"};
    for (const char* weekStart : weekStarts) {
        Json record = assignmentJson("{}");
        record["weekStart"] = weekStart;
        const auto read = TeamSheetAssignment::fromJson(record);
        ASSERT_TRUE(read.has_value()) << weekStart;
        EXPECT_EQ(read->weekStart(), QDate(2026, 3, 2)) << weekStart;
    }

    // A blank job description is replaced by a default, unlike a blank projectId, which rejects
    // the record.
    const auto read = TeamSheetAssignment::fromJson(assignmentJson(
        R"({"projectId": " p1 ", "operativeName": " Ann Smith ", "jobDescription": "  ", "workingHours": " 06:00-14:00 ",
            "comments": null})"));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->projectId(), QStringLiteral("p1"));
    EXPECT_EQ(read->operativeName(), QStringLiteral("Ann Smith"));
    EXPECT_EQ(read->jobDescription(), QStringLiteral("Site Operative"));
    EXPECT_EQ(read->workingHours(), QStringLiteral("06:00-14:00"));
    // QString treats null and empty strings as equal, so this checks that there is no text, not
    // which of the two it is.
    EXPECT_EQ(read->comments(), QString());
}

// Night days are always a subset of the days. The rule holds on construction and again on each
// copy, whichever of the two sets the copy changes.
TEST(TeamSheetAssignment, keepsNightDaysWithinDaysWhateverItIsGiven) {
    const TeamSheetAssignment built = assignmentWith({1, 2}, {2, 6});
    EXPECT_EQ(built.nightDays(), (TeamSheetDays{2}));

    // Only the days are given, yet the night days change as well: the night {2} is no longer among
    // {1}, so nothing is left of it.
    const TeamSheetAssignment fewerDays = built.copyWith({.days = TeamSheetDays{1}});
    EXPECT_EQ(fewerDays.nightDays(), TeamSheetDays{});
    // Here the days stay {1, 2}, so the requested night 3 is cut off.
    const TeamSheetAssignment moreNights = built.copyWith({.nightDays = TeamSheetDays{1, 2, 3}});
    EXPECT_EQ(moreNights.nightDays(), (TeamSheetDays{1, 2}));

    // Fields left out of the change keep their old values, which is why an empty change gives back
    // an equal assignment.
    const TeamSheetAssignment edited = built.copyWith(
        {.shift = QStringLiteral("night"), .workingHours = QStringLiteral("18:00-06:00"), .comments = QStringLiteral("x")});
    EXPECT_EQ(edited.weekStart(), built.weekStart());
    EXPECT_EQ(edited.operativeName(), built.operativeName());
    EXPECT_EQ(edited.days(), built.days());
    EXPECT_EQ(edited.shift(), QStringLiteral("night"));
    EXPECT_EQ(edited.comments(), QStringLiteral("x"));
    EXPECT_NE(edited, built);
    EXPECT_EQ(built.copyWith({}), built);
}

TEST(TeamSheetAssignmentJson, writesKeysInOrderWithTrimmedTexts) {
    const TeamSheetAssignment assignment({.weekStart = QDate(2026, 1, 5), .projectId = QStringLiteral(" p1 "),
                                          .operativeId = QStringLiteral("o1"),
                                          .operativeName = QStringLiteral("Ann  "),
                                          .jobDescription = QStringLiteral("Bricklayer"), .days = {3, 1},
                                          .shift = QStringLiteral("day"), .nightDays = {3},
                                          .comments = QStringLiteral(" note ")});
    // Comparing text and not parsed values makes the key order part of the check. The days were
    // given as {3, 1} and come out ascending.
    EXPECT_EQ(json::dump(assignment.toJson()),
              QStringLiteral(R"({"weekStart":"2026-01-05","projectId":"p1","operativeId":"o1","operativeName":"Ann",)"
                             R"("jobDescription":"Bricklayer","days":[1,3],"shift":"day","nightDays":[3],)"
                             R"("workingHours":"","comments":"note"})"));
}

TEST(TeamSheetOperativeJson, readsTypeExactlyAndContactsAsAbsentWhenBlank) {
    struct Case {
        const char* resourceType;
        const char* expected;
        bool siteManager;
        bool agency;
    };
    // The type is trimmed but its case matters, so " site_manager " is recognised and
    // "Site_Manager" falls back to "site_operative", as null and an object do.
    const Case cases[] = {
        {R"("site_manager")", "site_manager", true, false},   {R"(" site_manager ")", "site_manager", true, false},
        {R"("Site_Manager")", "site_operative", false, false}, {R"("agency_labour")", "agency_labour", false, true},
        {R"("site_operative")", "site_operative", false, false}, {"null", "site_operative", false, false},
        {R"({"t": 1})", "site_operative", false, false},
    };
    for (const Case& c : cases) {
        Json record = json::parse(QByteArray(R"({"id": " r1 ", "name": "Tom", "jobDescription": "Labourer",
            "contactPhone": "  ", "contactEmail": " tom@example.com ", "agencyName": {"x": 1}})"));
        // The column holds JSON text, so string rows carry their own quotes and a row can also be
        // null or an object.
        record["resourceType"] = json::parse(QByteArray(c.resourceType));
        const auto read = TeamSheetOperative::fromJson(record);
        ASSERT_TRUE(read.has_value()) << c.resourceType;
        EXPECT_EQ(read->resourceType, QString::fromLatin1(c.expected)) << c.resourceType;
        EXPECT_EQ(read->isSiteManager(), c.siteManager) << c.resourceType;
        EXPECT_EQ(read->isAgencyLabour(), c.agency) << c.resourceType;
        // Agency labour counts as a site operative as well; only a site manager does not.
        EXPECT_EQ(read->isSiteOperative(), !c.siteManager) << c.resourceType;
        EXPECT_EQ(read->id, QStringLiteral("r1"));
        EXPECT_EQ(read->homeLocation, QString());
        // A blank contact becomes absent, while the missing homeLocation above becomes empty text.
        // Writing keeps the difference: absent contacts appear as null and homeLocation as "".
        EXPECT_EQ(read->contactPhone, std::nullopt);
        EXPECT_EQ(read->contactEmail, QStringLiteral("tom@example.com"));
        EXPECT_EQ(read->agencyName, std::nullopt);
        EXPECT_EQ(json::dump(read->toJson()),
                  QStringLiteral(R"({"id":"r1","name":"Tom","jobDescription":"Labourer","homeLocation":"",)"
                                 R"("resourceType":"%1","contactPhone":null,"contactEmail":"tom@example.com",)"
                                 R"("agencyName":null,"agencyContactName":null,"agencyPhone":null,"agencyEmail":null})")
                      .arg(QString::fromLatin1(c.expected)));
    }

    // All three fields are required, whether blank or missing. This differs from an assignment,
    // where a blank job description gets a default.
    for (const char* blank : {"id", "name", "jobDescription"}) {
        Json record = json::parse(QByteArray(R"({"id": "r1", "name": "Tom", "jobDescription": "Labourer"})"));
        record[blank] = " ";
        EXPECT_FALSE(TeamSheetOperative::fromJson(record).has_value()) << blank;
        record.erase(blank);
        EXPECT_FALSE(TeamSheetOperative::fromJson(record).has_value()) << blank;
    }
}

TEST(TeamSheetHoursSettingsJson, readsTrimmedHoursAndDefaultsTheRest) {
    // Reading hours cannot fail: blank text, null, a list in place of text, and even a document
    // that is not an object lead to the default hours.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {R"({"dayHours": " 06:00-18:00 ", "nightHours": "18:00-06:00"})", "06:00-18:00", "18:00-06:00"},
        {R"({"dayHours": "  ", "nightHours": null})", "07:00-19:00", "19:00-07:00"},
        {R"({"dayHours": ["06:00-18:00"]})", "07:00-19:00", "19:00-07:00"},
        {R"([])", "07:00-19:00", "19:00-07:00"},
        {R"("07:00-19:00")", "07:00-19:00", "19:00-07:00"},
    };
    for (const auto& [text, day, night] : cases) {
        const TeamSheetHoursSettings hours = TeamSheetHoursSettings::fromJson(json::parse(QByteArray(text)));
        EXPECT_EQ(hours.dayHours, QString::fromLatin1(day)) << text;
        EXPECT_EQ(hours.nightHours, QString::fromLatin1(night)) << text;
    }
    EXPECT_EQ(json::dump(TeamSheetHoursSettings{}.toJson()),
              QStringLiteral(R"({"dayHours":"07:00-19:00","nightHours":"19:00-07:00"})"));
    EXPECT_EQ(TeamSheetWorkspaceState::empty(), TeamSheetWorkspaceState{});
    EXPECT_TRUE(TeamSheetWorkspaceState::empty().assignments.isEmpty());
}

TEST(TeamSheetListsJson, skipWhatCannotBeReadAndKeepTheOrder) {
    // The third value is a string that merely contains brackets, so it is no list either. A wrong
    // top-level type gives an empty list and not an error.
    for (const char* notAList : {"null", R"({"0": {}})", R"("[]")", "3"}) {
        EXPECT_TRUE(teamSheetAssignmentsFromJson(json::parse(QByteArray(notAList))).isEmpty()) << notAList;
        EXPECT_TRUE(teamSheetOperativesFromJson(json::parse(QByteArray(notAList))).isEmpty()) << notAList;
    }
    // Five entries go in and two come out: the string, the inner array and the record with neither
    // days nor note are skipped. "b" stays ahead of "a", so the result is not sorted.
    const Json assignments = Json::array({assignmentJson(R"({"operativeId": "b"})"), Json("x"), Json::array(),
                                          assignmentJson(R"({"days": []})"), assignmentJson(R"({"operativeId": "a"})")});
    const QList<TeamSheetAssignment> read = teamSheetAssignmentsFromJson(assignments);
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0].operativeId(), QStringLiteral("b"));
    EXPECT_EQ(read[1].operativeId(), QStringLiteral("a"));

    const Json operatives = json::parse(QByteArray(R"([{"id": "2", "name": "B", "jobDescription": "J"}, 7,
        {"id": "", "name": "X", "jobDescription": "J"}, {"id": "1", "name": "A", "jobDescription": "J"}])"));
    const QList<TeamSheetOperative> readOperatives = teamSheetOperativesFromJson(operatives);
    ASSERT_EQ(readOperatives.size(), 2);
    EXPECT_EQ(readOperatives[0].id, QStringLiteral("2"));
    EXPECT_EQ(readOperatives[1].id, QStringLiteral("1"));
}

// The fixture must already be in written form, with trimmed texts, ascending days and the writer's
// key order, or the text comparison fails. The sizes are checked first because unreadable records
// are skipped silently.
TEST(TeamSheetDocumentJson, storedFixtureReadsAndWritesBackToTheSameText) {
    const Json document = corvane::testing::teamPlanFixtureDocument();
    const QList<TeamSheetAssignment> assignments = teamSheetAssignmentsFromJson(document["assignments"]);
    const QList<TeamSheetOperative> operatives = teamSheetOperativesFromJson(document["operatives"]);
    EXPECT_EQ(assignments.size(), static_cast<qsizetype>(document["assignments"].size()));
    EXPECT_EQ(operatives.size(), static_cast<qsizetype>(document["operatives"].size()));
    EXPECT_EQ(json::dump(teamSheetAssignmentsToJson(assignments)), json::dump(document["assignments"]));
    EXPECT_EQ(json::dump(teamSheetOperativesToJson(operatives)), json::dump(document["operatives"]));
    EXPECT_EQ(json::dump(TeamSheetHoursSettings::fromJson(document["hours"]).toJson()), json::dump(document["hours"]));
}

// The first record has no nightDays, so its shift "night" copies the tidied days [1, 3]; its time
// of day and the unknown key "extra" are lost on writing. In the second, night 1 is cut because
// only day 2 is worked. Reading and writing old data therefore changes its text.
TEST(TeamSheetDocumentJson, oldAndUntidyRecordsWriteBackNormalised) {
    const Json stored = json::parse(QByteArray(R"([
        {"comments": " Night cover ", "days": [3, "1", 1, 9], "shift": "night", "operativeName": " Kit ",
         "operativeId": "o2", "projectId": "p2", "weekStart": "2026-03-02T00:00:00.000", "extra": true},
        {"weekStart": "2026-03-02", "projectId": "p1", "operativeId": "o1", "operativeName": "Ann", "days": [2],
         "nightDays": [1, 2]}
    ])"));
    EXPECT_EQ(json::dump(teamSheetAssignmentsToJson(teamSheetAssignmentsFromJson(stored))),
              QStringLiteral(R"([{"weekStart":"2026-03-02","projectId":"p2","operativeId":"o2","operativeName":"Kit",)"
                             R"("jobDescription":"Site Operative","days":[1,3],"shift":"night","nightDays":[1,3],)"
                             R"("workingHours":"","comments":"Night cover"},)"
                             R"({"weekStart":"2026-03-02","projectId":"p1","operativeId":"o1","operativeName":"Ann",)"
                             R"("jobDescription":"Site Operative","days":[2],"shift":"day","nightDays":[2],)"
                             R"("workingHours":"","comments":""}])"));
}

// The key does not move to the start of the week, so two dates in one week give different keys. A
// caller that wants one key per week must pass its Monday. An invalid date gives empty text.
TEST(TeamSheetWeekKey, isTheDateItselfZeroPadded) {
    EXPECT_EQ(teamSheetWeekKey(QDate(2026, 3, 4)), QStringLiteral("2026-03-04")); // a Wednesday stays
    EXPECT_EQ(teamSheetWeekKey(QDate(2026, 1, 5)), QStringLiteral("2026-01-05"));
    EXPECT_EQ(teamSheetWeekKey(QDate()), QString());
}

} // namespace CORVANE_UNIT_ID
} // namespace
