// The photo log on the local backend, reached as a user reaches it (project, hub, "Photo Log") at
// phone and desktop sizes: batches of photos saved to a chosen or a new visit, the backend
// refusing one photo of a batch, days and tiles, the detail sheet, pages of 200 records, the
// loading, error and empty states and the visit's PDF.
#include "features/mobile/presentation/mobile_photo_log_screen.h"
#include "features/mobile/presentation/mobile_photo_log_capture_sheet.h"

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/supabase_client.h"
#include "core/backend/supabase_provider.h"
#include "core/pdf/pdf_output.h"
#include "core/pdf/pdf_preview_host.h"
#include "core/platform/connectivity/connectivity.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/presentation/pdf/record_pdf_reading.h"
#include "features/mobile/presentation/hub/mobile_project_hub.h"
#include "features/mobile/presentation/mobile_photo_detail_sheet.h"
#include "features/mobile/presentation/mobile_photo_log_visit_chooser.h"
#include "features/mobile/presentation/mobile_screen_hooks.h"
#include "features/mobile/presentation/mobile_site_app_page.h"
#include "features/mobile/presentation/widgets/mobile_adaptive_layout.h"
#include "features/mobile/presentation/widgets/mobile_bottom_sheet.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "features/mobile/presentation/widgets/mobile_photo_picker.h"
#include "features/workspaces/data/workspace_member_session.h"
#include "support/issued_documents.h"
#include "support/platform/scripted_photo_picker.h"
#include "support/screenshot.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <qcoro/qcorotimer.h>

#include <gtest/gtest.h>

#include <ostream>

#include "support/qstring_printer.h"

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using actions::ProjectActionItem;
using corvane::testing::BackendEnvironment;
using corvane::testing::BackendFixture;
using corvane::testing::saveScreenshot;
using corvane::testing::saveScreenshotOver;
using corvane::testing::TestUser;
using corvane::testing::waitFor;

// The whole picture travels inside the address, so photos inserted by SQL can be shown without
// storage. Base64 is ASCII, which fromLatin1 carries over unchanged.
QString logPhoto(const QColor& colour) {
    const auto picked = corvane::testing::plainJpeg(colour, {60, 40}, QStringLiteral("p.jpg"));
    return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(picked.bytes.toBase64());
}

// Takes the place of the preview window and keeps each request in the order it came. The requests
// hold the finished PDF bytes, which the test then hands to external tools.
class RecordingPhotoLogPreview final : public PdfPreviewHost {
public:
    bool isMounted() const override { return true; }
    QCoro::Task<std::optional<bool>> showReview(PdfReviewRequest request) override {
        shown.push_back(request);
        // Answers at once as if the review had been accepted, so issuing carries on without anyone
        // pressing a button.
        co_return true;
    }
    std::vector<PdfReviewRequest> shown;
};

// The tests enter through the site app page and the project hub, so screen registrations, the
// photo picker and sometimes a global client are set for the whole process. SetUp installs them
// and TearDown has to take each one back, or the next test would start with them.
class MobilePhotoLogScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        closeAppPreferencesForTesting();
        async::runToCompletion(initialiseAppPlatform(), 30s);
        // Cleared before registering, so that the hub and the log screen below are the
        // registrations openLog() goes through, whatever an earlier test left.
        clearMobileScreenRegistrations();
        MobileProjectHub::registerAsSiteProjectHub();
        MobilePhotoLogScreen::registerAsPhotoLogScreen();
        m_owner = m_fixture.createUser(QStringLiteral("photo-log"));
        m_workspace = m_fixture.createWorkspace(m_owner);
        // The site manager's name is given because the saved photo records are expected to carry
        // it as their owner.
        m_project = m_fixture.createProject(m_workspace, QStringLiteral("Elm Court"),
                                            Json{{"status", "Active"}, {"site_manager_name", "Sam Site"}});
        backend::SupabaseClientOptions options;
        options.url = QUrl(BackendEnvironment::get().url);
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        m_client = std::make_unique<backend::SupabaseClient>(options);
        corvane::testing::actAsWorkspaceMember(m_container, *m_client, m_owner,
                                               {m_workspace, QStringLiteral("Acme"), {}, {}});
        m_network->setKinds({ConnectionKind::Wifi});
        // Set before the queue is read from the container, so that a queue that asks for the
        // network gets the fake, which reports Wi-Fi.
        m_container.overrideWithValue(actions::connectivityProvider,
                                      std::shared_ptr<Connectivity>(m_network));
        m_queue = m_container.read(actions::offlineActionQueueProvider);
        async::runToCompletion(m_queue->initialise(), 30s);
        // The picker is installed for the process, but the fixture keeps its own pointer, so a
        // test can add pictures to it later.
        ImagePicker::install(m_picker);
    }
    void TearDown() override {
        // The window goes first and its deferred deletes are run next, so no widget is left when
        // the global client and the picker are taken away.
        delete m_host;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (m_usesGlobalClient) {
            backend::setSupabase(nullptr);
        }
        ImagePicker::install(nullptr);
        clearMobileScreenRegistrations();
        // The trigger is dropped before the function it uses, as PostgreSQL requires. Both
        // statements do nothing in tests that refused no insert.
        m_fixture.execute(
            QStringLiteral("DROP TRIGGER IF EXISTS %1 ON project_action_items; DROP FUNCTION IF EXISTS %1();")
                .arg(refusal()));
        closeAppPreferencesForTesting();
    }

    // The site app at `size`, the project chosen and "Photo Log" opened from its hub.
    void openLog(QSize size) {
        // A second call in one test builds a new page on the same container: the widgets start
        // afresh, while the providers keep what they hold.
        delete m_host;
        m_host = new QWidget();
        m_host->resize(size);
        auto* layout = new QVBoxLayout(m_host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new MobileSiteAppPage(
            m_container, m_project, [](const QString&) {}, m_host));
        m_host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host));
        QAbstractButton* card = nullptr;
        ASSERT_TRUE(waitFor(
            [&] {
                // The hub names its card differently in the phone and the tablet layout. Trying
                // both names lets one helper serve either size.
                card = find<QAbstractButton>(QStringLiteral("mobile-workflow-Photo Log"));
                card = card ? card : find<QAbstractButton>(QStringLiteral("tablet-workflow-Photo Log"));
                return card != nullptr;
            },
            20000));
        // Climbs to the nearest scroll area and brings the card into view, because a click at the
        // centre of a card scrolled out of sight would miss it.
        for (QWidget* up = card->parentWidget(); up; up = up->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
                scroll->ensureWidgetVisible(card);
                QCoreApplication::processEvents();
                break;
            }
        }
        QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
        QCoreApplication::processEvents();
        ASSERT_TRUE(
            waitFor([&] { return find(QStringLiteral("mobile-photo-log-screen")) != nullptr; }, 20000));
    }
    // Returns the first visible match in any window, or null. Hidden ones are passed over because
    // replaced widgets live on until their deferred delete runs, and a plain findChild could
    // return one of those.
    template <typename T = QWidget> T* find(const QString& name) const {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            for (T* found : window->findChildren<T*>(name)) {
                if (found->isVisible()) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    // Matches keep the order findChildren gives within a window, which the tests compare with the
    // expected order of days, tiles and rows.
    template <typename T = QWidget> QList<T*> shownAll(const QString& name) const {
        QList<T*> all;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            for (T* found : window->findChildren<T*>(name)) {
                // A sheet is a window of its own and a child of the page's window.
                if (found->isVisible() && !all.contains(found)) {
                    all << found;
                }
            }
        }
        return all;
    }
    // Scrolls it into view clear of the floating button, then taps it.
    void tap(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        scrollTo(widget);
        press(widget);
    }
    void scrollTo(QWidget* widget) {
        for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
                // The 170 pixels above and below keep the widget out of the strip where the
                // floating button lies. Without a scroll area among the parents nothing happens.
                scroll->ensureWidgetVisible(widget, 20, 170);
                break;
            }
        }
    }
    // Presses near the top left corner and not in the centre: at most 12 pixels in, or half the
    // size for something smaller. A widget 300 wide is pressed at 12, one 16 wide at 8.
    void press(QWidget* widget) {
        QTest::mouseClick(widget, Qt::LeftButton, {},
                          QPoint(std::min(12, widget->width() / 2), std::min(12, widget->height() / 2)));
        QCoreApplication::processEvents();
    }
    // The screen rebuilds as its records load: the widget is looked up again right before the press.
    void click(const QString& name) {
        QWidget* widget = find(name);
        ASSERT_NE(widget, nullptr) << name.toStdString();
        scrollTo(widget);
        QCoreApplication::processEvents();
        // Handling events may have rebuilt the screen and destroyed the widget found above, so the
        // earlier pointer is not used again.
        widget = find(name);
        ASSERT_NE(widget, nullptr) << name.toStdString();
        scrollTo(widget);
        press(widget);
    }
    // A label with the name wins over a button with it. Nothing visible gives an empty text, so a
    // wait can simply go on comparing.
    QString text(const QString& name) const {
        if (auto* label = find<QLabel>(name)) {
            return label->text();
        }
        if (auto* button = find<QAbstractButton>(name)) {
            return button->text();
        }
        return {};
    }
    // Waits up to 20 seconds for the records to load. The failure prints the count last shown, and
    // the result is returned so that the caller can stop there.
    bool countShows(const QString& expected) const {
        const bool shown =
            waitFor([&] { return text(QStringLiteral("photo-log-count")) == expected; }, 20000);
        EXPECT_TRUE(shown) << "count shown: " << text(QStringLiteral("photo-log-count")).toStdString();
        return shown;
    }
    bool snackBarShows(const QString& expected) const {
        // Remembers the last bar seen, so a failure tells which message came in place of the
        // expected one.
        QString seen;
        const bool shown = waitFor(
            [&] {
                for (QLabel* bar : shownAll<QLabel>(QStringLiteral("snackBarText"))) {
                    seen = bar->text();
                    if (seen == expected) {
                        return true;
                    }
                }
                return false;
            },
            20000);
        EXPECT_TRUE(shown) << "shown instead: " << seen.toStdString();
        return shown;
    }
    // Sheets are windows of their own, so they are found among the top-level widgets. Null means
    // that no sheet is showing, which tests also use to wait for one to close.
    QWidget* sheetWindow() const {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == u"mobileBottomSheet" && window->isVisible()) {
                return window;
            }
        }
        return nullptr;
    }
    template <typename T> T* inSheet() const {
        QWidget* sheet = sheetWindow();
        return sheet ? sheet->findChild<T*>() : nullptr;
    }
    // Takes the given window, else the open sheet, else the page alone. A dialog that is not a
    // bottom sheet has to be passed in, since sheetWindow() would not find it.
    void shoot(const QString& name, QWidget* over = nullptr) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QWidget* sheet = over ? over : sheetWindow();
        if (sheet) {
            saveScreenshotOver(m_host, sheet, name);
        } else {
            saveScreenshot(m_host, name);
        }
    }
    // The backend stamps creation times itself; a given one is set past its trigger.
    Json insertRecord(Json row) {
        row["project_id"] = m_project.toStdString();
        row["workspace_id"] = m_workspace.toStdString();
        Json inserted = m_fixture.insert(QStringLiteral("project_action_items"), row);
        // The replica role keeps ordinary triggers from firing, so the given time survives. SET
        // LOCAL limits that to this transaction; later statements meet the triggers again. The
        // returned row is corrected too, because the insert answered with the time the backend had
        // stamped.
        if (row.contains("created_at")) {
            const QString id = QString::fromStdString(inserted["id"].get<std::string>());
            m_fixture.execute(
                QStringLiteral("BEGIN; SET LOCAL session_replication_role = replica; "
                               "UPDATE project_action_items SET created_at = '%1' WHERE id = '%2'; COMMIT;")
                    .arg(QString::fromStdString(row["created_at"].get<std::string>()), id));
            inserted["created_at"] = row["created_at"];
        }
        return inserted;
    }
    // The raised time also serves as the creation time, so a visit takes its place among the days
    // by the date it is about and not by when the test ran.
    Json insertVisit(const char* reference, const char* title, const char* raised) {
        return insertRecord(Json{{"category", "Site meeting report"},
                                 {"title", title},
                                 {"reference", reference},
                                 {"tags", Json::array({"mobile", "site-report"})},
                                 {"raised_at", raised},
                                 {"created_at", raised}});
    }
    // `count` single-photo records PH-<first>.., an hour apart from `start`, titled `title`.
    void insertPhotos(int first, int count, const QString& start, const QString& title) {
        // A single statement makes all the rows, which keeps 250 records quick. Row n is stamped n
        // hours after `start`, so the first comes an hour after it. The number is padded to three
        // digits (7 gives PH-007), and lpad would cut longer ones, so stay below 1000. The
        // triggers are off for the insert so that the creation times hold.
        m_fixture.execute(QStringLiteral("BEGIN; SET LOCAL session_replication_role = replica; "
                                         "INSERT INTO project_action_items (project_id, workspace_id, "
                                         "reference, source, category, title, "
                                         "status, photo_urls, tags, raised_at, created_at, updated_at) "
                                         "SELECT '%1'::uuid, '%2'::uuid, 'PH-' || lpad(n::text, 3, '0'), "
                                         "'Mobile photo log', 'Photo evidence', "
                                         "'%3', 'Closed', ARRAY['%4'], ARRAY['mobile','photo-log'], "
                                         "'%5'::timestamptz + (n * interval '1 hour'), "
                                         "'%5'::timestamptz + (n * interval '1 hour'), now() FROM "
                                         "generate_series(%6, %7) AS n; COMMIT;")
                              .arg(m_project, m_workspace, title, logPhoto(Qt::darkCyan), start)
                              .arg(first)
                              .arg(first + count - 1));
    }
    // Only photos saved through the capture sheet have a photo-session tag. The rows from
    // insertPhotos share the same source but lack the tag, so they stay out of the result.
    Json capturedRows() const {
        return m_fixture.sql(
            QStringLiteral("SELECT * FROM project_action_items WHERE project_id = $1::uuid AND source = "
                           "'Mobile photo log' "
                           "AND EXISTS (SELECT 1 FROM unnest(tags) t WHERE t LIKE 'photo-session:%') "
                           "ORDER BY created_at"),
            {m_project});
    }
    // The trigger refuses this test's project alone, and only the rows `condition` names.
    QString refusal() const {
        // Hyphens are not allowed in an unquoted name. The prefix of 21 characters and the 32 of
        // the id make 53, within PostgreSQL's limit of 63, so the name is not cut short.
        return QStringLiteral("test_refuse_photolog_") + QString(m_project).remove(QLatin1Char('-'));
    }
    // The condition is SQL over the NEW row and goes in parentheses, so an OR inside it cannot
    // reach past the project check to other tests' rows. Calling it again replaces the earlier
    // condition.
    void refuseInsertWhen(const QString& condition) {
        m_fixture.execute(
            QStringLiteral(
                "CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                "IF NEW.project_id::text = '%2' AND (%3) THEN RAISE EXCEPTION 'refused by test'; END IF; "
                "RETURN NEW; END $$;"
                "DROP TRIGGER IF EXISTS %1 ON project_action_items;"
                "CREATE TRIGGER %1 BEFORE INSERT ON project_action_items FOR EACH ROW EXECUTE FUNCTION %1();")
                .arg(refusal(), m_project, condition));
    }
    // Installs a process-wide client that sends the owner's token, beside the one the container
    // uses. The flag tells TearDown to remove it.
    void useGlobalClient() {
        backend::SupabaseClientOptions options;
        options.url = QUrl(BackendEnvironment::get().url);
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        auto global = std::make_unique<backend::SupabaseClient>(options);
        // Copied out of the fixture, so the token source holds its own text and does not point
        // back into the test.
        const QString token = QString::fromLatin1(m_owner.token);
        global->core()->setAccessTokenSource([token]() -> QCoro::Task<QString> { co_return token; });
        backend::setSupabase(std::move(global));
        m_usesGlobalClient = true;
    }
    MobilePhotoLogCaptureSheet* captureSheet() const { return inSheet<MobilePhotoLogCaptureSheet>(); }

    corvane::testing::TempAppData m_appData;
    BackendFixture m_fixture;
    TestUser m_owner;
    QString m_workspace;
    QString m_project;
    // Declared before the container, so it outlives the container that refers to it.
    std::unique_ptr<backend::SupabaseClient> m_client;
    ProviderContainer m_container;
    std::shared_ptr<FakeConnectivity> m_network = std::make_shared<FakeConnectivity>();
    std::shared_ptr<actions::OfflineActionQueue> m_queue;
    std::shared_ptr<corvane::testing::ScriptedPhotoPicker> m_picker =
        std::make_shared<corvane::testing::ScriptedPhotoPicker>();
    QWidget* m_host = nullptr;
    bool m_usesGlobalClient = false;
};

// Four pictures are picked, one is removed and one of the remaining three is refused by the
// backend. The other two must still be saved, linked to the visit and numbered without a gap.
TEST_F(MobilePhotoLogScreenTest, aBatchLinkedToAVisitIsSavedPhotoByPhotoAndARefusedPhotoIsSkipped) {
    const Json visit = insertVisit("SN-001", "Week 4 - Site visit - 12/05/2025", "2025-05-12T09:00:00Z");
    insertPhotos(1, 7, QStringLiteral("2025-05-01T08:00:00Z"), QStringLiteral("Progress"));
    openLog(QSize(390, 844));
    ASSERT_TRUE(countShows(QStringLiteral("7 Photos")));

    click(QStringLiteral("photo-log-add"));
    ASSERT_TRUE(waitFor([&] { return inSheet<MobilePhotoVisitOption>() != nullptr; }, 20000));
    shoot(QStringLiteral("mobile-photo-log-link-photos-390x844"));
    tap(inSheet<MobilePhotoVisitOption>());
    MobilePhotoLogCaptureSheet* sheet = nullptr;
    // The pointer is set inside the wait, so it ends up as the sheet that is really showing and
    // not one looked up too early.
    ASSERT_TRUE(waitFor([&] { return (sheet = captureSheet()) != nullptr && sheet->isVisible(); }, 20000));
    EXPECT_EQ(sheetWindow()->findChild<MobileBottomSheetShell*>()->titleLabel()->text(),
              QStringLiteral("Add Photos"));
    // The batch name is the part of the visit's title before its "Site visit" text and date.
    EXPECT_EQ(sheet->findChild<MobileTextField*>(QStringLiteral("mobile-photo-capture-name"))->text(),
              QStringLiteral("Week 4"));
    EXPECT_EQ(sheet->primaryButton()->text(), QStringLiteral("Choose Photos"));
    EXPECT_EQ(sheet->statusText(), QStringLiteral("Photos are saved when you confirm the batch."));
    shoot(QStringLiteral("mobile-photo-capture-empty-390x844"));

    // One entry in `picks` is one use of the picker, here returning four pictures together.
    m_picker->picks.push_back({corvane::testing::plainJpeg(Qt::red, {80, 60}, QStringLiteral("1.jpg")),
                               corvane::testing::plainJpeg(Qt::green, {80, 60}, QStringLiteral("2.jpg")),
                               corvane::testing::plainJpeg(Qt::blue, {80, 60}, QStringLiteral("3.jpg")),
                               corvane::testing::plainJpeg(Qt::yellow, {80, 60}, QStringLiteral("4.jpg"))});
    tap(sheet->primaryButton());
    ASSERT_TRUE(waitFor([&] { return sheet->photos().size() == 4 && !sheet->isBusy(); }, 20000));
    EXPECT_EQ(sheet->primaryButton()->text(), QStringLiteral("Save 4 Photos"));
    EXPECT_EQ(sheet->statusText(),
              QStringLiteral("4 ready to save. You can keep adding or remove any mistakes."));
    // The picker the sheet replaced stays, hidden, until its deferred delete, and the new one
    // shows a turn later: the shown one is read.
    QToolButton* addMore = nullptr;
    ASSERT_TRUE(waitFor([&] { return (addMore = find<QToolButton>(QStringLiteral("mobilePhotoPickerAdd"))) != nullptr; }));
    EXPECT_EQ(addMore->text(), QStringLiteral("\u2795 Add More"));
    // Looked up anew at each call, because the fields change as photos are added or removed.
    const auto notes = [&] {
        return sheet->findChildren<MobileTextField*>(QStringLiteral("mobile-photo-capture-note"));
    };
    ASSERT_TRUE(waitFor([&] { return notes().size() == 4; }));
    QTest::keyClicks(notes()[0]->textEdit(), QStringLiteral("North elevation"));
    QTest::keyClicks(notes()[2]->textEdit(), QStringLiteral("Drainage run"));
    QTest::keyClicks(notes()[3]->textEdit(), QStringLiteral("   "));
    // A mistaken photo removed: the notes stay with their photos, renumbered.
    tap(sheet->findChild<QWidget*>(QStringLiteral("mobilePhotoPickerThumbnail-2")));
    // The notes were "North elevation", none, "Drainage run" and blanks. With the second photo
    // gone, "Drainage run" moves from third to second place and the blanks to third.
    ASSERT_TRUE(waitFor([&] { return sheet->photos().size() == 3 && notes().size() == 3; }));
    QStringList titles;
    for (QLabel* title : sheet->findChildren<QLabel*>(QStringLiteral("mobile-photo-capture-note-title"))) {
        titles << title->text();
    }
    EXPECT_EQ(titles,
              (QStringList{QStringLiteral("Photo 1"), QStringLiteral("Photo 2"), QStringLiteral("Photo 3")}))
        << titles.join(u'|').toStdString();
    EXPECT_EQ(notes()[1]->text(), QStringLiteral("Drainage run"));
    EXPECT_EQ(sheet->primaryButton()->text(), QStringLiteral("Save 3 Photos"));
    shoot(QStringLiteral("mobile-photo-capture-390x844"));

    // The details text counts within the batch, so this condition hits the second of the three
    // photos alone, the one with the "Drainage run" note.
    refuseInsertWhen(QStringLiteral("NEW.details = 'Site photo 2 of 3 logged.'"));
    tap(sheet->primaryButton());
    ASSERT_TRUE(snackBarShows(
        QStringLiteral("2 of 3 photos saved to Week 4. 1 could not be uploaded; please try those again.")));
    const Json rows = capturedRows();
    ASSERT_EQ(rows.size(), 2u);
    // Seven photos were logged before, so the batch begins at eight.
    EXPECT_EQ(rows[0]["reference"], "PH-008");
    EXPECT_EQ(rows[0]["details"], "Site photo 1 of 3 logged.");
    EXPECT_EQ(rows[0]["title"], "Week 4");
    EXPECT_EQ(rows[0]["owner_name"], "Sam Site");
    // Only the beginning is compared, which leaves room for the closing punctuation the store may
    // add.
    EXPECT_TRUE(QString::fromStdString(rows[0]["evidence_note"].get<std::string>())
                    .startsWith(QStringLiteral("Photo 1: North elevation")));
    EXPECT_EQ(rows[1]["reference"], "PH-009") << "the third takes the refused photo's number";
    EXPECT_EQ(rows[1]["details"], "Site photo 3 of 3 logged.");
    EXPECT_TRUE(rows[1]["evidence_note"].is_null()) << "a whitespace note is no note";
    const std::string visitTag = "site-report:" + visit["id"].get<std::string>();
    for (const Json& row : rows) {
        // The store also marks a row with its queued write's key, after these.
        ASSERT_GE(row["tags"].size(), 4u) << row["tags"].dump();
        EXPECT_EQ(row["tags"][0], "mobile");
        EXPECT_EQ(row["tags"][1], "photo-log");
        // Compared with the first row because the session value is made while saving and is not
        // known to the test; what matters is that the rows agree.
        EXPECT_EQ(row["tags"][2], rows[0]["tags"][2]) << "one capture tag for the batch";
        EXPECT_EQ(row["tags"][3], visitTag);
    }
    EXPECT_TRUE(QString::fromStdString(rows[0]["tags"][2].get<std::string>())
                    .startsWith(QStringLiteral("photo-session:")));
    // The seven from before and the two that were saved; the refused photo must not be counted.
    ASSERT_TRUE(countShows(QStringLiteral("9 Photos")));
}

// Days longer than the screen under the "Add Photos" button, at rest and scrolled to the end.
TEST_F(MobilePhotoLogScreenTest, noDayStandsUnderTheAddButtonAndTheLastDayScrollsWholeAboveIt) {
    // One photo an hour means the 200 loaded ones cover more than eight days, which gives a list
    // longer than the window.
    insertPhotos(1, 250, QStringLiteral("2025-01-01T00:00:00Z"), QStringLiteral("Week 9 photos"));
    openLog(QSize(1280, 800));
    ASSERT_TRUE(countShows(QStringLiteral("200 Photos")));
    auto* add = find(QStringLiteral("photo-log-add"));
    auto* host = find(QStringLiteral("photo-log-host"));
    ASSERT_TRUE(add && host);
    // Works on the part of each pill that is really shown, since pills scrolled out of view still
    // have a position that could fall on the button. That part is mapped into the host's
    // coordinates to be compared with the button. The texts are returned so that a failure names
    // the days at fault.
    const auto daysUnderTheButton = [&] {
        QStringList under;
        for (auto* pill : host->findChildren<MobilePill*>(QStringLiteral("photo-log-day-count"))) {
            const QRect shown = pill->visibleRegion().boundingRect();
            if (pill->isVisible() && !shown.isEmpty() &&
                QRect(pill->mapTo(host, shown.topLeft()), shown.size()).intersects(add->geometry())) {
                under << pill->text();
            }
        }
        return under.join(QStringLiteral(", ")).toStdString();
    };
    EXPECT_EQ(daysUnderTheButton(), "");
    auto* scroll = find<QScrollArea>(QStringLiteral("photo-log-scroll"));
    ASSERT_NE(scroll, nullptr);
    // At the very end the last day has nothing below it to scroll further, so the list itself must
    // leave room for the button.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    EXPECT_EQ(daysUnderTheButton(), "");
    // Stays -1 if no day was found, which the assertion below turns into a failure instead of
    // letting an empty list pass.
    int lowestDayFoot = -1;
    for (auto* pill : host->findChildren<MobilePill*>(QStringLiteral("photo-log-day-count"))) {
        // The point at the pill's full height is its lower edge, and the largest value belongs to
        // the day furthest down.
        lowestDayFoot = std::max(lowestDayFoot, pill->mapTo(host, QPoint(0, pill->height())).y());
    }
    ASSERT_GE(lowestDayFoot, 0);
    EXPECT_LT(lowestDayFoot, add->geometry().top()) << "the last day shows above the button";
}

TEST_F(MobilePhotoLogScreenTest, pagesOfTwoHundredAndANewVisitNumberedOverTheWholeProject) {
    // Site notes without photos are never in the photo log's page; the new visit still numbers
    // past them.
    insertVisit("SN-001", "Week 4 - Site visit - 12/05/2024", "2024-05-12T09:00:00Z");
    insertRecord(Json{{"category", "Site note"},
                      {"title", "Scaffold tag"},
                      {"reference", "SN-002"},
                      {"created_at", "2024-05-13T09:00:00Z"}});
    insertRecord(Json{{"category", "Site note"},
                      {"title", "Hoarding"},
                      {"reference", "SN-003"},
                      {"created_at", "2024-05-14T09:00:00Z"}});
    insertPhotos(1, 250, QStringLiteral("2025-01-01T00:00:00Z"), QStringLiteral("Week 9 photos"));
    openLog(QSize(1280, 800));
    ASSERT_TRUE(countShows(QStringLiteral("200 Photos")));
    // A full first page of 200 means that there may be more, so the button for older photos has to
    // be there.
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("photo-log-load-older")) != nullptr; }));
    find<QScrollArea>(QStringLiteral("photo-log-scroll"))
        ->ensureWidgetVisible(find(QStringLiteral("photo-log-load-older")), 20, 160);
    shoot(QStringLiteral("mobile-photo-log-250-1280x800"));
    click(QStringLiteral("photo-log-load-older"));
    ASSERT_TRUE(countShows(QStringLiteral("250 Photos")));
    // The second page brought 50 records, fewer than a page holds, so there is nothing left to
    // offer.
    EXPECT_TRUE(waitFor([&] { return find(QStringLiteral("photo-log-load-older")) == nullptr; }));
    // Left and opened again, the log starts from its first page.
    openLog(QSize(1280, 800));
    ASSERT_TRUE(countShows(QStringLiteral("200 Photos")));
    click(QStringLiteral("photo-log-load-older"));
    ASSERT_TRUE(countShows(QStringLiteral("250 Photos")));

    // A visit made on the spot, then one photo.
    click(QStringLiteral("photo-log-add"));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("mobile-photo-visit-new")) != nullptr; }, 20000));
    click(QStringLiteral("mobile-photo-visit-new"));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("mobile-quick-visit")) != nullptr; }, 20000));
    // The photos are titled Week 9 and the only visit Week 4. The suggestion follows the highest
    // week found, wherever it stands.
    EXPECT_EQ(find<MobileTextField>(QStringLiteral("mobile-quick-visit-name"))->text(),
              QStringLiteral("Week 10"));
    click(QStringLiteral("mobile-quick-visit-create"));
    MobilePhotoLogCaptureSheet* sheet = nullptr;
    ASSERT_TRUE(waitFor([&] { return (sheet = captureSheet()) != nullptr && sheet->isVisible(); }, 20000));
    // The other rows were given creation times in the past, so the newest site report is the one
    // just made.
    const Json visits = m_fixture.sql(
        QStringLiteral("SELECT reference FROM project_action_items WHERE project_id = $1::uuid AND "
                       "'site-report' = ANY(tags) ORDER BY created_at DESC LIMIT 1"),
        {m_project});
    EXPECT_EQ(visits[0]["reference"], "SN-004") << "counted over every record, not only the loaded photos";
    // Added only now, right before the picker is used, and used up by the next press.
    m_picker->picks.push_back({corvane::testing::plainJpeg(Qt::magenta, {80, 60}, QStringLiteral("1.jpg"))});
    tap(sheet->primaryButton());
    ASSERT_TRUE(waitFor([&] { return sheet->photos().size() == 1 && !sheet->isBusy(); }, 20000));
    EXPECT_EQ(sheet->primaryButton()->text(), QStringLiteral("Save 1 Photo"));
    shoot(QStringLiteral("mobile-photo-capture-1280x800"));
    tap(sheet->primaryButton());
    ASSERT_TRUE(snackBarShows(QStringLiteral("1 photo saved to Week 10.")));
    const Json rows = capturedRows();
    ASSERT_EQ(rows.size(), 1u);
    // Numbered after the 250 inserted photos, which by now are all loaded.
    EXPECT_EQ(rows[0]["reference"], "PH-251");
    // A batch of one gets the plain text, without "1 of 1".
    EXPECT_EQ(rows[0]["details"], "Site photo logged.");
    EXPECT_EQ(rows[0]["title"], "Week 10");

    ASSERT_TRUE(countShows(QStringLiteral("251 Photos")));
}

// The list of all records fails while the photo log's own page still loads. Saving must go on with
// the numbers that can be seen there.
TEST_F(MobilePhotoLogScreenTest, aBatchIsStillNumberedAndSavedWhenTheWholeRecordListCannotLoad) {
    m_container.overrideWith(actions::projectActionItemSummariesProvider,
                             [](Ref, QString) -> QCoro::Task<QList<ProjectActionItem>> {
                                 throw std::runtime_error("summaries unavailable");
                                 // Never reached, but a co_return makes the lambda a coroutine:
                                 // the exception is then stored in the task and comes out where it
                                 // is awaited, not at the call.
                                 co_return QList<ProjectActionItem>{};
                             });
    insertVisit("SN-001", "Week 2 - Site visit - 05/05/2025", "2025-05-05T09:00:00Z");
    insertPhotos(1, 3, QStringLiteral("2025-05-01T08:00:00Z"), QStringLiteral("Week 1"));
    openLog(QSize(390, 844));
    ASSERT_TRUE(countShows(QStringLiteral("3 Photos")));
    click(QStringLiteral("photo-log-add"));
    // The visit has to be offered although the list of all records cannot be read.
    ASSERT_TRUE(waitFor([&] { return inSheet<MobilePhotoVisitOption>() != nullptr; }, 20000));
    tap(inSheet<MobilePhotoVisitOption>());
    MobilePhotoLogCaptureSheet* sheet = nullptr;
    ASSERT_TRUE(waitFor([&] { return (sheet = captureSheet()) != nullptr && sheet->isVisible(); }, 20000));
    m_picker->picks.push_back({corvane::testing::plainJpeg(Qt::cyan, {80, 60}, QStringLiteral("1.jpg"))});
    tap(sheet->primaryButton());
    ASSERT_TRUE(waitFor([&] { return sheet->photos().size() == 1 && !sheet->isBusy(); }, 20000));
    tap(sheet->primaryButton());
    ASSERT_TRUE(snackBarShows(QStringLiteral("1 photo saved to Week 2.")));
    const Json rows = capturedRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["reference"], "PH-004") << "counted over the loaded photos";
}

TEST_F(MobilePhotoLogScreenTest, daysAreNewestFirstAndATileOpensItsPhoto) {
    // Inserted out of order; one record holds two photos, one photo does not decode.
    insertRecord(Json{{"category", "Photo evidence"},
                      {"title", "Week 2"},
                      {"reference", "PH-002"},
                      {"tags", Json::array({"mobile", "photo-log"})},
                      {"created_at", "2025-05-05T14:20:00Z"},
                      {"photo_urls", Json::array({logPhoto(Qt::green).toStdString()})}});
    // The second picture does not decode but still counts as a photo and gets its own tile, so the
    // total is 2 + 1 + 1 + 1 = 5.
    insertRecord(
        Json{{"category", "Photo evidence"},
             {"title", "Week 3"},
             {"reference", "PH-003"},
             {"tags", Json::array({"mobile", "photo-log"})},
             {"created_at", "2025-05-12T10:05:00Z"},
             {"photo_urls", Json::array({logPhoto(Qt::red).toStdString(), "data:image/jpeg;base64,AAAA"})}});
    // Has no photo-log tag and another category: a photo on any kind of record belongs in the log.
    insertRecord(Json{{"category", "Snag"},
                      {"title", "Cracked sill"},
                      {"reference", "SNG-001"},
                      {"created_at", "2025-05-12T16:45:00Z"},
                      {"photo_urls", Json::array({logPhoto(Qt::blue).toStdString()})}});
    insertRecord(Json{{"category", "Photo evidence"},
                      {"title", "Week 1"},
                      {"reference", "PH-001"},
                      {"tags", Json::array({"mobile", "photo-log"})},
                      {"created_at", "2025-04-28T09:00:00Z"},
                      {"photo_urls", Json::array({logPhoto(Qt::gray).toStdString()})}});
    // Both sizes run over the same records. Each pass opens a new page, which must again start
    // with its days closed.
    for (const QSize size : {QSize(390, 844), QSize(1280, 800)}) {
        openLog(size);
        ASSERT_TRUE(countShows(QStringLiteral("5 Photos")));
        QStringList days;
        for (QLabel* title : shownAll<QLabel>(QStringLiteral("photo-log-day-title"))) {
            days << title->text();
        }
        EXPECT_EQ(days,
                  (QStringList{QStringLiteral("Monday\n12 May 2025"), QStringLiteral("Monday\n5 May 2025"),
                               QStringLiteral("Monday\n28 April 2025")}))
            << days.join(u'|').toStdString();
        EXPECT_TRUE(shownAll(QStringLiteral("photo-log-tile")).isEmpty()) << "every day starts closed";
        // The first visible count is that of the newest day: one photo from the snag and two from
        // PH-003.
        EXPECT_EQ(text(QStringLiteral("photo-log-day-count")), QStringLiteral("3 photos"));
        const QString suffix = QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
        shoot(QStringLiteral("mobile-photo-log-days") + suffix);
        tap(find(QStringLiteral("photo-log-day-header")));
        ASSERT_TRUE(waitFor([&] { return shownAll(QStringLiteral("photo-log-tile")).size() == 3; }));
        // Within a day the later record comes first, 16:45 before 10:05. The two photos of one
        // record have the same name, so only their position tells them apart.
        QStringList shown;
        for (QAbstractButton* tile : shownAll<QAbstractButton>(QStringLiteral("photo-log-tile"))) {
            shown << tile->accessibleName();
        }
        EXPECT_EQ(shown, (QStringList{QStringLiteral("Cracked sill. 16:45 \u00B7 SNG-001"),
                                      QStringLiteral("Week 3. 10:05 \u00B7 PH-003"),
                                      QStringLiteral("Week 3. 10:05 \u00B7 PH-003")}))
            << shown.join(u'|').toStdString();
        QWidget* grid = find(QStringLiteral("photo-log-grid"));
        ASSERT_NE(grid, nullptr);
        const QList<QWidget*> tiles = shownAll(QStringLiteral("photo-log-tile"));
        const int columns = mobilePhotoColumns(grid->width());
        // Holds for any number of columns: the second tile shares the first one's row exactly when
        // there is more than one column.
        EXPECT_EQ(tiles[1]->y() == tiles[0]->y(), columns > 1);
        // Tiles are slightly narrower for their height on a phone. The tolerance of 0.02 takes up
        // rounding to whole pixels; at 0.78 a tile 156 wide is 200 high.
        const double aspect = size.width() <= 430 ? 0.78 : 0.82;
        EXPECT_NEAR(double(tiles[0]->width()) / tiles[0]->height(), aspect, 0.02);
        shoot(QStringLiteral("mobile-photo-log-open-day") + suffix);

        // The second photo of PH-003 opens as photo 2 of its record.
        tap(tiles[2]);
        ASSERT_TRUE(waitFor([&] { return inSheet<MobilePhotoDetailSheet>() != nullptr; }, 20000));
        EXPECT_EQ(inSheet<MobilePhotoDetailSheet>()->entry().number, 2);
        EXPECT_EQ(sheetWindow()->findChild<MobileBottomSheetShell*>()->titleLabel()->text(),
                  QStringLiteral("Photo 2"));
        QTest::keyClick(sheetWindow(), Qt::Key_Escape);
        // The detail sheet was left without a change, yet the records may be read again after it,
        // so the tiles below are waited for and not checked once.
        ASSERT_TRUE(waitFor([&] { return sheetWindow() == nullptr; }, 20000));
        // The day stays open after the records are read again.
        ASSERT_TRUE(waitFor([&] { return shownAll(QStringLiteral("photo-log-tile")).size() == 3; }, 20000));
        tap(find(QStringLiteral("photo-log-day-header")));
        ASSERT_TRUE(waitFor([&] { return shownAll(QStringLiteral("photo-log-tile")).isEmpty(); }));
    }
}

// The provider is replaced by one that waits at a gate, fails on its first call and then returns
// an empty list. That leads the screen through loading, error, retry and empty, each held long
// enough to be looked at.
TEST_F(MobilePhotoLogScreenTest, loadingErrorRetryAndEmptyStates) {
    // Shared pointers, because the override lives in the container and must not refer to variables
    // of the test body.
    auto gate = std::make_shared<bool>(false);
    auto calls = std::make_shared<int>(0);
    m_container.overrideWith(
        actions::projectPhotoLogItemsProvider,
        [gate, calls](Ref, std::tuple<int, QString>) -> QCoro::Task<QList<ProjectActionItem>> {
            // The call's number is taken before the wait, as another call may raise the counter
            // while this one is suspended.
            const int call = ++*calls;
            while (!*gate) {
                // A timed wait gives control back to the event loop, so the loading state can be
                // drawn while the gate is shut.
                co_await QCoro::sleepFor(20ms);
            }
            if (call == 1) {
                throw std::runtime_error("offline");
            }
            co_return QList<ProjectActionItem>{};
        });
    openLog(QSize(390, 844));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("photo-log-loading")) != nullptr; }));
    EXPECT_EQ(text(QStringLiteral("photo-log-add")), QStringLiteral("Loading photos\u2026"));
    // Adding is blocked until the load has ended, and the label says why.
    EXPECT_FALSE(find(QStringLiteral("photo-log-add"))->isEnabled());
    EXPECT_FALSE(find(QStringLiteral("mobileItemsAction"))->isEnabled()) << "no PDF while loading";
    EXPECT_EQ(find(QStringLiteral("photo-log-load-older")), nullptr);
    shoot(QStringLiteral("mobile-photo-log-loading-390x844"));

    *gate = true;
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("photo-log-error")) != nullptr; }, 20000));
    EXPECT_TRUE(find(QStringLiteral("photo-log-error"))->findChild<QLabel*>()->text() ==
                QStringLiteral("The photo thumbnails could not be loaded."));
    // A failed load must not block adding: the button has its normal label back.
    EXPECT_EQ(text(QStringLiteral("photo-log-add")), QStringLiteral("Add Photos"));
    shoot(QStringLiteral("mobile-photo-log-error-390x844"));

    // The second call finds the gate open and returns no records, so the retry leads to the empty
    // state.
    click(QStringLiteral("photo-log-retry"));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("photo-log-empty")) != nullptr; }, 20000));
    EXPECT_EQ(text(QStringLiteral("photo-log-empty-title")), QStringLiteral("No Photos Logged"));
    EXPECT_EQ(text(QStringLiteral("photo-log-count")), QStringLiteral("0 Photos"));
    shoot(QStringLiteral("mobile-photo-log-empty-390x844"));
    // The action can be pressed once loading is over, but with no photos it only answers with a
    // message.
    click(QStringLiteral("mobileItemsAction"));
    ASSERT_TRUE(snackBarShows(QStringLiteral("No photos have been logged yet.")));

    // The gate is still open and the first call has been used up, so this page goes straight to
    // the empty state. Its wording differs from the phone's.
    openLog(QSize(1280, 800));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("photo-log-empty")) != nullptr; }, 20000));
    EXPECT_EQ(text(QStringLiteral("photo-log-empty-title")), QStringLiteral("No photos yet"));
    shoot(QStringLiteral("mobile-photo-log-empty-1280x800"));
}

// Two groups of photos make the screen ask which one to print; when one is left it prints without
// asking. Both PDFs must also arrive among the project's issued documents.
TEST_F(MobilePhotoLogScreenTest, thePdfIsIssuedForTheChosenVisitOrAtOnceForTheOnlyGroup) {
    auto preview = std::make_shared<RecordingPhotoLogPreview>();
    // In force until the test ends, so it has to be set up before the first PDF is asked for.
    PdfOutputPreviewScope previewScope(preview);
    useGlobalClient();
    const Json visit = insertVisit("SN-001", "Week 4 - Site visit - 12/05/2025", "2025-05-12T09:00:00Z");
    // This tag is what ties a photo record to its visit; the title alone would not.
    const std::string tag = "site-report:" + visit["id"].get<std::string>();
    insertRecord(Json{
        {"category", "Photo evidence"},
        {"title", "Week 4"},
        {"reference", "PH-001"},
        {"tags", Json::array({"mobile", "photo-log", tag})},
        {"created_at", "2025-05-12T10:00:00Z"},
        {"photo_urls", Json::array({logPhoto(Qt::red).toStdString(), logPhoto(Qt::green).toStdString()})}});
    // Without a site-report tag it falls outside the visit and forms a group of its own.
    const Json loose = insertRecord(Json{{"category", "Photo evidence"},
                                         {"title", "Loose"},
                                         {"reference", "PH-002"},
                                         {"tags", Json::array({"mobile", "photo-log"})},
                                         {"created_at", "2025-05-20T10:00:00Z"},
                                         {"photo_urls", Json::array({logPhoto(Qt::blue).toStdString()})}});
    openLog(QSize(390, 844));
    ASSERT_TRUE(countShows(QStringLiteral("3 Photos")));
    click(QStringLiteral("mobileItemsAction"));
    QWidget* picker = nullptr;
    ASSERT_TRUE(
        waitFor([&] { return (picker = find(QStringLiteral("photo-log-visit-picker"))) != nullptr; }, 20000));
    QStringList rows;
    for (QAbstractButton* row : shownAll<QAbstractButton>(QStringLiteral("photo-log-visit-picker-row"))) {
        rows << row->text();
    }
    // A visit's row shows its title and how many photos it has, two here from a single record.
    // Unlinked photos are listed after it under their own date.
    EXPECT_EQ(
        rows,
        (QStringList{
            QStringLiteral("Week 4 - Site visit - 12/05/2025\n12.05.2025 | 2 photos"),
            QStringLiteral("Photo log - 20.05.2025\nPhotos not linked to a site visit report | 1 photo")}))
        << rows.join(u'|').toStdString();
    EXPECT_LE(picker->width(), 560);
    // At most 82 percent of the window's height: 844 gives 692.08, cut to 692, with one pixel for
    // rounding.
    EXPECT_LE(picker->height(), int(844 * 0.82) + 1);
    shoot(QStringLiteral("mobile-photo-log-visit-picker-390x844"), picker->window());
    tap(shownAll<QAbstractButton>(QStringLiteral("photo-log-visit-picker-row")).first());
    ASSERT_TRUE(waitFor([&] { return preview->shown.size() == 1u; }, 60000));
    // Starts at -1 so that a zero can only have come from the check itself.
    int exitCode = -1;
    const QString check = corvane::testing::popplerOutput(QStringLiteral("qpdf"), {QStringLiteral("--check")},
                                                          preview->shown.at(0).bytes, &exitCode);
    EXPECT_EQ(exitCode, 0) << check.toStdString();
    // simplified() turns line breaks and runs of spaces into single spaces, so the phrase is found
    // even where the page breaks it over two lines.
    const QString pdfText =
        corvane::testing::popplerOutput(QStringLiteral("pdftotext"), {}, preview->shown.at(0).bytes)
            .simplified();
    EXPECT_TRUE(pdfText.contains(QStringLiteral("2 photos"))) << pdfText.toStdString();

    // With the loose photo gone only the visit is left: issued without asking.
    m_fixture.execute(QStringLiteral("DELETE FROM project_action_items WHERE id = '%1'")
                          .arg(QString::fromStdString(loose["id"].get<std::string>())));
    // The row was deleted behind the app's back, so the provider has to be told to read again. The
    // count is then waited for, or the action could still see two groups.
    m_container.invalidate(actions::projectPhotoLogItemsProvider);
    ASSERT_TRUE(countShows(QStringLiteral("2 Photos")));
    click(QStringLiteral("mobileItemsAction"));
    ASSERT_TRUE(waitFor([&] { return preview->shown.size() == 2u; }, 60000));
    EXPECT_EQ(find(QStringLiteral("photo-log-visit-picker")), nullptr);
    // Uploading may finish after the preview has been answered, so the number of documents is
    // polled until both have arrived.
    const auto issued = [&] { return corvane::testing::uploadedIssuedDocuments(m_project, QStringLiteral("Photo Log")); };
    EXPECT_TRUE(waitFor([&] { return issued() == 2; }, 60000)) << issued() << " of 2 in the shared register";
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
