// The project's floor plans as a user reaches them from the site app's hub on the local backend:
// the empty sheet, an added plan, renaming and deleting with the snags that used it unlinked.
#include "features/mobile/presentation/drawings/mobile_snag_drawing_manager.h"

#include "backend/support/backend_fixture.h"
#include "core/async/completion.h"
#include "core/async/run_to_completion.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_client.h"
#include "core/platform/connectivity/connectivity.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/mobile/domain/site_capture_meta.h"
#include "features/mobile/presentation/hub/mobile_hub_hooks.h"
#include "features/mobile/presentation/hub/mobile_project_hub.h"
#include "features/mobile/presentation/mobile_screen_hooks.h"
#include "features/mobile/presentation/mobile_site_app_page.h"
#include "features/workspaces/data/workspace_member_session.h"
#include "support/platform/fake_file_dialogs.h"
#include "support/screenshot.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using corvane::testing::BackendEnvironment;
using corvane::testing::BackendFixture;
using corvane::testing::TestUser;
using corvane::testing::waitFor;

// Builds the image in memory, so no file on disk is needed: QBuffer writes what QImage encodes
// straight into the byte array. The tests use the bytes in two ways, as the content of a picked
// file and, in base64, as a data URL stored in a row.
QByteArray planPng() {
    QImage image(320, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Drives the real page against the backend and checks each step twice: on screen through shown(),
// and in the table through rowCount() and column(). The SQL helpers go through m_fixture and not
// through the app's clients, so they report what was stored, whatever the widgets show.
class MobileSnagDrawingManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Preferences are closed here and again in TearDown, so one test's open preferences do not
        // carry over into the next one in the same process.
        closeAppPreferencesForTesting();
        async::runToCompletion(initialiseAppPlatform(), 30s);
        // The registrations outlive a single test, so they are emptied before the hub and the
        // floor plan hook are added. TearDown empties them again.
        clearMobileScreenRegistrations();
        clearMobileHubRegistrations();
        MobileProjectHub::registerAsSiteProjectHub();
        registerMobileSnagDrawingManagerHook();
        m_owner = m_fixture.createUser(QStringLiteral("plans-site"));
        m_workspace = m_fixture.createWorkspace(m_owner);
        m_project = m_fixture.createProject(m_workspace, QStringLiteral("Harbour Yard"), Json{{"status", "Active"}});
        backend::SupabaseClientOptions options;
        options.url = QUrl(BackendEnvironment::get().url);
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        // Two clients are built from the same options. This one stays with the fixture and serves
        // the container's member session; the one made below carries the owner's token and is
        // handed over to setSupabase, which takes ownership. TearDown replaces that one with null.
        m_client = std::make_unique<backend::SupabaseClient>(options);
        corvane::testing::actAsWorkspaceMember(m_container, *m_client, m_owner, {m_workspace, QStringLiteral("Acme"), {}, {}});
        auto shared = std::make_unique<backend::SupabaseClient>(options);
        corvane::testing::callAs(*shared, m_owner.token);
        backend::setSupabase(std::move(shared));
    }
    void TearDown() override {
        // The page was given a reference to m_container, so the widgets must go while the
        // container still exists. TearDown runs before the members are destroyed, which gives that
        // order. Deleting null is harmless when a test stopped before it made a host.
        delete m_host;
        clearMobileScreenRegistrations();
        clearMobileHubRegistrations();
        backend::setSupabase(nullptr);
        closeAppPreferencesForTesting();
    }
    // Builds a new page in a phone-sized window and clicks through to the drawing library. It can
    // be called again within a test: the earlier host is deleted first, so the second call starts
    // from the hub with new widgets, and pointers taken from the old page must not be used any
    // more. It returns void because the ASSERT macros require that.
    void openFloorPlans() {
        delete m_host;
        m_host = new QWidget();
        m_host->resize(390, 844);
        auto* layout = new QVBoxLayout(m_host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new MobileSiteAppPage(m_container, m_project, [](const QString&) {}, m_host));
        m_host->show();
        QWidget* card = nullptr;
        ASSERT_TRUE(waitFor([&] { return (card = shown(QStringLiteral("mobile-project-floor-plans"))) != nullptr; }, 20000));
        QTest::qWait(300);
        // The card is looked up again after the pause, so the click goes to the widget that is
        // there now and not to one the hub may have replaced while it was loading.
        card = shown(QStringLiteral("mobile-project-floor-plans"));
        QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
        ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("mobileDrawingLibrary")) != nullptr; }, 20000));
    }
    // Searches from the window and not from the host, at any depth, and skips hidden widgets that
    // share the name. It gives null when nothing visible matches, which lets callers use it as the
    // condition in waitFor both for appearing and for disappearing. The host must already exist.
    template <typename T = QWidget> T* shown(const QString& name) const {
        for (T* found : m_host->window()->findChildren<T*>(name)) {
            if (found->isVisible()) {
                return found;
            }
        }
        return nullptr;
    }
    QWidget* sheet() const { return shown(QStringLiteral("mobileBottomSheet")); }
    // The condition is pasted into the SQL as it stands, so callers quote their own values, as in
    // "reference = 'DRG-001'". The project id is bound as a parameter and keeps rows of other
    // projects out of the count. The count is cast to text because sqlValue hands back a string.
    int rowCount(const QString& where) const {
        return m_fixture.sqlValue(QStringLiteral("SELECT count(*)::text FROM project_action_items WHERE project_id = $1::uuid AND ") + where,
                                  {m_project}).toInt();
    }
    // A column name cannot be a bound parameter, so it is put into the text with arg() while the
    // id is bound. A null column comes back as an empty string, which is why a cleared link can be
    // compared with QString(). JSON columns come back as their text form.
    QString column(const QString& id, const char* name) const {
        return m_fixture.sqlValue(QStringLiteral("SELECT coalesce(%1::text, '') FROM project_action_items WHERE id = $1")
                                      .arg(QString::fromLatin1(name)),
                                  {id});
    }
    void openMenuAndChoose(const char* action) {
        auto* options = shown<QToolButton>(QStringLiteral("mobileDrawingOptions"));
        ASSERT_NE(options, nullptr);
        QMenu* menu = options->menu();
        // The timer has to be set before the click. A tool button's menu runs its own event loop
        // until it closes, so code placed after the click would not run while the menu is open.
        // With the menu as context object, the callback is dropped if the menu is destroyed first.
        // The action name is captured as a pointer, so it must outlive the wait; the callers pass
        // literals.
        QTimer::singleShot(200, menu, [menu, action] {
            corvane::testing::saveScreenshot(menu, QStringLiteral("mobile-floor-plans-menu"));
            for (QAction* item : menu->actions()) {
                if (item->objectName() == QString::fromLatin1(action)) {
                    item->trigger();
                }
            }
            // Triggering an action from code does not close the menu, so it is closed by hand to
            // let the click return.
            menu->close();
        });
        QTest::mouseClick(options, Qt::LeftButton);
    }

    corvane::testing::TempAppData m_appData;
    corvane::testing::InstalledDialogs m_uninstall;
    // Installed while the fixture is being constructed, so it is in place before SetUp and before
    // any page exists. The handle is kept so that a test can supply the answer.
    std::shared_ptr<corvane::testing::FakeFileOpenDialog> m_files = corvane::testing::FakeFileOpenDialog::install();
    BackendFixture m_fixture;
    TestUser m_owner;
    QString m_workspace;
    QString m_project;
    std::unique_ptr<backend::SupabaseClient> m_client;
    // Declared after m_client so that it is destroyed before it: its session was set up with a
    // reference to that client.
    ProviderContainer m_container;
    QWidget* m_host = nullptr;
};

} // namespace CORVANE_UNIT_ID
using namespace CORVANE_UNIT_ID;
} // namespace

TEST_F(MobileSnagDrawingManagerTest, aPlanAddedFromTheHubIsRenamedThenDeletedWithItsSnagsUnlinked) {
    openFloorPlans();
    ASSERT_NE(shown(QStringLiteral("mobileDrawingsEmpty")), nullptr);
    EXPECT_EQ(shown<QPushButton>(QStringLiteral("mobileAddDrawing"))->text(), QStringLiteral("⇪  Add Floor Plan"));
    corvane::testing::saveScreenshotOver(m_host, sheet(), QStringLiteral("mobile-floor-plans-empty"));

    // The answer is supplied before the click, so it is ready when the button asks for a file.
    m_files->answer({OpenedFile{QStringLiteral("Ground_floor.png"), QString(), planPng()}});
    QTest::mouseClick(shown<QPushButton>(QStringLiteral("mobileAddDrawing")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("mobileDrawingTile")) != nullptr; }, 20000));
    // The title comes from the file name: "Ground_floor.png" loses its extension and the
    // underscore becomes a space.
    EXPECT_EQ(shown<QLabel>(QStringLiteral("mobileDrawingTitle"))->text(), QStringLiteral("Ground floor"));
    EXPECT_EQ(shown<QPushButton>(QStringLiteral("mobileAddDrawing"))->text(), QStringLiteral("⇪  Add Another Plan"));
    EXPECT_EQ(rowCount(QStringLiteral("reference = 'DRG-001'")), 1);
    // The app chose the id itself, so it is read back through the reference; the snags below need
    // it to point at the plan.
    const QString drawingId = m_fixture.sqlValue(
        QStringLiteral("SELECT id FROM project_action_items WHERE project_id = $1::uuid AND reference = 'DRG-001'"), {m_project});

    const QString snagA = QStringLiteral("snag-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString snagB = QStringLiteral("snag-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Two snags use the plan, one through its link, one through its metadata only.
    m_fixture.insert(QStringLiteral("project_action_items"),
                     Json{{"id", snagA.toStdString()}, {"project_id", m_project.toStdString()}, {"title", "Crack"}, {"category", "Snag"},
                          {"linked_commercial_reference", drawingId.toStdString()},
                          {"client_journal", Json::array({Json{{"type", "snag-meta"}, {"list_title", "Level 1"},
                                                               {"drawing_id", drawingId.toStdString()}}})}});
    m_fixture.insert(QStringLiteral("project_action_items"),
                     Json{{"id", snagB.toStdString()}, {"project_id", m_project.toStdString()}, {"title", "Chip"}, {"category", "Snag"},
                          {"client_journal", Json::array({Json{{"type", "snag-meta"}, {"drawing_id", drawingId.toStdString()},
                                                               {"location_x", 0.2}, {"location_y", 0.3}}})}});
    QTest::keyClick(sheet(), Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return sheet() == nullptr; }));
    // The snags went straight into the table, so the container's list of items does not know them.
    // Without the invalidation the reopened page could show the list loaded earlier, with no
    // linked items.
    m_container.invalidate(actions::projectActionItemsProvider(m_project));
    openFloorPlans();
    ASSERT_TRUE(waitFor([&] { return shown<QLabel>(QStringLiteral("mobileDrawingLinkedCount")) != nullptr; }));
    // Snag A names the plan in its link and again in its metadata but counts once; snag B has
    // metadata only. That makes 2, not 3.
    EXPECT_EQ(shown<QLabel>(QStringLiteral("mobileDrawingLinkedCount"))->text(), QStringLiteral("2 linked items"));
    corvane::testing::saveScreenshotOver(m_host, sheet(), QStringLiteral("mobile-floor-plans-tiles"));

    openMenuAndChoose("mobileRenamePlan");
    QDialog* rename = corvane::testing::waitForDialog(m_host, "mobileRenameDrawingDialog");
    ASSERT_NE(rename, nullptr);
    auto* field = rename->findChild<QLineEdit*>(QStringLiteral("mobileDrawingNameField"));
    // The current name is just the placeholder and the field itself is empty, so the typed text
    // becomes the whole name. Typing "  Level 00 " must store "Level 00", with the outer spaces
    // gone and the inner one kept.
    EXPECT_EQ(field->placeholderText(), QStringLiteral("Ground floor"));
    QTest::keyClicks(field, QStringLiteral("  Level 00 "));
    corvane::testing::saveScreenshot(rename, QStringLiteral("mobile-floor-plans-rename"));
    QTest::mouseClick(rename->findChild<QPushButton*>(QStringLiteral("mobileRenameDrawingSave")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] {
        auto* title = shown<QLabel>(QStringLiteral("mobileDrawingTitle"));
        return title && title->text() == QStringLiteral("Level 00");
    }, 20000));
    EXPECT_EQ(column(drawingId, "title"), QStringLiteral("Level 00"));

    openMenuAndChoose("mobileDeletePlan");
    QDialog* confirm = corvane::testing::waitForDialog(m_host, "mobileDeleteDrawingDialog");
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->findChild<QLabel*>(QStringLiteral("mobileDeleteDrawingText"))->text(),
              QStringLiteral("This removes the drawing and unlinks it from 2 linked snags."));
    corvane::testing::saveScreenshot(confirm, QStringLiteral("mobile-floor-plans-delete"));
    QTest::mouseClick(confirm->findChild<QPushButton*>(QStringLiteral("mobileDeleteDrawingConfirm")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("mobileDrawingsEmpty")) != nullptr; }, 20000));
    EXPECT_EQ(rowCount(QStringLiteral("id = '") + drawingId + QStringLiteral("'")), 0);
    // Snag B's metadata held nothing but the plan and the position on it, so the whole entry goes
    // and an empty array is left. Snag A's entry also holds the list title "Level 1", so it stays
    // and loses just the drawing id. The journal is polled because the empty sheet alone does not
    // show that this write has arrived.
    ASSERT_TRUE(waitFor([&] { return column(snagB, "client_journal") == QStringLiteral("[]"); }, 20000));
    EXPECT_EQ(column(snagA, "linked_commercial_reference"), QString());
    EXPECT_TRUE(column(snagA, "client_journal").contains(QStringLiteral("Level 1")));
    EXPECT_FALSE(column(snagA, "client_journal").contains(drawingId));
}

} // namespace corvane::mobile

namespace corvane::mobile {

// Floor plans also lists drawings of the site survey category. The survey item refers to its
// drawing in the same two places as a snag, the link and the metadata, yet deleting the drawing
// must change neither.
TEST_F(MobileSnagDrawingManagerTest, aSurveyDrawingDeletedFromFloorPlansLeavesItsSurveyItemsLinked) {
    const QString png = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(planPng().toBase64());
    const QString drawingId = QStringLiteral("mobile-site-survey-drawing-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_fixture.insert(QStringLiteral("project_action_items"),
                     Json{{"id", drawingId.toStdString()}, {"project_id", m_project.toStdString()}, {"title", "Survey level 1"},
                          {"reference", "SSD-001"}, {"category", "Site survey drawing"}, {"photo_urls", Json::array({png.toStdString()})}});
    const QString itemId = QStringLiteral("survey-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const Json meta = Json::array({Json{{"type", "site-survey-meta"}, {"drawing_id", drawingId.toStdString()},
                                        {"location_x", 0.4}, {"location_y", 0.5}}});
    m_fixture.insert(QStringLiteral("project_action_items"),
                     Json{{"id", itemId.toStdString()}, {"project_id", m_project.toStdString()}, {"title", "Socket position"},
                          {"category", "Site survey"}, {"linked_commercial_reference", drawingId.toStdString()}, {"client_journal", meta}});
    // Read back from the table instead of using the JSON built above: the database may write the
    // same value with other spacing or key order, and the later check compares text.
    const QString journalBefore = column(itemId, "client_journal");

    openFloorPlans();
    ASSERT_TRUE(waitFor([&] {
        auto* title = shown<QLabel>(QStringLiteral("mobileDrawingTitle"));
        return title && title->text() == QStringLiteral("Survey level 1");
    }, 20000));
    openMenuAndChoose("mobileDeletePlan");
    QDialog* confirm = corvane::testing::waitForDialog(m_host, "mobileDeleteDrawingDialog");
    ASSERT_NE(confirm, nullptr);
    QTest::mouseClick(confirm->findChild<QPushButton*>(QStringLiteral("mobileDeleteDrawingConfirm")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("mobileDrawingsEmpty")) != nullptr; }, 20000));
    EXPECT_EQ(rowCount(QStringLiteral("id = '") + drawingId + QStringLiteral("'")), 0);
    EXPECT_EQ(column(itemId, "linked_commercial_reference"), drawingId) << "the survey keeps its own link";
    EXPECT_EQ(column(itemId, "client_journal"), journalBefore);
}

// The stored URL is labelled as a PNG, but its content cannot be read as an image. The tile must
// still appear, with an icon in place of the picture, and a click on it must do nothing.
TEST_F(MobileSnagDrawingManagerTest, aPlanWhoseImageDoesNotDecodeShowsAMapIconAndOpensNothing) {
    m_fixture.insert(QStringLiteral("project_action_items"),
                     Json{{"id", ("mobile-project-drawing-" + QUuid::createUuid().toString(QUuid::WithoutBraces)).toStdString()},
                          {"project_id", m_project.toStdString()}, {"title", "Broken plan"}, {"reference", "DRG-001"},
                          {"category", "Project drawing"}, {"photo_urls", Json::array({"data:image/png;base64,AAAA"})}});
    openFloorPlans();
    QToolButton* thumb = nullptr;
    ASSERT_TRUE(waitFor([&] { return (thumb = shown<QToolButton>(QStringLiteral("mobileDrawingThumbnail"))) != nullptr; }, 20000));
    EXPECT_FALSE(thumb->property("decodable").toBool());
    EXPECT_EQ(thumb->text(), QStringLiteral("🗺"));
    corvane::testing::saveScreenshotOver(m_host, sheet(), QStringLiteral("mobile-floor-plans-undecodable-tile"));
    QTest::mouseClick(thumb, Qt::LeftButton);
    // Lets work queued by the click run first, so that a preview opened with a delay would be
    // found below.
    QCoreApplication::processEvents();
    bool previewShown = false;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // The preview could be a window of its own or a widget inside one. Both are checked
        // because findChild looks at descendants and not at the window itself.
        previewShown = previewShown || (window->isVisible() && (window->objectName() == u"mobileImagePreview" ||
                                                                 window->findChild<QWidget*>(QStringLiteral("mobileImagePreview"))));
    }
    EXPECT_FALSE(previewShown) << "no preview of an image that is not there";
}

// Calls the delete function directly instead of going through the page, with a session whose
// client cannot connect. The rows are inserted and checked through m_fixture, which still reaches
// the backend, so the test can tell a failed call from a changed row.
TEST_F(MobileSnagDrawingManagerTest, aDeleteThatCannotReachTheServiceChangesNoRow) {
    const Json drawingRow = m_fixture.insert(
        QStringLiteral("project_action_items"),
        Json{{"id", ("mobile-project-drawing-" + QUuid::createUuid().toString(QUuid::WithoutBraces)).toStdString()},
             {"project_id", m_project.toStdString()}, {"title", "Roof"}, {"category", "Project drawing"},
             {"photo_urls", Json::array({"data:image/png;base64,AAAA"})}});
    // Built from the row that the insert returned, so the item carries what the database stored
    // and not just the fields given above.
    const actions::ProjectActionItem drawing = actions::ProjectActionItem::fromJson(drawingRow);
    const Json snagRow = m_fixture.insert(
        QStringLiteral("project_action_items"),
        Json{{"id", ("snag-" + QUuid::createUuid().toString(QUuid::WithoutBraces)).toStdString()},
             {"project_id", m_project.toStdString()}, {"title", "Leak"}, {"category", "Snag"},
             {"linked_commercial_reference", drawing.id.toStdString()}});
    const actions::ProjectActionItem snag = actions::ProjectActionItem::fromJson(snagRow);

    // The service is out of reach: nothing answers on this port.
    backend::SupabaseClientOptions options;
    options.url = QUrl(QStringLiteral("http://127.0.0.1:9"));
    options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    backend::SupabaseClient offline(options);
    // Declared after the offline client it refers to, so it is destroyed first.
    ProviderContainer offlineSession;
    corvane::testing::actAsWorkspaceMember(offlineSession, offline, m_owner, {m_workspace, QStringLiteral("Acme"), {}, {}});

    // Stored in the member so that TearDown deletes it.
    m_host = new QWidget();
    m_host->resize(390, 700);
    m_host->show();
    projects::Project project;
    project.id = m_project;
    Completion<bool> deleted;
    // The delete waits for the user's answer, so its result is passed into a Completion. The test
    // can then find and confirm the dialog and poll for the outcome afterwards.
    detail::settleFrom(deleteMobileSnagDrawing(m_host, &offlineSession, project, MobileSnagDrawing{drawing}, {snag}), deleted);
    QDialog* confirm = corvane::testing::waitForDialog(m_host, "mobileDeleteDrawingDialog");
    ASSERT_NE(confirm, nullptr);
    // One linked snag gives the singular "snag"; the first test covers the plural with 2.
    EXPECT_EQ(confirm->findChild<QLabel*>(QStringLiteral("mobileDeleteDrawingText"))->text(),
              QStringLiteral("This removes the drawing and unlinks it from 1 linked snag."));
    QTest::mouseClick(confirm->findChild<QPushButton*>(QStringLiteral("mobileDeleteDrawingConfirm")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return deleted.isSettled(); }, 60000));
    // The failure must reach the caller as an exception. The two checks after it show that neither
    // half took effect: the drawing row is still there, and the snag was not unlinked from a
    // drawing that still exists.
    EXPECT_THROW(deleted.get(), std::exception);
    EXPECT_EQ(rowCount(QStringLiteral("id = '") + drawing.id + QStringLiteral("'")), 1);
    EXPECT_EQ(column(snag.id, "linked_commercial_reference"), drawing.id) << "the snag keeps its place";
}

} // namespace corvane::mobile
