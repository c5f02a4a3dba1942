// The daily site diary screen on the local backend, reached as a user reaches it (project, hub,
// "Daily Site Diary") at phone and desktop sizes: days started, saved online and queued, reports
// listed and shown, an existing day reopened, entries deleted.
#include "features/mobile/presentation/mobile_daily_diary_screen.h"
#include "features/mobile/presentation/mobile_daily_diary_editor.h"

#include "backend/support/backend_fixture.h"
#include "backend/support/backend_process.h"
#include "core/async/run_to_completion.h"
#include "core/backend/supabase_client.h"
#include "core/platform/connectivity/connectivity.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/mobile/presentation/hub/mobile_project_hub.h"
#include "features/mobile/presentation/mobile_capture_sheet.h"
#include "features/mobile/presentation/mobile_record_detail_sheet.h"
#include "features/mobile/presentation/mobile_screen_hooks.h"
#include "features/mobile/presentation/mobile_site_app_page.h"
#include "features/mobile/presentation/mobile_site_report_detail.h"
#include "core/backend/supabase_provider.h"
#include "core/pdf/pdf_output.h"
#include "core/pdf/pdf_preview_host.h"
#include "features/actions/presentation/pdf/record_pdf_reading.h"
#include "features/issued_documents/data/report_export_register.h"
#include "features/mobile/domain/site_visit_reports.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "features/reports/domain/site_visit_programme_snapshots.h"
#include "features/reports/presentation/pdf/site_visit_notes_pdf.h"
#include "features/workspaces/data/workspace_member_session.h"
#include "support/fake_clock.h"
#include "support/issued_documents.h"
#include "support/platform/scripted_photo_picker.h"
#include "support/screenshot.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QPdfDocument>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTest>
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
using corvane::testing::TestUser;
using corvane::testing::waitFor;
using corvane::testing::waitForDialog;

std::string iso(const QDateTime& time) { return time.toUTC().toString(Qt::ISODateWithMs).toStdString(); }

// Gives each test its own user, workspace and project on the backend, a container signed in as
// that user, and a host window to drive. Tests reach widgets by object name, act with simulated
// mouse and key events, then wait for the result, because saves and reloads finish later on the
// event loop. What was stored is checked with SQL through the fixture, apart from what the screen
// shows.
class MobileDailyDiaryScreenTest : public ::testing::Test {
protected:
    // Order matters here. Preferences left open by an earlier test are closed before the platform
    // starts, so it reads this test's own data directory. The screen registrations are
    // process-wide, so they are cleared before the hub and the diary are put in.
    void SetUp() override {
        closeAppPreferencesForTesting();
        async::runToCompletion(initialiseAppPlatform(), 30s);
        clearMobileScreenRegistrations();
        MobileProjectHub::registerAsSiteProjectHub();
        MobileDailyDiaryScreen::registerAsDailyDiaryScreen();
        m_owner = m_fixture.createUser(QStringLiteral("site-diary"));
        m_workspace = m_fixture.createWorkspace(m_owner);
        m_project = m_fixture.createProject(m_workspace, QStringLiteral("Riverside Flats"),
                                            Json{{"status", "Active"}, {"site_manager_name", "Sam Site"},
                                                 {"client_name", "Harbour Homes"}, {"project_manager_name", "TBC"},
                                                 {"quantity_surveyor_name", "Quinn QS"}});
        backend::SupabaseClientOptions options;
        options.url = QUrl(BackendEnvironment::get().url);
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        m_client = std::make_unique<backend::SupabaseClient>(options);
        corvane::testing::actAsWorkspaceMember(m_container, *m_client, m_owner, {m_workspace, QStringLiteral("Acme"), {}, {}});
        // The network reads as Wifi in every test, including those where the service is down.
        // Outages are made with a dead address or a stopped backend, so the app meets a failing
        // request while it still believes it is connected.
        m_network->setKinds({ConnectionKind::Wifi});
        m_container.overrideWithValue(actions::connectivityProvider, std::shared_ptr<Connectivity>(m_network));
        // Read after the overrides above, so whatever the provider takes from the container is
        // already this test's client and connectivity.
        m_queue = m_container.read(actions::offlineActionQueueProvider);
        async::runToCompletion(m_queue->initialise(), 30s);
    }
    void TearDown() override {
        // The widgets use the container and its client, so they go first, while both still exist.
        // Deleting null is harmless for tests that have already dropped their host.
        delete m_host;
        // Objects closed with deleteLater are not removed by a plain processEvents call, so their
        // deferred deletes are delivered here by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Only the printing test installs a process-wide client. It is taken out again so that
        // later tests do not inherit a client signed in as this test's owner.
        if (m_usesGlobalClient) {
            backend::setSupabase(nullptr);
        }
        ImagePicker::install(nullptr);
        clearMobileScreenRegistrations();
        // The trigger goes before its function, since PostgreSQL refuses to drop a function that a
        // trigger still depends on. IF EXISTS makes this a no-op for tests that never called
        // refuse().
        m_fixture.execute(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON project_action_items; DROP FUNCTION IF EXISTS %1();").arg(refusal()));
        closeAppPreferencesForTesting();
    }

    // The site app at `size`, the project chosen and "Site notes" opened from its hub.
    void openDiary(QSize size) { openDiaryIn(m_container, size); }
    // Takes the container as an argument so that a test can run the same screen on another client.
    // A failed ASSERT in here ends this helper and not the calling test. The container must
    // outlive the host.
    void openDiaryIn(ProviderContainer& container, QSize size) {
        // Replaces the window of an earlier call, which lets one test open the diary at several
        // sizes. The page is a child of the host and goes with it.
        delete m_host;
        m_host = new QWidget();
        m_host->resize(size);
        auto* layout = new QVBoxLayout(m_host);
        layout->setContentsMargins(0, 0, 0, 0);
        m_page = new MobileSiteAppPage(container, m_project, [](const QString&) {}, m_host);
        layout->addWidget(m_page);
        m_host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host));
        // The hub's "Site Meeting Notes" card (its wide form on a wide workspace).
        QAbstractButton* card = nullptr;
        // The hub names the card differently in its phone and wide layouts, so both names are
        // tried on each poll and the test need not know which layout a size produces.
        ASSERT_TRUE(waitFor([&] {
            card = find<QAbstractButton>(QStringLiteral("mobile-workflow-Daily Site Diary"));
            card = card ? card : find<QAbstractButton>(QStringLiteral("tablet-workflow-Daily Site Diary"));
            return card != nullptr;
        }, 20000));
        // Climbs to the nearest enclosing scroll area and brings the card into view before the
        // click. If the card is in no scroll area the loop simply ends.
        for (QWidget* up = card->parentWidget(); up; up = up->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
                scroll->ensureWidgetVisible(card);
                QCoreApplication::processEvents();
                break;
            }
        }
        QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
        QCoreApplication::processEvents();
        // The diary may open on its list or straight on a day's detail, so either one counts as
        // open.
        ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("diary-list")) || find(QStringLiteral("diary-detail")); }, 20000));
    }
    // Searches every top-level window, so dialogs and sheets outside the host are found too.
    // Hidden widgets are passed over, and null means that nothing visible has the name.
    // findChildren looks below a window and not at the window itself, so the name has to sit on a
    // descendant.
    template<typename T = QWidget> T* find(const QString& name) const {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            for (T* found : window->findChildren<T*>(name)) {
                if (found->isVisible()) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    // Looks inside the host alone, unlike find(), and keeps the order of the widget tree. Tests
    // index the result as the order of cards on screen. The host must exist.
    QList<QWidget*> shownAll(const QString& name) const {
        QList<QWidget*> all;
        for (QWidget* found : m_host->findChildren<QWidget*>(name)) {
            if (found->isVisible()) {
                all << found;
            }
        }
        return all;
    }
    void click(const QString& name) {
        auto* widget = find(name);
        ASSERT_NE(widget, nullptr) << name.toStdString();
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        QCoreApplication::processEvents();
    }
    // Scrolls it into view clear of the floating bar, as a user would, then taps it.
    void tap(QWidget* widget) {
        // The vertical margin of 170 pixels is what clears the floating bar. The press lands near
        // the top left corner, so a tall card needs only that corner in view, not its centre.
        ASSERT_NE(widget, nullptr);
        for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
                scroll->ensureWidgetVisible(widget, 20, 170);
                QCoreApplication::processEvents();
                break;
            }
        }
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, 8));
        QCoreApplication::processEvents();
    }
    // Sends real key events, so the field reacts as it would to a user, and the text is added to
    // what the box already holds. A field without a line edit is a multi-line one and is typed
    // into through its text edit.
    void type(const QString& field, const QString& text) {
        auto* box = find<MobileTextField>(field);
        ASSERT_NE(box, nullptr) << field.toStdString();
        if (box->lineEdit()) {
            QTest::keyClicks(box->lineEdit(), text);
        } else {
            QTest::keyClicks(box->textEdit(), text);
        }
    }
    QString buttonText(const QString& name) const {
        auto* button = find<QAbstractButton>(name);
        return button ? button->text() : QString();
    }
    QString labelText(QWidget* in, const QString& name) const {
        auto* label = in ? in->findChild<QLabel*>(name) : nullptr;
        return label ? label->text() : QString();
    }
    // Polls for up to five seconds, because the message appears some time after the action and
    // does not stay. The last visible text is kept in `seen`, so a failure reports what was shown
    // in its place.
    bool snackBarShows(const QString& text) const {
        QString seen;
        const bool shown = waitFor([&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                for (QLabel* bar : window->findChildren<QLabel*>(QStringLiteral("snackBarText"))) {
                    if (bar->isVisible()) {
                        seen = bar->text();
                    }
                    if (bar->isVisible() && bar->text() == text) {
                        return true;
                    }
                }
            }
            return false;
        }, 5000);
        EXPECT_TRUE(shown) << "shown instead: " << seen.toStdString();
        return shown;
    }
    QStringList cardTitles() const {
        QStringList titles;
        for (QWidget* card : shownAll(QStringLiteral("site-report-card"))) {
            titles << labelText(card, QStringLiteral("site-report-card-title"));
        }
        return titles;
    }
    void reload() { m_container.invalidate(actions::projectActionItemsProvider(m_project)); }
    // Writes straight to the table, past the app, to set up records that already exist. The
    // project and workspace are set last and replace any the row came with.
    Json insertRecord(Json row) {
        row["project_id"] = m_project.toStdString();
        row["workspace_id"] = m_workspace.toStdString();
        return m_fixture.insert(QStringLiteral("project_action_items"), row);
    }
    // Reads the table itself and not the app's state, so it proves what was really stored. The
    // project is a bound parameter, while `where` is pasted into the statement and is meant for
    // conditions written out in the tests.
    Json rows(const QString& where) const {
        return m_fixture.sql(QStringLiteral("SELECT * FROM project_action_items WHERE project_id = $1::uuid AND ") + where +
                                 QStringLiteral(" ORDER BY created_at"),
                             {m_project});
    }
    // The trigger refuses this test's project alone: the table is shared with the tests beside it.
    QString refusal() const { return QStringLiteral("test_refuse_") + QString(m_project).remove(QLatin1Char('-')); }
    // Makes the database reject one kind of change, given as the trigger event, such as DELETE. A
    // delete has no NEW row, so the project is taken from OLD in that case. For other projects the
    // function must return the row, since a BEFORE trigger that returns null silently skips the
    // change. With the dashes removed, the name is 12 + 32 = 44 characters, valid unquoted and
    // within PostgreSQL's limit of 63.
    void refuse(const QString& when) {
        m_fixture.execute(QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                         "IF (CASE WHEN TG_OP = 'DELETE' THEN OLD.project_id ELSE NEW.project_id END)::text = '%2' "
                                         "THEN RAISE EXCEPTION 'refused by test'; END IF; "
                                         "IF TG_OP = 'DELETE' THEN RETURN OLD; END IF; RETURN NEW; END $$;"
                                         "DROP TRIGGER IF EXISTS %1 ON project_action_items;"
                                         "CREATE TRIGGER %1 BEFORE %3 ON project_action_items FOR EACH ROW EXECUTE FUNCTION %1();")
                              .arg(refusal(), m_project, when));
    }
    // Fills and creates a visit through "New Visit".
    void createVisit(const QString& week, const QString& summary) {
        // The visit is saved at the present moment, as the backend stamps the records around it.
        m_clock.setNow(DateTime::fromQDateTime(QDateTime::currentDateTime()));
        click(QStringLiteral("site-notes-new-visit"));
        ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("site-report-setup")) != nullptr; }));
        type(QStringLiteral("site-report-week"), week);
        type(QStringLiteral("site-report-summary"), summary);
        click(QStringLiteral("site-report-create"));
    }
    // Delivers pending deletes first, so a sheet that has just closed is not in the picture. An
    // open bottom sheet is a window of its own and would not appear in a grab of the host, so it
    // is drawn over it.
    void shoot(const QString& name) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QWidget* sheet = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == u"mobileBottomSheet" && window->isVisible()) {
                sheet = window;
            }
        }
        if (sheet) {
            saveScreenshotOver(m_host, sheet, name);
        } else {
            saveScreenshot(m_host, name);
        }
    }

    // Members are destroyed in reverse order, so the data directory declared first outlasts
    // everything that may write to it.
    corvane::testing::TempAppData m_appData;
    corvane::testing::FakeClock m_clock{DateTime::fromQDateTime(QDateTime::currentDateTime())};
    BackendFixture m_fixture;
    TestUser m_owner;
    QString m_workspace;
    QString m_project;
    // Declared before the container so that it is destroyed after it, since the container is given
    // a reference to this client.
    std::unique_ptr<backend::SupabaseClient> m_client;
    ProviderContainer m_container;
    std::shared_ptr<FakeConnectivity> m_network = std::make_shared<FakeConnectivity>();
    std::shared_ptr<actions::OfflineActionQueue> m_queue;
    // Owned by the fixture and deleted in TearDown. A test that deletes it early and opens no
    // other must set it to null, or it would be deleted twice.
    QWidget* m_host = nullptr;
    MobileSiteAppPage* m_page = nullptr;
    bool m_usesGlobalClient = false;
};

// Follows one day from an empty diary to a stored record. The loop leaves the 1280x800 window
// open, and the rest of the test runs in it.
TEST_F(MobileDailyDiaryScreenTest, aDayIsStartedAnsweredAndSavedThenListedAndShown) {
    for (const QSize size : {QSize(390, 844), QSize(1280, 800)}) {
        SCOPED_TRACE(size.width());
        openDiary(size);
        ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("diary-empty")) != nullptr; }));
        EXPECT_EQ(find<QLabel>(QStringLiteral("diary-reports-caption"))->text(), QStringLiteral("Diary Reports (0)"));
        shoot(QStringLiteral("mobile-diary-empty-%1x%2").arg(size.width()).arg(size.height()));
    }
    // Opening two windows took real time, so the clock is brought up to the present. The date
    // offered by the dialog is then compared with the real current date.
    m_clock.setNow(DateTime::fromQDateTime(QDateTime::currentDateTime()));
    const QDate today = QDate::currentDate();
    click(QStringLiteral("diary-add"));
    QWidget* dialog = nullptr;
    ASSERT_TRUE(waitFor([&] { return (dialog = find(QStringLiteral("diary-start-dialog"))) != nullptr; }));
    EXPECT_TRUE(find<QAbstractButton>(QStringLiteral("diary-start-date"))->text().contains(
        QLocale(QLocale::English).toString(today, QStringLiteral("dddd dd MMMM yyyy"))));
    saveScreenshot(dialog, QStringLiteral("mobile-diary-start-dialog"));
    click(QStringLiteral("diary-start-continue"));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("diary-editor")) != nullptr; }));
    // The dialog pads the day number and the editor does not: 6 May 2024 reads "Monday 06 May
    // 2024" in the first and "Monday 6 May 2024" in the second.
    EXPECT_EQ(find<QLabel>(QStringLiteral("diary-editor-date"))->text(),
              QLocale(QLocale::English).toString(today, QStringLiteral("dddd d MMMM yyyy")));
    // Saving with nothing answered is refused with a message, and the editor stays open for the
    // typing that follows.
    click(QStringLiteral("diary-save"));
    EXPECT_TRUE(snackBarShows(QStringLiteral("Answer at least one prompt or add evidence.")));
    // The spaces around the text are deliberate: the stored details checked below hold "Brickwork
    // to level 2" without them.
    type(QStringLiteral("diary-field-work_carried_out"), QStringLiteral("  Brickwork to level 2 "));
    type(QStringLiteral("diary-field-areas"), QStringLiteral("Block A"));
    shoot(QStringLiteral("mobile-diary-editor-new"));
    click(QStringLiteral("diary-save"));
    // The editor closes and the list then shows the new card as two separate steps, so each has
    // its own wait. The table is read only after both.
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("diary-editor")) == nullptr; }, 20000));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("diary-report-card")) != nullptr; }, 20000));
    const Json saved = rows(QStringLiteral("category = 'Daily site diary'"));
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved.at(0)["reference"], "DSD-001");
    // The store tidies the details as it does every record's (ending punctuation); the answers stay as typed.
    EXPECT_EQ(saved.at(0)["details"], "Work carried out today: Brickwork to level 2\n\nAreas / rooms worked in: Block A.");
    // The details are one text built from the answered prompts, while the journal keeps each
    // answer under its own key. This reads the key, so it sees the answer without the label or the
    // added full stop.
    EXPECT_EQ(saved.at(0)["client_journal"][0]["answers"]["areas"], "Block A");
    EXPECT_EQ(find<QLabel>(QStringLiteral("diary-report-areas"))->text(), QStringLiteral("Areas: Block A"));
    // Two prompts were answered, work and areas, and no photo was added. Prompts left blank do not
    // count as sections.
    EXPECT_EQ(find<QLabel>(QStringLiteral("diary-report-counts"))->text(), QStringLiteral("2 sections recorded \u00B7 0 photos"));
    shoot(QStringLiteral("mobile-diary-list-1280x800"));

    // Starting the same day again opens the day instead of making a record.
    click(QStringLiteral("diary-add"));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("diary-start-dialog")) != nullptr; }));
    click(QStringLiteral("diary-start-continue"));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("diary-detail")) != nullptr; }));
    // The detail lists answered prompts alone: the work answer is there, and weather, which was
    // never filled in, has no row.
    EXPECT_NE(find(QStringLiteral("diary-answer-work_carried_out")), nullptr);
    EXPECT_EQ(find(QStringLiteral("diary-answer-weather")), nullptr);
    shoot(QStringLiteral("mobile-diary-detail-1280x800"));
    EXPECT_EQ(rows(QStringLiteral("category = 'Daily site diary'")).size(), 1u);
}

// Seeds two days, one with a journal and one without, then deletes the older day, first against a
// refusing database and then for real.
TEST_F(MobileDailyDiaryScreenTest, recordsOfOneDayMergeAndDeletingTheOnlyRecordReturnsToTheList) {
    const Json meta{{"type", "daily-site-diary-meta"}, {"report_title", "Daily Site Diary"}, {"report_date", "2024-05-06"},
                    {"answers", Json{{"work_carried_out", "Roof felt"}, {"areas", "Level 3"}}}};
    insertRecord(Json{{"category", "Daily site diary"}, {"title", "Diary entry"}, {"reference", "DSD-001"},
                      {"tags", Json::array({"mobile", "daily-site-diary"})}, {"raised_at", "2024-05-06T08:00:00Z"},
                      {"client_journal", Json::array({meta})}});
    // Has no journal, so no report date and no answers. It is still listed as a day of its own,
    // with zero sections.
    insertRecord(Json{{"category", "Daily site diary"}, {"title", "Diary entry"}, {"reference", "DSD-002"},
                      {"tags", Json::array({"mobile", "daily-site-diary"})}, {"raised_at", "2024-05-03T08:00:00Z"}});
    openDiary(QSize(390, 844));
    ASSERT_TRUE(waitFor([&] { return shownAll(QStringLiteral("diary-report-card")).size() == 2; }, 20000));
    EXPECT_EQ(find<QLabel>(QStringLiteral("diary-reports-caption"))->text(), QStringLiteral("Diary Reports (2)"));
    // Cards run from the newest day to the oldest: 6 May is at index 0 and 3 May, the record
    // without a journal, at index 1.
    QList<QWidget*> cards = shownAll(QStringLiteral("diary-report-card"));
    EXPECT_EQ(labelText(cards.at(0), QStringLiteral("diary-report-date")), QStringLiteral("Monday 6 May"));
    EXPECT_EQ(labelText(cards.at(1), QStringLiteral("diary-report-counts")), QStringLiteral("0 sections recorded \u00B7 0 photos"));
    shoot(QStringLiteral("mobile-diary-list-390x844"));
    tap(cards.at(1));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("diary-detail")) != nullptr; }));
    shoot(QStringLiteral("mobile-diary-detail-390x844"));
    // The delete button belongs to the editor of an existing day, so the test goes from the detail
    // into editing first.
    click(QStringLiteral("diary-edit"));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("diary-delete")) != nullptr; }));
    shoot(QStringLiteral("mobile-diary-editor-existing"));

    // A delete the backend refuses keeps the editor and says so.
    refuse(QStringLiteral("DELETE"));
    click(QStringLiteral("diary-delete"));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("diaryDeleteConfirm")) != nullptr; }));
    click(QStringLiteral("diaryDeleteConfirm"));
    EXPECT_TRUE(snackBarShows(QStringLiteral("The diary entry could not be deleted. Check your connection and try again.")));
    EXPECT_NE(find(QStringLiteral("diary-editor")), nullptr);
    // Dropping the trigger is enough to let deletes through again. The function stays behind until
    // TearDown.
    m_fixture.execute(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON project_action_items;").arg(refusal()));
    click(QStringLiteral("diary-delete"));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("diaryDeleteConfirm")) != nullptr; }));
    click(QStringLiteral("diaryDeleteConfirm"));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("diary-editor")) == nullptr; }, 20000));
    // Both conditions are checked in one poll, because the list can be back on screen before the
    // deleted day's card has gone from it.
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("diary-list")) != nullptr &&
                                     shownAll(QStringLiteral("diary-report-card")).size() == 1; }, 20000));
    EXPECT_EQ(rows(QStringLiteral("reference = 'DSD-001'")).size(), 1u);
}

// Takes the place of the preview window when a report is printed. It keeps the request, whose
// bytes are the finished PDF, and answers true at once, so printing carries on with nobody at the
// screen.
class RecordingDiaryPreview final : public PdfPreviewHost {
public:
    // Reports a mounted host, so that output is offered to this preview.
    bool isMounted() const override { return true; }
    QCoro::Task<std::optional<bool>> showReview(PdfReviewRequest request) override {
        shown.push_back(request);
        co_return true;
    }
    // Requests in the order they were printed: the range is at index 0 and the single day at index
    // 1.
    std::vector<PdfReviewRequest> shown;
};

// Prints a range from the list and one day from its detail, reads the text back out of both PDFs,
// and checks that both were entered in the register of issued documents.
TEST_F(MobileDailyDiaryScreenTest, aDayAndARangeOfDaysArePrintedAndRegistered) {
    auto preview = std::make_shared<RecordingDiaryPreview>();
    PdfOutputPreviewScope previewScope(preview);
    backend::SupabaseClientOptions options;
    options.url = QUrl(BackendEnvironment::get().url);
    options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    // The register helpers further down take just a project id and no container, so a process-wide
    // client signed in as the owner is set up beside the fixture's own.
    auto global = std::make_unique<backend::SupabaseClient>(options);
    const QString token = QString::fromLatin1(m_owner.token);
    // The token is captured by value because the global client lives until TearDown, after this
    // test's locals have gone.
    global->core()->setAccessTokenSource([token]() -> QCoro::Task<QString> { co_return token; });
    backend::setSupabase(std::move(global));
    m_usesGlobalClient = true;
    // Inserts one diary record whose report date and raised time fall on the same day, with the
    // work text as its only answer. Each text is different, so it can be looked for in the PDFs.
    const auto day = [&](const char* date, const char* reference, const char* work) {
        const Json meta{{"type", "daily-site-diary-meta"}, {"report_date", date}, {"answers", Json{{"work_carried_out", work}}}};
        insertRecord(Json{{"category", "Daily site diary"}, {"title", "Diary entry"}, {"reference", reference},
                          {"tags", Json::array({"mobile", "daily-site-diary"})},
                          {"raised_at", std::string(date) + "T09:00:00Z"}, {"client_journal", Json::array({meta})}});
    };
    day("2024-05-01", "DSD-001", "Setting out");
    day("2024-05-06", "DSD-002", "Roof felt");
    day("2024-05-07", "DSD-003", "Gutters hung");
    openDiary(QSize(1280, 800));
    ASSERT_TRUE(waitFor([&] { return shownAll(QStringLiteral("diary-report-card")).size() == 3; }, 20000));

    // The range: the whole span is offered first.
    click(QStringLiteral("mobileItemsAction"));
    QWidget* picker = nullptr;
    ASSERT_TRUE(waitFor([&] { return (picker = find(QStringLiteral("corvaneDateRangePicker"))) != nullptr; }));
    EXPECT_EQ(find<QLabel>(QStringLiteral("dateRangeHelp"))->text(), QStringLiteral("Select diary dates to print"));
    saveScreenshot(picker, QStringLiteral("mobile-diary-range-picker"));
    click(QStringLiteral("dateRangeConfirm"));
    ASSERT_TRUE(waitFor([&] { return preview->shown.size() == 1u; }, 60000));
    const QByteArray range = preview->shown.at(0).bytes;
    // Starts at -1 so that a check that never ran cannot pass for a clean exit code of 0.
    int exitCode = -1;
    const QString check = corvane::testing::popplerOutput(QStringLiteral("qpdf"), {QStringLiteral("--check")}, range, &exitCode);
    EXPECT_EQ(exitCode, 0) << check.toStdString();
    // Line breaks and runs of spaces are collapsed, so a phrase wrapped across lines in the PDF
    // still matches.
    const QString text = corvane::testing::popplerOutput(QStringLiteral("pdftotext"), {}, range).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Daily Site Diary - 01.05.24 to 07.05.24"))) << text.toStdString();
    const qsizetype first = text.indexOf(QStringLiteral("Setting out"));
    const qsizetype second = text.indexOf(QStringLiteral("Roof felt"));
    const qsizetype third = text.indexOf(QStringLiteral("Gutters hung"));
    // Days are printed oldest first, the reverse of the card list. A text that is not found has
    // index -1: the first is tested for that directly, and a later one at -1 fails its comparison
    // with the text before it.
    EXPECT_TRUE(first >= 0 && first < second && second < third) << text.toStdString();

    // One day from its report.
    tap(shownAll(QStringLiteral("diary-report-card")).at(1));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("diary-detail")) != nullptr; }));
    // The same action button as on the list. With a day's detail open it prints that day and asks
    // for no range.
    click(QStringLiteral("mobileItemsAction"));
    ASSERT_TRUE(waitFor([&] { return preview->shown.size() == 2u; }, 60000));
    const QString dayText = corvane::testing::popplerOutput(QStringLiteral("pdftotext"), {}, preview->shown.at(1).bytes).simplified();
    EXPECT_TRUE(dayText.contains(QStringLiteral("Roof felt"))) << dayText.toStdString();
    EXPECT_FALSE(dayText.contains(QStringLiteral("Gutters hung"))) << dayText.toStdString();

    QList<issued_documents::ReportExportLogEntry> issued;
    // Registering can finish after the preview has answered, so the log is loaded again on each
    // poll until both reports are in it.
    ASSERT_TRUE(waitFor(
        [&] {
            issued = async::runToCompletion(issued_documents::loadReportExportLog(m_project), 30s);
            return issued.size() == 2;
        },
        20000));
    // An entry in the log does not show that its file was uploaded, so the uploads are counted
    // separately and given longer.
    EXPECT_TRUE(waitFor([&] { return corvane::testing::uploadedIssuedDocuments(m_project) == 2; }, 60000))
        << corvane::testing::uploadedIssuedDocuments(m_project) << " of 2 in the shared register";
    QStringList names;
    for (const issued_documents::ReportExportLogEntry& entry : issued) {
        names << entry.fileName();
    }
    // The name is built from the project, the report title and the day as dd-MM-yy, in lower case
    // with hyphens: 6 May 2024 becomes 06-05-24. The names are looked up without regard to their
    // order in the log.
    EXPECT_TRUE(names.contains(QStringLiteral("riverside-flats-daily-site-diary-06-05-24.pdf"))) << names.join(u',').toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("riverside-flats-daily-site-diary-01-05-24-to-07-05-24.pdf")))
        << names.join(u',').toStdString();
}

// Saves a day through a client that cannot reach the service, checks what was queued, then replays
// it through the fixture's working client and finds it in the list.
TEST_F(MobileDailyDiaryScreenTest, aDaySavedWithTheServiceUnreachableIsQueuedAndListedAfterTheReplay) {
    backend::SupabaseClientOptions options;
    // A loopback port where no service is expected to answer, so requests fail without leaving the
    // machine.
    options.url = QUrl(QStringLiteral("http://127.0.0.1:9"));
    options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    backend::SupabaseClient unreachable(options);
    // A second container with its own queue, so the failing client does not touch the one the
    // fixture uses for the replay.
    ProviderContainer offline;
    corvane::testing::actAsWorkspaceMember(offline, unreachable, m_owner, {m_workspace, QStringLiteral("Acme"), {}, {}});
    offline.overrideWithValue(actions::connectivityProvider, std::shared_ptr<Connectivity>(m_network));
    auto queue = offline.read(actions::offlineActionQueueProvider);
    async::runToCompletion(queue->initialise(), 30s);
    // The project comes from SQL, as the client under test cannot load it.
    const Json row = m_fixture.sql(QStringLiteral("SELECT * FROM projects WHERE id = $1::uuid"), {m_project}).at(0);

    delete m_host;
    m_host = new QWidget();
    m_host->resize(390, 844);
    m_host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host));
    bool closed = false;
    // The lambda captures nothing and takes all it needs as parameters. Those are copied into the
    // coroutine, whereas captures would live in a temporary that is gone while the coroutine still
    // waits. The pointers must stay valid until it ends.
    auto task = [](QWidget* context, ProviderContainer* on, projects::Project project, bool* done) -> QCoro::Task<void> {
        co_await showMobileDailyDiaryEditor(context, *on, project, {}, {QStringLiteral("Daily Site Diary"), QDate(2024, 5, 6)},
                                            std::nullopt);
        *done = true;
    }(m_host, &offline, projects::Project::fromJson(row), &closed);
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("diary-editor")) != nullptr; }));
    type(QStringLiteral("diary-field-weather"), QStringLiteral("Heavy rain"));
    click(QStringLiteral("diary-save"));
    // Set once the awaited editor call returns, so this shows that a save that reached no service
    // still closes the editor.
    ASSERT_TRUE(waitFor([&] { return closed; }, 30000));
    ASSERT_EQ(queue->pendingCount(), 1);
    const actions::ProjectActionItem queued = queue->pendingWrites().first().item;
    // The reference is given on the device, with no answer from the service.
    EXPECT_EQ(queued.reference, QStringLiteral("DSD-001"));
    EXPECT_EQ(dailyDiaryMetaFor(queued).reportDate, QDate(2024, 5, 6));
    // The editor was given the local container, so it is removed before that container goes out of
    // scope. The pointer is cleared because openDiary() deletes it again.
    delete m_host;
    m_host = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The replay, once the service answers again.
    async::runToCompletion(m_queue->enqueueCreate(queued), 30s);
    // Sends the item from the fixture's queue, whose client does reach the backend. The record has
    // to exist before the diary is opened below.
    async::runToCompletion(m_container.read(actions::projectActionItemsRepositoryProvider)->flushPendingWrites(m_workspace, true), 30s);
    openDiary(QSize(390, 844));
    ASSERT_TRUE(waitFor([&] { return shownAll(QStringLiteral("diary-report-card")).size() == 1; }, 20000));
    // The listed day is the report date of 6 May 2024, kept through the queue, and not the day on
    // which the test saved it.
    EXPECT_EQ(labelText(shownAll(QStringLiteral("diary-report-card")).at(0), QStringLiteral("diary-report-date")),
              QStringLiteral("Monday 6 May"));
}

// Runs the screen on a backend process of its own, stopped after the list has loaded and started
// again later. The fixture's SQL still sees the record at the end, since both work on the same
// database.
TEST_F(MobileDailyDiaryScreenTest, aDaySavedAfterTheBackendStoppedIsListedAtOnceAndLandsOnceWhenTheBackendIsBack) {
    corvane::testing::BackendProcess backend;
    ASSERT_TRUE(backend.start());
    backend::SupabaseClientOptions options;
    // The address is read once, after the first start, and the client keeps it. The later start
    // has to answer at the same address for the replay to work.
    options.url = QUrl(backend.url());
    options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    backend::SupabaseClient client(options);
    ProviderContainer live;
    corvane::testing::actAsWorkspaceMember(live, client, m_owner, {m_workspace, QStringLiteral("Acme"), {}, {}});
    live.overrideWithValue(actions::connectivityProvider, std::shared_ptr<Connectivity>(m_network));
    auto queue = live.read(actions::offlineActionQueueProvider);
    async::runToCompletion(queue->initialise(), 30s);
    m_clock.setNow(DateTime::fromQDateTime(QDateTime::currentDateTime()));
    openDiaryIn(live, QSize(390, 844));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("diary-empty")) != nullptr; }));

    // Stopped only when the empty list is on screen, so the failure falls on the save and not on
    // the first load.
    backend.stop();
    click(QStringLiteral("diary-add"));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("diary-start-dialog")) != nullptr; }));
    click(QStringLiteral("diary-start-continue"));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("diary-editor")) != nullptr; }));
    type(QStringLiteral("diary-field-work_carried_out"), QStringLiteral("Brickwork to level 2"));
    click(QStringLiteral("diary-save"));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("diary-editor")) == nullptr; }, 20000));
    // The editor has closed although the service is gone, and the record waits in the queue.
    ASSERT_EQ(queue->pendingCount(), 1);

    // Listed at once under its local id, not only counted as waiting.
    EXPECT_TRUE(waitFor([&] { return shownAll(QStringLiteral("diary-report-card")).size() == 1; }, 20000));
    EXPECT_TRUE(waitFor([&] {
        auto* caption = find<QLabel>(QStringLiteral("diary-reports-caption"));
        return caption && caption->text() == QStringLiteral("Diary Reports (1)");
    }));

    ASSERT_TRUE(backend.start());
    async::runToCompletion(live.read(actions::projectActionItemsRepositoryProvider)->flushPendingWrites(m_workspace, true), 30s);
    // An empty queue shows that the item was sent, and a single row shows that it was stored once,
    // with no second copy from the failed attempt before it.
    EXPECT_EQ(queue->pendingCount(), 0);
    EXPECT_EQ(rows(QStringLiteral("category = 'Daily site diary'")).size(), 1u);
    // The container, client and backend are locals that go before TearDown runs, so the window
    // using them has to be removed here.
    delete m_host;
    m_host = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Types into a new day, drops the window without saving, starts the platform again and follows the
// draft: offered, restored, saved and then gone.
TEST_F(MobileDailyDiaryScreenTest, textTypedWhenTheAppDiesIsOfferedBackWhenTheDayIsNextOpenedAndGoesOnceSaved) {
    const Json row = m_fixture.sql(QStringLiteral("SELECT * FROM projects WHERE id = $1::uuid"), {m_project}).at(0);
    const projects::Project project = projects::Project::fromJson(row);
    const MobileDailyDiaryReportPreset day{QStringLiteral("Daily Site Diary"), QDate(2024, 5, 7)};
    bool closed = false;
    // Opens the editor for the same day in a fresh window, which stands for a new visit to the
    // form. `closed` is reset first, so a later wait cannot be met by an earlier editor.
    const auto openEditor = [&] {
        delete m_host;
        m_host = new QWidget();
        m_host->resize(390, 844);
        m_host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host));
        closed = false;
        // The returned task is not kept: the end of the editor is seen through `closed`. Arguments
        // are passed as parameters and not captured, since the lambda object is gone before the
        // coroutine ends.
        [](QWidget* context, ProviderContainer* on, projects::Project shown, MobileDailyDiaryReportPreset preset,
           bool* done) -> QCoro::Task<void> {
            co_await showMobileDailyDiaryEditor(context, *on, shown, {}, preset, std::nullopt);
            *done = true;
        }(m_host, &m_container, project, day, &closed);
        ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("diary-editor")) != nullptr; }));
    };
    // Reads the preferences file itself, past the copy in memory. A file that cannot be opened,
    // such as one not yet written, gives an empty text, and the polls below go on.
    const auto onDisk = [] {
        QFile file(appPreferencesFilePath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };

    openEditor();
    EXPECT_EQ(find(QStringLiteral("draftOffer")), nullptr);
    type(QStringLiteral("diary-field-work_carried_out"), QStringLiteral("Scaffold struck on the north elevation"));
    // Kept on the device while the user is still in the form, as a kill would find it.
    EXPECT_TRUE(waitFor([&] { return onDisk().contains(QStringLiteral("Scaffold struck on the north elevation")); }, 5000));

    // The app dies; the next start reads the device again.
    delete m_host;
    m_host = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Without closing, the preferences would still be in memory and the draft could be found
    // without the file. Closing and starting again makes the next editor depend on what reached
    // the disk.
    closeAppPreferencesForTesting();
    async::runToCompletion(initialiseAppPlatform(), 30s);

    openEditor();
    auto* offer = find<QLabel>(QStringLiteral("draftOfferText"));
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->text().startsWith(QStringLiteral("Unsaved text from "))) << offer->text().toStdString();
    // The draft is offered and not filled in: the field stays empty until the user chooses to
    // restore it.
    EXPECT_EQ(find<MobileTextField>(QStringLiteral("diary-field-work_carried_out"))->text(), QString());
    shoot(QStringLiteral("mobile-diary-draft-offered"));
    click(QStringLiteral("draftRestore"));
    EXPECT_EQ(find(QStringLiteral("draftOffer")), nullptr);
    EXPECT_EQ(find<MobileTextField>(QStringLiteral("diary-field-work_carried_out"))->text(),
              QStringLiteral("Scaffold struck on the north elevation"));
    click(QStringLiteral("diary-save"));
    ASSERT_TRUE(waitFor([&] { return closed; }, 30000));
    EXPECT_TRUE(rows(QStringLiteral("category = 'Daily site diary'")).at(0)["details"].get<std::string>().find(
                    "Scaffold struck on the north elevation") != std::string::npos);
    // Saving must also take the draft off the device, or it would be offered again for a day
    // already stored. The write may come a little after the editor closes, hence the wait.
    EXPECT_TRUE(waitFor([&] { return !onDisk().contains(QStringLiteral("Scaffold struck")); }, 5000));

    // Saved: the day opens without an offer.
    openEditor();
    EXPECT_EQ(find(QStringLiteral("draftOffer")), nullptr);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
