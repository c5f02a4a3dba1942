// The site notes screen on the local backend, reached as a user reaches it (project, hub, "Site
// Meeting Notes") at phone and desktop sizes: visits listed and started, meetings deleted, the client RFI
// link, and a visit's detail with its notes, carried matters and record sheets.
#include "features/mobile/presentation/mobile_site_items_screen.h"

#include "backend/support/backend_fixture.h"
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
#include <QScrollBar>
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

// Runs the mobile site notes screens against the test backend and checks what the user sees as
// well as the rows that are stored. The shared fixture builds a workspace, a project and a
// container, walks through the hub to the notes, and gives the tests helpers that find visible
// widgets by name and read rows back by SQL. Failures come in two kinds: a database trigger that
// refuses a write, and a second container whose client points at an unreachable address. Tests
// that open a sheet directly put it over a bare host window and learn of its closing from a flag
// or from the widget going away. Two plain tests at the end of the widget checks cover the status
// chip and the floating bar, and the last test reads a finished PDF.
std::string iso(const QDateTime& time) { return time.toUTC().toString(Qt::ISODateWithMs).toStdString(); }

// Each test gets its own user, workspace and project, so rows are always looked up by project and
// the backend can be shared. SetUp leaves no page open: a test calls openSiteNotes() for the whole
// path through the app, or builds its own m_host when it needs only a sheet.
class MobileSiteNotesTest : public ::testing::Test {
protected:
    void SetUp() override {
        closeAppPreferencesForTesting();
        async::runToCompletion(initialiseAppPlatform(), 30s);
        // Starts from no registered screens and adds the two the tests walk through.
        // openSiteNotes() needs the hub for its card and the notes screen for what the card opens.
        clearMobileScreenRegistrations();
        MobileProjectHub::registerAsSiteProjectHub();
        MobileSiteItemsScreen::registerAsSiteNotesScreen();
        m_owner = m_fixture.createUser(QStringLiteral("site-notes"));
        m_workspace = m_fixture.createWorkspace(m_owner);
        // These names are expected again later: "Sam Site" and "Harbour Homes" become the owner
        // name and company of a new visit, and the "TBC" project manager makes the RFI link name
        // "Quinn QS" instead.
        m_project = m_fixture.createProject(m_workspace, QStringLiteral("Elm Court"),
                                            Json{{"status", "Active"}, {"site_manager_name", "Sam Site"},
                                                 {"client_name", "Harbour Homes"}, {"project_manager_name", "TBC"},
                                                 {"quantity_surveyor_name", "Quinn QS"}});
        backend::SupabaseClientOptions options;
        options.url = QUrl(BackendEnvironment::get().url);
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        m_client = std::make_unique<backend::SupabaseClient>(options);
        corvane::testing::actAsWorkspaceMember(m_container, *m_client, m_owner, {m_workspace, QStringLiteral("Acme"), {}, {}});
        // The network reports Wifi in every fixture test, also in those with an unreachable
        // address. Queued writes there therefore follow from a failed request and not from the app
        // being told it is offline.
        m_network->setKinds({ConnectionKind::Wifi});
        m_container.overrideWithValue(actions::connectivityProvider, std::shared_ptr<Connectivity>(m_network));
        // Read after the member and the network are put into the container, so that whatever the
        // queue takes from it is the test's own.
        m_queue = m_container.read(actions::offlineActionQueueProvider);
        async::runToCompletion(m_queue->initialise(), 30s);
    }
    void TearDown() override {
        // The widgets go first, and their deferred deletes are flushed, while the container and
        // client they use still exist as members. Tests that destroy the host themselves set it to
        // null, which makes this delete do nothing.
        delete m_host;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The share hook, the global client, the PDF builder, the programme hook and the image
        // picker are set outside the fixture object, so they would outlive the test that installed
        // them. Each is put back to empty here, whether or not this test used it.
        setMobileReviewLinkShareForTesting({});
        if (m_usesGlobalClient) {
            backend::setSupabase(nullptr);
        }
        registerMobileSiteNotesPdfBuilder({});
        registerMobileDraftProgrammeSnapshot({});
        ImagePicker::install(nullptr);
        clearMobileScreenRegistrations();
        // A trigger depends on its function, so PostgreSQL wants the trigger dropped first. IF
        // EXISTS lets this run for tests that never called refuse(). The function is dropped here
        // only; tests that lift a refusal midway drop just the trigger.
        m_fixture.execute(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON project_action_items; DROP FUNCTION IF EXISTS %1();").arg(refusal()));
        closeAppPreferencesForTesting();
    }

    // The site app at `size`, the project chosen and "Site notes" opened from its hub.
    void openSiteNotes(QSize size) {
        // A test may call this more than once, as the empty state test does for two sizes. The old
        // host takes its page with it, so two pages never answer to the same widget names.
        delete m_host;
        m_host = new QWidget();
        m_host->resize(size);
        auto* layout = new QVBoxLayout(m_host);
        layout->setContentsMargins(0, 0, 0, 0);
        m_page = new MobileSiteAppPage(m_container, m_project, [](const QString&) {}, m_host);
        layout->addWidget(m_page);
        m_host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host));
        // The hub's "Site Meeting Notes" card (its wide form on a wide workspace).
        QAbstractButton* card = nullptr;
        // The card has one name in the narrow layout and another in the wide one, so each pass
        // tries both. The wait is long because the hub appears only once the project has been
        // loaded.
        ASSERT_TRUE(waitFor([&] {
            card = find<QAbstractButton>(QStringLiteral("mobile-workflow-Site Meeting Notes"));
            card = card ? card : find<QAbstractButton>(QStringLiteral("tablet-workflow-Site Meeting Notes"));
            return card != nullptr;
        }, 20000));
        // The card can lie below the visible part of the hub. The nearest scroll area above it is
        // scrolled, and events are processed so that the new position holds before the click.
        for (QWidget* up = card->parentWidget(); up; up = up->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
                scroll->ensureWidgetVisible(card);
                QCoreApplication::processEvents();
                break;
            }
        }
        QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
        QCoreApplication::processEvents();
        // Either the list or an open visit counts as having arrived, so this helper does not
        // depend on which of the two the layout shows first.
        ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("site-notes-list")) || find(QStringLiteral("site-report-detail")); }, 20000));
    }
    // Looks through all top-level windows and not just m_host, because bottom sheets are windows
    // of their own. Hidden matches are skipped, and null means nothing with that name and type is
    // visible, so most waits are written directly on this result. A window itself is not matched,
    // only its children.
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
    // Unlike find(), this searches the host window alone, so rows and cards counted here never
    // include something shown in a separate sheet window.
    QList<QWidget*> shownAll(const QString& name) const {
        QList<QWidget*> all;
        for (QWidget* found : m_host->findChildren<QWidget*>(name)) {
            if (found->isVisible()) {
                all << found;
            }
        }
        return all;
    }
    // Helpers that use ASSERT must return void, since a failed ASSERT is a bare return. It leaves
    // the helper only, and the test body carries on with its next statement.
    void click(const QString& name) {
        auto* widget = find(name);
        ASSERT_NE(widget, nullptr) << name.toStdString();
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        QCoreApplication::processEvents();
    }
    // Scrolls it into view clear of the floating bar, as a user would, then taps it.
    void tap(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
                scroll->ensureWidgetVisible(widget, 20, 170);
                QCoreApplication::processEvents();
                break;
            }
        }
        // The press lands near the top left corner, unlike click(), which uses the centre. The
        // widget has to be larger than 8 pixels each way for the point to be inside it.
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, 8));
        QCoreApplication::processEvents();
    }
    // A field holds either a single-line or a multi-line editor, and a null lineEdit() tells that
    // it is the second. Keys are sent one by one to the editor as it stands, so text already there
    // is kept and not replaced.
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
    // A missing parent or label gives an empty string instead of a crash, so a comparison with the
    // expected text fails with a readable message. The label need not be visible.
    QString labelText(QWidget* in, const QString& name) const {
        auto* label = in ? in->findChild<QLabel*>(name) : nullptr;
        return label ? label->text() : QString();
    }
    // Waits up to five seconds for a visible bar with exactly this text, so a bar left over from
    // an earlier step is waited out. The last text seen is kept for the failure message. The check
    // is not fatal, which allows the function to return a value.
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
    // Rows inserted straight into the database are unknown to the app until its record list is
    // read again. Tests that add rows while a page is open call this and then wait for the page to
    // change.
    void reload() { m_container.invalidate(actions::projectActionItemsProvider(m_project)); }
    // Stamps the test's project and workspace on the row, so callers give only what matters to
    // them. The stored row comes back with the columns the database filled in, its id among them.
    Json insertRecord(Json row) {
        row["project_id"] = m_project.toStdString();
        row["workspace_id"] = m_workspace.toStdString();
        return m_fixture.insert(QStringLiteral("project_action_items"), row);
    }
    // The condition is pasted into the SQL text, so it must be a literal from the test; only the
    // project id is bound as a parameter. Oldest rows come first, which gives index 0 and back() a
    // fixed meaning.
    Json rows(const QString& where) const {
        return m_fixture.sql(QStringLiteral("SELECT * FROM project_action_items WHERE project_id = $1::uuid AND ") + where +
                                 QStringLiteral(" ORDER BY created_at"),
                             {m_project});
    }
    // The trigger refuses this test's project alone: the table is shared with the tests beside it.
    QString refusal() const { return QStringLiteral("test_refuse_") + QString(m_project).remove(QLatin1Char('-')); }
    // Makes the given operation, "INSERT" or "DELETE", fail for this project. A deleted row is
    // found in OLD, an inserted one in NEW, hence the CASE. For other projects the trigger must
    // return the row: a BEFORE trigger that returns null would silently skip their write. It can
    // be called again, since the function is replaced and the old trigger dropped. The name has
    // the project id without dashes, as an unquoted identifier cannot hold them: 12 + 32 = 44
    // characters, within PostgreSQL's limit of 63.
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
        // Returns right after the press, while the save is still running. Callers wait for their
        // own outcome, a new card or an error message, and one takes a picture of the saving state
        // in between.
        click(QStringLiteral("site-report-create"));
    }
    // Sheets that have been closed but not yet destroyed are flushed first, so they cannot appear
    // in the picture. A sheet still open is a separate window, so it is drawn over the host
    // explicitly; otherwise the host is saved alone.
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

    // Members are destroyed from the bottom up, so the order matters: the queue and the container
    // go before the client they were set up with, and the client before the backend fixture and
    // the temporary app data.
    corvane::testing::TempAppData m_appData;
    corvane::testing::FakeClock m_clock{DateTime::fromQDateTime(QDateTime::currentDateTime())};
    BackendFixture m_fixture;
    TestUser m_owner;
    QString m_workspace;
    QString m_project;
    std::unique_ptr<backend::SupabaseClient> m_client;
    ProviderContainer m_container;
    std::shared_ptr<FakeConnectivity> m_network = std::make_shared<FakeConnectivity>();
    std::shared_ptr<actions::OfflineActionQueue> m_queue;
    // Owned through this raw pointer. Whoever replaces the host deletes the old one first, and
    // TearDown deletes the last. The page is its child and goes with it.
    QWidget* m_host = nullptr;
    MobileSiteAppPage* m_page = nullptr;
    // Set by a test that installs the process-wide client, so that TearDown clears that client
    // only when there is one to clear.
    bool m_usesGlobalClient = false;
};

TEST_F(MobileSiteNotesTest, emptyProjectShowsTheEmptyStateAndTheRfiButtonOnlyWithOpenRfis) {
    // The page is rebuilt for each size instead of resized, so the empty state is checked as first
    // laid out in the phone and in the desktop form.
    for (const QSize size : {QSize(390, 844), QSize(1280, 800)}) {
        SCOPED_TRACE(size.width());
        openSiteNotes(size);
        ASSERT_NE(find(QStringLiteral("site-items-empty")), nullptr);
        EXPECT_EQ(find(QStringLiteral("site-notes-rfi-link")), nullptr);
        EXPECT_EQ(labelText(find(QStringLiteral("site-notes-list")), QStringLiteral("site-notes-project-name")),
                  QStringLiteral("Elm Court"));
        shoot(QStringLiteral("mobile-site-notes-empty-%1x%2").arg(size.width()).arg(size.height()));
    }
    // One open and one closed RFI: the button must say "1 open", which shows that it counts open
    // RFIs and not all of them.
    insertRecord(Json{{"category", "RFI"}, {"title", "Lintel size"}, {"status", "Open"}});
    insertRecord(Json{{"category", "RFI"}, {"title", "Closed one"}, {"status", "Closed"}});
    reload();
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("site-notes-rfi-link")) != nullptr; }));
    EXPECT_EQ(buttonText(QStringLiteral("site-notes-rfi-link")), QStringLiteral("Send client RFI link · 1 open"));
    EXPECT_NE(find(QStringLiteral("site-items-empty")), nullptr) << "no visit yet: still the empty state";
    shoot(QStringLiteral("mobile-site-notes-empty-rfi-1280x800"));
}

TEST_F(MobileSiteNotesTest, visitsCreatedOnlineAndOfflineAreListedAtOnceAndContinueTheSequence) {
    // Takes the references SN-001 to SN-004. Site notes and visits share one sequence, so the
    // visit created below must be SN-005.
    for (int n = 1; n <= 4; ++n) {
        insertRecord(Json{{"category", "Site note"}, {"title", "Note"}, {"reference", QStringLiteral("SN-00%1").arg(n).toStdString()}});
    }
    // One photo record and one programme for week 7 exist before the visit, so that the visit has
    // something to snapshot. They account for its two journal entries and for the single photo
    // record id.
    insertRecord(Json{{"category", "Photo evidence"}, {"title", "Scaffold photo"}, {"photo_urls", Json::array({"data:image/jpeg;base64,AAAA"})}});
    insertRecord(Json{{"category", "Programme update"}, {"title", "Programme week 7"}, {"tags", Json::array({"programme-update"})},
                      {"client_journal", Json::array({Json{{"type", "programme_snapshot"}, {"week_number", 7}, {"tasks", Json::array()}}})}});
    // Connects the desktop snapshot functions to the mobile screen for this test: the first picks
    // the programme that fits the visit, the second turns it into a journal entry linked to the
    // visit's id. Without it, no programme entry would be supplied from here.
    registerMobileDraftProgrammeSnapshot([](const QList<actions::ProjectActionItem>& records, const DateTime& visitDate,
                                            const QString& siteReportId, std::optional<int> weekNumber) {
        const auto source = reports::desktopProgrammeSnapshotSourceForMeta(records, visitDate, siteReportId, weekNumber, true);
        return reports::linkedProgrammeSnapshotEntry(source, siteReportId, weekNumber, visitDate);
    });
    openSiteNotes({390, 844});
    // The week is typed as "07" and expected as 7 everywhere after: "Week 7" on the card and the
    // number 7 in the snapshot, so the leading zero must not survive.
    createVisit(QStringLiteral("07"), QStringLiteral("Progress meeting"));
    shoot(QStringLiteral("mobile-site-notes-setup-saving-390x844"));
    ASSERT_TRUE(waitFor([&] { return cardTitles().size() == 1; }, 20000));
    EXPECT_EQ(cardTitles(), QStringList{QStringLiteral("Week 7")});
    const Json online = rows(QStringLiteral("category = 'Site meeting report'"));
    ASSERT_EQ(online.size(), 1u);
    EXPECT_EQ(online[0]["reference"], "SN-005");
    EXPECT_EQ(online[0]["owner_name"], "Sam Site");
    EXPECT_EQ(online[0]["owner_company"], "Harbour Homes");
    // The order is part of the check: the programme snapshot comes first and the photo snapshot
    // second.
    ASSERT_EQ(online[0]["client_journal"].size(), 2u);
    EXPECT_EQ(online[0]["client_journal"][0]["type"], "programme_snapshot");
    // With a start position of 0, rfind can match only at the very beginning. A result of 0
    // therefore means the id starts with this prefix, whatever follows it.
    EXPECT_EQ(online[0]["client_journal"][0]["site_report_id"].get<std::string>().rfind("mobile-site-report-", 0), 0u);
    EXPECT_EQ(online[0]["client_journal"][0]["week_number"], 7);
    EXPECT_EQ(online[0]["client_journal"][1]["type"], "site-report-photo-snapshot");
    EXPECT_EQ(online[0]["client_journal"][1]["photo_record_ids"].size(), 1u);

    auto* overview = find(QStringLiteral("site-reports-overview"));
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(labelText(overview->findChild<QWidget*>(QStringLiteral("site-report-stat-visits")), QStringLiteral("site-report-stat-value")),
              QStringLiteral("1"));
    shoot(QStringLiteral("mobile-site-notes-list-390x844"));
    // The open page is resized in place, so the picture shows the same list after moving from the
    // phone to the wide layout.
    m_host->resize(1280, 800);
    QCoreApplication::processEvents();
    shoot(QStringLiteral("mobile-site-notes-list-1280x800"));
}

// The service is unreachable only for a second client and container made in this test. The
// fixture's own client keeps working, which is how the project row can still be read. The sheet is
// shown without the app around it, and its closing is the sign that the visit was accepted into
// the queue.
TEST_F(MobileSiteNotesTest, visitCreatedWithTheServiceUnreachableClosesAsAQueuedCreate) {
    backend::SupabaseClientOptions options;
    options.url = QUrl(QStringLiteral("http://127.0.0.1:9"));
    options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    backend::SupabaseClient unreachable(options);
    ProviderContainer offline;
    corvane::testing::actAsWorkspaceMember(offline, unreachable, m_owner, {m_workspace, QStringLiteral("Acme"), {}, {}});
    offline.overrideWithValue(actions::connectivityProvider, std::shared_ptr<Connectivity>(m_network));
    auto queue = offline.read(actions::offlineActionQueueProvider);
    async::runToCompletion(queue->initialise(), 30s);
    const Json row = m_fixture.sql(QStringLiteral("SELECT * FROM projects WHERE id = $1::uuid"), {m_project}).at(0);
    // This record exists only in memory and is handed straight to the sheet. Its SN-001 is all the
    // sheet has to continue from, which gives SN-002 for the new visit without asking the service.
    actions::ProjectActionItem earlier;
    earlier.id = QStringLiteral("note-1");
    earlier.projectId = m_project;
    earlier.reference = QStringLiteral("SN-001");

    delete m_host;
    m_host = new QWidget();
    m_host->resize(390, 844);
    m_host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host));
    bool closed = false;
    // The lambda captures nothing and takes all it needs as parameters. Parameters are copied into
    // the coroutine's frame, while captures would live in the temporary lambda, which is gone when
    // the coroutine resumes. The flag turns true only after the sheet has closed, so host,
    // container and flag must outlive it.
    auto task = [](QWidget* context, ProviderContainer* on, projects::Project project, QList<actions::ProjectActionItem> records,
                   bool* done) -> QCoro::Task<void> {
        co_await showSiteReportSetupSheet(context, *on, project, records);
        *done = true;
    }(m_host, &offline, projects::Project::fromJson(row), {earlier}, &closed);
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("site-report-setup")) != nullptr; }));
    type(QStringLiteral("site-report-week"), QStringLiteral("8"));
    click(QStringLiteral("site-report-create"));
    // The sheet closes only after the request has failed and the write has been queued, so this
    // wait is longer than those for a normal save.
    ASSERT_TRUE(waitFor([&] { return closed; }, 30000));
    ASSERT_EQ(queue->pendingCount(), 1);
    const actions::ProjectActionItem queued = queue->pendingWrites().first().item;
    EXPECT_EQ(queued.reference, QStringLiteral("SN-002"));
    // No summary was typed, so the title falls back to "Progress meeting" between the week and
    // today's date.
    EXPECT_EQ(queued.title, QStringLiteral("Week 8 - Progress meeting - ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(queued.clientJournal.last()["type"], "site-report-photo-snapshot");
    // The host must go before this function returns, because the sheet works with the local
    // container and client, which are destroyed at its end. TearDown would come too late. The null
    // keeps TearDown from deleting the host again.
    delete m_host;
    m_host = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A refusal is an answer from the service and must not be treated like a lost connection: nothing
// goes into the queue, the sheet stays open with the typed summary, and the button is enabled for
// another try.
TEST_F(MobileSiteNotesTest, refusedCreateKeepsTheSheetWithItsMessage) {
    openSiteNotes({390, 844});
    // Put in place after the page is open and just before the visit is created, so only the create
    // itself meets the refusal.
    refuse(QStringLiteral("INSERT"));
    createVisit(QStringLiteral("3"), QStringLiteral("Refused"));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("site-report-message")) != nullptr; }, 20000));
    auto* message = find<MobileInlineSaveMessage>(QStringLiteral("site-report-message"));
    EXPECT_EQ(message->messageLabel()->text(),
              QStringLiteral("The meeting report could not be saved. Check your connection and try again."));
    EXPECT_EQ(buttonText(QStringLiteral("site-report-create")), QStringLiteral("Create meeting report"));
    EXPECT_TRUE(find<QAbstractButton>(QStringLiteral("site-report-create"))->isEnabled());
    EXPECT_EQ(find<MobileTextField>(QStringLiteral("site-report-summary"))->text(), QStringLiteral("Refused"));
    EXPECT_EQ(m_queue->pendingCount(), 0);
    shoot(QStringLiteral("mobile-site-notes-setup-refused-390x844"));
}

TEST_F(MobileSiteNotesTest, deletingAMeetingKeepsItsNotesAndARefusalShowsTheFailure) {
    openSiteNotes({390, 844});
    createVisit(QStringLiteral("2"), QStringLiteral("Walk round"));
    ASSERT_TRUE(waitFor([&] { return cardTitles().size() == 1; }, 20000));
    const QString reportId = json::toQString(rows(QStringLiteral("category = 'Site meeting report'"))[0]["id"].get<std::string>());
    // The tag "site-report:" followed by the visit's id is the link between a note and its visit,
    // so the id has to be read from the stored row first.
    insertRecord(Json{{"category", "Site note"}, {"title", "Kept note"}, {"tags", Json::array({("site-report:" + reportId).toStdString()})}});
    reload();
    // The reload is not finished when reload() returns. The card saying "1 note" proves that the
    // tagged row has arrived and has been matched to this visit.
    ASSERT_TRUE(waitFor([&] {
        auto* card = find(QStringLiteral("site-report-card"));
        const QList<QLabel*> labels = card ? card->findChildren<QLabel*>() : QList<QLabel*>();
        return std::any_of(labels.begin(), labels.end(), [](QLabel* l) { return l->text() == u"1 note"; });
    }));
    auto* menu = find<QWidget>(QStringLiteral("site-report-card"))->findChild<QMenu*>(QStringLiteral("site-report-menu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions().size(), 2);

    refuse(QStringLiteral("DELETE"));
    // The action is triggered directly, without opening the menu. This starts the same deletion as
    // choosing the entry, and no popup has to be closed again.
    menu->findChild<QAction*>(QStringLiteral("site-report-delete"))->trigger();
    QWidget* dialog = waitForDialog(m_host, "siteMeetingDelete");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(labelText(dialog, QStringLiteral("siteMeetingDeleteMessage")),
              QStringLiteral("Remove \"Week 2 - Walk round - ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) +
                  QStringLiteral("\" from the meeting list? Linked notes and photos will remain in the project records. This cannot be undone."));
    saveScreenshotOver(m_host, dialog, QStringLiteral("mobile-site-notes-delete-dialog-390x844"));
    QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("siteMeetingDeleteConfirm")), Qt::LeftButton);
    EXPECT_TRUE(snackBarShows(QStringLiteral("Could not delete the meeting. Please try again.")));
    EXPECT_EQ(rows(QStringLiteral("category = 'Site meeting report'")).size(), 1u);

    // Lifts the refusal, so the same steps now succeed. The function remains until TearDown
    // removes it.
    m_fixture.execute(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON project_action_items;").arg(refusal()));
    // Looked up again instead of reusing the earlier pointer, as the list may have rebuilt its
    // cards after the failed deletion.
    menu = find<QWidget>(QStringLiteral("site-report-card"))->findChild<QMenu*>(QStringLiteral("site-report-menu"));
    menu->findChild<QAction*>(QStringLiteral("site-report-delete"))->trigger();
    dialog = waitForDialog(m_host, "siteMeetingDelete");
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("siteMeetingDeleteConfirm")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("site-items-empty")) != nullptr; }, 20000));
    EXPECT_EQ(rows(QStringLiteral("category = 'Site meeting report'")).size(), 0u);
    const Json kept = rows(QStringLiteral("title = 'Kept note'"));
    ASSERT_EQ(kept.size(), 1u);
    // The note still carries the id of the deleted visit: deleting a meeting removes its own row
    // and leaves linked records untouched.
    EXPECT_EQ(kept[0]["tags"][0], ("site-report:" + reportId).toStdString());
}

// Five RFIs, of which three count as open: Open, Approved and Response provided. One is left out
// for its Closed status, the other because the client has signed it off although its own status is
// Open. Whether the message was also copied changes only the text shown, not what is stored.
TEST_F(MobileSiteNotesTest, rfiLinkNotesTheIssueOnEveryOpenRfiWhateverTheShareDoes) {
    insertRecord(Json{{"category", "RFI"}, {"title", "Lintel"}, {"status", "Open"}});
    insertRecord(Json{{"category", "RFI"}, {"title", "Beam"}, {"status", "Approved"}});
    insertRecord(Json{{"category", "RFI"}, {"title", "Drain"}, {"status", "Response provided"}});
    insertRecord(Json{{"category", "RFI"}, {"title", "Closed"}, {"status", "Closed"}});
    insertRecord(Json{{"category", "RFI"}, {"title", "Signed"}, {"status", "Open"}, {"client_status", "Signed off"}});
    struct Case {
        bool copied;
        QString message;
    };
    const QList<Case> cases{
        {true, "The live RFI link is ready to send and includes all 3 open RFIs. It has also been copied."},
        {false, "The live RFI link is ready to send and includes all 3 open RFIs."},
    };
    openSiteNotes({390, 844});
    int round = 0;
    for (const Case& c : cases) {
        // Counts from 1 and equals the number of issues made once this pass is done. After the
        // second pass each open RFI has two journal entries, and the one just written is at index
        // round - 1 = 1.
        ++round;
        QStringList messages;
        // Takes the place of the real share step: it keeps the message and answers whether it was
        // copied. It refers to this pass's own list, so it is installed anew each time.
        setMobileReviewLinkShareForTesting([&messages, copied = c.copied](QWidget*, QString, QString message) -> QCoro::Task<bool> {
            messages << message;
            co_return copied;
        });
        // The button is built from the records as they stand: wait for the last issue's entries.
        ASSERT_TRUE(waitFor([&] {
            const AsyncValue<QList<actions::ProjectActionItem>> value =
                m_container.read(actions::projectActionItemsProvider(m_project));
            if (!value.hasData() || value.isReloading()) {
                return false;
            }
            // One RFI stands for all three, since a single issue writes to each of them. The first
            // pass waits for 0 entries, the second for 1. Data that is still being reloaded is not
            // accepted, as it may be the list from before the issue.
            for (const actions::ProjectActionItem& item : value.value()) {
                if (item.title == u"Lintel" && item.clientJournal.size() != round - 1) {
                    return false;
                }
            }
            return find(QStringLiteral("site-notes-rfi-link")) != nullptr;
        }));
        EXPECT_EQ(buttonText(QStringLiteral("site-notes-rfi-link")), QStringLiteral("Send client RFI link · 3 open"));
        click(QStringLiteral("site-notes-rfi-link"));
        EXPECT_TRUE(snackBarShows(c.message));
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Elm Court - RFI Review - ")));
        EXPECT_TRUE(messages[0].contains(QStringLiteral("/?clientActionsReview=") + m_project + QStringLiteral("&token=")));
        EXPECT_TRUE(messages[0].endsWith(QStringLiteral("&type=rfi")));
        const Json open = rows(QStringLiteral("title IN ('Lintel', 'Beam', 'Drain')"));
        ASSERT_EQ(open.size(), 3u);
        // A set keeps equal times once, so a size of 1 after three inserts means all three RFIs
        // carry the same moment. Times taken separately for each RFI could differ and make the set
        // larger.
        std::set<std::string> issued;
        for (const Json& rfi : open) {
            ASSERT_EQ(rfi["client_journal"].size(), size_t(round));
            const Json& entry = rfi["client_journal"][round - 1];
            EXPECT_EQ(entry["status"], "Client link issued");
            EXPECT_EQ(entry["type"], "contractor");
            EXPECT_EQ(entry["responder"], "Quinn QS") << "the TBC project manager is passed over";
            issued.insert(entry["created_at"].get<std::string>());
        }
        EXPECT_EQ(issued.size(), 1u) << "one time of issue for all";
        for (const Json& other : rows(QStringLiteral("title IN ('Closed', 'Signed')"))) {
            EXPECT_EQ(other["client_journal"].size(), 0u);
        }
    }
}

TEST_F(MobileSiteNotesTest, visitDetailShowsNotesByCategoryCarriedMattersAndOpensTheSheets) {
    // Both matters are raised three days before the visit, so both are carried forward. The action
    // was due one day after it was raised, two days ago, which gives "1 overdue"; the RFI has no
    // due date. The owners are counted from "Apex" and from the RFI, whose owner name is "TBC" and
    // whose company is "Arch Ltd", which makes two.
    const QDateTime earlier = QDateTime::currentDateTime().addDays(-3);
    insertRecord(Json{{"category", "Action"}, {"title", "Fix hoarding"}, {"owner_name", "Apex"}, {"raised_at", iso(earlier)},
                      {"due_at", iso(earlier.addDays(1))}});
    insertRecord(Json{{"category", "RFI"}, {"title", "Window sizes"}, {"owner_name", "TBC"}, {"owner_company", "Arch Ltd"},
                      {"raised_at", iso(earlier)}});
    openSiteNotes({390, 844});
    createVisit(QStringLiteral("4"), QStringLiteral("Weekly progress"));
    ASSERT_TRUE(waitFor([&] { return cardTitles().size() == 1; }, 20000));
    tap(find(QStringLiteral("site-report-card")));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("site-report-detail")) != nullptr; }));
    auto* empty = find(QStringLiteral("site-meeting-notes-empty"));
    ASSERT_NE(empty, nullptr);
    auto* panel = find<MobileCarriedForwardPanel>(QStringLiteral("site-carried-panel"));
    ASSERT_NE(panel, nullptr);
    // The panel starts closed and shows only its summary line and counts; the matters themselves
    // come after a tap on its header.
    EXPECT_FALSE(panel->isExpanded());
    EXPECT_EQ(labelText(panel, QStringLiteral("site-carried-summary")), QStringLiteral("2 carried-forward items for this meeting."));
    EXPECT_EQ(labelText(panel, QStringLiteral("site-carried-owners")), QStringLiteral("2 owners"));
    EXPECT_EQ(labelText(panel, QStringLiteral("site-carried-overdue")), QStringLiteral("1 overdue"));
    shoot(QStringLiteral("mobile-site-report-detail-empty-390x844"));
    tap(find(QStringLiteral("site-carried-header")));
    EXPECT_TRUE(panel->isExpanded());
    EXPECT_EQ(labelText(panel, QStringLiteral("site-carried-toggle")), QStringLiteral("Hide \u25B2"));
    shoot(QStringLiteral("mobile-site-report-detail-expanded-390x844"));

    // Add Note opens the capture sheet for this visit; what it saves becomes the visit's note.
    click(QStringLiteral("site-report-add-note"));
    ASSERT_TRUE(waitFor([&] { return find<MobileCaptureSheet>(QString()) != nullptr || find(QStringLiteral("mobileCaptureTitle")); }));
    auto* title = find<MobileTextField>(QStringLiteral("mobileCaptureTitle"));
    ASSERT_NE(title, nullptr);
    QTest::keyClicks(title->lineEdit(), QStringLiteral("Gate left open"));
    click(QStringLiteral("mobileCaptureSave"));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("site-meeting-items")) != nullptr; }, 20000));
    // The capture sheet was given only a title, so the note falls under "Site Notes", the heading
    // for its category.
    EXPECT_EQ(labelText(find(QStringLiteral("site-meeting-group")), QStringLiteral("site-meeting-group-heading")),
              QStringLiteral("Site Notes"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("site-meeting-notes-count"))->text(), QStringLiteral("1"));
    shoot(QStringLiteral("mobile-site-report-detail-notes-390x844"));
    m_host->resize(1280, 800);
    QCoreApplication::processEvents();
    shoot(QStringLiteral("mobile-site-report-detail-notes-1280x800"));
    // Back to phone size, because the remaining steps and pictures are meant for the phone layout.
    m_host->resize(390, 844);
    QCoreApplication::processEvents();

    // A site note's sheet has no response panel; an RFI's has, and saves a response.
    tap(find(QStringLiteral("site-meeting-row")));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("mobile-record-detail")) != nullptr; }));
    EXPECT_EQ(find(QStringLiteral("mobile-site-response")), nullptr);
    shoot(QStringLiteral("mobile-record-sheet-site-note-390x844"));
    click(QStringLiteral("mobileSheetClose"));
    // The closed sheet has to be gone before the next one opens. find() returns the first visible
    // match, and with two sheets up it could return the wrong one.
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("mobile-record-detail")) == nullptr; }));

    tap(find(QStringLiteral("site-carried-header")));
    QWidget* rfiRow = nullptr;
    // The carried rows share one object name, so the RFI is recognised by the text of a label
    // inside its row.
    for (QWidget* row : shownAll(QStringLiteral("site-action-row"))) {
        for (QLabel* label : row->findChildren<QLabel*>()) {
            if (label->text() == u"Window sizes") {
                rfiRow = row;
            }
        }
    }
    ASSERT_NE(rfiRow, nullptr) << shownAll(QStringLiteral("site-action-row")).size();
    tap(rfiRow);
    // The text after the check is built only if the wait fails. It lists the top-level windows,
    // "+" for visible and "-" for hidden, and tells whether the tapped row was still visible and
    // how wide it was.
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("mobile-site-response")) != nullptr; })) << [&] {
        std::string names;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            names += w->objectName().toStdString() + (w->isVisible() ? "+ " : "- ");
        }
        return names + " row visible " + std::to_string(rfiRow->isVisible()) + " " + std::to_string(rfiRow->width());
    }();
    // The responder is filled in from the owner name as it stands, even when that is "TBC". The
    // client link behaves differently and passes such a name over.
    EXPECT_EQ(find<MobileTextField>(QStringLiteral("mobile-site-response-by"))->text(), QStringLiteral("TBC"));
    shoot(QStringLiteral("mobile-record-sheet-rfi-390x844"));
    // Saving with neither a comment nor a new status is turned down with a message and leaves the
    // sheet open. The single journal entry found at the end confirms that this first press stored
    // nothing.
    click(QStringLiteral("mobile-site-response-save"));
    EXPECT_TRUE(snackBarShows(QStringLiteral("Add a comment or change the status first.")));
    QTest::keyClicks(find<MobileTextField>(QStringLiteral("mobile-site-response-comment"))->textEdit(), QStringLiteral("Use 1200 wide"));
    click(QStringLiteral("mobile-site-response-save"));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("mobile-record-detail")) == nullptr; }, 20000));
    const Json answered = rows(QStringLiteral("title = 'Window sizes'"));
    ASSERT_EQ(answered[0]["client_journal"].size(), 1u);
    EXPECT_EQ(answered[0]["client_journal"][0]["comment"], "Use 1200 wide");
    EXPECT_EQ(answered[0]["client_journal"][0]["type"], "contractor");
}

TEST_F(MobileSiteNotesTest, recordSheetSavesResponsesDeletesOnlyWhenStoredAndChangesPhotos) {
    // Inserts the row and builds the item from what the database returned, so the sheet works on a
    // record that exists, with its actual id.
    const auto stored = [&](Json row) { return actions::ProjectActionItem::fromJson(insertRecord(std::move(row))); };
    const QString photo = QStringLiteral("data:image/jpeg;base64,/9j/AAAA");
    // Three things are set up at once: the same photo twice, to see that removing one leaves its
    // twin; a status the sheet does not offer; and an owner name that should appear as the
    // responder.
    const actions::ProjectActionItem rfi = stored(Json{{"category", "RFI"}, {"title", "Lintel size"}, {"reference", "RFI-004"},
                                                      {"status", "Logged only"}, {"owner_name", "Arch Ltd"},
                                                      {"photo_urls", Json::array({photo.toStdString(), photo.toStdString()})}});
    delete m_host;
    m_host = new QWidget();
    m_host->resize(390, 844);
    m_host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host));
    const auto openSheet = [&](const actions::ProjectActionItem& record, bool* closed) {
        *closed = false;
        // The record is passed by value and so lives in the coroutine's frame for as long as the
        // sheet is open. The flag is reset first, because the two sheets opened in this test share
        // it.
        return [](QWidget* context, ProviderContainer* on, actions::ProjectActionItem shown, bool* done) -> QCoro::Task<void> {
            co_await showRecordDetailSheet(context, *on, shown);
            *done = true;
        }(m_host, &m_container, record, closed);
    };
    // Looked up afresh on every use, as the sheet comes and goes during the test. A null result is
    // how the waits know it is not there.
    auto sheetOf = [&] { return find<MobileRecordDetailSheet>(QStringLiteral("mobile-record-detail")); };

    // Photos: three picked at once, then one of the two identical ones removed.
    auto picker = std::make_shared<corvane::testing::ScriptedPhotoPicker>();
    // One entry in the list is one visit to the picker, here with three images. A single press on
    // add therefore takes the record from 2 photos to 5.
    picker->picks.push_back({corvane::testing::plainJpeg(Qt::red, {40, 30}, QStringLiteral("a.jpg")),
                             corvane::testing::plainJpeg(Qt::green, {40, 30}, QStringLiteral("b.jpg")),
                             corvane::testing::plainJpeg(Qt::blue, {40, 30}, QStringLiteral("c.jpg"))});
    ImagePicker::install(picker);
    bool closed = false;
    auto first = openSheet(rfi, &closed);
    ASSERT_TRUE(waitFor([&] { return sheetOf() != nullptr; }));
    EXPECT_EQ(sheetOf()->status(), QStringLiteral("Open")) << "a status outside the six opens as Open";
    EXPECT_EQ(sheetOf()->responderText(), QStringLiteral("Arch Ltd"));
    shoot(QStringLiteral("mobile-record-sheet-photos-390x844"));
    click(QStringLiteral("mobile-evidence-add"));
    EXPECT_TRUE(snackBarShows(QStringLiteral("3 photos added to RFI-004.")));
    ASSERT_TRUE(waitFor([&] { return sheetOf() && sheetOf()->item().photoUrls.size() == 5; }));
    // The sheet and the stored row are waited for separately, since either may be updated first.
    // The next step removes a photo and must start from five in both.
    ASSERT_TRUE(waitFor([&] { return rows(QStringLiteral("title = 'Lintel size'"))[0]["photo_urls"].size() == 5u; }));
    // The first visible remove button belongs to one of the photos shown. Five become four, and
    // exactly one copy of the doubled photo must be left. Removal by value would take both copies
    // and leave three.
    click(QStringLiteral("mobile-evidence-remove"));
    ASSERT_TRUE(waitFor([&] { return rows(QStringLiteral("title = 'Lintel size'"))[0]["photo_urls"].size() == 4u; }));
    ASSERT_TRUE(waitFor([&] { return sheetOf() && sheetOf()->item().photoUrls.size() == 4; }));
    EXPECT_EQ(sheetOf()->item().photoUrls.count(photo), 1) << "only one of the two identical photos removed";

    // No comment and the status unchanged: nothing is saved. Then "Open" is saved with the default comment.
    const actions::ProjectActionItem shown = sheetOf()->item();
    click(QStringLiteral("mobile-site-response-save"));
    ASSERT_TRUE(waitFor([&] { return closed; }, 20000)) << "Open differs from the stored Logged only";
    EXPECT_TRUE(snackBarShows(QStringLiteral("RFI-004 updated.")));
    const Json answered = rows(QStringLiteral("title = 'Lintel size'"))[0];
    EXPECT_EQ(answered["status"], "Open");
    EXPECT_EQ(answered["client_journal"].back()["comment"], "Status updated on site to Open.");
    // Open is not a closing status, so saving it must not set a closing time.
    EXPECT_TRUE(answered["closed_at"].is_null());

    // A refused delete keeps the record and the sheet; an accepted one removes it.
    const actions::ProjectActionItem latest = actions::ProjectActionItem::fromJson(answered);
    auto second = openSheet(latest, &closed);
    ASSERT_TRUE(waitFor([&] { return sheetOf() != nullptr; }));
    click(QStringLiteral("mobile-site-response-save"));
    EXPECT_TRUE(snackBarShows(QStringLiteral("Add a comment or change the status first.")));
    refuse(QStringLiteral("DELETE"));
    click(QStringLiteral("mobile-record-delete"));
    // The dialog is looked for from the sheet's window and not from m_host, because it is opened
    // from the sheet.
    QWidget* dialog = waitForDialog(sheetOf()->window(), "mobileRecordDelete");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(labelText(dialog, QStringLiteral("mobileRecordDeleteMessage")),
              QStringLiteral("This removes RFI-004 from the mobile workflow and desktop registers. Use this only when it is no longer required."));
    saveScreenshotOver(m_host, dialog, QStringLiteral("mobile-record-delete-dialog-390x844"));
    QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("mobileRecordDeleteConfirm")), Qt::LeftButton);
    EXPECT_TRUE(snackBarShows(QStringLiteral("Unable to delete the record. Please try again.")));
    // After the refusal the sheet is still open, the button has its normal text back and the row
    // is still stored, so the deletion can be tried again from the same sheet.
    EXPECT_FALSE(closed);
    EXPECT_EQ(buttonText(QStringLiteral("mobile-record-delete")), QStringLiteral("Delete Record"));
    EXPECT_EQ(rows(QStringLiteral("title = 'Lintel size'")).size(), 1u);
    m_fixture.execute(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON project_action_items;").arg(refusal()));
    // The same sheet and button are used once the trigger is gone. This time the sheet closes by
    // itself, and only after that is the row expected to be missing.
    click(QStringLiteral("mobile-record-delete"));
    dialog = waitForDialog(sheetOf()->window(), "mobileRecordDelete");
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("mobileRecordDeleteConfirm")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return closed; }, 20000));
    EXPECT_TRUE(snackBarShows(QStringLiteral("RFI-004 deleted.")));
    EXPECT_EQ(rows(QStringLiteral("title = 'Lintel size'")).size(), 0u);
}

// The record is created through the working backend, and only the sheet runs on a client that
// cannot reach the service. To the user a queued response looks like a saved one: the sheet closes
// with the usual "updated" message, and the comment waits in the queue.
TEST_F(MobileSiteNotesTest, responseWithTheServiceUnreachableIsQueuedAndClosesTheSheet) {
    const actions::ProjectActionItem action =
        actions::ProjectActionItem::fromJson(insertRecord(Json{{"category", "Action"}, {"title", "Fix hoarding"}, {"reference", "ACT-002"}}));
    backend::SupabaseClientOptions options;
    options.url = QUrl(QStringLiteral("http://127.0.0.1:9"));
    options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    backend::SupabaseClient unreachable(options);
    ProviderContainer offline;
    corvane::testing::actAsWorkspaceMember(offline, unreachable, m_owner, {m_workspace, QStringLiteral("Acme"), {}, {}});
    offline.overrideWithValue(actions::connectivityProvider, std::shared_ptr<Connectivity>(m_network));
    auto queue = offline.read(actions::offlineActionQueueProvider);
    async::runToCompletion(queue->initialise(), 30s);
    delete m_host;
    m_host = new QWidget();
    m_host->resize(390, 844);
    m_host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host));
    bool closed = false;
    // As with the visit sheet, everything is passed as a parameter so that it lives in the
    // coroutine's frame, and the flag is set once the sheet has closed.
    auto task = [](QWidget* context, ProviderContainer* on, actions::ProjectActionItem shown, bool* done) -> QCoro::Task<void> {
        co_await showRecordDetailSheet(context, *on, shown);
        *done = true;
    }(m_host, &offline, action, &closed);
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("mobile-site-response-comment")) != nullptr; }));
    QTest::keyClicks(find<MobileTextField>(QStringLiteral("mobile-site-response-comment"))->textEdit(), QStringLiteral("Done on site"));
    click(QStringLiteral("mobile-site-response-save"));
    ASSERT_TRUE(waitFor([&] { return closed; }, 30000));
    EXPECT_TRUE(snackBarShows(QStringLiteral("ACT-002 updated.")));
    ASSERT_EQ(queue->pendingCount(), 1);
    EXPECT_EQ(queue->pendingWrites().first().item.clientJournal.last()["comment"], "Done on site");
    // The sheet's host is destroyed while the local container and client still exist, and is then
    // set to null for TearDown.
    delete m_host;
    m_host = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(MobileSiteNotesTest, healthAndSafetySheetShowsItsAssessmentAsAReviewUpdate) {
    // The record's only journal entry is of type "health-safety-meta" and holds a score, with
    // neither comment nor status. The history has to show it under the neutral label "Review
    // update".
    const actions::ProjectActionItem hs = actions::ProjectActionItem::fromJson(insertRecord(
        Json{{"category", "H&S"}, {"title", "Edge protection check"}, {"reference", "HS-001"}, {"details", "Level 2 east edge"},
             {"client_journal", Json::array({Json{{"type", "health-safety-meta"}, {"score", 85}}})}}));
    delete m_host;
    m_host = new QWidget();
    m_host->resize(390, 844);
    m_host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host));
    // No flag is needed here: the end of the sheet is seen by its widget no longer being found.
    auto task = [](QWidget* context, ProviderContainer* on, actions::ProjectActionItem shown) -> QCoro::Task<void> {
        co_await showRecordDetailSheet(context, *on, shown);
    }(m_host, &m_container, hs);
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("mobile-record-history")) != nullptr; }));
    const QList<QLabel*> labels = find(QStringLiteral("mobile-record-history"))->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel* label) { return label->text() == u"Review update"; }));
    // Health and safety records can be answered, so the response panel is present, as it is for an
    // RFI and unlike a site note.
    EXPECT_NE(find(QStringLiteral("mobile-site-response")), nullptr);
    shoot(QStringLiteral("mobile-record-sheet-hs-390x844"));
    click(QStringLiteral("mobileSheetClose"));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("mobile-record-detail")) == nullptr; }));
}

// The rows show which rule wins. Approved and two days late reads "Overdue" in red, so approval
// does not stop the due date from counting. Closed, or signed off by the client, does stop it: the
// status text stays and turns green. A matter that is neither late nor settled is yellow.
TEST(MobileActionStatusChipTest, overdueOutranksResolvedAndSettledMattersShowGreen) {
    struct Case {
        const char* status;
        QString clientStatus;
        // Days added to the present moment, so -2 is two days late and 3 is still to come. With 0
        // the item is due right now and must not yet read as overdue.
        int dueInDays;
        QString text;
        QColor colour;
    };
    const QList<Case> cases{
        {"Approved", "Pending", -2, "Overdue", QColor(0xFF4D4F)},
        {"Closed", "Pending", -2, "Closed", QColor(0x22C55E)},
        {"Approved", "Pending", 3, "Approved", QColor(0x22C55E)},
        {"Open", "Signed off", -2, "Open", QColor(0x22C55E)},
        {"Open", "Pending", 3, "Open", QColor(0xFACC15)},
        {"Response provided", "Pending", 0, "Response provided", QColor(0xFACC15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        actions::ProjectActionItem item;
        item.status = QString::fromLatin1(c.status);
        item.clientStatus = c.clientStatus;
        item.dueAt = DateTime::fromQDateTime(QDateTime::currentDateTime().addDays(c.dueInDays));
        EXPECT_EQ(mobileActionStatusText(item), c.text);
        EXPECT_EQ(mobileActionStatusColour(item), c.colour);
    }
}

// A list longer than the phone's screen under an "Add Note" bar, at rest and scrolled to its end.
TEST(MobileFloatingFooterHostTest, noHeadingTheListShowsStandsUnderTheBarAndItsLastHeadingScrollsWholeAboveIt) {
    // Thirty headings of at least 40 pixels need 1200 pixels or more, while the window is 844
    // high. The column therefore has to scroll, which both halves of the test depend on.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    QList<QLabel*> headings;
    for (int n = 1; n <= 30; ++n) {
        headings << new QLabel(QStringLiteral("Heading %1").arg(n));
        headings.back()->setMinimumHeight(40);
        column->addWidget(headings.back());
    }
    auto* add = new MobilePrimaryButton(QStringLiteral("Add Note"), QStringLiteral("+"), [] {}, {});
    QWidget window;
    window.resize(390, 844);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* host = new MobileFloatingFooterHost(buildMobileScrollingColumn(content, 820, 24, nullptr), add);
    layout->addWidget(host);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Names the headings of which some visible part overlaps the bar. Headings scrolled out of
    // view have an empty visible region and are skipped. The rest are mapped into the host's
    // coordinates, so they can be compared with the bar's geometry. Returning the names instead of
    // a yes or no makes a failure say which headings are hidden.
    const auto headingsUnderTheBar = [&] {
        QStringList under;
        for (QLabel* heading : headings) {
            const QRect shown = heading->visibleRegion().boundingRect();
            if (!shown.isEmpty() && QRect(heading->mapTo(host, shown.topLeft()), shown.size()).intersects(add->geometry())) {
                under << heading->text();
            }
        }
        return under.join(QStringLiteral(", ")).toStdString();
    };
    EXPECT_EQ(headingsUnderTheBar(), "");

    auto* scroll = host->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // Scrolled as far as it goes. The space kept below the last heading must be enough to lift it
    // clear of the bar.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    EXPECT_EQ(headingsUnderTheBar(), "");
    QLabel* last = headings.back();
    EXPECT_EQ(last->visibleRegion().boundingRect(), last->rect()) << "the last heading shows whole";
    // The point just below the heading's last row must still lie above the bar's upper edge, so
    // touching it is not enough.
    EXPECT_LT(last->mapTo(host, QPoint(0, last->height())).y(), add->geometry().top());
}

// Stands in for the preview window: it reports itself as present, keeps every request and answers
// true at once, so producing the PDF does not wait for a user. The number of requests kept shows
// how often a review was asked for.
class RecordingSiteNotesPreview final : public PdfPreviewHost {
public:
    bool isMounted() const override { return true; }
    QCoro::Task<std::optional<bool>> showReview(PdfReviewRequest request) override {
        shown.push_back(request);
        co_return true;
    }
    std::vector<PdfReviewRequest> shown;
};

TEST_F(MobileSiteNotesTest, siteNotesPdfHoldsTheNotesAndCarriedMattersAndIsRegisteredOnce) {
    auto preview = std::make_shared<RecordingSiteNotesPreview>();
    PdfOutputPreviewScope previewScope(preview);
    backend::SupabaseClientOptions options;
    options.url = QUrl(BackendEnvironment::get().url);
    options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    // The export log is loaded below with a project id and no client, so it needs the process-wide
    // client. This one acts with the owner's token, captured by value because the client asks for
    // it later. The client is handed over by move, and the flag tells TearDown to clear it.
    auto global = std::make_unique<backend::SupabaseClient>(options);
    const QString token = QString::fromLatin1(m_owner.token);
    global->core()->setAccessTokenSource([token]() -> QCoro::Task<QString> { co_return token; });
    backend::setSupabase(std::move(global));
    m_usesGlobalClient = true;
    // The shared builder that makes the site visit notes is plugged into the mobile screen, so the
    // bytes examined below are those of a finished PDF.
    registerMobileSiteNotesPdfBuilder(reports::buildSharedSiteVisitNotesPdf);

    const QDateTime day = QDateTime::currentDateTime();
    const auto stored = [&](Json row) { return actions::ProjectActionItem::fromJson(insertRecord(std::move(row))); };
    // The visit is raised today. The site note carries its tag and so belongs to it, while the
    // action was raised a week earlier without a tag and so is carried forward. That gives one
    // item in each list, and a title from each is later looked for in the PDF.
    const actions::ProjectActionItem report = stored(Json{{"category", "Site meeting report"}, {"title", "Week 9 - Progress meeting"},
                                                          {"tags", Json::array({"mobile", "site-report"})}, {"raised_at", iso(day)}});
    stored(Json{{"category", "Site note"}, {"title", "Scaffold tie missing"}, {"owner_name", "Apex"},
                {"tags", Json::array({("site-report:" + report.id).toStdString()})}});
    stored(Json{{"category", "Action"}, {"title", "Clear the access road"}, {"owner_name", "Groundworks Ltd"},
                {"raised_at", iso(day.addDays(-7))}, {"created_at", iso(day.addDays(-7))}});
    const QList<actions::ProjectActionItem> records =
        async::runToCompletion(m_container.read(actions::projectActionItemsRepositoryProvider)->listForProject(m_project), 30s);
    const QList<actions::ProjectActionItem> notes = siteReportItems(records, report);
    const QList<actions::ProjectActionItem> carried = carriedForwardItems(records, report);
    ASSERT_EQ(notes.size(), 1);
    ASSERT_EQ(carried.size(), 1);
    const projects::Project project =
        projects::Project::fromJson(m_fixture.sql(QStringLiteral("SELECT * FROM projects WHERE id = $1::uuid"), {m_project}).at(0));

    const QByteArray bytes =
        async::runToCompletion(printMobileSiteRecordsReport(m_container, project, notes, carried, report), 60s);
    // Starts at -1 so that a check which never ran cannot pass for the 0 that qpdf returns when it
    // finds nothing wrong.
    int exitCode = -1;
    const QString check = corvane::testing::popplerOutput(QStringLiteral("qpdf"), {QStringLiteral("--check")}, bytes, &exitCode);
    EXPECT_EQ(exitCode, 0) << check.toStdString();
    // Runs of spaces and line breaks become single spaces, so a title that the layout broke over
    // two lines is still found.
    const QString text = corvane::testing::popplerOutput(QStringLiteral("pdftotext"), {}, bytes).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Scaffold tie missing"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Clear the access road"))) << text.toStdString();
    // The document reads from the buffer when it renders, so the buffer must outlive it. Being
    // declared first, it is destroyed last.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    ASSERT_GE(document.pageCount(), 1);
    const QString folder = qEnvironmentVariable("CORVANE_SCREENSHOT_DIR", QStringLiteral("/tmp/corvane-screenshots"));
    QDir().mkpath(folder);
    EXPECT_TRUE(document.render(0, QSize(595, 842)).save(folder + QStringLiteral("/mobile-site-notes-pdf-page-1.png")));

    // One review request and one log entry for one print. The log takes its file name from the
    // project, "Elm Court" becoming "elm-court", and its reference from the visit's title.
    ASSERT_EQ(preview->shown.size(), 1u);
    const QList<issued_documents::ReportExportLogEntry> issued =
        async::runToCompletion(issued_documents::loadReportExportLog(m_project), 30s);
    ASSERT_EQ(issued.size(), 1);
    EXPECT_EQ(issued.front().fileName(), QStringLiteral("elm-court-site-notes.pdf"));
    EXPECT_EQ(issued.front().reportType(), QStringLiteral("Site Notes Report"));
    EXPECT_EQ(issued.front().reference(), QStringLiteral("Week 9 - Progress meeting"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
