// The Change Control screen as a user reaches it in the site app (the project hub's card) on the
// local backend, at phone and desktop sizes: the figures, the statement filter, the search, the
// groups and their rows; the status editor over a row (decision, client name, breakdown, not
// required, resources, deletion) and the screen reloading after a save.
#include "features/mobile/presentation/change_control/mobile_variation_resources_editor.h"
#include "features/mobile/presentation/change_control/mobile_variation_status_editor.h"
#include "features/mobile/presentation/change_control/mobile_variation_status_screen.h"

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/supabase_client.h"
#include "core/json/json.h"
#include "core/platform/connectivity/connectivity.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/mobile/presentation/hub/mobile_hub_hooks.h"
#include "features/mobile/presentation/hub/mobile_hub_text.h"
#include "features/mobile/presentation/hub/mobile_project_hub.h"
#include "features/mobile/presentation/hub/mobile_site_workflow.h"
#include "features/mobile/presentation/mobile_screen_hooks.h"
#include "features/mobile/presentation/mobile_site_app_page.h"
#include "features/mobile/presentation/widgets/mobile_bottom_sheet.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "features/actions/data/saving/fault_proxy.h"
#include "features/workspaces/data/workspace_member_session.h"
#include "support/fake_clock.h"
#include "support/screenshot.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"
#include "support/zone_scope.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using corvane::testing::BackendEnvironment;
using corvane::testing::BackendFixture;
using corvane::testing::saveScreenshot;
using corvane::testing::saveScreenshotOver;
using corvane::testing::snackBarText;
using corvane::testing::TestUser;
using corvane::testing::waitFor;
using corvane::testing::waitForDialog;

// Drains the event queue so that a test sees the interface after its reactions have run. Qt's
// processEvents does not normally deliver deferred deletions, so they are sent by hand; without
// that step a widget released with deleteLater would still turn up in findChild. The second
// processEvents handles what those deletions posted in turn.
void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Presses the middle of the widget and lets the result play out. The ASSERT needs a void function
// and leaves only this one: a null widget marks the test as failed, but the caller carries on, so
// callers that use the outcome check it themselves.
void click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    settle();
}

// Each test gets its own user, workspace and project on the backend, seeds records and statement
// lines directly through the fixture, then drives the screen through real clicks and keys. The
// interface is checked through object names, and the saved result by reading the database rather
// than the screen's own state.
class MobileVariationStatusScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Preferences are closed before the platform is initialised, so that a store left open by
        // an earlier test is not carried into this one's temporary folder.
        closeAppPreferencesForTesting();
        async::runToCompletion(initialiseAppPlatform(), 30s);
        // Registrations are process-wide, so they are emptied before the two that the walk from
        // hub to screen needs are added. What another test registered would otherwise still be in
        // force here.
        clearMobileScreenRegistrations();
        clearMobileHubRegistrations();
        MobileProjectHub::registerAsSiteProjectHub();
        MobileVariationStatusScreen::registerAsVariationsScreen();
        m_owner = m_fixture.createUser(QStringLiteral("change-control"));
        m_workspace = m_fixture.createWorkspace(m_owner);
        m_project =
            m_fixture.createProject(m_workspace, QStringLiteral("Canal Wharf"), Json{{"status", "Active"}});
        backend::SupabaseClientOptions options;
        options.url = QUrl(BackendEnvironment::get().url);
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        m_client = std::make_unique<backend::SupabaseClient>(options);
        // The container gets a client of its own, signed in as the workspace's owner. It is passed
        // by reference, so m_client has to live at least as long as the container, which the order
        // of the members ensures.
        corvane::testing::actAsWorkspaceMember(m_container, *m_client, m_owner,
                                               {m_workspace, QStringLiteral("Acme"), {}, {}});
        // The second client, with the same user's token, becomes the process-wide one. Ownership
        // moves there, and TearDown releases it by setting null.
        auto shared = std::make_unique<backend::SupabaseClient>(options);
        corvane::testing::callAs(*shared, m_owner.token);
        backend::setSupabase(std::move(shared));
        // A fixed Wi-Fi connection replaces the machine's real network state, so the outcome does
        // not depend on where the tests run.
        m_network->setKinds({ConnectionKind::Wifi});
        m_container.overrideWithValue(actions::connectivityProvider,
                                      std::shared_ptr<Connectivity>(m_network));
    }
    void TearDown() override {
        // The host goes first because its page was built on m_container, which is destroyed only
        // with the fixture's members. It also takes the widgets down while the process-wide client
        // is still set. When no screen was opened the pointer is null and delete does nothing.
        delete m_host;
        clearMobileScreenRegistrations();
        clearMobileHubRegistrations();
        // An empty hook undoes the pricing registration that one test makes. Another test expects
        // the editor to have no price button, so a hook left behind would break it, depending on
        // the order of the run.
        registerMobileVariationPricing({});
        backend::setSupabase(nullptr);
        closeAppPreferencesForTesting();
    }

    // Inserts a project action record in the Variation category and returns its id, which a
    // statement line can name as its source_action_id.
    QString addRecord(const Json& columns) {
        Json row = {{"project_id", m_project.toStdString()},
                    {"workspace_id", m_workspace.toStdString()},
                    {"category", "Variation"}};
        // The caller's columns are copied over the defaults, so a test can replace even the
        // category or the project by naming that column.
        for (auto it = columns.begin(); it != columns.end(); ++it)
            row[it.key()] = it.value();
        return json::textOr(
            json::member(m_fixture.insert(QStringLiteral("project_action_items"), row), "id"));
    }
    // Writes the project's whole statement document. A project has one row, so a second call
    // replaces everything the first stored: a test that wants to keep a line has to include it
    // again.
    void storeStatement(const Json& document) {
        m_fixture.sql(QStringLiteral("INSERT INTO public.commercial_statements (project_id, statement_json) "
                                     "VALUES ($1::uuid, $2::jsonb) "
                                     "ON CONFLICT (project_id) DO UPDATE SET statement_json = "
                                     "excluded.statement_json RETURNING project_id"),
                      {m_project, json::dump(document)});
    }
    // Reads the variation lines straight from the database. The coalesce turns a document with no
    // variations key into an empty array; it does not stand in for a project without a statement
    // row.
    Json storedLines() const {
        return json::parse(m_fixture.sqlValue(
            QStringLiteral("SELECT coalesce(statement_json->'variations', '[]')::text FROM "
                           "public.commercial_statements WHERE project_id = $1::uuid"),
            {m_project}));
    }

    // The site app at the project's address, then the hub's "Change Control" card, as a user goes.
    MobileVariationStatusScreen* openScreen(QSize size) {
        // A test may open the screen more than once, as the size loop does. The earlier host is
        // deleted first, so that lookups cannot find widgets of the previous page.
        delete m_host;
        m_host = new QWidget();
        m_host->resize(size);
        auto* layout = new QVBoxLayout(m_host);
        layout->setContentsMargins(0, 0, 0, 0);
        m_page = new MobileSiteAppPage(
            m_container, m_project, [](const QString&) {}, m_host);
        layout->addWidget(m_page);
        m_host->show();
        MobileWorkflowCard* card = nullptr;
        // The result of the wait is not used: the card pointer tells success from timeout. The hub
        // and its workflow appear in steps, so each poll looks them up again from the host.
        waitFor(
            [&] {
                auto* hub = m_host->findChild<MobileProjectHub*>();
                if (!hub || !hub->isVisible() || !hub->workflow()) {
                    return false;
                }
                for (MobileWorkflowCard* each : hub->workflow()->cards()) {
                    // A positive width means the card has been laid out. The click goes to the
                    // centre of its rectangle, which means nothing before that.
                    if (each->action().title == u"Change Control" && each->isVisible() && each->width() > 0) {
                        card = each;
                    }
                }
                return card != nullptr;
            },
            20000);
        if (!card) {
            ADD_FAILURE() << "no Change Control card";
            return nullptr;
        }
        click(card);
        MobileVariationStatusScreen* screen = nullptr;
        waitFor(
            [&] {
                // The lookup is stored inside the condition, so the pointer from the last poll is
                // what the method returns. It is null if the screen never appeared, and the tests
                // assert on that.
                return (screen = m_host->findChild<MobileVariationStatusScreen*>()) && screen->isVisible();
            },
            20000);
        waitLoaded(screen);
        return screen;
    }
    // Waits in two stages: first until the controller and the loading indicator agree that nothing
    // is being read, then until the list has stopped rebuilding.
    void waitLoaded(MobileVariationStatusScreen* screen) {
        if (!screen) {
            return;
        }
        waitFor(
            [&] {
                return !screen->controller()->isLoading() &&
                       !shown(QStringLiteral("mobile-variation-loading"));
            },
            20000);
        // The records answer after the statement: wait until both are merged.
        QSignalSpy rebuilds(screen, &MobileVariationStatusScreen::rebuilt);
        // Starting at -1 guarantees one round, since a count is never negative. The loop ends once
        // 100 ms pass with no new rebuild: with two rebuilds in the first round, seen goes from 0
        // to 2, and a quiet second round stops it. Forty rounds limit the wait to about four
        // seconds.
        int seen = -1;
        for (int round = 0; round < 40 && seen != int(rebuilds.size()); ++round) {
            seen = int(rebuilds.size());
            QTest::qWait(100);
        }
        settle();
    }
    // Returns the first visible widget with this name anywhere in the window, or null. Searching
    // from the window takes in sheets laid over the page, and the visibility test skips widgets
    // that exist but are hidden, so a null result can be used to check that something is not on
    // show.
    template <typename T = QWidget> T* shown(const QString& name) const {
        for (T* found : m_host->window()->findChildren<T*>(name)) {
            if (found->isVisible()) {
                return found;
            }
        }
        return nullptr;
    }
    // Polls until the widget is on show. After 20 seconds it gives null instead of failing, so the
    // caller has to assert on the result.
    template <typename T = QWidget> T* waitShown(const QString& name) const {
        T* found = nullptr;
        waitFor([&] { return (found = shown<T>(name)) != nullptr; }, 20000);
        return found;
    }
    // Reads one figure as the text the user sees. A missing or hidden cell gives a null string,
    // which differs from every expected number, so a comparison fails cleanly.
    QString metric(const char* name) const {
        QWidget* cell = shown(QStringLiteral("mobile-variation-metric-") + QString::fromLatin1(name));
        return cell ? cell->findChild<QLabel*>(QStringLiteral("mobile-variation-metric-count"))->text()
                    : QString();
    }
    // Lists a group's rows in the order the widget tree holds them, so comparisons check order as
    // well as content. A group that is not shown and a group without rows both give an empty list;
    // where the difference matters, a test looks for the panel itself.
    QStringList rowTitles(const char* group) const {
        QStringList titles;
        QWidget* panel = shown(QStringLiteral("mobile-variation-group-") + QString::fromLatin1(group));
        if (!panel) {
            return titles;
        }
        for (QWidget* row : panel->findChildren<QWidget*>(QStringLiteral("mobile-variation-row"))) {
            // The title comes from a property of the row rather than from a label, so the
            // comparison does not depend on how the text is displayed at a given width.
            titles << row->property("variationTitle").toString();
        }
        return titles;
    }
    // Finds a visible row by its exact title, in whichever group it sits. Titles therefore have to
    // be unique within a test; with duplicates the first one is returned.
    QWidget* rowNamed(const QString& title) const {
        for (QWidget* row : m_host->findChildren<QWidget*>(QStringLiteral("mobile-variation-row"))) {
            if (row->isVisible() && row->property("variationTitle").toString() == title) {
                return row;
            }
        }
        return nullptr;
    }
    // Opens the editor by clicking its row and waits until it is visible and has a width. If the
    // row is missing, the click records the failure and this still waits out its 20 seconds.
    MobileVariationStatusEditor* openEditor(const QString& title) {
        click(rowNamed(title));
        MobileVariationStatusEditor* editor = nullptr;
        waitFor(
            [&] {
                editor = m_host->window()->findChild<MobileVariationStatusEditor*>();
                return editor && editor->isVisible() && editor->width() > 0;
            },
            20000);
        settle();
        return editor;
    }
    // Leaves the sheet with Escape, without pressing save, and waits until it is gone. The next
    // openEditor relies on that: a sheet still on show could be found in place of the new one.
    void closeSheet() {
        QWidget* sheet = shown(QStringLiteral("mobileBottomSheet"));
        ASSERT_NE(sheet, nullptr);
        QTest::keyClick(sheet, Qt::Key_Escape);
        waitFor([&] { return shown(QStringLiteral("mobileBottomSheet")) == nullptr; });
        settle();
    }

    // Members are built from the top down and destroyed in reverse. The zone, the temporary folder
    // and the clock come first, so they are in place before the fixture and the container are made
    // and outlast both.
    corvane::testing::ZoneScope m_zone{"Europe/London"};
    corvane::testing::TempAppData m_appData;
    // The clock reads 09:00 in London on a summer date, one hour ahead of UTC. The expected texts
    // use the local hour and the stored times use 08:00 UTC, so a mix-up of the two would show.
    corvane::testing::FakeClock m_clock{DateTime::parse(QStringLiteral("2026-05-01T09:00:00")).value()};
    BackendFixture m_fixture;
    TestUser m_owner;
    QString m_workspace;
    QString m_project;
    std::unique_ptr<backend::SupabaseClient> m_client;
    ProviderContainer m_container;
    // The container receives a shared pointer to the same object, so a test could change the
    // connection through this member while the screen uses it.
    std::shared_ptr<FakeConnectivity> m_network = std::make_shared<FakeConnectivity>();
    QWidget* m_host = nullptr;
    MobileSiteAppPage* m_page = nullptr;
};

TEST_F(MobileVariationStatusScreenTest, anEmptyProjectShowsTheEmptyTextAndZerosAndBackReturnsToTheHub) {
    MobileVariationStatusScreen* screen = openScreen({390, 844});
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(waitShown(QStringLiteral("mobile-variation-empty")), nullptr);
    // The figures are expected to read 0 when there is nothing to count, rather than to be blank
    // or missing.
    for (const char* name : {"total", "approved", "pending", "not-required"}) {
        EXPECT_EQ(metric(name), QStringLiteral("0")) << name;
    }
    // With no statement to choose between, the filter is not shown at all.
    EXPECT_EQ(shown(QStringLiteral("mobile-variation-statement-filter")), nullptr);
    EXPECT_EQ(shown<QLabel>(QStringLiteral("mobile-variation-notice-text"))->text(),
              QStringLiteral("Add variations in Site Meeting Notes. Check approval before starting work."));
    EXPECT_EQ(screen->searchField()->placeholderText(),
              QStringLiteral("Search variation, ref, status or requester"));
    saveScreenshot(m_host, QStringLiteral("mobile-change-control-empty-390x844"));
    // The top bar's back button: the first button of the bar.
    QAbstractButton* back = nullptr;
    // The button is recognised by "Back" in its accessible name, tooltip or text, so the test does
    // not depend on which of them carries the word. The first visible match wins.
    for (QAbstractButton* button : screen->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && (button->accessibleName().contains(QStringLiteral("Back")) ||
                                    button->toolTip().contains(QStringLiteral("Back")) ||
                                    button->text().contains(QStringLiteral("Back")))) {
            back = button;
            break;
        }
    }
    ASSERT_NE(back, nullptr);
    click(back);
    EXPECT_TRUE(waitFor([&] { return m_page->state().openScreen == MobileSiteScreen::ProjectHub; }));
}

// Five rows come from two sources: two records and three statement lines. The same steps run at
// phone and desktop size, and the second pass expects the full list again although the first one
// left "breakdown" in the search field.
TEST_F(MobileVariationStatusScreenTest, rowsGroupByDecisionAndTheFilterAndSearchNarrowThem) {
    // This record names its statement through a tag, while the lines below use the
    // financial_statement_id field. The chip checks rely on both forms leading to the same kind of
    // entry.
    addRecord(Json{{"title", "Extra socket"},
                   {"reference", "SN-004"},
                   {"tags", Json::array({"financial-statement:loi-works"})}});
    // The qs-not-required tag alone puts this record in the not-required group; it has no status
    // of its own.
    addRecord(
        Json{{"title", "Skip hire"}, {"reference", "SN-009"}, {"tags", Json::array({"qs-not-required"})}});
    storeStatement(
        Json{{"financial_statements", Json::array({Json{{"id", "main-works"}, {"name", "Main works account"}},
                                                   Json{{"id", "loi-works"}, {"name", "LOI works"}}})},
             {"variations",
              Json::array(
                  {Json{{"description", "Door widening to the ground floor plant room with new steel lintel"},
                        {"bq_ref", "VAR-2"},
                        {"status", "Approved"},
                        {"financial_statement_id", "main-works"},
                        {"client_comment", "Agreed on site"}},
                   Json{{"description", "Gate"},
                        {"bq_ref", "VAR-10"},
                        {"client_status", "Rejected"},
                        {"financial_statement_id", "main-works"}},
                   Json{{"description", "Kerb line"},
                        {"bq_ref", "VAR-3"},
                        {"status", "Breakdown requested"},
                        {"client_comment", "Please price labour"}}})}});
    for (const QSize size : {QSize(390, 844), QSize(1280, 800)}) {
        MobileVariationStatusScreen* screen = openScreen(size);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(waitFor([&] { return metric("total") == QStringLiteral("5"); }, 20000));
        // One approved, three pending and one not required make up the total of 5. Pending takes
        // in more than undecided rows: Gate is rejected and Kerb line has a breakdown request, and
        // both count there beside Extra socket.
        EXPECT_EQ(metric("approved"), QStringLiteral("1"));
        EXPECT_EQ(metric("pending"), QStringLiteral("3"));
        EXPECT_EQ(metric("not-required"), QStringLiteral("1"));
        EXPECT_EQ(rowTitles("approved"),
                  QStringList{"Door widening to the ground floor plant room with new steel lintel"});
        EXPECT_EQ(rowTitles("pending"), (QStringList{"Extra socket", "Gate", "Kerb line"}));
        EXPECT_EQ(rowTitles("not-required"), QStringList{"Skip hire"});
        QWidget* gate = rowNamed(QStringLiteral("Gate"));
        ASSERT_NE(gate, nullptr);
        // Although Gate sits in the pending group, its row still shows the actual decision. The
        // statement label below shows the name looked up for the id main-works.
        EXPECT_EQ(gate->findChild<QLabel*>(QStringLiteral("mobile-variation-row-status"))->text(),
                  QStringLiteral("Rejected"));
        EXPECT_EQ(gate->findChild<QLabel*>(QStringLiteral("mobile-variation-row-statement"))->text(),
                  QStringLiteral("Main works account"));
        const QString suffix = QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
        saveScreenshot(m_host, QStringLiteral("mobile-change-control-list") + suffix);

        // Only visible chips are collected. The count of 3 is asserted before the list is indexed,
        // since an index past the end of a QList is not allowed.
        QList<QPushButton*> chips;
        for (QPushButton* chip :
             m_host->findChildren<QPushButton*>(QStringLiteral("mobile-variation-statement-chip"))) {
            if (chip->isVisible()) {
                chips << chip;
            }
        }
        ASSERT_EQ(chips.size(), 3);
        // "All", then the statements in the order the list first meets them.
        EXPECT_EQ(chips[0]->text(), QStringLiteral("✓ All"));
        // LOI works comes before Main works account even though the document lists them the other
        // way round, because the first row in the list, Extra socket, belongs to it.
        EXPECT_EQ(chips[1]->text(), QStringLiteral("LOI works"));
        EXPECT_EQ(chips[2]->text(), QStringLiteral("Main works account"));
        click(chips[2]);
        // Of the five rows, only Door widening and Gate belong to main-works, which gives 2. Kerb
        // line and Skip hire name no statement, so a chosen statement hides them.
        ASSERT_TRUE(waitFor([&] { return metric("total") == QStringLiteral("2"); }));
        EXPECT_EQ(rowTitles("pending"), QStringList{"Gate"});
        // A not-required group with no rows loses its whole panel, unlike the approved group
        // checked further down.
        EXPECT_EQ(shown(QStringLiteral("mobile-variation-group-not-required")), nullptr);

        QTest::keyClicks(screen->searchField(), QStringLiteral("zzz"));
        ASSERT_NE(waitShown(QStringLiteral("mobile-variation-no-results")), nullptr);
        // The figures follow the statement filter but not the search: no row matches "zzz", yet
        // the total stays at 2.
        EXPECT_EQ(metric("total"), QStringLiteral("2"));
        click(shown(QStringLiteral("mobile-variation-search-clear")));
        EXPECT_TRUE(screen->searchField()->text().isEmpty());
        // The clear button is there only while the field has text, so it goes away with its own
        // click.
        EXPECT_EQ(shown(QStringLiteral("mobile-variation-search-clear")), nullptr);

        // The first visible chip is "All", as the order checked above shows. Choosing it lifts the
        // statement filter, which Kerb line needs in order to appear, as it belongs to no
        // statement.
        click(shown<QPushButton>(QStringLiteral("mobile-variation-statement-chip")));
        // Kerb line matches through its status, "Breakdown requested", as the word is in neither
        // its title nor its reference. The lower-case input also shows that case is ignored.
        QTest::keyClicks(screen->searchField(), QStringLiteral("breakdown"));
        ASSERT_TRUE(waitFor([&] { return rowTitles("pending") == QStringList{"Kerb line"}; }));
        EXPECT_TRUE(rowTitles("approved").isEmpty());
        // The approved panel stays when the search leaves it without rows and shows an empty text
        // instead. Since rowTitles gives the same answer for a missing panel, the panel is checked
        // here as well.
        EXPECT_NE(shown(QStringLiteral("mobile-variation-group-approved"))
                      ->findChild<QLabel*>(QStringLiteral("mobile-variation-group-empty")),
                  nullptr);
        saveScreenshot(m_host, QStringLiteral("mobile-change-control-search") + suffix);
    }
}

TEST_F(MobileVariationStatusScreenTest, aDecisionNeedsTheClientsNameAndASaveReloadsTheList) {
    const QString record = addRecord(Json{{"title", "Extra socket"}, {"reference", "SN-004"}});
    storeStatement(Json{{"variations", Json::array({Json{{"description", "Extra socket"},
                                                         {"source_action_id", record.toStdString()},
                                                         {"bq_ref", "VAR-1"},
                                                         {"requested_by", "Site Manager"},
                                                         {"requested_date", "03 May 2026"}}})}});
    MobileVariationStatusScreen* screen = openScreen({390, 844});
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitFor([&] { return rowNamed(QStringLiteral("Extra socket")) != nullptr; }, 20000));

    // Closing without a save changes nothing.
    MobileVariationStatusEditor* editor = openEditor(QStringLiteral("Extra socket"));
    ASSERT_NE(editor, nullptr);
    EXPECT_NE(shown(QStringLiteral("mobile-variation-delete")), nullptr);
    // No pricing hook is registered in this test, so the editor offers no price button. The
    // decision fields are missing too, because the status is still pending.
    EXPECT_EQ(shown(QStringLiteral("mobile-variation-price")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("mobile-variation-decision")), nullptr);
    saveScreenshotOver(m_host, shown(QStringLiteral("mobileBottomSheet")),
                       QStringLiteral("mobile-variation-editor-pending-390x844"));
    closeSheet();
    // Checked straight after closing: a reload started by the close would show here as loading.
    EXPECT_FALSE(screen->controller()->isLoading());

    editor = openEditor(QStringLiteral("Extra socket"));
    auto* status = shown<QComboBox>(QStringLiteral("mobile-variation-status"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->currentText(), QStringLiteral("Pending"));
    // The status is changed with the keyboard, as a user would, so the editor's own reaction to
    // the change runs. Two steps down from Pending reach Approved; a third would reach Rejected.
    status->setFocus();
    QTest::keyClick(status, Qt::Key_Down);
    QTest::keyClick(status, Qt::Key_Down);
    settle();
    ASSERT_EQ(editor->values().status, QStringLiteral("Approved"));
    auto* time = waitShown<QLabel>(QStringLiteral("mobile-variation-decision-time"));
    ASSERT_NE(time, nullptr);
    // The time shown is the fake clock's local time at the moment the status was chosen. It is the
    // reference for the stored value checked after the save.
    EXPECT_EQ(time->text(), QStringLiteral("Decision time: 01 May 2026, 09:00"));
    auto* name = shown<MobileTextField>(QStringLiteral("mobile-variation-client-name"));
    // The prompt follows the decision: it asks for the approving client here and for the rejecting
    // client when Rejected is chosen.
    EXPECT_EQ(name->lineEdit()->placeholderText(), QStringLiteral("Approving client name"));
    // The name is still empty, so the save is refused with a message and the sheet stays open. The
    // same name field is then filled in and saved below.
    click(shown(QStringLiteral("mobile-variation-save")));
    EXPECT_TRUE(waitFor([&] {
        return snackBarText(m_host->window()) ==
               QStringLiteral("Enter the client name before approving or rejecting this variation.");
    }));
    saveScreenshotOver(m_host, shown(QStringLiteral("mobileBottomSheet")),
                       QStringLiteral("mobile-variation-editor-decided-390x844"));
    QTest::keyClicks(name->lineEdit(), QStringLiteral("Ann Lee"));
    // Half an hour passes between choosing the decision and saving it, so that the two moments can
    // be told apart in the stored line.
    m_clock.advance(30min);
    click(shown(QStringLiteral("mobile-variation-save")));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("mobileBottomSheet")) == nullptr; }, 20000));
    // The database is polled separately from the sheet, so the check rests on what was stored and
    // not on the sheet having closed.
    ASSERT_TRUE(waitFor([&] { return storedLines()[0].value("client_status", "") == "Approved"; }, 20000));
    EXPECT_EQ(storedLines()[0]["client_responder"], "Ann Lee");
    // The stored time is when the decision was made, not when it was saved: 09:00 in London is
    // 08:00 UTC, whereas the time of the save would have given 08:30.
    EXPECT_EQ(DateTime::parse(json::textOr(storedLines()[0]["client_responded_at"]))->toUtcIsoString(),
              QStringLiteral("2026-05-01T08:00:00.000Z"));
    // The row moves to the approved group without the user refreshing, which shows that the save
    // made the list read its data again.
    ASSERT_TRUE(waitFor([&] { return rowTitles("approved") == QStringList{"Extra socket"}; }, 20000));
}

TEST_F(MobileVariationStatusScreenTest,
       theEditorShowsTheBreakdownRequestTheNotRequiredDecisionResourcesAndDeletion) {
    // The record's id is kept because the resource estimate below is tied to it through
    // source_action_key.
    const QString asked = addRecord(Json{{"title", "Screed"},
                                         {"client_status", "Breakdown requested"},
                                         {"client_comment", "Labour and plant please"}});
    addRecord(Json{{"title", "Skip hire"},
                   {"tags", Json::array({"qs-not-required"})},
                   {"client_comment", "Covered by prelims"}});
    m_fixture.insert(QStringLiteral("variation_internal_resource_estimates"),
                     Json{{"project_id", m_project.toStdString()},
                          {"workspace_id", m_workspace.toStdString()},
                          {"source_action_key", asked.toStdString()},
                          {"notes", "Weekend work"},
                          {"items", Json::array({Json{{"type", "labour"},
                                                      {"description", "Screeder"},
                                                      {"quantity", 2},
                                                      {"hours_per_person", 7.5}}})}});
    storeStatement(
        Json{{"variations", Json::array({Json{{"description", "Bin store"}, {"bq_ref", "VAR-4"}}})}});
    MobileVariationStatusScreen* screen = openScreen({390, 844});
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitFor([&] { return rowNamed(QStringLiteral("Screed")) != nullptr; }, 20000));

    MobileVariationStatusEditor* editor = openEditor(QStringLiteral("Screed"));
    ASSERT_NE(editor, nullptr);
    QWidget* request = waitShown(QStringLiteral("mobile-variation-breakdown-request"));
    ASSERT_NE(request, nullptr);
    // The client's comment is expected in the last label of the request box, so a label added
    // after it would break this check.
    EXPECT_TRUE(request->findChildren<QLabel*>().constLast()->text().contains(
        QStringLiteral("Labour and plant please")));
    auto* resources = shown<MobileVariationResourcesEditor>(QStringLiteral("mobile-variation-resources"));
    ASSERT_NE(resources, nullptr);
    EXPECT_TRUE(resources->isExpanded());
    EXPECT_EQ(resources->summaryLabel()->text(), QStringLiteral("1 resource line · internal only"));
    ASSERT_EQ(editor->values().lines.labour.size(), 1);
    // The estimate stores numbers, but the editor holds them as text for its fields: 2 becomes "2"
    // and 7.5 becomes "7.5".
    EXPECT_EQ(editor->values().lines.labour[0].quantity, QStringLiteral("2"));
    EXPECT_EQ(editor->values().lines.labour[0].hoursPerPerson, QStringLiteral("7.5"));
    saveScreenshotOver(m_host, shown(QStringLiteral("mobileBottomSheet")),
                       QStringLiteral("mobile-variation-editor-breakdown-390x844"));
    click(shown(QStringLiteral("mobile-variation-add-material")));
    // Adding a material counts as a line at once, before anything is typed or saved, and the
    // wording changes from "line" to "lines". The label is fetched again on every poll instead of
    // being kept, with a null check before its text is read.
    ASSERT_TRUE(waitFor([&] {
        return resources->summaryLabel() &&
               resources->summaryLabel()->text() == QStringLiteral("2 resource lines · internal only");
    }));
    saveScreenshotOver(m_host, shown(QStringLiteral("mobileBottomSheet")),
                       QStringLiteral("mobile-variation-resources-390x844"));
    closeSheet();

    editor = openEditor(QStringLiteral("Skip hire"));
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isNotRequired());
    // While a variation is marked as not required its status cannot be changed, and neither save
    // nor delete is offered.
    EXPECT_FALSE(shown<QComboBox>(QStringLiteral("mobile-variation-status"))->isEnabled());
    EXPECT_NE(shown(QStringLiteral("mobile-variation-not-required")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("mobile-variation-save")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("mobile-variation-delete")), nullptr);
    saveScreenshotOver(m_host, shown(QStringLiteral("mobileBottomSheet")),
                       QStringLiteral("mobile-variation-editor-not-required-390x844"));
    closeSheet();

    // Bin store exists only as a statement line with no record behind it, so deleting it has to
    // empty the stored variations.
    editor = openEditor(QStringLiteral("Bin store"));
    click(shown(QStringLiteral("mobile-variation-delete")));
    // The dialog is awaited after the click has returned, so it has to open without blocking; a
    // dialog run by exec would hold the click until it was closed.
    QDialog* ask = waitForDialog(m_host->window(), "mobileVariationDelete");
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->windowTitle(), QStringLiteral("Delete variation?"));
    saveScreenshotOver(m_host->window(), ask, QStringLiteral("mobile-variation-delete-dialog"));
    click(ask->findChild<QPushButton*>(QStringLiteral("mobileVariationDeleteConfirm")));
    ASSERT_TRUE(waitFor([&] { return storedLines().empty(); }, 20000));
    // Waits for the row to go and for loading to end, so the test does not finish in the middle of
    // the reload that follows the deletion.
    ASSERT_TRUE(waitFor(
        [&] {
            return rowNamed(QStringLiteral("Bin store")) == nullptr && !screen->controller()->isLoading();
        },
        20000));
}

TEST_F(MobileVariationStatusScreenTest, pricingOpensOnceRegisteredAndPhotosAndRejectionsReadAsChosen) {
    storeStatement(Json{{"variations", Json::array({Json{{"description", "Handrail"},
                                                         {"bq_ref", "VAR-5"},
                                                         {"financial_statement_id", "main-works"}}})}});
    // The list is shared with the hook, which keeps its own reference. The hook stays registered
    // until TearDown, after this function's variables are gone, so capturing a local by reference
    // would leave it dangling.
    auto priced = std::make_shared<QStringList>();
    // The hook stands in for the pricing screen: it notes what it was asked to price and finishes
    // at once. It is registered before the editor opens, since the price button depends on it.
    registerMobileVariationPricing(
        [priced](QWidget*, ProviderContainer&, MobileVariationPricingRequest request) -> QCoro::Task<void> {
            *priced << request.title << request.reference << request.financialStatementId
                    << QString::number(request.statementIndex);
            co_return;
        });
    MobileVariationStatusScreen* screen = openScreen({1280, 800});
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitFor([&] { return rowNamed(QStringLiteral("Handrail")) != nullptr; }, 20000));

    MobileVariationStatusEditor* editor = openEditor(QStringLiteral("Handrail"));
    ASSERT_NE(editor, nullptr);
    // Replaces the photo picker with one that returns a single image immediately, so no system
    // file dialog opens and waits for a user.
    editor->setPhotoPick([](QWidget*) -> QCoro::Task<QStringList> {
        co_return QStringList{QStringLiteral("data:image/png;base64,iVBORw0KGgo=")};
    });
    auto* pickerAdd = shown<QToolButton>(QString());
    // There is no break, so the last visible tool button with "Add" in its text is the one
    // clicked.
    for (QToolButton* button : editor->findChildren<QToolButton*>()) {
        if (button->isVisible() && button->text().contains(QStringLiteral("Add"))) {
            pickerAdd = button;
        }
    }
    ASSERT_NE(pickerAdd, nullptr);
    click(pickerAdd);
    ASSERT_TRUE(waitFor([&] { return editor->values().photos.size() == 1; }));
    auto* status = shown<QComboBox>(QStringLiteral("mobile-variation-status"));
    status->setFocus();
    // Three steps down from the initial status reach Rejected, one further than the approval test
    // goes.
    for (int press = 0; press < 3; ++press) {
        QTest::keyClick(status, Qt::Key_Down);
    }
    settle();
    ASSERT_EQ(editor->values().status, QStringLiteral("Rejected"));
    EXPECT_EQ(
        shown<MobileTextField>(QStringLiteral("mobile-variation-client-name"))->lineEdit()->placeholderText(),
        QStringLiteral("Rejecting client name"));
    saveScreenshotOver(m_host, shown(QStringLiteral("mobileBottomSheet")),
                       QStringLiteral("mobile-variation-editor-rejected-1280x800"));

    // Counts the row widgets under the screen, hidden ones included, to confirm that the list is
    // still there beneath the open sheet.
    const int loadsBefore =
        int(screen->findChildren<QWidget*>(QStringLiteral("mobile-variation-row")).size());
    EXPECT_GT(loadsBefore, 0);
    // Pricing goes ahead although Rejected was chosen without a client name; the rule that stops a
    // save in that state does not hold it back. The sheet closes once the hook has run.
    click(shown(QStringLiteral("mobile-variation-price")));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("mobileBottomSheet")) == nullptr; }, 20000));
    // The last value is the line's position in the statement's variations, counted from zero.
    // Handrail is the only line, so it is 0.
    EXPECT_EQ(*priced, (QStringList{"Handrail", "VAR-5", "main-works", "0"}));
    // The pricing run counts as a change: the statement is read again.
    EXPECT_TRUE(waitFor(
        [&] { return !screen->controller()->isLoading() && rowNamed(QStringLiteral("Handrail")) != nullptr; },
        20000));
}

TEST_F(MobileVariationStatusScreenTest, refreshReadsTheStatementAgainAndADecidedLineCannotBeDeleted) {
    storeStatement(Json{{"variations", Json::array({Json{{"description", "Lintel"},
                                                         {"bq_ref", "VAR-1"},
                                                         {"client_status", "Approved"},
                                                         {"client_responder", "Ann"}}})}});
    MobileVariationStatusScreen* screen = openScreen({390, 844});
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitFor([&] { return rowNamed(QStringLiteral("Lintel")) != nullptr; }, 20000));

    // Saved on the desktop meanwhile: seen after Refresh.
    storeStatement(
        Json{{"variations", Json::array({Json{{"description", "Lintel"},
                                              {"bq_ref", "VAR-1"},
                                              {"client_status", "Approved"},
                                              {"client_responder", "Ann"}},
                                         Json{{"description", "Sump pump"}, {"bq_ref", "VAR-2"}}})}});
    // The new line is in the database but not on the screen, so the refresh below is what brings
    // it in.
    EXPECT_EQ(rowNamed(QStringLiteral("Sump pump")), nullptr);
    click(shown(QStringLiteral("mobileItemsAction")));
    ASSERT_TRUE(waitFor([&] { return rowNamed(QStringLiteral("Sump pump")) != nullptr; }, 20000));
    EXPECT_EQ(metric("total"), QStringLiteral("2"));

    MobileVariationStatusEditor* editor = openEditor(QStringLiteral("Lintel"));
    ASSERT_NE(editor, nullptr);
    // The name stored as client_responder fills the field when a decided line is opened.
    EXPECT_EQ(shown<MobileTextField>(QStringLiteral("mobile-variation-client-name"))->text(),
              QStringLiteral("Ann"));
    // A decided line still has its delete button and still asks for confirmation; the refusal
    // comes only after the user confirms.
    click(shown(QStringLiteral("mobile-variation-delete")));
    QDialog* ask = waitForDialog(m_host->window(), "mobileVariationDelete");
    ASSERT_NE(ask, nullptr);
    click(ask->findChild<QPushButton*>(QStringLiteral("mobileVariationDeleteConfirm")));
    EXPECT_TRUE(waitFor(
        [&] {
            return snackBarText(m_host->window()) ==
                   QStringLiteral("This variation has already been decided or issued. Use the pricing "
                                  "revision process instead.");
        },
        20000));
    // The sheet stays open and the line stays.
    EXPECT_NE(shown(QStringLiteral("mobileBottomSheet")), nullptr);
    // Both lines are still stored, so the refusal left the database as it was.
    EXPECT_EQ(storedLines().size(), 2u);
}

TEST_F(MobileVariationStatusScreenTest, aStatementReadThatEndsAfterANewerOneIsIgnored) {
    // The statement's reads go through a proxy that can hold one back.
    corvane::testing::FaultProxy proxy{QUrl(BackendEnvironment::get().url)};
    // These flags are shared pointers because the proxy's callbacks keep their own copies, while
    // the test body sets and reads the same values.
    auto holdNext = std::make_shared<bool>(false);
    auto heldAnswered = std::make_shared<bool>(false);
    auto held = std::make_shared<bool>(false);
    // The delay has to outlast the second reload and the write that follows it. If it ended
    // sooner, the held read would fetch an earlier document and the test would no longer show a
    // late answer being dropped.
    proxy.setDelay(1500);
    proxy.setRule([holdNext, held](const corvane::testing::FaultProxy::Request& request) {
        // The rule works once: it clears its own flag as it catches a read, so the next reload's
        // read passes straight through and can overtake it.
        if (request.isTable("commercial_statements") && request.method == "GET" && *holdNext) {
            *holdNext = false;
            *held = true;
            return corvane::testing::FaultProxy::Fault::Delay;
        }
        return corvane::testing::FaultProxy::Fault::None;
    });
    // The observer reports that the delayed exchange has been through the proxy. Without it the
    // test could not tell a late answer that was ignored from one that had not arrived yet.
    proxy.setObserver([heldAnswered](const corvane::testing::FaultProxy::Exchange& exchange) {
        if (exchange.fault == corvane::testing::FaultProxy::Fault::Delay) {
            *heldAnswered = true;
        }
    });
    backend::SupabaseClientOptions options;
    options.url = QUrl(proxy.url());
    options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    // Takes the place of the process-wide client from SetUp, and does so before the screen opens
    // so that its reads pass through the proxy. The fixture's own writes do not use this client,
    // so they are never held back.
    auto through = std::make_unique<backend::SupabaseClient>(options);
    corvane::testing::callAs(*through, m_owner.token);
    backend::setSupabase(std::move(through));

    storeStatement(Json{{"variations", Json::array({Json{{"description", "First read"}}})}});
    MobileVariationStatusScreen* screen = openScreen({390, 844});
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitFor([&] { return rowNamed(QStringLiteral("First read")) != nullptr; }, 20000));

    *holdNext = true;
    screen->controller()->reload();
    // The second reload must not start before the first read has been caught. Otherwise the rule
    // could hold the newer read, and the order under test would be reversed.
    ASSERT_TRUE(waitFor([&] { return *held; }));
    storeStatement(Json{{"variations", Json::array({Json{{"description", "Newest read"}}})}});
    screen->controller()->reload();
    ASSERT_TRUE(waitFor([&] { return rowNamed(QStringLiteral("Newest read")) != nullptr; }, 20000));
    // The held read now passes on and finds a later document; the screen keeps the newest read's.
    storeStatement(Json{{"variations", Json::array({Json{{"description", "Held read"}}})}});
    ASSERT_TRUE(waitFor([&] { return *heldAnswered; }, 20000));
    settle();
    // The proxy being done does not mean the app has handled the answer. This pause, with the
    // queue drained before and after, gives a wrongly accepted answer time to appear; without it
    // the check for a missing row could pass too early.
    QTest::qWait(200);
    settle();
    EXPECT_NE(rowNamed(QStringLiteral("Newest read")), nullptr);
    EXPECT_EQ(rowNamed(QStringLiteral("Held read")), nullptr);
    // The ignored read must not leave the controller in its loading state either.
    EXPECT_FALSE(screen->controller()->isLoading());
}

TEST_F(MobileVariationStatusScreenTest, siteNotesCanRaiseVariationsThroughTheRegisteredCapture) {
    // Starts from an empty capture, so the four functions checked below can only come from the
    // hook registered on the next line.
    clearMobileVariationCapture();
    registerMobileVariationCaptureHook();
    const MobileVariationCapture& capture = mobileVariationCapture();
    ASSERT_TRUE(capture.financialStatements && capture.chooseFinancialStatement &&
                capture.appendPendingVariation && capture.resourcesEditor);
    projects::Project project;
    project.id = m_project;
    project.workspaceId = m_workspace;
    const auto statements = async::runToCompletion(capture.financialStatements(m_container, project), 30s);
    // No statement has been stored for this project, yet one financial statement is offered, so
    // site notes have something to attach a variation to.
    ASSERT_EQ(statements.size(), 1u);
    actions::ProjectActionItem record;
    // The record exists only in memory and is never inserted. Its id is carried into the statement
    // line as text, which the stored source_action_id confirms.
    record.id = QStringLiteral("site-raised-1");
    record.projectId = m_project;
    record.title = QStringLiteral("Extra drainage run");
    const QString label = async::runToCompletion(
        capture.appendPendingVariation(m_container, project, record, std::nullopt), 30s);
    // The line is the first in the statement, so its label carries the number 1.
    EXPECT_EQ(label, QStringLiteral("Variation item 1"));
    EXPECT_EQ(storedLines()[0]["source_action_id"], "site-raised-1");
    MobileVariationResourceLines lines;
    // Created without a parent, the editor belongs to the caller, hence the unique_ptr. It is
    // given a pointer to lines, which is declared first and is therefore destroyed after the
    // editor.
    std::unique_ptr<QWidget> editor(capture.resourcesEditor(&lines, {}, nullptr));
    EXPECT_NE(qobject_cast<MobileVariationResourcesEditor*>(editor.get()), nullptr);
    // The capture is process-wide and TearDown does not name it, so the test that registered it
    // removes it here.
    clearMobileVariationCapture();
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
