// The members' pre-construction overview as a user sees it, offscreen: the empty panel, the due
// list's colours and texts, its toggle, the overdue strip, the win breakdowns, the routes and the
// layout by width.
#include "features/dashboard/presentation/content/preconstruction_overview_panel.h"

#include "core/theme/corvane_theme.h"
#include "support/contrast.h"
#include "support/fake_clock.h"
#include "support/layout_fit.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/zone_scope.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <any>
#include <memory>

namespace corvane::dashboard {
namespace {
namespace CORVANE_UNIT_ID {

// Without returnAt the tender has no return date and so shows up neither as due nor as overdue; it
// still counts towards the live, value and win figures that its status allows.
PreconstructionTenderSummary overviewTender(const QString& id, const char* status, double value,
                                            std::optional<const char*> returnAt = std::nullopt) {
    PreconstructionTenderSummary tender;
    tender.id = id;
    tender.name = QStringLiteral("Tender ") + id;
    tender.status = QString::fromUtf8(status);
    tender.value = value;
    if (returnAt) {
        tender.returnDate = DateTime::parse(QString::fromUtf8(*returnAt)).value();
    }
    return tender;
}

// Holds the zone and the time that the panel reads days against: Friday 15 August 2025, 10:00 in
// London. Declare it before the panel in a test, so that it is in place when the panel is built
// and outlives it. The members are initialised in order, so the zone is set before the clock's
// text, which names no offset, is parsed.
struct OverviewDevice {
    corvane::testing::ZoneScope london{"Europe/London"};
    corvane::testing::FakeClock clock{DateTime::parse(QStringLiteral("2025-08-15T10:00:00")).value()};
};

// Builds the panel and returns it only once it is laid out, since the tests read positions and
// widths straight away. The given width is the room inside the insets, so one inset is added on
// each side.
std::unique_ptr<PreconstructionOverviewPanel> showOverview(QList<PreconstructionTenderSummary> tenders,
                                                           int available,
                                                           DashboardRouteOpener openRoute = {}) {
    auto panel = std::make_unique<PreconstructionOverviewPanel>(std::move(tenders), std::move(openRoute));
    panel->resize(available + 2 * PreconstructionOverviewPanel::kInset, 1400);
    panel->show();
    // Laid out means four visible cards, with the last level with the first when wide and below it
    // when stacked. The size is checked first, so the index and last() are not reached on a
    // shorter list. It is an EXPECT because an ASSERT cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(corvane::testing::waitFor([&] {
        const QList<TenderPremiumCard*> cards = panel->findChildren<TenderPremiumCard*>();
        return cards.size() == 4 && cards.last()->isVisible() && cards.last()->width() > 0 &&
               (panel->isWide() ? cards[3]->y() == cards[0]->y() : cards[3]->y() > cards[0]->y());
    }));
    return panel;
}

// A label that no tile carries gives a marker text, so a missing tile fails the comparison with a
// message that says so and not with a crash.
QString overviewTile(const PreconstructionOverviewPanel& panel, const QString& label) {
    for (const TenderMetricTile* tile : panel.findChildren<TenderMetricTile*>()) {
        if (tile->label() == label) {
            return tile->value();
        }
    }
    return QStringLiteral("<none>");
}

QStringList overviewPills(const PreconstructionOverviewPanel& panel) {
    QStringList pills;
    for (const TenderPremiumCard* card : panel.findChildren<TenderPremiumCard*>()) {
        pills.append(card->pill());
    }
    return pills;
}

// Rows folded away may still exist as children, so they are filtered by whether they would show
// within the panel, whatever the state of the panel's own window.
QList<TenderDueRow*> visibleDueRows(const PreconstructionOverviewPanel& panel) {
    QList<TenderDueRow*> rows;
    for (TenderDueRow* row : panel.findChildren<TenderDueRow*>()) {
        if (row->isVisibleTo(&panel)) {
            rows.append(row);
        }
    }
    return rows;
}

// Null means that no toggle is showing, which is the expected answer for a short list. Look it up
// again after a click, as the fold test does, and do not keep the pointer over a change of the
// list.
QPushButton* overviewToggle(const PreconstructionOverviewPanel& panel) {
    for (QPushButton* button : panel.findChildren<QPushButton*>(QStringLiteral("tenderDueToggle"))) {
        if (button->isVisibleTo(&panel)) {
            return button;
        }
    }
    return nullptr;
}

// Money and rates read Not set when there is nothing behind them, while counts read 0. A win rate
// without decisions has nothing to divide by and is therefore not shown as 0%.
TEST(PreconstructionOverviewPanel, withoutTendersEveryFigureIsZeroOrNotSet) {
    OverviewDevice device;
    QString opened;
    auto panel = showOverview({}, 1180, [&opened](const QString& route, std::any) { opened = route; });
    EXPECT_EQ(overviewPills(*panel), (QStringList{"0 live", "0 due", "Overall", "Live position"}));
    for (const char* label :
         {"Tendering value", "Tender submitted value", "Full pipeline value", "Won value"}) {
        EXPECT_EQ(overviewTile(*panel, QString::fromUtf8(label)), QStringLiteral("Not set")) << label;
    }
    EXPECT_EQ(overviewTile(*panel, u"Overall win rate"_qs), QStringLiteral("Not set"));
    EXPECT_EQ(overviewTile(*panel, u"Value win rate"_qs), QStringLiteral("Not set"));
    EXPECT_EQ(overviewTile(*panel, u"Decisions"_qs), QStringLiteral("0"));
    EXPECT_EQ(overviewTile(*panel, u"Director notified"_qs), QStringLiteral("0 / 0"));
    const QLabel* empty = panel->findChild<QLabel*>(QStringLiteral("tenderDueEmptyMessage"));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->text(), QStringLiteral("No tender returns are due in the next 14 days."));
    // findChild also finds hidden widgets, so these two lines require that the strip and the
    // breakdowns are not created at all.
    EXPECT_FALSE(panel->findChild<OverdueTenderStrip*>());
    EXPECT_FALSE(panel->findChild<TenderWinBreakdown*>());
    corvane::testing::saveScreenshot(panel.get(), QStringLiteral("preconstruction_overview_empty"));
    // Without a tender to point at, the button opens the plain page, with no query in the route.
    QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("preconstructionOverviewOpen")),
                      Qt::LeftButton);
    EXPECT_EQ(opened, QStringLiteral("/pre-construction"));
}

// The bands are 0 to 2 days red, 3 to 7 amber and 8 to 14 purple, and the cases sit on both sides
// of each change. Days are calendar days: 18 August 09:00 is only 71 hours after the clock's
// 10:00, yet it reads as 3 days and not 2.
TEST(PreconstructionOverviewPanel, dueRowsReadTheirDaysInTheirColours) {
    OverviewDevice device;
    struct Case {
        const char* returnAt;
        const char* days;
        QColor colour;
    };
    const Case cases[] = {
        {"2025-08-15T17:30:00", "Due today", QColor(0xD9, 0x2D, 0x20)},
        {"2025-08-16T09:00:00", "Due tomorrow", QColor(0xD9, 0x2D, 0x20)},
        {"2025-08-17T09:00:00", "Due in 2 days", QColor(0xD9, 0x2D, 0x20)},
        {"2025-08-18T09:00:00", "Due in 3 days", QColor(0xF7, 0x90, 0x09)},
        {"2025-08-22T09:00:00", "Due in 7 days", QColor(0xF7, 0x90, 0x09)},
        {"2025-08-23T09:00:00", "Due in 8 days", QColor(0x6C, 0x63, 0xFF)},
        {"2025-08-29T09:00:00", "Due in 14 days", QColor(0x6C, 0x63, 0xFF)},
    };
    // A fresh panel is built for each case, so a colour or text cannot carry over from the one
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.returnAt);
        // Submitted tenders are in the list too.
        auto panel = showOverview({overviewTender(u"t1"_qs, "submitted", 1250, c.returnAt)}, 1180);
        const QList<TenderDueRow*> rows = visibleDueRows(*panel);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0]->daysText(), QString::fromUtf8(c.days));
        EXPECT_EQ(rows[0]->colour(), c.colour);
        EXPECT_EQ(overviewTile(*panel, u"Tender submitted value"_qs), QStringLiteral("GBP 1,250.00"));
    }
    // 30 August is the fifteenth day, although at 09:00 it is still less than fifteen full days
    // away. Counting hours would wrongly let it in.
    auto later = showOverview({overviewTender(u"t1"_qs, "pricing", 1250, "2025-08-30T09:00:00")}, 1180);
    EXPECT_TRUE(visibleDueRows(*later).isEmpty());
    auto tomorrow = showOverview({overviewTender(u"t1"_qs, "pricing", 1250, "2025-08-16T09:05:00")}, 1180);
    EXPECT_EQ(visibleDueRows(*tomorrow).first()->detailText(),
              QStringLiteral("Sat 16 Aug · 09:05 · GBP 1,250.00"));
}

// Three rows are the most that show unfolded. Exactly three need no toggle; with five, two are
// folded and the button counts those two.
TEST(PreconstructionOverviewPanel, moreThanThreeDueFoldsBehindTheToggle) {
    OverviewDevice device;
    QList<PreconstructionTenderSummary> three;
    for (int i = 1; i <= 3; ++i) {
        three.append(overviewTender(QString::number(i), "pricing", 100, "2025-08-20T09:00:00"));
    }
    auto few = showOverview(three, 1180);
    EXPECT_EQ(visibleDueRows(*few).size(), 3);
    EXPECT_FALSE(overviewToggle(*few));

    QList<PreconstructionTenderSummary> five = three;
    // The two extra tenders are due later than the first three, so tender 5 is the last row once
    // the list is unfolded.
    five.append(overviewTender(u"4"_qs, "pricing", 100, "2025-08-21T09:00:00"));
    five.append(overviewTender(u"5"_qs, "pricing", 100, "2025-08-22T09:00:00"));
    QStringList opened;
    auto many = showOverview(five, 1180, [&opened](const QString& route, std::any) { opened << route; });
    EXPECT_EQ(visibleDueRows(*many).size(), 3);
    // Asserted, because the lines below dereference the result.
    ASSERT_TRUE(overviewToggle(*many));
    EXPECT_EQ(overviewToggle(*many)->text(), QStringLiteral("+2 more in this period"));
    QTest::mouseClick(overviewToggle(*many), Qt::LeftButton);
    // The rows and the toggle are looked up afresh on each try until the list has unfolded;
    // reading them directly after the click could still meet the folded state.
    ASSERT_TRUE(corvane::testing::waitFor(
        [&] { return visibleDueRows(*many).size() == 5 && overviewToggle(*many); }));
    EXPECT_EQ(overviewToggle(*many)->text(), QStringLiteral("Show fewer tenders"));
    // The last row is one that was folded away, so this also shows that such rows open their own
    // tender.
    QTest::mouseClick(visibleDueRows(*many).last(), Qt::LeftButton);
    EXPECT_EQ(opened, QStringList{u"/pre-construction?tender=5"_qs});
}

// One overdue tender, ten decisions over seven clients and one withdrawn tender. Seven decisions
// are won and three lost: two for Ash and one for Birch.
TEST(PreconstructionOverviewPanel, overdueStripAndBreakdownsOfABusyPipeline) {
    OverviewDevice device;
    QList<PreconstructionTenderSummary> tenders{
        overviewTender(u"late"_qs, "pricing", 500, "2025-08-14T12:00:00")};
    const char* clients[] = {"Ash", "Birch", "Cedar", "Damson", "Elm", "Fir", "Gum"};
    int n = 0;
    for (const char* client : clients) {
        // Ash has three decisions, Birch two, the others one each.
        const int decisions = n == 0 ? 3 : n == 1 ? 2 : 1;
        // The first decision of each client is won and the rest are lost, so Ash ends at 1 of 3,
        // Birch at 1 of 2 and the others at 1 of 1.
        for (int i = 0; i < decisions; ++i) {
            PreconstructionTenderSummary tender =
                overviewTender(QStringLiteral("d%1-%2").arg(n).arg(i), i == 0 ? "won" : "lost", 1000);
            tender.client = QString::fromUtf8(client);
            tender.workstream = QStringLiteral("Education");
            // Only Ash's win is linked to a project. It makes the difference between seven wins
            // and six that are still live.
            if (n == 0 && i == 0) {
                tender.wonProjectId = QStringLiteral("p-ash");
            }
            tenders.append(tender);
        }
        ++n;
    }
    // Its return date has passed and its value is large, so counting it anywhere would show at
    // once in the strip's heading or the value tiles.
    tenders.append(overviewTender(u"gone"_qs, "withdrawn", 90000, "2025-08-10T12:00:00"));
    QStringList opened;
    auto panel = showOverview(tenders, 1180, [&opened](const QString& route, std::any) { opened << route; });
    const OverdueTenderStrip* strip = panel->findChild<OverdueTenderStrip*>();
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->findChild<QLabel*>(QStringLiteral("overdueTenderHeading"))->text(),
              QStringLiteral("1 overdue tender return need attention"));
    // A second overdue tender would disturb the figures below, so the plural is read straight from
    // the function that makes the heading.
    EXPECT_EQ(OverdueTenderStrip::headingFor(2), QStringLiteral("2 overdue tender returns need attention"));
    QTest::mouseClick(strip->findChild<QPushButton*>(QStringLiteral("overdueTenderChip")), Qt::LeftButton);
    EXPECT_EQ(opened, QStringList{u"/pre-construction?tender=late"_qs});
    // The linked win leaves the pipeline but is a decision and won value; the withdrawn counts nowhere.
    EXPECT_EQ(overviewPills(*panel).first(), QStringLiteral("7 live"));
    EXPECT_EQ(overviewTile(*panel, u"Decisions"_qs), QStringLiteral("10"));
    // Seven wins of 1,000 each, the linked one included.
    EXPECT_EQ(overviewTile(*panel, u"Won value"_qs), QStringLiteral("GBP 7,000.00"));
    const QList<TenderWinBreakdown*> breakdowns = panel->findChildren<TenderWinBreakdown*>();
    ASSERT_EQ(breakdowns.size(), 2);
    QStringList clientRows;
    // Each row is joined into one text of name, count and rate, so a single comparison covers the
    // content and the order.
    for (const QWidget* row : breakdowns[0]->findChildren<QWidget*>(QStringLiteral("tenderWinRow"))) {
        clientRows.append(row->accessibleName() + QLatin1Char(' ') +
                          row->findChild<QLabel*>(QStringLiteral("tenderWinCount"))->text() +
                          QLatin1Char(' ') +
                          row->findChild<QLabel*>(QStringLiteral("tenderWinRate"))->text());
    }
    // Rows are ordered by the number of decisions and not by rate, so Ash leads with 33%. The list
    // stops at five, which leaves out Fir and Gum.
    EXPECT_EQ(clientRows, (QStringList{"Ash 1/3 33%", "Birch 1/2 50%", "Cedar 1/1 100%", "Damson 1/1 100%",
                                       "Elm 1/1 100%"}));
    EXPECT_EQ(breakdowns[0]->y(), breakdowns[1]->y()) << "side by side at 1180";
    corvane::testing::saveScreenshot(panel.get(), QStringLiteral("preconstruction_overview_busy"));
}

// One won and one lost tender are enough to bring up both breakdowns. The layout changes once,
// between 1179 and 1180; the smaller widths check that nothing else shifts further down.
TEST(PreconstructionOverviewPanel, cardsAndBreakdownsStackBelowTheWideWidth) {
    OverviewDevice device;
    const QList<PreconstructionTenderSummary> tenders{overviewTender(u"w"_qs, "won", 100),
                                                      overviewTender(u"l"_qs, "lost", 100)};
    for (const int available : {1180, 1179, 900, 899, 850, 849}) {
        SCOPED_TRACE(available);
        auto panel = showOverview(tenders, available);
        const bool wide = available >= 1180;
        EXPECT_EQ(panel->isWide(), wide);
        const QList<TenderPremiumCard*> cards = panel->findChildren<TenderPremiumCard*>();
        if (wide) {
            // Four cards share the width left after 36 for the gaps: (1180 - 36) / 4 = 286. The
            // tolerance of 2 takes up rounding in the layout.
            EXPECT_NEAR(cards[0]->width(), (available - 36) / 4, 2);
        } else {
            EXPECT_NEAR(cards[0]->width(), available, 2);
        }
        const QList<TenderWinBreakdown*> breakdowns = panel->findChildren<TenderWinBreakdown*>();
        ASSERT_EQ(breakdowns.size(), 2);
        // Compares two truths: the breakdowns must be level when wide and must not be when
        // stacked.
        EXPECT_EQ(breakdowns[0]->y() == breakdowns[1]->y(), wide);
    }
}

// In the dark portal at a wide dashboard's width (four cards side by side), every tile's label and
// figure reads whole and stands out from its tile.
TEST(PreconstructionOverviewPanel, theTilesReadWholeAndLightOnTheDarkPortal) {
    OverviewDevice device;
    // The host is the panel's parent and deletes it, so the panel is made with new and not deleted
    // here.
    QWidget host;
    // Applied before the panel is built, so the panel is created under the dark theme.
    CorvaneTheme::apply(&host, CorvaneTheme::dark());
    auto* panel = new PreconstructionOverviewPanel({overviewTender(u"t1"_qs, "Tender submitted", 1845000, "2025-08-20T12:00:00"),
                                                    overviewTender(u"t2"_qs, "Tendering", 250000)},
                                                   {}, &host);
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    host.resize(1180 + 2 * PreconstructionOverviewPanel::kInset, 1000);
    host.show();
    ASSERT_TRUE(corvane::testing::waitFor([&] {
        const QList<TenderPremiumCard*> cards = panel->findChildren<TenderPremiumCard*>();
        return cards.size() == 4 && cards.last()->isVisible() && cards[3]->y() == cards[0]->y();
    }));
    // Lets events run a little longer after the cards are in place, so that late layout and
    // painting are done before texts are measured.
    QTest::qWait(20);
    corvane::testing::saveScreenshot(&host, QStringLiteral("preconstruction_overview_dark_wide"));
    // Collects complaints and not tile names: an empty list at the end means that each text fits,
    // and otherwise the joined list is the failure message.
    QStringList tiles;
    for (TenderMetricTile* tile : panel->findChildren<TenderMetricTile*>()) {
        tiles << corvane::testing::cutOrElidedText(tile);
        // A wrapped figure cannot break inside a word: each word must fit the tile.
        for (const QLabel* label : tile->findChildren<QLabel*>()) {
            for (const QString& word : label->text().split(u' ', Qt::SkipEmptyParts)) {
                // Measured in the label's own font against the room inside its margins, since a
                // figure could wrap between words and still have one word run over the edge.
                if (label->fontMetrics().horizontalAdvance(word) > label->contentsRect().width()) {
                    tiles << QStringLiteral("\"%1\" of \"%2\" is wider than its tile").arg(word, label->text());
                }
            }
        }
        // Contrast is checked tile by tile, so a failure names the tile by its label.
        const std::string unreadable = corvane::testing::unreadableTexts(tile);
        EXPECT_EQ(unreadable, "") << tile->label().toStdString();
    }
    EXPECT_TRUE(tiles.isEmpty()) << tiles.join(u'\n').toStdString();
}

} // namespace CORVANE_UNIT_ID
} // namespace

} // namespace corvane::dashboard
