/*
 * Checks the pence arithmetic of a single cost line and of a whole record, and which lines enter
 * the record's totals. Amounts go in as pounds through a small builder, the tests set further
 * fields directly, and results are read both as whole pence and as pounds. Lines count only while
 * their section is in the record's section list, so the last checks empty that list and expect
 * zero totals.
 */
#include "features/cvr/domain/cvr_record.h"

#include <gtest/gtest.h>

namespace cvr = corvane::cvr;
using corvane::Json;
using cvr::CvrMoney;

namespace {
namespace CORVANE_UNIT_ID {

CvrMoney moneyOfPounds(double value) {
    return CvrMoney::fromPounds(value);
}

// Fields outside the parameters keep their defaults; tests set changes, transfers, contra charges
// and custom sections on the returned line.
cvr::CvrCostLine costLine(const char* id, cvr::CvrSection section, double budget, double actual,
                          double accrued, double toComplete) {
    cvr::CvrCostLine line;
    line.id = QString::fromUtf8(id);
    line.section = section;
    line.originalBudget = moneyOfPounds(budget);
    line.actualCost = moneyOfPounds(actual);
    line.accruedCost = moneyOfPounds(accrued);
    line.forecastToComplete = moneyOfPounds(toComplete);
    return line;
}

TEST(CvrLineValues, forecastFinalCostNeverFallsBelowCostsToDateNorBelowZero) {
    struct Case {
        const char* name;
        double actual, accrued, toComplete, contra;
        qint64 forecastFinalCost;
    };
    // Actual cost is a floor before the contra charge applies: 100 - 50 stays at 100. The contra
    // charge comes after that floor and stops at zero, so 100 - 150 gives 0.
    const Case cases[] = {
        {"negative accrual keeps the costs to date", 100.00, -50.00, 0, 0, 10000},
        {"contra below the costs gives zero", 100.00, -50.00, 0, -150.00, 0},
        {"accrual and forecast add up", 100.00, 25.50, 74.49, 0, 19999},
        {"contra adds to the cost", 0, 0, 10, 2.5, 1250},
        {"exactly one penny stays", 0, 0, 0.01, 0, 1},
        {"nothing at all", 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        cvr::CvrCostLine line =
            costLine("l", cvr::CvrSection::materials, 0, c.actual, c.accrued, c.toComplete);
        line.contraChargeAdjustment = moneyOfPounds(c.contra);
        EXPECT_EQ(line.forecastFinalCostPence(), c.forecastFinalCost) << c.name;
        EXPECT_EQ(line.forecastFinalCost(), double(c.forecastFinalCost) / 100) << c.name;
    }

    // 1000.10 + 0.20 - 250.00 = 750.30. Variance is revised budget less forecast final cost, so a
    // positive figure is an underspend.
    cvr::CvrCostLine line = costLine("l", cvr::CvrSection::materials, 1000.10, 100, 0, 0);
    line.approvedChanges = moneyOfPounds(0.2);
    line.budgetTransfer = moneyOfPounds(-250);
    EXPECT_EQ(line.revisedBudgetPence(), 75030);
    EXPECT_EQ(line.revisedBudget(), 750.30);
    EXPECT_EQ(line.variancePence(), 75030 - 10000);
    line.clientVariationEntries = {{.amount = moneyOfPounds(0.1)}, {.amount = moneyOfPounds(0.2)}};
    EXPECT_EQ(line.manualClientVariationsPence(), 30);
}

TEST(CvrRecordTotals, onlyActiveLinesCountAndRisksAreMagnitudes) {
    cvr::CvrRecord record = cvr::CvrRecord::blank(QStringLiteral("fs-1"));
    record.sections.append({QStringLiteral("custom-a"), QStringLiteral("Extras"), cvr::CvrSection::plant});
    record.lines = {costLine("a", cvr::CvrSection::materials, 1000, 100, -50, 0),
                    costLine("b", cvr::CvrSection::plant, 0.1, 0.2, 0, 0.1),
                    costLine("gone", cvr::CvrSection::labour, 5000, 5000, 0, 0)};
    record.lines[1].customSectionId = QStringLiteral("custom-a");
    // No section has this id, which makes the line inactive; its 5000 would stand out in the
    // budget and cost totals.
    record.lines[2].customSectionId = QStringLiteral("custom-removed");
    record.lines[0].approvedChanges = moneyOfPounds(10);
    // This -0.10 and the +0.10 on the other line cancel out: 1009.90 + 0.20 = 1010.10.
    record.lines[0].budgetTransfer = moneyOfPounds(-0.1);
    record.lines[1].budgetTransfer = moneyOfPounds(0.1);
    record.risksAndOpportunities = {
        {.type = cvr::CvrRiskOpportunityType::risk, .value = moneyOfPounds(-500)},
        {.type = cvr::CvrRiskOpportunityType::risk, .value = moneyOfPounds(0.25)},
        {.type = cvr::CvrRiskOpportunityType::opportunity, .value = moneyOfPounds(120)}};

    EXPECT_EQ(record.activeLines().size(), 2);
    EXPECT_FALSE(record.isActiveLine(record.lines[2]));
    EXPECT_EQ(record.originalBudgetPence(), 100010);
    EXPECT_EQ(record.revisedBudgetPence(), 101010);
    EXPECT_EQ(record.actualCostPence(), 10020);
    // The accrual total keeps its sign, yet the forecast is not lowered by it: 100.00 for the
    // first line plus 0.30 for the second.
    EXPECT_EQ(record.accruedCostPence(), -5000);
    EXPECT_EQ(record.forecastToCompletePence(), 10);
    EXPECT_EQ(record.forecastFinalCostPence(), 10030);
    EXPECT_EQ(record.costVariancePence(), 101010 - 10030);
    // The sign of an entered risk is ignored: 500 + 0.25 = 500.25. The adjustment is opportunities
    // less risks, 120 - 500.25 = -380.25.
    EXPECT_EQ(record.riskValuePence(), 50025);
    EXPECT_EQ(record.opportunityValuePence(), 12000);
    EXPECT_EQ(record.riskOpportunityAdjustmentPence(), -38025);
    EXPECT_EQ(record.revisedBudget(), 1010.10);
    EXPECT_EQ(record.forecastFinalCost(), 100.30);
    EXPECT_EQ(record.riskOpportunityAdjustment(), -380.25);

    // With no sections left nothing is active.
    record.sections.clear();
    EXPECT_TRUE(record.activeLines().isEmpty());
    EXPECT_EQ(record.revisedBudgetPence(), 0);
    EXPECT_EQ(record.forecastFinalCostPence(), 0);
    EXPECT_EQ(record.costVariancePence(), 0);
}

TEST(CvrRecordTotals, anEmptySectionsListInADocumentLeavesNoActiveLine) {
    const Json document = Json::parse(R"({"sections": [], "lines": [
        {"id": "a", "section": "materials", "original_budget": 10, "actual_cost": 5}]})");
    // An empty list must stay empty on reading and writing. Default sections in its place would
    // bring the materials line back into the totals.
    const cvr::CvrRecord record = cvr::CvrRecord::fromJson(document);
    EXPECT_TRUE(record.sections.isEmpty());
    EXPECT_EQ(record.lines.size(), 1);
    EXPECT_TRUE(record.activeLines().isEmpty());
    EXPECT_EQ(record.originalBudgetPence(), 0);
    EXPECT_EQ(record.actualCostPence(), 0);
    EXPECT_EQ(record.toJson()["sections"], Json::array());
}

} // namespace CORVANE_UNIT_ID
} // namespace
