// Moving value between the open CVR's lines through the page's dialogs, as a user: the transfers
// menu, the three entry dialogs and the register, against the local backend.
#include "cvr_dialog_test_page.h"

#include "features/cvr/domain/cvr_ledger.h"

#include <QLineEdit>
#include <QToolButton>

namespace corvane::cvr {
namespace {
namespace CORVANE_UNIT_ID {

using namespace Qt::Literals::StringLiterals;
using testing::awaitTask;
using testing::cvrTestLine;
using testing::waitFor;

// Each show call returns a task that stays unfinished while its dialog is open. The tests
// therefore start the task, find the dialog by name, act on it, and await the task last; awaiting
// any earlier would wait on a dialog nobody answers. Refusals are read from m_messages and results
// from the controller's record.
class CvrPageTransfersTest : public testing::CvrDialogTestPage {
protected:
    // Four lines: Preliminaries "Site cabins" (£1,000), Materials "Bricks" (£500, £450 spent),
    // Subcontractors "Roofing" (£2,000) and "Steelwork" (none).
    CvrPageController& openWithLines() {
        CvrPageController& page = open(m_company.project());
        CvrRecord& record = *page.openRecord();
        record.lines = {cvrTestLine(u"cabins"_s, CvrSection::preliminaries, u"Site cabins"_s, 100000),
                        cvrTestLine(u"bricks"_s, CvrSection::materials, u"Bricks"_s, 50000),
                        cvrTestLine(u"roof"_s, CvrSection::subcontractors, u"Roofing"_s, 200000),
                        cvrTestLine(u"steel"_s, CvrSection::subcontractors, u"Steelwork"_s)};
        // Leaves Bricks with £50 of its £500 budget unspent, which is the forecast to complete
        // that several tests start from.
        record.lines[1].actualCost = CvrMoney::fromPence(45000);
        // The lines were written straight into the record, so the controller has to be told before
        // its derived figures and the dialogs can be relied on.
        page.changed();
        return page;
    }
    // Returns a reference into the record's own list, so use it at once and do not hold it across
    // an edit of that list. The tests call it again for each figure.
    const CvrCostLine& line(const QString& id) const {
        for (const CvrCostLine& each : m_controller->record()->lines) {
            if (each.id == id) {
                return each;
            }
        }
        // An unknown id gives a blank line that lives for the whole run, so a wrong id shows up as
        // a failed comparison rather than a dangling reference.
        static const CvrCostLine none;
        return none;
    }
    // Both pickers in the entry dialog carry the same object name, so the search has to go through
    // the named wrapper of the first or second line.
    static QComboBox* picker(QDialog* dialog, const QString& name) {
        return dialog->findChild<QWidget*>(name)->findChild<QComboBox*>(u"cvrTransferLinePicker"_s);
    }
    // Fills the entry dialog as a user and presses its primary button.
    static void fill(QDialog* dialog, const QString& from, const QString& to, const QString& amount) {
        // An empty name leaves that picker on the line the dialog chose, which lets tests cover
        // the defaults. Confirming is a separate step in each test, so the filled dialog can be
        // inspected or captured first.
        if (!from.isEmpty()) {
            choose(picker(dialog, u"cvrTransferFirstLine"_s), from);
        }
        if (!to.isEmpty()) {
            choose(picker(dialog, u"cvrTransferSecondLine"_s), to);
        }
        auto* field = dialog->findChild<QLineEdit*>(u"cvrTransferAmount"_s);
        // Selecting first makes the typing replace an amount that is already there, as when an
        // entry is amended. An empty amount types nothing and so leaves the field as it was.
        field->selectAll();
        QTest::keyClicks(field, amount);
    }
};

// Value needs a second line to move to, so with one line the three calls must finish by
// themselves. Awaiting them directly is part of the check, because no dialog is there to be
// answered.
TEST_F(CvrPageTransfersTest, aRecordWithOneLineOpensNoEntryDialog) {
    CvrPageController& page = open(m_company.project());
    page.openRecord()->lines = {cvrTestLine(u"only"_s, CvrSection::materials, u"Bricks"_s, 1000)};
    awaitTask(page.showBudgetTransfer());
    awaitTask(page.showIncomeTransfer());
    awaitTask(page.showContraCharge());
    EXPECT_TRUE(m_window.findChildren<QDialog*>().isEmpty());
}

TEST_F(CvrPageTransfersTest, theMenuCountsEveryEntryAndOpensTheDialogChosen) {
    CvrPageController& page = openWithLines();
    // The charge is pending and has no effect on costs yet, but the menu's count must still
    // include it.
    ASSERT_TRUE(postCvrContraCharge(*page.openRecord(), u"roof"_s, u"steel"_s, CvrMoney::fromPence(100),
                                    CvrContraChargeStatus::pending, u""_s));

    QCoro::Task<void> dismissed = page.showTransfersMenu();
    QDialog* menu = dialogNamed(u"cvrTransferMenuDialog"_s);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(textOf(menu, u"cvrTransferMenuTitle"_s), u"What would you like to transfer?"_s);
    QStringList options;
    for (const char* name : {"Review", "Income", "Budget", "Contra"}) {
        auto* option = menu->findChild<QPushButton*>(u"cvrTransferMenu"_s + QString::fromLatin1(name));
        options << textOf(option, u"cvrOptionTitle"_s) + u" / "_s + textOf(option, u"cvrOptionSubtitle"_s);
    }
    EXPECT_EQ(options, (QStringList{u"Review existing transfers / 1 existing entries"_s,
                                    u"Transfer client value / Move income between two CVR rows"_s,
                                    u"Transfer cost budget / Move cost allowance between two CVR rows"_s,
                                    u"Post contra-charge / Move cost responsibility between contractors"_s}));
    shoot(menu, u"cvr_transfers_menu"_s);
    // Escape has to end the waiting task as well as close the menu; otherwise the await below
    // would not return.
    QTest::keyClick(menu, Qt::Key_Escape);
    awaitTask(std::move(dismissed));
    // The menu is opened again under the same name, so the old one must be gone before the next
    // search.
    waitForNoDialog();

    struct Choice {
        const char* option;
        const char* opened;
        const char* title;
    };
    // Three of the four options open a dialog with the same object name, so the title is what
    // proves that the right one was chosen.
    for (const Choice& each :
         {Choice{"Review", "cvrRegisterDialog", "Review transfers and contra-charges"},
          Choice{"Income", "cvrTransferDialog", "Transfer client value between CVR lines"},
          Choice{"Budget", "cvrTransferDialog", "Transfer budget between cost lines"},
          Choice{"Contra", "cvrTransferDialog", "Post a contractor contra-charge"}}) {
        SCOPED_TRACE(each.option);
        QCoro::Task<void> choosing = page.showTransfersMenu();
        click(dialogNamed(u"cvrTransferMenuDialog"_s),
              u"cvrTransferMenu"_s + QString::fromLatin1(each.option));
        QDialog* opened = dialogNamed(QString::fromLatin1(each.opened));
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->windowTitle(), QString::fromUtf8(each.title));
        // The menu's task also covers the dialog it leads to, so that dialog must be closed before
        // the task is awaited.
        opened->reject();
        awaitTask(std::move(choosing));
        waitForNoDialog();
    }
}

// Each case confirms an entry that cannot be posted. The dialog closes, one message explains the
// refusal, and the record must equal the copy taken beforehand. The wording differs between budget
// transfers and the other two kinds.
TEST_F(CvrPageTransfersTest, entriesThatTheLedgerRefusesSayWhyAndChangeNothing) {
    CvrPageController& page = openWithLines();
    struct Refused {
        const char* what;
        // Holds the call that opens the dialog, not a running task, so each dialog opens in its
        // own round and not while the table is being built.
        std::function<QCoro::Task<void>()> start;
        const char* from;
        const char* to;
        const char* amount;
        const char* refusal;
    };
    // The empty names keep the two different lines the dialog opens on, so in those cases the
    // amount alone is at fault. The same-line case has a valid amount of 10, so there the lines
    // are.
    const Refused cases[] = {
        {"budget left as opened", [&] { return page.showBudgetTransfer(); }, "", "", "",
         "Choose two different cost lines and enter an amount above zero."},
        {"budget to the same line", [&] { return page.showBudgetTransfer(); }, "Materials \u00b7 Bricks",
         "Materials \u00b7 Bricks", "10", "Choose two different cost lines and enter an amount above zero."},
        {"income of nothing", [&] { return page.showIncomeTransfer(); }, "", "", "0",
         "Choose two different lines and an amount above zero."},
        {"contra of zero", [&] { return page.showContraCharge(); }, "", "", "0.00",
         "Choose two different lines and an amount above zero."},
    };
    for (const Refused& each : cases) {
        SCOPED_TRACE(each.what);
        // Cleared each round so that the comparison below proves exactly one message came from
        // this entry.
        m_messages.clear();
        const CvrRecord before = *page.record();
        QCoro::Task<void> entering = each.start();
        QDialog* dialog = dialogNamed(u"cvrTransferDialog"_s);
        ASSERT_NE(dialog, nullptr);
        fill(dialog, QString::fromUtf8(each.from), QString::fromUtf8(each.to),
             QString::fromUtf8(each.amount));
        click(dialog, u"cvrTransferConfirm"_s);
        awaitTask(std::move(entering));
        EXPECT_EQ(m_messages, QStringList{QString::fromUtf8(each.refusal)});
        EXPECT_EQ(*page.record(), before);
        waitForNoDialog();
    }
}

// Follows one transfer from the dialog as it opens to the figures on both lines. The two lines
// treat their forecasts differently: Bricks has its own worked out from budget and cost, while
// Site cabins holds one set by the user that posting must not overwrite.
TEST_F(CvrPageTransfersTest, aBudgetTransferRoundsToPenceAndRefreshesTheForecastOfItsTwoLines) {
    CvrPageController& page = openWithLines();
    // Site cabins' forecast is the user's own; Bricks has £50 left to spend before the transfer.
    CvrCostLine& cabins = page.openRecord()->lines[0];
    cabins.forecastToComplete = CvrMoney::fromPence(12300);
    cabins.forecastManualOverride = true;
    page.changed();
    // £500 of budget less £450 spent leaves £50, or 5000 pence, before anything is moved.
    ASSERT_EQ(line(u"bricks"_s).forecastToCompletePence(), 5000);

    QCoro::Task<void> posting = page.showBudgetTransfer();
    QDialog* dialog = dialogNamed(u"cvrTransferDialog"_s);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(textOf(dialog, u"cvrTransferTitle"_s), u"Transfer budget between cost lines"_s);
    EXPECT_EQ(textOf(dialog, u"cvrTransferAmountPrefix"_s), u"GBP "_s);
    EXPECT_TRUE(dialog->findChild<QLineEdit*>(u"cvrTransferAmount"_s)->text().isEmpty());
    EXPECT_EQ(textOf(dialog, u"cvrTransferExplanation"_s),
              u"The source and destination budgets move by equal amounts, so the overall CVR budget remains "
              "unchanged."_s);
    EXPECT_EQ(dialog->findChild<QPushButton*>(u"cvrTransferConfirm"_s)->text(), u"Post transfer"_s);
    QComboBox* from = picker(dialog, u"cvrTransferFirstLine"_s);
    EXPECT_EQ(from->currentText(), u"Preliminaries \u00b7 Site cabins"_s);
    // The pickers open on the first two lines in record order, so they start out different. Other
    // tests rely on this when they leave the names empty.
    EXPECT_EQ(picker(dialog, u"cvrTransferSecondLine"_s)->currentText(), u"Materials \u00b7 Bricks"_s);
    QStringList items;
    for (int index = 0; index < from->count(); ++index) {
        items << from->itemText(index);
    }
    EXPECT_EQ(items, (QStringList{u"Preliminaries \u00b7 Site cabins"_s, u"Materials \u00b7 Bricks"_s,
                                  u"Subcontractors \u00b7 Roofing"_s, u"Subcontractors \u00b7 Steelwork"_s}));
    // Moving £100 off Bricks leaves its revised budget below what it has cost.
    fill(dialog, u"Materials \u00b7 Bricks"_s, u"Preliminaries \u00b7 Site cabins"_s, u"100.005"_s);
    QTest::keyClicks(dialog->findChild<QLineEdit*>(u"cvrTransferNote"_s), u"  Re-scoped  "_s);
    shoot(dialog, u"cvr_transfer_budget"_s);
    click(dialog, u"cvrTransferConfirm"_s);
    awaitTask(std::move(posting));

    ASSERT_EQ(page.record()->transfers.size(), 1);
    const CvrBudgetTransfer posted = page.record()->transfers[0];
    // 100.005 pounds is 10000.5 pence, rounded up to 10001.
    EXPECT_EQ(posted.amount.pence(), 10001);
    EXPECT_EQ(posted.note, u"Re-scoped"_s);
    EXPECT_EQ(line(u"bricks"_s).budgetTransferPence(), -10001);
    // The budget falls from 50000 to 39999 pence, which is below the 45000 already spent. The
    // forecast stops at zero and does not become -5001.
    EXPECT_EQ(line(u"bricks"_s).forecastToCompletePence(), 0);
    // Still the £123.00 entered by hand, although the line's budget has grown by the transfer.
    EXPECT_EQ(line(u"cabins"_s).forecastToCompletePence(), 12300);
    EXPECT_TRUE(m_messages.isEmpty());
    // Posting changes the open record and leaves it to be saved, so the page must now count as
    // having unsaved work.
    EXPECT_FALSE(page.isSaved());
}

// "12k" was cut to 12 key by key and posted; "£" could not be typed.
TEST_F(CvrPageTransfersTest, anAmountThatDoesNotReadIsRefusedInPlaceAndAPoundSignReads) {
    CvrPageController& page = openWithLines();
    QCoro::Task<void> posting = page.showBudgetTransfer();
    QDialog* dialog = dialogNamed(u"cvrTransferDialog"_s);
    ASSERT_NE(dialog, nullptr);
    fill(dialog, u"Materials \u00b7 Bricks"_s, u"Preliminaries \u00b7 Site cabins"_s, u"12k"_s);
    auto* field = dialog->findChild<QLineEdit*>(u"cvrTransferAmount"_s);
    // The text must stay exactly as typed. Dropping the "k" would turn a mistyped 12k into a
    // believable £12.
    EXPECT_EQ(field->text(), u"12k"_s);
    auto* refusal = dialog->findChild<QLabel*>(u"cvrTransferAmountError"_s);
    ASSERT_NE(refusal, nullptr);
    EXPECT_FALSE(refusal->isHidden());
    EXPECT_EQ(refusal->text(), u"Enter the value in pounds, for example 1,845,000"_s);
    // The press must be ignored while the amount cannot be read. This differs from an amount of
    // zero, which closes the dialog and is refused by message, so the task is not awaited yet.
    click(dialog, u"cvrTransferConfirm"_s);
    EXPECT_TRUE(dialog->isVisible()) << "nothing posted until it reads";
    EXPECT_TRUE(page.record()->transfers.isEmpty());
    // The two empty names keep the lines already chosen, so the amount is the single correction.
    // Both the pound sign and the comma have to be read, giving 100000 pence.
    fill(dialog, QString(), QString(), u"\u00a31,000"_s);
    EXPECT_TRUE(refusal->isHidden());
    click(dialog, u"cvrTransferConfirm"_s);
    awaitTask(std::move(posting));
    ASSERT_EQ(page.record()->transfers.size(), 1);
    EXPECT_EQ(page.record()->transfers[0].amount.pence(), 100000);
}

TEST_F(CvrPageTransfersTest, incomeTransfersAndContraChargesPostWhatWasTyped) {
    CvrPageController& page = openWithLines();

    QCoro::Task<void> income = page.showIncomeTransfer();
    QDialog* dialog = dialogNamed(u"cvrTransferDialog"_s);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QPushButton*>(u"cvrTransferConfirm"_s)->text(), u"Post income transfer"_s);
    EXPECT_EQ(dialog->findChild<QWidget*>(u"cvrTransferFirstLine"_s)->findChild<QLabel*>()->text(),
              u"Move value from"_s);
    // Status belongs to contra-charges alone, so the income dialog must not offer it.
    EXPECT_EQ(dialog->findChild<QComboBox*>(u"cvrTransferStatus"_s), nullptr);
    fill(dialog, QString(), QString(), u"12.345"_s);
    shoot(dialog, u"cvr_transfer_income"_s);
    click(dialog, u"cvrTransferConfirm"_s);
    awaitTask(std::move(income));
    ASSERT_EQ(page.record()->incomeTransfers.size(), 1);
    // 12.345 pounds is 1234.5 pence and rounds up to 1235. With the pickers untouched the value
    // goes from Site cabins to Bricks, so Bricks shows the gain on the next check.
    EXPECT_EQ(page.record()->incomeTransfers[0].amount.pence(), 1235);
    EXPECT_EQ(line(u"bricks"_s).incomeTransferPence(), 1235);
    waitForNoDialog();

    QCoro::Task<void> contra = page.showContraCharge();
    dialog = dialogNamed(u"cvrTransferDialog"_s);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(textOf(dialog, u"cvrTransferTitle"_s), u"Post a contractor contra-charge"_s);
    auto* status = dialog->findChild<QComboBox*>(u"cvrTransferStatus"_s);
    EXPECT_EQ(status->currentText(), u"Pending \u2014 record only"_s);
    fill(dialog, u"Subcontractors \u00b7 Roofing"_s, u"Subcontractors \u00b7 Steelwork"_s, u"250"_s);
    // The dialog starts on pending, which only records the charge. Agreed has to be chosen for the
    // adjustments below to reach the lines.
    choose(status, u"Agreed \u2014 apply to forecast costs"_s);
    shoot(dialog, u"cvr_transfer_contra"_s);
    click(dialog, u"cvrTransferConfirm"_s);
    awaitTask(std::move(contra));
    ASSERT_EQ(page.record()->contraCharges.size(), 1);
    EXPECT_TRUE(page.record()->contraCharges[0].isAgreed());
    // The second line takes on the cost and the first is relieved of it: £250 is added to
    // Steelwork and taken off Roofing, so the two adjustments cancel out across the CVR.
    EXPECT_EQ(line(u"steel"_s).contraChargeAdjustmentPence(), 25000);
    EXPECT_EQ(line(u"roof"_s).contraChargeAdjustmentPence(), -25000);
}

// Loads the record with every kind of entry, checks the whole list as shown, and then uses the
// buttons on particular rows. The row numbers used later come from the expected list, so a change
// to the entries posted here shifts them.
TEST_F(CvrPageTransfersTest, theRegisterListsNewestFirstAndAmendsOrDeletesAnEntry) {
    CvrPageController& page = openWithLines();
    CvrRecord& record = *page.openRecord();
    ASSERT_TRUE(
        postCvrBudgetTransfer(record, u"cabins"_s, u"bricks"_s, CvrMoney::fromPence(5000), u"first"_s));
    ASSERT_TRUE(postCvrBudgetTransfer(record, u"roof"_s, u"steel"_s, CvrMoney::fromPence(7000), u""_s));
    ASSERT_TRUE(postCvrIncomeTransfer(record, u"cabins"_s, u"roof"_s, CvrMoney::fromPence(900), u""_s));
    ASSERT_TRUE(postCvrContraCharge(record, u"roof"_s, u"steel"_s, CvrMoney::fromPence(300),
                                    CvrContraChargeStatus::agreed, u""_s));
    ASSERT_TRUE(postCvrContraCharge(record, u"steel"_s, u"roof"_s, CvrMoney::fromPence(200),
                                    CvrContraChargeStatus::pending, u"disputed"_s));
    // As stored by an older page: a transfer naming a line that has since gone.
    CvrBudgetTransfer orphan = record.transfers[0];
    orphan.id = u"orphan"_s;
    orphan.toLineId = u"gone"_s;
    record.transfers.prepend(orphan);
    page.changed();
    // Taken from the entry itself and turned into local time and British format, as the rows show
    // it, because the date is that of posting.
    const QString day = QLocale(QLocale::English, QLocale::UnitedKingdom)
                            .toString(record.transfers[0].createdAt.toLocal().date(), u"dd MMM yyyy"_s);

    QCoro::Task<void> reviewing = page.showTransferRegister();
    QDialog* dialog = dialogNamed(u"cvrRegisterDialog"_s);
    ASSERT_NE(dialog, nullptr);
    const auto rows = [&] {
        QStringList shown;
        for (QWidget* row : dialog->findChildren<QWidget*>(u"cvrRegisterRow"_s)) {
            // findChildren also returns rows that are hidden or on their way out, so these are
            // passed over. Without the test, a deleted entry could still be counted after it had
            // left the screen.
            if (!row->testAttribute(Qt::WA_WState_Hidden) && row->parentWidget()) {
                shown << textOf(row, u"cvrRegisterRowTitle"_s) + u" | "_s +
                             textOf(row, u"cvrRegisterRowSubtitle"_s) + u" | "_s +
                             textOf(row, u"cvrRegisterRowAmount"_s) + u" | "_s +
                             row->findChild<QLabel*>(u"cvrRegisterRowIcon"_s)
                                 ->property("kindColour")
                                 .toString();
            }
        }
        return shown;
    };
    const QString dot = u" \u00b7 "_s;
    // Entries are grouped as income, budget and contra-charge, and each group runs opposite to its
    // stored order. The orphan, put at the front of the stored transfers, is therefore the last
    // budget row, and its lost destination reads "Removed row". Contra-charges also show their
    // status, with a colour that depends on it.
    EXPECT_EQ(
        rows(),
        (QStringList{
            u"Client value \u00b7 Site cabins \u2192 Roofing | "_s + day + u" | £9.00 | #10B981"_s,
            u"Cost budget \u00b7 Roofing \u2192 Steelwork | "_s + day + u" | £70.00 | #3B82F6"_s,
            u"Cost budget \u00b7 Site cabins \u2192 Bricks | "_s + day + dot + u"first | £50.00 | #3B82F6"_s,
            u"Cost budget \u00b7 Site cabins \u2192 Removed row | "_s + day + dot +
                u"first | £50.00 | #3B82F6"_s,
            u"Contra-charge \u00b7 Steelwork \u2192 Roofing | pending"_s + dot + day + dot +
                u"disputed | £2.00 | #F59E0B"_s,
            u"Contra-charge \u00b7 Roofing \u2192 Steelwork | agreed"_s + dot + day + u" | £3.00 | #10B981"_s,
        }));
    shoot(dialog, u"cvr_transfer_register"_s);

    // The orphan cannot be deleted: nothing is said and it stays.
    const auto rowButton = [&](int index, const QString& name) {
        // The index counts from zero through the row widgets in the order listed above: 1 is
        // Roofing to Steelwork, 3 the orphan and 4 the pending charge.
        return dialog->findChildren<QWidget*>(u"cvrRegisterRow"_s)[index]->findChild<QToolButton*>(name);
    };
    EXPECT_EQ(rowButton(3, u"cvrRegisterDelete"_s)->toolTip(), u"Delete transfer"_s);
    EXPECT_EQ(rowButton(3, u"cvrRegisterAmend"_s)->toolTip(), u"Amend transfer"_s);
    QTest::mouseClick(rowButton(3, u"cvrRegisterDelete"_s), Qt::LeftButton);
    QDialog* question = dialogNamed(u"cvrDeleteTransferDialog"_s);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(textOf(question, u"cvrDeleteTransferTitle"_s), u"Delete transfer?"_s);
    EXPECT_EQ(
        textOf(question, u"cvrDeleteTransferMessage"_s),
        u"This cost-budget transfer will be removed and both affected CVR rows will be reversed automatically."_s);
    click(question, u"cvrDeleteTransferConfirm"_s);
    // Nothing in the list is expected to change here, so the closing of the question is the one
    // sign that the answer has been dealt with.
    waitFor([&] { return !question->isVisible(); });
    EXPECT_EQ(page.record()->transfers.size(), 3);
    EXPECT_TRUE(m_messages.isEmpty());

    // Deleting the pending charge takes its row away.
    QTest::mouseClick(rowButton(4, u"cvrRegisterDelete"_s), Qt::LeftButton);
    click(dialogNamed(u"cvrDeleteTransferDialog"_s), u"cvrDeleteTransferConfirm"_s);
    // Six rows become five. Waiting on the visible rows shows that the register refreshes while it
    // stays open, with no need to reopen it.
    waitFor([&] { return rows().size() == 5; });
    EXPECT_EQ(page.record()->contraCharges.size(), 1);

    // Amending Roofing → Steelwork to Site cabins → Bricks: the register closes, the dialog opens
    // on the entry, and only the two new lines' forecasts follow.
    const QPointer<QDialog> shownRegister = dialog;
    QTest::mouseClick(rowButton(1, u"cvrRegisterAmend"_s), Qt::LeftButton);
    QDialog* amend = dialogNamed(u"cvrTransferDialog"_s);
    ASSERT_NE(amend, nullptr);
    EXPECT_TRUE(!shownRegister || !shownRegister->isVisible());
    EXPECT_EQ(textOf(amend, u"cvrTransferTitle"_s), u"Amend cost-budget transfer"_s);
    EXPECT_EQ(amend->findChild<QLineEdit*>(u"cvrTransferAmount"_s)->text(), u"70.00"_s);
    EXPECT_EQ(amend->findChild<QPushButton*>(u"cvrTransferConfirm"_s)->text(), u"Save changes"_s);
    EXPECT_EQ(picker(amend, u"cvrTransferFirstLine"_s)->currentText(), u"Subcontractors \u00b7 Roofing"_s);
    // The dialog is dismissed once its opening values are checked; saving an amendment is covered
    // by the next test.
    amend->reject();
    // The register's task runs on through the amendment it led to, so it can finish now that both
    // dialogs are closed.
    awaitTask(std::move(reviewing));
    waitForNoDialog();
}

// An amendment has to undo the entry on its old lines and apply it to the new ones. The second
// half tries the same on an entry whose destination no longer exists, which must be refused with
// the record left as it was.
TEST_F(CvrPageTransfersTest, anAmendmentMovesTheEntryAndOneNamingARemovedLineIsRefused) {
    CvrPageController& page = openWithLines();
    CvrRecord& record = *page.openRecord();
    ASSERT_TRUE(postCvrBudgetTransfer(record, u"roof"_s, u"steel"_s, CvrMoney::fromPence(7000), u""_s));
    CvrBudgetTransfer orphan = record.transfers[0];
    orphan.id = u"orphan"_s;
    orphan.toLineId = u"gone"_s;
    record.transfers.append(orphan);
    // Both old lines keep forecasts the user set, so a refresh would show on them.
    for (CvrCostLine& each : record.lines) {
        // Roofing and Steelwork get a forecast of £42.00 marked as the user's own, while the other
        // two lines are left to be worked out from their budgets.
        each.forecastManualOverride = each.id == u"roof"_s || each.id == u"steel"_s;
        each.forecastToComplete = CvrMoney::fromPence(each.forecastManualOverride ? 4200 : 0);
    }
    page.changed();

    QCoro::Task<void> amending = page.showBudgetTransfer(page.record()->transfers[0]);
    QDialog* dialog = dialogNamed(u"cvrTransferDialog"_s);
    ASSERT_NE(dialog, nullptr);
    fill(dialog, u"Preliminaries \u00b7 Site cabins"_s, u"Materials \u00b7 Bricks"_s, u"80"_s);
    click(dialog, u"cvrTransferConfirm"_s);
    awaitTask(std::move(amending));
    EXPECT_TRUE(m_messages.isEmpty());
    // The entry is still at index 0 with new lines, so it was amended in place and not removed and
    // posted again at the end.
    EXPECT_EQ(page.record()->transfers[0].fromLineId, u"cabins"_s);
    EXPECT_EQ(line(u"roof"_s).budgetTransferPence(), 0);
    EXPECT_EQ(line(u"roof"_s).forecastToCompletePence(), 4200);
    EXPECT_EQ(line(u"steel"_s).forecastToCompletePence(), 4200);
    // Site cabins gives up £80 of its £1,000 and has spent nothing, leaving 92000 pence. Bricks
    // rises to £580 and has spent £450, leaving 13000.
    EXPECT_EQ(line(u"cabins"_s).forecastToCompletePence(), 92000);
    EXPECT_EQ(line(u"bricks"_s).forecastToCompletePence(), 13000);
    waitForNoDialog();

    const CvrRecord before = *page.record();
    QCoro::Task<void> refused = page.showBudgetTransfer(page.record()->transfers[1]);
    dialog = dialogNamed(u"cvrTransferDialog"_s);
    ASSERT_NE(dialog, nullptr);
    shoot(dialog, u"cvr_transfer_budget_amend"_s);
    // The chosen destination and the amount would be acceptable in a new transfer, so the refusal
    // comes from the stored entry, whose old destination cannot be reversed.
    fill(dialog, QString(), u"Materials \u00b7 Bricks"_s, u"10"_s);
    click(dialog, u"cvrTransferConfirm"_s);
    awaitTask(std::move(refused));
    EXPECT_EQ(m_messages, QStringList{u"Choose two different cost lines and enter an amount above zero."_s});
    EXPECT_EQ(*page.record(), before);
}

// Covers a dialog that outlives the controller that opened it. Confirming must let the task finish
// quietly, with no message and no use of the record that has gone.
TEST_F(CvrPageTransfersTest, anEntryConfirmedAfterThePageHasGoneIsDropped) {
    CvrPageController& page = openWithLines();
    QCoro::Task<void> posting = page.showBudgetTransfer();
    QDialog* dialog = dialogNamed(u"cvrTransferDialog"_s);
    ASSERT_NE(dialog, nullptr);
    fill(dialog, QString(), QString(), u"10"_s);
    // Destroys the controller while its task is suspended on the open dialog. The page reference
    // taken above is dangling from here on, so the remaining lines use just the dialog, the task
    // and the messages.
    m_controller.reset();
    click(dialog, u"cvrTransferConfirm"_s);
    awaitTask(std::move(posting));
    EXPECT_TRUE(m_messages.isEmpty());
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::cvr
