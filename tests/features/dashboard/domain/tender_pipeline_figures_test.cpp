// Which tenders the admins' portfolio card and the pre-construction overview count: the period's
// tenders, overdue returns, the pipeline sets and sums, the win rates and the win breakdowns.
#include "features/dashboard/domain/tender_pipeline_figures.h"

#include "features/dashboard/domain/dashboard_text.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::dashboard;

namespace {
namespace CORVANE_UNIT_ID {

// Turns short texts into tender summaries and checks how the figures code selects, sums and rates
// them. A text and a status go through the helpers into a summary, each test sets the extra fields
// it needs, and the results are compared as id lists, which also check order, or as money. Texts
// without a Z are read as local time, so a test that hinges on a local day holds a London zone
// scope before it parses its first text. The current moment is passed in as an argument, which
// keeps the expected days fixed.
DateTime figuresAt(const char* text) {
    return DateTime::parse(QString::fromUtf8(text)).value();
}

// Only the return date can be given here. Submission and outcome dates stay unset until a test
// assigns them, so the test decides exactly which date brings a tender into a period.
PreconstructionTenderSummary figuresTender(const char* id, const char* status, double value = 0,
                                           std::optional<const char*> returnAt = std::nullopt) {
    PreconstructionTenderSummary tender;
    tender.id = QString::fromUtf8(id);
    tender.name = QString::fromUtf8(id);
    tender.status = QString::fromUtf8(status);
    tender.value = value;
    if (returnAt) {
        tender.returnDate = figuresAt(*returnAt);
    }
    return tender;
}

QStringList figuresIds(const QList<PreconstructionTenderSummary>& tenders) {
    QStringList ids;
    for (const PreconstructionTenderSummary& tender : tenders) {
        ids.append(tender.id);
    }
    return ids;
}

Money figuresPounds(qint64 pounds) {
    return Money::fromPounds(pounds).value();
}

// A tender belongs to the period when its return, submission or outcome day falls inside it.
// Overdue ignores the period and looks for live tenders whose return day is before today.
TEST(AdminPortfolioTenderFigures, periodCountsAnyDateWithinItAndOverdueIgnoresIt) {
    const corvane::testing::ZoneScope london("Europe/London");
    const DateTime now = figuresAt("2025-03-10T10:00:00");
    const ReportingPeriod quarter{QDate(2025, 4, 1), QDate(2025, 6, 30)};

    // The return was due in March but the outcome came on 10 April, so the outcome date alone
    // brings this one into the quarter. The lost tender below has both dates in March and stays
    // out.
    PreconstructionTenderSummary wonInApril =
        figuresTender("won-april", "won", 100000, "2025-03-20T12:00:00");
    wonInApril.outcomeAt = figuresAt("2025-04-10T09:00:00");
    PreconstructionTenderSummary lostInMarch =
        figuresTender("lost-march", "lost", 50000, "2025-03-20T12:00:00");
    lostInMarch.outcomeAt = figuresAt("2025-03-25T09:00:00");
    // 18:00 on the last day is still inside, while midnight at the start of 1 July is outside.
    // Ending the period at 00:00 on 30 June would drop this tender.
    const PreconstructionTenderSummary lastEvening =
        figuresTender("last-evening", "pricing", 20000, "2025-06-30T18:00:00");
    const PreconstructionTenderSummary dayAfter =
        figuresTender("day-after", "pricing", 7000, "2025-07-01T00:00:00");
    const PreconstructionTenderSummary noDates = figuresTender("no-dates", "won", 9000);
    PreconstructionTenderSummary submittedInMay = figuresTender("submitted-may", "submitted", 3000);
    submittedInMay.submittedAt = figuresAt("2025-05-02T08:00:00Z");
    // This is the single overdue return. The next one was due at 08:00 today, two hours before
    // now, but a return isn't overdue until its day has passed.
    const PreconstructionTenderSummary yesterday =
        figuresTender("yesterday", "pricing", 1000, "2025-03-09T17:00:00");
    const PreconstructionTenderSummary today = figuresTender("today", "pricing", 1000, "2025-03-10T08:00:00");
    // The last three tenders have return dates nine days past but aren't live: won with a project,
    // withdrawn, and lost. Judging by date alone would give four overdue instead of one.
    PreconstructionTenderSummary linked = figuresTender("linked", "won", 1000, "2025-03-01T12:00:00");
    linked.wonProjectId = QStringLiteral("p1");
    const PreconstructionTenderSummary withdrawn =
        figuresTender("withdrawn", "withdrawn", 1000, "2025-03-01T12:00:00");
    const PreconstructionTenderSummary lostLate =
        figuresTender("lost-late", "lost", 1000, "2025-03-01T12:00:00");
    const QList<PreconstructionTenderSummary> tenders{wonInApril, lostInMarch,    lastEvening, dayAfter,
                                                      noDates,    submittedInMay, yesterday,   today,
                                                      linked,     withdrawn,      lostLate};

    EXPECT_EQ(figuresIds(tendersInPeriod(tenders, quarter)),
              (QStringList{"won-april", "last-evening", "submitted-may"}));
    const AdminPortfolioTenderFigures inQuarter = adminPortfolioTenderFigures(tenders, quarter, now);
    // 100,000 won + 20,000 pricing + 3,000 submitted; the secured value below takes just the won
    // part.
    EXPECT_EQ(inQuarter.tenderValue, figuresPounds(123000));
    EXPECT_EQ(inQuarter.securedValue, figuresPounds(100000));
    EXPECT_EQ(inQuarter.overdueCount, 1);

    // A period long past or far ahead leaves the overdue count alone.
    const ReportingPeriod future{QDate(2030, 1, 1), QDate(2030, 3, 31)};
    const AdminPortfolioTenderFigures ahead = adminPortfolioTenderFigures(tenders, future, now);
    // No tender falls in 2030, and the empty sum equals a default Money, which reads as Not set
    // rather than as zero pounds.
    EXPECT_EQ(ahead.tenderValue, Money());
    EXPECT_EQ(money(ahead.tenderValue), QStringLiteral("Not set"));
    EXPECT_EQ(ahead.overdueCount, 1);

    // Without a period the undated won tender counts too, and so do the lost and withdrawn ones,
    // giving 194,000. Secured is 100,000 + 9,000 + 1,000: a won tender still counts once it has a
    // project.
    const AdminPortfolioTenderFigures whole = adminPortfolioTenderFigures(tenders, std::nullopt, now);
    EXPECT_EQ(whole.tenderValue, figuresPounds(194000));
    EXPECT_EQ(whole.securedValue, figuresPounds(110000));

    const AdminPortfolioTenderFigures none = adminPortfolioTenderFigures({}, quarter, now);
    EXPECT_EQ(money(none.tenderValue), QStringLiteral("Not set"));
    EXPECT_EQ(money(none.securedValue), QStringLiteral("Not set"));
    EXPECT_EQ(none.overdueCount, 0);
}

TEST(AdminPortfolioTenderFigures, periodLabel) {
    EXPECT_EQ(adminPortfolioPeriodLabel(std::nullopt), QStringLiteral("Full portfolio"));
    EXPECT_EQ(adminPortfolioPeriodLabel(ReportingPeriod{QDate(2025, 4, 1), QDate(2025, 6, 30)}),
              QStringLiteral("1 Apr 2025 – 30 Jun 2025"));
}

// With nothing decided, both rates have no denominator, so they read Not set instead of 0%.
TEST(TenderPipelineFigures, noTendersReadsZeroAndNotSet) {
    const TenderPipelineFigures figures = tenderPipelineFigures({}, figuresAt("2025-08-15T10:00:00"));
    EXPECT_TRUE(figures.live.isEmpty());
    EXPECT_TRUE(figures.due.isEmpty());
    EXPECT_TRUE(figures.overdue.isEmpty());
    EXPECT_TRUE(figures.decided.isEmpty());
    EXPECT_EQ(money(figures.liveValue), QStringLiteral("Not set"));
    EXPECT_EQ(wholePercentText(figures.overallWinRate), QStringLiteral("Not set"));
    EXPECT_EQ(wholePercentText(figures.valueWinRate), QStringLiteral("Not set"));
    EXPECT_EQ(figures.directorNotified, 0);
    EXPECT_TRUE(figures.byClient().isEmpty());
}

// Days to go is a difference between local calendar days, not elapsed hours. Days 0 to 14 are due,
// day 15 is neither due nor overdue, and a negative count is overdue. A return at 23:30 on the
// 29th is therefore still due, though it lies more than 14 times 24 hours ahead.
TEST(TenderPipelineFigures, dueWindowAndOverdueByLocalDays) {
    const corvane::testing::ZoneScope london("Europe/London");
    const DateTime now = figuresAt("2025-08-15T10:00:00");
    struct Case {
        const char* returnAt;
        std::optional<qint64> daysToGo;
        bool due;
        bool overdue;
    };
    const Case cases[] = {
        {"2025-08-15T22:00:00", 0, true, false},
        {"2025-08-16T09:00:00", 1, true, false},
        {"2025-08-17T09:00:00", 2, true, false},
        {"2025-08-18T09:00:00", 3, true, false},
        {"2025-08-22T09:00:00", 7, true, false},
        {"2025-08-23T09:00:00", 8, true, false},
        {"2025-08-29T23:30:00", 14, true, false},
        {"2025-08-30T00:10:00", 15, false, false},
        {"2025-08-14T23:59:00", -1, false, true},
        // 23:30 UTC on the 15th is already the 16th in London.
        {"2025-08-15T23:30:00Z", 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.returnAt);
        const PreconstructionTenderSummary tender = figuresTender("t", "submitted", 10, c.returnAt);
        EXPECT_EQ(tenderDaysToGo(tender, now), c.daysToGo);
        const TenderPipelineFigures figures = tenderPipelineFigures({tender}, now);
        EXPECT_EQ(figures.due.size(), c.due ? 1 : 0);
        EXPECT_EQ(figures.overdue.size(), c.overdue ? 1 : 0);
        EXPECT_EQ(figures.submittedValue, Money::fromPounds(10).value());
    }
    // Without a return date there is no count at all, which differs from the 0 of a return due
    // today.
    EXPECT_FALSE(tenderDaysToGo(figuresTender("none", "pricing"), now));
}

// Each non-zero value is double the one before, so a wrong total shows which tender was added or
// left out. Live, for example, is 1,000 + 2,000 + 4,000 + 8,000 = 15,000.
TEST(TenderPipelineFigures, setsSumsRatesAndControls) {
    const corvane::testing::ZoneScope london("Europe/London");
    const DateTime now = figuresAt("2025-08-15T10:00:00");
    PreconstructionTenderSummary pricingLate =
        figuresTender("pricing-late", "pricing", 1000, "2025-08-25T12:00:00");
    pricingLate.estimator = QStringLiteral("Ana");
    pricingLate.bidGateStatus = QStringLiteral("requested");
    pricingLate.masterProgrammeStatus = QStringLiteral("provisional");
    PreconstructionTenderSummary pricingSoon =
        figuresTender("pricing-soon", "pricing", 2000, "2025-08-16T12:00:00");
    // A name of only spaces counts as no estimator. Of the six live tenders just the one with Ana
    // is allocated, which leaves 5.
    pricingSoon.estimator = QStringLiteral("  ");
    const PreconstructionTenderSummary submitted =
        figuresTender("submitted", "submitted", 4000, "2025-08-20T12:00:00");
    const PreconstructionTenderSummary wonOpen = figuresTender("won-open", "won", 8000);
    PreconstructionTenderSummary wonLinked = figuresTender("won-linked", "won", 16000);
    wonLinked.wonProjectId = QStringLiteral("p1");
    const PreconstructionTenderSummary lost = figuresTender("lost", "lost", 32000);
    // Withdrawn is neither live nor decided, so the past return date doesn't make it overdue and
    // its 64,000 stays out of the sums and both win rates.
    const PreconstructionTenderSummary withdrawn =
        figuresTender("withdrawn", "withdrawn", 64000, "2025-08-10T12:00:00");
    const PreconstructionTenderSummary overdueB =
        figuresTender("overdue-b", "pricing", 0, "2025-08-10T12:00:00");
    const PreconstructionTenderSummary overdueA =
        figuresTender("overdue-a", "pricing", 0, "2025-08-01T12:00:00");

    const TenderPipelineFigures figures = tenderPipelineFigures(
        {pricingLate, pricingSoon, submitted, wonOpen, wonLinked, lost, withdrawn, overdueB, overdueA}, now);
    EXPECT_EQ(figuresIds(figures.decided), (QStringList{"won-open", "won-linked", "lost"}));
    EXPECT_EQ(figuresIds(figures.won), (QStringList{"won-open", "won-linked"}));
    // Live keeps the input order, while due and overdue are sorted by return date, earliest first;
    // overdue-b is passed in before overdue-a to show that. A won tender stays live until it has a
    // project.
    EXPECT_EQ(figuresIds(figures.live), (QStringList{"pricing-late", "pricing-soon", "submitted", "won-open",
                                                     "overdue-b", "overdue-a"}));
    EXPECT_EQ(figuresIds(figures.submitted), (QStringList{"submitted"}));
    EXPECT_EQ(figuresIds(figures.due), (QStringList{"pricing-soon", "submitted", "pricing-late"}));
    EXPECT_EQ(figuresIds(figures.overdue), (QStringList{"overdue-a", "overdue-b"}));
    EXPECT_EQ(figures.liveValue, figuresPounds(15000));
    EXPECT_EQ(figures.tenderingValue, figuresPounds(11000));
    EXPECT_EQ(figures.submittedValue, figuresPounds(4000));
    EXPECT_EQ(figures.wonValue, figuresPounds(24000));
    // Two of three decided tenders are won, 66.7%, and by value 24,000 of 56,000, 42.9%. Both are
    // rounded to the nearest whole percent.
    EXPECT_EQ(wholePercentText(figures.overallWinRate), QStringLiteral("67%"));
    EXPECT_EQ(wholePercentText(figures.valueWinRate), QStringLiteral("43%"));
    EXPECT_EQ(figures.directorNotified, 1);
    EXPECT_EQ(figures.estimatorUnallocated, 5);
    EXPECT_EQ(figures.provisionalForecast, 1);
}

// The rates have different denominators. Two decided tenders give 1/2, but their values add up to
// 0, so the rate by value stays unset.
TEST(TenderPipelineFigures, valueWinRateNeedsDecidedValueAboveZero) {
    const TenderPipelineFigures figures = tenderPipelineFigures(
        {figuresTender("w", "won", 0), figuresTender("l", "lost", 0)}, figuresAt("2025-08-15T10:00:00"));
    EXPECT_EQ(wholePercentText(figures.overallWinRate), QStringLiteral("50%"));
    EXPECT_EQ(wholePercentText(figures.valueWinRate), QStringLiteral("Not set"));
}

// Groups are ordered by number of decisions, and ties keep the order of first appearance. After G,
// B and E, four clients tie on 1: A and C take the last two places, and D and F drop out.
TEST(TenderPipelineFigures, winBreakdownKeepsTheFiveLargestInFirstAppearanceOrder) {
    QList<PreconstructionTenderSummary> decided;
    // Clients A..G: G has 3 decisions, B and E 2 each, the rest 1; G wins two of three.
    const char* rows[][2] = {{"A", "won"},  {"B", "lost"}, {"C", "won"}, {"D", "lost"},
                             {"E", "won"},  {"F", "lost"}, {"G", "won"}, {"B", "won"},
                             {"E", "lost"}, {"G", "lost"}, {"G", "won"}};
    int n = 0;
    for (const auto& row : rows) {
        // The temporary byte array lives until the end of this full expression. The helper copies
        // the text into QStrings before then, so the pointer is valid for the whole call.
        PreconstructionTenderSummary tender = figuresTender(QByteArray::number(++n).constData(), row[1], 100);
        tender.client = QString::fromUtf8(row[0]);
        tender.workstream = QStringLiteral("Education");
        decided.append(tender);
    }
    const TenderPipelineFigures figures = tenderPipelineFigures(decided, figuresAt("2025-08-15T10:00:00"));
    const QList<TenderWinGroup> clients = figures.byClient();
    QStringList shown;
    for (const TenderWinGroup& group : clients) {
        shown.append(group.key + QLatin1Char(' ') + QString::number(group.won) + QLatin1Char('/') +
                     QString::number(group.size) + QLatin1Char(' ') + group.rateText());
    }
    EXPECT_EQ(shown, (QStringList{"G 2/3 67%", "B 1/2 50%", "E 1/2 50%", "A 1/1 100%", "C 1/1 100%"}));
    const QList<TenderWinGroup> workstreams = figures.byWorkstream();
    ASSERT_EQ(workstreams.size(), 1);
    EXPECT_EQ(workstreams.first().won, 6);
    EXPECT_EQ(workstreams.first().size, 11);
}

} // namespace CORVANE_UNIT_ID
} // namespace
