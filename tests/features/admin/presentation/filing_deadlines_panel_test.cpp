// The console's filing deadlines as the operator works them over the local backend: adding,
// refusing, renaming by kind, completing and reopening, the operator's e-mail line, and the retry
// when the backend cannot be reached. The table is platform-wide: these tests clear it first and
// hold its lock so no other test writes it meanwhile.
#include "features/admin/data/admin_filing_deadlines.h"
#include "features/admin/data/admin_providers.h"
#include "features/admin/presentation/admin_dashboard_page.h"
#include "features/admin/presentation/admin_filing_deadlines_panel.h"
#include "features/admin/presentation/website_activity_panel.h"

#include "backend/support/backend_fixture.h"
#include "core/backend/backend_test_client.h"
#include "core/config/app_config.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_theme.h"
#include "features/auth/data/auth_providers.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <crypt.h>

#include <gtest/gtest.h>

#include "support/qstring_printer.h"

namespace corvane::admin {
namespace {
namespace CORVANE_UNIT_ID {

using testing::BackendFixture;
using testing::TestUser;
using testing::waitFor;

std::unique_ptr<backend::SupabaseClient> deadlineOperatorClient(const BackendFixture& fixture,
                                                                const TestUser& user) {
    char* setting = crypt_gensalt_ra("$y$", 0, nullptr, 0);
    crypt_data state{};
    const QByteArray hash(crypt_r("Deadline-pass-1", setting, &state));
    free(setting);
    fixture.sql(
        QStringLiteral("UPDATE auth.users SET encrypted_password = $2 WHERE id = $1::uuid RETURNING id"),
        {user.id, QString::fromLatin1(hash)});
    auto client = testing::makeClient();
    testing::run(client->auth().signInWithPassword(user.email, QStringLiteral("Deadline-pass-1")));
    return client;
}

// Scrolls the console so `widget` stands inside the window, where a click reaches it.
void showInConsole(QWidget* widget) {
    // The console lays out its content after it is shown: scroll once the area can.
    const bool shown = testing::waitFor([widget] {
        for (QWidget* at = widget->parentWidget(); at; at = at->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(at)) {
                scroll->ensureWidgetVisible(widget);
            }
        }
        const QRect inWindow(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
        return widget->window()->rect().contains(inWindow);
    });
    EXPECT_TRUE(shown) << "the widget never came into view";
}

QMenu* openActionsOf(FilingDeadlineRow* row) {
    showInConsole(row);
    QTest::mouseClick(row->actionsButton(), Qt::LeftButton);
    QMenu* menu = nullptr;
    waitFor(
        [&] {
            menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return menu && menu->isVisible();
        },
        5000);
    return menu;
}

QStringList entriesOf(QMenu* menu) {
    QStringList texts;
    for (QAction* action : menu->actions()) {
        texts << action->text();
    }
    return texts;
}

void chooseEntry(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions()) {
        if (action->text() == text) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            return;
        }
    }
    ADD_FAILURE() << "no entry " << text.toStdString();
}

class FilingDeadlinesPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_fixture.execute(QStringLiteral("DELETE FROM public.platform_filing_deadlines;"));
        CorvaneTheme::apply(&m_window, CorvaneTheme::light());
        new QVBoxLayout(&m_window);
        m_window.layout()->setContentsMargins(0, 0, 0, 0);
        m_window.resize(1280, 1000);
        m_window.show();
        m_operator = m_fixture.createUser(QStringLiteral("deadline-operator"));
        m_fixture.makePlatformAdmin(m_operator);
        AppConfig config = m_builtConfig;
        config.operatorEmail = QStringLiteral("  ") + m_operator.email.toUpper() + QStringLiteral(" ");
        setAppConfig(config);
    }
    void TearDown() override {
        delete m_page.data();
        m_container.reset();
        setAppConfig(m_builtConfig);
    }

    // The console at "/admin" with the deadlines slot filled as the application fills it.
    AdminFilingDeadlinesPanel* openConsole(backend::SupabaseClient* client) {
        m_container->overrideWithValue(auth::supabaseProvider, client);
        AdminDashboardPage::Options options;
        options.deadlinesPanel = buildFilingDeadlinesPanel;
        m_page = new AdminDashboardPage(*m_container, nullptr, std::move(options), &m_window);
        m_window.layout()->addWidget(m_page);
        m_page->show();
        AdminFilingDeadlinesPanel* panel = nullptr;
        EXPECT_TRUE(waitFor(
            [&] {
                panel = m_page->findChild<AdminFilingDeadlinesPanel*>();
                return panel && panel->isVisible();
            },
            20000));
        return panel;
    }
    AdminFilingDeadlinesPanel* openAs(const TestUser& user) {
        m_client = deadlineOperatorClient(m_fixture, user);
        return openConsole(m_client.get());
    }
    FilingDeadlineEditor* openAdd(AdminFilingDeadlinesPanel* panel) {
        showInConsole(panel->addButton());
        QTest::mouseClick(panel->addButton(), Qt::LeftButton);
        return qobject_cast<FilingDeadlineEditor*>(testing::waitForDialog(&m_window, "filingDeadlineEditor"));
    }
    void pickDate(FilingDeadlineEditor* editor, const QDate& date) {
        QTest::mouseClick(editor->dueDateButton(), Qt::LeftButton);
        QDialog* picker = testing::waitForDialog(editor, "corvaneDatePicker");
        ASSERT_TRUE(picker);
        auto* calendar = picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"));
        ASSERT_TRUE(calendar);
        EXPECT_EQ(calendar->minimumDate(), QDate(2000, 1, 1));
        EXPECT_EQ(calendar->maximumDate(), QDate(2100, 12, 31));
        calendar->setSelectedDate(date);
        QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("datePickerConfirm")),
                          Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return editor->dueOn() == date; }));
    }
    void saveAndClose(FilingDeadlineEditor* editor) {
        QPointer<FilingDeadlineEditor> watched(editor);
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        // Until the backend answers every control is off and the editor stays.
        EXPECT_TRUE(editor->isSaving());
        EXPECT_EQ(editor->saveButton()->text(), QStringLiteral("Saving\u2026"));
        for (QWidget* control :
             std::initializer_list<QWidget*>{editor->kindBox(), editor->nameField(), editor->dueDateButton(),
                                             editor->cancelButton(), editor->saveButton()}) {
            EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
        }
        QTest::keyClick(editor, Qt::Key_Escape);
        EXPECT_TRUE(editor->isVisible());
        ASSERT_TRUE(waitFor([&] { return !watched || !watched->isVisible(); }, 20000))
            << (watched ? watched->errorLine()->text().toStdString() : std::string());
    }
    QString storedTitles() const {
        return m_fixture.sqlValue(QStringLiteral(
            "SELECT coalesce(string_agg(title || '/' || kind || '/' || due_on, ', ' ORDER BY title), '')"
            " FROM public.platform_filing_deadlines"));
    }
    void store(const QString& id, const char* kind, const char* title, const char* due,
               bool complete = false) const {
        m_fixture.sql(
            QStringLiteral(
                "INSERT INTO public.platform_filing_deadlines (id, kind, title, due_on, is_complete)"
                " VALUES ($1::uuid, $2, $3, $4::date, $5::boolean) RETURNING id"),
            {id, QString::fromLatin1(kind), QString::fromLatin1(title), QString::fromLatin1(due),
             complete ? QStringLiteral("true") : QStringLiteral("false")});
    }

    const AppConfig m_builtConfig = appConfig();
    BackendFixture m_fixture;
    TestUser m_operator;
    QWidget m_window;
    std::unique_ptr<backend::SupabaseClient> m_client;
    std::unique_ptr<ProviderContainer> m_container = std::make_unique<ProviderContainer>();
    QPointer<AdminDashboardPage> m_page;
};

TEST_F(FilingDeadlinesPanelTest, theOperatorAddsAVatReturnWithABlankNameAndItIsSavedUnderItsKind) {
    AdminFilingDeadlinesPanel* panel = openAs(m_operator);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(waitFor([&] { return panel->emptyLine()->isVisible(); }, 20000));
    EXPECT_EQ(panel->emptyLine()->text(), QStringLiteral("No filing deadlines saved yet."));
    EXPECT_TRUE(panel->operatorLine()->isVisible());
    EXPECT_EQ(panel->operatorLine()->text(),
              QStringLiteral("Email reminders go to ") + m_operator.email.toUpper() + QStringLiteral("."));
    // Between the accounting panel's place and the website activity.
    QWidget* content = m_page->findChild<QWidget*>(QStringLiteral("adminDashboardContent"));
    ASSERT_TRUE(content);
    const int deadlinesAt = content->layout()->indexOf(panel);
    EXPECT_EQ(deadlinesAt, 1);
    EXPECT_EQ(content->layout()->indexOf(content->findChild<WebsiteAnalyticsPanel*>()), deadlinesAt + 1);
    testing::saveScreenshot(panel, QStringLiteral("admin_filing_deadlines_empty"));

    FilingDeadlineEditor* editor = openAdd(panel);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->width(), 430);
    EXPECT_EQ(editor->titleLabel()->text(), QStringLiteral("Add filing deadline"));
    EXPECT_EQ(editor->kindBox()->currentData().toString(), QStringLiteral("vat_return"));
    EXPECT_EQ(editor->nameLabel()->text(), QStringLiteral("Name or period (optional)"));
    EXPECT_EQ(editor->nameField()->placeholderText(), QStringLiteral("VAT return"));
    EXPECT_EQ(editor->dueDateButton()->text(), QStringLiteral("Choose due date"));
    EXPECT_FALSE(editor->reminderLine()->isVisible());

    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    EXPECT_EQ(editor->errorLine()->text(), QStringLiteral("Choose a due date."));
    EXPECT_TRUE(editor->isVisible());
    pickDate(editor, QDate(2027, 3, 14));
    EXPECT_EQ(editor->dueDateButton()->text(), QStringLiteral("14 Mar 2027"));
    EXPECT_EQ(editor->reminderLine()->text(), QStringLiteral("Reminder date 28 Feb 2027"));
    EXPECT_FALSE(editor->errorLine()->isVisible());
    testing::saveScreenshotOver(&m_window, editor, QStringLiteral("admin_filing_deadline_add_editor"));
    const QString id = editor->deadlineId();
    saveAndClose(editor);
    EXPECT_EQ(storedTitles(), QStringLiteral("VAT return/vat_return/2027-03-14"));
    EXPECT_EQ(m_fixture.sqlValue(QStringLiteral("SELECT id FROM public.platform_filing_deadlines")), id);
    ASSERT_TRUE(waitFor([&] { return panel->rows().size() == 1; }));
    EXPECT_EQ(panel->rows()[0]->titleLabel()->text(), QStringLiteral("VAT return"));
    EXPECT_EQ(panel->rows()[0]->dueLine()->text(),
              QStringLiteral("Due 14 Mar 2027 \u2022 Reminder date 28 Feb 2027"));
}

TEST_F(FilingDeadlinesPanelTest, anOtherDeadlineNeedsANameAndATypedNameStaysOverAKindChange) {
    AdminFilingDeadlinesPanel* panel = openAs(m_operator);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(waitFor([&] { return panel->emptyLine()->isVisible(); }, 20000));
    FilingDeadlineEditor* editor = openAdd(panel);
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor->nameField(), QStringLiteral("Q3 VAT"));
    editor->kindBox()->setCurrentIndex(editor->kindBox()->findData(QStringLiteral("vat_payment")));
    EXPECT_EQ(editor->nameField()->text(), QStringLiteral("Q3 VAT"));
    EXPECT_EQ(editor->nameField()->placeholderText(), QStringLiteral("VAT payment"));

    editor->nameField()->clear();
    editor->kindBox()->setCurrentIndex(editor->kindBox()->findData(QStringLiteral("other")));
    EXPECT_EQ(editor->nameLabel()->text(), QStringLiteral("Deadline name"));
    EXPECT_TRUE(editor->nameField()->placeholderText().isEmpty());
    pickDate(editor, QDate(2027, 1, 31));
    QTest::keyClicks(editor->nameField(), QStringLiteral("   "));
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    EXPECT_TRUE(editor->nameError()->isVisible());
    EXPECT_EQ(editor->nameError()->text(), QStringLiteral("Enter a name for this deadline."));
    QTest::qWait(300);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(storedTitles(), QString());
    // Back to a kind that needs no name: the refusal no longer applies and leaves at once.
    editor->kindBox()->setCurrentIndex(editor->kindBox()->findData(QStringLiteral("vat_return")));
    EXPECT_FALSE(editor->nameError()->isVisible());
    EXPECT_TRUE(editor->nameError()->text().isEmpty());
    QTest::mouseClick(editor->cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(
        waitFor([&] { return !m_window.findChild<FilingDeadlineEditor*>() || !editor->isVisible(); }));
}

TEST_F(FilingDeadlinesPanelTest, aVatReturnTitledByItsKindSwitchedToVatPaymentIsSavedAsVatPayment) {
    const QString id = QStringLiteral("5e0f3a6c-2d41-4c1a-9d7e-8a1b2c3d4e5f");
    store(id, "vat_return", "VAT return", "2027-05-07");
    AdminFilingDeadlinesPanel* panel = openAs(m_operator);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(waitFor([&] { return panel->rows().size() == 1; }, 20000));
    QMenu* menu = openActionsOf(panel->rows()[0]);
    ASSERT_TRUE(menu);
    EXPECT_EQ(entriesOf(menu),
              (QStringList{QStringLiteral("Edit deadline"), QStringLiteral("Mark complete")}));
    chooseEntry(menu, QStringLiteral("Edit deadline"));
    auto* editor =
        qobject_cast<FilingDeadlineEditor*>(testing::waitForDialog(&m_window, "filingDeadlineEditor"));
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->titleLabel()->text(), QStringLiteral("Edit filing deadline"));
    EXPECT_EQ(editor->nameField()->text(), QStringLiteral("VAT return"));
    EXPECT_EQ(editor->dueDateButton()->text(), QStringLiteral("7 May 2027"));
    testing::saveScreenshotOver(&m_window, editor, QStringLiteral("admin_filing_deadline_edit_editor"));
    editor->kindBox()->setCurrentIndex(editor->kindBox()->findData(QStringLiteral("vat_payment")));
    EXPECT_TRUE(editor->nameField()->text().isEmpty());
    saveAndClose(editor);
    EXPECT_EQ(storedTitles(), QStringLiteral("VAT payment/vat_payment/2027-05-07"));
    EXPECT_TRUE(waitFor([&] {
        return panel->rows().size() == 1 &&
               panel->rows()[0]->titleLabel()->text() == QStringLiteral("VAT payment");
    }));
}

TEST_F(FilingDeadlinesPanelTest, savingAnEditOfADeadlineGoneMeanwhileKeepsTheEditorOpenWithTheReason) {
    const QString id = QStringLiteral("20000000-0000-4000-8000-000000000001");
    store(id, "corporation_tax_payment", "Corporation Tax 2026", "2027-10-01");
    AdminFilingDeadlinesPanel* panel = openAs(m_operator);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(waitFor([&] { return panel->rows().size() == 1; }, 20000));
    QMenu* menu = openActionsOf(panel->rows()[0]);
    ASSERT_TRUE(menu);
    chooseEntry(menu, QStringLiteral("Edit deadline"));
    auto* editor =
        qobject_cast<FilingDeadlineEditor*>(testing::waitForDialog(&m_window, "filingDeadlineEditor"));
    ASSERT_TRUE(editor);
    m_fixture.execute(QStringLiteral("DELETE FROM public.platform_filing_deadlines;"));
    QTest::keyClicks(editor->nameField(), QStringLiteral(" (final)"));
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return editor->errorLine()->isVisible(); }, 20000));
    EXPECT_EQ(editor->errorLine()->text(), QStringLiteral("Could not save this deadline. Try again."));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->saveButton()->isEnabled());
    EXPECT_EQ(editor->saveButton()->text(), QStringLiteral("Save deadline"));
    EXPECT_EQ(storedTitles(), QString());
}

TEST_F(FilingDeadlinesPanelTest, markingCompleteMovesTheRowBelowTheOpenOnesAndOffersReopen) {
    const QString first = QStringLiteral("10000000-0000-4000-8000-000000000001");
    const QString second = QStringLiteral("10000000-0000-4000-8000-000000000002");
    store(first, "confirmation_statement", "Confirmation statement", "2027-02-01");
    store(second, "annual_accounts", "Annual accounts 2026", "2027-09-30");
    AdminFilingDeadlinesPanel* panel = openAs(m_operator);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(waitFor([&] { return panel->rows().size() == 2; }, 20000));
    FilingDeadlineRow* row = panel->rows()[0];
    EXPECT_EQ(row->deadline().id, first);
    QMenu* menu = openActionsOf(row);
    ASSERT_TRUE(menu);
    chooseEntry(menu, QStringLiteral("Mark complete"));
    ASSERT_TRUE(waitFor(
        [&] {
            return panel->rows().size() == 2 && panel->rows()[1]->deadline().id == first &&
                   !panel->rows()[1]->isBusy();
        },
        20000));
    EXPECT_EQ(panel->rows()[1], row) << "the row keeps its own widget as the list reorders";
    EXPECT_TRUE(row->actionsButton()->isEnabled());
    EXPECT_EQ(row->dueLine()->text(), QStringLiteral("Due 1 Feb 2027 \u2022 Completed"));
    EXPECT_EQ(
        m_fixture.sqlValue(
            QStringLiteral("SELECT is_complete FROM public.platform_filing_deadlines WHERE id = $1::uuid"),
            {first}),
        QStringLiteral("true"));
    testing::saveScreenshot(panel, QStringLiteral("admin_filing_deadlines_filled"));
    menu = openActionsOf(row);
    ASSERT_TRUE(menu);
    EXPECT_EQ(entriesOf(menu),
              (QStringList{QStringLiteral("Edit deadline"), QStringLiteral("Reopen deadline")}));
    testing::saveScreenshotWithPopup(&m_window, menu, QStringLiteral("admin_filing_deadline_actions"));
    chooseEntry(menu, QStringLiteral("Reopen deadline"));
    EXPECT_TRUE(waitFor(
        [&] {
            return panel->rows().size() == 2 && panel->rows()[0]->deadline().id == first && !row->isBusy();
        },
        20000));
}

TEST_F(FilingDeadlinesPanelTest, anotherPlatformAdminIsNotToldTheOperatorsAddress) {
    const TestUser colleague = m_fixture.createUser(QStringLiteral("deadline-colleague"));
    m_fixture.makePlatformAdmin(colleague);
    AdminFilingDeadlinesPanel* panel = openAs(colleague);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(waitFor([&] { return panel->emptyLine()->isVisible(); }, 20000));
    EXPECT_FALSE(panel->operatorLine()->isVisible());
}

TEST_F(FilingDeadlinesPanelTest, aBackendThatCannotBeReachedOffersTheRetry) {
    m_container->overrideWith(platformAdminAccessProvider, AsyncProvider<bool>::fromValue(true));
    AdminDashboardRows rows;
    m_container->overrideWith(
        adminDashboardSummaryProvider,
        AsyncProvider<AdminDashboardSummary>::fromValue(buildAdminDashboardSummary(
            rows, emptyWebsiteAnalytics(), DateTime::fromQDateTime(QDateTime::currentDateTime()))));
    backend::SupabaseClientOptions nowhere;
    nowhere.url = QUrl(QStringLiteral("http://127.0.0.1:9"));
    nowhere.anonKey = QString::fromLatin1(testing::BackendEnvironment::get().anonKey);
    m_client = std::make_unique<backend::SupabaseClient>(nowhere);
    AdminFilingDeadlinesPanel* panel = openConsole(m_client.get());
    ASSERT_TRUE(panel);
    ASSERT_TRUE(waitFor([&] { return panel->retryButton()->isVisible(); }, 20000));
    EXPECT_EQ(panel->retryButton()->text(), QStringLiteral("Deadlines could not load. Retry"));
    EXPECT_FALSE(panel->emptyLine()->isVisible());
    testing::saveScreenshot(panel, QStringLiteral("admin_filing_deadlines_failed"));
    QTest::mouseClick(panel->retryButton(), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return panel->retryButton()->isVisible(); }, 20000));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::admin
