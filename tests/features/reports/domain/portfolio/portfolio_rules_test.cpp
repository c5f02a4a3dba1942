// The portfolio report's records, period rules, groupings and texts.
#include "features/reports/domain/portfolio/portfolio_report_formats.h"
#include "features/reports/domain/portfolio/portfolio_report_summaries.h"
#include "features/reports/domain/portfolio/reporting_period.h"
#include "features/reports/domain/portfolio/tender_breakdown.h"

#include "portfolio_fixtures.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Both end dates belong to the period, which the cases below test at its edges.
const ReportingPeriod kQuarter{QDate(2026, 1, 1), QDate(2026, 3, 31)};

// One date inside the period is enough, even when another lies outside it. The end date counts as
// a whole day: an outcome at 18:00 on 31 March is in, though it is later than that day's midnight.
TEST(PortfolioPeriodRules, aTenderFallsInByAnyOfItsThreeDates) {
    const ZoneScope london("Europe/London");
    struct Case {
        const char* name;
        const char* returnDate;
        const char* submittedAt;
        const char* outcomeAt;
        bool in;
    } cases[] = {
        {"outcome at 18:00 on the end date", nullptr, nullptr, "2026-03-31T18:00:00", true},
        {"return date the day after the end", "2026-04-01", nullptr, nullptr, false},
        {"submitted at midnight on the start date", nullptr, "2026-01-01T00:00:00", nullptr, true},
        {"returned a second before the start", "2025-12-31T23:59:59", nullptr, nullptr, false},
        {"returned before, decided within", "2025-11-01", nullptr, "2026-02-01T09:00:00Z", true},
        {"no dates at all", nullptr, nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        // Starts without dates, so a nullptr in the table leaves that date unset and the row tests
        // only the dates it names.
        preconstruction::PreconstructionTenderSummary tender = portfolioTender("submitted", 1);
        if (c.returnDate) tender.returnDate = portfolioAt(c.returnDate);
        if (c.submittedAt) tender.submittedAt = portfolioAt(c.submittedAt);
        if (c.outcomeAt) tender.outcomeAt = portfolioAt(c.outcomeAt);
        EXPECT_EQ(tenderInPeriod(tender, kQuarter), c.in) << c.name;
    }
}

// A completed project is placed by its handover, or by its start when it has none, and is out when
// it has neither. Other projects are in unless a date rules them out: a handover before the
// period, or a start after it. Pre-start projects are exempt from the start rule, since a start
// still to come is normal for them.
TEST(PortfolioPeriodRules, aProjectFallsInByItsStatusAndDates) {
    struct Case {
        const char* name;
        const char* label;
        std::optional<QDate> start;
        std::optional<QDate> handover;
        bool in;
    } cases[] = {
        {"completed project by its start date without a handover", "Completed", QDate(2026, 2, 1), std::nullopt, true},
        {"completed project starting before the period, no handover", "Completed", QDate(2025, 6, 1), std::nullopt, false},
        {"completed project handed over within", "Completed", QDate(2025, 1, 1), QDate(2026, 3, 31), true},
        {"completed project with neither date", "Completed", std::nullopt, std::nullopt, false},
        {"active project starting after the end", "Active", QDate(2026, 4, 1), std::nullopt, false},
        {"pre-start project starting after the end", "Pre-start", QDate(2026, 4, 1), std::nullopt, true},
        {"active project handed over before the start", "Active", QDate(2025, 1, 1), QDate(2025, 12, 31), false},
        {"on-hold project without dates", "On-Hold", std::nullopt, std::nullopt, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(projectInPeriod(portfolioProject(c.label, c.start, c.handover), kQuarter), c.in) << c.name;
    }
}

TEST(PortfolioPeriodRules, monthSpanCountsBothEndMonths) {
    EXPECT_EQ(monthSpan(QDate(2026, 1, 1), QDate(2026, 3, 15)), 3);
    // Days play no part: November, December, January and February are each touched, which makes 4
    // although the range is shorter than three full months.
    EXPECT_EQ(monthSpan(QDate(2025, 11, 15), QDate(2026, 2, 10)), 4);
    EXPECT_EQ(monthSpan(QDate(2026, 3, 1), QDate(2026, 3, 31)), 1);
    // A reversed range must not give a positive span. The test leaves open how far below 1 it
    // goes, so callers shouldn't rely on an exact number.
    EXPECT_LE(monthSpan(QDate(2026, 3, 1), QDate(2026, 2, 28)), 0);
}

// The purchase order value of 250000 is the approved value in the tests below. The client name is
// left unset so that the fallback text can be seen.
projects::Project statementProject() {
    projects::Project project;
    project.id = QStringLiteral("p1");
    project.projectName = QStringLiteral("Mill Lane");
    project.purchaseOrderValue = 250000;
    return project;
}

// The list row wraps a well-formed valuation entry, so a reader that searched inside the list
// would find the 10. It must be ignored because the top level is no object. An empty object, by
// contrast, does count as a statement.
TEST(PortfolioRecords, aStatementThatIsNoJsonObjectCountsAsNone) {
    struct Case {
        const char* name;
        std::optional<QString> text;
        bool hasStatement;
    } cases[] = {
        {"a statement that is a JSON list", QStringLiteral(R"([{"valuation_invoice_entries": [{"value": "10"}]}])"), false},
        {"a blank statement", QStringLiteral("  \n"), false},
        {"text that is no JSON", QStringLiteral("{not json"), false},
        {"a JSON null", QStringLiteral("null"), false},
        {"no statement", std::nullopt, false},
        {"an empty object", QStringLiteral("{}"), true},
    };
    for (const Case& c : cases) {
        const PortfolioProjectReportSummary row = portfolioProjectReportSummary(statementProject(), c.text);
        EXPECT_EQ(row.hasFinancialStatement, c.hasStatement) << c.name;
        // The approved value comes from the project, so an unusable statement must not disturb it.
        EXPECT_EQ(row.approvedValue, 250000) << c.name;
        if (!c.hasStatement) {
            // Absent and not 0, so that a project without a statement can be told from one with
            // nothing valued yet.
            EXPECT_EQ(row.valuedToDate, std::nullopt) << c.name;
        }
    }
}

TEST(PortfolioRecords, aProjectRowCarriesItsCommercialPositionAndFallbacks) {
    projects::Project project = statementProject();
    project.status = projects::ProjectStatus::DefectsPeriod;
    project.proposedHandoverDate = portfolioAt("2026-09-30");
    project.projectStartDate = portfolioAt("2026-01-05");
    const PortfolioProjectReportSummary row = portfolioProjectReportSummary(
        project, QStringLiteral(R"({"valuation_invoice_entries": [{"value": "45,000.00"}],
            "cvr_records": [{"financial_statement_id": "combined-project", "lines": [{"actual_cost": 200000}]}]})"));
    EXPECT_EQ(row.clientName, QStringLiteral("Client not recorded"));
    EXPECT_EQ(row.statusLabel, QStringLiteral("Defects Period"));
    EXPECT_EQ(row.startDate, QDate(2026, 1, 5));
    EXPECT_EQ(row.handoverDate, QDate(2026, 9, 30));
    // The entry holds its value as text with a thousands separator, "45,000.00", which has to be
    // read as a number.
    EXPECT_EQ(row.valuedToDate, 45000);
    EXPECT_EQ(row.forecastCost, 200000);
    // 250000 approved less the forecast cost of 200000 leaves 50000, which is 20 per cent of the
    // approved value.
    EXPECT_EQ(row.forecastProfit, 50000);
    EXPECT_EQ(row.forecastMarginPercent, 20);
    EXPECT_TRUE(row.hasFinancialStatement);

    // A forecast handover takes precedence over the proposed one, so 30 November replaces 30
    // September.
    project.forecastHandoverDate = portfolioAt("2026-11-30");
    // The fallback text stands in only for a name that was never set. A name set to empty text is
    // carried through as it is.
    project.clientName = QString();
    EXPECT_EQ(portfolioProjectReportSummary(project, std::nullopt).handoverDate, QDate(2026, 11, 30));
    EXPECT_EQ(portfolioProjectReportSummary(project, std::nullopt).clientName, QString());
}

TEST(PortfolioRecords, zeroValueMarginsAreAbsent) {
    projects::Project unpriced;
    const PortfolioProjectReportSummary atZero = portfolioProjectReportSummary(
        unpriced, QStringLiteral(R"({"cvr_records": [{"financial_statement_id": "combined-project", "lines": [{"actual_cost": 40}]}]})"));
    EXPECT_EQ(atZero.approvedValue, 0);
    // A cost of 40 against an approved value of 0 still gives a loss, but a margin would need a
    // division by 0, so it is absent.
    EXPECT_EQ(atZero.forecastProfit, -40);
    EXPECT_EQ(atZero.forecastMarginPercent, std::nullopt);
    const PortfolioProjectReportSummary noForecast = portfolioProjectReportSummary(statementProject(), QStringLiteral("{}"));
    // Without a recorded cost, the profit and the margin are absent too. Taking the cost as 0
    // would show the whole 250000 as profit.
    EXPECT_EQ(noForecast.forecastCost, std::nullopt);
    EXPECT_EQ(noForecast.forecastProfit, std::nullopt);
    EXPECT_EQ(noForecast.forecastMarginPercent, std::nullopt);

    EXPECT_EQ(weightedTenderMargin({}), std::nullopt);
    preconstruction::PreconstructionTenderSummary free = portfolioTender("won", 0);
    free.tenderMargin = 12;
    // Both tenders have a margin but no value, so the weights add up to 0 and there is nothing to
    // divide by.
    EXPECT_EQ(weightedTenderMargin({free, free}), std::nullopt);
    preconstruction::PreconstructionTenderSummary big = portfolioTender("won", 300);
    big.tenderMargin = 10;
    preconstruction::PreconstructionTenderSummary small = portfolioTender("lost", 100);
    small.tenderMargin = 20;
    // (300 x 10 + 100 x 20) / 400 = 12.5, with won and lost tenders weighted alike. The tender of
    // 1000 has no margin and is left out of both sums; counting it as 0 would pull the result down
    // to about 3.6.
    EXPECT_DOUBLE_EQ(*weightedTenderMargin({big, small, portfolioTender("won", 1000)}), 12.5);
}

TEST(PortfolioRecords, aLeadWithoutARecordedActionShowsNoStatus) {
    preconstruction::PotentialLeadSummary lead;
    lead.name = QStringLiteral("Harbour Quay");
    lead.estimatedValue = 1200000;
    lead.expectedTenderAt = portfolioAt("2026-05-04");
    // Owner and client get placeholder texts when they are missing, whereas a missing follow-up
    // stays absent.
    const PortfolioLeadReportSummary bare = portfolioLeadReportSummary(lead);
    EXPECT_EQ(bare.currentStatus, QStringLiteral("No status recorded"));
    EXPECT_EQ(bare.owner, QStringLiteral("Unassigned"));
    EXPECT_EQ(bare.client, QStringLiteral("Client to be confirmed"));
    EXPECT_EQ(bare.expectedTenderDate, QDate(2026, 5, 4));
    EXPECT_EQ(bare.nextFollowUp, std::nullopt);

    lead.ownerName = QStringLiteral("Priya Shah");
    lead.latestActionSummary = QStringLiteral("Site walk booked");
    lead.nextFollowUpAt = portfolioAt("2026-04-20T09:00:00");
    const PortfolioLeadReportSummary followed = portfolioLeadReportSummary(lead);
    EXPECT_EQ(followed.currentStatus, QStringLiteral("Site walk booked"));
    EXPECT_EQ(followed.owner, QStringLiteral("Priya Shah"));
    // Only the day is kept; the 09:00 is dropped.
    EXPECT_EQ(followed.nextFollowUp, QDate(2026, 4, 20));
}

TEST(PortfolioGroupings, trailingSpaceClientsAreGroupedAndBlankOnesUnclassified) {
    preconstruction::PreconstructionTenderSummary a = portfolioTender("won", 100);
    a.client = QStringLiteral("Northgate Homes");
    preconstruction::PreconstructionTenderSummary b = portfolioTender("lost", 300);
    b.client = QStringLiteral("Northgate Homes ");
    preconstruction::PreconstructionTenderSummary blank = portfolioTender("submitted", 50);
    blank.client = QStringLiteral("  ");
    preconstruction::PreconstructionTenderSummary tieFirst = portfolioTender("won", 50);
    tieFirst.client = QStringLiteral("Abbey");
    preconstruction::PreconstructionTenderSummary larger = portfolioTender("won", 900);
    larger.client = QStringLiteral("Crown Estates");
    // The selector hands over the client just as stored. Trimming and the name for blank clients
    // are the work of tenderBreakdown, so the five tenders make four groups.
    const QList<TenderBreakdown> groups = tenderBreakdown(
        {a, blank, b, tieFirst, larger}, [](const preconstruction::PreconstructionTenderSummary& t) { return t.client; });
    ASSERT_EQ(groups.size(), 4);
    // Groups are ordered by total value, largest first, not by the order of the data or by name.
    EXPECT_EQ(groups[0].name, QStringLiteral("Crown Estates"));
    EXPECT_EQ(groups[1].name, QStringLiteral("Northgate Homes"));
    EXPECT_EQ(groups[1].tenders.size(), 2);
    EXPECT_EQ(groups[1].totalValue(), 400);
    EXPECT_EQ(groups[1].securedValue(), 100);
    EXPECT_EQ(groups[1].lostValue(), 300);
    // One of two decided tenders was won, but only 100 of the 400 in value, so the two rates
    // differ.
    EXPECT_DOUBLE_EQ(groups[1].countWinRate(), 0.5);
    EXPECT_DOUBLE_EQ(groups[1].valueWinRate(), 0.25);
    // Equal totals keep the order they were first seen in.
    EXPECT_EQ(groups[2].name, QStringLiteral("Unclassified"));
    EXPECT_EQ(groups[3].name, QStringLiteral("Abbey"));
    // The group's only tender is still undecided, so there is no outcome to divide by and both
    // rates are 0.
    EXPECT_EQ(groups[2].countWinRate(), 0);
    EXPECT_EQ(groups[2].valueWinRate(), 0);
}

TEST(PortfolioGroupings, fifteenNovemberToTenFebruaryHasFourMonthsAsHeld) {
    // East of UTC, so the tender's local time is already 1 February.
    const ZoneScope berlin("Europe/Berlin");
    preconstruction::PreconstructionTenderSummary lateJanuary = portfolioTender("won", 500, portfolioAt("2026-01-31T23:00:00Z"));
    lateJanuary.submittedAt = portfolioAt("2026-01-31T22:30:00Z");
    // Without a return or submission date, this tender is placed by its outcome, in December.
    preconstruction::PreconstructionTenderSummary byOutcome = portfolioTender("lost", 70);
    byOutcome.outcomeAt = portfolioAt("2025-12-02T10:00:00Z");
    preconstruction::PreconstructionTenderSummary late = portfolioTender("submitted", 30, portfolioAt("2026-02-03"));
    late.submittedAt = portfolioAt("2026-02-05T08:00:00");
    const QList<MonthlyTenderBreakdown> months =
        monthlyTenderBreakdown({lateJanuary, byOutcome, late, portfolioTender("estimating", 10)},
                               ReportingPeriod{QDate(2025, 11, 15), QDate(2026, 2, 10)});
    ASSERT_EQ(months.size(), 4);
    // A month is named by its first day, even though the period starts on the 15th.
    EXPECT_EQ(months[0].month, QDate(2025, 11, 1));
    EXPECT_TRUE(months[0].tenders.isEmpty());
    EXPECT_EQ(months[0].onTimeRate, std::nullopt);
    EXPECT_EQ(months[1].lost.size(), 1);
    ASSERT_EQ(months[2].tenders.size(), 1);
    // The return date is 23:00 UTC on 31 January, already midnight of 1 February in Berlin. The
    // month is taken from the date as held, so the tender stays in January.
    EXPECT_EQ(months[2].month, QDate(2026, 1, 1));
    EXPECT_EQ(months[2].won.size(), 1);
    // The same tender is in the won list as well, so the lists of a month overlap and can't be
    // added up.
    EXPECT_EQ(months[2].submitted.size(), 1);
    // Submitted 23:30 local on the return day as held (31 January): on time.
    EXPECT_EQ(months[2].onTimeRate, 1.0);
    EXPECT_EQ(months[3].month, QDate(2026, 2, 1));
    // Returned on 3 February but submitted on the 5th, so the one tender that can be measured is
    // late.
    EXPECT_EQ(months[3].onTimeRate, 0.0);
}

TEST(PortfolioFormats, moneyPercentDateAndStatusTexts) {
    struct Case {
        const char* name;
        // Filled while the table is built, so each formatter has run before the first comparison.
        QString shown;
        QString expected;
    } cases[] = {
        {"forty pence below one million", portfolioMoney(999999.60), QStringLiteral("£1,000,000")},
        {"one million", portfolioMoney(1000000), QStringLiteral("£1,000,000.00")},
        {"twenty-six million", portfolioMoney(26000000), QStringLiteral("£26,000,000.00")},
        {"four hundred and fifty thousand", portfolioMoney(450000), QStringLiteral("£450,000")},
        {"a loss of two million", portfolioMoney(-2000000), QStringLiteral("-£2,000,000.00")},
        {"signed zero", portfolioSignedMoney(0), QStringLiteral("+£0")},
        {"signed gain", portfolioSignedMoney(1200), QStringLiteral("+£1,200")},
        {"signed loss", portfolioSignedMoney(-1200), QStringLiteral("\u2212£1,200")},
        {"signed loss of millions", portfolioSignedMoney(-1500000), QStringLiteral("\u2212£1,500,000.00")},
        {"a fraction", portfolioPercent(0.625), QStringLiteral("62.5%")},
        {"no fraction", portfolioPercent(std::nullopt), QStringLiteral("\u2013")},
        {"a percentage held", portfolioPercentHeld(19), QStringLiteral("19.0%")},
        {"a short date", portfolioShortDate(QDate(2026, 3, 3)), QStringLiteral("3 Mar 2026")},
        {"no date", portfolioShortDate(std::nullopt), QStringLiteral("Not set")},
        {"a month", portfolioMonthName(QDate(2026, 3, 3)), QStringLiteral("March 2026")},
        {"a long date", portfolioLongDate(QDate(2026, 3, 3)), QStringLiteral("3 March 2026")},
        {"a status", portfolioReportStatusLabel(QStringLiteral("approved_to_contact")), QStringLiteral("Approved To Contact")},
        {"a status with empty pieces", portfolioReportStatusLabel(QStringLiteral("_bid__review_")), QStringLiteral("Bid Review")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.shown, c.expected) << c.name;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
