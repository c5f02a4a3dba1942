// The accounting slot of the operator console over the local backend, as the operator uses it
// from /admin: the period, a load, records changed in the dialog, exports through the save dialog
// and the preview, access withdrawn, and the business records lists. The bookkeeping tables are
// platform-wide: the tests clear them first and hold the bookkeeping lock.
#include "features/admin/presentation/admin_accounting_panel.h"
#include "features/admin/presentation/admin_business_records_panel.h"
#include "features/admin/presentation/admin_dashboard_page.h"

#include "backend/support/backend_fixture.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_client.h"
#include "core/navigation/page_navigator.h"
#include "core/pdf/pdf_preview_host.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_theme.h"
#include "features/admin/data/platform_accounting_providers.h"
#include "features/auth/data/auth_providers.h"
#include "support/fake_clock.h"
#include "support/layout_fit.h"
#include "support/platform/fake_file_dialogs.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"
#include "support/zone_scope.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <crypt.h>

#include <gtest/gtest.h>

namespace corvane::admin {
namespace {
namespace CORVANE_UNIT_ID {

using testing::BackendFixture;
using testing::TestUser;
using testing::waitFor;

class AccountingAddress final : public PageNavigator {
public:
    void go(const QString& location, std::any) override { shown = location; }
    bool pop() override { return false; }
    bool canPop() const override { return false; }
    QString location() const override { return shown; }
    QString shown = QStringLiteral("/admin");
};

// Takes every review it is shown, keeps its bytes, and saves through the save dialog when asked.
class RecordingPreview final : public PdfPreviewHost {
public:
    bool isMounted() const override { return true; }
    QCoro::Task<std::optional<bool>> showReview(PdfReviewRequest request) override {
        // Stored before the save is awaited, so non-empty bytes show that a review was opened, not
        // that its save is over. The tests therefore also wait for exporting() to turn false.
        bytes = request.bytes;
        if (saveOnShow && request.onSave) {
            saved = co_await request.onSave();
        }
        // The answer is the same whether or not anything was saved; the outcome of the save can be
        // read from saved alone.
        co_return false;
    }
    QByteArray bytes;
    bool saveOnShow = true;
    std::optional<QString> saved;
};

// Writes a known password's hash straight into the user's row and then signs in with that
// password, so the returned client holds a session obtained by a real sign-in. The caller owns the
// client.
std::unique_ptr<backend::SupabaseClient> signedIn(const BackendFixture& fixture, const TestUser& user) {
    // With no random bytes passed in, the library draws them itself, and a cost of 0 selects its
    // default. The setting string is allocated for the caller, hence the free below, which must
    // come after crypt_r has read it.
    char* setting = crypt_gensalt_ra("$y$", 0, nullptr, 0);
    // crypt_r needs this zeroed before its first use. Its result points into state, so the
    // QByteArray takes a copy.
    crypt_data state{};
    const QByteArray hash(crypt_r("Accounting-pass-1", setting, &state));
    free(setting);
    fixture.sql(
        QStringLiteral("UPDATE auth.users SET encrypted_password = $2 WHERE id = $1::uuid RETURNING id"),
        {user.id, QString::fromLatin1(hash)});
    auto client = testing::makeClient();
    // Works only after the update above, as the password it sends is the one just stored.
    testing::run(client->auth().signInWithPassword(user.email, QStringLiteral("Accounting-pass-1")));
    return client;
}

class AccountingConsoleBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Leftover rows would spoil the exact counts further down, such as seven pots or two
        // expenses.
        m_fixture.execute(
            QStringLiteral("DELETE FROM storage.objects WHERE bucket_id = 'platform-accounting-receipts';"
                           "DELETE FROM public.platform_accounting_expenses; DELETE FROM "
                           "public.platform_accounting_reserve_pots;"));
        m_operator = m_fixture.createUser(QStringLiteral("accounting-operator"));
        m_fixture.makePlatformAdmin(m_operator);
        // The console's own dark ground, which the records panel lies on in the console.
        CorvaneTheme::apply(&m_window, CorvaneTheme::dark());
        // Given the window as parent, the layout installs itself there; the open functions reach
        // it again through m_window.layout().
        new QVBoxLayout(&m_window);
        // Without margins the page can use the full window width, which the long-note test
        // compares with the page's own width.
        m_window.layout()->setContentsMargins(0, 0, 0, 0);
        m_window.resize(1280, 900);
        m_window.show();
    }
    // Both widgets were built on the container, so they go before it. They are also children of
    // m_window, which is destroyed later than the container and would otherwise delete them too
    // late. Deleting a panel that was not opened is a delete of null and does nothing.
    void TearDown() override {
        delete m_page.data();
        delete m_records.data();
        m_container.reset();
    }
    // The console at /admin with its accounting slot filled as the application fills it.
    AdminAccountingPanel* openConsole() {
        m_client = signedIn(m_fixture, m_operator);
        // The container receives a bare pointer while m_client keeps ownership. The override comes
        // before the page is built, so whatever the page reads while it is being built already
        // finds this client.
        m_container->overrideWithValue(auth::supabaseProvider, m_client.get());
        AdminDashboardPage::Options options;
        // The summary is ignored, and the parent passed in makes the panel part of the page's
        // widget tree, so deleting the page deletes the panel too.
        options.accountingPanel = [](ProviderContainer& from, const AdminDashboardSummary&, QWidget* parent) {
            return new AdminAccountingPanel(from, parent);
        };
        m_page = new AdminDashboardPage(*m_container, &m_address, std::move(options), &m_window);
        m_window.layout()->addWidget(m_page);
        m_page->show();
        // Looked up again at each poll, because the panel need not exist when the page is first
        // shown. If it does not appear within 20 seconds the expectation fails and the result may
        // be null, which is why callers assert on it before going on.
        AdminAccountingPanel* panel = nullptr;
        EXPECT_TRUE(waitFor(
            [&] {
                panel = m_page->findChild<AdminAccountingPanel*>(QStringLiteral("adminAccountingPanel"));
                return panel && panel->isVisible();
            },
            20000));
        return panel;
    }
    // The records panel alone, with a callback that counts its runs.
    AdminBusinessRecordsPanel* openRecords() {
        m_client = testing::makeClient();
        // The token of the fixture user takes the place of the password sign-in that openConsole
        // goes through.
        testing::callAs(*m_client, m_operator.token);
        m_container->overrideWithValue(auth::supabaseProvider, m_client.get());
        // The callback's count lets a test tell a reload that was reported to the owner from one
        // that was not. Opening the panel and its lists leaves it at 0.
        m_records = new AdminBusinessRecordsPanel(
            *m_container, [this] { ++m_changes; }, &m_window);
        m_window.layout()->addWidget(m_records);
        m_records->show();
        // Both sections are opened here, so a test can go straight to waiting for their lines.
        m_records->expensesToggle()->click();
        m_records->potsToggle()->click();
        return m_records;
    }
    // Answers the date picker now open: a date (none cancels) and what it offered.
    struct Offered {
        // Both dates are null when no picker appeared, since pick then returns a default value.
        QDate minimum;
        QDate selected;
    };
    Offered pick(const std::optional<QDate>& date) {
        // The picker just answered may still be there, hidden, until it is deleted.
        QDialog* picker = nullptr;
        // The result of the wait is not used: a picker that stays null carries the failure to the
        // check below. Asking for visible dialogs is what makes two calls in a row answer the
        // start picker first and the end picker second.
        waitFor([&] {
            for (QDialog* open : m_window.findChildren<QDialog*>(QStringLiteral("corvaneDatePicker"))) {
                if (open->isVisible()) {
                    picker = open;
                }
            }
            return picker != nullptr;
        });
        EXPECT_NE(picker, nullptr);
        if (!picker) {
            return {};
        }
        auto* calendar = picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"));
        // Read before a date is set, otherwise selected would be the test's own choice instead of
        // the date the picker opened on.
        const Offered offered{calendar->minimumDate(), calendar->selectedDate()};
        if (date) {
            calendar->setSelectedDate(*date);
            QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("datePickerConfirm")),
                              Qt::LeftButton);
        } else {
            QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("datePickerCancel")),
                              Qt::LeftButton);
        }
        // The next pick takes a visible dialog, so this one has to be hidden before the function
        // returns.
        EXPECT_TRUE(waitFor([&] { return !picker->isVisible(); }));
        return offered;
    }
    // True means that the load has ended, not that it succeeded: a refused load ends as well, so
    // callers look at report() themselves. The wait relies on the click having set loading()
    // before it returns; otherwise it would be met at once.
    bool loadAndWait(AdminAccountingPanel* panel) {
        QTest::mouseClick(panel->loadButton(), Qt::LeftButton);
        return waitFor([&] { return !panel->controller()->loading(); }, 30000);
    }

    BackendFixture m_fixture;
    TestUser m_operator;
    // Today for the console. The default period runs from 1 January of this year to this day,
    // which gives the text "01 Jan 2026 to 13 Dec 2026".
    testing::FakeClock m_clock{DateTime::parse(QStringLiteral("2026-12-13T10:00:00")).value()};
    QWidget m_window;
    AccountingAddress m_address;
    // The order of these members matters: they are destroyed from the bottom up, so the container
    // goes before the client it points to, and the client before the window.
    std::unique_ptr<backend::SupabaseClient> m_client;
    std::unique_ptr<ProviderContainer> m_container = std::make_unique<ProviderContainer>();
    // A QPointer turns null when its widget is deleted, so neither TearDown nor the archive test's
    // sampler meets a stale page pointer.
    QPointer<AdminDashboardPage> m_page;
    QPointer<AdminBusinessRecordsPanel> m_records;
    int m_changes = 0;
};

TEST_F(AccountingConsoleBackendTest, theOperatorChoosesAPeriodLoadsItChangesARecordExportsAndLosesAccess) {
    const testing::ZoneScope london("Europe/London");
    const testing::InstalledDialogs uninstall;
    const std::shared_ptr<testing::FakeFileSaveDialog> saves = testing::FakeFileSaveDialog::install();
    // Shared with the scope below, so the test can read the recorded bytes and switch saveOnShow
    // between two exports.
    const auto preview = std::make_shared<RecordingPreview>();
    const PdfOutputPreviewScope previewScope(preview);
    AdminAccountingPanel* panel = openConsole();
    ASSERT_NE(panel, nullptr);
    // Only the end of the text is compared, which leaves room for anything the button shows before
    // the dates.
    EXPECT_TRUE(panel->periodButton()->text().endsWith(QStringLiteral("01 Jan 2026 to 13 Dec 2026")));
    EXPECT_TRUE(panel->tileTexts().isEmpty());
    EXPECT_TRUE(panel->hintLabel()->isVisible());
    EXPECT_EQ(panel->hintLabel()->text(), QStringLiteral("Load live records to verify income and VAT."));
    EXPECT_FALSE(panel->pdfButton()->isEnabled());
    EXPECT_FALSE(panel->excelButton()->isEnabled());
    testing::saveScreenshot(&m_window, QStringLiteral("admin_accounting_console_first_view"));

    ASSERT_TRUE(loadAndWait(panel));
    // If the load ended without a report, the panel's own message is printed as the reason.
    ASSERT_TRUE(panel->controller()->report().has_value()) << panel->messageLabel()->text().toStdString();
    EXPECT_EQ(panel->registrationLabel()->text(),
              QStringLiteral("Corvane is not currently VAT registered. No VAT is recorded on the selected "
                             "GBP invoices. Registration "
                             "must be configured before VAT collection starts."));
    EXPECT_EQ(panel->tileTexts().size(), 6);
    EXPECT_EQ(panel->tileTexts().front(), QStringLiteral("Sales excluding VAT / tax\n£0.00"));
    EXPECT_FALSE(panel->nonGbpLabel()->isVisible());

    // The end picker opens on the chosen start when the old end lies before it, offers nothing
    // earlier, and a cancel there keeps the period and the report.
    QTest::mouseClick(panel->periodButton(), Qt::LeftButton);
    // 20 December lies after the period's end of 13 December, so the end picker cannot open on the
    // old end.
    const Offered start = pick(QDate(2026, 12, 20));
    EXPECT_EQ(start.selected, QDate(2026, 1, 1));
    EXPECT_EQ(start.minimum, QDate(2020, 1, 1));
    const Offered end = pick(std::nullopt);
    EXPECT_EQ(end.minimum, QDate(2026, 12, 20));
    EXPECT_EQ(end.selected, QDate(2026, 12, 20));
    // A cancel changes nothing on screen that could be waited for, so the button becoming usable
    // again marks the end of the choice. Checking the old text earlier would prove little.
    ASSERT_TRUE(waitFor([&] { return panel->periodButton()->isEnabled(); }));
    EXPECT_TRUE(panel->periodButton()->text().endsWith(QStringLiteral("01 Jan 2026 to 13 Dec 2026")));
    EXPECT_TRUE(panel->controller()->report().has_value());

    // Both dates chosen: the new period, and the figures go.
    QTest::mouseClick(panel->periodButton(), Qt::LeftButton);
    // The cancelled choice left no trace: the start picker opens on 1 January again, not on 20
    // December. With 1 February as the new start the old end of 13 December is still possible, so
    // the end picker opens on it.
    EXPECT_EQ(pick(QDate(2026, 2, 1)).selected, QDate(2026, 1, 1));
    EXPECT_EQ(pick(QDate(2026, 11, 30)).selected, QDate(2026, 12, 13));
    ASSERT_TRUE(waitFor([&] {
        return panel->periodButton()->text().endsWith(QStringLiteral("01 Feb 2026 to 30 Nov 2026"));
    }));
    EXPECT_FALSE(panel->controller()->report().has_value());
    EXPECT_TRUE(panel->hintLabel()->isVisible());

    // Back to the year so far; then saving an expense in the dialog drops the loaded figures.
    QTest::mouseClick(panel->periodButton(), Qt::LeftButton);
    pick(QDate(2026, 1, 1));
    pick(QDate(2026, 12, 13));
    ASSERT_TRUE(waitFor([&] {
        return panel->periodButton()->text().endsWith(QStringLiteral("01 Jan 2026 to 13 Dec 2026"));
    }));
    // The change of period dropped the report, so it is loaded again; without one the save below
    // would have nothing to drop.
    ASSERT_TRUE(loadAndWait(panel));
    ASSERT_TRUE(panel->pdfButton()->isEnabled());
    AdminBusinessRecordsPanel* records = panel->recordsPanel();
    records->expensesToggle()->click();
    records->potsToggle()->click();
    // The pots table is empty at this point, yet seven lines appear, because the standard pots are
    // listed even without rows of their own.
    ASSERT_TRUE(waitFor([&] { return records->potLines().size() == 7; }, 20000));
    QApplication::processEvents();
    testing::saveScreenshot(&m_window, QStringLiteral("admin_accounting_console_report_sections_open"));
    QTest::mouseClick(records->addExpenseButton(), Qt::LeftButton);
    // The cast gives null both when no dialog came and when it is of another type, so one
    // assertion covers the two cases.
    auto* form =
        qobject_cast<BusinessRecordDialog*>(testing::waitForDialog(&m_window, "businessRecordDialog"));
    ASSERT_NE(form, nullptr);
    form->setFieldText(QStringLiteral("supplier"), QStringLiteral("Console Supplies"));
    // The field is keyed net_pence but takes an amount in pounds: "40.00" comes back in the list
    // as £40.00.
    form->setFieldText(QStringLiteral("net_pence"), QStringLiteral("40.00"));
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !panel->controller()->report().has_value(); }, 20000));
    EXPECT_TRUE(panel->hintLabel()->isVisible());
    EXPECT_FALSE(panel->pdfButton()->isEnabled());
    EXPECT_FALSE(panel->excelButton()->isEnabled());
    // value(0) gives an empty string while the list has no lines, so the poll can run before the
    // reload has arrived.
    EXPECT_TRUE(waitFor([&] {
        return records->expenseLines().value(0).startsWith(QStringLiteral("Console Supplies · £40.00"));
    }));

    // The workbook through the save dialog, then a cancelled save: no message either way.
    ASSERT_TRUE(loadAndWait(panel));
    QTemporaryDir folder;
    // Set before the click, so the answer is ready when the export reaches the save dialog.
    saves->answer(folder.filePath(QStringLiteral("accountant.xlsx")));
    QTest::mouseClick(panel->excelButton(), Qt::LeftButton);
    // exporting() is also false before an export begins, so that condition alone could be met too
    // early. The number of requests proves that the dialog was reached.
    ASSERT_TRUE(
        waitFor([&] { return !panel->controller()->exporting() && saves->requests().size() == 1; }, 30000));
    EXPECT_EQ(saves->requests()[0].suggestedName,
              QStringLiteral("Corvane-Accountant-2026-01-01-to-2026-12-13.xlsx"));
    QFile workbook(folder.filePath(QStringLiteral("accountant.xlsx")));
    ASSERT_TRUE(workbook.open(QIODevice::ReadOnly));
    // An xlsx workbook is a ZIP archive, and those begin with the letters PK.
    EXPECT_TRUE(workbook.readAll().startsWith("PK"));
    EXPECT_FALSE(panel->messageLabel()->isVisible());
    saves->answer(std::nullopt);
    QTest::mouseClick(panel->excelButton(), Qt::LeftButton);
    ASSERT_TRUE(
        waitFor([&] { return !panel->controller()->exporting() && saves->requests().size() == 2; }, 30000));
    EXPECT_FALSE(panel->messageLabel()->isVisible());

    // The PDF to the preview, saved from there under its name; a closed preview is no failure.
    saves->answer(folder.filePath(QStringLiteral("accountant.pdf")));
    QTest::mouseClick(panel->pdfButton(), Qt::LeftButton);
    ASSERT_TRUE(
        waitFor([&] { return !panel->controller()->exporting() && !preview->bytes.isEmpty(); }, 60000));
    EXPECT_TRUE(preview->bytes.startsWith("%PDF"));
    // Two requests came from the workbook exports and the third from the preview's save. The
    // assertion also guards the index used next.
    ASSERT_EQ(saves->requests().size(), 3u);
    EXPECT_EQ(saves->requests()[2].suggestedName,
              QStringLiteral("Corvane-Accountant-2026-01-01-to-2026-12-13.pdf"));
    EXPECT_FALSE(panel->messageLabel()->isVisible());
    preview->saveOnShow = false;
    // Emptied so that the wait below cannot be met by the bytes of the first PDF.
    preview->bytes.clear();
    QTest::mouseClick(panel->pdfButton(), Qt::LeftButton);
    ASSERT_TRUE(
        waitFor([&] { return !panel->controller()->exporting() && !preview->bytes.isEmpty(); }, 60000));
    EXPECT_FALSE(panel->messageLabel()->isVisible());
    EXPECT_TRUE(panel->controller()->report().has_value());

    // Access withdrawn: the next load drops the figures and says why.
    m_fixture.execute(
        QStringLiteral("DELETE FROM public.platform_admins WHERE user_id = '%1'::uuid").arg(m_operator.id));
    // Removing the admin row does not sign the operator out. The client keeps its session and the
    // refusal comes as the answer to this load, so the load still ends and loadAndWait returns
    // true.
    ASSERT_TRUE(loadAndWait(panel));
    EXPECT_FALSE(panel->controller()->report().has_value());
    EXPECT_TRUE(panel->tileTexts().isEmpty());
    EXPECT_TRUE(panel->messageLabel()->isVisible());
    EXPECT_EQ(panel->messageLabel()->text(),
              QStringLiteral("Accounting records could not be verified. Platform admin access required."));
    testing::saveScreenshot(&m_window, QStringLiteral("admin_accounting_console_refused"));
}

// Covers the pots list twice: with an empty table, where the standard seven stand in with unknown
// figures, and with rows, where stored values replace the standard lines in place and other pots
// follow them.
TEST_F(AccountingConsoleBackendTest, reservePotsShowTheStandardSevenTheirFiguresAndOtherPotsAfter) {
    AdminBusinessRecordsPanel* records = openRecords();
    ASSERT_TRUE(waitFor([&] { return records->potLines().size() == 7; }, 20000));
    const QStringList first = records->potLines();
    EXPECT_EQ(first[0], QStringLiteral("VAT · company\nTarget: Not configured · Recorded balance: Not "
                                       "recorded · Shortfall: Unknown\nConfirm "
                                       "registration, accounting scheme and input VAT with your accountant. "
                                       "Do not reserve VAT on sales that "
                                       "did not include VAT."));
    EXPECT_TRUE(first[6].startsWith(QStringLiteral("Personal dividend tax · personal\n")));
    // Without a target and a balance no shortfall can be worked out, and an unknown shortfall
    // shows as Amber, neither Green nor Red.
    for (int line = 0; line < 7; ++line) {
        EXPECT_EQ(records->potStatus(line), QStringLiteral("Amber")) << line;
    }

    // The first four rows each cover one case of target and balance, in pence. NULL is "Not
    // recorded" and leaves the shortfall unknown even with a target of 0, while a recorded 0
    // against 0 is Green. 90000 less 25000 leaves 65000, shown as £650.00 and Red. 95000 exceeds
    // 90000, and the shortfall stops at £0.00 instead of going negative.
    m_fixture.execute(QStringLiteral(
        "INSERT INTO public.platform_accounting_reserve_pots (id, pot_key, label, scope, target_pence, "
        "recorded_balance_pence) VALUES"
        " ('v', 'vat', 'VAT', 'company', 0, NULL),"
        " ('c', 'corporation_tax', 'Corporation tax', 'company', 0, 0),"
        " ('p', 'payroll', 'PAYE & National Insurance', 'company', 90000, 25000),"
        " ('o', 'operating', 'Operating bills', 'company', 90000, 95000),"
        " ('a', 'custom_00000000-0000-4000-8000-00000000000a', 'Alpha', 'company', NULL, NULL),"
        " ('b', 'custom_00000000-0000-4000-8000-00000000000b', 'Beta', 'personal', NULL, NULL);"
        "INSERT INTO public.platform_accounting_expenses (id, entry_kind, supplier, category, invoice_date, "
        "is_paid, net_pence, vat_pence)"
        " VALUES ('e1', 'supplier_credit', 'Print Shop', 'Office', '2026-03-01', true, 100000, 20000),"
        " ('e2', 'expense', 'qa only sample', 'Office', '2026-02-01', false, 500, 0);"));
    records->refresh();
    // Checked without a wait: refresh() runs the callback before it returns, while the new lines
    // arrive later.
    EXPECT_EQ(m_changes, 1);
    // Four of the six rows carry standard keys and fill existing lines; the two custom ones add
    // lines, so 7 + 2 = 9.
    ASSERT_TRUE(waitFor([&] { return records->potLines().size() == 9; }, 20000));
    const QStringList pots = records->potLines();
    const auto figures = [&](int line) {
        // A pot's text has the label and scope on its first line and the figures on its second;
        // section 1 to 1 picks out the second.
        return pots[line].section(u'\n', 1, 1);
    };
    EXPECT_EQ(figures(0),
              QStringLiteral("Target: £0.00 · Recorded balance: Not recorded · Shortfall: Unknown"));
    EXPECT_EQ(records->potStatus(0), QStringLiteral("Amber"));
    EXPECT_EQ(figures(1), QStringLiteral("Target: £0.00 · Recorded balance: £0.00 · Shortfall: £0.00"));
    EXPECT_EQ(records->potStatus(1), QStringLiteral("Green"));
    EXPECT_EQ(figures(2), QStringLiteral("Target: £900.00 · Recorded balance: £250.00 · Shortfall: £650.00"));
    EXPECT_EQ(records->potStatus(2), QStringLiteral("Red"));
    EXPECT_EQ(figures(3), QStringLiteral("Target: £900.00 · Recorded balance: £950.00 · Shortfall: £0.00"));
    EXPECT_EQ(records->potStatus(3), QStringLiteral("Green"));
    // The pots after the standard seven are not in order of their labels: Beta stands before
    // Alpha.
    EXPECT_TRUE(pots[7].startsWith(QStringLiteral("Beta · personal\n")));
    EXPECT_TRUE(pots[8].startsWith(QStringLiteral("Alpha · company\n")));

    ASSERT_TRUE(waitFor([&] { return records->expenseLines().size() == 2; }));
    // The amount is net plus VAT: 100000 + 20000 pence gives £1,200.00, and a supplier credit is
    // marked by a word, not by a minus sign. The later invoice date comes first. The second row is
    // marked QA ONLY although its supplier says so in small letters.
    EXPECT_EQ(records->expenseLines(),
              QStringList({"Print Shop · £1,200.00 credit\n2026-03-01 · Office · Paid / settled",
                           "qa only sample · £5.00\n2026-02-01 · Office · Unpaid / unsettled · QA ONLY "
                           "\u2014 excluded from accounts"}));
    testing::saveScreenshot(&m_window, QStringLiteral("admin_business_records_both_open"));

    // Cancel in the dialog still reloads both lists and runs the callback.
    QTest::mouseClick(records->potEditButton(2), Qt::LeftButton);
    QDialog* dialog = testing::waitForDialog(&m_window, "businessRecordDialog");
    ASSERT_NE(dialog, nullptr);
    // Changed while the dialog is open and behind the panel's back. The dialog itself saves
    // nothing, so the pot can turn from Red to Green only through a reload: 90000 against 90000
    // leaves no shortfall.
    m_fixture.execute(QStringLiteral(
        "UPDATE public.platform_accounting_reserve_pots SET recorded_balance_pence = 90000 WHERE id = 'p'"));
    QTest::mouseClick(qobject_cast<BusinessRecordDialog*>(dialog)->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return m_changes == 2; }));
    EXPECT_TRUE(waitFor([&] { return records->potStatus(2) == QStringLiteral("Green"); }, 20000));
}

TEST_F(AccountingConsoleBackendTest, theExpenseListNotesTheLimitOnlyAtTwoHundredRows) {
    // Each row gets its own date from 2 January 2025 on, one row short of the limit.
    m_fixture.execute(QStringLiteral(
        "INSERT INTO public.platform_accounting_expenses (id, supplier, category, invoice_date)"
        " SELECT 'bulk-' || n, 'Bulk', 'Other', date '2025-01-01' + n FROM generate_series(1, 199) n;"));
    AdminBusinessRecordsPanel* records = openRecords();
    const QString note =
        QStringLiteral("Showing the latest 200 entries. Accounting exports include all matching entries.");
    ASSERT_TRUE(waitFor([&] { return records->expenseLines().size() == 199; }, 20000));
    EXPECT_FALSE(records->expenseLines().contains(note));
    m_fixture.execute(QStringLiteral(
        "INSERT INTO public.platform_accounting_expenses (id, supplier, category, invoice_date)"
        " SELECT 'more-' || n, 'Bulk', 'Other', date '2024-01-01' + n FROM generate_series(1, 2) n;"));
    records->refresh();
    // The table now holds 201 rows, of which 200 are listed, and the note makes the 201st line. As
    // 201 plain rows would give the same count, the last line is checked as well.
    ASSERT_TRUE(waitFor([&] { return records->expenseLines().size() == 201; }, 20000));
    EXPECT_EQ(records->expenseLines().back(), note);
}

// After "Archive" the console once showed an empty expense list for as long as the reload took.
TEST_F(AccountingConsoleBackendTest, theExpenseListKeepsItsLinesFromArchiveUntilTheReloadShowsTheRest) {
    m_fixture.execute(QStringLiteral(
        "INSERT INTO public.platform_accounting_expenses (id, supplier, category, invoice_date)"
        " VALUES ('keep', 'Keep Ltd', 'Office', '2026-03-01'), ('gone', 'Archive Me', 'Office', '2026-02-01');"));
    AdminAccountingPanel* panel = openConsole();
    ASSERT_NE(panel, nullptr);
    AdminBusinessRecordsPanel* records = panel->recordsPanel();
    records->expensesToggle()->click();
    ASSERT_TRUE(waitFor([&] { return records->expenseLines().size() == 2; }, 20000));
    QTest::mouseClick(records->expenseEditButton(1), Qt::LeftButton);
    auto* form = qobject_cast<BusinessRecordDialog*>(testing::waitForDialog(&m_window, "businessRecordDialog"));
    ASSERT_NE(form, nullptr);
    QTest::mouseClick(form->archiveButton(), Qt::LeftButton);
    // The question is searched for under the form, since it is opened from there and not from the
    // window.
    QDialog* question = testing::waitForDialog(form, "archiveExpenseDialog");
    ASSERT_NE(question, nullptr);

    // What the console shows of the list at every turn of the event loop from the click on.
    QStringList samples;
    const auto shownLines = [&]() -> QString {
        // Searched for anew at each sample, so a console that hides or replaces its panel during
        // the reload shows up as a text of its own instead of passing unnoticed.
        auto* shown = m_page ? m_page->findChild<AdminBusinessRecordsPanel*>() : nullptr;
        if (!shown || !shown->isVisible()) {
            return QStringLiteral("no records panel");
        }
        // Only the addresses are compared. Had the console replaced the panel, records would point
        // to a deleted object and must not be read here.
        if (shown != records) {
            return QStringLiteral("a new records panel: ") + shown->expenseLines().join(QStringLiteral(" | "));
        }
        QStringList visible;
        for (const QString& line : shown->expenseLines()) {
            visible << line.section(u'\n', 0, 0);
        }
        return visible.isEmpty() ? QStringLiteral("empty") : visible.join(QStringLiteral(" | "));
    };
    QTimer sampler;
    // An interval of 0 fires each time the pending events have been handled, so even a state that
    // lasts a single turn of the loop is caught.
    sampler.setInterval(0);
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        const QString now = shownLines();
        // Repeats are skipped, which leaves the sequence of distinct states however long each of
        // them lasted.
        if (samples.isEmpty() || samples.last() != now) samples << now;
    });
    // Running before the click, so the lines shown while the archive request is still under way
    // are part of the samples.
    sampler.start();
    QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("archiveExpenseConfirm")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !samples.isEmpty() && samples.last() == QStringLiteral("Keep Ltd · £0.00"); }, 20000))
        << samples.join(QStringLiteral(" / ")).toStdString();
    sampler.stop();
    // Exactly two states are allowed. An empty list, a hidden panel or a rebuilt one in between
    // would add a third entry and fail the comparison.
    EXPECT_EQ(samples, (QStringList{"Keep Ltd · £0.00 | Archive Me · £0.00", "Keep Ltd · £0.00"}))
        << samples.join(QStringLiteral(" / ")).toStdString();
}

// A basis note of 300 letters with no space once widened the whole console past its window, out of
// reach of the pencils; the console must also follow a narrower window without a Refresh.
TEST_F(AccountingConsoleBackendTest, aLongUnbrokenNoteKeepsEveryControlInsideTheWindowAtEachWidth) {
    m_fixture.execute(QStringLiteral(
        "INSERT INTO public.platform_accounting_reserve_pots (id, pot_key, label, scope, target_pence, "
        "recorded_balance_pence, basis_note) VALUES ('long', 'custom_00000000-0000-4000-8000-0000000000cc', "
        "'Long note', 'company', 1000, 500, repeat('x', 300))"));
    // Sized before the console opens, so its first layout is made at the widest of the three
    // widths.
    m_window.resize(1440, 900);
    AdminAccountingPanel* panel = openConsole();
    ASSERT_NE(panel, nullptr);
    auto* records = m_page->findChild<AdminBusinessRecordsPanel*>();
    ASSERT_NE(records, nullptr);
    records->potsToggle()->click();
    ASSERT_TRUE(waitFor([&] { return records->potLines().size() == 8; }, 20000));
    // Goes from wide to narrow and back to a middle width, so the layout has to shrink and to grow
    // within one open console.
    for (const QSize size : {QSize(1440, 900), QSize(960, 640), QSize(1280, 720)}) {
        m_window.resize(size);
        QStringList cut;
        // The console reflows at once; nothing of it reaches past the window.
        const bool fits = waitFor([&] {
            cut = testing::clippedOnTheRight(&m_window).filter(QStringLiteral("past the edge"));
            // The two conditions differ: the first looks for widgets cut at the right edge, the
            // second catches a page whose content forces it wider than the window. cut keeps the
            // last finding for the failure text.
            return cut.isEmpty() && m_page->width() <= size.width();
        });
        EXPECT_TRUE(fits) << size.width() << ": " << cut.join(u'\n').toStdString();
        QWidget* header = m_page->findChild<QWidget*>(QStringLiteral("adminHeader"));
        QWidget* users = m_page->findChild<QWidget*>(QStringLiteral("usersCard"));
        QWidget* projects = m_page->findChild<QWidget*>(QStringLiteral("projectsCard"));
        ASSERT_TRUE(header && users && projects);
        // The metric cards stand in a row only where the header is 1000 wide.
        QStringList squashed;
        EXPECT_TRUE(waitFor([&] {
            squashed = testing::squashedOrCutOffBelow(header);
            // Compares two truths, so it fails both ways: cards still in a row below 1000 and
            // cards still stacked from 1000 on. It is the header's width that decides, not the
            // window's. The cards must also keep the height their content needs.
            return (users->y() == projects->y()) == (header->width() >= 1000) && squashed.isEmpty() &&
                   users->height() >= users->minimumSizeHint().height();
        })) << size.width() << " header " << header->width() << ": " << squashed.join(u'\n').toStdString();
        QPushButton* pencil = records->potEditButton(7);
        ASSERT_NE(pencil, nullptr);
        // The button's position is relative to its own parent; mapTo turns it into window
        // coordinates, which can be compared with the window's width.
        const QRect onWindow(pencil->mapTo(&m_window, QPoint(0, 0)), pencil->size());
        EXPECT_LE(onWindow.right(), size.width()) << size.width();
        testing::saveScreenshot(&m_window, QStringLiteral("admin_console_long_note_%1").arg(size.width()));
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::admin
