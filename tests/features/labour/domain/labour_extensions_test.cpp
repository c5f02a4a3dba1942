/*
 * Checks how a statement's commercial labour plan is split off from the operational weeks and how
 * later weeks are put forward as extensions. Setting up the plan freezes a baseline end and copies
 * the weeks up to it. Operational weeks after that end become proposals, which stay hidden once
 * reviewed until their content changes. Because proposals need a baseline end, the tests set up
 * the plan or store that end first.
 */
#include "features/labour/domain/labour_extensions.h"
#include "labour_test_support.h"

#include <gtest/gtest.h>

using namespace labour_test;

namespace {
namespace CORVANE_UNIT_ID {
const QString kExtensionStatement = QStringLiteral("main-works");

TEST(LabourCommercialBaseline, freezesOnceAndOnlyWhenThereAreWeeks) {
    ProjectLabourModel model(QStringLiteral("p"), {LabourRolePlan(QStringLiteral("r"), QStringLiteral("Joiner"))});
    EXPECT_FALSE(freezeCommercialBaselineEnd(model, kExtensionStatement));
    EXPECT_TRUE(model.commercialBaselineEnds.empty());

    model.planningWeeks = {day("2026-05-04")};
    // The end is the latest week found in either place: 2026-05-04 from the planning weeks and
    // 2026-05-18 from the role, although that week has no operatives.
    put(model.roles[0].weeks, plan("2026-05-18", 0)); // empty weeks count too
    EXPECT_TRUE(freezeCommercialBaselineEnd(model, kExtensionStatement));
    EXPECT_EQ(model.commercialBaselineEnds.at(kExtensionStatement), QStringLiteral("2026-05-18"));

    // A later week must not move an end that is already frozen, and the false result tells the
    // caller that nothing changed.
    put(model.roles[0].weeks, plan("2026-06-01", 2));
    EXPECT_FALSE(freezeCommercialBaselineEnd(model, kExtensionStatement));
    EXPECT_EQ(model.commercialBaselineEnds.at(kExtensionStatement), QStringLiteral("2026-05-18"));
}

TEST(LabourCommercialBaseline, setUpCopiesOperationalWeeksUpToTheBaselineEnd) {
    ProjectLabourModel model(QStringLiteral("p"), {LabourRolePlan(QStringLiteral("r"), QStringLiteral("Joiner"))});
    model.planningWeeks = {day("2026-05-04"), day("2026-05-11")};
    put(model.roles[0].weeks, plan("2026-05-11", 2, {1, 2}));
    put(model.roles[0].weeks, plan("2026-05-25", 4));
    ASSERT_TRUE(ensureCommercialLabourPlan(model, kExtensionStatement));
    EXPECT_EQ(model.commercialBaselineEnds.at(kExtensionStatement), QStringLiteral("2026-05-25"));
    EXPECT_EQ(model.roles[0].commercialWeeks.at(kExtensionStatement), model.roles[0].weeks);

    // Changes the operational week after the set-up. If the two plans shared their weeks, day 3
    // would turn up in the commercial plan as well.
    model.roles[0].weeks[QStringLiteral("2026-05-11")].workingDays.insert(3);
    EXPECT_EQ(model.roles[0].commercialWeeks.at(kExtensionStatement).at(QStringLiteral("2026-05-11")).workingDays,
              (std::set<int>{1, 2}))
        << "a separate copy";
    EXPECT_FALSE(ensureCommercialLabourPlan(model, kExtensionStatement)) << "already set up";

    // A role added later copies its weeks up to the frozen end only.
    LabourRolePlan later(QStringLiteral("l"), QStringLiteral("Labourer"));
    // The baseline end is 2026-05-25, so this week is copied, while the one on 2026-06-01 lies
    // past it and is left out.
    put(later.weeks, plan("2026-05-25", 1));
    put(later.weeks, plan("2026-06-01", 1));
    model.roles.push_back(later);
    EXPECT_TRUE(ensureCommercialLabourPlan(model, kExtensionStatement));
    EXPECT_EQ(model.roles[1].commercialWeeks.at(kExtensionStatement).size(), 1u);
}

TEST(LabourCommercialBaseline, mainWorksTakesTheAllowanceFromLoiWorksButNotBack) {
    const struct {
        const char* name;
        std::optional<QString> before;
        const char* statement;
        const char* after;
    } cases[] = {
        {"none yet", std::nullopt, "loi-works", "loi-works"},
        {"main after loi switches", QStringLiteral("loi-works"), "main-works", "main-works"},
        {"loi after main stays", QStringLiteral("main-works"), "loi-works", "main-works"},
        {"another statement stays", QStringLiteral("loi-works"), "variation-1", "loi-works"},
    };
    for (const auto& c : cases) {
        // With no roles and no weeks there is nothing to copy or freeze, so the allowance is the
        // only thing the call can change.
        ProjectLabourModel model(QStringLiteral("p"), {});
        model.commercialAllowanceStatementId = c.before;
        ensureCommercialLabourPlan(model, QString::fromLatin1(c.statement));
        EXPECT_EQ(model.commercialAllowanceStatementId, QString::fromLatin1(c.after)) << c.name;
    }
}

TEST(LabourExtensionProposals, aDeclinedWeekReturnsWhenItChangesAndLeavesWhenItIsBack) {
    ProjectLabourModel model(QStringLiteral("p"), {LabourRolePlan(QStringLiteral("r"), QStringLiteral("Joiner")),
                                                   LabourRolePlan(QStringLiteral("a"), QStringLiteral("Bricklayer"))});
    // This week is in place before the set-up, so it becomes the baseline end. The weeks added
    // afterwards are candidates for extension.
    put(model.roles[0].weeks, plan("2026-05-04", 1));
    EXPECT_TRUE(labourExtensionProposals(model, kExtensionStatement).empty()) << "no baseline end";
    ensureCommercialLabourPlan(model, kExtensionStatement);
    put(model.roles[0].weeks, plan("2026-05-11", 3));
    put(model.roles[1].weeks, plan("2026-05-11", 1));
    put(model.roles[1].weeks, plan("2026-05-18", 0)); // nothing to propose

    auto proposals = labourExtensionProposals(model, kExtensionStatement);
    ASSERT_EQ(proposals.size(), 2u);
    EXPECT_EQ(proposals[0].role.name, QStringLiteral("Bricklayer")) << "same week: by name";
    // The fingerprint holds the number of operatives and the working days, and the review key
    // holds the statement, role id and week. Together they let a review apply to one exact form of
    // one week.
    EXPECT_EQ(proposals[1].fingerprint(), QStringLiteral("3:1,2,3,4,5"));
    EXPECT_EQ(proposals[1].reviewKey(kExtensionStatement), QStringLiteral("main-works|r|2026-05-11"));
    reviewLabourExtension(model, kExtensionStatement, proposals[1]);

    // The review is made once, before the loop. The last step returns to 3 operatives on five days
    // and is hidden again, so the changed forms in between must not erase the recorded review.
    const struct {
        const char* name;
        int quantity;
        std::set<int> days;
        bool proposed;
    } steps[] = {
        {"declined form", 3, {1, 2, 3, 4, 5}, false},
        {"more operatives", 4, {1, 2, 3, 4, 5}, true},
        {"a sixth day", 3, {1, 2, 3, 4, 5, 6}, true},
        {"back to the declined form", 3, {1, 2, 3, 4, 5}, false},
    };
    for (const auto& step : steps) {
        put(model.roles[0].weeks, plan("2026-05-11", step.quantity, step.days));
        proposals = labourExtensionProposals(model, kExtensionStatement);
        // Looks for the joiner by role id, because the Bricklayer's week was not reviewed and
        // stays in the list throughout.
        const bool proposed = std::any_of(proposals.begin(), proposals.end(),
                                          [](const auto& p) { return p.role.id == QStringLiteral("r"); });
        EXPECT_EQ(proposed, step.proposed) << step.name;
    }
}

TEST(LabourExtensionProposals, anAcceptedWeekEmptiedSinceIsProposedAgain) {
    ProjectLabourModel model(QStringLiteral("p"), {LabourRolePlan(QStringLiteral("r"), QStringLiteral("Joiner"))});
    model.commercialBaselineEnds[kExtensionStatement] = QStringLiteral("2026-05-04");
    // The week was accepted with 2 operatives, but the role has no operational week to match. The
    // proposal therefore asks for 0 operatives, whereas an empty week that was never accepted is
    // not proposed at all.
    put(model.roles[0].commercialExtensionWeeks[kExtensionStatement], plan("2026-05-11", 2));
    const auto proposals = labourExtensionProposals(model, kExtensionStatement);
    ASSERT_EQ(proposals.size(), 1u);
    EXPECT_EQ(proposals[0].fingerprint(), QStringLiteral("0:1,2,3,4,5"));
    EXPECT_EQ(proposals[0].week, plan("2026-05-11", 0));
}

} // namespace CORVANE_UNIT_ID
} // namespace
