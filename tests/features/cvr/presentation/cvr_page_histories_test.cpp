// A line's dated entries through its history dialogs, as a user: costs to date, budget
// adjustments and client variations, against the local backend.
#include "cvr_dialog_test_page.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QToolButton>

namespace corvane::cvr {
namespace {
namespace CORVANE_UNIT_ID {

using namespace Qt::Literals::StringLiterals;
using testing::awaitTask;
using testing::cvrTestLine;
using testing::waitFor;

// Runs without suspending, so the task is already finished when the page receives it and no picker
// window has to be driven. Whatever is passed in counts as the user's choice.
QCoro::Task<std::optional<QDate>> pickedAtOnce(std::optional<QDate> date) {
    co_return date;
}

// Three approved variations: one allocated to Roofing, one allocated to it for its value only,
// and one of the Plumbing trade with the earliest B/Q reference.
Json statementWithVariations() {
    // The three differ in what the dialogs look at. v1 is allocated to the roof line and has a
    // response date and a value of its own. v2 is allocated to it too, but marked value_only and
    // undated. v3 has no allocation, just a cost trade that is not the line's. VO-001 belongs to
    // v3, so an order by reference alone would put it first.
    return Json{{"variations",
                 Json::array({Json{{"id", "v1"},
                                   {"status", "approved"},
                                   {"description", "Extra flashing"},
                                   {"bq_ref", "VO-002"},
                                   {"client_responded_at", "2024-04-10"},
                                   {"add", 60},
                                   {"cvr_allocations", Json::array({Json{{"id", "a1"},
                                                                         {"cvr_line_id", "roof"},
                                                                         {"cvr_line_description", "Roofing"},
                                                                         {"amount", 60}}})}},
                              Json{{"id", "v2"},
                                   {"status", "approved"},
                                   {"description", "Client upgrade"},
                                   {"bq_ref", "VO-003"},
                                   {"cvr_allocations", Json::array({Json{{"id", "a2"},
                                                                         {"cvr_line_id", "roof"},
                                                                         {"cvr_line_description", "Roofing"},
                                                                         {"amount", 40},
                                                                         {"value_only", true}}})}},
                              Json{{"id", "v3"},
                                   {"status", "agreed"},
                                   {"description", "Gutter change"},
                                   {"bq_ref", "VO-001"},
                                   {"cost_trade", "Plumbing"},
                                   {"add", 30}}})}};
}

// Drives the real dialogs by object name: a test starts a show… task, finds the dialog, types and
// clicks in it, then compares the widgets with the record behind the page. The task has to be kept
// until the dialog is closed and then awaited.
class CvrPageHistoriesTest : public testing::CvrDialogTestPage {
protected:
    // Roofing (Subcontractors, £500 budget, £100.00 spent before entries were kept) and Bricks.
    CvrPageController& openWithLines(const Json& statement = Json::object()) {
        const QString projectId = m_company.project();
        // The statement has to be in the store before open() loads the project. An empty one
        // writes nothing.
        if (!statement.empty()) {
            m_company.storeRow(projectId, statement);
        }
        CvrPageController::Options options;
        // Keeps the options the dialog asked with, for the test to check, and answers 3 May 2024
        // each time.
        options.pickDate = [this](CorvaneDatePickerOptions picker) {
            m_picker = picker;
            return pickedAtOnce(QDate(2024, 5, 3));
        };
        CvrPageController& page = open(projectId, std::move(options));
        CvrRecord& record = *page.openRecord();
        // Amounts here are in pence, so 50000 is the £500 budget. Bricks is given no amount and
        // starts with nothing to explain.
        record.lines = {cvrTestLine(u"roof"_s, CvrSection::subcontractors, u"Roofing"_s, 50000),
                        cvrTestLine(u"bricks"_s, CvrSection::materials, u"Bricks"_s)};
        // The cost is set without any entry behind it, which is what makes the cost history show
        // an opening row for £100.00.
        record.lines[0].actualCost = CvrMoney::fromPence(10000);
        // The record was edited directly, so the page has to be told before a dialog is opened on
        // it.
        page.changed();
        return page;
    }
    // Looks the line up afresh on each call, so a check made after an edit sees the current
    // record. It needs m_controller, so it cannot be used once a test has reset that.
    const CvrCostLine& roof() const { return m_controller->record()->lines[0]; }
    // Gives null for a name the dialog does not have; type() uses the result unchecked, so its
    // names must exist.
    static QLineEdit* field(QDialog* dialog, const QString& name) {
        return dialog->findChild<QLineEdit*>(name);
    }
    // Selecting first makes the first key replace the old text. The keys arrive one by one, so a
    // field that acts on editing also sees the partial texts: "50" is seen as "5" and then as
    // "50".
    static void type(QDialog* dialog, const QString& name, const QString& text) {
        QLineEdit* edit = field(dialog, name);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // Each listed row as its texts joined by "|", with "x" when it can be deleted.
    static QStringList rows(QDialog* dialog) {
        QStringList shown;
        for (QWidget* row : dialog->findChildren<QWidget*>(u"cvrHistoryRow"_s)) {
            // isVisibleTo asks whether the row would show within the dialog, so rows that are
            // hidden but still children are left out.
            if (!row->isVisibleTo(dialog)) {
                continue;
            }
            QStringList texts;
            for (QLabel* label : row->findChildren<QLabel*>()) {
                texts << label->text();
            }
            // A linked or opening row has no delete button and so no "x". A deletable cost reads
            // "03/05/2024|Acme Roofing|INV-7|credit note|-£20.00 x".
            shown << texts.join(u'|') +
                         (row->findChild<QToolButton*>(u"deleteEntry"_s) ? u" x"_s : QString());
        }
        return shown;
    }
    // The index counts visible rows from the top, opening and linked rows included, just as rows()
    // lists them. It must point at a row marked "x", since the others have no button to click.
    static void deleteRow(QDialog* dialog, int index) {
        QList<QWidget*> shown;
        for (QWidget* row : dialog->findChildren<QWidget*>(u"cvrHistoryRow"_s)) {
            if (row->isVisibleTo(dialog)) {
                shown << row;
            }
        }
        // A failed ASSERT returns from this helper before the list is indexed, but the calling
        // test carries on.
        ASSERT_LT(index, shown.size());
        QTest::mouseClick(shown[index]->findChild<QToolButton*>(u"deleteEntry"_s), Qt::LeftButton);
    }
    static QStringList suggestions(QDialog* dialog) {
        QStringList shown;
        for (QPushButton* button : dialog->findChildren<QPushButton*>(u"cvrHistorySuggestion"_s)) {
            if (button->isVisibleTo(dialog)) {
                shown << button->text();
            }
        }
        return shown;
    }
    // A widget that was never created counts as not shown, so an EXPECT_FALSE on this holds for
    // both a missing and a hidden one.
    static bool shows(QDialog* dialog, const QString& name) {
        auto* widget = dialog->findChild<QWidget*>(name);
        return widget && widget->isVisibleTo(dialog);
    }

    // Empty until a date button is clicked, then the options of the latest request.
    std::optional<CorvaneDatePickerOptions> m_picker;
};

// Follows one line through its sums: £100.00 held, a £20.00 credit added and later deleted, with
// the £500 budget deciding the forecast until the user types one.
TEST_F(CvrPageHistoriesTest, costsAreAddedOverWhatTheLineHeldAndTheFieldsFollowTheUsersTyping) {
    CvrPageController& page = openWithLines();
    // The call returns here with the dialog open and the task suspended. It finishes after Done,
    // which is why it is awaited at the end.
    QCoro::Task<void> showing = page.showCostHistory(roof());
    QDialog* dialog = dialogNamed(u"cvrHistoryDialog"_s);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(textOf(dialog, u"cvrHistoryTitle"_s), u"Roofing \u00b7 cost history"_s);
    EXPECT_TRUE(
        textOf(dialog, u"cvrHistoryPanel"_s).startsWith(u"Add each invoice, payment or cost adjustment"_s));
    EXPECT_EQ(field(dialog, u"cvrHistoryAccrual"_s)->text(), u"0.00"_s);
    // £500 budget less £100 spent and nothing accrued.
    EXPECT_EQ(field(dialog, u"cvrHistoryForecast"_s)->text(), u"400.00"_s);
    // The opening row ends without an "x": it stands for the total the entries do not explain, so
    // there is no entry to delete.
    EXPECT_EQ(rows(dialog),
              QStringList{u"Opening|Opening / brought-forward cost|Existing CVR value|\u2014|£100.00"_s});
    EXPECT_TRUE(shows(dialog, u"cvrHistoryHeader"_s));
    EXPECT_EQ(textOf(dialog, u"cvrHistoryFooterValue"_s), u"£100.00"_s);

    // The date comes from the picker; nothing typed as an amount is refused and kept.
    click(dialog, u"cvrHistoryDate"_s);
    // The chosen date comes back through a task, so the button's text is waited for instead of
    // read at once.
    waitFor([&] { return dialog->findChild<QPushButton*>(u"cvrHistoryDate"_s)->text() == u"03/05/2024"_s; });
    ASSERT_TRUE(m_picker);
    EXPECT_EQ(m_picker->helpText, u"COST ENTRY DATE"_s);
    EXPECT_EQ(m_picker->firstDate, QDate(2000, 1, 1));
    EXPECT_EQ(m_picker->lastDate, QDate(2100, 1, 1));
    type(dialog, u"cvrHistoryDescription"_s, u"Acme Roofing"_s);
    type(dialog, u"cvrHistoryReference"_s, u"INV-7"_s);
    // Description and reference are filled in but the amount is still empty, so this add must fail
    // on the amount alone.
    click(dialog, u"cvrHistoryAdd"_s);
    EXPECT_TRUE(shows(dialog, u"cvrHistoryError"_s));
    EXPECT_EQ(textOf(dialog, u"cvrHistoryError"_s), u"Enter an amount above or below zero."_s);
    EXPECT_EQ(field(dialog, u"cvrHistoryReference"_s)->text(), u"INV-7"_s);
    shoot(dialog, u"cvr_history_cost_error"_s);

    type(dialog, u"cvrHistoryAmount"_s, u"-20"_s);
    // The spaces around the note are there to be trimmed; the row below reads "credit note".
    type(dialog, u"cvrHistoryNotes"_s, u" credit note "_s);
    click(dialog, u"cvrHistoryAdd"_s);
    // 10000 - 2000 pence: a negative amount is a credit and lowers the cost.
    EXPECT_EQ(roof().actualCostPence(), 8000);
    EXPECT_EQ(rows(dialog),
              (QStringList{u"Opening|Opening / brought-forward cost|Existing CVR value|\u2014|£100.00"_s,
                           u"03/05/2024|Acme Roofing|INV-7|credit note|-£20.00 x"_s}));
    EXPECT_EQ(textOf(dialog, u"cvrHistoryFooterValue"_s), u"£80.00"_s);
    EXPECT_FALSE(shows(dialog, u"cvrHistoryError"_s));
    // The description stays for the next entry, while the fields named below are emptied.
    EXPECT_EQ(field(dialog, u"cvrHistoryDescription"_s)->text(), u"Acme Roofing"_s);
    for (const char* cleared : {"cvrHistoryReference", "cvrHistoryAmount", "cvrHistoryNotes"}) {
        EXPECT_TRUE(field(dialog, QString::fromLatin1(cleared))->text().isEmpty()) << cleared;
    }
    // The forecast behind the field moved with the cost; the field keeps what it opened with.
    EXPECT_EQ(roof().forecastToCompletePence(), 42000);
    EXPECT_EQ(field(dialog, u"cvrHistoryForecast"_s)->text(), u"400.00"_s);
    shoot(dialog, u"cvr_history_cost"_s);

    // The accrual rewrites the forecast field until the forecast is typed in itself.
    type(dialog, u"cvrHistoryAccrual"_s, u"50"_s);
    // £500 budget less £80 spent less £50 accrued. Accrual edits apply as they are typed, without
    // Add.
    EXPECT_EQ(field(dialog, u"cvrHistoryForecast"_s)->text(), u"370.00"_s);
    EXPECT_TRUE(roof().accrualManualOverride);
    // From here the forecast is the user's. Without that rule the next accrual would turn the
    // field into 360.00, which is 500 - 80 - 60.
    type(dialog, u"cvrHistoryForecast"_s, u"300"_s);
    type(dialog, u"cvrHistoryAccrual"_s, u"60"_s);
    // The text stays "300", not "300.00": the dialog does not reformat what is being typed.
    EXPECT_EQ(field(dialog, u"cvrHistoryForecast"_s)->text(), u"300"_s);
    EXPECT_EQ(roof().accruedCostPence(), 6000);
    EXPECT_EQ(roof().forecastToCompletePence(), 30000);
    EXPECT_TRUE(roof().forecastManualOverride);

    // Row 0 is the opening row, so row 1 is the credit note.
    deleteRow(dialog, 1);
    waitFor([&] { return rows(dialog).size() == 1; });
    // Taking the -£20.00 entry away gives back the £100.00 held before it, and the opening total
    // is untouched.
    EXPECT_EQ(roof().actualCostPence(), 10000);
    EXPECT_TRUE(roof().costEntries.isEmpty());
    // The history edits the record in memory, so the page still has something to save.
    EXPECT_FALSE(page.isSaved());
    click(dialog, u"cvrHistoryDone"_s);
    awaitTask(std::move(showing));
}

TEST_F(CvrPageHistoriesTest, anAmountThatDoesNotReadIsRefusedWhereItWasTypedAndNothingIsAdded) {
    CvrPageController& page = openWithLines();
    QCoro::Task<void> showing = page.showCostHistory(roof());
    QDialog* dialog = dialogNamed(u"cvrHistoryDialog"_s);
    ASSERT_NE(dialog, nullptr);
    // Shorthand is refused outright: "12k" must not be taken as 12 or as 12,000.
    for (const char* typed : {"12k", "1.5m", "ten"}) {
        type(dialog, u"cvrHistoryAmount"_s, QString::fromUtf8(typed));
        click(dialog, u"cvrHistoryAdd"_s);
        EXPECT_TRUE(shows(dialog, u"cvrHistoryError"_s)) << typed;
        EXPECT_EQ(textOf(dialog, u"cvrHistoryError"_s), u"Enter the value in pounds, for example 1,845,000"_s) << typed;
        EXPECT_EQ(field(dialog, u"cvrHistoryAmount"_s)->text(), QString::fromUtf8(typed)) << "kept to be mended";
        EXPECT_TRUE(roof().costEntries.isEmpty()) << typed;
        EXPECT_EQ(roof().actualCostPence(), 10000) << typed;
    }
    // A pound sign and thousands comma do read: £1,200.50 is 120050 pence, on top of the 10000
    // already held.
    type(dialog, u"cvrHistoryAmount"_s, u"£1,200.50"_s);
    click(dialog, u"cvrHistoryAdd"_s);
    EXPECT_EQ(roof().actualCostPence(), 130050);
    EXPECT_FALSE(shows(dialog, u"cvrHistoryError"_s));

    // An accrual or forecast that does not read leaves the line as it was.
    QApplication::clipboard()->setText(u"12k"_s);
    field(dialog, u"cvrHistoryAccrual"_s)->selectAll();
    field(dialog, u"cvrHistoryAccrual"_s)->paste();
    EXPECT_TRUE(shows(dialog, u"cvrHistoryError"_s));
    EXPECT_EQ(roof().accruedCostPence(), 0);
    // A refused text must not mark the accrual as the user's own either, or later recalculation
    // would treat it as typed.
    EXPECT_FALSE(roof().accrualManualOverride);
    type(dialog, u"cvrHistoryAccrual"_s, u"£1,000"_s);
    EXPECT_FALSE(shows(dialog, u"cvrHistoryError"_s));
    EXPECT_EQ(roof().accruedCostPence(), 100000);
    click(dialog, u"cvrHistoryDone"_s);
    awaitTask(std::move(showing));
}

TEST_F(CvrPageHistoriesTest, totalsThatTheirEntriesExplainInPenceShowNoOpeningRow) {
    CvrPageController& page = openWithLines();
    CvrCostLine& bricks = page.openRecord()->lines[1];
    // A zero total with no entries leaves nothing to explain, so the empty message stands in place
    // of the header and rows.
    QCoro::Task<void> empty = page.showCostHistory(bricks);
    QDialog* dialog = dialogNamed(u"cvrHistoryDialog"_s);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(textOf(dialog, u"cvrHistoryEmpty"_s), u"No costs have been entered for this line."_s);
    EXPECT_FALSE(shows(dialog, u"cvrHistoryHeader"_s));
    dialog->reject();
    awaitTask(std::move(empty));
    // The next dialog has the same object name, so this one must be gone before it is looked up.
    waitForNoDialog();

    // 0.1 + 0.2 as pounds is not 0.3, but the pence agree.
    for (const double amount : {0.1, 0.2}) {
        CvrCostEntry entry;
        entry.id = QString::number(amount);
        entry.date = QDate(2024, 1, 1);
        entry.amount = CvrMoney::fromPounds(amount);
        page.openRecord()->lines[1].addCostEntry(entry);
    }
    // Set for the last dialog in this test. It is a budget adjustment, so the cost history opened
    // next must still list just its two entries.
    page.openRecord()->lines[1].approvedChanges = CvrMoney::fromPence(1000);
    QCoro::Task<void> agreeing = page.showCostHistory(page.record()->lines[1]);
    dialog = dialogNamed(u"cvrHistoryDialog"_s);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(rows(dialog).size(), 2);
    EXPECT_FALSE(rows(dialog).join(u'/').contains(u"Opening"_s));
    click(dialog, u"cvrHistoryDone"_s);
    awaitTask(std::move(agreeing));
    waitForNoDialog();

    // A budget adjustment total held before entries were kept is an opening row.
    QCoro::Task<void> adjustments = page.showApprovedChangeHistory(page.record()->lines[1]);
    dialog = dialogNamed(u"cvrHistoryDialog"_s);
    ASSERT_NE(dialog, nullptr);
    // The empty text between the last two bars is the fourth column, which the cost history fills
    // with a dash.
    EXPECT_EQ(rows(dialog),
              QStringList{u"Opening|Opening / brought-forward adjustment|Existing CVR value||£10.00"_s});
    EXPECT_EQ(textOf(dialog, u"cvrHistoryFooter"_s), u"Budget adjustments £10.00"_s);
    // This project was stored without variations, so there is nothing to suggest.
    EXPECT_FALSE(shows(dialog, u"cvrHistorySuggestionsHeading"_s));
    dialog->reject();
    awaitTask(std::move(adjustments));
}

TEST_F(CvrPageHistoriesTest, aSuggestedVariationIsTakenIntoAnAdjustmentAndComesBackWhenItIsRemoved) {
    CvrPageController& page = openWithLines(statementWithVariations());
    QCoro::Task<void> showing = page.showApprovedChangeHistory(roof());
    QDialog* dialog = dialogNamed(u"cvrHistoryDialog"_s);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(textOf(dialog, u"cvrHistoryTitle"_s), u"Roofing \u00b7 budget adjustments"_s);
    EXPECT_EQ(textOf(dialog, u"cvrHistoryEmpty"_s), u"No budget adjustments have been entered."_s);
    EXPECT_TRUE(shows(dialog, u"cvrHistorySuggestionsHeading"_s));
    // The line's own allocation comes first although VO-001 sorts before VO-002. v2 is missing
    // because a value-only allocation brings no budget, and v3 is offered even though its trade is
    // not Roofing.
    const QStringList offered = {u"VO-002 \u00b7 Roofing\nExtra flashing \u00b7 client £60.00"_s,
                                 u"VO-001 \u00b7 Plumbing\nGutter change \u00b7 client £30.00"_s};
    EXPECT_EQ(suggestions(dialog), offered);

    click(dialog, u"cvrHistoryAdd"_s);
    EXPECT_EQ(textOf(dialog, u"cvrHistoryError"_s),
              u"Enter a description and a positive or negative budget adjustment."_s);
    // Takes the VO-002 suggestion, which fills the fields but adds nothing yet.
    click(dialog, u"cvrHistorySuggestion"_s);
    EXPECT_EQ(field(dialog, u"cvrHistoryDescription"_s)->text(), u"Extra flashing"_s);
    EXPECT_EQ(field(dialog, u"cvrHistoryReference"_s)->text(), u"VO-002"_s);
    EXPECT_EQ(dialog->findChild<QPushButton*>(u"cvrHistoryDate"_s)->text(), u"10/04/2024"_s);
    // The £60.00 is what the client pays, not the budget, so the amount is left for the user. The
    // £45 typed next shows that the two may differ.
    EXPECT_TRUE(field(dialog, u"cvrHistoryAmount"_s)->text().isEmpty());
    type(dialog, u"cvrHistoryAmount"_s, u"45"_s);
    shoot(dialog, u"cvr_history_budget_suggestion"_s);
    click(dialog, u"cvrHistoryAdd"_s);

    ASSERT_EQ(roof().approvedChangeEntries.size(), 1);
    // Copied, because the list it comes from changes later in the test.
    const CvrApprovedChangeEntry added = roof().approvedChangeEntries[0];
    // The key names both the variation and the allocation, which ties the entry to the exact
    // suggestion it came from.
    EXPECT_EQ(added.sourceKey, u"variation::v1:allocation:a1"_s);
    EXPECT_EQ(added.clientApprovedValue, CvrMoney::fromPence(6000));
    EXPECT_EQ(added.date, QDate(2024, 4, 10));
    EXPECT_EQ(roof().approvedChangesPence(), 4500);
    EXPECT_EQ(rows(dialog), QStringList{u"10/04/2024|Extra flashing|VO-002|Client value £60.00|£45.00 x"_s});
    // A suggestion that an entry already uses is no longer offered, so it cannot be taken twice.
    EXPECT_EQ(suggestions(dialog), QStringList{offered[1]});
    EXPECT_EQ(textOf(dialog, u"cvrHistoryFooter"_s), u"Budget adjustments £45.00"_s);
    // Here the description is emptied after adding, unlike in the cost history.
    EXPECT_TRUE(field(dialog, u"cvrHistoryDescription"_s)->text().isEmpty());
    shoot(dialog, u"cvr_history_budget"_s);

    // A plain adjustment added next carries no source.
    type(dialog, u"cvrHistoryDescription"_s, u"Scaffold saving"_s);
    type(dialog, u"cvrHistoryAmount"_s, u"-5"_s);
    click(dialog, u"cvrHistoryAdd"_s);
    ASSERT_EQ(roof().approvedChangeEntries.size(), 2);
    // A key left over from the suggestion would tie the scaffold saving to v1 as well.
    EXPECT_FALSE(roof().approvedChangeEntries[1].sourceKey);

    // The saving is listed above the flashing although it was added second, so row 1 is the
    // flashing. Deleting it leaves 4500 - 500 - 4500 = -500 pence.
    deleteRow(dialog, 1);
    waitFor([&] { return suggestions(dialog).size() == 2; });
    EXPECT_EQ(suggestions(dialog), offered);
    EXPECT_EQ(roof().approvedChangesPence(), -500);
    click(dialog, u"cvrHistoryDone"_s);
    awaitTask(std::move(showing));
}

TEST_F(CvrPageHistoriesTest, clientVariationsListTheLinkedAllocationsAboveTheManualEntries) {
    CvrPageController& page = openWithLines(statementWithVariations());
    QCoro::Task<void> showing = page.showClientVariationHistory(roof());
    QDialog* dialog = dialogNamed(u"cvrHistoryDialog"_s);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(textOf(dialog, u"cvrHistoryTitle"_s), u"Roofing \u00b7 client variations"_s);
    // The value-only v2 counts here, since this dialog is about client value. It has no response
    // date, so "Opening" stands in the date column. v3 has no allocation to this line and is
    // absent. Neither row has an "x", because linked values are not deleted here.
    const QStringList linked = {
        u"10/04/2024|Extra flashing|VO-002|Financial Statement \u00b7 linked|£60.00"_s,
        u"Opening|Client upgrade|VO-003|Financial Statement \u00b7 linked|£40.00"_s};
    EXPECT_EQ(rows(dialog), linked);

    click(dialog, u"cvrHistoryDate"_s);
    EXPECT_EQ(m_picker->helpText, u"CLIENT VARIATION DATE"_s);
    // The amount reads but the description is empty, so the add is refused. The typed -25 stays
    // and is used by the second add.
    type(dialog, u"cvrHistoryAmount"_s, u"-25"_s);
    click(dialog, u"cvrHistoryAdd"_s);
    EXPECT_EQ(textOf(dialog, u"cvrHistoryError"_s),
              u"Enter a description and a client value above or below zero."_s);
    shoot(dialog, u"cvr_history_client_error"_s);
    type(dialog, u"cvrHistoryDescription"_s, u"Goodwill credit"_s);
    click(dialog, u"cvrHistoryAdd"_s);
    // The manual total leaves the linked £100.00 out.
    EXPECT_EQ(roof().manualClientVariationsPence(), -2500);
    // A missing reference shows as a dash, missing notes as an empty text.
    EXPECT_EQ(rows(dialog), linked + QStringList{u"03/05/2024|Goodwill credit|\u2014||-£25.00 x"_s});
    EXPECT_EQ(textOf(dialog, u"cvrHistoryFooter"_s),
              u"Linked £100.00 \u00b7 Manual -£25.00 \u00b7 Total £75.00"_s);
    shoot(dialog, u"cvr_history_client"_s);

    // The linked allocations fill rows 0 and 1, so the manual entry is row 2.
    deleteRow(dialog, 2);
    waitFor([&] { return rows(dialog).size() == 2; });
    EXPECT_TRUE(roof().clientVariationEntries.isEmpty());
    click(dialog, u"cvrHistoryDone"_s);
    awaitTask(std::move(showing));

    // Bricks has no variations of its own.
    QCoro::Task<void> bricks = page.showClientVariationHistory(page.record()->lines[1]);
    dialog = dialogNamed(u"cvrHistoryDialog"_s);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(textOf(dialog, u"cvrHistoryEmpty"_s), u"No client variations have been added."_s);
    dialog->reject();
    awaitTask(std::move(bricks));
}

TEST_F(CvrPageHistoriesTest, aHistoryLeftOpenWhenThePageGoesChangesNothing) {
    CvrPageController& page = openWithLines();
    QCoro::Task<void> showing = page.showCostHistory(roof());
    QDialog* dialog = dialogNamed(u"cvrHistoryDialog"_s);
    ASSERT_NE(dialog, nullptr);
    // Destroys the page while its history task is still suspended on the dialog. From here page
    // and roof() must not be touched, so the test works through the dialog alone.
    m_controller.reset();
    // Goes through each way the dialog could write to the line: adding an entry, typing an accrual
    // and closing with Done.
    type(dialog, u"cvrHistoryAmount"_s, u"10"_s);
    click(dialog, u"cvrHistoryAdd"_s);
    type(dialog, u"cvrHistoryAccrual"_s, u"5"_s);
    click(dialog, u"cvrHistoryDone"_s);
    // The task must still run to its end with its page gone, and without reporting a message.
    awaitTask(std::move(showing));
    EXPECT_TRUE(m_messages.isEmpty());
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::cvr
