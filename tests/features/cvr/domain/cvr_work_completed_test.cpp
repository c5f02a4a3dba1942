/*
 * Checks the figures derived from work progress and those shown for a record while it is open and
 * after it is closed. Progress first goes straight into one line, then arrives as programme text
 * from which each line's percentage has to be found. The page test runs one statement through an
 * open record, then closes that same record and adds snapshot values step by step, so its later
 * checks depend on the earlier assignments.
 */
#include "features/cvr/domain/cvr_page_figures.h"
#include "features/cvr/domain/cvr_work_completed.h"

#include <gtest/gtest.h>

namespace cvr = corvane::cvr;
using corvane::Json;
using corvane::Money;
using cvr::CvrCostLine;
using cvr::CvrMoney;
using cvr::CvrSection;
using namespace Qt::Literals::StringLiterals;

namespace {
namespace CORVANE_UNIT_ID {

// A source key also makes the line managed. The budget of 100000 pence makes one percent of
// progress worth 1000 pence.
CvrCostLine progressLine(const char* id, CvrSection section, const char* description,
                         std::optional<QString> sourceKey = std::nullopt) {
    CvrCostLine line;
    line.id = QString::fromUtf8(id);
    line.section = section;
    line.description = QString::fromUtf8(description);
    line.sourceKey = sourceKey;
    line.sourceManaged = sourceKey.has_value();
    line.originalBudget = CvrMoney::fromPence(100000);
    return line;
}

// QMap iterates in key order, so the result is sorted by line id and can be compared without
// regard to the order of the record's lines.
QStringList sourceKeysByLine(const QMap<QString, QList<cvr::CvrApprovedVariationSource>>& byLine) {
    QStringList found;
    for (auto it = byLine.cbegin(); it != byLine.cend(); ++it) {
        for (const cvr::CvrApprovedVariationSource& source : it.value()) {
            found.append(it.key() + u'=' + source.sourceKey);
        }
    }
    return found;
}

TEST(CvrWorkCompleted, accrualAndForecastFollowProgressUnlessSetByHand) {
    // Amounts are in pence. An empty percentage means no progress is known, which differs from a
    // progress of zero.
    struct Case {
        const char* name;
        qint64 budget, approvedChanges, actual, accrued, toComplete;
        bool accrualByHand, forecastByHand;
        std::optional<double> percentage;
        qint64 expectedAccrued;
        bool expectedAccrualByHand;
        qint64 expectedToComplete;
        bool expectedForecastByHand;
    };
    // Accrual is the budget earned so far less actual cost, and the forecast is what then remains.
    // In the first row 37.5 % of 100000 is 37500, less 10000 gives 27500, and 100000 - 10000 -
    // 27500 leaves 62500. In the second, 12499.875 rounds to 12500. With a revised budget of -1000
    // nothing is earned, so the accrual is 0 - 2000, and the remaining -1000 shows as 0.
    const Case cases[] = {
        {"automatic", 100000, 0, 10000, 0, 0, false, false, 37.5, 27500, false, 62500, false},
        {"37.5 % is 3750 hundredths of a percent", 33333, 0, 0, 0, 0, false, false, 37.5, 12500, false, 20833, false},
        {"a percentage above 100 counts as 100", 100000, 0, 0, 0, 0, false, false, 150, 100000, false, 0, false},
        {"accrual set by hand stays", 100000, 0, 10000, 5000, 0, true, false, 37.5, 5000, true, 85000, false},
        {"accrual set by hand to 0 takes a suggestion", 100000, 0, 10000, 0, 0, true, false, 37.5, 27500, false,
         62500, false},
        {"accrual set by hand to 0 keeps a zero suggestion", 100000, 0, 37500, 0, 0, true, false, 37.5, 0, true,
         62500, false},
        {"costs ahead of progress give a negative accrual", 100000, 0, 50000, 0, 0, false, false, 37.5, -12500,
         false, 62500, false},
        {"revised budget below one penny earns nothing", 0, -1000, 2000, 0, 700, false, false, 50, -2000, false, 0,
         false},
        {"no progress leaves the accrual", 100000, 0, 10000, 3000, 0, false, false, std::nullopt, 3000, false, 87000,
         false},
        {"forecast set by hand stays", 100000, 0, 10000, 0, 4000, false, true, std::nullopt, 0, false, 4000, true},
        {"forecast set by hand to 0 takes a suggestion", 100000, 0, 10000, 0, 0, false, true, std::nullopt, 0, false,
         90000, false},
        {"forecast set by hand to 0 keeps a zero suggestion", 100000, 0, 100000, 0, 0, false, true, std::nullopt, 0,
         false, 0, true},
    };
    for (const Case& c : cases) {
        CvrCostLine line = progressLine("l", CvrSection::subcontractors, "Roofing");
        line.originalBudget = CvrMoney::fromPence(c.budget);
        line.approvedChanges = CvrMoney::fromPence(c.approvedChanges);
        line.actualCost = CvrMoney::fromPence(c.actual);
        line.accruedCost = CvrMoney::fromPence(c.accrued);
        line.forecastToComplete = CvrMoney::fromPence(c.toComplete);
        line.accrualManualOverride = c.accrualByHand;
        line.forecastManualOverride = c.forecastByHand;
        // The accrual must be settled before the forecast, which subtracts it: a hand-set accrual
        // of 5000 gives 100000 - 10000 - 5000 = 85000.
        cvr::applyCvrWorkCompletedForecast(line, c.percentage);
        EXPECT_EQ(line.accruedCostPence(), c.expectedAccrued) << c.name;
        // The flags are results too. A hand-set zero loses its flag when a non-zero suggestion
        // replaces it, and keeps it when the suggestion is also zero.
        EXPECT_EQ(line.accrualManualOverride, c.expectedAccrualByHand) << c.name;
        EXPECT_EQ(line.forecastToCompletePence(), c.expectedToComplete) << c.name;
        EXPECT_EQ(line.forecastManualOverride, c.expectedForecastByHand) << c.name;
    }
}

// Progress of 40 % and 10 % on 100000 gives accruals of 40000 and 10000. Lines without an accrual
// still get a forecast, here their full budget.
TEST(CvrWorkCompleted, automaticAccrualsTakeEachLinesTradeProgress) {
    cvr::CvrRecord record = cvr::CvrRecord::blank(u"main"_s);
    record.lines = {progressLine("trade", CvrSection::subcontractors, "Anything", u"trade:roofing"_s),
                    progressLine("stale", CvrSection::subcontractors, "Roofing", u"trade:gone"_s),
                    progressLine("own", CvrSection::subcontractors, "Glazing & Doors"),
                    progressLine("materials", CvrSection::materials, "Roofing")};
    // "Roofing" has to meet the key "trade:roofing", and "Glazing and doors" the description
    // "Glazing & Doors", so names are compared in a normalised form.
    cvr::applyAutomaticAccruals(record, uR"({"tasks": [{"trade": "Roofing", "actual": 40},
                                                        {"trade": "Glazing and doors", "actual": 10}]})"_s);
    QList<qint64> accrued;
    QList<qint64> toComplete;
    for (const CvrCostLine& line : record.lines) {
        accrued.append(line.accruedCostPence());
        toComplete.append(line.forecastToCompletePence());
    }
    EXPECT_EQ(accrued, (QList<qint64>{40000, 0, 10000, 0}))
        << "a trade line's key decides, with no fall back to its description; other sections get no accrual";
    EXPECT_EQ(toComplete, (QList<qint64>{60000, 100000, 90000, 100000}));
}

// Both "approved" and "agreed" variations count, and "roofing!" still meets the roofing trade. The
// third variation reaches the materials line through its allocation, not through the matching
// description.
TEST(CvrPageFigures, approvedSourcesByLineAndTheDisplayedPosition) {
    const Json statement = Json::parse(R"({
        "financial_statements": [{"id": "main", "name": "Main works", "authorised_value": 1000}],
        "variations": [
            {"id": "v1", "status": "approved", "cost_trade": "Roofing", "add": 10},
            {"id": "v2", "status": "agreed", "cost_trade": "roofing!", "add": 20},
            {"id": "v3", "status": "approved", "add": 5, "cvr_allocations": [
                {"id": "a", "cvr_line_id": "materials", "cvr_line_description": "Roofing", "amount": 5}]}]})");
    cvr::CvrRecord record = cvr::CvrRecord::blank(u"main"_s);
    record.lines = {progressLine("trade", CvrSection::subcontractors, "Roofing", u"trade:roofing"_s),
                    progressLine("manual", CvrSection::subcontractors, "ROOFING"),
                    progressLine("materials", CvrSection::materials, "Roofing")};
    // Moving the line to a custom section does not stop it taking trade sources, because its
    // section field is still subcontractors.
    record.lines[1].customSectionId = u"custom-1"_s;
    EXPECT_EQ(sourceKeysByLine(cvr::approvedSourcesByLine(record, statement)),
              (QStringList{u"manual=variation::v1"_s, u"manual=variation::v2"_s,
                           u"materials=variation::v3:allocation:a"_s, u"trade=variation::v1"_s,
                           u"trade=variation::v2"_s}))
        << "every subcontractor line of the trade lists the unallocated sources, others only their allocations";

    corvane::projects::Project project;
    project.id = u"p1"_s;
    const cvr::CvrFinancialPosition live = cvr::displayedFinancialPosition(record, statement, project);
    EXPECT_EQ(live.statementName, u"Main works");
    // The authorised 1000 plus variations of 10, 20 and 5.
    EXPECT_EQ(live.currentAgreedValue, *Money::fromDecimalText(u"1035"));

    // From here the record counts as closed, and the same calls take their figures from the
    // snapshots instead of the live statement.
    record.closedAt = corvane::DateTime::parse(u"2025-04-01T17:00:00Z"_s);
    record.periodEnding = QDate(2025, 3, 31);
    // One line has a kept value, so the closed result has one key, although the statement still
    // holds variations for all three lines.
    record.snapshotApprovedClientVariationsByLineId = {{u"trade"_s, 12.5}};
    record.snapshotCurrentAgreedValue = 900.125;
    const QMap<QString, QList<cvr::CvrApprovedVariationSource>> closed = cvr::approvedSourcesByLine(record, statement);
    ASSERT_EQ(closed.keys(), QStringList{u"trade"_s});
    ASSERT_EQ(closed[u"trade"_s].size(), 1);
    const cvr::CvrApprovedVariationSource kept = closed.value(u"trade"_s).value(0);
    // The key is built from the period's end at midnight and the line id, which keeps it distinct
    // for different lines and periods.
    EXPECT_EQ(kept.sourceKey, u"closed:2025-03-31T00:00:00.000:trade");
    EXPECT_EQ(kept.description, u"Approved variations at period close");
    EXPECT_EQ(kept.bqReference, u"CLOSED PERIOD");
    EXPECT_EQ(kept.clientRespondedAt, record.closedAt);
    EXPECT_EQ(kept.value, 12.5);
    EXPECT_EQ(kept.cvrLineId, u"trade"_s);
    EXPECT_TRUE(kept.affectsCost);
    EXPECT_TRUE(kept.trade.isEmpty());

    const cvr::CvrFinancialPosition shown = cvr::displayedFinancialPosition(record, statement, project);
    EXPECT_EQ(shown.statementName, u"Main works") << "not kept: the present name";
    EXPECT_EQ(shown.currentAgreedValue, *Money::fromDecimalText(u"900.125"));
    // The exact 900.125 is kept as the value; rounding happens on conversion to pence, where
    // 90012.5 becomes 90013.
    EXPECT_EQ(shown.currentAgreedValuePence(), 90013);
    // A closed record without a kept pending movement shows zero.
    EXPECT_EQ(shown.pendingMovement, Money());
    // Once set, the kept name and movement take precedence, so a later change of the statement's
    // name does not alter the closed period.
    record.snapshotStatementName = u"Phase 1"_s;
    record.snapshotPendingMovement = 4;
    const cvr::CvrFinancialPosition kept2 = cvr::displayedFinancialPosition(record, statement, project);
    EXPECT_EQ(kept2.statementName, u"Phase 1");
    EXPECT_EQ(kept2.pendingMovement, *Money::fromDecimalText(u"4"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
