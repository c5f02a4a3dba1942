// The operator's form for expenses, supplier credits and reserve pots, offscreen against the local
// backend: what a new entry starts with, each field's refusal, the save-time checks, the pot keys,
// a receipt refused and then retried on the same row, and archiving.
#include "features/admin/presentation/admin_business_records_panel.h"

#include "features/admin/data/platform_accounting_providers.h"

#include "core/backend/backend_test_client.h"
#include "core/state/provider_container.h"
#include "features/auth/data/auth_providers.h"
#include "support/platform/fake_file_dialogs.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace corvane::admin {
namespace {
namespace CORVANE_UNIT_ID {

using testing::BackendFixture;
using testing::TestUser;

// The dialog runs here against the local backend through a repository whose client carries an
// administrator's token. What was stored is read back with plain SQL through the fixture, not
// through the dialog or the repository, so a check on a row does not depend on the code that wrote
// it.
class BusinessRecordDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both tables and the receipts bucket start empty because the tests count whole tables,
        // for example "0" rows after the refusals and "1" after a retry. A row left by an earlier
        // test would break those counts.
        fixture.execute(QStringLiteral(
            "DELETE FROM storage.objects WHERE bucket_id = 'platform-accounting-receipts';"
            "DELETE FROM public.platform_accounting_expenses; DELETE FROM public.platform_accounting_reserve_pots;"));
        admin = fixture.createUser(QStringLiteral("records-admin"));
        fixture.makePlatformAdmin(admin);
        client = testing::makeClient();
        testing::callAs(*client, admin.token);
        repository = std::make_shared<PlatformAccountingRepository>(*client);
    }
    void TearDown() override {
        // The dialog is created without a parent, so the fixture has to delete it. The pointer is
        // null in a test that never called open(), and deleting null does nothing.
        delete dialog;
    }

    // Replaces the dialog of the previous step, so one test can go through many forms. `pot`
    // chooses between the pot form and the expense form, and leaving out `record` opens a new
    // entry.
    BusinessRecordDialog* open(bool pot, std::optional<Json> record = std::nullopt) {
        delete dialog;
        dialog = new BusinessRecordDialog(repository, pot, std::move(record));
        // Cleared after the previous dialog is gone and before the new one is connected, so an
        // earlier result cannot be taken for the new dialog's.
        finished.reset();
        // The dialog is also the context object of the connection, so the connection ends with the
        // dialog while the lambda writes into the fixture.
        QObject::connect(dialog, &QDialog::finished, dialog, [this](int result) { finished = result; });
        dialog->show();
        EXPECT_TRUE(testing::waitFor([&] { return dialog->isVisible(); }));
        return dialog;
    }
    // Sets the text directly, without key events. `column` is the database column name, the same
    // name under which the stored row is checked later.
    void type(const QString& column, const QString& text) {
        dialog->setFieldText(column, text);
    }
    // Presses Save and waits until the dialog closes or shows why it did not.
    void pressSave() {
        // A form that is refused before any saving starts meets the second half of the condition
        // at once; a save that does start is waited for until it closes the dialog or gives up.
        // Both outcomes end the wait, so callers look at `finished` afterwards to tell them apart.
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        EXPECT_TRUE(testing::waitFor([&] { return finished || !dialog->isSaving(); }));
    }
    QString errorLine() const {
        // A hidden label counts as no error, whatever text it still holds.
        return dialog->errorLabel()->isVisible() ? dialog->errorLabel()->text() : QString();
    }
    QString fieldMessage(const QString& column) const {
        // A column without an error label and a label that is hidden both give an empty string.
        QLabel* label = dialog->fieldError(column);
        return label && label->isVisible() ? label->text() : QString();
    }
    Json storedExpense(const QString& id) const {
        // No row gives a null Json, so callers can tell "nothing was stored" with is_null() and
        // "stored" with is_object().
        const Json rows = fixture.sql(QStringLiteral("SELECT * FROM public.platform_accounting_expenses WHERE id = $1"), {id});
        return rows.empty() ? Json() : rows[0];
    }
    Json storedPot(const QString& key) const {
        // Looked up by key and not by id, so a test can check which id the row under that key has.
        const Json rows = fixture.sql(QStringLiteral("SELECT * FROM public.platform_accounting_reserve_pots WHERE pot_key = $1"), {key});
        return rows.empty() ? Json() : rows[0];
    }
    QString count(const char* table) const {
        // The table name is joined into the text because SQL parameters stand for values, not for
        // table names. The count comes back as text, which is why callers compare it with "0" or
        // "1".
        return fixture.sqlValue(QStringLiteral("SELECT count(*) FROM public.") + QLatin1String(table));
    }

    BackendFixture fixture;
    TestUser admin;
    // Declared before the repository that is built on it, so it is destroyed after the repository.
    std::unique_ptr<backend::SupabaseClient> client;
    std::shared_ptr<PlatformAccountingRepository> repository;
    // Becomes null by itself if the dialog is destroyed elsewhere, so the deletes in open() and
    // TearDown() cannot hit a dead object.
    QPointer<BusinessRecordDialog> dialog;
    // Empty while the dialog is open, then the QDialog result code. Comparing an empty value with
    // QDialog::Accepted gives false, so the comparison also fails for a dialog that never closed.
    std::optional<int> finished;
};

// Goes through showBusinessRecordDialog and a provider container instead of open(), so the answer
// handed back to the caller is covered along with the form.
TEST_F(BusinessRecordDialogTest, theUserOpensANewExpenseWithItsDefaultsAndSavesTheRow) {
    QWidget window;
    window.resize(900, 800);
    window.show();
    ProviderContainer container;
    container.overrideWithValue(auth::supabaseProvider, client.get());
    std::optional<bool> saved;
    // The coroutine reaches its captures through this lambda object, so the lambda has to stay
    // alive while the coroutine is suspended. Holding it in a local variable does that; a
    // temporary called on the spot would be gone by then.
    auto opening = [&]() -> QCoro::Task<void> {
        const bool answer = co_await showBusinessRecordDialog(&window, container, false, std::nullopt);
        saved = answer;
    };
    // Not awaited: the coroutine runs up to the open dialog and stays there while the test drives
    // the form. `saved` is set when it resumes.
    opening();
    QDialog* shown = testing::waitForDialog(&window, "businessRecordDialog");
    ASSERT_NE(shown, nullptr);
    auto* form = qobject_cast<BusinessRecordDialog*>(shown);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Corvane \u00B7 Expense or supplier credit"));
    EXPECT_EQ(form->fieldText(QStringLiteral("invoice_date")), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(form->fieldText(QStringLiteral("vat_pence")), QStringLiteral("0.00"));
    EXPECT_EQ(form->fieldText(QStringLiteral("category")), QStringLiteral("Other"));
    EXPECT_EQ(form->fieldText(QStringLiteral("original_currency")), QStringLiteral("GBP"));
    EXPECT_EQ(form->paidSwitch()->text(), QStringLiteral("Paid"));
    EXPECT_FALSE(form->isFieldShown(QStringLiteral("paid_date")));
    // A new entry has neither button at all, so the pointers are null and not merely hidden
    // widgets.
    EXPECT_EQ(form->archiveButton(), nullptr);
    EXPECT_EQ(form->downloadButton(), nullptr);
    testing::saveScreenshot(form, QStringLiteral("business_record_expense_new"));

    // The spaces around the name must not reach the row, which is checked below as "Acme
    // Supplies".
    form->setFieldText(QStringLiteral("supplier"), QStringLiteral("  Acme Supplies "));
    form->setFieldText(QStringLiteral("net_pence"), QStringLiteral("125.50"));
    // The entry has its id before it is saved. It is read now because the form may no longer exist
    // once the dialog has closed.
    const QString id = form->recordId();
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(testing::waitFor([&] { return saved.has_value(); }));
    EXPECT_TRUE(*saved);
    const Json row = storedExpense(id);
    ASSERT_TRUE(row.is_object());
    EXPECT_EQ(json::textOr(row["supplier"]), QStringLiteral("Acme Supplies"));
    EXPECT_EQ(json::textOr(row["entry_kind"]), QStringLiteral("expense"));
    EXPECT_FALSE(row["is_paid"].get<bool>());
    EXPECT_TRUE(row["paid_date"].is_null());
    EXPECT_TRUE(row["due_date"].is_null());
    // The text comparison alone does not show whether the column is null, so the next check asks
    // for a string: an empty reference is stored as empty text, while the empty dates above are
    // stored as null.
    EXPECT_EQ(json::textOr(row["invoice_reference"]), QString());
    EXPECT_TRUE(row["invoice_reference"].is_string());
    // 125.50 pounds are stored as 12550 whole pence.
    EXPECT_EQ(row["net_pence"].get<qint64>(), 12550);
    // The untouched "0.00" is a figure and is stored as 0. Recoverable VAT was left empty and is
    // stored as null, so "none" and "not stated" stay apart.
    EXPECT_EQ(row["vat_pence"].get<qint64>(), 0);
    EXPECT_TRUE(row["recoverable_vat_pence"].is_null());
}

TEST_F(BusinessRecordDialogTest, eachFieldShowsItsOwnRefusalAndNothingIsSaved) {
    struct Case {
        QString column;
        QString text;
        QString message;
    };
    // The dates cover three different refusals. "2025-2-3" lacks the leading zeros, so its form is
    // wrong; "2025-02-30" has the right form but no such day, and neither has 2027-02-29, as 2027
    // is not a leap year; "soon" gets a message of its own. For the amounts, "12.345" has a third
    // decimal and "-1" is below zero.
    const QList<Case> cases = {
        {QStringLiteral("supplier"), QStringLiteral("  "), QStringLiteral("Please enter Supplier")},
        {QStringLiteral("net_pence"), QStringLiteral("12.345"), QStringLiteral("Use pounds and pence, for example 125.50")},
        {QStringLiteral("vat_pence"), QStringLiteral("-1"), QStringLiteral("Use pounds and pence, for example 125.50")},
        {QStringLiteral("due_date"), QStringLiteral("2025-2-3"), QStringLiteral("Use YYYY-MM-DD")},
        {QStringLiteral("due_date"), QStringLiteral("2025-02-30"), QStringLiteral("This date does not exist")},
        {QStringLiteral("due_date"), QStringLiteral("2027-02-29"), QStringLiteral("This date does not exist")},
        {QStringLiteral("invoice_date"), QStringLiteral("2026-13-01"), QStringLiteral("This date does not exist")},
        {QStringLiteral("invoice_date"), QStringLiteral("2025-02-03x"), QStringLiteral("Use YYYY-MM-DD")},
        {QStringLiteral("due_date"), QStringLiteral("soon"), QStringLiteral("Enter a valid date as YYYY-MM-DD")},
        {QStringLiteral("original_currency"), QString(), QStringLiteral("Please enter Original currency (GBP / USD / EUR...)")},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message, since all cases fail on the same lines.
        SCOPED_TRACE((c.column + QLatin1Char('=') + c.text).toStdString());
        open(false);
        // The form is filled with a valid supplier and net amount first, and the case's text goes
        // in last. For the supplier and net cases it overwrites the valid value, so the refusal
        // comes from the one field under test.
        type(QStringLiteral("supplier"), QStringLiteral("Acme"));
        type(QStringLiteral("net_pence"), QStringLiteral("10"));
        type(c.column, c.text);
        pressSave();
        EXPECT_FALSE(finished);
        EXPECT_EQ(fieldMessage(c.column), c.message);
        if (c.column == QLatin1String("due_date") && c.text == QLatin1String("soon")) {
            QWidget* box = dialog->fieldBox(c.column);
            // The box has to grow to make room for the message; without the wait the screenshot
            // could catch it at its old height.
            EXPECT_TRUE(testing::waitFor([&] { return box->height() >= box->sizeHint().height(); }));
            testing::saveScreenshot(dialog, QStringLiteral("business_record_failed_validation"));
        }
    }
    // Checked once after the loop: had a single case stored a row, the count would no longer be 0.
    EXPECT_EQ(count("platform_accounting_expenses"), QStringLiteral("0"));

    // The payment date is asked for only while paid; its text waits while the switch is off.
    open(false);
    dialog->paidSwitch()->setChecked(true);
    EXPECT_TRUE(dialog->isFieldShown(QStringLiteral("paid_date")));
    type(QStringLiteral("paid_date"), QStringLiteral("2026-01-02"));
    dialog->paidSwitch()->setChecked(false);
    EXPECT_FALSE(dialog->isFieldShown(QStringLiteral("paid_date")));
    // The entry is chosen by its stored code and not by its label. The change of kind happens
    // while the switch is off, so the date must survive both the hiding and the new kind.
    dialog->entryKindBox()->setCurrentIndex(dialog->entryKindBox()->findData(QStringLiteral("supplier_credit")));
    EXPECT_EQ(dialog->paidSwitch()->text(), QStringLiteral("Credit settled / refunded"));
    dialog->paidSwitch()->setChecked(true);
    EXPECT_EQ(dialog->fieldText(QStringLiteral("paid_date")), QStringLiteral("2026-01-02"));
}

TEST_F(BusinessRecordDialogTest, saveChecksVatAndCurrencyAndStoresTheTypedFigures) {
    struct Case {
        QString recoverable;
        QString currency;
        QString gross;
        bool paid;
        QString errorLine;
    };
    // With VAT of 20 pounds, 20.00 recoverable is equal to it and passes, while 20.01 is one penny
    // more and is refused. "US" is one letter short; "usd" and "eur" pass and are stored in
    // capitals. "1,250" is read with its comma as 1250. An empty errorLine means the save must
    // succeed.
    const QList<Case> cases = {
        {QStringLiteral("20.00"), QStringLiteral("usd"), QStringLiteral("99.9"), false, {}},
        {QStringLiteral("20.01"), QStringLiteral("GBP"), {}, false,
         QStringLiteral("Could not finish saving. Reviewed recoverable VAT cannot exceed invoice VAT.")},
        {{}, QStringLiteral("US"), {}, false,
         QStringLiteral("Could not finish saving. Use a three-letter currency code, for example GBP or USD.")},
        {{}, QStringLiteral("eur"), QStringLiteral("1,250"), true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.recoverable + QLatin1Char('|') + c.currency + QLatin1Char('|') + c.gross).toStdString());
        open(false);
        type(QStringLiteral("supplier"), QStringLiteral("Acme"));
        type(QStringLiteral("net_pence"), QStringLiteral("100"));
        type(QStringLiteral("vat_pence"), QStringLiteral("20"));
        type(QStringLiteral("recoverable_vat_pence"), c.recoverable);
        type(QStringLiteral("original_currency"), c.currency);
        type(QStringLiteral("original_gross_amount"), c.gross);
        // Typed in the unpaid cases too, where the field is hidden. The row must then have a null
        // paid_date, so text left in a hidden field is not saved.
        type(QStringLiteral("paid_date"), QStringLiteral("2026-02-01"));
        dialog->paidSwitch()->setChecked(c.paid);
        const QString id = dialog->recordId();
        pressSave();
        EXPECT_EQ(errorLine(), c.errorLine);
        const Json row = storedExpense(id);
        if (!c.errorLine.isEmpty()) {
            EXPECT_FALSE(finished);
            // These refusals come before anything is written, unlike a refused receipt, which
            // leaves its expense stored.
            EXPECT_TRUE(row.is_null());
            // After a refusal the button must be usable again and show its usual label, so that
            // the operator can correct the entry and retry.
            EXPECT_TRUE(dialog->saveButton()->isEnabled());
            EXPECT_EQ(dialog->saveButton()->text(), QStringLiteral("Save"));
            continue;
        }
        // Ends the whole test and not just this case, because the checks below read values from a
        // row that would not be there.
        ASSERT_EQ(finished, QDialog::Accepted);
        ASSERT_TRUE(row.is_object());
        EXPECT_EQ(json::textOr(row["original_currency"]), c.currency.toUpper());
        if (c.paid) {
            EXPECT_EQ(json::textOr(row["paid_date"]), QStringLiteral("2026-02-01"));
            EXPECT_DOUBLE_EQ(row["original_gross_amount"].get<double>(), 1250);
            EXPECT_TRUE(row["recoverable_vat_pence"].is_null());
        } else {
            EXPECT_TRUE(row["paid_date"].is_null());
            EXPECT_DOUBLE_EQ(row["original_gross_amount"].get<double>(), 99.9);
            EXPECT_EQ(row["recoverable_vat_pence"].get<qint64>(), 2000);
        }
    }
}

TEST_F(BusinessRecordDialogTest, potsShowPenceAsPoundsAndSaveUnderTheirKeys) {
    // A stored pot with a zero target.
    const QString storedId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // A target of 0 and a missing target mean different things, so this pot has a target of zero.
    // Its balance of 950 pence must be shown as "9.50".
    const Json stored = {{"id", storedId.toStdString()}, {"pot_key", "vat"}, {"label", "VAT"}, {"scope", "company"},
                         {"target_pence", 0}, {"recorded_balance_pence", 950}, {"basis_note", "Quarterly"},
                         {"accountant_reviewed_date", nullptr}};
    testing::run(repository->savePot(stored));
    open(true, stored);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Corvane \u00B7 Reserve pot"));
    EXPECT_EQ(dialog->fieldText(QStringLiteral("target_pence")), QStringLiteral("0.00"));
    EXPECT_EQ(dialog->fieldText(QStringLiteral("recorded_balance_pence")), QStringLiteral("9.50"));
    EXPECT_TRUE(dialog->scopeBox()->isEnabled());
    testing::saveScreenshot(dialog, QStringLiteral("business_record_pot"));
    // Saved without any edit: the 0 shown as "0.00" must come back as 0 and not turn into null.
    pressSave();
    ASSERT_EQ(finished, QDialog::Accepted);
    EXPECT_EQ(storedPot(QStringLiteral("vat"))["target_pence"].get<qint64>(), 0);

    open(true, stored);
    // Clearing the field removes the target, so null is stored this time. The id compared below
    // shows that the row under "vat" is still the same one.
    type(QStringLiteral("target_pence"), QString());
    pressSave();
    ASSERT_EQ(finished, QDialog::Accepted);
    EXPECT_TRUE(storedPot(QStringLiteral("vat"))["target_pence"].is_null());
    EXPECT_EQ(json::textOr(storedPot(QStringLiteral("vat"))["id"]), storedId);

    // A standard pot without a row yet, prepared by the panel; its owner is fixed.
    const Json prepared = {{"pot_key", "dividend_tax"}, {"label", "Dividend tax"}, {"scope", "personal"}, {"basis_note", ""}};
    open(true, prepared);
    EXPECT_FALSE(dialog->scopeBox()->isEnabled());
    EXPECT_EQ(dialog->scopeBox()->currentData().toString(), QStringLiteral("personal"));
    // The prepared record has no id, so the dialog has to supply one. The row found under
    // "dividend_tax" must carry exactly that id.
    const QString freshId = dialog->recordId();
    EXPECT_FALSE(freshId.isEmpty());
    pressSave();
    ASSERT_EQ(finished, QDialog::Accepted);
    EXPECT_EQ(json::textOr(storedPot(QStringLiteral("dividend_tax"))["id"]), freshId);

    // A pot added from nothing takes a custom key made from its new id.
    open(true);
    type(QStringLiteral("label"), QStringLiteral("Rainy day"));
    dialog->scopeBox()->setCurrentIndex(dialog->scopeBox()->findData(QStringLiteral("personal")));
    type(QStringLiteral("accountant_reviewed_date"), QStringLiteral("2026-04-05"));
    // The key follows from the record's id, so two pots with the same label get different keys. It
    // is read before saving because it is needed to find the row.
    const QString customKey = dialog->potKey();
    EXPECT_EQ(customKey, QStringLiteral("custom_") + dialog->recordId());
    pressSave();
    ASSERT_EQ(finished, QDialog::Accepted);
    const Json custom = storedPot(customKey);
    EXPECT_EQ(json::textOr(custom["scope"]), QStringLiteral("personal"));
    EXPECT_EQ(json::textOr(custom["accountant_reviewed_date"]), QStringLiteral("2026-04-05"));
    EXPECT_TRUE(custom["recorded_balance_pence"].is_null());
}

TEST_F(BusinessRecordDialogTest, aRefusedReceiptKeepsTheEntryAndASecondSaveUpdatesTheSameRow) {
    // Takes the place of the system's file dialog, so it has to be installed before the first
    // click on the attach button. Each answer() sets what the next click returns.
    const std::shared_ptr<testing::FakeFileOpenDialog> files = testing::FakeFileOpenDialog::install();
    open(false);
    type(QStringLiteral("supplier"), QStringLiteral("Printer Co"));
    type(QStringLiteral("net_pence"), QStringLiteral("40"));

    OpenedFile tooBig;
    tooBig.name = QStringLiteral("huge.pdf");
    // One byte over the limit. Only the stated size is set and `bytes` stays empty, so the refusal
    // has to come from the size and no large buffer is needed.
    tooBig.size = kReceiptMaxBytes + 1;
    files->answer({tooBig});
    QTest::mouseClick(dialog->attachButton(), Qt::LeftButton);
    ASSERT_TRUE(testing::waitFor([&] { return !errorLine().isEmpty(); }));
    EXPECT_EQ(errorLine(), QStringLiteral("Choose a readable PDF or image of 20 MB or less."));
    // The button still shows its prompt, so the refused file has not been taken as the receipt.
    EXPECT_EQ(dialog->attachButton()->text(), QStringLiteral("Attach private receipt (20 MB maximum)"));

    OpenedFile untyped;
    // No extension and no PDF content, yet it can be attached: the button takes its name and the
    // earlier error line disappears. Its type is refused later, during the save.
    untyped.name = QStringLiteral("receipt");
    untyped.bytes = QByteArray("not a pdf");
    files->answer({untyped});
    QTest::mouseClick(dialog->attachButton(), Qt::LeftButton);
    ASSERT_TRUE(testing::waitFor([&] { return dialog->attachButton()->text() == QLatin1String("receipt"); }));
    EXPECT_EQ(errorLine(), QString());
    const QString id = dialog->recordId();
    // The expense is stored before the receipt is dealt with, so a refused receipt leaves the
    // dialog open over a row that already exists.
    pressSave();
    EXPECT_FALSE(finished);
    EXPECT_EQ(errorLine(), QStringLiteral("Could not finish saving. Use a PDF, PNG, JPEG or WebP receipt. The expense itself has been saved."));
    EXPECT_TRUE(storedExpense(id).is_object());
    // A widget scrolled out of view still counts as visible. A non-empty visibleRegion() means
    // that part of the line can really be seen, which the screenshot needs.
    EXPECT_TRUE(testing::waitFor([&] { return !dialog->errorLabel()->visibleRegion().isEmpty(); }));
    testing::saveScreenshot(dialog, QStringLiteral("business_record_error_line"));

    OpenedFile pdf;
    pdf.name = QStringLiteral("Invoice.pdf");
    pdf.bytes = QByteArray("%PDF-1.4");
    files->answer({pdf});
    QTest::mouseClick(dialog->attachButton(), Qt::LeftButton);
    ASSERT_TRUE(testing::waitFor([&] { return dialog->attachButton()->text() == QLatin1String("Invoice.pdf"); }));
    type(QStringLiteral("notes"), QStringLiteral("second try"));
    pressSave();
    ASSERT_EQ(finished, QDialog::Accepted);
    // Still one row after two saves: the dialog kept its id, so the second save updated the entry
    // instead of adding another.
    EXPECT_EQ(count("platform_accounting_expenses"), QStringLiteral("1"));
    const Json row = storedExpense(id);
    EXPECT_EQ(json::textOr(row["notes"]), QStringLiteral("second try"));
    EXPECT_EQ(json::textOr(row["receipt_filename"]), QStringLiteral("Invoice.pdf"));
    // The first request is enough to check the filter offered to the operator. The file without an
    // extension got past it because the fake returns whatever it was given.
    EXPECT_EQ(files->requests().front().extensions,
              (QStringList{QStringLiteral("pdf"), QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("webp")}));
}

TEST_F(BusinessRecordDialogTest, archivingAStoredExpenseAsksFirstAndThenClosesTheDialog) {
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Saved together with a receipt, so the row has a receipt filename and the dialog offers the
    // download button.
    testing::run(repository->saveExpense(Json{{"id", id.toStdString()}, {"supplier", "Rent Ltd"}, {"category", "Premises"},
                                              {"invoice_date", "2026-01-31"}, {"net_pence", 50000}, {"vat_pence", 10000}},
                                         QByteArray("%PDF"), QStringLiteral("rent.pdf")));
    // The dialog gets the row as the database returns it, including the columns that the JSON
    // above left out, such as the receipt's filename.
    const Json stored = storedExpense(id);
    open(false, stored);
    ASSERT_NE(dialog->downloadButton(), nullptr);
    EXPECT_EQ(dialog->downloadButton()->text(), QStringLiteral("Download saved receipt: rent.pdf"));
    EXPECT_EQ(dialog->fieldText(QStringLiteral("net_pence")), QStringLiteral("500.00"));
    EXPECT_EQ(dialog->fieldText(QStringLiteral("invoice_date")), QStringLiteral("2026-01-31"));
    ASSERT_NE(dialog->archiveButton(), nullptr);

    QTest::mouseClick(dialog->archiveButton(), Qt::LeftButton);
    QDialog* question = testing::waitForDialog(dialog, "archiveExpenseDialog");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->findChild<QLabel*>(QStringLiteral("archiveExpenseMessage"))->text(),
              QStringLiteral("It will be excluded from future reports. Its saved history and receipt will be retained."));
    testing::saveScreenshot(question, QStringLiteral("business_record_archive_prompt"));
    QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("archiveExpenseCancel")), Qt::LeftButton);
    ASSERT_TRUE(testing::waitFor([&] { return !question->isVisible(); }));
    // Cancelling must change neither the row nor the dialog, which stays open for the second
    // attempt.
    EXPECT_TRUE(storedExpense(id)["archived_at"].is_null());
    EXPECT_FALSE(finished);

    QTest::mouseClick(dialog->archiveButton(), Qt::LeftButton);
    // The second click brings up a new question, so the pointer from the first round must not be
    // used again.
    question = testing::waitForDialog(dialog, "archiveExpenseDialog");
    ASSERT_NE(question, nullptr);
    QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("archiveExpenseConfirm")), Qt::LeftButton);
    ASSERT_TRUE(testing::waitFor([&] { return finished.has_value(); }));
    // Archiving closes the dialog with the same result as a successful save.
    EXPECT_EQ(finished, QDialog::Accepted);
    // The row is still there and archived_at is now set. A deleted row would fail this check as
    // well, because reading the column from a null Json gives null.
    EXPECT_FALSE(storedExpense(id)["archived_at"].is_null());
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::admin
