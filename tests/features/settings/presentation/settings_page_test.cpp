// The company settings page over the local backend, driven as a user would.
#include "features/settings/presentation/settings_page.h"

#include "features/programme/title_defaults/programme_defaults_storage.h"
#include "features/programme/title_defaults/programme_title_defaults_controller.h"

#include "features/auth/data/auth_providers.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/workspaces/data/workspace_providers.h"
#include "features/workspaces/data/workspace_member_session.h"

#include "backend/support/backend_fixture.h"
#include "core/backend/backend_test_client.h"
#include "core/config/app_config.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "core/sync/sync_pulses.h"
#include "core/theme/corvane_theme.h"
#include "support/platform/fake_file_dialogs.h"
#include "support/contrast.h"
#include "support/screenshot.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QBuffer>
#include <QCheckBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::settings;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Encodes a real PNG, since the preview has to decode it into a pixmap. The tests also compare
// these bytes with what the page, the backend row and the device copy hold.
QByteArray pngLogo() {
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(QColor(0x2D, 0xD4, 0xBF));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Searches the whole tree below root and gives null when no child has both the name and the type
// T. Many callers use the result unchecked, so renaming an object in the page can crash a test
// instead of failing an expectation.
template<typename T = QWidget>
T* named(QWidget* root, const char* name) {
    return root->findChild<T*>(QString::fromLatin1(name));
}

// Matches the end of the text, so a button with something in front of its label is still found.
// The first match wins, and null comes back when there is none.
QPushButton* buttonTexted(QWidget* root, const QString& text) {
    for (QPushButton* candidate : root->findChildren<QPushButton*>()) {
        if (candidate->text().endsWith(text)) {
            return candidate;
        }
    }
    return nullptr;
}

// A dialog without a title label gives an empty string, so the comparison in the test fails
// cleanly instead of dereferencing null.
QString dialogTitle(QDialog* dialog) {
    auto* title = named<QLabel>(dialog, "dialogTitle");
    return title ? title->text() : QString();
}

// Each test picks its user with actAs and then calls openPage, which reads the member through the
// container that actAs has set up. Any change to the client or the provider overrides has to come
// before openPage.
class SettingsPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        run(initialiseAppPlatform());
        // The refresh bookkeeping lives outside this fixture, so it is reset to keep one test's
        // refreshes from affecting the next.
        programme::resetProgrammeDefaultsRefreshesForTesting();
        m_workspaceId = m_fixture.createWorkspace(m_owner, QStringLiteral("Harbour"));
        m_client = makeClient();
        m_dialogs = FakeFileOpenDialog::install();
        m_window.resize(1100, 1500);
        CorvaneTheme::apply(&m_window, CorvaneTheme::dark());
    }
    void TearDown() override {
        // The page goes while the container, client and window it uses still exist; deleting null
        // is harmless when a test opened no page. A refresh may still be writing the device copy,
        // so it has to finish before the preferences are closed.
        delete m_page;
        waitFor([] { return !programme::hasRunningProgrammeDefaultsRefresh(); });
        closeAppPreferencesForTesting();
    }

    // Dereferences m_client, so a test that wants another client must replace it before this call.
    void actAs(const TestUser& user) {
        actAsWorkspaceMember(m_container, *m_client, user, workspaces::Workspace{m_workspaceId, QStringLiteral("Harbour")});
    }

    // The page, once the member and the stored defaults are in.
    SettingsPage* openPage() {
        // The callback records each location the page asks for, so tests check navigation through
        // m_locations without a router. The window owns the page, but nothing here lays it out,
        // hence the resize by hand.
        m_page = new SettingsPage(m_container, nullptr, [this](const QString& location) { m_locations.append(location); }, &m_window);
        m_page->resize(m_window.size());
        m_window.show();
        // A timeout is recorded as a failure but does not stop the test, because ASSERT macros
        // cannot be used in a function that returns a value.
        EXPECT_TRUE(waitFor([&] {
            const auto member = m_container.read(permissions::currentWorkspaceMemberProvider);
            return !member.isBusy() && !programme::hasRunningProgrammeDefaultsRefresh();
        }));
        // Lets events still queued after the providers settle reach the widgets before a test
        // reads them.
        QTest::qWait(50);
        return m_page;
    }

    // Looked up afresh on each call, so it follows m_page when a test deletes the page and opens
    // another.
    QLineEdit* companyName() { return named<QLineEdit>(m_page, "companyNameField"); }

    // Sends key events rather than calling setText, because QLineEdit emits textEdited for user
    // input and not for setText. Backspace removes the selected text first, so the new name
    // replaces the old one instead of joining it.
    void typeCompanyName(const QString& text) {
        companyName()->setFocus();
        companyName()->selectAll();
        QTest::keyClick(companyName(), Qt::Key_Backspace);
        QTest::keyClicks(companyName(), text);
    }

    // The expression is pasted into the query as SQL, while the workspace id is bound as $1, so
    // pass fixed text expressions here. A null value reads as an empty string, and the member test
    // expects the same when the workspace has no row.
    QString brandingColumn(const char* expression) const {
        return m_fixture.sqlValue(QStringLiteral("SELECT coalesce(%1, '') FROM workspace_branding WHERE workspace_id = $1::uuid")
                                      .arg(QString::fromLatin1(expression)),
                                  {m_workspaceId});
    }

    // The key ends in the workspace id, so each workspace has its own copy on the device. No value
    // means nothing has been stored there for this one.
    std::optional<QString> deviceCopy() const {
        return readAppSetting(QStringLiteral("corvane.programmeTitleDefaults.v1.") + m_workspaceId);
    }

    TempAppData m_appData;
    InstalledDialogs m_installed;
    BackendFixture m_fixture;
    // Initialised through m_fixture, so it must stay declared below it.
    TestUser m_owner = m_fixture.createUser(QStringLiteral("owner"));
    QString m_workspaceId;
    // Members are destroyed in reverse order, so declaring the client above the container keeps it
    // alive until the container is gone. The window, declared later still, goes before both.
    std::unique_ptr<backend::SupabaseClient> m_client;
    std::shared_ptr<FakeFileOpenDialog> m_dialogs;
    ProviderContainer m_container;
    QWidget m_window;
    SettingsPage* m_page = nullptr;
    QStringList m_locations;
};

TEST_F(SettingsPageTest, anAdminSavesANameAndLogoToTheBackendAndTheDeviceAndIsAskedAboutTheTeamOncePerWorkspace) {
    actAs(m_owner);
    const QByteArray logo = pngLogo();
    // The answer is set before the click, so the fake dialog has a file to hand over as soon as
    // the page asks for one.
    m_dialogs->answer({OpenedFile{QStringLiteral("logo.png"), QStringLiteral("/tmp/logo.png"), logo}});
    openPage();
    ASSERT_FALSE(m_page->isLocked());
    EXPECT_FALSE(named(m_page, "brandingPanelLockNotice")->isVisible());
    EXPECT_EQ(companyName()->text(), QString()) << "the product name shows as an empty field";
    EXPECT_EQ(named<QLabel>(m_page, "logoPreview")->text(), QStringLiteral("No company logo saved"));
    EXPECT_FALSE(named(m_page, "removeLogoButton")->isVisible());
    EXPECT_EQ(named<QLabel>(m_page, "settingsKeyringNotice"), nullptr) << "a working keyring needs no word";

    typeCompanyName(QStringLiteral("Harbour Build Ltd"));
    QTest::mouseClick(named<QPushButton>(m_page, "chooseLogoButton"), Qt::LeftButton);
    // The file reaches the page asynchronously, so the checks on the preview and the remove button
    // wait until the page holds exactly these bytes.
    ASSERT_TRUE(waitFor([&] { return m_page->logoBytes() == logo; }));
    EXPECT_EQ(m_dialogs->requests().front().title, QStringLiteral("Choose company logo"));
    EXPECT_EQ(m_dialogs->requests().front().extensions, (QStringList{QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg")}));
    EXPECT_TRUE(named(m_page, "removeLogoButton")->isVisible());
    EXPECT_FALSE(named<QLabel>(m_page, "logoPreview")->pixmap().isNull());
    saveScreenshot(&m_window, QStringLiteral("settings-page-admin"));
    const QSize tall = m_window.size();
    // Window and page are resized together because the page does not follow the window by itself.
    // Events are processed so that the new layout is in place before each picture is taken.
    for (const QSize size : {QSize(1280, 720), QSize(960, 640)}) {
        m_window.resize(size);
        m_page->resize(size);
        QApplication::processEvents();
        saveScreenshot(&m_window, QStringLiteral("settings-page-admin-%1x%2").arg(size.width()).arg(size.height()));
    }
    // Returns to the size openPage used, so the clicks below meet the same layout as in the other
    // tests.
    m_window.resize(tall);
    m_page->resize(tall);
    QApplication::processEvents();

    QTest::mouseClick(named<QPushButton>(m_page, "saveSettingsButton"), Qt::LeftButton);
    QDialog* prompt = waitForDialog(&m_window, "teamPromptDialog");
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(dialogTitle(prompt), QStringLiteral("Add your team?"));
    // Skipping still leads on to the dashboard, and it also sets the dismissed flag that is
    // checked further down.
    QTest::mouseClick(buttonTexted(prompt, QStringLiteral("Skip for now")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !m_locations.isEmpty(); }));
    EXPECT_EQ(m_locations, QStringList{QStringLiteral("/dashboard")});
    EXPECT_EQ(snackBarText(&m_window), QStringLiteral("Settings saved."));

    EXPECT_EQ(brandingColumn("settings->>'companyName'"), QStringLiteral("Harbour Build Ltd"));
    EXPECT_EQ(brandingColumn("settings->>'companyLogoBase64'"), QString::fromLatin1(logo.toBase64()));
    // No subtitle was typed, so this shows that a save fills an untouched field with the built-in
    // text.
    EXPECT_EQ(brandingColumn("settings->>'subtitle'"), QStringLiteral("Programme of Works"));
    EXPECT_EQ(brandingColumn("updated_by::text"), m_owner.id);
    ASSERT_TRUE(deviceCopy());
    // Reads the device copy back through fromJson, so the name and logo are compared as values and
    // not as raw JSON text.
    const auto local = programme::ProgrammeTitleDefaults::fromJson(json::parse(*deviceCopy()));
    EXPECT_EQ(local.companyName, QStringLiteral("Harbour Build Ltd"));
    EXPECT_EQ(local.companyLogoBytes(), logo);
    // The flag's key holds the workspace id, so dismissing the prompt here says nothing about
    // other workspaces. An unset flag reads as false and fails the check.
    EXPECT_TRUE(readAppFlag(QStringLiteral("corvane.workspace.") + m_workspaceId + QStringLiteral(".teamPromptDismissed")).value_or(false));

    // A second save goes straight on: the prompt was asked once for this workspace.
    delete m_page;
    // Without the clear, the wait below would be satisfied at once by the location left from the
    // first save.
    m_locations.clear();
    openPage();
    EXPECT_EQ(companyName()->text(), QStringLiteral("Harbour Build Ltd"));
    QTest::mouseClick(named<QPushButton>(m_page, "saveSettingsButton"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !m_locations.isEmpty(); }));
    EXPECT_EQ(m_locations, QStringList{QStringLiteral("/dashboard")});
    // Dialogs are looked up under the window, which outlives the first page, so this also shows
    // that the earlier prompt is gone.
    EXPECT_EQ(m_window.findChild<QDialog*>(QStringLiteral("teamPromptDialog")), nullptr);
}

// The defaults' check boxes read in the dark page, on and off: the tick stands out from its box.
TEST_F(SettingsPageTest, theCheckBoxesShowTheirStateInTheDarkPage) {
    actAs(m_owner);
    openPage();
    for (const char* name : {"showProgrammeFocusSwitch", "showTradeKeySwitch"}) {
        auto* box = named<QCheckBox>(m_page, name);
        ASSERT_NE(box, nullptr) << name;
        // Index 0 holds the fill when the box is off and index 1 the fill when it is on, for the
        // comparison after the loop.
        QColor fill[2];
        for (const bool on : {true, false}) {
            box->setChecked(on);
            // initFrom copies the widget's rectangle into the option, and the style uses it to
            // place the indicator. The result is in the box's own coordinates, so it can be
            // applied directly to the grabbed image.
            QStyleOptionButton option;
            option.initFrom(box);
            const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
            const QImage drawn = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // Trims two pixels from each side so that the border does not count towards the
            // dominant colour; an indicator 16 pixels wide would be sampled over 12.
            fill[on ? 1 : 0] = corvane::testing::dominantColour(drawn, indicator.adjusted(2, 2, -2, -2));
            if (on) {
                // The tick against the box's fill.
                EXPECT_GE(corvane::testing::shownContrast(drawn, indicator), corvane::testing::kButtonTextContrast) << name;
            }
        }
        EXPECT_NE(fill[0], fill[1]) << name << ": on and off look the same";
        // The loop ends with the box off, so it is switched on again for a picture that shows the
        // tick.
        box->setChecked(true);
        corvane::testing::saveScreenshot(box, QStringLiteral("settings-check-box-") + QString::fromLatin1(name));
    }
}

TEST_F(SettingsPageTest, theAdminChangesTheCompanyProcurementRouteWhichIsStoredForTheWorkspace) {
    actAs(m_owner);
    openPage();
    auto* mode = named<QComboBox>(m_page, "procurementMode");
    ASSERT_TRUE(waitFor([&] { return mode->isVisible(); }));
    // No preference row was inserted for this workspace, so this is the choice shown when nothing
    // is stored.
    EXPECT_EQ(mode->currentText(), QStringLiteral("Both \u2014 choose for each project"));
    EXPECT_TRUE(mode->isEnabled());
    EXPECT_FALSE(named(m_page, "procurementAdminOnly")->isVisible());
    // Setting the index from code does not emit activated, which QComboBox sends for a user's
    // choice, so the signal is emitted by hand. Index 1 is "Traditional only", stored as
    // "traditional".
    mode->setCurrentIndex(1);
    emit mode->activated(1);
    ASSERT_TRUE(waitFor([&] { return snackBarText(&m_window) == QStringLiteral("Company preference saved. Existing projects are unchanged."); }));
    EXPECT_EQ(m_fixture.sqlValue(QStringLiteral("SELECT mode FROM workspace_procurement_preferences WHERE workspace_id = $1::uuid"),
                                 {m_workspaceId}),
              QStringLiteral("traditional"));
    // Waits for the control to be enabled as well as for its text, since a save that left it
    // disabled would block the next choice.
    EXPECT_TRUE(waitFor([&] { return mode->currentText() == QStringLiteral("Traditional only") && mode->isEnabled(); }));
}

TEST_F(SettingsPageTest, aMemberSeesLockedPanelsSavesNothingAndTheBackendRefusesTheirBrandingWrites) {
    const TestUser member = m_fixture.createUser(QStringLiteral("member"));
    m_fixture.addMember(m_workspaceId, member, Json{{"company_role", "manager"}});
    // Written by the fixture because the member may not write it. It also differs from the default
    // "Both", so the page has to show the stored row to pass.
    m_fixture.insert(QStringLiteral("workspace_procurement_preferences"), Json{{"workspace_id", m_workspaceId.toStdString()}, {"mode", "designBuild"}});
    actAs(member);
    openPage();
    ASSERT_TRUE(m_page->isLocked());
    for (const char* notice : {"brandingPanelLockNotice", "defaultsPanelLockNotice"}) {
        auto* label = named<QLabel>(m_page, notice);
        ASSERT_NE(label, nullptr) << notice;
        EXPECT_TRUE(label->isVisible()) << notice;
        EXPECT_TRUE(label->text().endsWith(QStringLiteral("Managed by your company administrator and applied automatically to every team member.")));
    }
    EXPECT_FALSE(companyName()->isEnabled());
    EXPECT_FALSE(named(m_page, "chooseLogoButton")->isEnabled());
    // A disabled widget drops key events, so the field must still be empty afterwards.
    QTest::keyClicks(companyName(), QStringLiteral("Sneaky"));
    EXPECT_EQ(companyName()->text(), QString());
    auto* mode = named<QComboBox>(m_page, "procurementMode");
    ASSERT_TRUE(waitFor([&] { return mode->isVisible(); }));
    EXPECT_EQ(mode->currentText(), QStringLiteral("Design & Build only"));
    EXPECT_FALSE(mode->isEnabled());
    EXPECT_TRUE(named(m_page, "procurementAdminOnly")->isVisible());
    saveScreenshot(&m_window, QStringLiteral("settings-page-member"));

    // The locked controls look locked: the route drop-down and "Save settings" are disabled.
    auto* save = named<QPushButton>(m_page, "saveSettingsButton");
    EXPECT_FALSE(save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton);
    // Something that should not happen cannot be waited for, so a fixed pause gives a wrongly
    // started save time to navigate or open the prompt.
    QTest::qWait(100);
    EXPECT_TRUE(m_locations.isEmpty());
    EXPECT_EQ(m_window.findChild<QDialog*>(QStringLiteral("teamPromptDialog")), nullptr);
    // No branding row exists yet, so any text here would mean that the click had saved something.
    EXPECT_EQ(brandingColumn("settings::text"), QString());
    EXPECT_FALSE(deviceCopy());

    // Straight at the backend: no insert, no update, no fallback setting, no delete.
    const Json settings{{"companyName", "Hijacked Ltd"}};
    const HttpReply insert = member.client().post(QStringLiteral("/rest/v1/workspace_branding"),
                                                  Json{{"workspace_id", m_workspaceId.toStdString()}, {"settings", settings}});
    EXPECT_EQ(insert.status, 403) << insert.body.toStdString();
    // The fixture adds a row so that the update and the delete have something to hit; against an
    // empty table both would leave nothing changed whatever the rules were.
    m_fixture.insert(QStringLiteral("workspace_branding"),
                     Json{{"workspace_id", m_workspaceId.toStdString()}, {"settings", Json{{"companyName", "Harbour Ltd"}}}});
    // The replies are not checked, because row-level rules can filter the row out and still answer
    // with success. The stored name decides for both calls: a working update would give "Hijacked
    // Ltd" and a working delete an empty string.
    member.client().patch(QStringLiteral("/rest/v1/workspace_branding?workspace_id=eq.") + m_workspaceId, Json{{"settings", settings}});
    member.client().remove(QStringLiteral("/rest/v1/workspace_branding?workspace_id=eq.") + m_workspaceId);
    EXPECT_EQ(brandingColumn("settings->>'companyName'"), QStringLiteral("Harbour Ltd"));
    // The same settings are tried under the workspace's key in app_settings, since closing the
    // branding table alone would leave this second place open to members.
    const HttpReply fallback = member.client().post(
        QStringLiteral("/rest/v1/app_settings"),
        Json{{"id", ("workspace:" + m_workspaceId + ":programme_title_defaults").toStdString()}, {"value", settings}});
    EXPECT_EQ(fallback.status, 403) << fallback.body.toStdString();
    // The workspace already has a row, so a plain insert would fail as a duplicate and prove
    // nothing about permissions. With merge-duplicates the request becomes an update, which leaves
    // the access rules to refuse it.
    const HttpReply route = member.client().post(QStringLiteral("/rest/v1/workspace_procurement_preferences?on_conflict=workspace_id"),
                                                 Json{{"workspace_id", m_workspaceId.toStdString()}, {"mode", "both"}},
                                                 {{"Prefer", "resolution=merge-duplicates"}});
    EXPECT_GE(route.status, 400) << route.body.toStdString();
    // The status alone does not show what was stored, so the row is read back: still
    // "designBuild", not the "both" that was sent.
    EXPECT_EQ(m_fixture.sqlValue(QStringLiteral("SELECT mode FROM workspace_procurement_preferences WHERE workspace_id = $1::uuid"),
                                 {m_workspaceId}),
              QStringLiteral("designBuild"));
}

TEST_F(SettingsPageTest, typingSurvivesABackgroundRefreshThatBringsNewerDefaults) {
    m_fixture.insert(QStringLiteral("workspace_branding"),
                     Json{{"workspace_id", m_workspaceId.toStdString()}, {"settings", Json{{"companyName", "First Ltd"}}}});
    actAs(m_owner);
    openPage();
    ASSERT_TRUE(waitFor([&] { return companyName()->text() == QStringLiteral("First Ltd"); })) << companyName()->text().toStdString();

    // Another admin's change arrives through a background refresh of the device copy.
    auto refreshWith = [&](const char* name) {
        // Replaces the whole settings object, so the company name is the one key left in the row.
        m_fixture.sql(QStringLiteral("UPDATE workspace_branding SET settings = jsonb_build_object('companyName', $2::text) "
                                     "WHERE workspace_id = $1::uuid RETURNING id"),
                      {m_workspaceId, QString::fromLatin1(name)});
        // Clears the record of earlier refreshes so that the load below can start a new one.
        programme::resetProgrammeDefaultsRefreshesForTesting();
        auto& controller = m_container.notifier(programme::programmeTitleDefaultsProvider);
        // This load sets off the background refresh, and the wait holds until the new name is in
        // the device copy. Loading again any sooner could still pick up the old name.
        run(controller.load());
        EXPECT_TRUE(waitFor([&] { return deviceCopy() && deviceCopy()->contains(QString::fromLatin1(name)); }));
        // Raises the pulse as a background sync would, then loads again so that the provider takes
        // up the refreshed device copy.
        m_container.update(backgroundSyncPulseProvider, [](int pulse) { return pulse + 1; });
        run(controller.load());
        EXPECT_EQ(m_container.read(programme::programmeTitleDefaultsProvider).companyName, QString::fromLatin1(name));
    };
    refreshWith("Second Ltd");
    EXPECT_EQ(companyName()->text(), QStringLiteral("Second Ltd")) << "an untouched page follows the company's defaults";

    // From here the page counts as edited. The provider does move on to "Third Ltd", which
    // refreshWith checks, so the field keeps "Typed Ltd" although newer defaults have arrived.
    typeCompanyName(QStringLiteral("Typed Ltd"));
    refreshWith("Third Ltd");
    EXPECT_EQ(companyName()->text(), QStringLiteral("Typed Ltd"));
    EXPECT_TRUE(m_page->isEdited());
}

TEST_F(SettingsPageTest, aDeletionRequestIsReceivedOnceAndThenAlreadyReceived) {
    const TestUser member = m_fixture.createUser(QStringLiteral("leaver"));
    m_fixture.addMember(m_workspaceId, member);
    actAs(member);
    openPage();
    // Runs one whole request and returns the title of the answer. Since ASSERT macros cannot be
    // used in a lambda that returns a value, a dialog that does not appear is reported as a marker
    // text, which then fails the caller's comparison.
    auto request = [&]() -> QString {
        QTest::mouseClick(named<QPushButton>(m_page, "requestAccountDeletionButton"), Qt::LeftButton);
        QDialog* ask = waitForDialog(&m_window, "accountDeletionDialog");
        if (!ask) {
            return QStringLiteral("<no dialog>");
        }
        EXPECT_EQ(dialogTitle(ask), QStringLiteral("Request account deletion?"));
        EXPECT_EQ(ask->findChild<QCheckBox*>(QStringLiteral("deleteWorkspaceCheckBox")), nullptr) << "not a company administrator";
        QTest::keyClicks(ask->findChild<QWidget*>(QStringLiteral("deletionNoteField")), QStringLiteral("Leaving the company"));
        QTest::mouseClick(buttonTexted(ask, QStringLiteral("Submit deletion request")), Qt::LeftButton);
        QDialog* answer = waitForDialog(&m_window, "deletionResultDialog");
        if (!answer) {
            // Adds the snack bar and button texts, so a failed comparison shows how far the
            // request got.
            return QStringLiteral("<no answer> ") + snackBarText(&m_window) + named<QPushButton>(m_page, "requestAccountDeletionButton")->text();
        }
        const QString title = dialogTitle(answer);
        EXPECT_TRUE(named<QLabel>(answer, "dialogText")->text().startsWith(QStringLiteral("Corvane will verify the request and normally complete it within 30 days.")));
        // The request counts as running until the answer is closed, so the button still shows its
        // busy text behind the dialog.
        EXPECT_EQ(named<QPushButton>(m_page, "requestAccountDeletionButton")->text(), QStringLiteral("Submitting..."));
        QTest::mouseClick(buttonTexted(answer, QStringLiteral("Done")), Qt::LeftButton);
        // Both dialogs must be gone before the next request, or waitForDialog could find the old
        // ones by name and the second call would read the first answer.
        waitFor([&] { return named<QPushButton>(m_page, "requestAccountDeletionButton")->isEnabled(); });
        waitFor([&] {
            return !m_window.findChild<QDialog*>(QStringLiteral("deletionResultDialog"))
                   && !m_window.findChild<QDialog*>(QStringLiteral("accountDeletionDialog"));
        });
        return title;
    };
    EXPECT_EQ(request(), QStringLiteral("Request received"));
    // The second request gets its own answer but adds no row, which the count of 1 below confirms.
    EXPECT_EQ(request(), QStringLiteral("Request already received"));
    EXPECT_EQ(named<QPushButton>(m_page, "requestAccountDeletionButton")->text(), QStringLiteral("Request account deletion"));
    // max() is there because count(*) makes this an aggregate query; with a single row it simply
    // gives that row's scope and note.
    EXPECT_EQ(m_fixture.sqlValue(QStringLiteral("SELECT count(*) || ' ' || max(scope) || ' ' || max(note) FROM account_deletion_requests "
                                                "WHERE user_id = $1::uuid"),
                                 {member.id}),
              QStringLiteral("1 personal_account Leaving the company"));
}

TEST_F(SettingsPageTest, anAdminMayAlsoAskForTheCompanyWorkspacesDeletion) {
    actAs(m_owner);
    openPage();
    QTest::mouseClick(named<QPushButton>(m_page, "requestAccountDeletionButton"), Qt::LeftButton);
    QDialog* ask = waitForDialog(&m_window, "accountDeletionDialog");
    ASSERT_NE(ask, nullptr);
    auto* workspace = ask->findChild<QCheckBox*>(QStringLiteral("deleteWorkspaceCheckBox"));
    ASSERT_NE(workspace, nullptr);
    EXPECT_EQ(workspace->text(), QStringLiteral("Also request deletion of the company workspace"));
    EXPECT_FALSE(workspace->isChecked());
    // The box starts unchecked, so this one click asks for the workspace too and turns the stored
    // scope into "company_workspace".
    workspace->click();
    // A build with no support address names the operator, who works the requests, as where to write.
    const AppConfig built = appConfig();
    AppConfig withoutSupport = built;
    withoutSupport.supportEmail.clear();
    withoutSupport.operatorEmail = QStringLiteral("operator@corvane.example");
    setAppConfig(withoutSupport);
    QTest::mouseClick(buttonTexted(ask, QStringLiteral("Submit deletion request")), Qt::LeftButton);
    QDialog* answer = waitForDialog(&m_window, "deletionResultDialog");
    // Restored before the assertion, which leaves the test on failure and would otherwise pass the
    // changed configuration on to later tests. The answer's text has been built by then.
    setAppConfig(built);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(dialogTitle(answer), QStringLiteral("Request received"));
    EXPECT_TRUE(named<QLabel>(answer, "dialogText")
                    ->text()
                    .endsWith(QStringLiteral("Contact operator@corvane.example if you need to withdraw the request.")));
    QTest::mouseClick(buttonTexted(answer, QStringLiteral("Done")), Qt::LeftButton);
    EXPECT_EQ(m_fixture.sqlValue(QStringLiteral("SELECT scope || ' ' || workspace_id FROM account_deletion_requests WHERE user_id = $1::uuid"),
                                 {m_owner.id}),
              QStringLiteral("company_workspace ") + m_workspaceId);

    // Keeping the account sends nothing.
    ASSERT_TRUE(waitFor([&] {
        return named<QPushButton>(m_page, "requestAccountDeletionButton")->isEnabled()
               && !m_window.findChild<QDialog*>(QStringLiteral("accountDeletionDialog"))
               && !m_window.findChild<QDialog*>(QStringLiteral("deletionResultDialog"));
    }));
    QTest::mouseClick(named<QPushButton>(m_page, "requestAccountDeletionButton"), Qt::LeftButton);
    ask = waitForDialog(&m_window, "accountDeletionDialog");
    ASSERT_NE(ask, nullptr);
    QTest::mouseClick(buttonTexted(ask, QStringLiteral("Keep account")), Qt::LeftButton);
    // A fixed pause, as there is no event to wait for when nothing is sent. The count stays at 1,
    // the row from the request above.
    QTest::qWait(200);
    EXPECT_EQ(m_window.findChild<QDialog*>(QStringLiteral("deletionResultDialog")), nullptr);
    EXPECT_EQ(m_fixture.sqlValue(QStringLiteral("SELECT count(*) FROM account_deletion_requests WHERE user_id = $1::uuid"), {m_owner.id}),
              QStringLiteral("1"));
}

TEST_F(SettingsPageTest, anAdminSaveThatCannotReachTheBackendSaysOnlyThisDeviceHoldsIt) {
    // A backend that is not there; the admin's member row as it was last read.
    backend::SupabaseClientOptions options;
    options.url = QUrl(QStringLiteral("http://127.0.0.1:9"));
    options.anonKey = QStringLiteral("anon");
    // Replaces the client from SetUp before actAs passes it to the container, so everything the
    // page does meets the unreachable address.
    m_client = std::make_unique<backend::SupabaseClient>(options);
    actAs(m_owner);
    permissions::WorkspaceMember admin;
    admin.workspaceId = m_workspaceId;
    admin.userId = m_owner.id;
    admin.companyRole = permissions::CompanyRole::CompanyAdmin;
    // The member row cannot be fetched from this backend, and the page needs it to know that the
    // user is an administrator. Set before openPage, it keeps the panels unlocked and gives the
    // wait there a member that is not busy.
    m_container.overrideWithValue(permissions::currentWorkspaceMemberProvider, std::optional<permissions::WorkspaceMember>(admin));
    openPage();
    typeCompanyName(QStringLiteral("Offline Build Ltd"));
    QTest::mouseClick(named<QPushButton>(m_page, "saveSettingsButton"), Qt::LeftButton);
    // The team prompt appears even though the save reached just the device, and the other button
    // leads to team access instead of the dashboard.
    QDialog* prompt = waitForDialog(&m_window, "teamPromptDialog");
    ASSERT_NE(prompt, nullptr);
    QTest::mouseClick(buttonTexted(prompt, QStringLiteral("Open Team Access")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !m_locations.isEmpty(); }));
    EXPECT_EQ(m_locations, QStringList{QStringLiteral("/team-access")});
    EXPECT_TRUE(snackBarText(&m_window).startsWith(QStringLiteral("Settings saved on this device only.")));
    // The device copy is the one place that holds the new name now, so it has to be there despite
    // the failed backend save.
    ASSERT_TRUE(deviceCopy());
    EXPECT_TRUE(deviceCopy()->contains(QStringLiteral("Offline Build Ltd")));
}

// A machine without a keyring keeps the session in memory only: the account panel says so, as
// the sign-in page does.
TEST_F(SettingsPageTest, withoutAKeyringTheAccountPanelSaysTheSignInIsNotKept) {
    auto failing = std::make_shared<MemorySecureStorage>();
    failing->setFailing(true);
    // The client has to be built on the failing storage and initialised before actAs, as the page
    // takes its notice from this client's session.
    m_client = makeClient(failing);
    run(m_client->initialize());
    // Checks the setup first: if the session were still kept, the absence of the notice would say
    // nothing about the page.
    ASSERT_FALSE(m_client->auth().persistsSession());
    actAs(m_owner);
    openPage();
    auto* notice = named<QLabel>(m_page, "settingsKeyringNotice");
    // The administrator's test expects no label of this name at all when the keyring works, so the
    // notice is created when needed and not merely hidden.
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(), QStringLiteral("This computer has no keyring: you will be asked to sign in each time Corvane starts."));
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(named<QWidget>(m_page, "legalPanel")->isAncestorOf(notice));
}

} // namespace CORVANE_UNIT_ID
} // namespace
