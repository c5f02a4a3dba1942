// The dashboard project row's texts and stage figures: retention, job numbers, team names, the
// contract-sum and defects fallbacks, valuation, outstanding and retention owed, and the same per
// named financial statement.
#include "features/dashboard/domain/project_row_figures.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::dashboard;
using corvane::commercial::CommercialNamedStatementSummary;
using corvane::commercial::CommercialStatementSummary;
using corvane::projects::Project;
using corvane::projects::ProjectStatus;

namespace {
namespace CORVANE_UNIT_ID {

// The text must parse as a decimal, since the optional is dereferenced unchecked.
Money figurePounds(const char* text) {
    return *Money::fromDecimalText(QString::fromUtf8(text));
}

// No amounts, dates or rates are set, so each test adds just the values it is about and the rest
// count as missing. The id matches the one in figureSummary.
Project figureProject(ProjectStatus status = ProjectStatus::Active) {
    Project project;
    project.id = QStringLiteral("p1");
    project.projectName = QStringLiteral("Mill Lane");
    project.status = status;
    return project;
}

// Only the three sums are filled in. The valuation is left alone, so a test that needs one from
// the summary sets valuedToDate itself.
CommercialStatementSummary figureSummary(const char* contract, const char* approved, const char* pending) {
    CommercialStatementSummary summary;
    summary.projectId = QStringLiteral("p1");
    summary.contractSum = figurePounds(contract);
    summary.approvedMovement = figurePounds(approved);
    summary.pendingMovement = figurePounds(pending);
    return summary;
}

// The value decides the form, not the stored type: the integer 5 and the double 5.0 both print
// "5". 0.125 is exact in binary and so a true tie at two decimals, which rounds up to 0.13.
TEST(ProjectRowTexts, numberKeepsWholeValuesBareAndOthersToTwoDecimals) {
    EXPECT_EQ(number(projects::ProjectNumber(qint64(5))), QStringLiteral("5"));
    EXPECT_EQ(number(projects::ProjectNumber(5.0)), QStringLiteral("5"));
    EXPECT_EQ(number(projects::ProjectNumber(2.5)), QStringLiteral("2.50"));
    EXPECT_EQ(number(0.125), QStringLiteral("0.13"));
}

TEST(ProjectRowTexts, retentionLabelShowsThePercentageOrNotSet) {
    Project project = figureProject();
    EXPECT_EQ(retentionLabel(project), QStringLiteral("Not set"));
    project.retentionPercentage = projects::ProjectNumber(qint64(5));
    EXPECT_EQ(retentionLabel(project), QStringLiteral("5%"));
    project.retentionPercentage = projects::ProjectNumber(2.5);
    EXPECT_EQ(retentionLabel(project), QStringLiteral("2.50%"));
    // A recorded rate of 0 is a value and prints "0%"; only a missing rate reads "Not set".
    project.retentionPercentage = projects::ProjectNumber(qint64(0));
    EXPECT_EQ(retentionLabel(project), QStringLiteral("0%"));
}

// A missing job number and one of spaces only read the same, so trimming has to come before the
// test for blank. Otherwise "   " would be shown as it stands.
TEST(ProjectRowTexts, jobNumberIsTrimmedAndBlankReadsTbc) {
    Project project = figureProject();
    EXPECT_EQ(displayJobNumber(project), QStringLiteral("TBC"));
    project.jobNumber = QStringLiteral("   ");
    EXPECT_EQ(displayJobNumber(project), QStringLiteral("TBC"));
    project.jobNumber = QStringLiteral("  J-104 ");
    EXPECT_EQ(displayJobNumber(project), QStringLiteral("J-104"));
}

// The tab checks that other white space than the plain space is trimmed before the name is judged
// blank.
TEST(ProjectRowTexts, teamMemberNameIsTrimmedAndBlankReadsUnallocated) {
    EXPECT_EQ(teamMemberName(std::nullopt), QStringLiteral("Unallocated"));
    EXPECT_EQ(teamMemberName(QStringLiteral(" \t")), QStringLiteral("Unallocated"));
    EXPECT_EQ(teamMemberName(QStringLiteral(" Asha Patel ")), QStringLiteral("Asha Patel"));
}

// Every source has its own amount, so each result shows which one was used. The sources are then
// taken away in order of preference: revised sum, purchase order, original tender sum, contract
// value, and zero when none is left.
TEST(ProjectRowFigures, defectsFinalAgreedFallsBackFromTheRevisedSumToThePurchaseOrder) {
    DashboardFeatureProjectRow row;
    row.project = figureProject(ProjectStatus::DefectsPeriod);
    row.project.contractValue = projects::ProjectNumber(qint64(900));
    row.project.originalTenderSum = projects::ProjectNumber(qint64(800));
    row.project.purchaseOrderValue = projects::ProjectNumber(qint64(700));
    EXPECT_EQ(defectsFinalAgreedValue(row), figurePounds("700"));

    // The variation summary is present but its revised sum is 0, so presence alone is not enough
    // for that source to be used.
    row.variationSummary = variations::VariationFinancialSummary{};
    row.variationSummary->revisedContractSum = 0;
    EXPECT_EQ(defectsFinalAgreedValue(row), figurePounds("700")) << "a revised sum of 0 is not used";
    row.variationSummary->revisedContractSum = 1250.5;
    EXPECT_EQ(defectsFinalAgreedValue(row), figurePounds("1250.5"));

    // Dropping the variation summary and the purchase order together leaves the tender sum of 800,
    // which is preferred to the contract value of 900.
    row.variationSummary.reset();
    row.project.purchaseOrderValue.reset();
    EXPECT_EQ(defectsFinalAgreedValue(row), figurePounds("800"));
    row.project.originalTenderSum.reset();
    EXPECT_EQ(defectsFinalAgreedValue(row), figurePounds("900"));
    row.project.contractValue.reset();
    EXPECT_EQ(defectsFinalAgreedValue(row), Money());
}

// The order here differs from that of the defects fallback: the contract value comes first, then
// the purchase order ahead of the tender sum. Swapping the two orders would change the agreed
// value of projects that record more than one amount.
TEST(ProjectRowFigures, withoutASummaryTheProjectsOwnValuesAreUsedContractValueFirst) {
    Project project = figureProject();
    project.purchaseOrderValue = projects::ProjectNumber(qint64(700));
    project.originalTenderSum = projects::ProjectNumber(qint64(800));
    ProjectRowFigures figures = ProjectRowFigures::of(project, nullptr, nullptr);
    EXPECT_EQ(figures.contractSum, figurePounds("700"));
    // Without a summary the approved movement is a plain zero, so the final agreed value can still
    // be worked out as 700 + 0. The pending amount stays empty, as nothing is known about it.
    EXPECT_EQ(figures.approved, Money());
    EXPECT_FALSE(figures.pending);
    EXPECT_EQ(figures.finalAgreed, figurePounds("700"));
    EXPECT_FALSE(figures.valuation);
    EXPECT_FALSE(figures.outstanding);
    EXPECT_FALSE(figures.openSnags);

    // Presence is what counts in this fallback, unlike the revised sum above: a contract value of
    // 0 stops the search, and the purchase order of 700 is not reached. The variation ratio then
    // has no sum to divide by and reads "Not set".
    project.contractValue = projects::ProjectNumber(qint64(0));
    figures = ProjectRowFigures::of(project, nullptr, nullptr);
    EXPECT_EQ(figures.contractSum, Money()) << "a recorded 0 is the first present value";
    EXPECT_EQ(figures.variationRatio, QStringLiteral("Not set"));
}

// Worked through: 5000 / 200000 is 2.5 %, 200000 + 5000 is 205000 agreed, less the 80000 valued
// leaves 125000 outstanding, and 5 % of 205000 is 10250 retention. The pending -250 is reported
// but not added to the agreed value.
TEST(ProjectRowFigures, activeFiguresComeFromTheSummary) {
    Project project = figureProject();
    project.retentionPercentage = projects::ProjectNumber(qint64(5));
    // A small decoy: if the project's valuation were taken over the summary's, the valuation would
    // be 100 and the outstanding amount 204900.
    project.currentValuation = projects::ProjectNumber(qint64(100));
    CommercialStatementSummary summary = figureSummary("200000", "5000", "-250");
    summary.valuedToDate = figurePounds("80000");
    const ProjectRowFigures figures = ProjectRowFigures::of(project, &summary, nullptr);
    EXPECT_TRUE(figures.stage.active);
    EXPECT_FALSE(figures.stage.planned || figures.stage.defectsPeriod || figures.stage.completed);
    EXPECT_EQ(figures.contractSum, figurePounds("200000"));
    EXPECT_EQ(figures.variationRatio, QStringLiteral("2.5%"));
    EXPECT_EQ(figures.finalAgreed, figurePounds("205000"));
    EXPECT_EQ(figures.valuation, figurePounds("80000"));
    EXPECT_EQ(figures.outstanding, figurePounds("125000"));
    EXPECT_EQ(figures.retentionOwed, figurePounds("10250"));
    EXPECT_EQ(figures.pending, figurePounds("-250"));
}

// The summary has no valuation, so the project's 250000 is used. That exceeds the agreed 200000 by
// 50000, and the outstanding amount stops at zero instead of going negative.
TEST(ProjectRowFigures, valuationFallsBackToTheProjectAndOutstandingIsFlooredAtZero) {
    Project project = figureProject();
    project.currentValuation = projects::ProjectNumber(qint64(250000));
    const CommercialStatementSummary summary = figureSummary("200000", "0", "0");
    const ProjectRowFigures figures = ProjectRowFigures::of(project, &summary, nullptr);
    EXPECT_EQ(figures.valuation, figurePounds("250000"));
    EXPECT_EQ(figures.outstanding, Money()) << "invoiced above the agreed value owes nothing";
}

// Both the rate and the agreed value must be above zero, otherwise the figure is empty rather than
// 0. Testing only their product would not do, as a negative rate and a negative agreed value would
// multiply to a positive amount.
TEST(ProjectRowFigures, retentionOwedNeedsAPositiveRateAndAgreedValue) {
    struct Case {
        const char* name;
        std::optional<projects::ProjectNumber> rate;
        const char* contract;
        std::optional<const char*> owed;
    };
    const Case cases[] = {
        {"no rate", std::nullopt, "1000", std::nullopt},
        {"rate 0", projects::ProjectNumber(qint64(0)), "1000", std::nullopt},
        {"negative rate", projects::ProjectNumber(-3.0), "1000", std::nullopt},
        {"agreed 0", projects::ProjectNumber(qint64(5)), "0", std::nullopt},
        {"negative agreed", projects::ProjectNumber(qint64(5)), "-10", std::nullopt},
        {"rate 2.5", projects::ProjectNumber(2.5), "1000", "25"},
    };
    for (const Case& row : cases) {
        Project project = figureProject();
        project.retentionPercentage = row.rate;
        // Approved movement is 0, so the contract text in the case is the agreed value itself; at
        // a rate of 2.5, 1000 gives 25.
        const CommercialStatementSummary summary = figureSummary(row.contract, "0", "0");
        const ProjectRowFigures figures = ProjectRowFigures::of(project, &summary, nullptr);
        if (row.owed) {
            EXPECT_EQ(figures.retentionOwed, figurePounds(*row.owed)) << row.name;
        } else {
            // This checks for an empty optional, so a retention of zero pounds would fail it.
            EXPECT_FALSE(figures.retentionOwed) << row.name;
        }
    }
}

// In the defects period the agreed value has two candidates, the fallback from the project's
// feature row and the summary's contract sum plus approved movement, and the larger one is used.
TEST(ProjectRowFigures, defectsPeriodTakesTheLargerOfTheFallbackAndTheSummary) {
    Project project = figureProject(ProjectStatus::DefectsPeriod);
    project.contractValue = projects::ProjectNumber(qint64(900));
    project.purchaseOrderValue = projects::ProjectNumber(qint64(700));
    DashboardFeatureProjectRow row;
    row.project = project;
    row.variationSummary = variations::VariationFinancialSummary{};

    // The summary gives 500 + 100 = 600, so the fallback of 700 is used. The contract value of 900
    // is larger than both but is the last resort of that fallback, and so is not reached.
    CommercialStatementSummary small = figureSummary("500", "100", "0");
    ProjectRowFigures figures = ProjectRowFigures::of(project, &small, &row);
    EXPECT_TRUE(figures.stage.defectsPeriod);
    EXPECT_EQ(figures.finalAgreed, figurePounds("700")) << "the purchase order, not the contract value";
    // A feature row without snags gives a count of 0, while no feature row leaves the count empty,
    // as the end of this test shows. The two mean "none open" and "not known".
    EXPECT_EQ(figures.openSnags, 0);

    // Now 1000 + 250 = 1250 is the larger, so the purchase order of 700 gives way.
    CommercialStatementSummary large = figureSummary("1000", "250", "0");
    figures = ProjectRowFigures::of(project, &large, &row);
    EXPECT_EQ(figures.finalAgreed, figurePounds("1250"));

    figures = ProjectRowFigures::of(project, nullptr, &row);
    EXPECT_EQ(figures.finalAgreed, figurePounds("700"));

    // Without the feature row the fallback is not tried, even though the project itself records a
    // purchase order of 700.
    figures = ProjectRowFigures::of(project, &small, nullptr);
    EXPECT_EQ(figures.finalAgreed, figurePounds("600")) << "without feature data the summary alone";
    EXPECT_FALSE(figures.openSnags);
}

// OnHold has no flag of its own, so code that branches on the four flags must cope with none being
// set.
TEST(ProjectRowFigures, onHoldSetsNoStageFlag) {
    const ProjectRowStage stage = ProjectRowStage::of(ProjectStatus::OnHold);
    EXPECT_FALSE(stage.active || stage.planned || stage.defectsPeriod || stage.completed);
    EXPECT_TRUE(ProjectRowStage::of(ProjectStatus::Planned).planned);
    EXPECT_TRUE(ProjectRowStage::of(ProjectStatus::Completed).completed);
}

// The project has a rate but no amounts, so every amount must come from the statement: 40000 -
// 1000 = 39000 agreed, -1000 / 40000 = -2.5 %, and 3 % of 39000 = 1170. The 45000 valued is above
// the agreed sum, so nothing is outstanding. The pending 500 is not counted in the agreed value.
TEST(StatementRowFigures, everyAmountComesFromTheStatement) {
    Project project = figureProject();
    project.retentionPercentage = projects::ProjectNumber(qint64(3));
    CommercialNamedStatementSummary statement;
    statement.name = QStringLiteral("Phase 2");
    statement.authorisedValue = figurePounds("40000");
    statement.approvedMovement = figurePounds("-1000");
    statement.pendingMovement = figurePounds("500");
    statement.valuedToDate = figurePounds("45000");
    const StatementRowFigures figures = StatementRowFigures::of(project, statement);
    EXPECT_EQ(figures.agreed, figurePounds("39000"));
    EXPECT_EQ(figures.outstanding, Money());
    EXPECT_EQ(figures.variationRatio, QStringLiteral("-2.5%"));
    EXPECT_EQ(figures.retentionOwed, figurePounds("1170"));

    // With both amounts at zero the ratio has no divisor, and the retention is empty although the
    // rate of 3 is still set.
    statement.authorisedValue = Money();
    statement.approvedMovement = Money();
    const StatementRowFigures empty = StatementRowFigures::of(project, statement);
    EXPECT_EQ(empty.variationRatio, QStringLiteral("Not set"));
    EXPECT_FALSE(empty.retentionOwed);
}

} // namespace CORVANE_UNIT_ID
} // namespace
