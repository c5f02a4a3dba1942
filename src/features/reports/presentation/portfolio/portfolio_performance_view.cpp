/*
 * Turns one set of portfolio figures into a column of ten numbered report sections. The
 * constructor computes the figures once, and the helpers above it read them, each returning a
 * widget for one section's content. Cards, tables and panels come from shared builders, so the
 * work here is choosing values, formats, colours and the wording for absent values. The two
 * sections about margin and planning also take the planning basis, which must be the one the
 * figures were computed from. There is no update path in this code: a change of data, period or
 * basis needs a new view.
 */
#include "features/reports/presentation/portfolio/portfolio_performance_view.h"

#include "features/reports/domain/portfolio/portfolio_report_formats.h"
#include "features/reports/presentation/portfolio/portfolio_report_widgets.h"

#include "shared/portal_shell/flow_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace corvane::reports {
namespace {

// Green and red carry meaning in the cards that choose between them: green for no overdue
// follow-ups or a variance of zero or more, red otherwise. Ink is also the fallback when the stage
// colours run out.
const QColor kViewAccent(0x6C, 0x63, 0xFF);
const QColor kViewInk(0x11, 0x18, 0x32);
const QColor kViewGreen(0x16, 0xA3, 0x4A);
const QColor kViewRed(0xDC, 0x26, 0x26);
const QColor kViewGrey(0x64, 0x74, 0x8B);
const QColor kViewBlue(0x2F, 0x80, 0xED);
const QColor kViewAmber(0xF5, 0x9E, 0x0B);

// Constructing the FlowLayout with the row as parent installs it as the row's layout, so the
// pointer is not kept. addCard() depends on this.
QWidget* wrappingRow(QWidget* parent, const QString& objectName) {
    auto* row = new QWidget(parent);
    row->setObjectName(objectName);
    new FlowLayout(row, 12);
    return row;
}

// `row` must already have a layout, as the rows from wrappingRow() do; the layout pointer is used
// without a test.
void addCard(QWidget* row, QWidget* card) {
    card->setParent(row);
    row->layout()->addWidget(card);
}

// Hands back two things: the holder to embed in a section and, through `layout`, the column to
// fill. The holder owns the layout, so the caller deletes neither. `layout` itself must not be
// null.
QWidget* column(QWidget* parent, QVBoxLayout** layout) {
    auto* holder = new QWidget(parent);
    *layout = new QVBoxLayout(holder);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    (*layout)->setSpacing(14);
    return holder;
}

// The fallback stands for a missing value only. A stored 0 is still formatted as money, which
// keeps "nothing recorded" apart from "recorded as zero".
QString optionalMoneyOr(const std::optional<double>& value, const QString& fallback) {
    return value ? portfolioMoney(*value) : fallback;
}

// The rates are handed to portfolioPercent() unscaled, unlike the monthly table, which multiplies
// by 100 first because it uses portfolioPercentHeld(). Swapping the two formatters without
// changing the scale would put the figure out by a factor of 100.
QWidget* executiveOverview(const PortfolioPerformanceFigures& f, QWidget* parent) {
    QWidget* row = wrappingRow(parent, QStringLiteral("executiveCards"));
    addCard(row, portfolioMetricCard(QStringLiteral("Leads"), QString::number(f.leadCount), kViewAccent, row));
    addCard(row, portfolioMetricCard(QStringLiteral("Tender value"), portfolioMoney(f.tenderValue), kViewInk, row));
    addCard(row, portfolioMetricCard(QStringLiteral("Secured value"), portfolioMoney(f.securedValue), kViewGreen, row));
    addCard(row, portfolioMetricCard(QStringLiteral("Count win rate"), portfolioPercent(f.countWinRate), kViewBlue, row));
    addCard(row, portfolioMetricCard(QStringLiteral("Value win rate"), portfolioPercent(f.valueWinRate), kViewBlue, row));
    // With no rate, the card says so in words instead of showing a percentage that could be read
    // as no return being on time.
    addCard(row, portfolioMetricCard(QStringLiteral("On-time submissions"),
                                     f.onTimeRate ? portfolioPercent(f.onTimeRate) : QStringLiteral("No dated returns"), kViewAmber,
                                     row));
    return row;
}

QWidget* lifecyclePosition(const PortfolioPerformanceFigures& f, QWidget* parent) {
    QVBoxLayout* layout = nullptr;
    QWidget* holder = column(parent, &layout);
    QWidget* row = wrappingRow(holder, QStringLiteral("stageCards"));
    // Colours go by position, not by stage name, so reordering the stages in the figures also
    // moves the colours. The eight entries serve indexes 0 to 7; a ninth stage, at index 8, would
    // get the ink colour from value() rather than read past the end. The plain hexadecimal entry
    // is opaque, since QColor ignores alpha in that form.
    const QList<QColor> colours{kViewAccent, kViewAmber, kViewBlue, kViewGrey, kViewGreen, QColor(0x9333EA), kViewRed, kViewInk};
    for (int i = 0; i < f.stages.size(); ++i) {
        const PortfolioStageFigure& stage = f.stages[i];
        addCard(row, portfolioStageCard(stage.name, stage.count, stage.value, colours.value(i, kViewInk), row));
    }
    layout->addWidget(row);
    QList<QStringList> rows;
    for (const PortfolioLeadReportSummary& lead : f.topLeads) {
        // The cells are matched to the headings by position alone, so these seven must stay in the
        // order of the seven headings passed to the table below. The status is shown as stored,
        // while the pipeline table passes its status through a label function.
        rows.append({lead.name, lead.client, lead.currentStatus, portfolioMoney(lead.estimatedValue), lead.owner,
                     portfolioShortDate(lead.expectedTenderDate), portfolioShortDate(lead.nextFollowUp)});
    }
    QWidget* table = portfolioReportTable({QStringLiteral("Lead"), QStringLiteral("Client"), QStringLiteral("Current status"),
                                           QStringLiteral("Value"), QStringLiteral("Owner"), QStringLiteral("Expected tender"),
                                           QStringLiteral("Next follow-up")},
                                          rows, holder);
    // The four tables in this view come from the same builder; this property tells them apart.
    table->setProperty("reportTable", QStringLiteral("leads"));
    layout->addWidget(table);
    return holder;
}

// One row is made for each entry in f.months, in the order given there; nothing is sorted or left
// out here.
QWidget* monthlyPerformance(const PortfolioPerformanceFigures& f, QWidget* parent) {
    QList<QStringList> rows;
    for (const MonthlyTenderBreakdown& month : f.months) {
        // Both money cells are summed here from the month's own lists: the first over its tenders,
        // the second over those won. The on-time rate is a fraction, so 0.75 is passed on as 75,
        // and a month without a rate shows a dash.
        rows.append({portfolioMonthName(month.month), QString::number(month.tenders.size()), portfolioMoney(totalTenderValue(month.tenders)),
                     QString::number(month.submitted.size()), QString::number(month.won.size()),
                     portfolioMoney(totalTenderValue(month.won)), QString::number(month.lost.size()),
                     month.onTimeRate ? portfolioPercentHeld(*month.onTimeRate * 100) : QStringLiteral("\u2013")});
    }
    QWidget* table = portfolioReportTable({QStringLiteral("Month"), QStringLiteral("Activity"), QStringLiteral("Tender value"),
                                           QStringLiteral("Submitted"), QStringLiteral("Wins"), QStringLiteral("Secured"),
                                           QStringLiteral("Lost"), QStringLiteral("On time")},
                                          rows, parent);
    table->setProperty("reportTable", QStringLiteral("months"));
    return table;
}

// Both panels use the same builder and differ in their title and in the breakdown they are given.
QWidget* workstreamsAndRegions(const PortfolioPerformanceFigures& f, QWidget* parent) {
    QVBoxLayout* layout = nullptr;
    QWidget* holder = column(parent, &layout);
    layout->addWidget(portfolioBreakdownPanel(QStringLiteral("Workstreams"), f.workstreams, holder));
    layout->addWidget(portfolioBreakdownPanel(QStringLiteral("Regions"), f.regions, holder));
    return holder;
}

QWidget* marginAndConversion(const PortfolioPerformanceFigures& f, const PortfolioPlanningBasis& basis, QWidget* parent) {
    QVBoxLayout* layout = nullptr;
    QWidget* holder = column(parent, &layout);
    auto* tiles = new QWidget(holder);
    tiles->setObjectName(QStringLiteral("outcomeTiles"));
    // A plain row with equal stretch makes the four outcome tiles share the width evenly and stay
    // on one line, whereas the cards further down sit in a flow layout and can wrap.
    auto* tileRow = new QHBoxLayout(tiles);
    tileRow->setContentsMargins(0, 0, 0, 0);
    tileRow->setSpacing(12);
    // The list sizes are cast explicitly because the container's size type can be wider than int.
    tileRow->addWidget(portfolioOutcomeTile(QStringLiteral("Won"), int(f.won.size()), f.securedValue, kViewGreen, tiles), 1);
    tileRow->addWidget(portfolioOutcomeTile(QStringLiteral("Lost"), int(f.lost.size()), f.lostValue, kViewRed, tiles), 1);
    tileRow->addWidget(portfolioOutcomeTile(QStringLiteral("Withdrawn"), int(f.withdrawn.size()), f.withdrawnValue, kViewGrey, tiles), 1);
    // The value for this tile is added up from the submitted tenders here; the other three tiles
    // take totals that are already among the figures.
    tileRow->addWidget(portfolioOutcomeTile(QStringLiteral("Awaiting outcome"), int(f.submittedStage.size()),
                                            totalTenderValue(f.submittedStage), kViewBlue, tiles),
                       1);
    layout->addWidget(tiles);
    QWidget* cards = wrappingRow(holder, QStringLiteral("marginCards"));
    // The margin is already a percentage and is not scaled: 12.5 is passed as 12.5. A missing
    // margin is worded as such, so it cannot be taken for a margin of zero.
    addCard(cards, portfolioMetricCard(QStringLiteral("Weighted tender margin"),
                                       f.weightedMargin ? portfolioPercentHeld(*f.weightedMargin) : QStringLiteral("Not recorded"),
                                       kViewAccent, cards));
    // The target comes straight from the basis and not from the figures, so it is shown even when
    // no tender margin has been recorded.
    addCard(cards, portfolioMetricCard(QStringLiteral("Margin target"), portfolioPercentHeld(basis.grossMarginTarget), kViewInk, cards));
    layout->addWidget(cards);
    layout->addWidget(portfolioBreakdownPanel(QStringLiteral("Estimator portfolio performance"), f.estimators, holder));
    return holder;
}

// Shows four summary cards above a table of selected live tenders. The cards count and total over
// the figures as a whole, so they need not agree with the sum of the table's rows.
QWidget* pipeline(const PortfolioPerformanceFigures& f, QWidget* parent) {
    QVBoxLayout* layout = nullptr;
    QWidget* holder = column(parent, &layout);
    QWidget* cards = wrappingRow(holder, QStringLiteral("pipelineCards"));
    addCard(cards, portfolioMetricCard(QStringLiteral("Live opportunities"), QString::number(f.live.size()), kViewAccent, cards));
    addCard(cards, portfolioMetricCard(QStringLiteral("Live value"), portfolioMoney(f.liveValue), kViewInk, cards));
    // The colour turns on the count: 0 is green, and 1 or more is red.
    addCard(cards, portfolioMetricCard(QStringLiteral("Overdue follow-ups"), QString::number(f.overdueFollowUps),
                                       f.overdueFollowUps > 0 ? kViewRed : kViewGreen, cards));
    addCard(cards, portfolioMetricCard(QStringLiteral("Weighted forecast"), portfolioMoney(f.weightedForecast), kViewBlue, cards));
    layout->addWidget(cards);
    QList<QStringList> rows;
    for (const PreconstructionTenderSummary& tender : f.topLiveTenders) {
        // Just the calendar day is kept, and the time is dropped. The optional is tested before it
        // is read, and a tender without a date passes none on to portfolioShortDate(), as the lead
        // rows can.
        const std::optional<QDate> returnDay = tender.returnDate ? std::optional<QDate>(tender.returnDate->date()) : std::nullopt;
        const std::optional<QDate> followUp =
            tender.nextFollowUpAt ? std::optional<QDate>(tender.nextFollowUpAt->date()) : std::nullopt;
        rows.append({tender.name, tender.client, portfolioReportStatusLabel(tender.status), portfolioMoney(tender.value),
                     portfolioShortDate(returnDay), portfolioShortDate(followUp)});
    }
    QWidget* table = portfolioReportTable({QStringLiteral("Opportunity"), QStringLiteral("Client"), QStringLiteral("Stage"),
                                           QStringLiteral("Value"), QStringLiteral("Return date"), QStringLiteral("Next follow-up")},
                                          rows, holder);
    table->setProperty("reportTable", QStringLiteral("liveTenders"));
    layout->addWidget(table);
    return holder;
}

// Sets the targets from the basis beside the figures derived from them, then gives the same
// comparison month by month. The first two cards are always filled, while those that rest on the
// tender requirement change to words when there is none.
QWidget* planningBasis(const PortfolioPerformanceFigures& f, const PortfolioPlanningBasis& basis, QWidget* parent) {
    QVBoxLayout* layout = nullptr;
    QWidget* holder = column(parent, &layout);
    QWidget* cards = wrappingRow(holder, QStringLiteral("planningCards"));
    // A requirement of exactly 0 means here that none could be worked out, so three cards use text
    // instead of money. Any other amount, however small, is printed as an amount.
    const bool noRequirement = f.annualRequirement == 0;
    const QString needsOutcomes = QStringLiteral("Needs outcomes");
    addCard(cards, portfolioMetricCard(QStringLiteral("Turnover target"), portfolioMoney(basis.turnoverTarget), kViewInk, cards));
    addCard(cards, portfolioMetricCard(QStringLiteral("Gross margin target"), portfolioPercentHeld(basis.grossMarginTarget), kViewInk, cards));
    addCard(cards, portfolioMetricCard(QStringLiteral("Gross profit target"), portfolioMoney(f.grossProfitTarget), kViewInk, cards));
    addCard(cards, portfolioMetricCard(QStringLiteral("Annual tender requirement"),
                                       noRequirement ? needsOutcomes : portfolioMoney(f.annualRequirement), kViewAccent, cards));
    addCard(cards, portfolioMetricCard(QStringLiteral("Period tender target"),
                                       noRequirement ? needsOutcomes : portfolioMoney(f.periodTarget), kViewAccent, cards));
    // This is the same f.tenderValue as in the executive overview, so the two cards agree by
    // construction.
    addCard(cards, portfolioMetricCard(QStringLiteral("Period actual tender value"), portfolioMoney(f.tenderValue), kViewBlue, cards));
    // A variance of exactly 0 counts as on target and is green; the signed formatter is used so
    // that the direction can be read without the colour.
    addCard(cards, portfolioMetricCard(QStringLiteral("Period variance"),
                                       noRequirement ? QStringLiteral("Not available") : portfolioSignedMoney(f.periodVariance),
                                       f.periodVariance >= 0 ? kViewGreen : kViewRed, cards));
    layout->addWidget(cards);
    QList<QStringList> rows;
    for (const PortfolioPlanningRow& row : f.planningRows) {
        // Three optional values are handled separately, each with its own wording. A month may
        // have a target but no actual, for example, and then reads "Outside period" in the actual
        // column while still showing the target. The weight is already in percent, so a weight of
        // 8 becomes "8%".
        rows.append({portfolioMonthName(row.month), QString::number(row.weight) + QLatin1Char('%'),
                     optionalMoneyOr(row.target, QStringLiteral("Needs outcome data")),
                     optionalMoneyOr(row.actual, QStringLiteral("Outside period")),
                     row.variance ? portfolioSignedMoney(*row.variance) : QStringLiteral("\u2013")});
    }
    QWidget* table = portfolioReportTable({QStringLiteral("Month"), QStringLiteral("Weight"), QStringLiteral("Tender target"),
                                           QStringLiteral("Actual tender value"), QStringLiteral("Variance")},
                                          rows, holder);
    table->setProperty("reportTable", QStringLiteral("planning"));
    layout->addWidget(table);
    return holder;
}

// The cards cover the totals, and below them comes one row for each project in f.topProjects. If
// that list is empty, the section ends after the cards.
QWidget* deliveryAndFinance(const PortfolioPerformanceFigures& f, QWidget* parent) {
    QVBoxLayout* layout = nullptr;
    QWidget* holder = column(parent, &layout);
    QWidget* cards = wrappingRow(holder, QStringLiteral("financialCards"));
    addCard(cards, portfolioMetricCard(QStringLiteral("Approved final account"), portfolioMoney(f.approvedFinalAccount), kViewInk, cards));
    addCard(cards, portfolioMetricCard(QStringLiteral("Valued / invoiced"), portfolioMoney(f.valuedToDate), kViewBlue, cards));
    addCard(cards, portfolioMetricCard(QStringLiteral("Forecast profit"), portfolioMoney(f.forecastProfit), kViewGreen, cards));
    // Profit is printed whatever its value, but the margin can be absent and then reads "Not
    // available".
    addCard(cards, portfolioMetricCard(QStringLiteral("Forecast margin"),
                                       f.forecastMargin ? portfolioPercentHeld(*f.forecastMargin) : QStringLiteral("Not available"),
                                       kViewAccent, cards));
    layout->addWidget(cards);
    for (const PortfolioProjectReportSummary& project : f.topProjects) {
        layout->addWidget(portfolioFinancialProjectRow(project, holder));
    }
    return holder;
}

// Adds a card for each coverage figure, passing the count and the total separately so that the
// card can relate the two.
QWidget* completeness(const PortfolioPerformanceFigures& f, QWidget* parent) {
    QVBoxLayout* layout = nullptr;
    QWidget* holder = column(parent, &layout);
    QWidget* cards = wrappingRow(holder, QStringLiteral("coverageCards"));
    for (const PortfolioCoverageFigure& coverage : f.coverage) {
        addCard(cards, portfolioCoverageCard(coverage.label, coverage.count, coverage.total, cards));
    }
    layout->addWidget(cards);
    // The management actions take no figures, just a parent, so this panel does not depend on the
    // coverage shown above it.
    layout->addWidget(portfolioManagementActions(holder));
    return holder;
}

} // namespace

// The figures are computed in the initialiser list, before any section is built, and are held in a
// member. The sections therefore share one calculation, and this constructor keeps no reference to
// `data`, `period` or `basis`.
PortfolioPerformanceView::PortfolioPerformanceView(const PortfolioPerformanceData& data, const ReportingPeriod& period,
                                                   const PortfolioPlanningBasis& basis, QWidget* parent)
    : QWidget(parent)
    , m_figures(portfolioPerformanceFigures(data, period, basis)) {
    setObjectName(QStringLiteral("portfolioPerformanceView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    const PortfolioPerformanceFigures& f = m_figures;
    // Sections appear in the order of these calls. The numbers are part of the title text, so
    // adding or moving a section means renumbering the titles by hand. The lambda captures by
    // reference and must not outlive the constructor.
    const auto section = [&](const QString& title, const QString& subtitle, QWidget* content) {
        layout->addWidget(portfolioPremiumSection(title, subtitle, content, this));
    };
    // This subtitle is the one that varies: it states both ends of the period, so the reader can
    // see which dates the figures were computed for.
    section(QStringLiteral("1. Executive overview"),
            portfolioLongDate(period.start) + QStringLiteral(" to ") + portfolioLongDate(period.end), executiveOverview(f, this));
    section(QStringLiteral("2. Portfolio lifecycle position"),
            QStringLiteral("Each stage is kept distinct while historic tender activity remains reportable."), lifecyclePosition(f, this));
    section(QStringLiteral("3. Monthly period performance"),
            QStringLiteral("Tender workload, submission timing and outcomes by return month."), monthlyPerformance(f, this));
    // The panel gets no title of its own because the section heading already names it; the
    // workstream, region and estimator panels share a section with other content and so carry
    // titles.
    section(QStringLiteral("4. Client performance"), QStringLiteral("Opportunity volume, secured value and conversion by client."),
            portfolioBreakdownPanel(std::nullopt, f.clients, this));
    section(QStringLiteral("5. Workstream and regional performance"),
            QStringLiteral("Conversion and value concentration across sectors and regions."), workstreamsAndRegions(f, this));
    section(QStringLiteral("6. Margin and tender conversion"),
            QStringLiteral("Outcomes, recorded tender margins and estimator performance."), marginAndConversion(f, basis, this));
    section(QStringLiteral("7. Pipeline and key opportunities"),
            QStringLiteral("Live workload, follow-up exposure and probability-weighted forecast."), pipeline(f, this));
    section(QStringLiteral("8. Business planning basis"),
            QStringLiteral("Company targets, conversion-led tender requirement and monthly phasing."), planningBasis(f, basis, this));
    section(QStringLiteral("9. Delivery and financial performance"),
            QStringLiteral("Financial Statement, valuation and authoritative CVR position by project."), deliveryAndFinance(f, this));
    section(QStringLiteral("10. Record completeness and management actions"),
            QStringLiteral("Coverage controls showing where source records need attention before issue."), completeness(f, this));
}

} // namespace corvane::reports
