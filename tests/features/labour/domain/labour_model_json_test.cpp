/*
 * Pins down how stored labour JSON is read into the model and written back: which odd values are
 * clamped, defaulted or skipped, and which make the whole read fail. The tests work up from single
 * weeks, entries and overrides through a role to the whole ProjectLabourModel, turning text into
 * Json with parsed and handing it to a type's fromJson. The later ones also cover toJson and
 * deepCopy, and the golden document runs both directions together. A FakeClock is set where a
 * missing or unreadable value can fall back to the current time.
 */
#include "features/labour/domain/labour_json_fields.h"
#include "features/labour/domain/labour_model.h"
#include "labour_test_support.h"

#include <gtest/gtest.h>

using namespace labour_test;
using corvane::Json;
namespace json = corvane::json;

namespace {
namespace CORVANE_UNIT_ID {

Json parsed(const char* text) {
    return json::parse(QString::fromUtf8(text));
}

LabourWeekPlan readWeek(const char* text) {
    return LabourWeekPlan::fromJson(parsed(text));
}

// Whatever day is stored, the week is moved back to its Monday: Sunday 2026-03-08 gives
// 2026-03-02, and Thursday 2026-03-12 with a time gives 2026-03-09.
TEST(LabourWeekJson, readsWorkingDaysAndQuantities) {
    corvane::testing::FakeClock clock(labourTestNow());
    // An empty list of days is kept as no days, while a missing or mistyped one means Monday to
    // Friday. Quantity is held between 0 and 999. The number 2.9 is cut to 2, but the text "2.5"
    // gives 0, because text has to be a whole number to count.
    const struct {
        const char* name;
        const char* json;
        int quantity;
        std::set<int> days;
        const char* monday;
    } cases[] = {
        {"empty days", R"({"week_start":"2026-03-08","quantity":1,"working_days":[]})", 1, {}, "2026-03-02"},
        {"missing days", R"({"week_start":"2026-03-08","quantity":1})", 1, {1, 2, 3, 4, 5}, "2026-03-02"},
        {"days not an array", R"({"week_start":"2026-03-08","quantity":1,"working_days":"1"})", 1, {1, 2, 3, 4, 5},
         "2026-03-02"},
        {"invalid days dropped", R"({"week_start":"2026-03-08","quantity":1,"working_days":[0,8,"x",3,3]})", 1, {3},
         "2026-03-02"},
        {"negative quantity", R"({"week_start":"2026-03-09","quantity":-4})", 0, {1, 2, 3, 4, 5}, "2026-03-09"},
        {"quantity over 999", R"({"week_start":"2026-03-09","quantity":1500})", 999, {1, 2, 3, 4, 5}, "2026-03-09"},
        {"decimal quantity truncates", R"({"week_start":"2026-03-09","quantity":2.9})", 2, {1, 2, 3, 4, 5},
         "2026-03-09"},
        {"whole text quantity", R"({"week_start":"2026-03-09","quantity":"7"})", 7, {1, 2, 3, 4, 5}, "2026-03-09"},
        {"decimal text quantity", R"({"week_start":"2026-03-09","quantity":"2.5"})", 0, {1, 2, 3, 4, 5},
         "2026-03-09"},
        {"date-time start", R"({"week_start":"2026-03-12T18:00:00Z","quantity":1})", 1, {1, 2, 3, 4, 5},
         "2026-03-09"},
        {"unreadable start is this week", R"({"week_start":"soon","quantity":1})", 1, {1, 2, 3, 4, 5},
         "2026-05-04"},
    };
    for (const auto& c : cases) {
        const LabourWeekPlan week = readWeek(c.json);
        EXPECT_EQ(week.quantity, c.quantity) << c.name;
        EXPECT_EQ(week.workingDays, c.days) << c.name;
        EXPECT_EQ(week.weekStart, day(c.monday)) << c.name;
    }
}

// Bad values in an entry never fail the read. Hours stop at 1000 and the hourly rate at 10000,
// unreadable numbers become 0, and blank or missing names get a fixed text.
TEST(LabourEntryJson, clampsAndFallsBack) {
    corvane::testing::FakeClock clock(labourTestNow());
    const LabourActualEntry big = LabourActualEntry::fromJson(
        parsed(R"({"id":"a","hours":2000,"hourly_rate":"abc","is_agency":"true","agency_name":" X ","notes":null})"));
    EXPECT_DOUBLE_EQ(big.hours, 1000);
    EXPECT_DOUBLE_EQ(big.hourlyRate, 0);
    // The text "true" does not count as a boolean, unlike numbers, which are also accepted as
    // text.
    EXPECT_FALSE(big.isAgency);
    EXPECT_EQ(big.tradeName, QStringLiteral("Labour"));
    EXPECT_EQ(big.operativeName, QStringLiteral("Not recorded"));
    EXPECT_EQ(big.agencyName, QStringLiteral("X"));
    EXPECT_EQ(big.notes, QStringLiteral(""));
    EXPECT_EQ(big.statementId, QStringLiteral(""));
    EXPECT_FALSE(big.sourceRoleId);

    const LabourActualEntry text = LabourActualEntry::fromJson(parsed(
        R"({"hours":"7.5","hourly_rate":20000,"is_agency":true,"source_role_id":"  ","team_sheet_source_key":" k "})"));
    // An entry stored without an id is given a new one on reading, so such an entry does not keep
    // the same id between two reads.
    EXPECT_TRUE(text.id.startsWith(QStringLiteral("labour-entry-")));
    EXPECT_DOUBLE_EQ(text.hours, 7.5);
    EXPECT_DOUBLE_EQ(text.hourlyRate, 10000);
    EXPECT_TRUE(text.isAgency);
    EXPECT_FALSE(text.sourceRoleId) << "blank reads as none";
    EXPECT_EQ(text.teamSheetSourceKey, QStringLiteral("k"));

    // Overrides follow the same rules as entries: numeric text is read, the negative hours are
    // raised to 0 and a blank trade becomes "Labour".
    const LabourForecastOverride item = LabourForecastOverride::fromJson(
        parsed(R"({"quantity":"3","hours_per_person":-2,"hourly_rate":"12.5","trade_name":"  "})"));
    EXPECT_EQ(item.quantity, 3);
    EXPECT_DOUBLE_EQ(item.hoursPerPerson, 0);
    EXPECT_DOUBLE_EQ(item.hourlyRate, 12.5);
    EXPECT_EQ(item.tradeName, QStringLiteral("Labour"));
}

TEST(LabourRoleJson, readsNamesWeeksAndCostings) {
    corvane::testing::FakeClock clock(labourTestNow());
    // Broken items are skipped one by one here: the text among the weeks, the statement "b" whose
    // weeks are not a list, and the costing that is a bare number.
    const LabourRolePlan role = LabourRolePlan::fromJson(parsed(R"({
        "name": "   ",
        "weeks": [
            {"week_start": "2026-03-02", "quantity": 1},
            "not a week",
            {"week_start": "2026-03-04", "quantity": 4}
        ],
        "commercial_weeks": {"a": [{"week_start": "2026-03-02", "quantity": 0}], "b": "skip me"},
        "costings": {"a": {"hourly_rate": "15"}, "b": 3}
    })"));
    EXPECT_TRUE(role.id.startsWith(QStringLiteral("labour-")));
    EXPECT_EQ(role.name, QStringLiteral("Labour type"));
    ASSERT_EQ(role.weeks.size(), 1u);
    // Weeks are keyed by their Monday, so the item dated Wednesday 2026-03-04 lands on the key of
    // 2026-03-02 and overwrites quantity 1 with 4.
    EXPECT_EQ(role.weeks.at(QStringLiteral("2026-03-02")).quantity, 4) << "the later same-week item wins";
    ASSERT_EQ(role.commercialWeeks.size(), 1u);
    // A commercial week with quantity 0 is kept on reading.
    EXPECT_EQ(role.commercialWeeks.at(QStringLiteral("a")).size(), 1u);
    ASSERT_EQ(role.costings.size(), 1u);
    // A costing without hours per day gets 8, and one without a client-paid value gets 0.
    EXPECT_EQ(role.costings.at(QStringLiteral("a")), (LabourRoleCosting{15, 8, 0}));
}

// The two kinds of week are treated differently on writing: an operational week with quantity 0 is
// left out, while commercial and extension weeks with quantity 0 stay in the file.
TEST(LabourModelJson, writesOperationalWeeksWithOperativesButEveryCommercialWeek) {
    LabourRolePlan role(QStringLiteral("r"), QStringLiteral("Joiner"));
    put(role.weeks, plan("2026-03-02", 0));
    put(role.weeks, plan("2026-03-09", 2));
    put(role.commercialWeeks[QStringLiteral("s")], plan("2026-03-02", 0));
    put(role.commercialExtensionWeeks[QStringLiteral("s")], plan("2026-03-16", 0));
    const Json written = role.toJson();
    EXPECT_EQ(written["weeks"].size(), 1u);
    EXPECT_EQ(written["weeks"][0]["week_start"], "2026-03-09");
    EXPECT_EQ(written["commercial_weeks"]["s"].size(), 1u);
    EXPECT_EQ(written["commercial_extension_weeks"]["s"].size(), 1u);

    ProjectLabourModel model(QStringLiteral("p"), {role});
    model.updatedAt = corvane::DateTime::parse(QStringLiteral("2026-03-01T12:00:00+01:00"));
    // A deep copy loses the same weeks that toJson leaves out, so it can differ from its source.
    // Code that needs the empty operational weeks has to keep working on the original.
    const ProjectLabourModel copy = model.deepCopy();
    EXPECT_EQ(copy.roles.at(0).weeks.size(), 1u) << "the copy drops empty operational weeks";
    EXPECT_EQ(copy.updatedAt, model.updatedAt);
    EXPECT_EQ(model.roles.at(0).weeks.size(), 2u) << "the original keeps them";
}

// A list whose items are all unusable counts as empty, so [1,"x",null] leads to the default roles
// just as a missing or null list does.
TEST(LabourModelJson, missingOrEmptyRolesGiveTheThreeDefaultRoles) {
    for (const char* text : {R"({"project_id":"p"})", R"({"project_id":"p","roles":[]})",
                             R"({"project_id":"p","roles":[1,"x",null]})", R"({"project_id":"p","roles":null})"}) {
        const ProjectLabourModel model = ProjectLabourModel::fromJson(parsed(text));
        ASSERT_EQ(model.roles.size(), 3u) << text;
        EXPECT_EQ(model.roles[0].id, QStringLiteral("site-manager"));
        EXPECT_EQ(model.roles[0].name, QStringLiteral("Site Manager"));
        EXPECT_EQ(model.roles[1].name, QStringLiteral("Joiner"));
        EXPECT_EQ(model.roles[2].id, QStringLiteral("labourer"));
        // A missing update time stays unset on reading and is not replaced by the current time;
        // that happens on writing.
        EXPECT_FALSE(model.updatedAt) << text;
        EXPECT_FALSE(model.commercialAllowanceStatementId) << text;
    }
}

// Bad items inside a list are skipped, but a list or object of the wrong type throws, so a damaged
// document is not read as an empty one. Baseline ends are stricter still: a value that is not
// text, as in {"s":1}, also throws.
TEST(LabourModelJson, aWronglyTypedContainerFailsTheWholeRead) {
    const char* cases[] = {
        R"({"roles":{}})",
        R"({"planning_weeks":"2026-03-02"})",
        R"({"actual_entries":{}})",
        R"({"archived_actual_entries":1})",
        R"({"forecast_overrides":true})",
        R"({"excluded_team_sheet_source_keys":"k"})",
        R"({"commercial_baseline_ends":[]})",
        R"({"commercial_baseline_ends":{"s":1}})",
        R"({"extension_reviews":"x"})",
        R"({"roles":[{"weeks":{}}]})",
        R"({"roles":[{"commercial_extension_weeks":[]}]})",
        R"({"roles":[{"commercial_extension_weeks":{"s":{}}}]})",
        R"([])",
    };
    for (const char* text : cases)
        EXPECT_THROW(ProjectLabourModel::fromJson(parsed(text)), LabourModelTypeError) << text;
    // Null passes for a container. A role's commercial weeks and costings are also forgiven when
    // mistyped, whereas the same [] for its extension weeks throws in the cases above.
    EXPECT_NO_THROW(ProjectLabourModel::fromJson(parsed(R"({"commercial_baseline_ends":null,"roles":[{"commercial_weeks":[],"costings":"x"}]})")));
}

TEST(LabourModelJson, unsetUpdateTimeIsWrittenAsTheTimeOfWriting) {
    corvane::testing::FakeClock clock(corvane::DateTime::parse(QStringLiteral("2026-05-06T10:00:00Z")).value());
    // A blank model has no update time, so the written value can only come from the clock. It is
    // in UTC with milliseconds.
    const Json written = ProjectLabourModel::blank(QStringLiteral("p")).toJson();
    EXPECT_EQ(written["updated_at"], "2026-05-06T10:00:00.000Z");
    // An unset allowance statement leaves its key out instead of writing null.
    EXPECT_FALSE(written.contains("commercial_allowance_statement_id"));
}

// A stored document with every oddity a reader forgives, and the normalised file it becomes.
TEST(LabourModelJson, goldenDocumentNormalisesAndThenRoundTripsByteForByte) {
    corvane::testing::FakeClock clock(labourTestNow());
    // The planning weeks show two rules at once: "bad" is dropped, not replaced by this week as a
    // week's own start would be, and 2026-03-11 and 2026-03-09T08:00:00 fall on the same Monday,
    // leaving two weeks out of four items.
    const char* stored = R"({
  "project_id": "proj-1",
  "updated_at": "2026-03-01T12:00:00+01:00",
  "commercial_allowance_statement_id": "main-works",
  "commercial_baseline_ends": {"main-works": "2026-03-09"},
  "extension_reviews": {"main-works|joiner|2026-03-16": "3:1,2,3,4,5"},
  "planning_weeks": ["2026-03-11", "bad", "2026-03-02", "2026-03-09T08:00:00"],
  "roles": [
    {"id": "joiner", "name": " Joiner ",
     "weeks": [{"week_start": "2026-03-02", "quantity": 0}, {"week_start": "2026-03-09", "quantity": "3", "working_days": [5, 1, 1]}],
     "commercial_weeks": {"main-works": [{"week_start": "2026-03-02", "quantity": 0}]},
     "commercial_extension_weeks": {"main-works": [{"week_start": "2026-03-16", "quantity": 2.7}]},
     "costings": {"main-works": {"hourly_rate": 18.5, "client_paid_value": "100"}}},
    "ignored"
  ],
  "actual_entries": [{"id": "a1", "statement_id": "main-works", "week_start": "2026-03-04", "trade_name": "Joiner",
                      "hours": 40, "hourly_rate": 18.5, "source_role_id": "joiner", "team_sheet_source_key": "ts-1"}],
  "archived_actual_entries": [],
  "forecast_overrides": [{"id": "o1", "statement_id": "main-works", "week_start": "2026-03-23", "quantity": 2,
                          "hours_per_person": 37.5, "hourly_rate": 20, "is_agency": true, "agency_name": "Crew"}],
  "excluded_team_sheet_source_keys": ["b", "", "a", " "]
})";
    // Order of keys and number format are part of the check: hours, rates and paid values are
    // written with a decimal (8.0, 100.0), quantities without. Days and excluded keys come out
    // sorted, the empty key is gone but the single space stays, and 12:00 at +01:00 becomes 11:00
    // UTC.
    const char* expected =
        R"({"commercial_baseline_ends":{"main-works":"2026-03-09"},)"
        R"("extension_reviews":{"main-works|joiner|2026-03-16":"3:1,2,3,4,5"},)"
        R"("project_id":"proj-1","commercial_allowance_statement_id":"main-works",)"
        R"("updated_at":"2026-03-01T11:00:00.000Z",)"
        R"("roles":[{"id":"joiner","name":"Joiner",)"
        R"("weeks":[{"week_start":"2026-03-09","quantity":3,"working_days":[1,5]}],)"
        R"("commercial_extension_weeks":{"main-works":[{"week_start":"2026-03-16","quantity":2,"working_days":[1,2,3,4,5]}]},)"
        R"("commercial_weeks":{"main-works":[{"week_start":"2026-03-02","quantity":0,"working_days":[1,2,3,4,5]}]},)"
        R"("costings":{"main-works":{"hourly_rate":18.5,"hours_per_day":8.0,"client_paid_value":100.0}}}],)"
        R"("planning_weeks":["2026-03-02","2026-03-09"],)"
        R"("actual_entries":[{"id":"a1","statement_id":"main-works","week_start":"2026-03-02","trade_name":"Joiner",)"
        R"("operative_name":"Not recorded","hours":40.0,"hourly_rate":18.5,"source_role_id":"joiner","is_agency":false,)"
        R"("agency_name":"","notes":"","team_sheet_source_key":"ts-1"}],)"
        R"("archived_actual_entries":[],)"
        R"("forecast_overrides":[{"id":"o1","statement_id":"main-works","week_start":"2026-03-23","trade_name":"Labour",)"
        R"("quantity":2,"hours_per_person":37.5,"hourly_rate":20.0,"is_agency":true,"agency_name":"Crew","notes":""}],)"
        R"("excluded_team_sheet_source_keys":[" ","a","b"]})";
    const QString once = json::dump(ProjectLabourModel::fromJson(parsed(stored)).toJson());
    EXPECT_EQ(once.toStdString(), expected);
    // The second pass starts from the normalised text and must change nothing, so saving a file
    // that was already normalised leaves it identical. This works because the document has its own
    // ids and update time; generated ones could differ from pass to pass.
    const QString twice = json::dump(ProjectLabourModel::fromJson(json::parse(once)).toJson());
    EXPECT_EQ(twice, once);
}

} // namespace CORVANE_UNIT_ID
} // namespace
