// What the dashboard's hero works out before drawing: the next-14-days lists, the period's
// financial figures and the texts around them.
#include "features/dashboard/presentation/content/portfolio_hero_figures.h"

#include <gtest/gtest.h>

namespace corvane::dashboard {
namespace {
namespace CORVANE_UNIT_ID {

using namespace Qt::Literals::StringLiterals;
using preconstruction::PreconstructionTenderSummary;
using projects::Project;
using projects::ProjectStatus;

// The lists are asked about this day by argument, so the results do not hang on the real date. The
// fourteen-day window runs from 1 May to 15 May 2026, both ends included.
const QDate kFiguresToday(2026, 5, 1);

// Counts whole days from kFiguresToday: 14 gives 15 May 2026, the last day inside the window, and
// -1 gives 30 April, just before it.
std::optional<DateTime> figuresDay(int offset) {
    return DateTime::fromDate(kFiguresToday.addDays(offset));
}

Project figuresProject(const QString& id, ProjectStatus status) {
    Project project;
    project.id = id;
    project.projectName = u"Project "_s + id;
    project.status = status;
    return project;
}

// A null returnAt leaves the return date unset, which is how the lists test builds a tender that
// cannot be placed in the window.
PreconstructionTenderSummary figuresTender(const QString& id, const QString& status, const char* returnAt) {
    PreconstructionTenderSummary tender;
    tender.id = id;
    tender.name = u"Tender "_s + id;
    tender.status = status;
    if (returnAt) {
        tender.returnDate = DateTime::parse(QString::fromUtf8(returnAt));
    }
    return tender;
}

// Keeps the order of the list, so comparing the ids checks which items were taken and how they
// were sorted.
template <typename T> QStringList figuresIds(const QList<T>& items) {
    QStringList ids;
    for (const T& item : items) {
        ids.append(item.id);
    }
    return ids;
}

// The parse result is dereferenced unchecked, so the text must be a valid decimal. Amounts come in
// as text so that 120.5 does not pass through a double.
Money figuresMoney(const char* decimal) {
    return *Money::fromDecimalText(QString::fromUtf8(decimal));
}

// An absent valuation leaves valuedToDate as the row was built, which stands for a project not yet
// valued. Retention is a percentage and may be whole or fractional.
PeriodCommercialRow figuresRow(const char* contract, const char* approved, std::optional<const char*> valued,
                               std::optional<projects::ProjectNumber> retention, const char* pending = "0") {
    PeriodCommercialRow row;
    row.project.id = u"p"_s;
    row.project.retentionPercentage = retention;
    row.summary.contractSum = figuresMoney(contract);
    row.summary.approvedMovement = figuresMoney(approved);
    row.summary.pendingMovement = figuresMoney(pending);
    if (valued) {
        row.summary.valuedToDate = figuresMoney(*valued);
    }
    // Copied last, once the summary is filled in; a figure set on the summary after this would be
    // missing from the full one.
    row.fullSummary = row.summary;
    return row;
}

// Each list needs both its status and its date. The Active project starting tomorrow, the Planned
// one with a handover and the Completed one with a defects end fall inside the window but have the
// wrong status, while offsets -1 and 15 fall just outside it.
TEST(PortfolioHeroLists, takeStartsHandoversAndReleasesOfTheirStatusWithinTodayAndFourteenDays) {
    QList<Project> projects;
    // The member pointer picks which date to set. Each project gets a single date, so it can reach
    // a list through that date alone.
    auto add = [&](const QString& id, ProjectStatus status, std::optional<DateTime> Project::*field, int offset) {
        Project project = figuresProject(id, status);
        project.*field = figuresDay(offset);
        projects.append(project);
    };
    add(u"start-today"_s, ProjectStatus::Planned, &Project::projectStartDate, 0);
    add(u"start-14"_s, ProjectStatus::Planned, &Project::projectStartDate, 14);
    add(u"start-15"_s, ProjectStatus::Planned, &Project::projectStartDate, 15);
    add(u"start-yesterday"_s, ProjectStatus::Planned, &Project::projectStartDate, -1);
    add(u"active-start-tomorrow"_s, ProjectStatus::Active, &Project::projectStartDate, 1);
    add(u"handover-3"_s, ProjectStatus::Active, &Project::proposedHandoverDate, 3);
    add(u"forecast-only"_s, ProjectStatus::Active, &Project::forecastHandoverDate, 2);
    add(u"planned-handover"_s, ProjectStatus::Planned, &Project::proposedHandoverDate, 2);
    add(u"release-5"_s, ProjectStatus::DefectsPeriod, &Project::defectsEndDate, 5);
    add(u"completed-release"_s, ProjectStatus::Completed, &Project::defectsEndDate, 5);
    // Added last but expected between start-today and start-14, which shows that the list is
    // sorted by date and not left in input order.
    add(u"start-2"_s, ProjectStatus::Planned, &Project::projectStartDate, 2);

    const PortfolioHeroLists lists = portfolioHeroLists(projects, {}, kFiguresToday);
    EXPECT_EQ(figuresIds(lists.starts), (QStringList{u"start-today"_s, u"start-2"_s, u"start-14"_s}));
    EXPECT_EQ(figuresIds(lists.handovers), QStringList{u"handover-3"_s}) << "the forecast handover date is never looked at";
    EXPECT_EQ(figuresIds(lists.retentionReleases), QStringList{u"release-5"_s});
}

// Projects b and a share 5 May and c starts on 2 May. The expected c, b, a needs a stable sort by
// date: breaking the tie by id would put a before b.
TEST(PortfolioHeroLists, orderEqualDatesAsTheyCameIn) {
    QList<Project> projects;
    for (const QString& id : {u"b"_s, u"a"_s, u"c"_s}) {
        Project project = figuresProject(id, ProjectStatus::Planned);
        project.projectStartDate = figuresDay(id == u"c"_s ? 1 : 4);
        projects.append(project);
    }
    EXPECT_EQ(figuresIds(portfolioHeroLists(projects, {}, kFiguresToday).starts), (QStringList{u"c"_s, u"b"_s, u"a"_s}));
}

// The submitted and lost tenders are due on 2 May, inside the window, so only their status keeps
// them out. A won tender leaves the list once it is linked to a project.
TEST(PortfolioHeroLists, takeLiveUnsubmittedTendersByTheReturnDateAsHeld) {
    PreconstructionTenderSummary wonLinked = figuresTender(u"won-linked"_s, u"won"_s, "2026-05-03T12:00:00Z");
    wonLinked.wonProjectId = u"p9"_s;
    PreconstructionTenderSummary wonUnlinked = figuresTender(u"won-unlinked"_s, u"won"_s, "2026-05-04T12:00:00Z");
    // A project id of nothing but spaces counts as no link, so this won tender stays in the list.
    wonUnlinked.wonProjectId = u"  "_s;
    const QList<PreconstructionTenderSummary> tenders{
        figuresTender(u"pricing-late"_s, u"pricing"_s, "2026-05-10T09:00:00Z"),
        figuresTender(u"submitted"_s, u"submitted"_s, "2026-05-02T12:00:00Z"),
        wonLinked,
        wonUnlinked,
        figuresTender(u"lost"_s, u"lost"_s, "2026-05-02T12:00:00Z"),
        figuresTender(u"no-return"_s, u"pricing"_s, nullptr),
        // 23:30 UTC on the last day is the next day in London: the date as held still counts.
        figuresTender(u"last-day"_s, u"pricing"_s, "2026-05-15T23:30:00Z"),
        figuresTender(u"too-late"_s, u"pricing"_s, "2026-05-16T00:30:00Z"),
        figuresTender(u"pricing-early"_s, u"pricing"_s, "2026-05-01T08:00:00Z"),
    };
    EXPECT_EQ(figuresIds(portfolioHeroLists({}, tenders, kFiguresToday).tenderReturns),
              (QStringList{u"pricing-early"_s, u"won-unlinked"_s, u"pricing-late"_s, u"last-day"_s}));
}

// Agreed is contract plus approved movement: 750 + 2500 + 0 = 3250. Outstanding is floored row by
// row: 750 - 900 becomes 0, and 2500 stays. Flooring only the total would give 3250 - 900 = 2350
// instead of 2500.
TEST(PortfolioFinancialFigures, sumTheRowsFlooringEachOutstandingAtZero) {
    const std::vector<PeriodCommercialRow> rows{
        figuresRow("1000", "-250", "900", qint64(5)),          // valued above agreed: outstanding 0
        figuresRow("2000", "500", std::nullopt, 2.5, "120.5"), // no valuation: all outstanding
        figuresRow("0", "0", std::nullopt, std::nullopt),
    };
    const PortfolioFinancialFigures figures = portfolioFinancialFigures(rows);
    EXPECT_EQ(figures.currentAgreed, figuresMoney("3250"));
    EXPECT_EQ(figures.valued, figuresMoney("900"));
    EXPECT_EQ(figures.agreedOutstanding, figuresMoney("2500")) << "the first row adds 0 and takes nothing from the second";
    EXPECT_EQ(figures.agreedVariations, figuresMoney("250"));
    EXPECT_EQ(figures.pendingVariations, figuresMoney("120.5"));
    // Retention is taken on the agreed sum and not on the valuation: 37.5 + 62.5. A row without a
    // percentage adds nothing.
    EXPECT_EQ(figures.retentionOwed, figuresMoney("100")) << "750 x 5 % + 2500 x 2.5 %";

    // With no rows the sum stays at a default Money, and nothing fails on the empty list.
    EXPECT_EQ(portfolioFinancialFigures({}).currentAgreed, Money());
}

TEST(PortfolioHeroTexts, readThePeriodTheCountAndTheLists) {
    const ReportingPeriod year{QDate(2025, 4, 1), QDate(2026, 3, 31)};
    EXPECT_EQ(portfolioPeriodLabel(std::nullopt), u"Full portfolio position"_s);
    EXPECT_EQ(portfolioPeriodLabel(year), u"1 Apr 2025 \u2013 31 Mar 2026"_s);
    // One project takes the singular and zero takes the plural, as the next expectation shows.
    EXPECT_EQ(portfolioOverviewLine(std::nullopt, 1),
              u"Full portfolio position · 1 project. Select a financial year or any custom period."_s);
    EXPECT_EQ(portfolioOverviewLine(year, 0),
              u"1 Apr 2025 \u2013 31 Mar 2026 · 0 projects. Figures shown for the selected reporting period."_s);
    EXPECT_EQ(portfolioDuePill(0), u"All clear"_s);
    EXPECT_EQ(portfolioDuePill(4), u"4 due"_s);
    EXPECT_EQ(portfolioMoreInPeriod(1), u"+1 more in this period"_s);

    // The id holds a space, a slash and a non-ASCII letter, so that the route below has something
    // to escape.
    PreconstructionTenderSummary tender = figuresTender(u"t 1/ä"_s, u"pricing"_s, "2026-05-03T10:00:00Z");
    tender.estimator = u"  Ada Lane "_s;
    EXPECT_EQ(tenderReturnLineText(tender), u"3 May 2026 · Ada Lane"_s);
    // A follow-up text about reopening puts Resubmission in front. The blank estimator is dropped
    // together with its separator, so the line does not end in a stray dot.
    tender.followUpStatus = u"Reopened for revision by client"_s;
    tender.estimator = u"   "_s;
    EXPECT_EQ(tenderReturnLineText(tender), u"Resubmission · 3 May 2026"_s);
    // The id is percent-encoded as UTF-8, where ä takes two bytes. An unescaped slash or space
    // would change how the route reads.
    EXPECT_EQ(tenderReturnRoute(tender.id), u"/pre-construction?tender=t%201%2F%C3%A4"_s);
    // An ampersand or equals sign left as it is would split the query into further parameters;
    // brackets may stay.
    EXPECT_EQ(tenderReturnRoute(u"a&b=c(1)"_s), u"/pre-construction?tender=a%26b%3Dc(1)"_s);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::dashboard
