// The labour calendar read from a programme, the move of the operational plan onto its weeks, and
// the weeks and working days the labour page shows.
#include "features/labour/domain/labour_page_weeks.h"
#include "features/labour/domain/labour_planning_weeks.h"
#include "features/labour/domain/labour_programme_calendar.h"
#include "labour_test_support.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

using namespace labour_test;

namespace {
namespace CORVANE_UNIT_ID {

using WeekDays = std::map<QString, std::set<int>>;

// Rekeys the calendar by ISO week text, so a result can be compared with the literals in the case
// table. Two Mondays that gave the same key would overwrite one another here.
WeekDays daysByWeekKey(const LabourProgrammeCalendar& calendar) {
    WeekDays out;
    for (const auto& [monday, days] : calendar.workingDaysByWeek)
        out[labourWeekKey(monday)] = days;
    return out;
}

// Formats the dates as they stand, without moving them to a Monday or sorting them, so a result
// holding a midweek date or the wrong order fails the comparison.
std::vector<QString> keysOf(const std::vector<QDate>& weeks) {
    std::vector<QString> keys;
    for (const QDate& week : weeks)
        keys.push_back(week.toString(Qt::ISODate));
    return keys;
}

// Keeps the order, the repeats and the midweek dates it is given; several tests hand over such
// lists to check that the code under test sorts and folds them.
std::vector<QDate> dateList(std::initializer_list<const char*> isos) {
    std::vector<QDate> out;
    for (const char* iso : isos)
        out.push_back(day(iso));
    return out;
}

// The first six cases end in an empty calendar, whether the text is missing, malformed or lacks a
// usable span. The others take one span from the earliest start to the latest end, so 7 to 9
// January and 12 to 13 January read as 7 to 13 January. That runs from Wednesday to Tuesday and
// gives {3, 4, 5} and {1, 2}.
TEST(LabourProgrammeCalendar, readsTheWorkedWeekdaysOfEachProgrammeWeek) {
    // Two task dates carry a UTC time. London keeps UTC in January, so they fall on the dates
    // written whether they are read as UTC or as local time.
    const corvane::testing::ZoneScope zone("Europe/London");
    const struct {
        const char* name;
        std::optional<QString> state;
        WeekDays expected;
    } cases[] = {
        {"no document", std::nullopt, {}},
        {"blank text", QStringLiteral("  "), {}},
        {"invalid JSON", QStringLiteral("{\"tasks\": ["), {}},
        {"tasks that are no array", QStringLiteral(R"({"tasks":{"a":1}})"), {}},
        {"no parseable task dates",
         QStringLiteral(R"({"tasks":[{"startDate":"soon","endDate":"2026-01-09"},{"name":"x"},{"startDate":20260107,"endDate":20260109},"task"]})"),
         {}},
        {"the latest end before the earliest start",
         QStringLiteral(R"({"tasks":[{"startDate":"2026-01-12","endDate":"2026-01-09"}]})"), {}},
        {"7 to 13 January 2026 on five days, over a section and a milestone",
         QStringLiteral(R"({"tasks":[{"type":"section","startDate":"2026-01-07","endDate":"2026-01-09"},
                                     {"type":"milestone","startDate":"2026-01-12T08:00:00Z","endDate":"2026-01-13T17:00:00Z"}]})"),
         {{"2026-01-05", {3, 4, 5}}, {"2026-01-12", {1, 2}}}},
        {"a six-day week",
         QStringLiteral(R"({"workingWeekDays":6,"tasks":[{"startDate":"2026-01-05","endDate":"2026-01-11"}]})"),
         {{"2026-01-05", {1, 2, 3, 4, 5, 6}}}},
        {"a shutdown week is no week of the programme",
         QStringLiteral(R"({"nonWorkingPeriods":[{"startDate":"2026-03-07","endDate":"2026-03-15","reason":"Shutdown"}],
                            "tasks":[{"startDate":"2026-03-02","endDate":"2026-03-20"}]})"),
         {{"2026-03-02", {1, 2, 3, 4, 5}}, {"2026-03-16", {1, 2, 3, 4, 5}}}},
    };
    for (const auto& c : cases) {
        const LabourProgrammeCalendar calendar = LabourProgrammeCalendar::fromStateJson(c.state);
        EXPECT_EQ(daysByWeekKey(calendar), c.expected) << c.name;
        // A calendar without a worked week must also report that there is no programme, so both
        // answers are checked against the same expectation.
        EXPECT_EQ(calendar.hasProgramme(), !c.expected.empty()) << c.name;
    }
}

// The programme runs from Wednesday 4 March to Tuesday 17 March, with Monday to Friday of the
// middle week shut.
TEST(LabourProgrammeCalendar, givesTheSpanWeeksAndTheDaysOfAnyDateOfAWeek) {
    const LabourProgrammeCalendar calendar = LabourProgrammeCalendar::fromStateJson(QStringLiteral(
        R"({"nonWorkingPeriods":[{"startDate":"2026-03-09","endDate":"2026-03-13"}],
            "tasks":[{"startDate":"2026-03-04","endDate":"2026-03-17"}]})"));
    // The span keeps the task dates themselves; the weeks below are given by their Mondays, so 4
    // March appears there as 2 March.
    EXPECT_EQ(calendar.programmeStart, day("2026-03-04"));
    EXPECT_EQ(calendar.programmeEnd, day("2026-03-17"));
    EXPECT_EQ(keysOf(calendar.weeks()), (std::vector<QString>{"2026-03-02", "2026-03-16"}));
    // 22 March belongs to the week of 16 March, where the programme ends on Tuesday 17 March. The
    // lookup therefore has to find the Monday first and then give {1, 2}, even for a date after
    // the programme's end.
    EXPECT_EQ(calendar.workingDaysForWeek(day("2026-03-22")), (std::set<int>{1, 2})) << "a Sunday of the week";
    // A week inside the span without working days gives an empty set, not a Monday to Friday
    // default.
    EXPECT_EQ(calendar.workingDaysForWeek(day("2026-03-11")), std::set<int>{}) << "the shutdown week";
}

const QString kRebaseStatement = QStringLiteral("main-works");

// The planning weeks are out of order on purpose of the rebase, which has to sort them before
// positions mean anything: 2, 9 and 16 March are positions 0, 1 and 2. The week of 27 April is
// planned but is not a planning week. The commercial plan gives the statement a baseline end to
// freeze.
ProjectLabourModel marchPlan() {
    LabourRolePlan joiner(QStringLiteral("joiner"), QStringLiteral("Joiner"));
    put(joiner.weeks, plan("2026-03-02", 1));
    put(joiner.weeks, plan("2026-03-09", 2, {1, 2, 3}));
    put(joiner.weeks, plan("2026-03-16", 3));
    put(joiner.weeks, plan("2026-04-27", 4));
    put(joiner.commercialWeeks[kRebaseStatement], plan("2026-03-02", 1));
    ProjectLabourModel model(QStringLiteral("p"), {joiner});
    model.planningWeeks = dateList({"2026-03-16", "2026-03-02", "2026-03-09"});
    return model;
}

// Ignores the week asked for, so a shorter set of days in a result comes from the plan and not
// from the programme.
std::set<int> fiveDays(const QDate&) {
    return {1, 2, 3, 4, 5};
}

std::vector<std::tuple<QString, int, std::set<int>>> weeksOf(const LabourRolePlan& role) {
    std::vector<std::tuple<QString, int, std::set<int>>> out;
    for (const auto& [key, week] : role.weeks) {
        // A plan carried to another week must have its weekStart moved together with its map key;
        // a plan left with its old date would show up here.
        EXPECT_EQ(key, labourWeekKey(week.weekStart));
        out.emplace_back(key, week.quantity, week.workingDays);
    }
    return out;
}

// The new weeks 30, 18, 23 and 16 March fold to the Mondays 16, 23 and 30 March, because 18 March
// lies in the week of 16 March. Position 0 would offer 16 March the plan of 2 March, but that week
// has a plan of its own and keeps it. The plan of 16 March is still carried on to 30 March, so its
// quantity 3 appears twice.
TEST(RebaseLabourPlanningWeeks, keepsOwnWeeksCarriesTheRestByPositionAndDropsTheUnused) {
    ProjectLabourModel model = marchPlan();
    EXPECT_TRUE(rebaseLabourPlanningWeeks(model, dateList({"2026-03-30", "2026-03-18", "2026-03-23", "2026-03-16"}), fiveDays));
    EXPECT_EQ(weeksOf(model.roles[0]), (std::vector<std::tuple<QString, int, std::set<int>>>{
                                           {"2026-03-16", 3, {1, 2, 3, 4, 5}},
                                           {"2026-03-23", 2, {1, 2, 3}},
                                           {"2026-03-30", 3, {1, 2, 3, 4, 5}},
                                           {"2026-04-27", 4, {1, 2, 3, 4, 5}},
                                       }))
        << "16 March keeps its own plan, 23 and 30 March take the plans at positions 1 and 2, 2 March is "
           "dropped and a week outside the planning weeks stays";
    // The model stores the new planning weeks as sorted Mondays without the repeat, which is what
    // lets the second call below find nothing to change.
    EXPECT_EQ(keysOf(model.planningWeeks), (std::vector<QString>{"2026-03-16", "2026-03-23", "2026-03-30"}));
    // The value is the last of the old planning weeks. Taken after the move it would be 30 March,
    // and the statement's baseline would drift with the programme.
    EXPECT_EQ(model.commercialBaselineEnds.at(kRebaseStatement), QStringLiteral("2026-03-16"))
        << "the baseline end is frozen before the weeks move";

    EXPECT_FALSE(rebaseLabourPlanningWeeks(model, dateList({"2026-03-16", "2026-03-23", "2026-03-30"}), fiveDays))
        << "a second rebase onto the same weeks changes nothing";
    EXPECT_FALSE(rebaseLabourPlanningWeeks(model, {}, fiveDays)) << "a programme without weeks";
}

// The model has no planning weeks, so its one planned week, 2 March, stands at position 0 and is
// carried to 9 March. The days are the planned ones the programme also works, plus the planned
// weekend days: {1, 2, 3, 4, 5, 6} onto {1, 2} gives {1, 2, 6}. For {3, 4} onto {1, 2} nothing is
// left, and the programme's days step in.
TEST(RebaseLabourPlanningWeeks, keepsTheProgrammesDaysAndWeekendWorking) {
    const struct {
        const char* name;
        int quantity;
        std::set<int> planned;
        std::set<int> programme;
        std::optional<std::set<int>> expected;
    } cases[] = {
        {"six days onto five", 2, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5}, std::set<int>{1, 2, 3, 4, 5, 6}},
        {"six days onto two", 2, {1, 2, 3, 4, 5, 6}, {1, 2}, std::set<int>{1, 2, 6}},
        {"no planned day left takes the programme's", 1, {3, 4}, {1, 2}, std::set<int>{1, 2}},
        {"no operatives is not carried", 0, {1, 2, 3}, {1, 2, 3, 4, 5}, std::nullopt},
    };
    for (const auto& c : cases) {
        LabourRolePlan role(QStringLiteral("r"), QStringLiteral("Labourer"));
        put(role.weeks, plan("2026-03-02", c.quantity, c.planned));
        ProjectLabourModel model(QStringLiteral("p"), {role});
        const std::set<int> programmeDays = c.programme;
        // The call reports a change in the last case too, although a plan for no operatives leaves
        // the role without weeks.
        EXPECT_TRUE(rebaseLabourPlanningWeeks(model, dateList({"2026-03-09"}),
                                              [&](const QDate&) { return programmeDays; }))
            << c.name;
        const LabourWeekMap& weeks = model.roles[0].weeks;
        // Asserted rather than expected, because the lookups below need the week of 9 March to be
        // there.
        ASSERT_EQ(weeks.size(), c.expected ? 1u : 0u) << c.name;
        if (c.expected) {
            EXPECT_EQ(weeks.at("2026-03-09").workingDays, *c.expected) << c.name;
            EXPECT_EQ(weeks.at("2026-03-09").quantity, c.quantity) << c.name;
        }
    }
}

// 4 March folds to 2 March, so both target weeks already have plans. The first call still reports
// a change because the planning weeks were empty; the second finds them filled and reports none.
TEST(RebaseLabourPlanningWeeks, planWeeksAlreadyOnTheProgrammeOnlyGainPlanningWeeksOnce) {
    LabourRolePlan role(QStringLiteral("r"), QStringLiteral("Labourer"));
    put(role.weeks, plan("2026-03-02", 1));
    put(role.weeks, plan("2026-03-09", 1));
    ProjectLabourModel model(QStringLiteral("p"), {role});
    EXPECT_TRUE(rebaseLabourPlanningWeeks(model, dateList({"2026-03-04", "2026-03-09"}), fiveDays));
    EXPECT_EQ(keysOf(model.planningWeeks), (std::vector<QString>{"2026-03-02", "2026-03-09"}));
    EXPECT_FALSE(rebaseLabourPlanningWeeks(model, dateList({"2026-03-04", "2026-03-09"}), fiveDays));
    EXPECT_EQ(model.roles[0].weeks.size(), 2u);
}

// Wednesday 7 to Tuesday 13 January: the week of 5 January works {3, 4, 5} and the week of 12
// January works {1, 2}. Neither equals Monday to Friday, so the tests can tell the programme's
// days from the default.
LabourProgrammeCalendar januaryProgramme() {
    return LabourProgrammeCalendar::fromStateJson(
        QStringLiteral(R"({"tasks":[{"startDate":"2026-01-07","endDate":"2026-01-13"}]})"));
}

// The two views gather weeks differently. The commercial view joins the programme, the planning
// weeks and the chosen statement's plan with its extension weeks; the operational view takes the
// first source that has weeks. The project dates come last in both.
TEST(LabourProjectWeeks, followsTheViewTheProgrammeThePlanAndTheProjectDates) {
    LabourRolePlan joiner(QStringLiteral("j"), QStringLiteral("Joiner"));
    // This operational week turns up in none of the results for this model: the commercial cases
    // leave it out, and in the operational ones the programme or the planning weeks come first.
    put(joiner.weeks, plan("2026-02-02", 1));
    put(joiner.commercialWeeks[QStringLiteral("loi-works")], plan("2026-02-16", 1));
    put(joiner.commercialExtensionWeeks[QStringLiteral("loi-works")], plan("2026-02-23", 1));
    put(joiner.commercialWeeks[kLabourDefaultStatementId], plan("2026-03-02", 1));
    ProjectLabourModel planned(QStringLiteral("p"), {joiner});
    planned.planningWeeks = dateList({"2026-01-26", "2026-01-19"});

    // Without planning weeks the operational view has to collect weeks from the roles, the actual
    // entries and the forecast overrides. The entry of 11 February folds to 9 February, and the
    // override of 4 February folds to 2 February, which the role already plans. Two weeks remain.
    ProjectLabourModel mentioned(QStringLiteral("p"), {LabourRolePlan(QStringLiteral("l"), QStringLiteral("Labourer"))});
    put(mentioned.roles[0].weeks, plan("2026-02-02", 1));
    mentioned.actualEntries.push_back(entry("loi-works", "2026-02-11", "Joiner", 8, 10));
    LabourForecastOverride extra;
    extra.weekStart = day("2026-02-04");
    mentioned.forecastOverrides.push_back(extra);

    const LabourProgrammeCalendar none;
    // These dates would give a long list of weeks, so the cases that pass them also show that
    // planning weeks and mentioned weeks rank above the project dates.
    const LabourProjectDates longProject{day("2026-01-01"), day("2030-06-30"), std::nullopt};
    const struct {
        const char* name;
        LabourPageView view;
        std::optional<ProjectLabourModel> model;
        std::optional<QString> statement;
        LabourProgrammeCalendar calendar;
        LabourProjectDates dates;
        std::vector<QString> expected;
    } cases[] = {
        {"commercial: the programme, the planning weeks and the statement's forecast plan",
         LabourPageView::Commercial, planned, QStringLiteral("loi-works"), januaryProgramme(), {},
         {"2026-01-05", "2026-01-12", "2026-01-19", "2026-01-26", "2026-02-16", "2026-02-23"}},
        {"commercial without a chosen statement reads the project statement", LabourPageView::Commercial, planned,
         std::nullopt, none, {}, {"2026-01-19", "2026-01-26", "2026-03-02"}},
        {"commercial with nothing gathered falls back to the project dates", LabourPageView::Commercial,
         ProjectLabourModel(QStringLiteral("p"), {}), std::nullopt, none,
         {day("2026-01-01"), std::nullopt, day("2026-01-20")}, {"2025-12-29", "2026-01-05", "2026-01-12", "2026-01-19"}},
        {"operational: the programme wins", LabourPageView::Operational, planned, std::nullopt, januaryProgramme(), {},
         {"2026-01-05", "2026-01-12"}},
        {"then the planning weeks, ascending", LabourPageView::Operational, planned, std::nullopt, none, longProject,
         {"2026-01-19", "2026-01-26"}},
        {"then every week the model mentions", LabourPageView::Operational, mentioned, std::nullopt, none, longProject,
         {"2026-02-02", "2026-02-09"}},
        {"a handover before the start gives no week", LabourPageView::Operational, std::nullopt, std::nullopt, none,
         {day("2026-03-01"), day("2026-02-01"), std::nullopt}, {}},
        {"no dates give no week", LabourPageView::Operational, std::nullopt, std::nullopt, none, {}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keysOf(labourProjectWeeks(c.view, c.model, c.statement, c.calendar, c.dates)), c.expected) << c.name;

    const std::vector<QDate> fallback =
        labourProjectWeeks(LabourPageView::Operational, std::nullopt, std::nullopt, none, longProject);
    // The first week is the Monday on or before 1 January 2026. The last is 103 weeks later, 20
    // December 2027, well before the handover in June 2030.
    ASSERT_EQ(fallback.size(), 104u) << "at most 104 weeks from the start to the handover";
    EXPECT_EQ(fallback.front(), day("2025-12-29"));
    EXPECT_EQ(fallback.back(), day("2027-12-20"));
}

// Planned days of the roles are joined first, then the programme is asked, and Monday to Friday
// comes last.
TEST(LabourWorkingDaysForWeek, takesThePlannedDaysBeforeTheProgrammesAndMondayToFridayLast) {
    LabourRolePlan weekdays(QStringLiteral("a"), QStringLiteral("Joiner"));
    put(weekdays.weeks, plan("2026-01-12", 1, {1, 2}));
    LabourRolePlan weekend(QStringLiteral("b"), QStringLiteral("Labourer"));
    put(weekend.weeks, plan("2026-01-12", 1, {6}));
    // A planned week with an empty set of days is not the same as a missing week. The missing one
    // counts as Monday to Friday, while the empty one adds nothing and lets the programme's {3, 4,
    // 5} through for 7 January.
    LabourRolePlan noDays(QStringLiteral("c"), QStringLiteral("Labourer"));
    put(noDays.weeks, plan("2026-01-05", 1, {}));
    put(noDays.weeks, plan("2026-01-12", 1, {}));
    const LabourProgrammeCalendar programme = januaryProgramme();
    const struct {
        const char* name;
        std::optional<ProjectLabourModel> model;
        LabourProgrammeCalendar calendar;
        const char* date;
        std::set<int> expected;
    } cases[] = {
        {"the roles' planned days together", ProjectLabourModel(QStringLiteral("p"), {weekdays, weekend}), programme,
         "2026-01-14", {1, 2, 6}},
        {"a role without a plan for the week counts Monday to Friday",
         ProjectLabourModel(QStringLiteral("p"), {weekdays}), programme, "2026-01-07", {1, 2, 3, 4, 5}},
        {"only when no role plans a day the programme's", ProjectLabourModel(QStringLiteral("p"), {noDays}), programme,
         "2026-01-07", {3, 4, 5}},
        {"without a model the programme's", std::nullopt, programme, "2026-01-13", {1, 2}},
        {"a model without roles", ProjectLabourModel(QStringLiteral("p"), {}), programme, "2026-01-13", {1, 2}},
        {"neither a plan nor a programme", std::nullopt, LabourProgrammeCalendar{}, "2026-01-21", {1, 2, 3, 4, 5}},
    };
    // Several dates fall midweek, so the lookup must find their Monday: 14 January reads the plans
    // of 12 January and joins {1, 2} with {6}.
    for (const auto& c : cases)
        EXPECT_EQ(labourWorkingDaysForWeek(c.model, c.calendar, day(c.date)), c.expected) << c.name;
}

} // namespace CORVANE_UNIT_ID
} // namespace
