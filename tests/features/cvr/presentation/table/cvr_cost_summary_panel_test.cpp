// The cost reconciliation panel and the column guide as a user opens and reads them.
#include "features/cvr/domain/cvr_ledger.h"
#include "features/cvr/presentation/table/cvr_cost_summary_panel.h"
#include "features/cvr/presentation/table/cvr_history_rows.h"

#include "cvr_table_fixture.h"
#include "support/screenshot.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::cvr;
using namespace corvane::cvr::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Lets the widgets of the last redraw go, as the event loop would.
void settle() {
    QApplication::processEvents();
    // processEvents does not carry out deleteLater outside a running event loop, so these events
    // are sent by hand. Without this, a search by name could still find widgets of the previous
    // drawing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The widgets' tops, in order.
QList<int> topsOf(const QList<QWidget*>& widgets) {
    QList<int> tops;
    for (QWidget* widget : widgets) {
        // Global coordinates make the tops comparable even when the widgets have different
        // parents.
        tops << widget->mapToGlobal(QPoint(0, 0)).y();
    }
    return tops;
}

// The page's part: the expanded flag, the dialogs recorded, agreeing a charge in the record.
class SummaryPage {
public:
    explicit SummaryPage(CvrRecord record)
        : m_record(std::move(record)) {
        m_window.resize(1700, 900);
        auto* layout = new QVBoxLayout(&m_window);
        // handlers() reads the record, so the panel is made here in the body, once the members are
        // in place.
        m_panel = new CvrCostSummaryPanel(m_record, m_expanded, handlers(), &m_window);
        layout->addWidget(m_panel);
        layout->addStretch();
        m_window.show();
        // The layout needs a round of events before positions and sizes mean anything.
        QApplication::processEvents();
    }

    CvrRecord& record() { return m_record; }
    QWidget& window() { return m_window; }
    // The transfer handlers write their names here in the order they are called, in place of
    // opening dialogs.
    QStringList calls;
    // Counts the charges really agreed, not the clicks.
    int changes = 0;

    template <typename W>
    QList<W*> all(const char* name) const {
        // The search covers the panel's whole tree and sees only what is drawn now, so call it
        // again after a redraw instead of keeping the pointers.
        return m_panel->findChildren<W*>(QString::fromLatin1(name));
    }
    template <typename W>
    W* one(const char* name) const {
        return m_panel->findChild<W*>(QString::fromLatin1(name));
    }
    QStringList texts(const char* name) const {
        QStringList shown;
        for (QLabel* label : all<QLabel>(name)) {
            shown << label->text();
        }
        return shown;
    }

    void redraw() {
        // The handlers are built anew each time, because which of them are set depends on how many
        // lines the record has.
        m_panel->redraw(m_record, m_expanded, handlers());
        QApplication::processEvents();
    }

private:
    CvrCostSummaryHandlers handlers() {
        CvrCostSummaryHandlers handlers;
        handlers.toggle = [this] {
            // The page holds the expanded flag and the panel is told of it, so the flag has to
            // change before the redraw.
            m_expanded = !m_expanded;
            redraw();
        };
        // A transfer needs a line to give and a line to take. With fewer than two, these three
        // handlers stay unset, and the panel is expected to disable its chip and menu entries.
        if (m_record.lines.size() >= 2) {
            handlers.budgetTransfer = [this] { calls << QStringLiteral("budget transfer"); };
            handlers.incomeTransfer = [this] { calls << QStringLiteral("income transfer"); };
            handlers.contraCharge = [this] { calls << QStringLiteral("contra charge"); };
        }
        handlers.markAgreed = [this](const QString& chargeId) {
            // A refused agreement changes nothing, so there is neither a redraw nor a count.
            if (agreeCvrContraCharge(m_record, chargeId)) {
                redraw();
                ++changes;
            }
        };
        return handlers;
    }

    CvrRecord m_record;
    bool m_expanded = false;
    // Declared after the record, so it is destroyed before it and takes the panel along as its
    // child.
    QWidget m_window;
    CvrCostSummaryPanel* m_panel = nullptr;
};

TEST(CvrCostSummaryPanelUse, reviewShowsTilesAndTheLatestSixTransfersAndMarkAgreedAgreesTheCharge) {
    CvrRecord record = tableFixtureRecord();
    // Eight different amounts make each transfer recognisable: the six latest must be £8 down to
    // £3, and £1 and £2 must drop out.
    for (int amount = 1; amount <= 8; ++amount) {
        ASSERT_TRUE(postCvrBudgetTransfer(record, QStringLiteral("prelim-1"), QStringLiteral("prelim-2"), pounds(amount), {}));
    }
    ASSERT_TRUE(postCvrContraCharge(record, QStringLiteral("team"), QStringLiteral("brick"), pounds(60),
                                    CvrContraChargeStatus::pending, {}));
    // The latest transfer now points to a line id that the record does not have, as after a line
    // is removed. Its row must still appear, with "Removed line" in place of a description.
    record.transfers.last().toLineId = QStringLiteral("gone");
    SummaryPage page(record);
    // Only the opening word is compared, so the amounts after it may change with the fixture.
    // value(0) gives an empty string if the label is missing, which fails the check without an
    // index error.
    EXPECT_EQ(page.texts("collapsedSummary").value(0).left(7), QStringLiteral("Budget "));
    // While collapsed the chip does not exist at all, which differs from the disabled chip of a
    // record with one line.
    EXPECT_EQ(page.one<QToolButton>("transfersChip"), nullptr);
    QPushButton* toggle = page.one<QPushButton>("costSummaryToggle");
    EXPECT_EQ(toggle->text(), QStringLiteral("Review \u25BE"));
    QTest::mouseClick(toggle, Qt::LeftButton);
    settle();

    // The button is looked up again because the click redrew the panel, and the earlier pointer
    // may no longer be valid.
    EXPECT_EQ(page.one<QPushButton>("costSummaryToggle")->text(), QStringLiteral("Collapse \u25B4"));
    EXPECT_TRUE(page.texts("collapsedSummary").isEmpty());
    EXPECT_EQ(page.texts("tileLabel"), (QStringList{"Baseline cost budget", "Revised cost budget", "Costs entered",
                                                    "Accruals", "Cost to complete", "Cost variance"}));
    EXPECT_EQ(page.texts("historyTitle"), (QStringList{"Budget transfer history", "Contra-charge history"}));
    const QStringList rows = page.texts("historyText");
    // Six transfers and one contra-charge. The assertion also guards the reads of rows[0] and
    // rows[6] below.
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows[0], QStringLiteral("Site management \u2192 Removed line"));
    EXPECT_EQ(page.texts("historyAmount").mid(0, 6),
              (QStringList{"£8.00", "£7.00", "£6.00", "£5.00", "£4.00", "£3.00"}));
    EXPECT_EQ(rows[6], QStringLiteral("Team A pays Brickwork \u00B7 pending"));
    // Six across on a wide panel.
    const QList<int> tops = topsOf(page.all<QWidget>("costTile"));
    ASSERT_EQ(tops.size(), 6);
    // All six tiles share the first one's top, so none has wrapped to a second row.
    EXPECT_EQ(tops.count(tops[0]), 6);
    corvane::testing::saveScreenshot(&page.window(), QStringLiteral("cvr_cost_summary_expanded"));

    QToolButton* chip = page.one<QToolButton>("transfersChip");
    ASSERT_TRUE(chip && chip->isEnabled());
    EXPECT_EQ(chip->toolTip(), QStringLiteral("Local transfers and contra-charges"));
    // The actions are triggered directly, without opening the menu, and the recorded calls then
    // prove the order of its entries as well.
    for (QAction* action : chip->menu()->actions()) {
        action->trigger();
    }
    EXPECT_EQ(page.calls, (QStringList{"budget transfer", "income transfer", "contra charge"}));

    QTest::mouseClick(page.one<QPushButton>("markAgreed"), Qt::LeftButton);
    settle();
    EXPECT_TRUE(page.record().contraCharges[0].isAgreed());
    EXPECT_EQ(page.changes, 1);
    // An agreed charge no longer offers the button, so it cannot be agreed a second time from the
    // panel.
    EXPECT_EQ(page.one<QPushButton>("markAgreed"), nullptr);
    EXPECT_EQ(page.texts("historyText").last(), QStringLiteral("Team A pays Brickwork \u00B7 agreed"));
}

TEST(CvrCostSummaryPanelUse, aRecordWithOneLineHasTheTransfersChipDisabled) {
    CvrRecord record = tableFixtureRecord();
    // One line is left, one short of what the transfer handlers require.
    record.lines = {record.lines[0]};
    SummaryPage page(record);
    QTest::mouseClick(page.one<QPushButton>("costSummaryToggle"), Qt::LeftButton);
    settle();
    QToolButton* chip = page.one<QToolButton>("transfersChip");
    ASSERT_NE(chip, nullptr);
    EXPECT_FALSE(chip->isEnabled());
    for (QAction* action : chip->menu()->actions()) {
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    }
    // Nothing was transferred or charged in this test, so even the expanded panel shows no history
    // headings.
    EXPECT_TRUE(page.texts("historyTitle").isEmpty());
}

TEST(CvrColumnGuideUse, opensToFourteenCardsThreeAcrossOnAWidePanel) {
    QWidget window;
    window.resize(1300, 900);
    auto* layout = new QVBoxLayout(&window);
    auto* guide = new CvrColumnGuide(&window);
    layout->addWidget(guide);
    layout->addStretch();
    window.show();
    QApplication::processEvents();
    EXPECT_FALSE(guide->isExpanded());
    QTest::mouseClick(guide->findChild<QPushButton*>(QStringLiteral("columnGuideTile")), Qt::LeftButton);
    // The cards need this round of events to get their places before their coordinates are
    // compared.
    QApplication::processEvents();
    ASSERT_TRUE(guide->isExpanded());
    const QList<QLabel*> names = guide->findChildren<QLabel*>(QStringLiteral("guideColumn"));
    ASSERT_EQ(names.size(), 14);
    EXPECT_EQ(names.first()->text(), QStringLiteral("Client income"));
    EXPECT_EQ(names.last()->text(), QStringLiteral("Forecast profit"));
    const QList<QWidget*> cards = guide->findChildren<QWidget*>(QStringLiteral("guideCard"));
    // Three to a row: the fourth starts the next row.
    EXPECT_LT(cards[0]->x(), cards[1]->x());
    EXPECT_LT(cards[1]->x(), cards[2]->x());
    EXPECT_EQ(cards[3]->x(), cards[0]->x());
    EXPECT_GT(cards[3]->y(), cards[0]->y());
    EXPECT_GE(cards[0]->height(), 92);
    // The last row of cards is shown whole.
    QWidget* body = guide->findChild<QWidget*>(QStringLiteral("columnGuideBody"));
    // A card's geometry is relative to its parent, so this check is against the body that holds
    // the cards. The next one maps the same corner into the guide, which could still cut off a
    // body that is tall enough.
    EXPECT_LE(cards.last()->geometry().bottom(), body->height());
    const auto lastCardShown = [&] {
        return guide->rect().contains(cards.last()->mapTo(guide, cards.last()->rect().bottomLeft()));
    };
    // The guide may reach its full height only after further events, so the check is repeated for
    // up to two seconds.
    EXPECT_TRUE(corvane::testing::waitFor(lastCardShown, 2000));
    corvane::testing::saveScreenshot(&window, QStringLiteral("cvr_column_guide_open"));
}

TEST(CvrHistoryRowsUse, rowsWithoutDateReadOpeningAndWithoutHandlerHaveNoDeleteButton) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // No date, three empty texts and false for the delete button: the row must fill the gaps with
    // "Opening", "Not specified" and a dash.
    auto* opening = new CostHistoryRow(std::nullopt, QString(), QString(), QString(), pounds(120), false, &window);
    auto* dated = new CostHistoryRow(QDate(2026, 3, 4), QStringLiteral("Acme"), QStringLiteral("INV-1"),
                                     QStringLiteral("Bricks"), pounds(99), true, &window);
    auto* change = new ApprovedChangeHistoryRow(QDate(2026, 3, 5), QStringLiteral("VO 12"), QString(),
                                                QStringLiteral("Agreed on site"), pounds(500), pounds(650), true, &window);
    // The casts give the list a single element type, since the rows are of two classes.
    for (QWidget* row : {static_cast<QWidget*>(opening), static_cast<QWidget*>(dated), static_cast<QWidget*>(change)}) {
        layout->addWidget(row);
    }
    window.resize(900, 300);
    window.show();
    QApplication::processEvents();
    const auto text = [](QWidget* row, const char* name) {
        return row->findChild<QLabel*>(QString::fromLatin1(name))->text();
    };
    EXPECT_EQ(text(opening, "date"), QStringLiteral("Opening"));
    EXPECT_EQ(text(opening, "supplier"), QStringLiteral("Not specified"));
    EXPECT_EQ(text(opening, "reference"), QStringLiteral("\u2014"));
    EXPECT_EQ(opening->deleteButton(), nullptr);
    // The day comes first: 4 March 2026 reads 04/03/2026.
    EXPECT_EQ(text(dated, "date"), QStringLiteral("04/03/2026"));
    EXPECT_EQ(dated->deleteButton()->toolTip(), QStringLiteral("Delete cost entry"));
    int deletes = 0;
    QObject::connect(dated, &CostHistoryRow::deleteRequested, [&] { ++deletes; });
    QTest::mouseClick(dated->deleteButton(), Qt::LeftButton);
    // The count is checked straight after the click, with no events processed in between, so the
    // signal has to arrive during the click itself.
    EXPECT_EQ(deletes, 1);
    // Of the two amounts passed, 500 and 650, the second is the client value, and it is put before
    // the note in the same label.
    EXPECT_EQ(text(change, "notes"), QStringLiteral("Client value £650.00 \u00B7 Agreed on site"));
    EXPECT_EQ(change->deleteButton()->toolTip(), QStringLiteral("Delete approved change"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
