// The programme defaults dialog against the local backend, used as a company administrator and as
// a member would.
#include "features/programme/presentation/programme_defaults_dialog.h"
#include "features/programme/title_defaults/programme_defaults_storage.h"
#include "features/programme/title_defaults/programme_title_defaults_controller.h"

#include "features/workspaces/data/workspace_member_session.h"

#include "backend/support/backend_fixture.h"
#include "core/backend/backend_test_client.h"
#include "core/theme/corvane_theme.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "support/contrast.h"
#include "support/screenshot.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

class ProgrammeDefaultsDialogTest : public ::testing::Test {
protected:
    // Refresh state is kept outside the fixture, so it is reset before each test. No user is
    // signed in here: each test calls actAs first, with the owner or a plain member, and only then
    // opens the dialog.
    void SetUp() override {
        run(initialiseAppPlatform());
        resetProgrammeDefaultsRefreshesForTesting();
        m_workspaceId = m_fixture.createWorkspace(m_owner, QStringLiteral("Harbour"));
        m_client = makeClient();
        m_window.resize(1000, 800);
        m_window.show();
    }
    // A refresh may still be running when the test body ends. It is waited for before the
    // preferences are closed and, after this method, the client and container are destroyed.
    void TearDown() override {
        waitFor([] { return !hasRunningProgrammeDefaultsRefresh(); });
        closeAppPreferencesForTesting();
    }

    void actAs(const TestUser& user) {
        actAsWorkspaceMember(m_container, *m_client, user, workspaces::Workspace{m_workspaceId, QStringLiteral("Harbour")});
    }
    // The stored defaults of the workspace, as the backend holds them.
    ProgrammeTitleDefaults stored() const {
        // Asks the database directly, past the app's own state. Null settings become '{}' in the
        // query and an empty result becomes '{}' below, so a workspace that has saved nothing
        // reads as the plain defaults.
        const QString text = m_fixture.sqlValue(
            QStringLiteral("SELECT coalesce(settings::text, '{}') FROM workspace_branding WHERE workspace_id = $1::uuid"), {m_workspaceId});
        return ProgrammeTitleDefaults::fromJson(json::parse(text.isEmpty() ? QStringLiteral("{}") : text));
    }
    ProgrammeTitleDefaults current() { return m_container.read(programmeTitleDefaultsProvider); }

    // Opens the dialog from the window and waits until it shows.
    QDialog* open(const char* name) {
        // The task ends only when the dialog is done with, so it is kept for finishes() and not
        // awaited here, which would block the test.
        m_shown = showProgrammeDefaultsDialog(&m_window, m_container);
        QDialog* dialog = nullptr;
        waitFor([&] {
            dialog = m_window.findChild<QDialog*>(QString::fromLatin1(name));
            return dialog && dialog->isVisible();
        });
        // Null if no dialog of that name appeared before the wait ran out, which is why the tests
        // check the result first.
        return dialog;
    }
    // Both the widget class and the object name must match. A miss is reported with the name
    // looked for.
    template <typename T> T* in(QDialog* dialog, const char* name) {
        T* child = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // Uses key events, as a user would, so the field's editing signals fire. The old text is
    // removed first; with an empty `text` nothing more is typed and the field is left blank.
    void type(QDialog* dialog, const char* field, const QString& text) {
        QLineEdit* edit = in<QLineEdit>(dialog, field);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    void finishes() { ASSERT_TRUE(waitFor([&] { return m_shown.isReady(); }, 10000)); }

    TempAppData m_appData;
    BackendFixture m_fixture;
    // Created by an initialiser that uses m_fixture, so it must stay declared below it.
    TestUser m_owner = m_fixture.createUser(QStringLiteral("owner"));
    QString m_workspaceId;
    // actAs hands this client to the container by reference. Declared above the container, it is
    // destroyed after it.
    std::unique_ptr<backend::SupabaseClient> m_client;
    ProviderContainer m_container;
    QWidget m_window;
    QCoro::Task<void> m_shown;
};

TEST_F(ProgrammeDefaultsDialogTest, aMemberWhoIsNoAdministratorOnlyReadsWhoManagesTheDefaults) {
    const TestUser member = m_fixture.createUser(QStringLiteral("member"));
    // A manager is still not an administrator, so this role must get the message and not the form.
    m_fixture.addMember(m_workspaceId, member, Json{{"company_role", "manager"}});
    actAs(member);
    QDialog* dialog = open("companyDefaultsDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(in<QLabel>(dialog, "companyDefaultsTitle")->text(), QStringLiteral("Company defaults"));
    EXPECT_EQ(in<QLabel>(dialog, "companyDefaultsMessage")->text(),
              QStringLiteral("Your company administrator manages the company logo and report defaults. They are applied "
                             "automatically for every team member."));
    EXPECT_TRUE(dialog->findChildren<QLineEdit*>().isEmpty());
    // The two dialogs have different names, so this shows that the editable one was not opened
    // behind the message.
    EXPECT_EQ(m_window.findChild<QDialog*>(QStringLiteral("programmeDefaultsDialog")), nullptr);
    QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons.front()->text(), QStringLiteral("OK"));
    QTest::mouseClick(buttons.front(), Qt::LeftButton);
    finishes();
}

TEST_F(ProgrammeDefaultsDialogTest, everyCaptionReadsOnTheDialogInEitherTheme) {
    actAs(m_owner);
    for (const bool dark : {true, false}) {
        // The theme is set on the window before the dialog opens, so the dialog is built with it.
        CorvaneTheme::apply(&m_window, dark ? CorvaneTheme::dark() : CorvaneTheme::light());
        QDialog* dialog = open("programmeDefaultsDialog");
        ASSERT_NE(dialog, nullptr);
        const QString name = dark ? QStringLiteral("programme_defaults_dialog_dark") : QStringLiteral("programme_defaults_dialog_light");
        // The result lists the texts that are too faint, so an empty string means that none were
        // found.
        EXPECT_EQ(unreadableTexts(dialog, name), "") << name.toStdString();
        QTest::mouseClick(in<QPushButton>(dialog, "defaultsCancel"), Qt::LeftButton);
        finishes();
        // Carries out pending deletions now. A closed dialog left under the window would have the
        // same name as the next one, and open() could find it instead.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ProgrammeDefaultsDialogTest, blankTextsSaveTheirFallbacksAndThePageSizeKeepsTheBranding) {
    actAs(m_owner);
    // Fills the fields that the edits below leave alone, so that a save which dropped them would
    // be noticed. The page size is not set, which is why the dialog shows A3.
    ProgrammeTitleDefaults branded;
    branded.companyName = QStringLiteral("Harbour Build Ltd");
    branded.companyLogoBase64 = QStringLiteral("iVBORw0KGgo=");
    branded.accentColour = 0xFF0EA5E9;
    branded.revisionReference = QStringLiteral("Rev C");
    ASSERT_TRUE(run(m_container.notifier(programmeTitleDefaultsProvider).save(branded)));

    QDialog* dialog = open("programmeDefaultsDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->width(), 620);
    EXPECT_EQ(in<QLineEdit>(dialog, "defaultsCompanyName")->text(), QStringLiteral("Harbour Build Ltd"));
    EXPECT_EQ(in<QComboBox>(dialog, "defaultsPageSize")->currentText(), QStringLiteral("A3"));
    saveScreenshot(dialog, QStringLiteral("programme_defaults_dialog"));

    type(dialog, "defaultsCompanyName", QString());
    // Spaces alone must count as blank, just like the emptied company name above.
    type(dialog, "defaultsPageNote", QStringLiteral("   "));
    in<QComboBox>(dialog, "defaultsPageSize")->setCurrentText(QStringLiteral("A1"));
    QCheckBox* tradeKey = in<QCheckBox>(dialog, "defaultsShowTradeKey");
    // Clicks 8 pixels from the left edge, on the box itself. The middle of a wide check box can
    // lie beyond its label, where a click does nothing.
    QTest::mouseClick(tradeKey, Qt::LeftButton, {}, QPoint(8, tradeKey->height() / 2));
    QTest::mouseClick(in<QPushButton>(dialog, "defaultsSave"), Qt::LeftButton);
    finishes();

    // The same checks run on the app's state and on the backend's row, so a save that reached only
    // one of them fails.
    for (const ProgrammeTitleDefaults& saved : {current(), stored()}) {
        // A blank name gives the fallback, not the earlier “Harbour Build Ltd”.
        EXPECT_EQ(saved.companyName, QStringLiteral("Corvane"));
        EXPECT_EQ(saved.defaultPageNote, QStringLiteral("Current programme position"));
        EXPECT_EQ(saved.pageSize, QStringLiteral("A1"));
        EXPECT_FALSE(saved.showTradeKey);
        EXPECT_EQ(saved.companyLogoBase64, branded.companyLogoBase64);
        EXPECT_EQ(saved.accentColour, 0xFF0EA5E9u);
        EXPECT_EQ(saved.revisionReference, QStringLiteral("Rev C"));
        EXPECT_EQ(saved.subtitle, QStringLiteral("Programme of Works"));
    }
}

TEST_F(ProgrammeDefaultsDialogTest, cancelAfterEditingKeepsTheDefaults) {
    actAs(m_owner);
    QDialog* dialog = open("programmeDefaultsDialog");
    ASSERT_NE(dialog, nullptr);
    type(dialog, "defaultsCompanyName", QStringLiteral("Changed Ltd"));
    in<QComboBox>(dialog, "defaultsOrientation")->setCurrentText(QStringLiteral("Portrait"));
    QTest::mouseClick(in<QPushButton>(dialog, "defaultsCancel"), Qt::LeftButton);
    finishes();
    EXPECT_EQ(current(), ProgrammeTitleDefaults{});
    // Counts rows because stored() would give the plain defaults both for no row and for a row
    // holding defaults; Cancel must not write even the latter.
    EXPECT_EQ(m_fixture.sqlValue(QStringLiteral("SELECT count(*)::text FROM workspace_branding WHERE workspace_id = $1::uuid"),
                                 {m_workspaceId}),
              QStringLiteral("0"));
}

TEST_F(ProgrammeDefaultsDialogTest, aStoredPageSizeOutsideTheListIsKeptWhenTheListIsNotTouched) {
    actAs(m_owner);
    ProgrammeTitleDefaults odd;
    // The dialog has no entry for this size, so saving whatever its list happens to show would
    // replace B2.
    odd.pageSize = QStringLiteral("B2");
    ASSERT_TRUE(run(m_container.notifier(programmeTitleDefaultsProvider).save(odd)));
    QDialog* dialog = open("programmeDefaultsDialog");
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(in<QPushButton>(dialog, "defaultsSave"), Qt::LeftButton);
    finishes();
    EXPECT_EQ(stored().pageSize, QStringLiteral("B2"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
