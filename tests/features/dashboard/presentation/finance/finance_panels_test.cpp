// The finance panels of the dashboard used offscreen as a user would: the admins' Financial
// Period panel reading its figures, its controls and widths, its project breakdown; the members'
// CVR profitability panel and its project breakdown.
#include "features/dashboard/presentation/finance/cvr_portfolio_dialog.h"
#include "features/dashboard/presentation/finance/financial_period_panel.h"
#include "features/dashboard/presentation/finance/financial_period_tiles.h"
#include "features/dashboard/presentation/finance/period_financial_breakdown_dialog.h"
#include "features/dashboard/presentation/finance/profitability_panel.h"

#include "core/state/provider_container.h"
#include "core/theme/corvane_theme.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace corvane::dashboard {
namespace {

using namespace Qt::Literals::StringLiterals;
using corvane::testing::saveScreenshot;
using corvane::testing::saveScreenshotOver;
using corvane::testing::waitFor;
using corvane::testing::waitForDialog;

// The parse result is dereferenced unchecked, so the text must be a valid decimal. Text keeps
// pence exact and lets the cases state negative movements as they are.
Money financePounds(const char* text) {
    return *Money::fromDecimalText(QString::fromLatin1(text));
}

// The key is the name in lower case and the forecast is paid plus pending, so a section cannot
// contradict itself. Spaces in the name are kept, which the merging case relies on.
commercial::CommercialCvrSectionSummary financeSection(const QString& name, const char* paid,
                                                       const char* pending) {
    return {name.toLower(), name, financePounds(paid), financePounds(pending),
            financePounds(paid) + financePounds(pending)};
}

// A project row whose scaled and full summaries are the same figures.
PeriodCommercialRow financeRow(const QString& name, std::optional<QString> start, const char* contract,
                               const char* approved = "0", const char* pending = "0",
                               std::vector<commercial::CommercialCvrSectionSummary> sections = {},
                               bool withCvr = false) {
    PeriodCommercialRow row;
    // The routes are checked against this id: beta Yard becomes beta-yard.
    row.project.id = name.toLower().replace(u' ', u'-');
    row.project.projectName = name;
    // The first two letters in capitals and -1, so Zinc Works gets ZI-1, as the breakdown's first
    // cell shows.
    row.project.jobNumber = name.left(2).toUpper() + u"-1"_s;
    // Without a start date the day counts stay unset too, and the breakdown then reads Dates not
    // set.
    if (start) {
        row.project.projectStartDate = DateTime::parse(*start);
        row.daysInPeriod = 30;
        row.totalDays = 120;
    }
    row.summary.contractSum = financePounds(contract);
    row.summary.approvedMovement = financePounds(approved);
    row.summary.pendingMovement = financePounds(pending);
    // A forecast cost that is left unset is what marks a project as having no CVR; setting it to
    // zero would make the project count as covered. It is the sum of the sections' forecasts.
    if (withCvr || !sections.empty()) {
        Money cost;
        for (const auto& section : sections) {
            cost += section.forecastFinalCost;
        }
        row.summary.cvrForecastCost = cost;
    }
    // The sections are moved only after their costs have been added up above, because the
    // moved-from vector can no longer be relied on.
    row.summary.cvrSections = std::move(sections);
    // Has to come last, so that both summaries agree. A test that wants them to differ changes one
    // of them afterwards.
    row.fullSummary = row.summary;
    return row;
}

// One financial year, with both ends as they are printed in the panel's period line.
const ReportingPeriod kFinancePeriod{QDate(2025, 4, 1), QDate(2026, 3, 31)};

// A window in the application's theme holding one panel at a chosen width.
struct FinanceHost {
    explicit FinanceHost(bool dark = true) {
        window = std::make_unique<QWidget>();
        window->setObjectName(u"financeTestWindow"_s);
        // Set on the window before a panel is placed, so the panel is built inside a themed
        // parent.
        CorvaneTheme::apply(window.get(), dark ? CorvaneTheme::dark() : CorvaneTheme::light());
        layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
    }
    // Adds the panel above a stretch, which takes up the spare height so that the panel is not
    // pulled tall. It returns after the window is exposed, and hands back the same pointer with
    // its own type so that the caller can go on using it.
    template <typename Panel> Panel* place(Panel* panel, int width) {
        layout->addWidget(panel);
        layout->addStretch(1);
        window->resize(width, 1100);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return panel;
    }
    void widen(int width) {
        window->resize(width, window->height());
        QApplication::processEvents();
    }

    // Owns the layout and the placed panel through Qt's parents; the layout pointer below and the
    // panel pointers in the tests do not own anything.
    std::unique_ptr<QWidget> window;
    QVBoxLayout* layout = nullptr;
};

// Keeps what the panel reports back: opened routes, and how often clear and pick were pressed. The
// callbacks capture this object's address, so it must stay where it is while its panel is in use.
struct PeriodPanelUse {
    FinanceHost host;
    ProviderContainer container;
    QStringList routes;
    int clears = 0;
    int picks = 0;

    // The width is that of the window. Tests that care about the room inside the panel add its
    // frame to it themselves.
    DashboardFinancialPeriodPanel* open(std::optional<ReportingPeriod> period,
                                        std::vector<PeriodCommercialRow> rows, int width = 1400) {
        FinancialPeriodPanelInputs inputs{std::move(period), std::move(rows), std::nullopt,
                                          [this] { ++clears; },
                                          [this] {
                                              ++picks;
                                          }};
        auto* panel = new DashboardFinancialPeriodPanel(
            std::move(inputs), container, [this](const QString& location, std::any) { routes << location; },
            host.window.get());
        return host.place(panel, width);
    }
};

// Reads both kinds of tile, so the same helper serves the headline and the income line. A widget
// of neither kind is passed over, which then shows as a list that is too short.
QStringList tileValues(const FinancialFlowMetrics* metrics) {
    QStringList values;
    for (QWidget* tile : metrics->tiles()) {
        if (auto* headline = qobject_cast<FinancialHeadlineTile*>(tile)) {
            values << headline->value();
        } else if (auto* metric = qobject_cast<PeriodMetricTile*>(tile)) {
            values << metric->value();
        }
    }
    return values;
}

// A zero total reads Not set, but a zero movement reads GBP 0.00, and movements carry their sign.
// With a period of none, the line says that it covers the full portfolio.
TEST(FinancialPeriodPanel, showsTheRowsFiguresAsTheyCome) {
    // In the last case income is 10,000 + 500 + 4,000 = 14,500 and cost is 6,000 + 1,000 = 7,000,
    // which leaves 7,500 or 51.7%. Labour and the differently written labour merge into one line
    // under the first spelling, 2,000 + 500 paid. With costs but no income the profit is -300, and
    // the margin stays at 0.0% because there is nothing to divide by.
    const struct {
        const char* name;
        std::vector<PeriodCommercialRow> rows;
        QString line;
        QStringList headline;
        QStringList income;
        QString coverage;
        QList<QStringList> outgoings;
    } cases[] = {
        {"no rows",
         {},
         u"Full portfolio \u00B7 all dates \u00B7 0 projects shown"_s,
         {u"Not set"_s, u"Not set"_s, u"Not set"_s, u"0.0%"_s},
         {u"Not set"_s, u"GBP 0.00"_s, u"GBP 0.00"_s},
         u"CVR coverage: 0 of 0 projects."_s,
         {}},
        {"one row without a CVR",
         {financeRow(u"Quay Flats"_s, u"2025-01-01"_s, "1200", "-150.5", "40")},
         u"Full portfolio \u00B7 all dates \u00B7 1 project shown"_s,
         {u"GBP 1,049.50"_s, u"Not set"_s, u"Not set"_s, u"0.0%"_s},
         {u"GBP 1,200.00"_s, u"-GBP 150.50"_s, u"+GBP 40.00"_s},
         u"CVR coverage: 0 of 1 projects."_s,
         {}},
        {"CVR income 0 with costs",
         {financeRow(u"Yard"_s, std::nullopt, "0", "0", "0", {financeSection(u"Plant"_s, "0", "300")})},
         u"Full portfolio \u00B7 all dates \u00B7 1 project shown"_s,
         {u"Not set"_s, u"GBP 300.00"_s, u"-GBP 300.00"_s, u"0.0%"_s},
         {u"Not set"_s, u"GBP 0.00"_s, u"GBP 0.00"_s},
         u"CVR coverage: 1 of 1 projects."_s,
         {{u"CVR summary"_s, u"Paid / costs entered"_s, u"Pending / remaining"_s, u"Forecast outgoing"_s},
          {u"Plant"_s, u"Not set"_s, u"GBP 300.00"_s, u"GBP 300.00"_s},
          {u"Total forecast costs"_s, u"Not set"_s, u"GBP 300.00"_s, u"GBP 300.00"_s}}},
        {"two projects merging a section",
         {financeRow(
              u"Dock"_s, u"2025-02-01"_s, "10000", "500", "0",
              {financeSection(u"Labour"_s, "2000", "3000"), financeSection(u"Materials"_s, "1000", "0")}),
          financeRow(u"Mill"_s, u"2025-03-01"_s, "4000", "0", "0",
                     {financeSection(u" labour"_s, "500", "500")})},
         u"Full portfolio \u00B7 all dates \u00B7 2 projects shown"_s,
         {u"GBP 14,500.00"_s, u"GBP 7,000.00"_s, u"GBP 7,500.00"_s, u"51.7%"_s},
         {u"GBP 14,000.00"_s, u"+GBP 500.00"_s, u"GBP 0.00"_s},
         u"CVR coverage: 2 of 2 projects."_s,
         {{u"CVR summary"_s, u"Paid / costs entered"_s, u"Pending / remaining"_s, u"Forecast outgoing"_s},
          {u"Labour"_s, u"GBP 2,500.00"_s, u"GBP 3,500.00"_s, u"GBP 6,000.00"_s},
          {u"Materials"_s, u"GBP 1,000.00"_s, u"Not set"_s, u"GBP 1,000.00"_s},
          {u"Total forecast costs"_s, u"GBP 3,500.00"_s, u"GBP 3,500.00"_s, u"GBP 7,000.00"_s}}},
    };
    for (const auto& c : cases) {
        PeriodPanelUse use;
        DashboardFinancialPeriodPanel* panel = use.open(std::nullopt, c.rows);
        EXPECT_EQ(panel->periodLine()->text(), c.line) << c.name;
        EXPECT_EQ(tileValues(panel->headlineMetrics()), c.headline) << c.name;
        EXPECT_EQ(tileValues(panel->incomeMetrics()), c.income) << c.name;
        // Only the start is compared, as the line goes on with further text after the coverage.
        EXPECT_TRUE(panel->coverageLine()->text().startsWith(c.coverage)) << c.name;
        EXPECT_EQ(panel->outgoingsTable()->shownLines(), c.outgoings) << c.name;
        const auto* empty = panel->outgoingsTable()->findChild<QLabel*>(u"financialOutgoingsEmpty"_s);
        // The message and the table's lines exclude each other: the label exists exactly when
        // there are no lines.
        EXPECT_EQ(empty != nullptr, c.outgoings.isEmpty()) << c.name;
        if (empty) {
            EXPECT_EQ(empty->text(), u"No CVR outgoings are available in this period yet."_s);
        }
        // These cases have no period, so nothing is apportioned and the note on apportioning is
        // left out.
        EXPECT_FALSE(panel->closingNote()) << c.name;
    }
}

// The first two headline tiles are teal and the last two, profit and margin, are purple. No rows
// are needed, since the accent goes with the tile and not with its figure.
TEST(FinancialPeriodPanel, theProfitAndMarginTilesTakeThePurpleAccent) {
    PeriodPanelUse use;
    DashboardFinancialPeriodPanel* panel = use.open(std::nullopt, {});
    QStringList accents;
    for (QWidget* tile : panel->headlineMetrics()->tiles()) {
        accents << qobject_cast<FinancialHeadlineTile*>(tile)->accent().name();
    }
    EXPECT_EQ(accents, (QStringList{u"#159c9f"_s, u"#159c9f"_s, u"#8060d8"_s, u"#8060d8"_s}));
    // Even without figures to show, the income tiles keep their least height.
    for (QWidget* tile : panel->incomeMetrics()->tiles()) {
        EXPECT_GE(tile->height(), PeriodMetricTile::kLeastHeight);
    }
}

// Both exports need a period and say so in their tooltips while disabled. The clear button exists
// only when there is a period to clear, and the pick button changes its wording.
TEST(FinancialPeriodPanel, theExportsWaitForAPeriodAndThePeriodControlsFollowIt) {
    PeriodPanelUse without;
    DashboardFinancialPeriodPanel* panel =
        without.open(std::nullopt, {financeRow(u"Quay"_s, u"2025-05-01"_s, "100")});
    EXPECT_FALSE(panel->pdfButton()->isEnabled());
    EXPECT_EQ(panel->pdfButton()->toolTip(), u"Select a reporting period before creating the PDF."_s);
    EXPECT_FALSE(panel->excelButton()->isEnabled());
    EXPECT_EQ(panel->excelButton()->toolTip(),
              u"Select a reporting period before creating the Excel report."_s);
    EXPECT_FALSE(panel->clearButton());
    // Looks past the accessor, to make sure that no clear button is left in the panel, not even a
    // hidden one.
    EXPECT_FALSE(panel->findChild<QPushButton*>(u"financialPeriodClear"_s));
    EXPECT_EQ(panel->pickButton()->text(), u"Select reporting period"_s);
    // The breakdown also works over the full portfolio, so unlike the exports it does not wait for
    // a period.
    EXPECT_TRUE(panel->breakdownButton()->isEnabled());
    QTest::mouseClick(panel->pickButton(), Qt::LeftButton);
    EXPECT_EQ(without.picks, 1);
    saveScreenshot(without.host.window.get(), u"financial_period_panel_without_period"_s);

    PeriodPanelUse with;
    // The variable now points at the second panel; the first one still lives in the other holder,
    // so the two do not share counts.
    panel = with.open(kFinancePeriod, {financeRow(u"Quay"_s, u"2025-05-01"_s, "100", "0", "0",
                                                  {financeSection(u"Labour"_s, "40", "20")}),
                                       financeRow(u"Dock"_s, u"2025-06-01"_s, "200")});
    EXPECT_EQ(panel->periodLine()->text(), u"1 Apr 2025 \u2013 31 Mar 2026 \u00B7 2 projects shown"_s);
    EXPECT_TRUE(panel->pdfButton()->isEnabled());
    EXPECT_EQ(panel->pdfButton()->toolTip(), u"Create a branded PDF of this financial period."_s);
    EXPECT_TRUE(panel->excelButton()->isEnabled());
    EXPECT_EQ(panel->excelButton()->toolTip(),
              u"Download a branded Excel report for this financial period."_s);
    // Asserted because the button is clicked further down; a null pointer would end the run there.
    ASSERT_TRUE(panel->clearButton());
    EXPECT_EQ(panel->pickButton()->text(), u"Change reporting period"_s);
    ASSERT_TRUE(panel->closingNote());
    EXPECT_TRUE(panel->closingNote()->text().startsWith(u"Values are apportioned by calendar days"_s));
    // The controls stand in their order.
    QStringList order;
    // Reads the buttons in child order, which is expected to match the order in which they are
    // shown.
    for (QPushButton* button :
         panel->findChild<QWidget*>(u"financialPeriodControls"_s)->findChildren<QPushButton*>()) {
        order << button->text();
    }
    EXPECT_EQ(order, (QStringList{u"Project breakdown"_s, u"Export PDF"_s, u"Export Excel"_s,
                                  u"Clear period"_s, u"Change reporting period"_s}));
    QTest::mouseClick(panel->clearButton(), Qt::LeftButton);
    EXPECT_EQ(with.clears, 1);
    saveScreenshot(with.host.window.get(), u"financial_period_panel_with_period"_s);
}

// Checks one pixel on either side of both changes. At 850 the tiles go from two to three on a
// line; at 1100 the headline goes to four and the controls move beside the heading, while the
// income line stays at three.
TEST(FinancialPeriodPanel, theHeadingAndTilesFollowThePanelsWidth) {
    const int inset = DashboardFinancialPeriodPanel::kFrameRoom;
    const struct {
        int inner;
        bool beside;
        int headline;
        int income;
    } cases[] = {{849, false, 2, 2}, {850, false, 3, 3}, {1099, false, 3, 3}, {1100, true, 4, 3}};
    for (const auto& c : cases) {
        PeriodPanelUse use;
        // The frame's room is added, so that the inner width is exactly the one in the case.
        DashboardFinancialPeriodPanel* panel = use.open(kFinancePeriod, {}, c.inner + inset);
        // The layout may settle after the window is exposed; reading the tiles per line earlier
        // could give the answer for another width.
        ASSERT_TRUE(waitFor([&] { return panel->headlineMetrics()->width() == c.inner; })) << c.inner;
        EXPECT_EQ(panel->controlsBesideHeading(), c.beside) << c.inner;
        EXPECT_EQ(panel->headlineMetrics()->tilesPerLine(), c.headline) << c.inner;
        EXPECT_EQ(panel->incomeMetrics()->tilesPerLine(), c.income) << c.inner;
        const QWidget* controls = panel->findChild<QWidget*>(u"financialPeriodControls"_s);
        if (c.beside) {
            // Beside the heading the controls may take at most 65 in 100 of the width, so 715 of
            // 1100, which leaves the rest to the heading.
            EXPECT_LE(controls->width(), c.inner * 65 / 100) << c.inner;
            EXPECT_EQ(controls->geometry().top(), panel->periodLine()->parentWidget()->geometry().top())
                << c.inner;
        } else {
            // Otherwise the controls start at or below the lower edge of the block that holds the
            // period line.
            EXPECT_GE(controls->geometry().top(), panel->periodLine()->parentWidget()->geometry().bottom())
                << c.inner;
        }
        // Tiles of a line share the width, 10 apart.
        const QList<QWidget*> tiles = panel->headlineMetrics()->tiles();
        // For 1100 with four tiles this is (1100 - 30) / 4 = 267, and for 849 with two it is (849
        // - 10) / 2 = 419, in whole numbers.
        const int each = (c.inner - FinancialFlowMetrics::kGap * (c.headline - 1)) / c.headline;
        EXPECT_NEAR(tiles[0]->width(), each, 2) << c.inner;
        if (c.inner == 849) {
            saveScreenshot(use.host.window.get(), u"financial_period_panel_narrow"_s);
        }
    }
}

// Rows are sorted by start date. Two projects share 1 June and are expected by name although they
// are passed the other way round, and the undated one goes last although its name comes first in
// the alphabet.
TEST(PeriodFinancialBreakdown, listsProjectsByStartDateAndOpensTheCommercialPage) {
    PeriodPanelUse use;
    PeriodCommercialRow undated = financeRow(u"Archway"_s, std::nullopt, "500");
    // Costs of 900 + 400 against an income of 1,000 give the loss of 300 and the margin of -30.0%
    // checked below.
    PeriodCommercialRow loss = financeRow(u"beta Yard"_s, u"2025-06-01"_s, "1000", "0", "0",
                                          {financeSection(u"Labour"_s, "900", "400")});
    // Agreed is 2,000 + 250; the pending -15 is shown in its own cell and left out of that sum.
    PeriodCommercialRow sameDay = financeRow(u"Alpha Court"_s, u"2025-06-01"_s, "2000", "250", "-15");
    PeriodCommercialRow early =
        financeRow(u"Zinc Works"_s, u"2025-01-10"_s, "0", "0", "0", {financeSection(u"Plant"_s, "100", "0")});
    DashboardFinancialPeriodPanel* panel = use.open(std::nullopt, {undated, loss, sameDay, early});
    QTest::mouseClick(panel->breakdownButton(), Qt::LeftButton);
    auto* dialog = qobject_cast<PeriodFinancialBreakdownDialog*>(
        waitForDialog(use.host.window.get(), "periodFinancialBreakdownDialog"));
    // The cast gives null when no such dialog opened, so the test stops here and does not go on to
    // dereference it.
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->subtitle(), u"All project dates \u00B7 values apportioned by live calendar days"_s);
    EXPECT_LE(dialog->card()->width(), 1560);
    EXPECT_LE(dialog->card()->height(), 720);
    ASSERT_TRUE(dialog->tableScroll());
    EXPECT_EQ(dialog->tableScroll()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The table keeps its fixed width and is scrolled sideways, whatever room the card has.
    EXPECT_EQ(dialog->tableScroll()->widget()->width(), PeriodFinancialBreakdownDialog::kTableWidth);

    const QList<PeriodBreakdownRow*> rows = dialog->rows();
    ASSERT_EQ(rows.size(), 4);
    QStringList names;
    for (PeriodBreakdownRow* row : rows) {
        // The first cell holds the name and the job number on two lines; only the name is wanted
        // for the order.
        names << row->cells()[0].section(u'\n', 0, 0);
    }
    EXPECT_EQ(names, (QStringList{u"Zinc Works"_s, u"Alpha Court"_s, u"beta Yard"_s, u"Archway"_s}));
    EXPECT_EQ(rows[0]->cells(),
              (QStringList{u"Zinc Works\nJob no. ZI-1"_s, u"30 / 120 days"_s, u"Not set"_s, u"GBP 0.00"_s,
                           u"GBP 0.00"_s, u"Not set"_s, u"GBP 100.00"_s, u"Not set"_s, u"GBP 100.00"_s,
                           u"-GBP 100.00"_s, u"-"_s, u"Included"_s}))
        << "a CVR with no income: a profit but no margin";
    // Skips the name and the days. A project without a CVR shows its income but has a dash for
    // profit and margin, so it cannot be mistaken for one with no costs.
    EXPECT_EQ(rows[1]->cells().mid(2),
              (QStringList{u"GBP 2,000.00"_s, u"+GBP 250.00"_s, u"-GBP 15.00"_s, u"GBP 2,250.00"_s,
                           u"Not set"_s, u"Not set"_s, u"Not set"_s, u"-"_s, u"-"_s, u"Not prepared"_s}));
    EXPECT_EQ(rows[2]->cells()[9], u"-GBP 300.00"_s);
    EXPECT_EQ(rows[2]->cells()[10], u"-30.0%"_s);
    EXPECT_EQ(rows[3]->cells()[1], u"Dates not set"_s);
    saveScreenshotOver(use.host.window.get(), dialog->card(), u"period_financial_breakdown_dialog"_s);

    // A QPointer turns null when its object is deleted, so the wait below can tell a closed dialog
    // from a deleted one without touching freed memory. It is taken before the click that closes
    // the dialog.
    QPointer<PeriodFinancialBreakdownDialog> watched(dialog);
    // A point close to the row's left edge at half its height, given explicitly because QTest
    // would otherwise click the centre of a very wide row.
    QTest::mouseClick(rows[2], Qt::LeftButton, {}, QPoint(40, rows[2]->height() / 2));
    // The route carries the project's id, and a query that says where the user came from.
    EXPECT_EQ(use.routes,
              (QStringList{u"/projects/beta-yard/commercial?from=dashboard-breakdown&type=commercial"_s}));
    EXPECT_TRUE(waitFor([&] { return !watched || !watched->isVisible(); }));
}

// The breakdown can be opened with nothing to list. It then names the chosen period in its
// subtitle and shows a message in place of rows.
TEST(PeriodFinancialBreakdown, withoutRowsItSaysNoProjectOverlaps) {
    PeriodPanelUse use;
    DashboardFinancialPeriodPanel* panel = use.open(kFinancePeriod, {});
    QTest::mouseClick(panel->breakdownButton(), Qt::LeftButton);
    auto* dialog = qobject_cast<PeriodFinancialBreakdownDialog*>(
        waitForDialog(use.host.window.get(), "periodFinancialBreakdownDialog"));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->subtitle(),
              u"1 Apr 2025 \u2013 31 Mar 2026 \u00B7 values apportioned by live calendar days"_s);
    const auto* empty = dialog->findChild<QLabel*>(u"periodBreakdownEmpty"_s);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->text(), u"No dated projects overlap this period."_s);
    EXPECT_TRUE(dialog->rows().isEmpty());
    saveScreenshotOver(use.host.window.get(), dialog->card(), u"period_financial_breakdown_empty"_s);
    // Closes the dialog before its host window goes out of scope.
    dialog->reject();
}

// The counterpart of PeriodPanelUse for the members' panel, which needs no container and reports
// only routes. The callback captures this object, so it must not move while the panel is in use.
struct ProfitabilityUse {
    FinanceHost host;
    QStringList routes;

    DashboardProfitabilityPanel* open(std::vector<PeriodCommercialRow> rows, int width) {
        auto* panel = new DashboardProfitabilityPanel(
            std::move(rows), [this](const QString& location, std::any) { routes << location; },
            host.window.get());
        return host.place(panel, width);
    }
};

// An income of 1,000 alone is not enough: without a forecast cost there is no profit to report, so
// the tiles and the breakdown button are not created.
TEST(ProfitabilityPanel, withoutACvrItSaysSoAndOffersNoBreakdown) {
    ProfitabilityUse use;
    DashboardProfitabilityPanel* panel = use.open({financeRow(u"Quay"_s, u"2025-01-01"_s, "1000")}, 1300);
    EXPECT_FALSE(panel->breakdownButton());
    EXPECT_TRUE(panel->tiles().isEmpty());
    const auto* empty = panel->findChild<QLabel*>(u"profitabilityEmpty"_s);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->text(),
              u"No project CVRs have been saved yet. Open a project workspace and create its first CVR to "
              "begin company profit reporting."_s);
    saveScreenshot(use.host.window.get(), u"profitability_panel_without_cvr"_s);
}

// Dock makes 11,000 - 8,900 = 2,100 and Mill 1,000 - 960 = 40. Together that is 2,140 on 12,000,
// or 17.8%. Quay has no CVR, so it counts only in the 3 of 2 of 3, and its 700 is left out of the
// income; Dock's pending 5,000 is left out too.
TEST(ProfitabilityPanel, readsTheFullForecastsAndOpensEachProjectsCvr) {
    PeriodCommercialRow good = financeRow(u"Dock Offices"_s, u"2025-01-01"_s, "10000", "1000", "5000",
                                          {financeSection(u"Labour"_s, "4000", "4900")});
    // The scaled figures differ; the panel reads the full ones.
    good.summary.contractSum = financePounds("1");
    PeriodCommercialRow thin = financeRow(u"Mill Lane"_s, u"2025-02-01"_s, "1000", "0", "0",
                                          {financeSection(u"Plant"_s, "960", "0")});
    PeriodCommercialRow none = financeRow(u"Quay"_s, u"2025-03-01"_s, "700");
    const int inset = DashboardProfitabilityPanel::kFrameRoom;
    // Just below and at the width where the tiles go from two on a line to all five on one. The
    // rows are copied into each panel, so they can be used again.
    for (int inner : {1199, 1200}) {
        ProfitabilityUse use;
        DashboardProfitabilityPanel* panel = use.open({good, thin, none}, inner + inset);
        ASSERT_TRUE(waitFor([&] { return panel->tilesPerRow() == (inner >= 1200 ? 5 : 2); })) << inner;
        QStringList values;
        for (ProfitabilityTile* tile : panel->tiles()) {
            values << tile->value();
            EXPECT_GE(tile->height(), ProfitabilityTile::kLeastHeight);
        }
        EXPECT_EQ(values, (QStringList{u"2 of 3"_s, u"GBP 12,000.00"_s, u"GBP 9,860.00"_s, u"GBP 2,140.00"_s,
                                       u"17.8%"_s}));
        // The fourth tile is the profit, and its colour follows the tone of the result.
        EXPECT_EQ(panel->tiles()[3]->colour(), profitToneColour(ProfitTone::green));
        saveScreenshot(use.host.window.get(), u"profitability_panel_%1"_s.arg(inner));
        // The dialog is opened once, at the wider size; the narrow pass is only about the tiles.
        if (inner == 1199) {
            continue;
        }
        QTest::mouseClick(panel->breakdownButton(), Qt::LeftButton);
        auto* dialog =
            qobject_cast<CvrPortfolioDialog*>(waitForDialog(use.host.window.get(), "cvrPortfolioDialog"));
        ASSERT_TRUE(dialog);
        EXPECT_LE(dialog->card()->width(), 1020);
        EXPECT_EQ(dialog->findChild<QLabel*>(u"cvrPortfolioSubtitle"_s)->text(),
                  u"Approved income against each project\u2019s latest forecast final cost."_s);
        const QList<CvrPortfolioEntryRow*> entries = dialog->entries();
        // Quay is missing from the entries, as it has no CVR to open.
        ASSERT_EQ(entries.size(), 2);
        EXPECT_EQ(entries[0]->entry().projectName, u"Dock Offices"_s);
        EXPECT_EQ(entries[0]->detailText(), u"Agreed GBP 11,000.00 \u00B7 Cost GBP 8,900.00"_s);
        EXPECT_EQ(entries[0]->figuresText(), u"GBP 2,100.00 \u00B7 19.1%"_s);
        EXPECT_EQ(entries[0]->entry().tone, ProfitTone::green);
        EXPECT_EQ(entries[1]->figuresText(), u"GBP 40.00 \u00B7 4.0%"_s);
        // A margin of 4.0% is still a profit but already takes the red tone, while 19.1% is green.
        EXPECT_EQ(entries[1]->entry().tone, ProfitTone::red);
        saveScreenshotOver(use.host.window.get(), dialog->card(), u"cvr_portfolio_dialog"_s);
        QPointer<CvrPortfolioDialog> watched(dialog);
        // Opens the second entry, so the route must come from the clicked row and not simply from
        // the first one.
        QTest::mouseClick(entries[1], Qt::LeftButton, {}, QPoint(30, entries[1]->height() / 2));
        EXPECT_EQ(use.routes, (QStringList{u"/projects/mill-lane/cvr"_s}));
        // Opening a project also closes the dialog; it may be hidden or already deleted by the
        // time this looks.
        EXPECT_TRUE(waitFor([&] { return !watched || !watched->isVisible(); }));
    }
}

} // namespace
} // namespace corvane::dashboard
