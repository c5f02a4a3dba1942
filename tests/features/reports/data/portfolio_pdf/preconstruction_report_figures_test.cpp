// The management report's figures from small lists, one rule at a time.

#include "features/reports/data/portfolio_pdf/preconstruction_report_figures.h"

#include "support/zone_scope.h"

#include <gtest/gtest.h>

namespace corvane::reports::report_figures {
namespace {
namespace CORVANE_UNIT_ID {

using namespace Qt::Literals::StringLiterals;

// Works out by hand what computeFigures and its formatting helpers should give for a handful of
// tenders and delivery projects, and compares the two without printing a report. The tests fill in
// tenders through small helpers, hand them with a reporting period to figuresOf, and read the
// resulting Figures. Unless a test says otherwise, the period is the first half of 2025 and a
// tender is returned on 10 May, so it falls inside. The fixture keeps a London zone scope for the
// length of each test, because dates are judged by local day.
DateTime at(const char* text) {
    return DateTime::parse(QString::fromLatin1(text)).value();
}

// The name doubles as the id, so tenders in one list need different names to stay distinct. The
// default return date is evaluated at each call, so it is parsed while the fixture's zone scope is
// alive.
PreconstructionTenderSummary tender(const QString& name, double value,
                                    const QString& status = u"estimating"_s,
                                    std::optional<DateTime> returnDate = at("2025-05-10T12:00:00")) {
    PreconstructionTenderSummary t;
    t.id = name;
    t.name = name;
    t.value = value;
    t.status = status;
    t.returnDate = std::move(returnDate);
    return t;
}

PreconstructionReportOptions period(QDate from, QDate to) {
    PreconstructionReportOptions options;
    options.companyName = u"Harbour Build Ltd"_s;
    options.periodStart = from;
    options.periodEnd = to;
    options.turnoverTarget = 26000000;
    options.grossMarginTarget = 19;
    // Percentages that add up to 100. They are taken from the first month of the period, not from
    // January: a quarter starting in April uses 7 + 7 + 9 = 23.
    options.monthlyPhasing = {7, 7, 9, 8, 9, 9, 8, 5, 10, 10, 10, 8};
    return options;
}

// Built during static initialisation, before any fixture exists. It holds plain dates without a
// time, so the zone in force at that moment cannot shift it.
const PreconstructionReportOptions kFirstHalf = period(QDate(2025, 1, 1), QDate(2025, 6, 30));

Figures figuresOf(const Tenders& tenders, const PreconstructionReportOptions& options = kFirstHalf,
                  const QList<PortfolioProjectReportSummary>& projects = {}) {
    return computeFigures({}, options, projects, tenders);
}

class ReportFiguresTest : public ::testing::Test {
protected:
    const corvane::testing::ZoneScope m_london{"Europe/London"};
};

TEST_F(ReportFiguresTest, formatsFollowTheReportsOwnRules) {
    // The sign sits differently on each path: money puts it after the pound sign for millions and
    // before it for smaller sums, while signedMoney puts it in front in both. percent takes a
    // fraction and rounds halves up (0.125 gives 13%), whereas oneDecimal takes a number that is
    // already a percentage.
    const struct {
        QString shown;
        QString expected;
    } cases[] = {
        {money(2450000), u"£2.45m"_s},
        {money(-1500000), u"£-1.50m"_s},
        {money(-12500), u"-£12,500"_s},
        {money(25000), u"£25,000"_s},
        {money(0), u"£0"_s},
        {money(999999.4), u"£999,999"_s},
        {signedMoney(0), u"+£0"_s},
        {signedMoney(12000), u"+£12,000"_s},
        {signedMoney(-1200000), u"-£1.20m"_s},
        {percent(0.456), u"46%"_s},
        {percent(0.125), u"13%"_s},
        {percent(0.005), u"1%"_s},
        {oneDecimal(18.46), u"18.5%"_s},
        {oneDecimal(std::nullopt), u"-"_s},
        {label(u"not_requested"_s), u"Not Requested"_s},
        {label(u"_bid__x"_s), u"Bid X"_s},
        {statusLabel(u"received"_s), u"Tender received"_s},
        {statusLabel(u"on_hold"_s), u"On Hold"_s},
        {coverage(1, 8), u"13%"_s},
        {coverage(0, 0), u"No projects"_s},
        {longDate(QDate(2025, 3, 5)), u"5 March 2025"_s},
        {monthYearLabel(QDate(2025, 9, 1)), u"Sep 2025"_s},
        // Stored in UTC, shown on the local day.
        {shortDate(std::optional<DateTime>(at("2025-03-05T23:30:00Z"))), u"5 Mar 2025"_s},
        {shortDate(std::optional<DateTime>(at("2025-07-05T23:30:00Z"))), u"6 Jul 2025"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.shown, c.expected);
    }
}

TEST_F(ReportFiguresTest,
       aTenderReturnedBeforeThePeriodButWonInsideItIsSecuredDecidedAndInTheRegisterButInNoMonth) {
    // Returned in December but won on 1 February, so the outcome date alone brings it into the
    // period. "Outside" has neither date in range and must vanish from every list.
    PreconstructionTenderSummary early = tender(u"Early"_s, 500000, u"won"_s, at("2024-12-15T12:00:00"));
    early.outcomeAt = at("2025-02-01T09:00:00");
    early.wonProjectId = u"p1"_s;
    const PreconstructionTenderSummary later = tender(u"Later"_s, 100000);
    const Figures f =
        figuresOf({early, tender(u"Outside"_s, 7, u"estimating"_s, at("2024-12-01T10:00:00")), later});
    ASSERT_EQ(f.period.size(), 2);
    EXPECT_EQ(f.secured.size(), 1);
    EXPECT_EQ(f.decided.size(), 1);
    ASSERT_EQ(f.tenderRegister.size(), 2);
    // The later return date comes first, although this tender was passed in last.
    EXPECT_EQ(f.tenderRegister[0].name, u"Later"_s);
    EXPECT_EQ(f.tenderRegister[1].name, u"Early"_s);
    ASSERT_EQ(f.months.size(), 6);
    // Only Later's 100,000 lands in a month. Early's 500,000 has no month to go to, since months
    // are filled by return date and December is before the first one.
    double inMonths = 0;
    for (const MonthGroup& month : f.months) {
        inMonths += total(month.tenders);
    }
    EXPECT_EQ(inMonths, 100000);
}

TEST_F(ReportFiguresTest, aWonTenderWithoutItsProjectIsSecuredAndAwaitingOutcome) {
    const Figures f =
        figuresOf({tender(u"Won"_s, 200000, u"won"_s), tender(u"Sub"_s, 100000, u"submitted"_s)});
    EXPECT_EQ(f.secured.size(), 1);
    // The won tender is counted here as well as under secured, because it has no wonProjectId yet.
    // The value is therefore 200,000 + 100,000.
    EXPECT_EQ(f.submittedStage.size(), 2);
    EXPECT_EQ(f.submittedValue, 300000);
}

TEST_F(ReportFiguresTest, aZeroMarginAtZeroValueCountsInTheSimpleMeanOnly) {
    PreconstructionTenderSummary zero = tender(u"Zero"_s, 0);
    zero.tenderMargin = 0;
    PreconstructionTenderSummary priced = tender(u"Priced"_s, 50000);
    priced.tenderMargin = 20;
    const Figures f = figuresOf({zero, priced});
    // The simple mean is (0 + 20) / 2 = 10. Weighted by value it is (0 × 0 + 20 × 50,000) / 50,000
    // = 20, so the zero-value tender has no pull.
    EXPECT_EQ(simpleMargin(f.period), u"10.0%"_s);
    EXPECT_EQ(weightedMargin(f.period), 20.0);
    const Figures onlyZero = figuresOf({zero});
    EXPECT_EQ(onlyZero.bands[0].simpleMargin, u"0.0%"_s);
    // With a total value of 0 there is nothing to divide by, so the weighted margin is absent and
    // prints as a dash, while a real margin of 0 still prints as 0.0%.
    EXPECT_EQ(onlyZero.bands[0].weightedMargin, u"-"_s);
    EXPECT_FALSE(onlyZero.portfolioWeightedMargin);
}

TEST_F(ReportFiguresTest, withNothingDecidedThePlanningFiguresReadAsInsufficient) {
    const Figures f = figuresOf({tender(u"Live"_s, 400000)});
    EXPECT_EQ(f.countWinRate, 0);
    EXPECT_EQ(f.valueWinRate, 0);
    // A win rate of 0 cannot divide the turnover target, so the required amount falls back to 0
    // and the variance is simply the 400,000 received. The monthly rows leave target and variance
    // empty rather than showing 0.
    EXPECT_EQ(f.requiredAnnual, 0);
    EXPECT_EQ(f.periodVariance, 400000);
    for (const TargetRow& row : f.targets) {
        EXPECT_FALSE(row.target);
        EXPECT_FALSE(row.variance);
    }
}

TEST_F(ReportFiguresTest, monthSpanPhasingAndTheTwelveTargetRows) {
    const Figures quarter =
        figuresOf({tender(u"Won"_s, 100000, u"won"_s), tender(u"Lost"_s, 300000, u"lost"_s)},
                  period(QDate(2025, 4, 1), QDate(2025, 6, 30)));
    EXPECT_EQ(quarter.monthSpan, 3);
    EXPECT_EQ(quarter.phasedPercent, 23);
    // The value win rate is 100,000 / 400,000 = 0.25, and 26,000,000 / 0.25 = 104,000,000. The
    // count win rate of 0.5 would give only half of that.
    EXPECT_DOUBLE_EQ(quarter.requiredAnnual, 104000000);
    ASSERT_EQ(quarter.targets.size(), 12);
    EXPECT_EQ(quarter.targets[1].actual, 400000.0);
    // Row 1 is May, the second month of the period, so it takes the second phasing entry, 7%:
    // 400,000 - 7,280,000 = -6,880,000.
    EXPECT_DOUBLE_EQ(*quarter.targets[1].variance, 400000 - 104000000 * 0.07);
    // The rows run on to twelve months, but those after June lie outside the period and carry no
    // actual.
    for (int i = 3; i < 12; ++i) {
        EXPECT_FALSE(quarter.targets[i].actual) << i;
    }
    EXPECT_EQ(quarter.targets[11].month, QDate(2026, 3, 1));

    const Figures long14 = figuresOf({tender(u"Jan"_s, 10, u"estimating"_s, at("2025-01-10T10:00:00")),
                                      tender(u"Jan2"_s, 30, u"estimating"_s, at("2026-01-10T10:00:00"))},
                                     period(QDate(2025, 1, 1), QDate(2026, 2, 28)));
    // The span is capped at twelve although the period has fourteen months, all of which keep
    // their own month group.
    EXPECT_EQ(long14.monthSpan, 12);
    EXPECT_EQ(long14.targets.size(), 12);
    EXPECT_EQ(long14.months.size(), 14);
    ASSERT_EQ(long14.monthlyBars.size(), 12);
    EXPECT_EQ(long14.monthlyBars[0].first, u"Jan"_s);
    // Bars are keyed by month name alone, so January 2025 and January 2026 share one. The later
    // value, 30, replaces the 10 and is not added to it.
    EXPECT_EQ(long14.monthlyBars[0].second, 30);
}

TEST_F(ReportFiguresTest, deliveryProjectsByStageAndDates) {
    const auto project = [](const char* stage, std::optional<QDate> start, std::optional<QDate> handover) {
        PortfolioProjectReportSummary p;
        p.projectName = QString::fromLatin1(stage);
        p.statusLabel = QString::fromLatin1(stage);
        p.startDate = start;
        p.handoverDate = handover;
        return p;
    };
    const QDate from = kFirstHalf.periodStart;
    const QDate to = kFirstHalf.periodEnd;
    // Without dates a completed project is left out, while an active one is kept. With dates, a
    // handover on the last day of the period still counts.
    EXPECT_FALSE(projectIntersectsPeriod(project("Completed", {}, {}), from, to));
    EXPECT_TRUE(
        projectIntersectsPeriod(project("Completed", QDate(2024, 1, 1), QDate(2025, 6, 30)), from, to));
    EXPECT_TRUE(projectIntersectsPeriod(project("Active", {}, {}), from, to));
    // A start after the period rules out an active project but not one at pre-start.
    EXPECT_TRUE(projectIntersectsPeriod(project("Pre-start", QDate(2025, 8, 1), {}), from, to));
    EXPECT_FALSE(projectIntersectsPeriod(project("Active", QDate(2025, 8, 1), {}), from, to));
    EXPECT_FALSE(
        projectIntersectsPeriod(project("Active", QDate(2024, 1, 1), QDate(2024, 12, 31)), from, to));

    const Figures f =
        figuresOf({}, kFirstHalf, {project("Defects Period", {}, {}), project("Mothballed", {}, {})});
    QStringList groups;
    // Joining label and count lets one comparison cover order, names and numbers. The five known
    // stages appear even at zero, and an unknown one is added after them.
    for (const CountValue& group : f.stageGroups) {
        groups << group.label + QString::number(group.count);
    }
    EXPECT_EQ(groups, (QStringList{u"Pre-start0"_s, u"Active0"_s, u"Defects1"_s, u"On-Hold0"_s,
                                   u"Completed0"_s, u"Mothballed1"_s}));
}

TEST_F(ReportFiguresTest, bandEdgesAndFollowUpAndOnTimeDayEdges) {
    // Both values sit exactly on a band's lower edge and belong to the band that starts there, so
    // £1,000,000 must not show up in band 3.
    const Figures f = figuresOf({tender(u"A"_s, 100000), tender(u"B"_s, 1000000)});
    EXPECT_EQ(f.bands[1].label, u"£100k-£250k"_s);
    EXPECT_EQ(f.bands[1].count, 1);
    EXPECT_EQ(f.bands[4].label, u"£1m+"_s);
    EXPECT_EQ(f.bands[4].count, 1);
    EXPECT_EQ(f.bands[3].count, 0);

    PreconstructionTenderSummary onDay = tender(u"OnDay"_s, 1);
    // Overdue is measured by day against the period's end, 30 June: any time on that day is not
    // yet overdue, while one minute before midnight on the 29th is.
    onDay.nextFollowUpAt = at("2025-06-30T08:00:00");
    PreconstructionTenderSummary dayBefore = tender(u"Before"_s, 1);
    dayBefore.nextFollowUpAt = at("2025-06-29T23:59:00");
    const Figures follow = figuresOf({onDay, dayBefore});
    ASSERT_EQ(follow.overdueFollowUps.size(), 1);
    EXPECT_EQ(follow.overdueFollowUps[0].name, u"Before"_s);
    EXPECT_EQ(pipelineControl(dayBefore, kFirstHalf.periodEnd), u"Follow-up overdue 29 Jun 2025"_s);
    EXPECT_EQ(pipelineControl(onDay, kFirstHalf.periodEnd), u"Follow-up 30 Jun 2025"_s);

    PreconstructionTenderSummary onTime = tender(u"OnTime"_s, 1, u"submitted"_s, at("2025-05-10T12:00:00"));
    // Almost twelve hours after the return time but on the same day, so it is on time. The copy
    // below is one minute later, past midnight, and is late.
    onTime.submittedAt = at("2025-05-10T23:59:00");
    PreconstructionTenderSummary late = onTime;
    late.submittedAt = at("2025-05-11T00:00:00");
    EXPECT_EQ(onTimeRate({onTime}), 1.0);
    EXPECT_EQ(onTimeRate({late}), 0.0);
    // Without a submission there is no rate at all, which differs from a rate of 0.
    EXPECT_FALSE(onTimeRate({tender(u"Undated"_s, 1)}));
}

TEST_F(ReportFiguresTest, emptyInputsGiveZerosAndFallbacks) {
    const Figures f = computeFigures({}, kFirstHalf, {}, {});
    EXPECT_EQ(f.bands.size(), 5);
    EXPECT_EQ(f.targets.size(), 12);
    EXPECT_EQ(f.stageGroups.size(), 5);
    EXPECT_FALSE(f.onTimeRate);
    EXPECT_FALSE(f.forecastMargin);
    EXPECT_EQ(coverage(0, int(f.delivery.size())), u"No projects"_s);
    QStringList checks;
    for (const QualityCheck& check : f.checks) {
        checks << check.result;
    }
    // With no records nothing can be missing, so all five checks pass on an empty report.
    EXPECT_EQ(checks, QStringList(5, u"Complete"_s));

    PreconstructionTenderSummary bare = tender(u"Bare"_s, 0, u"estimating"_s, std::nullopt);
    // The only date this tender carries, and it lies inside the period.
    bare.submittedAt = at("2025-02-01T10:00:00");
    PreconstructionReportOptions short_ = kFirstHalf;
    // One entry for a six-month period: the months without an entry add nothing, so the phased
    // percentage stays at 50.
    short_.monthlyPhasing = {50};
    const Figures missing = figuresOf({bare}, short_);
    EXPECT_EQ(missing.checks[0].result, u"1 missing"_s);
    EXPECT_EQ(missing.checks[3].result, u"1 missing"_s);
    EXPECT_EQ(missing.phasedPercent, 50);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::reports::report_figures
