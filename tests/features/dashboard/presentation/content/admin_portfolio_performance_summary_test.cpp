// The admins' "Portfolio Performance" card as a user sees it, offscreen: the period label, the four
// figures with their colours, the overdue tile's two looks, the button's route and the layouts by
// width.
#include "features/dashboard/presentation/content/admin_portfolio_performance_summary.h"
#include "features/dashboard/presentation/content/portfolio_summary_metric.h"

#include "support/fake_clock.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/zone_scope.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <any>

namespace corvane::dashboard {
namespace {
namespace CORVANE_UNIT_ID {

using preconstruction::PreconstructionTenderSummary;

// Builds the card from fixed inputs, shows it at a chosen width and reads back its labels, tiles
// and button. Each test creates the device object first, because it sets the zone and clock that
// the inputs and the card depend on. The card is then resized and shown, and a helper waits for
// the layout to settle before positions are read. Tiles are flattened to one text each, so label,
// figure and colour are compared together.
PreconstructionTenderSummary adminCardTender(const char* id, const char* status, double value,
                                             const char* returnAt) {
    PreconstructionTenderSummary tender;
    tender.id = QString::fromUtf8(id);
    tender.name = QString::fromUtf8(id);
    tender.status = QString::fromUtf8(status);
    tender.value = value;
    tender.returnDate = DateTime::parse(QString::fromUtf8(returnAt)).value();
    return tender;
}

// The zone comes before the clock because members are initialised in declaration order, and the
// clock's text has no offset, so it must be read as London time.
struct AdminCardDevice {
    corvane::testing::ZoneScope london{"Europe/London"};
    corvane::testing::FakeClock clock{DateTime::parse(QStringLiteral("2025-07-15T10:00:00")).value()};
};

// The quarter ended on 30 June and the clock reads 15 July. late-a is both in the quarter and
// overdue, while late-b and late-c are overdue but outside it. That gives a tender value of
// 250,000 + 40,000 and an overdue count of 3.
AdminPortfolioPerformanceInputs busyAdminInputs() {
    AdminPortfolioPerformanceInputs inputs;
    inputs.period = ReportingPeriod{QDate(2025, 4, 1), QDate(2025, 6, 30)};
    // Won with its project made: no longer live, so never overdue.
    PreconstructionTenderSummary won = adminCardTender("won", "won", 250000, "2025-05-20T12:00:00");
    won.wonProjectId = QStringLiteral("p1");
    inputs.tenders = {won, adminCardTender("late-a", "pricing", 40000, "2025-06-30T18:00:00"),
                      adminCardTender("late-b", "submitted", 10000, "2025-07-14T12:00:00"),
                      adminCardTender("late-c", "pricing", 5000, "2025-07-01T09:00:00")};
    commercial::CommercialStatementSummary summary;
    summary.projectId = QStringLiteral("p1");
    summary.contractSum = Money::fromPounds(500000).value();
    summary.hasStatement = true;
    // Forecast profit is the contract sum less this cost: 500,000 - 420,000 = 80,000.
    summary.cvrForecastCost = Money::fromPounds(420000).value();
    inputs.commercial.summaries.push_back(summary);
    return inputs;
}

QStringList adminTileTexts(const AdminPortfolioPerformanceSummary& card) {
    QStringList texts;
    for (const PortfolioSummaryMetric* tile : card.tiles()) {
        texts.append(tile->label() + QStringLiteral(" = ") + tile->value() + QStringLiteral(" ") +
                     tile->colour().name());
    }
    return texts;
}

// Whether the button stands below the period line.
bool adminButtonBelowTitle(const AdminPortfolioPerformanceSummary& card) {
    // The label's own y counts from its parent widget, so its bottom edge is mapped into the
    // card's coordinates before the comparison.
    const QLabel* period = card.periodLabel();
    return card.openButton()->y() >= period->mapTo(&card, QPoint(0, period->height())).y();
}

// Shown at an available width, once the layout has placed the tiles and the button as the card
// says it arranged them.
void showAdminCardAt(AdminPortfolioPerformanceSummary& card, int available) {
    // Adding the inset for both sides leaves exactly the requested width for the content.
    card.resize(available + 2 * AdminPortfolioPerformanceSummary::kInset, 700);
    card.show();
    ASSERT_TRUE(corvane::testing::waitFor([&] {
        const QList<PortfolioSummaryMetric*> tiles = card.tiles();
        // The count is checked before last() and the indexes below, which rely on four tiles being
        // there.
        if (!card.isVisible() || tiles.size() != 4 || !tiles.last()->isVisible()) {
            return false;
        }
        const bool oneRow = tiles[3]->y() == tiles[0]->y();
        const bool pairs = tiles[1]->y() == tiles[0]->y() && tiles[2]->y() > tiles[0]->y();
        // The positions must agree with what the card reports. Below and beside are opposites, so
        // the two flags are equal only while the button hasn't yet moved to its reported place.
        return (card.tilesPerRow() == 4 ? oneRow : pairs) &&
               adminButtonBelowTitle(card) != card.buttonBesideTitle();
    }));
}

TEST(AdminPortfolioPerformanceSummary, emptyCardReadsFullPortfolioNotSetAndGreenZero) {
    AdminCardDevice device;
    AdminPortfolioPerformanceSummary card({}, {});
    showAdminCardAt(card, 1000);
    EXPECT_EQ(card.periodLabel()->text(), QStringLiteral("Full portfolio"));
    EXPECT_EQ(adminTileTexts(card),
              (QStringList{"Actual tender value = Not set #2e6ae6", "Secured value = Not set #12b76a",
                           "Forecast profit = Not set #8b5cf6", "Overdue tender returns = 0 #12b76a"}));
    corvane::testing::saveScreenshot(&card, QStringLiteral("admin_portfolio_performance_empty"));
}

TEST(AdminPortfolioPerformanceSummary, busyCardCountsThePeriodAndEveryOverdueReturn) {
    AdminCardDevice device;
    // The callback holds a reference to this string, so it is declared before the card and
    // outlives it.
    QString opened;
    AdminPortfolioPerformanceSummary card(busyAdminInputs(),
                                          [&opened](const QString& route, std::any) { opened = route; });
    showAdminCardAt(card, 1000);
    EXPECT_EQ(card.tilesPerRow(), 4);
    EXPECT_TRUE(card.buttonBesideTitle());
    EXPECT_EQ(card.periodLabel()->text(), QStringLiteral("1 Apr 2025 – 30 Jun 2025"));
    EXPECT_EQ(
        adminTileTexts(card),
        (QStringList{"Actual tender value = GBP 290,000.00 #2e6ae6", "Secured value = GBP 250,000.00 #12b76a",
                     "Forecast profit = GBP 80,000.00 #8b5cf6", "Overdue tender returns = 3 #d92d20"}));
    corvane::testing::saveScreenshot(&card, QStringLiteral("admin_portfolio_performance_busy"));
    QTest::mouseClick(card.openButton(), Qt::LeftButton);
    EXPECT_EQ(opened, QStringLiteral("/portfolio-performance"));
}

TEST(AdminPortfolioPerformanceSummary, layoutFollowsTheAvailableWidth) {
    AdminCardDevice device;
    struct Case {
        int available;
        bool buttonBeside;
        int perRow;
    };
    // Both limits are tested on either side: four tiles in a row need 900, and the button needs
    // 850 to stay beside the title.
    const Case cases[] = {{900, true, 4}, {899, true, 2}, {850, true, 2}, {849, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.available);
        AdminPortfolioPerformanceSummary card(busyAdminInputs(), {});
        showAdminCardAt(card, c.available);
        EXPECT_EQ(card.buttonBesideTitle(), c.buttonBeside);
        EXPECT_EQ(card.tilesPerRow(), c.perRow);
        const QList<PortfolioSummaryMetric*> tiles = card.tiles();
        // Four tiles share the width with three gaps, two tiles with one. The division drops any
        // remainder, so the check allows a difference of 2 pixels.
        const int tileWidth =
            (c.available - (c.perRow - 1) * AdminPortfolioPerformanceSummary::kTileGap) / c.perRow;
        EXPECT_NEAR(tiles[0]->width(), tileWidth, 2);
        EXPECT_EQ(adminButtonBelowTitle(card), !c.buttonBeside);
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::dashboard
