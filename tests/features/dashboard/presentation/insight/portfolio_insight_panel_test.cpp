// The members' "Portfolio Performance" panel used offscreen as a user would: its layouts, its
// empty cards, the statement snapshot's source pill, the client breakdown and the project
// commercial breakdown; and the two painters drawn into images.
#include "features/dashboard/presentation/insight/client_breakdown_dialog.h"
#include "features/dashboard/presentation/insight/financial_breakdown_dialog.h"
#include "features/dashboard/presentation/insight/financial_statement_snapshot.h"
#include "features/dashboard/presentation/insight/portfolio_insight_panel.h"

#include "core/theme/corvane_theme.h"
#include "shared/badges/preconstruction_workflow_row.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace corvane::dashboard {
namespace {
namespace CORVANE_UNIT_ID {

using namespace Qt::Literals::StringLiterals;
using corvane::testing::saveScreenshot;
using corvane::testing::saveScreenshotOver;
using corvane::testing::waitFor;
using corvane::testing::waitForDialog;
using projects::Project;
using projects::ProjectStatus;

// Builds a project whose id is derived from its name: lower case, with spaces turned into hyphens,
// so "Mill Lane" becomes "mill-lane". The route checks rely on those ids, so renaming a project
// here changes the expected routes too. Two projects with the same name would share an id.
Project insightPanelProject(const QString& name, const QString& client, ProjectStatus status,
                            const QString& job = {}) {
    Project project;
    project.id = name.toLower().replace(u' ', u'-');
    project.projectName = name;
    project.clientName = client;
    project.status = status;
    project.jobNumber = job;
    return project;
}

// Builds a project's commercial summary, copying its id, name and status so that the two agree.
// The movements are signed changes on top of the contract sum, not totals: 800 with 40 approved
// and -16 pending means 840 approved and 824 potential. Each fromDouble result is dereferenced
// unchecked, so amounts passed in must be convertible.
commercial::CommercialStatementSummary insightSummary(const Project& project, double contract,
                                                      double approved, double pending, bool statement,
                                                      std::optional<double> invoiced = {}) {
    commercial::CommercialStatementSummary summary;
    summary.projectId = project.id;
    summary.projectName = project.projectName;
    summary.projectStatus = project.status;
    summary.contractSum = *Money::fromDouble(contract);
    summary.approvedMovement = *Money::fromDouble(approved);
    summary.pendingMovement = *Money::fromDouble(pending);
    summary.hasStatement = statement;
    // Without an invoiced figure, valuedToDate keeps its default value, which is different from
    // passing an explicit zero here.
    if (invoiced) {
        summary.valuedToDate = *Money::fromDouble(*invoiced);
    }
    return summary;
}

// Holds one themed top-level window for a test, and records the locations its panel asks to open
// instead of navigating. The window owns the widgets added to it, so they go when this object
// does.
struct InsightUse {
    explicit InsightUse(bool dark = true) {
        window = std::make_unique<QWidget>();
        window->setObjectName(u"insightTestWindow"_s);
        CorvaneTheme::apply(window.get(), dark ? CorvaneTheme::dark() : CorvaneTheme::light());
        layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
    }

    // Shows a panel in the window and returns it once the window has been exposed. The panel stays
    // owned by the window, and its callback captures this object, which must therefore stay in
    // place while the panel can still call it.
    PortfolioInsightPanel* open(PortfolioInsightInputs inputs, int innerWidth) {
        auto* panel = new PortfolioInsightPanel(
            std::move(inputs), [this](const QString& location, std::any) { routes << location; },
            window.get());
        layout->addWidget(panel);
        // The stretch takes up the spare height of the 1000 px window, so the panel is not pulled
        // taller than its content asks for.
        layout->addStretch(1);
        // The tests state widths in terms of the room inside the panel's frame, so the frame's
        // share is added back here. Without it, the column thresholds would be tested at the wrong
        // widths.
        window->resize(innerWidth + PortfolioInsightPanel::kFrameRoom, 1000);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return panel;
    }

    std::unique_ptr<QWidget> window;
    QVBoxLayout* layout = nullptr;
    QStringList routes;
};

// Four projects, one in each status the tests cover, with awkward values on purpose: a client name
// with a leading space, a job number of blanks, a zero contract sum, a missing client, and one
// project without a statement. Many expected texts are worked out from these numbers, so a change
// here reaches several tests.
PortfolioInsightInputs fullInsight() {
    const Project dock =
        insightPanelProject(u"Dock Offices"_s, u"Harbour Trust"_s, ProjectStatus::Active, u"J-10"_s);
    const Project mill =
        insightPanelProject(u"Mill Lane"_s, u" Harbour Trust"_s, ProjectStatus::Planned, u"  "_s);
    const Project quay =
        insightPanelProject(u"Quay Flats"_s, u"Quayside Homes"_s, ProjectStatus::DefectsPeriod);
    // The completed project has a statement and a 5,000 contract, so it would visibly alter the
    // live totals if it were let in. It still counts in the status ring and the client breakdown.
    const Project yard = insightPanelProject(u"Old Yard"_s, QString(), ProjectStatus::Completed);
    PortfolioInsightInputs inputs;
    inputs.projects = {dock, mill, quay, yard};
    inputs.summary.summaries = {
        insightSummary(dock, 800, 40, -16, true, 420), insightSummary(mill, 1'234'567, 0, 0, false),
        insightSummary(quay, 0, 0, -15, true), insightSummary(yard, 5000, 0, 0, true)};
    return inputs;
}

// Checks both sides of each threshold: three columns from 1320, two from 760 to 1319, and one at
// 759. Each width gets a fresh window, so no layout carries over from the previous case.
TEST(PortfolioInsightPanel, laysItsBlocksOutByWidth) {
    for (const std::pair<int, int>& layout :
         {std::pair{1320, 3}, std::pair{1319, 2}, std::pair{760, 2}, std::pair{759, 1}}) {
        const int inner = layout.first;
        const int columns = layout.second;
        InsightUse use;
        PortfolioInsightPanel* panel = use.open(fullInsight(), inner);
        // The column count is polled because the layout may settle after the window is shown. The
        // positions below are read once it matches, and an assertion stops the test if it doesn't.
        ASSERT_TRUE(waitFor([&] { return panel->columns() == columns; })) << inner;
        const int snapshotTop = panel->snapshot()->geometry().top();
        const int clientsTop = panel->clientCard()->geometry().top();
        if (columns == 3) {
            EXPECT_EQ(snapshotTop, clientsTop) << "one row";
            EXPECT_EQ(panel->snapshot()->height(), panel->clientCard()->height()) << "equal heights";
        } else if (columns == 2) {
            EXPECT_GT(snapshotTop, clientsTop) << "the snapshot flows to the second row";
            // Two equal columns share the width left after a 14 px gap: at 760 that is (760 - 14)
            // / 2 = 373. The tolerance of 2 allows for rounding.
            EXPECT_NEAR(panel->clientCard()->width(), (inner - 14) / 2, 2);
        } else {
            // Geometry is relative to a widget's parent, and the status card sits inside a
            // container, so the container's bottom edge is compared with the client card's top
            // rather than the status card's own.
            EXPECT_GT(clientsTop, panel->statusCard()->parentWidget()->geometry().bottom()) << "stacked";
        }
        // 1319 and 760 both give two columns and would write the same image name, so only the 760
        // one is saved.
        if (inner != 1319) {
            saveScreenshot(use.window.get(), u"portfolio_insight_%1_columns"_s.arg(columns));
        }
    }
}

TEST(PortfolioInsightPanel, readsTheRingsClientsAndSnapshotOfTheProjectsInView) {
    InsightUse use;
    PortfolioInsightPanel* panel = use.open(fullInsight(), 1400);
    // The status ring counts all four projects, the completed one included, while the value ring
    // below leaves that one out.
    EXPECT_EQ(panel->statusCard()->centreValue(), u"4"_s);
    EXPECT_EQ(panel->statusCard()->legendLines(),
              (QStringList{u"Pre-start: 1"_s, u"Active: 1"_s, u"Defects Period: 1"_s, u"Completed: 1"_s}));
    // Live contract sums 800 + 1,234,567 + 0; the completed yard stays out.
    EXPECT_EQ(panel->valueCard()->centreValue(), u"£1.24m"_s);
    // Shown whole in the ring's hole: the type steps down from 22 px until it fits.
    EXPECT_LE(panel->valueCard()->centreValuePoints(), 22);
    // centreValue gives the figure the card holds, while shownText gives what the label displays
    // after any eliding. Checking both catches a figure that is right but cut short.
    EXPECT_EQ(panel->valueCard()->findChild<ElidedLabel*>(u"donutCentreValue"_s)->shownText(), u"£1.24m"_s);
    // Quay Flats is live but has a zero contract sum, so Defects Period gets no line in this
    // legend.
    EXPECT_EQ(panel->valueCard()->legendLines(),
              (QStringList{u"Pre-start: GBP 1,234,567.00"_s, u"Active: GBP 800.00"_s}));
    EXPECT_EQ(panel->valueCard()->footer(),
              u"Total GBP 1,235,367.00 \u00B7 Pre-start, active and defects projects."_s);
    EXPECT_EQ(panel->clientCard()->pillText(), u"3 clients"_s);
    // " Harbour Trust" and "Harbour Trust" fall into one group despite the leading space, and the
    // project with no client forms a group of its own, which also counts towards the three
    // clients.
    EXPECT_EQ(panel->clientCard()->barLines(),
              (QStringList{u"Harbour Trust: 2 projects"_s, u"Quayside Homes: 1 project"_s,
                           u"No client recorded: 1 project"_s}));
    // Each fill is the group's share of all four projects: 2/4, 1/4 and 1/4. These fractions are
    // exact in binary, so comparing doubles for equality works here.
    EXPECT_EQ(panel->clientCard()->barFills(), (QList<double>{0.5, 0.25, 0.25}));
    FinancialStatementSnapshot* snapshot = panel->snapshot();
    EXPECT_EQ(snapshot->pillText(), u"Live"_s);
    EXPECT_EQ(snapshot->lineText(), u"Pre-start, active and defects-period projects only."_s);
    // The share is 420 of the approved total 1,235,407, about 0.03%, which shows as 0%. The
    // approved total is the contract sums plus the approved 40.
    EXPECT_EQ(snapshot->invoicedLine()->label(), u"Net invoiced to date \u00B7 0% of approved"_s);
    EXPECT_EQ(snapshot->invoicedLine()->valueText(), u"GBP 420.00"_s);
    saveScreenshot(use.window.get(), u"portfolio_insight_full"_s);
}

TEST(PortfolioInsightPanel, theBridgeTilesOfAContractMovedBothWays) {
    InsightUse use;
    auto* chart = new FinancialBridgeChart(800, 40, -16, use.window.get());
    use.layout->addWidget(chart);
    use.window->resize(420, 240);
    use.window->show();
    // Each impact is measured against the total before that move: 40 / 800 = 5.00%, then -16 / 840
    // = -1.90%. Measured against the original contract, the second would read -2.00%.
    EXPECT_EQ(chart->tileTexts(),
              (QStringList{u"Contract / PO | £800"_s, u"Approved move | +GBP 40.00 | +5.00% impact"_s,
                           u"Pending move | -GBP 16.00 | -1.90% impact"_s, u"Potential final | £824"_s}));
    // With a zero contract there is no base to divide by, so the tile says the impact is not set.
    // The 500 contract below has a base, so an unchanged value there reads 0.00% instead.
    auto* nothing = new FinancialBridgeChart(0, 0, 0, use.window.get());
    EXPECT_EQ(nothing->tileTexts()[1], u"Approved move | GBP 0.00 | Impact not set"_s);
    EXPECT_EQ(nothing->tileTexts()[2], u"Pending move | GBP 0.00 | Impact not set"_s);
    auto* flat = new FinancialBridgeChart(500, 0, 0, use.window.get());
    EXPECT_EQ(flat->tileTexts()[1], u"Approved move | GBP 0.00 | 0.00% impact"_s);
}

TEST(PortfolioInsightPanel, withNothingInViewTheCardsSaySoAndTheClientCardIgnoresTaps) {
    InsightUse use;
    PortfolioInsightPanel* panel = use.open(PortfolioInsightInputs{}, 1400);
    for (DonutChartBlock* card : {panel->statusCard(), panel->valueCard()}) {
        EXPECT_TRUE(card->isEmpty());
        EXPECT_EQ(card->centreValue(), u"0"_s);
        EXPECT_TRUE(card->legendLines().isEmpty());
        // Asserted before the text is read, because findChild returns null when the line is
        // missing and the next check dereferences it.
        ASSERT_TRUE(card->findChild<QLabel*>(u"donutEmptyLine"_s));
        EXPECT_EQ(card->findChild<QLabel*>(u"donutEmptyLine"_s)->text(),
                  u"Add authorised project values to populate this chart."_s);
    }
    ClientConcentrationBlock* clients = panel->clientCard();
    EXPECT_EQ(clients->pillText(), u"0 clients"_s);
    EXPECT_EQ(
        clients->lineText(),
        u"Shows where the portfolio is concentrated by client.\nAdd projects to populate client concentration."_s);
    EXPECT_FALSE(clients->findChild<QLabel*>(u"clientConcentrationLink"_s));
    QTest::mouseClick(clients, Qt::LeftButton);
    // Lets pending events run first, so that a dialog opened late by the click would be found by
    // the check that none exists.
    QApplication::processEvents();
    EXPECT_FALSE(use.window->findChild<QDialog*>(u"clientBreakdownDialog"_s));
    EXPECT_EQ(panel->snapshot()->pillText(), u"Ready"_s);
    EXPECT_EQ(panel->snapshot()->invoicedLine()->valueText(), u"Not set"_s);
    EXPECT_EQ(panel->snapshot()->invoicedLine()->fill(), 0);
    saveScreenshot(use.window.get(), u"portfolio_insight_empty"_s);

    // The snapshot still opens the breakdown, which has nothing to list.
    QTest::mouseClick(panel->snapshot(), Qt::LeftButton, {}, QPoint(20, 20));
    auto* dialog =
        qobject_cast<FinancialBreakdownDialog*>(waitForDialog(use.window.get(), "financialBreakdownDialog"));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->pillTexts(), (QStringList{u"Contract: Not set"_s, u"Approved: Not set"_s,
                                                u"Pending: Not set"_s, u"Potential: Not set"_s}));
    ASSERT_TRUE(dialog->findChild<QLabel*>(u"financialBreakdownEmpty"_s));
    EXPECT_EQ(dialog->findChild<QLabel*>(u"financialBreakdownEmpty"_s)->text(),
              u"No projects are available yet."_s);
    saveScreenshotOver(use.window.get(), dialog->card(), u"financial_breakdown_empty"_s);
    dialog->reject();
}

TEST(PortfolioInsightPanel, theSnapshotReadsReadyWhileTheFiguresLoad) {
    InsightUse use;
    PortfolioInsightInputs inputs = fullInsight();
    // The same figures that read "Live" in the full test are passed in, so this shows that the
    // loading flag takes precedence over statements already present.
    inputs.loading = true;
    PortfolioInsightPanel* panel = use.open(inputs, 1400);
    EXPECT_EQ(panel->snapshot()->pillText(), u"Ready"_s);
    EXPECT_EQ(
        panel->snapshot()->lineText(),
        u"Commercial statements will populate this view for Pre-start, active and defects-period projects."_s);
}

TEST(ClientBreakdown, groupsOpenOntoTheirProjectsAndAProjectOpensItsPage) {
    InsightUse use;
    PortfolioInsightPanel* panel = use.open(fullInsight(), 1400);
    QTest::mouseClick(panel->clientCard(), Qt::LeftButton, {}, QPoint(30, 30));
    auto* dialog =
        qobject_cast<ClientBreakdownDialog*>(waitForDialog(use.window.get(), "clientBreakdownDialog"));
    ASSERT_TRUE(dialog);
    EXPECT_LE(dialog->card()->width(), 900);
    EXPECT_EQ(dialog->pillTexts(), (QStringList{u"Clients: 3"_s, u"Projects: 4"_s}));
    // The headers follow the order of the card's bars: Harbour Trust, Quayside Homes, then the
    // project with no client. Index 0 is therefore the group with two projects.
    const QList<QAbstractButton*> headers = dialog->groupHeaders();
    ASSERT_EQ(headers.size(), 3);
    EXPECT_EQ(headers[0]->text(), u"Harbour Trust\n2 projects"_s);
    EXPECT_EQ(headers[2]->text(), u"No client recorded\n1 project"_s);
    const QList<QWidget*> lines = dialog->groupLines(0);
    ASSERT_EQ(lines.size(), 2);
    // The project lines exist while their group is collapsed and are merely hidden, so they can be
    // fetched before the header is clicked. They must be visible before one of them is clicked
    // further down.
    EXPECT_FALSE(lines[0]->isVisible()) << "every group starts collapsed";
    QTest::mouseClick(headers[0], Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return lines[0]->isVisible(); }));
    EXPECT_EQ(lines[1]->findChild<QLabel*>(u"clientProjectName"_s)->text(), u"Mill Lane"_s);
    // Mill Lane's job number is two blanks rather than an empty string, and it still reads as TBC.
    EXPECT_EQ(lines[1]->findChild<QLabel*>(u"clientProjectDetail"_s)->text(),
              u"Job no. TBC \u2022 Pre-start"_s);
    EXPECT_EQ(lines[0]->findChild<QLabel*>(u"clientProjectDetail"_s)->text(),
              u"Job no. J-10 \u2022 Active"_s);
    EXPECT_EQ(dialog->findChild<QAbstractButton*>(u"clientBreakdownClose"_s)->toolTip(),
              u"Close client breakdown"_s);
    saveScreenshotOver(use.window.get(), dialog->card(), u"client_breakdown_dialog"_s);
    // The project click closes and deletes the dialog. QPointer turns null when that happens,
    // whereas the raw pointer would be left dangling and could not be tested.
    QPointer<ClientBreakdownDialog> watched(dialog);
    QTest::mouseClick(lines[1], Qt::LeftButton, {}, QPoint(60, lines[1]->height() / 2));
    EXPECT_EQ(use.routes, (QStringList{u"/projects/mill-lane"_s}));
    EXPECT_TRUE(waitFor([&] { return !watched; })) << "closed and deleted";
}

TEST(FinancialBreakdown, groupsByEachSummarysStatusWithTotalsAndOpensTheCommercialPage) {
    InsightUse use;
    PortfolioInsightPanel* panel = use.open(fullInsight(), 1400);
    QTest::mouseClick(panel->snapshot(), Qt::LeftButton, {}, QPoint(20, 20));
    auto* dialog =
        qobject_cast<FinancialBreakdownDialog*>(waitForDialog(use.window.get(), "financialBreakdownDialog"));
    ASSERT_TRUE(dialog);
    EXPECT_LE(dialog->card()->width(), 980);
    EXPECT_LE(dialog->card()->height(), 680);
    // The live projects only: the completed yard is not among the card's summaries.
    EXPECT_EQ(dialog->groupLabels(), (QStringList{u"Pre-start"_s, u"Active"_s, u"Defects Period"_s}));
    // Approved and potential are running totals, not movements: 1,235,367 + 40 = 1,235,407, and
    // adding the pending -16 and -15 gives 1,235,376.
    EXPECT_EQ(dialog->pillTexts(),
              (QStringList{u"Contract: GBP 1,235,367.00"_s, u"Approved: GBP 1,235,407.00"_s,
                           u"Pending: -GBP 31.00"_s, u"Potential: GBP 1,235,376.00"_s}));
    // Rows follow the group order, not the input order: Mill Lane, Dock Offices, Quay Flats. That
    // makes rows[1] the Dock Offices row clicked below.
    const QList<FinancialBreakdownRow*> rows = dialog->rows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0]->cells(), (QStringList{u"Mill Lane"_s, u"GBP 1,234,567.00"_s, u"GBP 1,234,567.00"_s,
                                             u"GBP 0.00"_s, u"GBP 1,234,567.00"_s, u"Ready"_s}));
    // A zero contract and a zero approved total read "Not set", while the potential is 0 + 0 - 15.
    // Mill Lane's zero pending move reads "GBP 0.00", so zero is not worded alike in every column.
    EXPECT_EQ(rows[2]->cells(), (QStringList{u"Quay Flats"_s, u"Not set"_s, u"Not set"_s, u"-GBP 15.00"_s,
                                             u"-GBP 15.00"_s, u"Live"_s}));
    saveScreenshotOver(use.window.get(), dialog->card(), u"financial_breakdown_dialog"_s);
    QPointer<FinancialBreakdownDialog> watched(dialog);
    QTest::mouseClick(rows[1], Qt::LeftButton, {}, QPoint(40, rows[1]->height() / 2));
    EXPECT_EQ(use.routes,
              (QStringList{u"/projects/dock-offices/commercial?from=dashboard-breakdown&type=commercial"_s}));
    // Accepts a dialog that is either deleted or just hidden. The null test comes first so that a
    // deleted dialog is not dereferenced.
    EXPECT_TRUE(waitFor([&] { return !watched || !watched->isVisible(); }));
}

TEST(InsightPainters, theBridgeAndTheRingDrawWhereTheirGeometrySays) {
    QImage bridge(200, 82, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it is cleared first; the zero-alpha checks depend on
    // that. The painter lives in its own block so that it has finished with the image before
    // pixels are read.
    bridge.fill(Qt::transparent);
    {
        QPainter painter(&bridge);
        FinancialBridgePainter(800, 40, -16).paint(painter, QSizeF(200, 82));
    }
    EXPECT_EQ(bridge.pixelColor(22, 40).rgb(), QColor(0x6C, 0x63, 0xFF).rgb()) << "inside the contract bar";
    // The highest running total, 840, sits at y 5 and zero at y 74, so the 800 bar starts at 74 -
    // 69 × 800 / 840 = 8.3. Row 4 lies above it.
    EXPECT_EQ(bridge.pixelColor(22, 4).alpha(), 0) << "above the contract bar's top at 8.3";
    // To scale, a move of 16 would be about 1.3 px high (69 × 16 / 840), yet the bar covers 5 to
    // 13. Small moves are thus drawn taller than their value so that they remain visible.
    EXPECT_EQ(bridge.pixelColor(126, 9).rgb(), QColor(0xEF, 0x44, 0x44).rgb())
        << "the red pending bar, 5 to 13";
    EXPECT_EQ(bridge.pixelColor(126, 15).alpha(), 0) << "below the pending bar";
    EXPECT_EQ(bridge.pixelColor(178, 70).rgb(), QColor(0x0E, 0xA5, 0xE9).rgb())
        << "the potential bar reaches the zero line";
    // The one-pixel zero line at y 74 straddles two pixel rows.
    EXPECT_GT(bridge.pixelColor(100, 74).alpha(), 60) << "the zero line between bars";
    // The pixel is partly transparent and stored premultiplied, so converting its colour back
    // loses some precision; hence the tolerance of 12.
    EXPECT_NEAR(bridge.pixelColor(100, 74).blue(), 0xE8, 12);
    EXPECT_EQ(bridge.pixelColor(100, 40).alpha(), 0);

    const FinancialBridgePainter same(800, 40, -16);
    EXPECT_FALSE(same.shouldRepaint(FinancialBridgePainter(800, 40, -16)));
    EXPECT_TRUE(same.shouldRepaint(FinancialBridgePainter(800, 41, -16)));
    // NaN is not equal to itself, so two painters built from NaN count as different and ask for a
    // repaint.
    EXPECT_TRUE(
        FinancialBridgePainter(std::nan(""), 0, 0).shouldRepaint(FinancialBridgePainter(std::nan(""), 0, 0)));

    QImage ring(116, 116, QImage::Format_ARGB32_Premultiplied);
    ring.fill(Qt::transparent);
    // Two equal values give each segment half the ring. The list is shared and immutable, and the
    // repaint checks at the end of this test depend on which list a painter holds.
    auto segments = std::make_shared<const std::vector<DonutSegment>>(
        std::vector<DonutSegment>{{u"A"_s, 1, 0xFFEF4444}, {u"B"_s, 1, 0xFF22C55E}});
    {
        QPainter painter(&ring);
        DonutChartPainter(segments, false).paint(painter, QSizeF(116, 116));
    }
    // The first half runs clockwise from the top down the right side, the second up the left.
    EXPECT_GT(ring.pixelColor(107, 58).red(), 150) << "right side red";
    EXPECT_LT(ring.pixelColor(107, 58).green(), 120);
    EXPECT_GT(ring.pixelColor(9, 58).green(), 150) << "left side green";
    EXPECT_NEAR(ring.pixelColor(107, 58).alphaF(), 0.92, 0.02);
    EXPECT_EQ(ring.pixelColor(58, 58).alpha(), 0) << "the hole";
    EXPECT_EQ(ring.pixelColor(2, 2).alpha(), 0) << "outside the ring";

    QImage placeholder(116, 116, QImage::Format_ARGB32_Premultiplied);
    placeholder.fill(Qt::transparent);
    {
        QPainter painter(&placeholder);
        DonutChartPainter(
            std::make_shared<const std::vector<DonutSegment>>(std::vector<DonutSegment>{emptyDonutSegment()}),
            true)
            .paint(painter, QSizeF(116, 116));
    }
    // The single placeholder segment goes all the way round, so the bottom of the ring is painted
    // as well. Its alpha is far below the 0.92 of a real segment.
    EXPECT_NEAR(placeholder.pixelColor(58, 107).alphaF(), 0.18, 0.02) << "the faint placeholder ring";

    const DonutChartPainter painter(segments, false);
    EXPECT_FALSE(painter.shouldRepaint(DonutChartPainter(segments, false)));
    EXPECT_TRUE(painter.shouldRepaint(DonutChartPainter(segments, true)));
    // The copy holds equal segments at another address and still asks for a repaint: lists are
    // compared by identity, not by content. Passing a freshly built list therefore costs a repaint
    // even when nothing has changed.
    EXPECT_TRUE(painter.shouldRepaint(
        DonutChartPainter(std::make_shared<const std::vector<DonutSegment>>(*segments), false)))
        << "an equal list that is another list";
}

// The ring's centre figure shows whole inside the hole however long it grows: its type steps
// down rather than end in "...".
TEST(PortfolioInsightPanel, theRingsCentreFigureShowsWholeHoweverLong) {
    // The centre text is passed in separately from the segment, whose value stays at 1,850,000
    // throughout, so just the length of the text varies between runs.
    for (const QString& centre : {u"£1.85m"_s, u"£12.45m"_s, u"£123.45m"_s, u"£1,234.56m"_s}) {
        SCOPED_TRACE(centre.toStdString());
        QWidget host;
        CorvaneTheme::apply(&host, CorvaneTheme::dark());
        auto* block = new DonutChartBlock(u"Authorised value by status"_s, centre, u"authorised"_s,
                                          {DonutSegment{u"Active"_s, 1850000, 0xFF22C55E}}, {}, std::nullopt, &host);
        auto* layout = new QVBoxLayout(&host);
        layout->addWidget(block);
        host.resize(520, 320);
        host.show();
        ASSERT_TRUE(waitFor([&] { return block->isVisible() && block->width() > 0; }));
        // Runs any events still pending after the block gains its width, so the label is read once
        // its type size has had the chance to settle.
        QApplication::processEvents();
        auto* value = block->findChild<ElidedLabel*>(u"donutCentreValue"_s);
        ASSERT_TRUE(value);
        EXPECT_EQ(value->shownText(), centre) << "at " << block->centreValuePoints() << " px";
        // Sets a floor: the figure has to fit without its type dropping below 11 px.
        EXPECT_GE(block->centreValuePoints(), 11);
        // The four texts are 6, 7, 8 and 10 characters long, so the length gives each image its
        // own name. A new text of equal length would overwrite an existing image.
        saveScreenshot(block, u"portfolio_insight_ring_centre_%1"_s.arg(centre.size()));
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::dashboard
