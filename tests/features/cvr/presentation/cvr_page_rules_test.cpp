// What the CVR page shows, worked out without a window: figures, tiles, margin, selectors, access,
// risks and the closed period's review.
#include "features/cvr/domain/cvr_page_metrics.h"
#include "features/cvr/presentation/cvr_closed_review_rows.h"
#include "features/cvr/presentation/cvr_page_body.h"
#include "features/cvr/presentation/cvr_page_texts.h"
#include "features/cvr/presentation/cvr_risk_texts.h"
#include "support/zone_scope.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <limits>

namespace corvane::cvr {
namespace {
namespace CORVANE_UNIT_ID {

using namespace Qt::Literals::StringLiterals;

// Leaves costs, budget and overrides at their defaults, so a test sets just the figures it is
// about. The client value is in pence.
CvrCostLine lineOf(const char* id, CvrSection section, const char* description, qint64 clientPence = 0) {
    CvrCostLine line;
    line.id = QString::fromUtf8(id);
    line.section = section;
    line.description = QString::fromUtf8(description);
    line.clientValue = CvrMoney::fromPence(clientPence);
    return line;
}

projects::Project projectNamed(const char* name) {
    projects::Project project;
    project.id = u"p1"_s;
    project.projectName = QString::fromUtf8(name);
    return project;
}

TEST(CvrPageFigures, ragFollowsThePotentialProfitToThePenny) {
    struct Case {
        double potential;
        CvrRag rag;
    };
    // A single penny decides the colour, with no tolerance around zero. NaN is listed because it
    // compares false with everything: a plain "below zero" check would miss it, and an unknown
    // profit must not look healthy.
    for (const Case& each : {Case{0, CvrRag::amber}, Case{0.01, CvrRag::green}, Case{-0.01, CvrRag::red},
                             Case{std::numeric_limits<double>::quiet_NaN(), CvrRag::red}}) {
        EXPECT_EQ(cvrRagFor(each.potential), each.rag) << each.potential;
    }
    CvrRecord record = CvrRecord::blank(u"main"_s);
    record.lines = {lineOf("l1", CvrSection::subcontractors, "Roofing")};
    // £100 is the one cost in the record, against an authorised value of £300, so the forecast
    // alone makes a profit.
    record.lines[0].forecastToComplete = CvrMoney::fromPence(10000);
    // A positive forecast profit made red by a larger risk.
    CvrRiskOpportunity risk{u"r1"_s, CvrRiskOpportunityType::risk, u"Delay"_s, CvrMoney::fromPence(50000), {}};
    // The £500 risk is larger than the whole £300, so the potential profit falls below zero and
    // the colour must follow it, not the forecast.
    record.risksAndOpportunities = {risk};
    const Json document = Json::parse(R"({"financial_statements": [{"id": "main", "name": "Main works",
        "authorised_value": 300}]})");
    const CvrPageFigures figures = cvrPageFigures(projectNamed("Depot"), document, record, {});
    EXPECT_GT(figures.forecastProfit, 0);
    EXPECT_EQ(figures.rag, CvrRag::red);
    // The risk is taken off in full, with 50000 pence becoming 500 pounds.
    EXPECT_DOUBLE_EQ(figures.potentialProfit, figures.forecastProfit - 500);
}

TEST(CvrPageFigures, incomeDifferenceTextsAndColours) {
    struct Case {
        double difference;
        const char* detail;
        QColor accent;
    };
    // 0.004 is less than half a penny either way and counts as a match. From one penny the sign
    // decides: above zero is income still to allocate, below zero means the rows hold too much.
    for (const Case& each : {Case{0.004, "CVR income matches the agreed value", cvr_colours::green},
                             Case{-0.004, "CVR income matches the agreed value", cvr_colours::green},
                             Case{0.01, "Still to allocate to CVR rows", cvr_colours::amber},
                             Case{-0.01, "CVR rows exceed the agreed value", cvr_colours::red}}) {
        const CvrIncomeDifferenceLook look = cvrIncomeDifferenceLook(each.difference);
        EXPECT_EQ(look.detail, QString::fromUtf8(each.detail)) << each.difference;
        EXPECT_EQ(look.accent, each.accent) << each.difference;
    }
}

TEST(CvrPageFigures, approvedVariationsCountOnTheirLineOrOnEverySubcontractorLineOfTheirTrade) {
    CvrRecord record = CvrRecord::blank(u"main"_s);
    // The second line's spaces and small letters must not stop it matching the trade. The third
    // has the right name in the wrong section.
    record.lines = {lineOf("roof1", CvrSection::subcontractors, "Roofing", 10000),
                    lineOf("roof2", CvrSection::subcontractors, " roofing ", 0),
                    lineOf("prelim", CvrSection::preliminaries, "Roofing", 0),
                    lineOf("glaze", CvrSection::subcontractors, "Glazing", 0)};
    // v1 has no allocation and goes by its cost trade. v2 is allocated to the glazing line by id
    // and needs no trade.
    const Json document = Json::parse(R"({"variations": [
        {"id": "v1", "status": "approved", "cost_trade": "Roofing", "add": 250},
        {"id": "v2", "status": "approved", "cvr_allocations": [{"cvr_line_id": "glaze", "amount": 40.10}]}]})");
    const CvrPageFigures figures = cvrPageFigures(projectNamed("Depot"), document, record, {});
    ASSERT_EQ(figures.sourcesByLine.value(u"roof1"_s).size(), 1);
    // Both roofing lines carry v1, so its £250 is counted once for each of them in the income
    // below.
    ASSERT_EQ(figures.sourcesByLine.value(u"roof2"_s).size(), 1);
    EXPECT_TRUE(figures.sourcesByLine.value(u"prelim"_s).isEmpty()) << "only subcontractor lines take a trade's sources";
    ASSERT_EQ(figures.sourcesByLine.value(u"glaze"_s).size(), 1);
    // 100 + 250 on each roofing line + 40.10 on the glazing line, in whole pence.
    EXPECT_DOUBLE_EQ(figures.clientIncome, 100 + 250 + 250 + 40.10);
    // Adds up the sources of each line, in pounds, keyed by line id.
    const QMap<QString, double> byLine = approvedVariationValueByLine(figures.sourcesByLine);
    EXPECT_DOUBLE_EQ(byLine.value(u"glaze"_s), 40.10);
}

TEST(CvrPageFigures, closedRecordWithoutSnapshotValuesFallsBackToTheLivePosition) {
    CvrRecord record = CvrRecord::blank(u"main"_s);
    // Closed, but with no snapshot of the position or the variations, as the fallback needs.
    record.closedAt = DateTime::fromQDateTime(QDateTime(QDate(2026, 3, 31), QTime(17, 5), Qt::UTC));
    const Json document = Json::parse(R"({"financial_statements": [{"id": "main", "name": "Main works",
        "authorised_value": 1200}], "variations": [{"id": "v1", "status": "approved", "add": 30}]})");
    const projects::Project project = projectNamed("Depot");
    const CvrPageFigures figures = cvrPageFigures(project, document, record, {});
    // The expected position is worked out from the same document, so the test states the rule and
    // not particular figures.
    const CvrFinancialPosition live = CvrFinancialPosition::fromCommercial(document, u"main"_s, project);
    EXPECT_EQ(figures.position.currentAgreedValue, live.currentAgreedValue);
    EXPECT_EQ(figures.position.pendingMovement, live.pendingMovement);
    // The document does hold an approved £30, but the closed record kept none of its own. The
    // position falls back to live values; the approved variations do not.
    EXPECT_DOUBLE_EQ(figures.approvedVariationsTotal, 0);
    EXPECT_EQ(cvrMetrics(figures)[3].value, u"£0.00"_s);
}

TEST(CvrPageTexts, percentagesHaveOneDecimalWithHalvesAwayFromZero) {
    struct Case {
        double percent;
        const char* text;
    };
    // 12.25 is an exact half, which formatting with half-to-even would turn into 12.2. 1.15 is
    // stored slightly below its half and must still give 1.2. -0.04 rounds to zero and must lose
    // its minus sign.
    for (const Case& each : {Case{12.25, "12.3"}, Case{-12.25, "-12.3"}, Case{1.15, "1.2"}, Case{0, "0.0"},
                             Case{-0.04, "0.0"}, Case{99.949, "99.9"}, Case{100, "100.0"}}) {
        EXPECT_EQ(cvrPagePercentText(each.percent), QString::fromUtf8(each.text)) << each.percent;
    }
}

TEST(CvrPageTexts, metricGridColumnsFollowTheWidth) {
    struct Case {
        int width;
        int columns;
    };
    // Each pair sits on either side of a step, and the width at the step already gets the larger
    // count: 680 gives 2 columns, 1050 gives 4 and 1500 gives 8.
    for (const Case& each : {Case{1499, 4}, Case{1500, 8}, Case{1049, 2}, Case{1050, 4}, Case{679, 1}, Case{680, 2}}) {
        EXPECT_EQ(cvrMetricColumns(each.width), each.columns) << each.width;
    }
}

TEST(CvrPageTexts, proposedMarginAcceptsOnlyFiniteNumbersFromMinusToPlusOneHundred) {
    struct Case {
        const char* text;
        std::optional<double> margin;
    };
    // Both limits are allowed and spaces around the number are ignored. "inf" and "nan" are in the
    // list because Qt's number parsing accepts them, so they have to be refused separately.
    for (const Case& each : {Case{"100", 100.0}, Case{"-100", -100.0}, Case{" 12.5 ", 12.5}, Case{"100.5", std::nullopt},
                             Case{"abc", std::nullopt}, Case{"", std::nullopt}, Case{"inf", std::nullopt},
                             Case{"nan", std::nullopt}}) {
        EXPECT_EQ(cvrProposedMarginFrom(QString::fromUtf8(each.text)), each.margin) << each.text;
    }
    // At most two decimals, with no trailing zeros: 15 stays "15" and -3.256 becomes "-3.26".
    EXPECT_EQ(cvrProposedMarginText(15), u"15"_s);
    EXPECT_EQ(cvrProposedMarginText(12.5), u"12.5"_s);
    EXPECT_EQ(cvrProposedMarginText(-3.256), u"-3.26"_s);
}

TEST(CvrPageTexts, distanceToTheProposedMargin) {
    // Meeting the proposed margin exactly counts as ahead.
    const CvrMarginDistance equal = cvrMarginDistance(15, 15);
    EXPECT_EQ(equal.text, u"0.0 percentage points ahead of proposed"_s);
    EXPECT_TRUE(equal.ahead);
    // The text gives the size of the gap without a sign; the words and the flag say which way it
    // goes.
    const CvrMarginDistance below = cvrMarginDistance(10, 12.5);
    EXPECT_EQ(below.text, u"2.5 percentage points below proposed"_s);
    EXPECT_FALSE(below.ahead);
}

TEST(CvrPageTexts, saveButtonFollowsTheRecord) {
    struct Case {
        bool hasRecord, closed, saving, saved;
        const char* label;
        const char* icon;
        bool enabled;
    };
    // Being closed wins over being saved, so the last case shows the lock and is disabled. The
    // button stays enabled while saving and when already saved; without a record there is nothing
    // to save and it is disabled.
    for (const Case& each : {Case{false, false, false, false, "Save", "save", false},
                             Case{true, false, false, false, "Save", "save", true},
                             Case{true, false, true, false, "Saving", "save", true},
                             Case{true, false, false, true, "Saved", "tick", true},
                             Case{true, true, false, true, "Closed period", "lock", false}}) {
        const CvrSaveButtonLook look = cvrSaveButtonLook(each.hasRecord, each.closed, each.saving, each.saved);
        EXPECT_EQ(look.label, QString::fromUtf8(each.label));
        EXPECT_EQ(look.icon, QString::fromUtf8(each.icon));
        EXPECT_EQ(look.enabled, each.enabled) << each.label;
    }
    // The tooltip changes with the saved flag even though the button can be clicked in both
    // states.
    EXPECT_EQ(cvrSaveButtonLook(true, false, false, true).tooltip,
              u"Saved securely to Supabase. Linked Financial Statement and Labour Model values are reconciled."_s);
    EXPECT_EQ(cvrSaveButtonLook(true, false, false, false).tooltip, u"Save this live CVR position securely to Supabase."_s);
}

TEST(CvrPageTexts, combinedScopeOnlyWithTwoStatementsAndLast) {
    commercial::ProjectFinancialStatement first;
    first.id = u"loi-works"_s;
    first.name = u"Letter of intent"_s;
    commercial::ProjectFinancialStatement second;
    second.id = u"main-works"_s;
    second.name = u"Main works"_s;
    // With one statement a combined view would show the same thing twice, so it is not offered.
    EXPECT_EQ(cvrScopeChoices({first}), (QList<CvrChoice>{{u"Letter of intent"_s, u"loi-works"_s}}));
    EXPECT_EQ(cvrScopeChoices({first, second}),
              (QList<CvrChoice>{{u"Letter of intent"_s, u"loi-works"_s},
                                {u"Main works"_s, u"main-works"_s},
                                {u"Combined project"_s, u"combined-project"_s}}));
}

TEST(CvrPageAccess, onlyActiveAdminsOrCommercialMembersSeeTheCvr) {
    permissions::WorkspaceMember admin;
    admin.companyRole = permissions::CompanyRole::CompanyAdmin;
    permissions::WorkspaceMember commercial;
    commercial.canViewCommercial = true;
    // Left at its defaults: neither an admin nor given commercial access.
    permissions::WorkspaceMember plain;
    // A copy of the member who may see the page, with just the status changed, so a refusal can
    // come from nothing else.
    permissions::WorkspaceMember inactive = commercial;
    inactive.status = u"inactive"_s;
    using Member = AsyncValue<std::optional<permissions::WorkspaceMember>>;
    struct Case {
        const char* who;
        Member member;
        CvrPageBody body;
    };
    // A failed lookup is refused like a missing member, so an error never opens the page. A lookup
    // still running gets its own body, so that nobody is told they have no access before the
    // answer is in.
    const Case cases[] = {
        {"company admin", Member::data(admin), CvrPageBody::reconciling},
        {"commercial member", Member::data(commercial), CvrPageBody::reconciling},
        {"member without commercial access", Member::data(plain), CvrPageBody::accessDenied},
        {"inactive member", Member::data(inactive), CvrPageBody::accessDenied},
        {"no member", Member::data(std::nullopt), CvrPageBody::accessDenied},
        {"failed lookup", Member::error(std::make_exception_ptr(std::runtime_error("offline"))), CvrPageBody::accessDenied},
        {"lookup running", Member(), CvrPageBody::checkingAccess},
    };
    for (const Case& each : cases) {
        CvrPageBodyInputs inputs;
        // The inputs start with the project still loading, and that would hide the access result.
        inputs.projectLoading = false;
        inputs.member = each.member;
        EXPECT_EQ(cvrPageBodyFor(inputs), each.body) << each.who;
    }
    // An admin with everything loaded sees the page. A load failure then wins, even though a
    // payload and record are still there.
    CvrPageBodyInputs loaded;
    loaded.projectLoading = false;
    loaded.member = Member::data(admin);
    loaded.hasPayloadAndRecord = true;
    EXPECT_EQ(cvrPageBodyFor(loaded), CvrPageBody::loaded);
    loaded.loadFailed = true;
    EXPECT_EQ(cvrPageBodyFor(loaded), CvrPageBody::loadFailed);
    // Untouched inputs mean the project is being opened. A project failure wins over the loading
    // flag, which is still set here.
    CvrPageBodyInputs opening;
    EXPECT_EQ(cvrPageBodyFor(opening), CvrPageBody::openingProject);
    opening.projectFailed = true;
    EXPECT_EQ(cvrPageBodyFor(opening), CvrPageBody::projectFailed);
}

TEST(CvrRiskTexts, itemCountsAndTotals) {
    CvrRecord record = CvrRecord::blank(u"main"_s);
    EXPECT_EQ(cvrRiskCollapsedLine(record), u"0 items · risk £0.00 · opportunity £0.00"_s);
    // Both kinds store a positive value. The type alone decides whether the impact is shown with a
    // minus or a plus.
    const CvrRiskOpportunity risk{u"r"_s, CvrRiskOpportunityType::risk, u"Delay"_s, CvrMoney::fromPence(40000), {}};
    const CvrRiskOpportunity opportunity{u"o"_s, CvrRiskOpportunityType::opportunity, u"Saving"_s,
                                         CvrMoney::fromPence(15000), {}};
    record.risksAndOpportunities = {risk};
    EXPECT_EQ(cvrRiskCollapsedLine(record), u"1 item · risk £400.00 · opportunity £0.00"_s);
    record.risksAndOpportunities.append(opportunity);
    EXPECT_EQ(cvrRiskCollapsedLine(record), u"2 items · risk £400.00 · opportunity £150.00"_s);
    EXPECT_EQ(cvrRiskImpactText(risk), u"-£400.00"_s);
    EXPECT_EQ(cvrRiskImpactText(opportunity), u"+£150.00"_s);

    // Takes a £1,000 profit and a £10,000 agreed value. Net effect: 150 - 400 = -250. Potential
    // profit: 1000 - 250 = 750. Margin: 750 / 10000 = 7.5%.
    const QList<CvrRiskTotal> totals = cvrRiskTotals(record, 1000, 10000);
    ASSERT_EQ(totals.size(), 6);
    EXPECT_EQ(totals[1].value, u"-£400.00"_s);
    EXPECT_EQ(totals[2].value, u"+£150.00"_s);
    EXPECT_EQ(totals[3].value, u"-£250.00"_s);
    EXPECT_EQ(totals[3].colour, cvr_colours::red);
    EXPECT_EQ(totals[4].value, u"£750.00"_s);
    EXPECT_EQ(totals[5].value, u"7.5%"_s);
    EXPECT_TRUE(totals[4].emphasised);

    record.risksAndOpportunities.clear();
    // An agreed value of zero would mean dividing by zero, so the margin is given as 0.0%. With no
    // items the net effect is zero, which counts as positive: a plus sign and green.
    const QList<CvrRiskTotal> none = cvrRiskTotals(record, 1000, 0);
    EXPECT_EQ(none[3].value, u"+£0.00"_s);
    EXPECT_EQ(none[3].colour, cvr_colours::green);
    EXPECT_EQ(none[4].value, u"£1,000.00"_s);
    EXPECT_EQ(none[5].value, u"0.0%"_s) << "no agreed value gives no margin";
}

TEST(CvrRiskTexts, editorAcceptsADescriptionAndAValueAboveZero) {
    struct Case {
        const char* description;
        const char* value;
        std::optional<qint64> pence;
    };
    // Half a penny rounds up, so 12.505 becomes 1251 pence. A description of spaces is empty once
    // trimmed. Zero and negative values are refused because the type already carries the sign.
    for (const Case& each : {Case{"Delay", "12.505", 1251}, Case{"  Delay  ", "400", 40000}, Case{"   ", "10", std::nullopt},
                             Case{"Delay", "", std::nullopt}, Case{"Delay", "0", std::nullopt},
                             Case{"Delay", "-5", std::nullopt}}) {
        const std::optional<CvrRiskOpportunity> entry = cvrRiskFromDraft(
            {CvrRiskOpportunityType::opportunity, QString::fromUtf8(each.description), QString::fromUtf8(each.value),
             u" note "_s},
            u"id1"_s);
        // Stops the test on a mismatch, so the expected pence are known to be there when they are
        // read below.
        ASSERT_EQ(entry.has_value(), each.pence.has_value()) << each.description << "/" << each.value;
        if (entry) {
            EXPECT_EQ(entry->value.pence(), *each.pence);
            EXPECT_EQ(entry->description, u"Delay"_s);
            EXPECT_EQ(entry->notes, u"note"_s);
            EXPECT_EQ(entry->id, u"id1"_s);
        }
    }
    // The way back for editing: the draft shows 1250 pence as plain "12.50", without a pound sign,
    // as the value field takes it.
    const CvrRiskOpportunity kept{u"r"_s, CvrRiskOpportunityType::risk, u"Delay"_s, CvrMoney::fromPence(1250), {}};
    EXPECT_EQ(cvrRiskDraftOf(kept).value, u"12.50"_s);
}

TEST(CvrClosedReview, groupsLineCountsAndCells) {
    CvrRecord record = CvrRecord::blank(u"main"_s);
    EXPECT_TRUE(cvrClosedReviewGroups(record).isEmpty());
    CvrCostLine roof = lineOf("roof", CvrSection::subcontractors, "Roofing", 100000);
    roof.incomeTransfer = CvrMoney::fromPence(5000);
    roof.originalBudget = CvrMoney::fromPence(80000);
    roof.actualCost = CvrMoney::fromPence(30000);
    // Belongs to a custom section that the record does not have. It must be left out, not counted
    // among the subcontractors, whose section it names as well.
    CvrCostLine stray = lineOf("stray", CvrSection::subcontractors, "Gone", 100);
    stray.customSectionId = u"custom-removed"_s;
    record.lines = {roof, lineOf("glaze", CvrSection::subcontractors, "Glazing"), lineOf("door", CvrSection::subcontractors, "Doors"),
                    lineOf("site", CvrSection::preliminaries, "Site set-up"), stray};
    // Kept by line id and in pounds, unlike the pence on the lines.
    record.snapshotApprovedClientVariationsByLineId = {{u"roof"_s, 250.0}};
    const QList<CvrClosedReviewGroup> groups = cvrClosedReviewGroups(record);
    // Sections without lines get no group. Preliminaries come first although the record lists the
    // subcontractors first, so the order is that of the sections and not of the lines.
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].section.id, u"preliminaries"_s);
    EXPECT_EQ(cvrLineCountText(groups[0].lines.size()), u"1 line"_s);
    EXPECT_EQ(cvrLineCountText(groups[1].lines.size()), u"3 lines"_s);

    const QStringList cells = cvrClosedReviewCells(record, roof);
    ASSERT_EQ(cells.size(), cvrClosedReviewHeaders().size());
    // 1000 + 50 + 250 pounds.
    EXPECT_EQ(cells[1], u"£1,300.00"_s) << "client value + income transfer + value kept at close";
    EXPECT_EQ(cells[2], u"£800.00"_s);
    EXPECT_EQ(cells[3], u"£300.00"_s);
    // This line has no value kept at close, which counts as zero.
    const QStringList glazing = cvrClosedReviewCells(record, record.lines[1]);
    EXPECT_EQ(glazing[1], u"£0.00"_s);
}

TEST(CvrClosedReview, bannerShowsTheClosedTimeInLocalTime) {
    // Fixes the local zone while the test runs, so the result does not depend on the machine.
    const testing::ZoneScope london("Europe/London");
    CvrRecord record = CvrRecord::blank(u"main"_s);
    record.periodEnding = QDate(2026, 3, 31);
    EXPECT_EQ(cvrClosedBannerTitle(record), u"Closed CVR period · 31 March 2026"_s);
    // A record without a closing time still gets a text, just without a date.
    EXPECT_EQ(cvrClosedAtText(std::nullopt), u"Read-only snapshot"_s);
    // British summer time began on 29 March 2026, so 17:05 UTC on the 31st reads 18:05 in London.
    // A time shown in UTC would fail here.
    const DateTime closed = DateTime::fromQDateTime(QDateTime(QDate(2026, 3, 31), QTime(17, 5), Qt::UTC));
    EXPECT_EQ(cvrClosedAtText(closed), u"Closed 31 Mar 2026, 18:05"_s);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::cvr
