// Offline and back: a user's edits made while the backend is stopped survive a restart of Corvane
// with the backend still away, and land once each when it is back.
#include "journeys/support/journey_test.h"

#include "main.h"

#include "app_shell/root/corvane_app.h"
#include "app_shell/router/app_router.h"
#include "app_shell/startup/startup_app.h"
#include "backend/support/backend_process.h"
#include "core/backend/supabase_client.h"
#include "core/async/run_to_completion.h"
#include "core/config/app_config.h"
#include "core/storage/app_preferences.h"
#include "features/actions/data/offline_action_queue.h"
#include "features/actions/data/repository/project_action_items_repository.h"
#include "features/actions/data/site_records_device_copy.h"
#include "features/actions/presentation/action_photo_strip.h"
#include "features/actions/presentation/action_register.h"
#include "features/actions/presentation/action_row_card.h"
#include "features/actions/presentation/card_text.h"
#include "features/actions/presentation/desktop_snag_evidence.h"
#include "features/actions/presentation/photo_evidence_gallery.h"
#include "features/actions/presentation/quick_capture_form.h"
#include "features/mobile/presentation/mobile_offline_sync_banner.h"
#include "journeys/support/second_corvane.h"
#include "support/platform/scripted_photo_picker.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QAbstractButton>
#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <crypt.h>

#include <gtest/gtest.h>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

// Gives a fixture user a known password by writing its hash straight into auth.users, so the tests
// can sign in through the login page. The "$y$" prefix selects yescrypt, a count of 0 its default
// cost, and the null random bytes let the library draw its own. crypt_gensalt_ra allocates the
// setting string, which is freed here once the hash has been copied out of the crypt_data state.
void setPassword(const testing::BackendFixture& fixture, const testing::TestUser& user, const QByteArray& password) {
    char* setting = crypt_gensalt_ra("$y$", 0, nullptr, 0);
    crypt_data state{};
    const QByteArray hash(crypt_r(password.constData(), setting, &state));
    free(setting);
    fixture.sql(QStringLiteral("UPDATE auth.users SET encrypted_password = $2 WHERE id = $1::uuid RETURNING id"),
                {user.id, QString::fromLatin1(hash)});
}

// Corvane started and closed as the host does, with the session it keeps between starts.
class OfflineAndBack : public testing::JourneyTest {
protected:
    // The window and its pages are destroyed before the shared client is cleared, the same order
    // start() uses.
    void TearDown() override {
        testing::JourneyTest::TearDown();
        m_window.reset();
        backend::setSupabase(nullptr);
    }

    // Plays a fresh process inside this one: the old window goes, the shared client is cleared and
    // the preferences are closed, then the launch steps run in order. The pointer returned belongs
    // to the new window, so it and whatever was reached through it are dead after the next
    // start(). Callers fetch the app again after a restart.
    StartupApp* start() {
        m_window.reset();
        backend::setSupabase(nullptr);
        // A new process reads what the device holds from disk.
        closeAppPreferencesForTesting();
        // A channel name not used before, made from 12 digits of a new UUID, keeps this launch
        // apart from earlier ones in the same test run.
        const QString channel = QStringLiteral("corvane-offline-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        EXPECT_TRUE(acceptLaunch({QStringLiteral("corvane")}, channel));
        prepareStartup();
        m_window = std::make_unique<QMainWindow>();
        auto* startup = qobject_cast<StartupApp*>(createRootWidget(m_window.get()));
        m_window->setCentralWidget(startup);
        m_window->resize(1440, 900);
        m_window->show();
        // Leaving Loading is not yet success, which is why the tests check for Ready themselves. A
        // null startup keeps the condition false, so the wait runs out and is reported.
        EXPECT_TRUE(testing::waitFor([&] { return startup && startup->stage() != StartupApp::Stage::Loading; }, 20000));
        return startup;
    }
    // Several widgets can share an object name, for instance on pages that are not in front, so
    // the first visible one is taken. Null means that none is shown, which the tests also use to
    // assert absence.
    QWidget* shownHere(const QString& name) const {
        for (QWidget* widget : m_window->findChildren<QWidget*>(name)) {
            if (widget->isVisible()) {
                return widget;
            }
        }
        return nullptr;
    }
    // Finds a visible card by its exact title, so a renamed record is no longer found under its
    // old name. It first opens the collapsed date groups, which makes this const lookup act on the
    // page. Cards of a group just opened may not be visible until a later poll, so it is best
    // called inside waitFor.
    actions::ActionRowCard* card(const QString& title) const {
        for (actions::RecordDateHeader* header : m_window->findChildren<actions::RecordDateHeader*>()) {
            // Expanded headers are left alone, since a click on one would close it again and hide
            // its cards.
            if (header->isVisible() && !header->isExpanded()) {
                // Clicks 12 pixels in from the left edge at half the header's height.
                QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(12, header->height() / 2));
            }
        }
        for (actions::ActionRowCard* found : m_window->findChildren<actions::ActionRowCard*>()) {
            if (found->isVisible() && found->item().title == title) {
                return found;
            }
        }
        return nullptr;
    }
    // Gives an empty text both when there is no strip and when it is hidden. The tests read that
    // as nothing waiting any more.
    QString waitingText() const {
        auto* strip = m_window->findChild<mobile::MobileOfflineSyncBanner*>(QStringLiteral("desktopWaitingWrites"));
        return strip && strip->isVisible() ? strip->text() : QString();
    }
    // The message of the first visible snack bar, or an empty text when none is up.
    QString snack() const {
        for (QLabel* label : m_window->findChildren<QLabel*>(QStringLiteral("snackBarText"))) {
            if (label->isVisible()) {
                return label->text();
            }
        }
        return {};
    }
    // Renames a record the way a user does, through its card and the edit dialog. It returns when
    // the dialog has closed. Whether the change was sent or is waiting is for the caller to find
    // out.
    void edit(const QString& from, const QString& to) {
        actions::ActionRowCard* found = nullptr;
        // The lambda stores the card it finds, so the pointer used below is the one from the poll
        // that succeeded.
        ASSERT_TRUE(testing::waitFor([&] { return (found = card(from)) != nullptr; }));
        QTest::mouseClick(found->findChild<QPushButton*>(QStringLiteral("editRecordButton")), Qt::LeftButton);
        QDialog* editor = testing::waitForDialog(m_window.get(), "actionEditDialog");
        ASSERT_NE(editor, nullptr);
        auto* title = editor->findChild<QLineEdit*>(QStringLiteral("actionEditTitle"));
        // With the old title selected, the first key typed replaces it. Otherwise the new text
        // would be mixed into the old.
        title->selectAll();
        QTest::keyClicks(title, to);
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("actionEditSave")), Qt::LeftButton);
        ASSERT_TRUE(testing::waitFor([&] { return !editor->isVisible(); }));
    }

    // The figure on the dashboard's Site Notes card, none while no such card is shown.
    QString siteNotesFigure() const {
        for (QWidget* found : m_window->findChildren<QWidget*>(QStringLiteral("featureSummaryCard-actions"))) {
            if (found->isVisible()) {
                if (auto* value = found->findChild<QWidget*>(QStringLiteral("featureSummaryCardValue"))) {
                    // The figure is read from the accessible name as text, so the tests compare it
                    // with "2" or "3" and not with a number.
                    return value->accessibleName();
                }
            }
        }
        return {};
    }
    void pressRefresh() const {
        auto* refresh = qobject_cast<QAbstractButton*>(shownHere(QStringLiteral("portalRefreshButton")));
        ASSERT_NE(refresh, nullptr);
        QTest::mouseClick(refresh, Qt::LeftButton);
    }
    // Types a title into the quick capture field and presses add. It does not wait for the record,
    // so callers follow it with a wait on waitingText().
    void quickAdd(const QString& title) {
        QLineEdit* field = nullptr;
        ASSERT_TRUE(testing::waitFor([&] { return (field = qobject_cast<QLineEdit*>(shownHere(QStringLiteral("quickCaptureTitle")))); }));
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClicks(field, title);
        QTest::mouseClick(qobject_cast<QPushButton*>(shownHere(QStringLiteral("quickCaptureAdd"))), Qt::LeftButton);
    }

    // Signs out through the dashboard's settings menu, whatever page is open when it is called,
    // and returns once the sign-in page is shown.
    void signOut() {
        app()->router()->go(QStringLiteral("/dashboard"));
        QPushButton* settings = nullptr;
        ASSERT_TRUE(testing::waitFor([&] { return (settings = qobject_cast<QPushButton*>(shownHere(QStringLiteral("dashboardSettingsMenu")))); }));
        QTest::mouseClick(settings, Qt::LeftButton);
        auto* menu = settings->findChild<QMenu*>(QStringLiteral("dashboardSettingsMenuPopup"));
        ASSERT_TRUE(testing::waitFor([&] { return menu && menu->isVisible(); }));
        for (QAction* action : menu->actions()) {
            if (action->objectName() == QLatin1String("dashboardLogOutAction")) {
                // trigger() runs the action without closing the menu, so the open popup is closed
                // first.
                menu->close();
                action->trigger();
            }
        }
        ASSERT_TRUE(testing::waitFor([&] { return shownHere(QStringLiteral("loginEmail")) != nullptr; }, 20000));
    }
    // Looks the app up from the window on each call, so the result stays right across a restart.
    // It is null while the startup screen has no CorvaneApp as its content.
    CorvaneApp* app() const {
        auto* startup = qobject_cast<StartupApp*>(m_window->centralWidget());
        return startup ? qobject_cast<CorvaneApp*>(startup->content()) : nullptr;
    }
    // The first picture each card of that title shows in its photo strip, decoded whole.
    QImage stripPhoto(const QString& title) const {
        // Decoding the bytes gives the size the picture was delivered in, not the size it is drawn
        // at. That is how the photo test tells the full picture from the smaller one kept on the
        // device. A null image means no such card or no thumb yet.
        actions::ActionRowCard* found = card(title);
        auto* thumb = found ? found->findChild<actions::ActionPhotoStripThumb*>(QStringLiteral("actionPhotoStripThumb")) : nullptr;
        return thumb ? QImage::fromData(thumb->bytes()) : QImage();
    }
    // The Photo Evidence gallery's picture of that record, its days opened.
    QImage galleryPhoto(const QString& title) const {
        for (actions::PhotoEvidenceDateGroup* day : m_window->findChildren<actions::PhotoEvidenceDateGroup*>()) {
            if (!day->isVisible()) {
                continue;
            }
            // As with the date headers on Site Notes, a day that is open already must not be
            // clicked. Its tiles are looked through in the same pass, and a later poll finds those
            // that take longer.
            if (!day->isExpanded()) {
                QTest::mouseClick(day->header(), Qt::LeftButton, {}, QPoint(12, day->header()->height() / 2));
            }
            for (actions::PhotoEvidenceTile* tile : day->tiles()) {
                // A tile whose picture has not arrived is skipped, so a null result can also mean
                // still loading.
                if (tile->hasPicture() && tile->captionLines().contains(title)) {
                    return tile->picture();
                }
            }
        }
        return {};
    }
    // The Snag List's "Original" picture as drawn, below its label bar, its list opened; null while
    // none is shown.
    QImage snagListPhoto() const {
        // Once the list is open and this button is no longer shown, repeated polls go straight to
        // the thumbs.
        if (auto* open = qobject_cast<QAbstractButton*>(shownHere(QStringLiteral("snagListOpen")))) {
            QTest::mouseClick(open, Qt::LeftButton);
        }
        for (auto* thumb : m_window->findChildren<actions::DesktopSnagEvidenceThumb*>(QStringLiteral("desktopSnagEvidenceThumb"))) {
            if (thumb->isVisible() && thumb->label() == QStringLiteral("Original") && thumb->hasPicture()) {
                const QImage drawn = thumb->grab().toImage();
                // Keeps the lower half of the drawing, so that the label bar cannot affect the
                // colours sampled. A drawing 200 pixels high gives its rows 100 to 199.
                return drawn.copy(0, drawn.height() / 2, drawn.width(), drawn.height() / 2);
            }
        }
        return {};
    }

    // Owns the whole widget tree, the startup screen and the app included. Resetting it is what
    // closes Corvane in these tests.
    std::unique_ptr<QMainWindow> m_window;
};

// A site photo of two halves, red on the left and blue on the right, as PNG.
QByteArray twoHalvesPng(QSize size) {
    // Filled blue, then painted red from column 0 up to half the width: 0 to 799 for a photo 1600
    // wide. Two different halves reveal a mirrored or wrong picture, which a single colour could
    // not.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width() / 2; ++x) {
            image.setPixelColor(x, y, Qt::red);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

bool looksLike(const QColor& shown, const QColor& expected) {
    // Allows each channel to be off by up to 39, which leaves room for scaling and lossy
    // compression. Against pure red (255, 0, 0), a shown (250, 6, 4) passes, while blue misses by
    // far.
    return std::abs(shown.red() - expected.red()) < 40 && std::abs(shown.green() - expected.green()) < 40 &&
           std::abs(shown.blue() - expected.blue()) < 40;
}

// Whether the picture is that photo: red on its left, blue on its right.
bool showsTwoHalves(const QImage& image) {
    // Samples halfway down at one eighth and seven eighths of the width, well away from the edges
    // and the seam. In a picture of 1024 by 768 those are the points (128, 384) and (896, 384). A
    // null image is turned down before a pixel is read.
    return !image.isNull() && looksLike(image.pixelColor(image.width() / 8, image.height() / 2), Qt::red) &&
           looksLike(image.pixelColor(image.width() * 7 / 8, image.height() / 2), Qt::blue);
}

// Runs against a backend process of its own that can be stopped and started, while the fixture
// works on the records independently of it. That is what lets the test read and change them as
// another device would during the outage.
TEST_F(OfflineAndBack, signedInTheBackendStopsTwoSiteRecordsAreEditedCorvaneIsRestartedOfflineOnItsWorkspaceThenTheBackendReturnsAndEachEditLandsOnce) {
    testing::BackendProcess backend;
    ASSERT_TRUE(backend.start());
    AppConfig config = appConfig();
    config.supabaseUrl = backend.url();
    // Has to be set before start(), so that Corvane is launched against the backend this test can
    // stop.
    setAppConfig(config);
    const testing::TestUser owner = fixture.createUser(QStringLiteral("offline-journey"), QStringLiteral("Ann Site"));
    setPassword(fixture, owner, "Offline-pass-1");
    const QString workspaceId = fixture.createWorkspace(owner, QStringLiteral("Ridgeway Build"));
    const QString projectId = fixture.createProject(workspaceId, QStringLiteral("Ridgeway Library"));
    // Inserts a record and gives back its id, or an empty text if the reply has none.
    const auto record = [&](const char* title) {
        return json::text(json::member(fixture.insert(QStringLiteral("project_action_items"),
                                                      Json{{"project_id", projectId.toStdString()}, {"title", title}, {"category", "Action"}}),
                                       "id"))
            .value_or(QString());
    };
    const QString first = record("A1 Order drainage pipes");
    const QString second = record("A2 Book scaffold inspection");
    // Reads the stored title, so the checks below do not rely on what the page claims.
    const auto titleOf = [&](const QString& id) {
        return fixture.sqlValue(QStringLiteral("SELECT title FROM project_action_items WHERE id::text = $1"), {id});
    };

    // Online: signed in, the project's Site Notes open.
    StartupApp* startup = start();
    ASSERT_EQ(startup->stage(), StartupApp::Stage::Ready) << startup->errorText().toStdString();
    ASSERT_TRUE(testing::waitFor([&] { return shownHere(QStringLiteral("loginEmail")) != nullptr; }));
    qobject_cast<QLineEdit*>(shownHere(QStringLiteral("loginEmail")))->insert(owner.email);
    qobject_cast<QLineEdit*>(shownHere(QStringLiteral("loginPassword")))->insert(QStringLiteral("Offline-pass-1"));
    qobject_cast<QPushButton*>(shownHere(QStringLiteral("loginSignIn")))->click();
    // The sign-in button disappearing marks the end of the sign-in.
    ASSERT_TRUE(testing::waitFor([&] { return shownHere(QStringLiteral("loginSignIn")) == nullptr; }, 20000));
    auto* app = qobject_cast<CorvaneApp*>(startup->content());
    ASSERT_NE(app, nullptr);
    app->router()->go(QStringLiteral("/projects/%1/actions").arg(projectId));
    // The list must have loaded before the backend is stopped, since the edits below start from
    // its cards.
    ASSERT_TRUE(testing::waitFor([&] { return card(QStringLiteral("A2 Book scaffold inspection")) != nullptr; }, 20000));

    // The backend stops; the user edits both records one after the other, the page keeping its list.
    backend.stop();
    edit(QStringLiteral("A1 Order drainage pipes"), QStringLiteral("A1 Order drainage pipes (offline)"));
    // Waiting for the count ensures that the first edit is queued before the second is made. The
    // strip's wording changes from "1 saved update" to "2 saved updates".
    EXPECT_TRUE(testing::waitFor([&] { return waitingText() == QStringLiteral("1 saved update awaiting sync"); })) << waitingText().toStdString();
    EXPECT_TRUE(testing::waitFor([&] { return shownHere(QStringLiteral("offlineBanner")) != nullptr; }));
    edit(QStringLiteral("A2 Book scaffold inspection"), QStringLiteral("A2 Book scaffold inspection (offline)"));
    EXPECT_TRUE(testing::waitFor([&] { return waitingText() == QStringLiteral("2 saved updates awaiting sync"); })) << waitingText().toStdString();
    // The page shows the new title although the backend has not seen it.
    EXPECT_TRUE(testing::waitFor([&] { return card(QStringLiteral("A1 Order drainage pipes (offline)")) != nullptr; }));

    // Corvane is closed and started again with the backend still away: the workspace, not a setup
    // screen, and both edits still waiting.
    startup = start();
    ASSERT_EQ(startup->stage(), StartupApp::Stage::Ready) << startup->errorText().toStdString();
    app = qobject_cast<CorvaneApp*>(startup->content());
    ASSERT_NE(app, nullptr);
    // Arriving on the dashboard with no sign-in field shows that the kept session was enough
    // without a backend. The router is tested for null because the app may not have one yet right
    // after the start.
    ASSERT_TRUE(testing::waitFor([&] { return app->router() && app->router()->location() == QStringLiteral("/dashboard"); }, 20000));
    EXPECT_EQ(shownHere(QStringLiteral("loginEmail")), nullptr);
    EXPECT_TRUE(testing::waitFor([&] { return waitingText() == QStringLiteral("2 saved updates awaiting sync"); })) << waitingText().toStdString();

    // Meanwhile another device changed A1's title on the backend; this device's later edit wins.
    fixture.sql(QStringLiteral("UPDATE project_action_items SET title = $2, updated_at = now() WHERE id::text = $1 RETURNING id"),
                {first, QStringLiteral("A1 Order drainage pipes A-ONLINE")});

    // The backend is back: both edits land, once each, and the user is told.
    ASSERT_TRUE(backend.start());
    EXPECT_TRUE(testing::waitFor([&] {
        // Both titles and the empty strip have to hold in the same poll, so an edit that is stored
        // while the queue still lists it does not pass.
        return titleOf(first) == QStringLiteral("A1 Order drainage pipes (offline)") &&
               titleOf(second) == QStringLiteral("A2 Book scaffold inspection (offline)") && waitingText().isEmpty();
    }, 20000)) << titleOf(first).toStdString() << " / " << titleOf(second).toStdString();
    EXPECT_TRUE(testing::waitFor([&] { return snack() == QStringLiteral("2 waiting updates were sent."); }, 5000)) << snack().toStdString();
    // Still two records: the edits changed the existing ones and did not add copies.
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT count(*) FROM project_action_items WHERE project_id::text = $1"), {projectId}),
              QStringLiteral("2"));

    // The record says whose value was replaced: the other device's title, and by whom.
    app->router()->go(QStringLiteral("/projects/%1/actions").arg(projectId));
    // Finds the card again on each call, because the page may rebuild it. The text is empty while
    // the card or its activity line is missing.
    const auto replacedNote = [&]() -> QString {
        actions::ActionRowCard* found = card(QStringLiteral("A1 Order drainage pipes (offline)"));
        auto* text = found ? found->findChild<actions::CardText*>(QStringLiteral("recordActivityText")) : nullptr;
        return text ? text->text() : QString();
    };
    EXPECT_TRUE(testing::waitFor([&] {
        return replacedNote().startsWith(QStringLiteral(
            "Title \u201CA1 Order drainage pipes A-ONLINE\u201D, saved meanwhile on another device, was replaced by Ann Site on "));
    }, 20000)) << replacedNote().toStdString();
    // Opens the record's journal into one row per entry and counts the replacements. Sending the
    // same edit twice and noting it again would make this 2.
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT count(*) FROM project_action_items, jsonb_array_elements(client_journal) e "
                                              "WHERE id::text = $1 AND e->>'type' = 'replaced-change'"),
                               {first}),
              QStringLiteral("1"));
    // The second record was not touched elsewhere, so its card must carry no such note.
    EXPECT_TRUE(card(QStringLiteral("A2 Book scaffold inspection (offline)"))->findChild<actions::CardText*>(QStringLiteral("recordActivityText")) ==
                nullptr);
}

// The site app's card of that workflow on the project's hub, in the form the window's width gives it.
bool openWorkflow(testing::SecondCorvane& site, const QString& name) {
    // Which of the two names exists depends on the layout, so both are tried in turn.
    const QStringList forms{QStringLiteral("tablet-workflow-") + name, QStringLiteral("mobile-workflow-") + name};
    // Fifty rounds of two waits of 200 ms come to about 20 seconds before it gives up. The short
    // waits keep one missing form from using up the time the other needs.
    for (int round = 0; round < 50; ++round) {
        for (const QString& card : forms) {
            if (site.waitFor(card, 200)) {
                return site.click(card);
            }
        }
    }
    return false;
}

// Whether the preferences file under `home` holds `text`: what a process killed now leaves behind.
bool keptUnder(const QString& home, const QString& text) {
    // Looks through the whole tree, so the test need not know where under home the file lies.
    // Without QDir::Hidden the walk would not go into directories whose names begin with a dot.
    QDirIterator files(home, {QStringLiteral("corvane-preferences.json")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        // Searches the raw file without parsing it. That works for text JSON stores unchanged,
        // such as plain letters and spaces. Quotes or backslashes would be escaped in the file and
        // not be found.
        if (file.open(QIODevice::ReadOnly) && QString::fromUtf8(file.readAll()).contains(text)) {
            return true;
        }
    }
    return false;
}

// Text typed into the site diary while the backend is away, then Corvane killed outright: the
// next start offers it back, and once saved it is on the backend once.
TEST_F(OfflineAndBack, diaryTextTypedOfflineWhenCorvaneIsKilledIsOfferedBackOnTheNextStartAndSavedOnce) {
    testing::BackendProcess backend;
    ASSERT_TRUE(backend.start());
    AppConfig config = appConfig();
    config.supabaseUrl = backend.url();
    setAppConfig(config);
    const testing::TestUser owner = fixture.createUser(QStringLiteral("offline-diary"), QStringLiteral("Ann Site"));
    setPassword(fixture, owner, "Offline-pass-1");
    const QString workspaceId = fixture.createWorkspace(owner, QStringLiteral("Ridgeway Build"));
    const QString projectId = fixture.createProject(workspaceId, QStringLiteral("Ridgeway Library"));
    const QString typed = QStringLiteral("Scaffold struck on the north elevation");
    // A link to the project's page in the site app, passed at both launches so that each opens at
    // the same place.
    const QStringList link{QStringLiteral("corvane://mobile/projects/") + projectId};
    // Goes from the project's hub to an empty diary form. The chain stops at the first step that
    // fails, and its last wait makes sure the field can be typed into.
    const auto openNewDiary = [](testing::SecondCorvane& site) {
        return openWorkflow(site, QStringLiteral("Daily Site Diary")) && site.waitFor(QStringLiteral("diary-add")) &&
               site.click(QStringLiteral("diary-add")) && site.waitFor(QStringLiteral("diary-start-continue")) &&
               site.click(QStringLiteral("diary-start-continue")) && site.waitFor(QStringLiteral("diary-field-work_carried_out"));
    };
    // Declared outside the block because both runs of Corvane use it: what the killed one left on
    // disk is what the next one starts from. It is removed when the test ends.
    QTemporaryDir home;
    {
        testing::SecondCorvane site(link, home.path());
        ASSERT_TRUE(site.waitFor(QStringLiteral("loginEmail"), 30000)) << site.log().toStdString();
        ASSERT_TRUE(site.type(QStringLiteral("loginEmail"), owner.email));
        ASSERT_TRUE(site.type(QStringLiteral("loginPassword"), QStringLiteral("Offline-pass-1")));
        ASSERT_TRUE(site.click(QStringLiteral("loginSignIn")));
        ASSERT_TRUE(openNewDiary(site)) << site.shownTexts().join(" | ").toStdString();

        // Stopped after the form is open and before the text is typed, so the text can exist on
        // this computer only.
        backend.stop();
        ASSERT_TRUE(site.type(QStringLiteral("diary-field-work_carried_out"), typed));
        // A killed process gets no chance to write on its way out, so the text has to be in the
        // file first. Without this wait the result would depend on timing.
        ASSERT_TRUE(testing::waitFor([&] { return keptUnder(home.path(), typed); }, 10000));
        site.kill();
    }

    // Started again once the backend is back: signed in still, and the diary offers the text back.
    ASSERT_TRUE(backend.start());
    testing::SecondCorvane site(link, home.path());
    // No sign-in step here: reaching the form at all shows that the session survived the kill.
    ASSERT_TRUE(openNewDiary(site)) << site.shownTexts().join(" | ").toStdString();
    ASSERT_TRUE(site.waitFor(QStringLiteral("draftOfferText"))) << site.shownTexts().join(" | ").toStdString();
    // Pins the opening words only and prints the full text if they differ.
    EXPECT_TRUE(site.text(QStringLiteral("draftOfferText")).startsWith(QStringLiteral("Unsaved text from ")))
        << site.text(QStringLiteral("draftOfferText")).toStdString();
    ASSERT_TRUE(site.click(QStringLiteral("draftRestore")));
    // Restoring must put back exactly what was typed, not just part of it.
    EXPECT_TRUE(testing::waitFor([&] { return site.text(QStringLiteral("diary-field-work_carried_out")) == typed; }))
        << site.text(QStringLiteral("diary-field-work_carried_out")).toStdString();
    ASSERT_TRUE(site.click(QStringLiteral("diary-save")));
    ASSERT_TRUE(site.waitFor(QStringLiteral("diary-report-card"), 30000)) << site.shownTexts().join(" | ").toStdString();
    // Zero would mean that the text was lost on the way, two that it was saved twice. The query
    // looks for the typed sentence anywhere in the diary's details.
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT count(*) FROM project_action_items WHERE project_id::text = $1 "
                                              "AND category = 'Daily site diary' AND details LIKE '%' || $2 || '%'"),
                               {projectId, typed}),
              QStringLiteral("1"));
    // The file is polled, because the removal need not have reached the disk by the time the
    // report card is shown.
    EXPECT_TRUE(testing::waitFor([&] { return !keptUnder(home.path(), typed); }, 10000)) << "the draft goes once saved";
    site.quit();
}

TEST_F(OfflineAndBack, restartedOfflineSiteNotesShowsTheRecordsThisComputerHeldWithTheWaitingEditsAndTheCardCountsThemUntilTheBackendIsBack) {
    testing::BackendProcess backend;
    ASSERT_TRUE(backend.start());
    AppConfig config = appConfig();
    config.supabaseUrl = backend.url();
    setAppConfig(config);
    const testing::TestUser owner = fixture.createUser(QStringLiteral("offline-restart"), QStringLiteral("Ann Site"));
    setPassword(fixture, owner, "Offline-pass-2");
    const QString workspaceId = fixture.createWorkspace(owner, QStringLiteral("Ridgeway Build"));
    const QString projectId = fixture.createProject(workspaceId, QStringLiteral("Ridgeway Library"));
    const auto record = [&](const char* title) {
        return json::text(json::member(fixture.insert(QStringLiteral("project_action_items"),
                                                      Json{{"project_id", projectId.toStdString()}, {"title", title}, {"category", "Action"}}),
                                       "id"))
            .value_or(QString());
    };
    record("A1 Order drainage pipes");
    record("A2 Book scaffold inspection");
    // Counts by exact title within the project, so one query shows both that a write landed and
    // that it did not land twice.
    const auto countOf = [&](const QString& title) {
        return fixture.sqlValue(QStringLiteral("SELECT count(*) FROM project_action_items WHERE project_id::text = $1 AND title = $2"),
                                {projectId, title});
    };
    // The project's records this computer keeps for the owner, read as a start with no backend reads them.
    const auto keptTitles = [&]() {
        actions::OfflineActionQueue queue;
        actions::ProjectActionItemsRepository kept(backend::supabase(), queue);
        kept.keepListsOnDeviceFor(owner.id);
        QStringList titles;
        for (const actions::ProjectActionItem& item : async::runToCompletion(kept.heldListForProject(projectId), std::chrono::seconds(30))) {
            titles.append(item.title);
        }
        titles.sort();
        return titles;
    };

    // Online: signed in, Site Notes lists both records and the dashboard's card counts them.
    StartupApp* startup = start();
    ASSERT_EQ(startup->stage(), StartupApp::Stage::Ready) << startup->errorText().toStdString();
    ASSERT_TRUE(testing::waitFor([&] { return shownHere(QStringLiteral("loginEmail")) != nullptr; }));
    qobject_cast<QLineEdit*>(shownHere(QStringLiteral("loginEmail")))->insert(owner.email);
    qobject_cast<QLineEdit*>(shownHere(QStringLiteral("loginPassword")))->insert(QStringLiteral("Offline-pass-2"));
    qobject_cast<QPushButton*>(shownHere(QStringLiteral("loginSignIn")))->click();
    ASSERT_TRUE(testing::waitFor([&] { return shownHere(QStringLiteral("loginSignIn")) == nullptr; }, 20000));
    auto* app = qobject_cast<CorvaneApp*>(startup->content());
    ASSERT_NE(app, nullptr);
    app->router()->go(QStringLiteral("/projects/%1/actions").arg(projectId));
    ASSERT_TRUE(testing::waitFor([&] { return card(QStringLiteral("A2 Book scaffold inspection")) != nullptr; }, 20000));
    app->router()->go(QStringLiteral("/dashboard"));
    // The starting figure the offline counts are measured against. It also takes the user through
    // both pages while the backend can still be reached.
    ASSERT_TRUE(testing::waitFor([&] { return siteNotesFigure() == QStringLiteral("2"); }, 20000)) << siteNotesFigure().toStdString();

    // The backend stops; a new record is added on Site Notes and waits on this computer.
    backend.stop();
    app->router()->go(QStringLiteral("/projects/%1/actions").arg(projectId));
    ASSERT_TRUE(testing::waitFor([&] { return card(QStringLiteral("A2 Book scaffold inspection")) != nullptr; }, 20000));
    quickAdd(QStringLiteral("A3 Confirm the kerb line"));
    // The new record has to be in the queue before the restart below closes the window.
    ASSERT_TRUE(testing::waitFor([&] { return waitingText() == QStringLiteral("1 saved update awaiting sync"); })) << waitingText().toStdString();

    // Closed and started again with the backend still away: the card counts the records this
    // computer holds, the waiting one included.
    startup = start();
    ASSERT_EQ(startup->stage(), StartupApp::Stage::Ready) << startup->errorText().toStdString();
    app = qobject_cast<CorvaneApp*>(startup->content());
    ASSERT_NE(app, nullptr);
    ASSERT_TRUE(testing::waitFor([&] { return app->router() && app->router()->location() == QStringLiteral("/dashboard"); }, 20000));
    // Two records held from before plus the one waiting make 3.
    EXPECT_TRUE(testing::waitFor([&] { return siteNotesFigure() == QStringLiteral("3"); }, 20000)) << siteNotesFigure().toStdString();

    // Site Notes lists them, marked as this computer's copy; an edit waits over them.
    app->router()->go(QStringLiteral("/projects/%1/actions").arg(projectId));
    // Requires the three cards in the same poll: the two held ones and the one that exists only in
    // the queue.
    ASSERT_TRUE(testing::waitFor([&] {
        return card(QStringLiteral("A1 Order drainage pipes")) && card(QStringLiteral("A2 Book scaffold inspection")) &&
               card(QStringLiteral("A3 Confirm the kerb line"));
    }, 20000));
    // Its presence tells the user that the list is the device's copy. Further down, its absence is
    // the sign that the backend's list is back.
    EXPECT_NE(shownHere(QStringLiteral("projectActionsDeviceCopyNote")), nullptr);
    edit(QStringLiteral("A1 Order drainage pipes"), QStringLiteral("A1 Order drainage pipes (offline)"));
    EXPECT_TRUE(testing::waitFor([&] { return waitingText() == QStringLiteral("2 saved updates awaiting sync"); })) << waitingText().toStdString();
    EXPECT_TRUE(testing::waitFor([&] { return card(QStringLiteral("A1 Order drainage pipes (offline)")) != nullptr; }));
    // The waiting edit is laid over the held record and replaces its title. The old title showing
    // as well would mean that the edit was listed as a second record.
    EXPECT_EQ(card(QStringLiteral("A1 Order drainage pipes")), nullptr);
    app->router()->go(QStringLiteral("/dashboard"));
    // The card has to be on the page before refresh is pressed, or the press would not test it.
    ASSERT_TRUE(testing::waitFor([&] { return !siteNotesFigure().isEmpty(); }));
    pressRefresh();
    // A refresh that cannot reach the backend must not lose the figure. It stays at 3 because the
    // edit changed a record and added none.
    EXPECT_TRUE(testing::waitFor([&] { return siteNotesFigure() == QStringLiteral("3"); }, 20000)) << siteNotesFigure().toStdString();

    // The site app, never opened on this computer before, opens the project's hub from what it holds.
    app->router()->go(QStringLiteral("/mobile/projects/%1").arg(projectId));
    // The hub being shown, with no empty state beside it, means the project was found without the
    // backend.
    EXPECT_TRUE(testing::waitFor([&] { return shownHere(QStringLiteral("mobile-project-hub-scroll")) != nullptr; }, 20000));
    EXPECT_EQ(shownHere(QStringLiteral("mobileEmpty")), nullptr);

    // Meanwhile another device adds a record. The backend is back: the waiting writes land once
    // each, and Site Notes is the backend's list again.
    record("A4 Survey the boundary wall");
    ASSERT_TRUE(backend.start());
    // An empty strip by itself could be seen too early, so the stored title is checked in the same
    // poll.
    EXPECT_TRUE(testing::waitFor([&] { return countOf(QStringLiteral("A1 Order drainage pipes (offline)")) == u"1" && waitingText().isEmpty(); },
                                 20000))
        << waitingText().toStdString();
    EXPECT_EQ(countOf(QStringLiteral("A3 Confirm the kerb line")), QStringLiteral("1"));
    // Two from the start, A3 from the queue and A4 from the other device make 4.
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT count(*) FROM project_action_items WHERE project_id::text = $1"), {projectId}),
              QStringLiteral("4"));
    app->router()->go(QStringLiteral("/projects/%1/actions").arg(projectId));
    EXPECT_TRUE(testing::waitFor([&] {
        // A4 can have come from the backend only, so together with the missing note it proves the
        // list is no longer the held one.
        return card(QStringLiteral("A4 Survey the boundary wall")) && card(QStringLiteral("A3 Confirm the kerb line")) &&
               shownHere(QStringLiteral("projectActionsDeviceCopyNote")) == nullptr;
    }, 20000));
    const QStringList all{QStringLiteral("A1 Order drainage pipes (offline)"), QStringLiteral("A2 Book scaffold inspection"),
                          QStringLiteral("A3 Confirm the kerb line"), QStringLiteral("A4 Survey the boundary wall")};
    // The device's copy is checked too: it must have taken in the edited title, the record that
    // had been waiting and the other device's record, once each.
    EXPECT_TRUE(testing::waitFor([&] { return keptTitles() == all; })) << keptTitles().join(QStringLiteral(", ")).toStdString();

    // Signing out takes the site records kept for the owner off this computer.
    signOut();
    // Read through a new repository, so an empty list means the stored copy is gone and not merely
    // hidden.
    EXPECT_EQ(keptTitles(), QStringList());
}

// Photos seen online are kept on this computer at the size the pages show them: after a restart
// with the backend away, Site Notes, the Snag List and Photo Evidence show them, a photo taken
// offline shows from the queue, and signing out removes them.
TEST_F(OfflineAndBack, photosLoadedOnlineAreShownAfterARestartWithTheBackendAwayAndSigningOutRemovesThem) {
    testing::BackendProcess backend;
    ASSERT_TRUE(backend.start());
    AppConfig config = appConfig();
    config.supabaseUrl = backend.url();
    setAppConfig(config);
    // Shared with the app: the installed picker is the same object the test keeps, so photos can
    // be queued on it later.
    auto picker = std::make_shared<testing::ScriptedPhotoPicker>();
    ImagePicker::install(picker);
    const testing::TestUser owner = fixture.createUser(QStringLiteral("offline-photos"), QStringLiteral("Ann Site"));
    setPassword(fixture, owner, "Offline-pass-3");
    const QString workspaceId = fixture.createWorkspace(owner, QStringLiteral("Ridgeway Build"));
    const QString projectId = fixture.createProject(workspaceId, QStringLiteral("Ridgeway Library"));
    // A record and a snag, each with a camera photo larger than any page shows, filed as the site app files them.
    const auto addPhoto = [&](const QString& name) {
        const QString object = projectId + QStringLiteral("/site/") + name;
        const testing::HttpReply uploaded = owner.client().post(QStringLiteral("/storage/v1/object/project-media/") + object,
                                                                twoHalvesPng(QSize(1600, 1200)), {{"Content-Type", "image/png"}});
        EXPECT_EQ(uploaded.status, 200) << uploaded.body.toStdString();
        return QStringLiteral("storage://project-media/") + object;
    };
    const QString reference = addPhoto(QStringLiteral("riser.png"));
    const QString snagPhoto = addPhoto(QStringLiteral("tile.png"));
    fixture.insert(QStringLiteral("project_action_items"),
                   Json{{"project_id", projectId.toStdString()}, {"reference", "ACT-001"}, {"title", "A1 Inspect the riser"},
                        {"category", "Action"}, {"photo_urls", Json::array({reference.toStdString()})}});
    fixture.insert(QStringLiteral("project_action_items"),
                   Json{{"project_id", projectId.toStdString()}, {"reference", "S-01"}, {"title", "S1 Cracked tile at entrance"},
                        {"category", "Snag"}, {"source", "Block A"}, {"tags", Json::array({"snag-list"})}, {"status", "Open"},
                        {"photo_urls", Json::array({snagPhoto.toStdString()})}});
    // Opens the device's copy anew on each call and gives no value when the photo is not kept.
    // After signing out, that is the expected answer.
    const auto keptPhoto = [&]() {
        actions::SiteRecordsDeviceCopy copy(owner.id);
        return copy.photo(projectId, reference);
    };

    // Online: signed in, the photos shown on Site Notes, the Snag List and Photo Evidence.
    StartupApp* startup = start();
    ASSERT_EQ(startup->stage(), StartupApp::Stage::Ready) << startup->errorText().toStdString();
    ASSERT_TRUE(testing::waitFor([&] { return shownHere(QStringLiteral("loginEmail")) != nullptr; }));
    qobject_cast<QLineEdit*>(shownHere(QStringLiteral("loginEmail")))->insert(owner.email);
    qobject_cast<QLineEdit*>(shownHere(QStringLiteral("loginPassword")))->insert(QStringLiteral("Offline-pass-3"));
    qobject_cast<QPushButton*>(shownHere(QStringLiteral("loginSignIn")))->click();
    ASSERT_TRUE(testing::waitFor([&] { return shownHere(QStringLiteral("loginSignIn")) == nullptr; }, 20000));
    app()->router()->go(QStringLiteral("/projects/%1/actions").arg(projectId));
    // The size proves that the full upload is on show: online, the strip gets the original 1600 by
    // 1200.
    ASSERT_TRUE(testing::waitFor([&] { return stripPhoto(QStringLiteral("A1 Inspect the riser")).size() == QSize(1600, 1200); }, 20000));
    app()->router()->go(QStringLiteral("/projects/%1/snag-list").arg(projectId));
    // Visiting the Snag List and Photo Evidence while online is part of the setup, since the
    // offline half expects pictures on these same pages.
    ASSERT_TRUE(testing::waitFor([&] { return showsTwoHalves(snagListPhoto()); }, 20000));
    app()->router()->go(QStringLiteral("/projects/%1/photo-log").arg(projectId));
    ASSERT_TRUE(testing::waitFor([&] { return showsTwoHalves(galleryPhoto(QStringLiteral("A1 Inspect the riser"))); }, 20000));

    // Kept on this computer no larger than the pages show it.
    const std::optional<actions::SiteRecordsDeviceCopy::KeptPhoto> kept = keptPhoto();
    ASSERT_TRUE(kept.has_value());
    // The longer side is brought down from 1600 to 1024, a factor of 0.64, and 1200 times 0.64
    // gives 768, so the proportions are kept.
    EXPECT_EQ(QImage::fromData(kept->bytes).size(), QSize(1024, 768));

    // The backend stops; a photo taken on Photo Evidence waits on this computer, listed there.
    backend.stop();
    actions::QuickCaptureForm* form = nullptr;
    ASSERT_TRUE(testing::waitFor([&] {
        // Looked up on each poll, because the page may still be putting the form up.
        form = m_window->findChild<actions::QuickCaptureForm*>();
        return form && form->isVisible();
    }));
    QComboBox* type = form->typeChoice();
    const int photoEvidence = type->findText(QStringLiteral("Photo evidence"));
    // findText gives -1 when there is no such entry, which must not be used as an index.
    ASSERT_GE(photoEvidence, 0);
    type->setCurrentIndex(photoEvidence);
    // setCurrentIndex does not emit activated, which Qt keeps for choices made by a user. It is
    // emitted by hand so that the form reacts as it would to a real choice.
    emit type->activated(photoEvidence);
    // Queued before quickAdd, so the picker has its answer ready when the form asks. The plain
    // dark green sets this photo apart from the red and blue ones.
    picker->picks.push_back({testing::plainJpeg(Qt::darkGreen, QSize(800, 600), QStringLiteral("riser.jpg"))});
    quickAdd(QStringLiteral("P1 Riser before close-up"));
    ASSERT_TRUE(testing::waitFor([&] { return waitingText() == QStringLiteral("1 saved update awaiting sync"); })) << waitingText().toStdString();
    // With the backend stopped, this picture can come from this computer only.
    EXPECT_TRUE(testing::waitFor([&] { return !galleryPhoto(QStringLiteral("P1 Riser before close-up")).isNull(); }, 20000));

    // Closed and started again with the backend still away: each page shows the photos.
    startup = start();
    ASSERT_EQ(startup->stage(), StartupApp::Stage::Ready) << startup->errorText().toStdString();
    ASSERT_TRUE(testing::waitFor([&] { return app() && app()->router() && app()->router()->location() == QStringLiteral("/dashboard"); }, 20000));
    app()->router()->go(QStringLiteral("/projects/%1/actions").arg(projectId));
    EXPECT_TRUE(testing::waitFor([&] {
        const QImage shown = stripPhoto(QStringLiteral("A1 Inspect the riser"));
        // The smaller size shows that the picture is the kept copy: the original would be 1600 by
        // 1200. The colours show that it is the right photo and not a placeholder.
        return shown.size() == QSize(1024, 768) && showsTwoHalves(shown);
    }, 20000)) << stripPhoto(QStringLiteral("A1 Inspect the riser")).width();
    EXPECT_NE(shownHere(QStringLiteral("projectActionsDeviceCopyNote")), nullptr);
    app()->router()->go(QStringLiteral("/projects/%1/snag-list").arg(projectId));
    EXPECT_TRUE(testing::waitFor([&] { return showsTwoHalves(snagListPhoto()); }, 20000));
    app()->router()->go(QStringLiteral("/projects/%1/photo-log").arg(projectId));
    EXPECT_TRUE(testing::waitFor([&] {
        // The snag's photo is expected here as well, under its own title, so the kept photos are
        // not limited to the record checked above.
        return showsTwoHalves(galleryPhoto(QStringLiteral("A1 Inspect the riser"))) &&
               showsTwoHalves(galleryPhoto(QStringLiteral("S1 Cracked tile at entrance")));
    }, 20000));
    EXPECT_TRUE(testing::waitFor([&] {
        const QImage shown = galleryPhoto(QStringLiteral("P1 Riser before close-up"));
        // One pixel in the middle is enough for a photo of a single colour. Dark green is (0, 128,
        // 0), so a green between 89 and 167 passes.
        return !shown.isNull() && looksLike(shown.pixelColor(shown.width() / 2, shown.height() / 2), Qt::darkGreen);
    }, 20000));

    // The backend is back: the waiting photo lands once, and the record keeps its own photo.
    ASSERT_TRUE(backend.start());
    EXPECT_TRUE(testing::waitFor([&] { return waitingText().isEmpty(); }, 20000)) << waitingText().toStdString();
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT count(*) FROM project_action_items WHERE project_id::text = $1 "
                                              "AND title = 'P1 Riser before close-up' AND photo_urls[1] LIKE 'storage://%'"),
                               {projectId}),
              QStringLiteral("1"));
    // The record must still point at its original upload. The reduced copy on the device serves
    // for display and must not take its place.
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT photo_urls[1] FROM project_action_items WHERE reference = 'ACT-001' "
                                              "AND project_id::text = $1"),
                               {projectId}),
              reference);

    // Signing out takes the kept photos off this computer.
    signOut();
    // The photo was there before the sign-out, as checked above, so its absence now is the
    // sign-out's doing.
    EXPECT_FALSE(keptPhoto().has_value());
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
