// Labour figures per trade for the cost value reconciliation, team plan allocations imported as
// actual labour, and the team plan's weekly allowance.
#include "features/labour/domain/labour_links.h"
#include "labour_test_support.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace labour_test;
using corvane::team_sheet::TeamSheetAssignment;
using corvane::team_sheet::TeamSheetOperative;

namespace {
namespace CORVANE_UNIT_ID {

const QString kLinkStatement = QStringLiteral("main-works");

// Flat copy of the fields under test, so that a whole result can be compared in one go, order
// included. Amounts are compared exactly, which works because the expected sums are whole pounds
// and pence.
struct SourceView {
    QString key;
    QString description;
    double budget;
    double actual;
    double forecast;
    friend bool operator==(const SourceView&, const SourceView&) = default;
    friend std::ostream& operator<<(std::ostream& out, const SourceView& view) {
        return out << view.key.toStdString() << " '" << view.description.toStdString() << "' " << view.budget << " / "
                   << view.actual << " / " << view.forecast;
    }
};

// Gives the role a single planned week at 8 hours a day, so its budget is quantity x days x 8 x
// rate.
LabourRolePlan pricedRole(const char* id, const char* name, const char* monday, int quantity, std::set<int> days,
                          double rate) {
    LabourRolePlan role(QString::fromLatin1(id), QString::fromLatin1(name));
    put(role.commercialWeeks[kLinkStatement], plan(monday, quantity, std::move(days)));
    role.costings[kLinkStatement] = {rate, 8, 0};
    return role;
}

// Today is Wednesday 6 May 2026: the week of 11 May is still to come.
TEST(LabourCvrSources, sumsBudgetsActualsAndForecastsPerTradeInTheOrderTradesAreMet) {
    const corvane::testing::FakeClock clock(labourTestNow());
    // "Site Manager" and " Site Managers " differ in spacing and plural but share one trade key,
    // so their budgets add up: 5 days x 8 x 20 = 800 and 2 days x 8 x 20 = 320. The row takes its
    // description from the first role met.
    ProjectLabourModel model(QStringLiteral("p"),
                             {pricedRole("sm", "Site Manager", "2026-04-27", 1, {1, 2, 3, 4, 5}, 20),
                              pricedRole("j", "Joiner", "2026-05-11", 1, {1, 2, 3, 4, 5}, 10),
                              pricedRole("sms", " Site Managers ", "2026-04-27", 1, {1, 2}, 20),
                              pricedRole("a", "Agency", "2026-04-27", 0, {1}, 30)});
    // Entries are matched to a role by id first and by trade name otherwise, which is how "Chippy"
    // ends up with the joiner.
    model.actualEntries = {
        entry("main-works", "2026-04-27", "Chippy", 8, 10, QStringLiteral("j")),
        entry("main-works", "2026-04-27", "Joiner", 7.5, 13.333),
        entry("loi-works", "2026-04-27", "Joiner", 100, 100),
        entry("main-works", "2026-04-27", "Plasterer", 2, 12.5, QStringLiteral("removed-role")),
    };
    std::vector<SourceView> views;
    for (const LabourCvrSource& source : labourCvrSources(model, kLinkStatement, {day("2026-05-11")}, clock))
        views.push_back({source.sourceKey, source.description, source.originalBudget, source.actualCost,
                         source.forecastToComplete});
    // Roles come before trades known from entries alone, so Plasterer is last and has no budget.
    // "Agency" leaves nothing after the key's prefix, and still gets a row although its quantity
    // is 0. The forecast of 400 is the joiner's week of 11 May, 5 x 8 x 10.
    EXPECT_EQ(views, (std::vector<SourceView>{
                         {"labour-trade:site-management", "Site Manager", 800 + 320, 0, 0},
                         {"labour-trade:joiner", "Joiner", 400, 80 + 100, 400},
                         {"labour-trade:", "Agency", 0, 0, 0},
                         {"labour-trade:plasterer", "Plasterer", 0, 25, 0},
                     }))
        << "an entry of a renamed role counts under its current name, one of a deleted role under its own "
           "trade, another statement's not at all; 7.5 h at 13.333 is 100.00 to the penny";
}

// One allocation synced on its own, and whether it should become an actual entry.
struct TeamPlanCase {
    const char* name;
    TeamSheetAssignment assignment;
    bool imported;
};

// The defaults describe an allocation that passes the week, project and days checks, so a case
// spells out just the argument it wants to vary.
TeamSheetAssignment allocation(const char* operative, const char* job, const char* monday = "2026-05-04",
                               std::set<int> days = {1, 2}, const char* project = "p") {
    TeamSheetAssignment::Values values;
    values.weekStart = day(monday);
    values.projectId = QString::fromLatin1(project);
    values.operativeId = QString::fromLatin1(operative);
    values.operativeName = QStringLiteral("Name of ") + QString::fromLatin1(operative);
    values.jobDescription = QString::fromLatin1(job);
    values.days = std::move(days);
    values.comments = QStringLiteral("Level 2");
    return TeamSheetAssignment(std::move(values));
}

// Two things are set up here. The own operative has an agency name but no agency resource type,
// which shows that the type decides who is skipped. Two records share the id op-1, and the later
// one must supply the agency name.
QList<TeamSheetOperative> teamPlanOperatives() {
    TeamSheetOperative agency;
    agency.id = QStringLiteral("agency-1");
    agency.resourceType = QStringLiteral("agency_labour");
    agency.agencyName = QStringLiteral("Temps Ltd");
    TeamSheetOperative ownMan;
    ownMan.id = QStringLiteral("op-1");
    ownMan.agencyName = QStringLiteral("Old agency");
    TeamSheetOperative replaced = ownMan;
    replaced.agencyName = QStringLiteral("Formerly Temps");
    return {agency, ownMan, replaced};
}

// The joiner has a costing for the statement and the labourer has none, to show both the copied
// rate and the rate of 0.
ProjectLabourModel teamPlanModel() {
    LabourRolePlan joiner(QStringLiteral("j"), QStringLiteral("Joiner"));
    joiner.costings[kLinkStatement] = {18.5, 8, 0};
    ProjectLabourModel model(QStringLiteral("p"), {joiner, LabourRolePlan(QStringLiteral("l"), QStringLiteral("Labourer"))});
    // The key is built from statement, Monday of the week, project and operative. A key listed
    // here keeps its allocation from being imported again.
    model.excludedTeamSheetSourceKeys = {QStringLiteral("main-works:2026-05-04:p:op-removed")};
    return model;
}

TEST(SyncTeamSheetToLabourActuals, importsEachAllocationOfTheProjectUpToTheWeekOnceWithItsRoleAndOperative) {
    // Trade names match regardless of case and surrounding spaces. An operative who is not in the
    // list is imported, as nothing marks them as agency labour.
    const TeamPlanCase cases[] = {
        {"an own operative of a matching trade", allocation("op-1", " joiner "), true},
        {"an operative missing from the list", allocation("op-unknown", "Joiner"), true},
        {"an agency operative", allocation("agency-1", "Joiner"), false},
        {"a blank job description matches only a role called labour", allocation("op-1", "  "), false},
        {"a trade without a role", allocation("op-1", "Electrician"), false},
        {"a week after the through week", allocation("op-1", "Joiner", "2026-05-11"), false},
        {"an earlier week", allocation("op-1", "Joiner", "2026-04-27"), true},
        {"another project", allocation("op-1", "Joiner", "2026-05-04", {1}, "other"), false},
        {"no days", allocation("op-1", "Joiner", "2026-05-04", {}), false},
        {"a key the user removed", allocation("op-removed", "Joiner"), false},
    };
    for (const TeamPlanCase& c : cases) {
        // The sync writes into the model, so each case needs a new one. Several cases share the
        // key of op-1 in the week of 4 May, and an entry left by an earlier case would make a
        // later one look already imported.
        ProjectLabourModel model = teamPlanModel();
        const bool added = syncTeamSheetToLabourActualsThroughWeek({c.assignment}, day("2026-05-06"), model,
                                                                   teamPlanOperatives(), QStringLiteral("p"), kLinkStatement);
        EXPECT_EQ(added, c.imported) << c.name;
        EXPECT_EQ(model.actualEntries.size(), c.imported ? 1u : 0u) << c.name;
    }

    ProjectLabourModel model = teamPlanModel();
    const QList<TeamSheetAssignment> week = {allocation("op-1", "Joiner"), allocation("op-unknown", "Labourer")};
    // 2026-05-10 is the Sunday of the week that starts on 4 May, so that week is still within the
    // limit.
    ASSERT_TRUE(syncTeamSheetToLabourActualsThroughWeek(week, day("2026-05-10"), model, teamPlanOperatives(),
                                                        QStringLiteral("p"), kLinkStatement));
    ASSERT_EQ(model.actualEntries.size(), 2u);
    const LabourActualEntry& first = model.actualEntries[0];
    EXPECT_EQ(first.statementId, kLinkStatement);
    EXPECT_EQ(first.weekStart, day("2026-05-04"));
    EXPECT_EQ(first.tradeName, QStringLiteral("Joiner"));
    EXPECT_EQ(first.operativeName, QStringLiteral("Name of op-1"));
    // The allocated days are not turned into hours: two days on the plan still give an entry of 0
    // hours, though the rate is filled in from the role's costing.
    EXPECT_EQ(first.hours, 0);
    EXPECT_EQ(first.hourlyRate, 18.5);
    EXPECT_EQ(first.sourceRoleId, QStringLiteral("j"));
    EXPECT_FALSE(first.isAgency);
    EXPECT_EQ(first.agencyName, QStringLiteral("Formerly Temps")) << "the later operative of the same id";
    EXPECT_EQ(first.notes, QStringLiteral("Level 2"));
    EXPECT_EQ(first.teamSheetSourceKey, QStringLiteral("main-works:2026-05-04:p:op-1"));
    const LabourActualEntry& second = model.actualEntries[1];
    EXPECT_EQ(second.hourlyRate, 0) << "a role without a costing for the statement";
    EXPECT_EQ(second.agencyName, QString());
    // The last number is a counter that rises by one per entry, which keeps ids distinct when the
    // middle number is the same for both.
    const QRegularExpression idForm(QStringLiteral("^labour-entry-\\d+-(\\d+)$"));
    const auto firstId = idForm.match(first.id);
    const auto secondId = idForm.match(second.id);
    ASSERT_TRUE(firstId.hasMatch() && secondId.hasMatch()) << first.id.toStdString();
    EXPECT_EQ(secondId.captured(1).toLongLong(), firstId.captured(1).toLongLong() + 1);

    EXPECT_FALSE(syncTeamSheetToLabourActualsThroughWeek(week, day("2026-05-10"), model, teamPlanOperatives(),
                                                         QStringLiteral("p"), kLinkStatement))
        << "imported once per statement";
    // The statement is part of the source key, so the same two allocations are new for another
    // statement and bring the total from 2 to 4.
    EXPECT_TRUE(syncTeamSheetToLabourActualsThroughWeek(week, day("2026-05-10"), model, teamPlanOperatives(),
                                                        QStringLiteral("p"), QStringLiteral("loi-works")));
    EXPECT_EQ(model.actualEntries.size(), 4u);

    // With a role called "Labour" present, a blank job description finds a match. Statement "s2"
    // is used because op-1 already has an entry for this week under the two other statements.
    model.roles.emplace_back(QStringLiteral("g"), QStringLiteral("Labour"));
    EXPECT_TRUE(syncTeamSheetToLabourActualsThroughWeek({allocation("op-1", "")}, day("2026-05-10"), model,
                                                        teamPlanOperatives(), QStringLiteral("p"), QStringLiteral("s2")));
    EXPECT_EQ(model.actualEntries.back().sourceRoleId, QStringLiteral("g"));
}

// The joiner's operational plan (2) and commercial plan (3) differ on purpose, so the figure
// returned shows which of the two was read.
TEST(LabourAllowance, readsTheOperationalPlanUntilAnAllowanceStatementIsSet) {
    LabourRolePlan joiner(QStringLiteral("j"), QStringLiteral("Joiner"));
    put(joiner.weeks, plan("2026-05-04", 2));
    put(joiner.commercialWeeks[kLinkStatement], plan("2026-05-04", 3));
    put(joiner.commercialExtensionWeeks[kLinkStatement], plan("2026-05-11", 1));
    LabourRolePlan labourer(QStringLiteral("l"), QStringLiteral("Labourer"));
    put(labourer.weeks, plan("2026-05-04", 1));
    LabourRolePlan manager(QStringLiteral("s"), QStringLiteral("Site Manager"));
    put(manager.weeks, plan("2026-05-04", 1));
    LabourRolePlan secondLabourer(QStringLiteral("l2"), QStringLiteral("Labourer"));
    put(secondLabourer.weeks, plan("2026-05-04", 4));
    put(secondLabourer.weeks, plan("2026-05-11", 0));
    ProjectLabourModel model(QStringLiteral("p"), {joiner, labourer, manager, secondLabourer});

    using Allowance = LabourWeekAllowance;
    // Any day of the week will do as the date; Wednesday finds the plan of Monday 4 May. The two
    // labourer roles give 4, not 1 + 4 = 5, and keep the position of the first.
    EXPECT_EQ(labourAllowanceForWeek(model, day("2026-05-06")),
              (Allowance{{"Joiner", 2}, {"Labourer", 4}, {"Site Manager", 1}}))
        << "a later role of the same name replaces the value in its place";
    // The second labourer has a plan of 0 for this week, which adds no entry at all. The joiner's
    // overrun week does not count while no allowance statement is set.
    EXPECT_EQ(labourAllowanceForWeek(model, day("2026-05-13")), Allowance{});
    EXPECT_EQ(labourAllowanceWeeks(model, model.roles[0]), (std::vector<LabourWeekPlan>{plan("2026-05-04", 2)}));

    model.commercialAllowanceStatementId = kLinkStatement;
    // The switch works role by role: the joiner now reads the statement's plan, while the roles
    // with no commercial weeks for it keep their operational figures.
    EXPECT_EQ(labourAllowanceForWeek(model, day("2026-05-06")),
              (Allowance{{"Joiner", 3}, {"Labourer", 4}, {"Site Manager", 1}}));
    EXPECT_EQ(labourAllowanceForWeek(model, day("2026-05-13")), (Allowance{{"Joiner", 1}}))
        << "the accepted overrun week";
    // Planned and overrun weeks come back as one list in date order.
    EXPECT_EQ(labourAllowanceWeeks(model, model.roles[0]),
              (std::vector<LabourWeekPlan>{plan("2026-05-04", 3), plan("2026-05-11", 1)}));
}

} // namespace CORVANE_UNIT_ID
} // namespace
