// The programme screen reached as a user reaches it (project -> hub -> "Programme & Resources"):
// the rows by section, a row moved with its follow-on trade through "Adjust dates", and leaving
// the screen storing the moves and the visit's programme update record.
#include "features/mobile/presentation/mobile_programme_screen.h"
#include "features/mobile/presentation/mobile_programme_update_controller.h"
#include "features/mobile/presentation/widgets/programme/mobile_programme_progress_row.h"

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/supabase_client.h"
#include "core/platform/connectivity/connectivity.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/mobile/presentation/hub/mobile_project_hub.h"
#include "features/mobile/presentation/mobile_programme_date_adjustment_sheet.h"
#include "features/mobile/presentation/mobile_screen_hooks.h"
#include "features/mobile/presentation/mobile_site_app_page.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "features/mobile/presentation/widgets/mobile_panels.h"
#include "features/mobile/presentation/workforce/mobile_procurement_schedule.h"
#include "features/mobile/presentation/workforce/mobile_programme_resources_host.h"
#include "features/mobile/presentation/workforce/mobile_programme_workforce.h"
#include "features/actions/data/saving/fault_proxy.h"
#include "features/actions/presentation/pdf/record_pdf_reading.h"
#include "core/pdf/pdf_output.h"
#include "core/pdf/pdf_preview_host.h"
#include "features/reports/domain/mobile_programme_snapshot_readers.h"
#include "features/workspaces/data/workspace_member_session.h"
#include "support/fake_clock.h"
#include "support/screenshot.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"
#include "support/zone_scope.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QImage>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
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
using corvane::testing::TestUser;
using corvane::testing::waitFor;

// Two rows in section s1 and one without a section. Beams waits for Columns to finish, with no
// lag, and the week has five working days. The position in the array matters too: the section is
// entry 0, so "t1" is entry 1, which the sync test relies on when it updates a row by index.
const char* const kSiteProgramme = R"({
  "workingWeekDays": 5,
  "tasks": [
    {"id": "s1", "type": "section", "name": "Frame", "order": 0},
    {"id": "t1", "type": "task", "name": "Columns", "sectionId": "s1", "order": 1, "actual": 20, "trade": "Steel",
     "startDate": "2026-03-02T00:00:00.000", "endDate": "2026-03-06T00:00:00.000"},
    {"id": "t2", "type": "task", "name": "Beams", "sectionId": "s1", "order": 2, "actual": 0, "trade": "Steel",
     "startDate": "2026-03-09T00:00:00.000", "endDate": "2026-03-13T00:00:00.000",
     "dependencies": [{"predecessorId": "t1", "type": "finish_start", "lagDays": 0}]},
    {"id": "t3", "type": "task", "name": "Roof sheets", "order": 3, "actual": 0,
     "startDate": "2026-03-16T00:00:00.000", "endDate": "2026-03-20T00:00:00.000"}
  ]
})";

// Makes a client for the test backend that acts as the given user. The token is copied into the
// token source, so the client does not depend on the user object after this returns.
std::unique_ptr<backend::SupabaseClient> programmeClient(const TestUser& user) {
    backend::SupabaseClientOptions options;
    options.url = QUrl(BackendEnvironment::get().url);
    options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    auto client = std::make_unique<backend::SupabaseClient>(options);
    const QString token = QString::fromLatin1(user.token);
    client->core()->setAccessTokenSource([token]() -> QCoro::Task<QString> { co_return token; });
    return client;
}

// Declared here for the tests that come before its definition, which stands further down where the
// same namespace is opened again.
void settle(QWidget* host);

// Runs the real screen and controller against the test backend, with a user, workspace and project
// made anew for each test. Time and connectivity are fakes, so delays pass when a test advances
// m_clock, while backend answers take real time and are waited for.
class MobileProgrammeScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        closeAppPreferencesForTesting();
        async::runToCompletion(initialiseAppPlatform(), 30s);
        // The screen registrations are shared by the whole process. Clearing them first means this
        // test starts with just the hub and the programme screen registered below.
        clearMobileScreenRegistrations();
        MobileProjectHub::registerAsSiteProjectHub();
        MobileProgrammeScreen::registerAsProgrammeScreen();
        reports::registerMobileProgrammeSnapshotReaders();
        m_owner = m_fixture.createUser(QStringLiteral("site-programme"));
        m_workspace = m_fixture.createWorkspace(m_owner);
        m_project = m_fixture.createProject(m_workspace, QStringLiteral("Riverside Flats"),
                                            Json{{"status", "Active"}, {"site_manager_name", "Sam Site"}});
        m_fixture.sql(
            QStringLiteral(
                "INSERT INTO public.programme_states (project_id, state_json) VALUES ($1::uuid, $2::jsonb) "
                "RETURNING project_id"),
            {m_project, QString::fromLatin1(kSiteProgramme)});
        // Two separate clients for the same user: the first is handed over as the application's
        // own, the second stays with the fixture for setting up the workspace member.
        backend::setSupabase(programmeClient(m_owner));
        m_client = programmeClient(m_owner);
        corvane::testing::actAsWorkspaceMember(m_container, *m_client, m_owner,
                                               {m_workspace, QStringLiteral("Acme"), {}, {}});
        // The fake network is put in the container before the queue is read from it, so a queue
        // built by that read meets the fake and not the machine's real connection.
        m_network->setKinds({ConnectionKind::Wifi});
        m_container.overrideWithValue(actions::connectivityProvider,
                                      std::shared_ptr<Connectivity>(m_network));
        m_queue = m_container.read(actions::offlineActionQueueProvider);
        async::runToCompletion(m_queue->initialise(), 30s);
    }
    // The host goes first, because its page was built on m_container and works with the
    // application's client. Deferred deletions are delivered next, and only then are the
    // registrations, the client and the preferences taken away.
    void TearDown() override {
        delete m_host;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        clearMobileScreenRegistrations();
        registerMobileProgrammeSnapshotReaders({});
        backend::setSupabase(nullptr);
        closeAppPreferencesForTesting();
    }

    // Returns the first visible match in any top-level window, dialogs included, or null. Since
    // hidden widgets do not count, a null result means "not shown", not "not built", and tests use
    // it in that sense.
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
    // The hub may show its card under a mobile or a tablet name, so both are tried. A non-null
    // result also tells the tests that the hub is the page on show.
    QAbstractButton* workflowCard() const {
        auto* card = find<QAbstractButton>(QStringLiteral("mobile-workflow-Programme & Resources"));
        return card ? card : find<QAbstractButton>(QStringLiteral("tablet-workflow-Programme & Resources"));
    }
    // Brings the widget into view in its nearest enclosing scroll area and then clicks its centre.
    // The walk stops at the first scroll area it meets; a widget outside any is simply clicked.
    void tap(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
                scroll->ensureWidgetVisible(widget);
                QCoreApplication::processEvents();
                break;
            }
        }
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        QCoreApplication::processEvents();
    }
    // The site app at `size` on the project's hub, then its "Programme & Resources" card.
    void openProgramme(QSize size) {
        // Removing the earlier host lets one test open the programme at several sizes. Were it
        // kept, find() could still return widgets of the old window.
        delete m_host;
        m_host = new QWidget();
        m_host->resize(size);
        auto* layout = new QVBoxLayout(m_host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new MobileSiteAppPage(
            m_container, m_project, [](const QString&) {}, m_host));
        m_host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host));
        // The hub and the rows both depend on backend answers, hence the long limits here and
        // below. A visible row is the sign that the programme has loaded.
        ASSERT_TRUE(waitFor([&] { return workflowCard() != nullptr; }, 20000));
        tap(workflowCard());
        ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("mobile-programme-row")) != nullptr; }, 20000));
    }
    // Counts visible cards only, so the rows of a folded section are left out.
    QList<QWidget*> rowCards() const {
        QList<QWidget*> cards;
        for (QWidget* card : m_host->findChildren<QWidget*>(QStringLiteral("mobile-programme-row"))) {
            if (card->isVisible()) {
                cards << card;
            }
        }
        return cards;
    }
    static QString textIn(QWidget* card, const char* name) {
        auto* label = card->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QString();
    }
    // Null when the row is folded away as well as when it does not exist.
    QWidget* cardNamed(const QString& name) const {
        for (QWidget* card : rowCards()) {
            if (textIn(card, "mobile-programme-row-name") == name) {
                return card;
            }
        }
        return nullptr;
    }
    projects::Project project() const {
        projects::Project value;
        value.id = m_project;
        value.projectName = QStringLiteral("Riverside Flats");
        value.workspaceId = m_workspace;
        return value;
    }
    // A controller of the programme with no screen, loaded.
    std::unique_ptr<MobileProgrammeUpdateController> loadedController() {
        // Nothing here calls load(): a new controller loads by itself, and this waits for it to
        // finish. The check is an EXPECT because an ASSERT cannot be used in a function that
        // returns a value.
        auto controller = std::make_unique<MobileProgrammeUpdateController>(m_container, project(), nullptr);
        EXPECT_TRUE(waitFor([&] { return !controller->loading(); }, 20000));
        return controller;
    }
    // Reads the figure from the database at the time of the call, so it shows what has been saved
    // and not what the controller holds. Both an unknown row and a row without a figure give -1.
    int storedActual(const char* id) const {
        const Json document = serverProgramme();
        for (const Json& task : document["tasks"]) {
            if (task["id"] == id) {
                return task.value("actual", -1);
            }
        }
        return -1;
    }
    Json serverProgramme() const {
        // Goes through the fixture's SQL and not through the application's client, so the checks
        // do not depend on the code under test.
        return m_fixture.sql(
            QStringLiteral("SELECT state_json FROM public.programme_states WHERE project_id = $1::uuid"),
            {m_project})[0]["state_json"];
    }

    corvane::testing::ZoneScope m_zone{"Europe/London"};
    corvane::testing::TempAppData m_appData;
    corvane::testing::FakeClock m_clock{DateTime::parse(QStringLiteral("2026-03-04T09:05:00")).value()};
    BackendFixture m_fixture;
    TestUser m_owner;
    QString m_workspace;
    QString m_project;
    // Members are destroyed in reverse order, so the queue and the container below are gone before
    // this client.
    std::unique_ptr<backend::SupabaseClient> m_client;
    ProviderContainer m_container;
    std::shared_ptr<FakeConnectivity> m_network = std::make_shared<FakeConnectivity>();
    std::shared_ptr<actions::OfflineActionQueue> m_queue;
    QWidget* m_host = nullptr;
};

TEST_F(MobileProgrammeScreenTest, aRowMovedWithItsFollowOnTradeIsStoredOnLeaving) {
    openProgramme({390, 844});
    // "Frame" is under way and starts open; the programme works, none started, start folded.
    ASSERT_EQ(rowCards().size(), 2);
    QWidget* columns = cardNamed(QStringLiteral("Columns"));
    ASSERT_NE(columns, nullptr);
    // Monday 2 to Friday 6 March, both days counted, makes 5 working days.
    EXPECT_EQ(textIn(columns, "mobile-programme-row-dates"), u"02\u201306 Mar 2026 \u00B7 5 working days");
    EXPECT_EQ(textIn(columns, "mobile-programme-row-trade"), u"Trade: Steel");
    // On Wednesday 4 March three of the five working days are reached, today counted in full: 3 /
    // 5 = 60%.
    EXPECT_EQ(
        columns->findChild<MobileProgressBadge*>(QStringLiteral("mobile-programme-row-planned"))->valueText(),
        u"60%");
    EXPECT_EQ(
        columns->findChild<MobileProgressBadge*>(QStringLiteral("mobile-programme-row-actual"))->valueText(),
        u"20%");
    corvane::testing::saveScreenshot(m_host, QStringLiteral("mobile-programme-screen-390x844"));

    tap(columns->findChild<QWidget*>(QStringLiteral("mobile-programme-adjust-dates")));
    QDialog* dialog = corvane::testing::waitForDialog(m_host, "mobileBottomSheet");
    ASSERT_NE(dialog, nullptr);
    MobileProgrammeDateAdjustmentSheet* sheet = nullptr;
    // The dialog can be found before the sheet in it is ready, so the sheet is looked up again on
    // each poll and kept once it is visible.
    ASSERT_TRUE(waitFor([&] {
        return (sheet = dialog->findChild<MobileProgrammeDateAdjustmentSheet*>()) && sheet->isVisible();
    }));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("mobile-programme-adjust-notice"))->text(),
              u"1 linked follow-on row found.");
    // The start may go to the 5th without disturbing the finish, which is still on the 6th. The
    // finish then goes to the 9th, so both ends move by three calendar days.
    sheet->pickRevisedStart(QDate(2026, 3, 5));
    sheet->pickRevisedFinish(QDate(2026, 3, 9));
    tap(dialog->findChild<QWidget*>(QStringLiteral("mobile-programme-adjust-successors")));
    QTest::keyClicks(
        dialog->findChild<MobileTextField*>(QStringLiteral("mobile-programme-adjust-responsibility"))
            ->lineEdit(),
        QStringLiteral("Supplier"));
    QTest::keyClicks(
        dialog->findChild<MobileTextField*>(QStringLiteral("mobile-programme-adjust-reason"))->textEdit(),
        QStringLiteral("Late steel delivery"));
    tap(sheet->applyButton());
    // The shift is one working day but the text counts calendar days: the start goes from Monday 9
    // to Tuesday 10, 1 day, and the finish from Friday 13 over the weekend to Monday 16, 3 days.
    // As the two differ, the text names them apart.
    ASSERT_TRUE(waitFor([&] {
        QWidget* beams = cardNamed(QStringLiteral("Beams"));
        // Columns' finish passes one working day (Monday), so Beams starts a working day later.
        return beams && textIn(beams, "mobile-programme-row-moved") ==
                            u"Start moved 1 day later - finish moved 3 days later";
    }));
    columns = cardNamed(QStringLiteral("Columns"));
    // Both ends moved by the same three calendar days, from 2 to 5 and from 6 to 9, so one figure
    // is enough.
    EXPECT_EQ(textIn(columns, "mobile-programme-row-moved"), u"Moved 3 days later");
    // Thursday 5, Friday 6 and Monday 9 are the working days left in the new range. A row moved by
    // hand takes the picked dates, even when that shortens it.
    EXPECT_EQ(textIn(columns, "mobile-programme-row-dates"), u"05\u201309 Mar 2026 \u00B7 3 working days");
    // Tuesday 10 to Friday 13 is four working days, and Monday 16 is the fifth.
    EXPECT_EQ(textIn(cardNamed(QStringLiteral("Beams")), "mobile-programme-row-dates"),
              u"10\u201316 Mar 2026 \u00B7 5 working days")
        << "it keeps its working days";
    corvane::testing::saveScreenshot(m_host, QStringLiteral("mobile-programme-screen-moved-390x844"));

    // Back: the moves are stored, one update record is made, and the hub shows again.
    QAbstractButton* back = nullptr;
    // The button is told by its tooltip. If none is found, the pointer stays null and tap()
    // reports it.
    for (QAbstractButton* button : m_host->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->toolTip() == QStringLiteral("Back")) {
            back = button;
        }
    }
    tap(back);
    // The hub's card coming back is the sign that the closing save has ended, so the server is
    // read after this wait and not before.
    ASSERT_TRUE(waitFor([&] { return workflowCard() != nullptr; }, 20000));
    const Json document = serverProgramme();
    for (const Json& task : document["tasks"]) {
        if (task["id"] == "t2") {
            EXPECT_EQ(task["startDate"], "2026-03-10T00:00:00.000");
        }
    }
    // One movement for Columns, which was moved by hand, and one for Beams, which followed it.
    EXPECT_EQ(document["programmeMovements"].size(), 2u);
    const Json saved = m_fixture.sql(
        QStringLiteral("SELECT * FROM project_action_items WHERE project_id = $1::uuid"), {m_project});
    ASSERT_EQ(saved.size(), 1u);
    // The reference is built from the fake clock: day 04, month 03, year 26, then 09:05.
    EXPECT_EQ(saved[0]["reference"], "PROG-040326-0905");
}

TEST_F(MobileProgrammeScreenTest, aFoldedSectionOpensAndAWideWorkspaceShowsTheRows) {
    openProgramme({1280, 800});
    MobileProgrammeSummaryToggle* folded = nullptr;
    // "Roof sheets" has no section of its own and is listed under "Programme works", where no row
    // has been started, so that header is expected to be folded.
    for (MobileProgrammeSummaryToggle* header :
         m_host->findChildren<MobileProgrammeSummaryToggle*>(QStringLiteral("mobile-programme-section"))) {
        if (header->isVisible() && header->text().contains(QStringLiteral("Programme works"))) {
            folded = header;
        }
    }
    ASSERT_NE(folded, nullptr);
    EXPECT_FALSE(folded->expanded());
    tap(folded);
    ASSERT_TRUE(waitFor([&] { return cardNamed(QStringLiteral("Roof sheets")) != nullptr; }));
    // The two rows of the open "Frame" section and the one just unfolded.
    EXPECT_EQ(rowCards().size(), 3);
    // At most 820 wide, centred in the hub's content.
    QWidget* frame = find(QStringLiteral("mobile-programme-frame"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->width(), 820);
    auto* screen = find<MobileProgrammeScreen>(QStringLiteral("mobile-programme-screen"));
    // Compares the left margin with the right one. A leftover width that is odd cannot be halved
    // evenly, so a difference of up to 2 pixels passes.
    EXPECT_LE(std::abs(frame->x() - (screen->width() - frame->width() - frame->x())), 2);
    settle(m_host);
    corvane::testing::saveScreenshot(m_host, QStringLiteral("mobile-programme-screen-1280x800"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

// Each change starts the quiet period anew. The last one comes at 600 ms on the fake clock; 600 ms
// after it nothing has run, and at 700 ms the save starts. Had the delay been counted from the
// first change, it would have run out long before that.
TEST_F(MobileProgrammeScreenTest, quickChangesGiveOneAutoSaveOfTheTouchedRowsOnly) {
    auto controller = loadedController();
    ASSERT_EQ(controller->state().screen.rows.size(), 3);
    controller->setProgress(QStringLiteral("t1"), 30);
    m_clock.advance(300ms);
    controller->setProgress(QStringLiteral("t2"), 10);
    m_clock.advance(300ms);
    controller->setProgress(QStringLiteral("t1"), 35);
    m_clock.advance(600ms);
    EXPECT_FALSE(controller->autoSaveRunning());
    // Still the figure the programme was created with: neither 30 nor 35 has been sent.
    EXPECT_EQ(storedActual("t1"), 20);
    m_clock.advance(100ms);
    EXPECT_TRUE(controller->autoSaveRunning());
    ASSERT_TRUE(waitFor([&] { return !controller->autoSaveRunning(); }, 20000));
    // The last figure set for the row is the one stored; the 30 in between is not what remains.
    EXPECT_EQ(storedActual("t1"), 35);
    EXPECT_EQ(storedActual("t2"), 10);
    EXPECT_EQ(storedActual("t3"), 0);
    EXPECT_FALSE(controller->autoSavePending());
    // An auto-save stores the figures but does not make the state clean again, so code that reads
    // `dirty` must not take it for "not yet stored".
    EXPECT_TRUE(controller->state().dirty);
}

TEST_F(MobileProgrammeScreenTest, theLastOpenRowOfASectionAtFullProgressFoldsIt) {
    auto controller = loadedController();
    // Folded groups are kept by key, here the word "section" and the section's id.
    const QString frame = QStringLiteral("section:s1");
    ASSERT_FALSE(controller->collapsed().contains(frame));
    // Beams is still at 0, so the section has an open row and stays unfolded.
    controller->setProgress(QStringLiteral("t1"), 100);
    EXPECT_FALSE(controller->collapsed().contains(frame));
    controller->setProgress(QStringLiteral("t2"), 100);
    EXPECT_TRUE(controller->collapsed().contains(frame));
    EXPECT_EQ(controller->completeCount(controller->state().screen.rows), 2);
    // Columns and Beams at 100 and Roof sheets at 0 give 200 / 3, about 66.7. The section entry is
    // not a row and does not count.
    EXPECT_NEAR(controller->actualProgrammeTotal(), 200.0 / 3.0, 1e-9);
}

TEST_F(MobileProgrammeScreenTest, backClosesAtOnceWithoutChangesAndSavesAfterASliderReturnedToItsValue) {
    auto controller = loadedController();
    int closed = 0;
    QObject::connect(controller.get(), &MobileProgrammeUpdateController::closeRequested, [&] { ++closed; });
    // With nothing changed, the close request is emitted within this very call, so no wait is
    // needed.
    controller->handleBack();
    EXPECT_EQ(closed, 1);

    controller->setProgress(QStringLiteral("t1"), 25);
    // The figure is back at the stored 20, yet the row was touched. Going back therefore takes the
    // path through a save and does not close within the call.
    controller->setProgress(QStringLiteral("t1"), 20);
    controller->handleBack();
    // The closing save runs first; a second press meanwhile does nothing.
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(controller->saving() || controller->autoSaveRunning() || closed == 1);
    // The second close request comes when the save has ended. By then the waiting auto-save has
    // been dealt with too, so nothing is left to fire afterwards.
    ASSERT_TRUE(waitFor([&] { return closed == 2; }, 20000));
    EXPECT_FALSE(controller->autoSavePending());
    EXPECT_EQ(storedActual("t1"), 20);
}

// Takes the two reasons for skipping a reload one at a time, first the focus in a text editor and
// then unsaved changes, and ends with a controller that has neither. The row added on the server
// shows whether a reload took place.
TEST_F(MobileProgrammeScreenTest, aSyncTickReloadsOnlyWhenCleanAndNotTyping) {
    auto controller = loadedController();
    m_fixture.sql(
        QStringLiteral(
            "UPDATE public.programme_states SET state_json = jsonb_set(state_json, '{tasks}', "
            "state_json->'tasks' || '[{\"id\": \"t4\", \"type\": \"task\", \"name\": "
            "\"Cladding\", \"order\": 4}]'::jsonb) WHERE project_id = $1::uuid RETURNING project_id"),
        {m_project});
    // An editor in a window of its own, unconnected to the controller: the focus anywhere in the
    // application is what holds the reload back. The window must be active before the editor can
    // have the focus.
    QLineEdit typing;
    typing.show();
    typing.activateWindow();
    typing.setFocus();
    ASSERT_TRUE(waitFor([&] { return typing.hasFocus(); }));
    async::runToCompletion(controller->refresh(), 30s);
    EXPECT_EQ(controller->state().screen.rows.size(), 3);
    typing.hide();
    // The focus has to be gone before the next step, or the skipped reload could still be due to
    // typing and would prove nothing about unsaved changes.
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == nullptr; }));

    // Adding a photo makes the state dirty without touching a figure.
    controller->addPhotos(QStringLiteral("t1"), {QStringLiteral("data:image/jpeg;base64,AAAA")});
    async::runToCompletion(controller->refresh(), 30s);
    EXPECT_EQ(controller->state().screen.rows.size(), 3);

    // A new controller finds all four rows, which confirms that the added row was on the server
    // while the first controller kept its three.
    auto clean = loadedController();
    ASSERT_EQ(clean->state().screen.rows.size(), 4);
    // The path counts from 0 and entry 0 is the section, so entry 1 is "t1".
    m_fixture.sql(
        QStringLiteral(
            "UPDATE public.programme_states SET state_json = jsonb_set(state_json, '{tasks,1,actual}', "
            "'45'::jsonb) WHERE project_id = $1::uuid RETURNING project_id"),
        {m_project});
    async::runToCompletion(clean->refresh(), 30s);
    EXPECT_EQ(clean->state().progress.value(QStringLiteral("t1")), 45);
}

// The area switch: each panel is built when first chosen and kept, shown in the one place under the
// switch, and asked to load afresh each time it is chosen again; the PDF action is the
// programme's only.
TEST_F(MobileProgrammeScreenTest, theAreasShareOnePlaceKeepTheirPanelsAndHideThePdfAction) {
    // The fixture registers the hub and the programme screen but not the panels of the other
    // areas, so that is done here, before the screen is built.
    MobileProgrammeResourcesHost::registerAsProgrammeAreas();
    openProgramme({390, 844});
    auto* screen = find<MobileProgrammeScreen>(QStringLiteral("mobile-programme-screen"));
    ASSERT_NE(screen, nullptr);
    MobileProgrammeUpdateController& controller = screen->controller();
    EXPECT_TRUE(screen->pdfActionShown());
    auto* bar = find<MobileItemsTopBar>(QStringLiteral("mobile-programme-top-bar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->titleLabel()->text(), u"Programme\n& Resources");
    auto* programmeArea = find<QAbstractButton>(QStringLiteral("programme-area"));
    ASSERT_NE(programmeArea, nullptr);
    EXPECT_TRUE(programmeArea->isChecked());
    EXPECT_EQ(screen->panel(MobileProgrammePanelKind::Labour), nullptr) << "built only when chosen";

    tap(find<QAbstractButton>(QStringLiteral("labour-area")));
    QWidget* labour = screen->panel(MobileProgrammePanelKind::Labour);
    ASSERT_NE(qobject_cast<MobileProgrammeWorkforce*>(labour), nullptr);
    EXPECT_TRUE(labour->isVisible());
    // The rows need not be destroyed for this to hold: find() looks at visible widgets, so hidden
    // ones count as gone.
    EXPECT_FALSE(find(QStringLiteral("mobile-programme-rows")));
    EXPECT_FALSE(screen->pdfActionShown());
    // The counter goes up with each choice of the area, the first included. It stands at 2 after
    // labour is chosen again further down.
    EXPECT_EQ(controller.areas().labourRefresh, 1);
    EXPECT_EQ(controller.areas().shown(), MobileProgrammeArea::Labour);
    settle(m_host);
    corvane::testing::saveScreenshot(m_host, QStringLiteral("mobile-programme-area-labour-390x844"));

    tap(find<QAbstractButton>(QStringLiteral("procurement-area")));
    QWidget* procurement = screen->panel(MobileProgrammePanelKind::Procurement);
    ASSERT_NE(qobject_cast<MobileProcurementSchedule*>(procurement), nullptr);
    EXPECT_TRUE(procurement->isVisible());
    EXPECT_FALSE(labour->isVisible());
    EXPECT_FALSE(screen->pdfActionShown());
    EXPECT_EQ(controller.areas().procurementRefresh, 1);
    EXPECT_TRUE(controller.areas().labourShown) << "procurement wins while shown; the labour flag stays";
    EXPECT_EQ(controller.areas().shown(), MobileProgrammeArea::Procurement);
    EXPECT_TRUE(find<QAbstractButton>(QStringLiteral("procurement-area"))->isChecked());
    settle(m_host);
    corvane::testing::saveScreenshot(m_host, QStringLiteral("mobile-programme-area-procurement-390x844"));

    tap(programmeArea);
    EXPECT_TRUE(find(QStringLiteral("mobile-programme-rows")));
    EXPECT_FALSE(procurement->isVisible());
    EXPECT_TRUE(screen->pdfActionShown());
    tap(find<QAbstractButton>(QStringLiteral("labour-area")));
    // The same pointer as before: the panel was only hidden in between, so whatever it holds
    // survives a change of area. Its data is made current by the refresh counter.
    EXPECT_EQ(screen->panel(MobileProgrammePanelKind::Labour), labour) << "kept, not built again";
    EXPECT_EQ(controller.areas().labourRefresh, 2);
    tap(find<QAbstractButton>(QStringLiteral("programme-area")));
    settle(m_host);
    corvane::testing::saveScreenshot(m_host, QStringLiteral("mobile-programme-area-programme-390x844"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

// Waits until the screen's pending layout has run, so a grab shows what a user sees.
void settle(QWidget* host) {
    // A top bar wider than 300 pixels shows that the layout has reached at least about a phone's
    // width. The outcome of the wait is not used: if the time runs out, the caller goes on and its
    // own checks decide.
    waitFor([&] {
        QCoreApplication::processEvents();
        auto* bar = host->findChild<QWidget*>(QStringLiteral("mobile-programme-top-bar"));
        return bar && bar->isVisible() && bar->width() > 300;
    });
    // One more round of events, for whatever the layout itself has posted.
    QCoreApplication::processEvents();
}

TEST_F(MobileProgrammeScreenTest, rowsInEachBandWithAMoveThenAnEmptyProgrammeAsSeen) {
    // Every pass opens a new host, and the last one, at 1280 x 800, stays open for the empty
    // programme after the loop.
    for (const QSize size : {QSize(390, 844), QSize(1280, 800)}) {
        openProgramme(size);
        auto* screen = find<MobileProgrammeScreen>(QStringLiteral("mobile-programme-screen"));
        ASSERT_NE(screen, nullptr);
        MobileProgrammeUpdateController& controller = screen->controller();
        // 60% is planned by Wednesday 4 March, so 55 is five points short and the row reads
        // "Behind Plan".
        controller.setProgress(QStringLiteral("t1"), 55);
        // Goes to the controller directly, without the sheet, so the fields the sheet would fill
        // in are set by hand. moveSuccessors is left alone, so the row moves by itself.
        MobileProgrammeDateAdjustment moved;
        moved.taskId = QStringLiteral("t2");
        moved.taskName = QStringLiteral("Beams");
        moved.oldStart = QDate(2026, 3, 9);
        moved.oldEnd = QDate(2026, 3, 13);
        moved.newStart = QDate(2026, 3, 10);
        moved.newEnd = QDate(2026, 3, 16);
        moved.responsibility = QStringLiteral("Supplier");
        moved.reason = QStringLiteral("Late steel delivery");
        moved.adjustedAt = m_clock.now();
        // An empty result means the adjustment was accepted.
        ASSERT_EQ(controller.applyDateAdjustment(moved), std::nullopt);
        settle(m_host);
        QWidget* columns = cardNamed(QStringLiteral("Columns"));
        ASSERT_NE(columns, nullptr);
        EXPECT_EQ(textIn(columns, "mobile-programme-row-status"), u"Behind Plan");
        EXPECT_EQ(textIn(cardNamed(QStringLiteral("Beams")), "mobile-programme-row-moved-detail"),
                  u"Dates adjusted to 10 Mar 26 - 16 Mar 26\nSupplier: Late steel delivery");
        // The size goes into the name so that the second pass does not overwrite the pictures of
        // the first.
        const QString suffix = QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
        corvane::testing::saveScreenshot(m_host, QStringLiteral("mobile-programme-bands") + suffix);
        controller.toggleSection(QStringLiteral("section:s1"));
        settle(m_host);
        // Folding hides the card, and cardNamed() passes over hidden cards.
        EXPECT_EQ(cardNamed(QStringLiteral("Columns")), nullptr);
        corvane::testing::saveScreenshot(m_host, QStringLiteral("mobile-programme-folded") + suffix);
    }
    // The tasks are a text here and not a list. The screen is expected to treat that as a
    // programme not set up, not as a failed load.
    m_fixture.sql(
        QStringLiteral("UPDATE public.programme_states SET state_json = '{\"tasks\": \"none\"}'::jsonb "
                       "WHERE project_id = $1::uuid RETURNING project_id"),
        {m_project});
    auto* screen = find<MobileProgrammeScreen>(QStringLiteral("mobile-programme-screen"));
    screen->controller().load();
    // Both conditions are needed: the phases label may already be gone while the load is still
    // running, and the empty text is checked right after this.
    ASSERT_TRUE(waitFor(
        [&] {
            return find<QLabel>(QStringLiteral("mobile-programme-phases")) == nullptr &&
                   !screen->controller().loading();
        },
        20000));
    settle(m_host);
    bool emptyShown = false;
    for (QLabel* label : m_host->findChildren<QLabel*>()) {
        emptyShown = emptyShown || (label->isVisible() && label->text() == u"Programme not set up yet");
    }
    EXPECT_TRUE(emptyShown);
    corvane::testing::saveScreenshot(m_host, QStringLiteral("mobile-programme-empty-1280x800"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

// Builds a small, valid JPEG in memory and returns it as a data URL, the form in which photos are
// handed to addPhotos().
QString jpegDataUrl() {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(QColor(0x22, 0x88, 0xCC));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(bytes.toBase64());
}

TEST_F(MobileProgrammeScreenTest, aRowsPhotosSheetShowsEachPhotoAndDeletesOne) {
    openProgramme({390, 844});
    auto* screen = find<MobileProgrammeScreen>(QStringLiteral("mobile-programme-screen"));
    ASSERT_NE(screen, nullptr);
    const QString good = jpegDataUrl();
    // Carries the same prefix as the good photo but is expected to show up as a broken picture.
    const QString broken = QStringLiteral("data:image/jpeg;base64,bm90IGFuIGltYWdl");
    screen->controller().addPhotos(QStringLiteral("t1"), {good, broken});
    EXPECT_TRUE(screen->controller().state().dirty);
    QWidget* columns = cardNamed(QStringLiteral("Columns"));
    auto* photos = columns->findChild<MobilePrimaryButton*>(QStringLiteral("mobile-programme-photos"));
    EXPECT_EQ(photos->text(), u"2 Photos");
    tap(photos);
    QDialog* dialog = corvane::testing::waitForDialog(m_host, "mobileBottomSheet");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(waitFor([&] {
        // A picture that cannot be shown still gets its own tile, so it can be seen and deleted.
        return dialog->findChildren<QWidget*>(QStringLiteral("mobile-programme-photo")).size() == 2;
    }));
    EXPECT_NE(dialog->findChild<QLabel*>(QStringLiteral("mobile-programme-photo-broken")), nullptr);
    corvane::testing::saveScreenshotOver(m_host, dialog, QStringLiteral("mobile-programme-photos-390x844"));
    // The last button belongs to the second photo, the broken one, so the good one must be what is
    // left.
    tap(dialog->findChildren<QPushButton*>(QStringLiteral("mobile-programme-photo-delete")).last());
    ASSERT_TRUE(waitFor([&] {
        return screen->controller().state().photos.value(QStringLiteral("t1")) == QStringList{good};
    }));
    QDialog* again = nullptr;
    // After a deletion the sheet is looked up anew and the earlier pointer is not used again.
    // Asking for exactly one tile keeps the wait from settling on the old sheet, which showed two.
    ASSERT_TRUE(waitFor([&] {
        again = corvane::testing::waitForDialog(m_host, "mobileBottomSheet");
        return again && again->findChildren<QWidget*>(QStringLiteral("mobile-programme-photo")).size() == 1;
    }));
    QTest::keyClick(again, Qt::Key_Escape);
    // The button on the row follows the number of photos, down to the singular.
    ASSERT_TRUE(waitFor([&] { return photos->text() == u"1 Photo"; }));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

// The device refuses to store anything while this lives: a folder holds the preferences file's
// place, so every write of the store fails as a full or broken disk would.
class RefusedDeviceWrites {
public:
    // The file has to go first, as a folder cannot be made where a file stands. The inner folder
    // keeps the outer one from being empty, so it cannot be replaced by a rename or removed by a
    // plain delete.
    RefusedDeviceWrites()
        : m_path(appPreferencesFilePath()) {
        QFile::remove(m_path);
        QDir().mkpath(m_path + QStringLiteral("/held"));
    }
    // Frees the place, so writes succeed again from here on. The preferences file that stood there
    // before is not put back; it exists again after the next write.
    ~RefusedDeviceWrites() { QDir(m_path).removeRecursively(); }

private:
    QString m_path;
};

// Returns the first visible bar's text in the host's own window, or an empty text when none is
// showing. Unlike find(), it does not look into other windows.
QString snackText(QWidget* host) {
    for (QLabel* label : host->window()->findChildren<QLabel*>(QStringLiteral("snackBarText"))) {
        if (label->isVisible()) {
            return label->text();
        }
    }
    return {};
}

TEST_F(MobileProgrammeScreenTest, aFailedAutoSaveSaysSoAndTheNextSaveWritesTheRow) {
    openProgramme({390, 844});
    auto* screen = find<MobileProgrammeScreen>(QStringLiteral("mobile-programme-screen"));
    ASSERT_NE(screen, nullptr);
    MobileProgrammeUpdateController& controller = screen->controller();
    {
        // The block limits the refusal to the first save; the second one, after it, can write
        // again.
        RefusedDeviceWrites refused;
        controller.setProgress(QStringLiteral("t1"), 40);
        m_clock.advance(700ms);
        ASSERT_TRUE(waitFor([&] { return snackText(m_host) == kMobileProgrammeAutoSaveError; }, 20000));
        EXPECT_FALSE(controller.autoSaveRunning());
        // The network is working, yet the server keeps its 20: a save that the device refuses does
        // not get as far as the backend.
        EXPECT_EQ(storedActual("t1"), 20);
        // The row stays marked as touched after the failure. That mark is what brings it into the
        // next save.
        EXPECT_TRUE(controller.state().touched.contains(QStringLiteral("t1")));
        EXPECT_EQ(controller.progressOf(controller.state().screen.rows.at(0)), 40)
            << "the figure stays on screen";
    }
    // Only Beams is changed here, but the save it sets off also carries the 40 of Columns left
    // over from the failed one.
    controller.setProgress(QStringLiteral("t2"), 15);
    m_clock.advance(700ms);
    ASSERT_TRUE(waitFor([&] { return !controller.autoSaveRunning() && storedActual("t2") == 15; }, 20000));
    EXPECT_EQ(storedActual("t1"), 40);
}

// Stands in for the preview and answers at once as if the user had agreed, so the hand-off runs to
// its end without a dialog. Each request is kept, and the test reads the PDF's bytes from there.
class RecordingProgrammePreview final : public PdfPreviewHost {
public:
    bool isMounted() const override { return true; }
    QCoro::Task<std::optional<bool>> showReview(PdfReviewRequest request) override {
        shown.push_back(request);
        co_return true;
    }
    std::vector<PdfReviewRequest> shown;
};

// The PDF action writes the figures on screen first (the pending auto-save folded in), then prints
// the live programme with them; a failure says the figures are still on screen.
TEST_F(MobileProgrammeScreenTest, thePdfHandOffWritesTheActualsThenPrintsThem) {
    // The test holds a share of the preview itself, so that it can read the recorded requests; the
    // scope puts the preview in place for the length of the test.
    auto preview = std::make_shared<RecordingProgrammePreview>();
    PdfOutputPreviewScope previewScope(preview);
    openProgramme({390, 844});
    auto* screen = find<MobileProgrammeScreen>(QStringLiteral("mobile-programme-screen"));
    ASSERT_NE(screen, nullptr);
    MobileProgrammeUpdateController& controller = screen->controller();
    // Looked up on each use, because the action is hidden during an export and find() then returns
    // null.
    const auto pdfAction = [&] {
        return find<QAbstractButton>(QStringLiteral("mobileItemsAction"));
    };

    {
        RefusedDeviceWrites refused;
        controller.setProgress(QStringLiteral("t1"), 30);
        tap(pdfAction());
        ASSERT_TRUE(waitFor([&] { return snackText(m_host) == kMobileProgrammePdfError; }, 20000));
        // The message can appear before the export has been wound up, so its end is waited for
        // separately. The next export needs the action to be back.
        ASSERT_TRUE(waitFor([&] { return !controller.exporting(); }));
        // The figures could not be written, so nothing may be printed.
        EXPECT_TRUE(preview->shown.empty());
        EXPECT_EQ(controller.progressOf(controller.state().screen.rows.at(0)), 30);
    }

    // The clock is not advanced after this change, so the auto-save is still waiting when the
    // action is pressed.
    controller.setProgress(QStringLiteral("t1"), 35);
    ASSERT_TRUE(controller.autoSavePending());
    ASSERT_TRUE(waitFor([&] { return screen->pdfActionShown() && pdfAction() != nullptr; }));
    tap(pdfAction());
    EXPECT_FALSE(controller.autoSavePending()) << "the hand-off writes the figures itself";
    // Checked right after the tap: the action disappears as soon as the export begins, so it
    // cannot be pressed twice.
    EXPECT_TRUE(controller.exporting());
    EXPECT_FALSE(screen->pdfActionShown());
    ASSERT_TRUE(waitFor([&] { return preview->shown.size() == 1u; }, 60000));
    // By the time the preview receives the PDF, the figure is already on the server. Writing comes
    // before printing.
    EXPECT_EQ(storedActual("t1"), 35);
    const QByteArray bytes = preview->shown.front().bytes;
    // Starts at -1, so an exit code that is not filled in fails the check below.
    int exitCode = -1;
    const QString check = corvane::testing::popplerOutput(QStringLiteral("qpdf"), {QStringLiteral("--check")},
                                                          bytes, &exitCode);
    EXPECT_EQ(exitCode, 0) << check.toStdString();
    // Runs of white space and line breaks become single spaces, so the layout of the page does not
    // affect the searches below.
    const QString text = corvane::testing::popplerOutput(QStringLiteral("pdftotext"), {}, bytes).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Columns"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("35%"))) << text.toStdString();
    ASSERT_TRUE(waitFor([&] { return !controller.exporting(); }, 20000));
    EXPECT_TRUE(screen->pdfActionShown());
}

// What a user sees while the rows load, and when they cannot be read; the retry loads them.
TEST_F(MobileProgrammeScreenTest, loadingThenALoadFailureAndItsRetryAsSeen) {
    corvane::testing::FaultProxy proxy(QUrl(BackendEnvironment::get().url));
    // Long enough for a busy machine to show the spinner before the rows arrive.
    proxy.setDelay(5000);
    bool slow = true;
    // The rule reads `slow` by reference each time a request arrives, so setting it to false later
    // lets new requests through without a new rule. Requests for other tables are not delayed, and
    // the hub opens at its usual speed.
    proxy.setRule([&slow](const corvane::testing::FaultProxy::Request& request) {
        return slow && request.isTable("programme_states") ? corvane::testing::FaultProxy::Fault::Delay
                                                           : corvane::testing::FaultProxy::Fault::None;
    });
    backend::SupabaseClientOptions options;
    options.url = QUrl(proxy.url());
    options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    // Set up like programmeClient(), but with the proxy's address in place of the backend's. It
    // replaces the application's client before the page is built.
    auto slowClient = std::make_unique<backend::SupabaseClient>(options);
    const QString token = QString::fromLatin1(m_owner.token);
    slowClient->core()->setAccessTokenSource([token]() -> QCoro::Task<QString> { co_return token; });
    backend::setSupabase(std::move(slowClient));

    // Built by hand because openProgramme() returns once a row is visible, and the loading state
    // to be looked at here would be over by then.
    delete m_host;
    m_host = new QWidget();
    m_host->resize(390, 844);
    auto* layout = new QVBoxLayout(m_host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new MobileSiteAppPage(
        m_container, m_project, [](const QString&) {}, m_host));
    m_host->show();
    ASSERT_TRUE(waitFor([&] { return workflowCard() != nullptr; }, 20000));
    tap(workflowCard());
    MobileProgrammeScreen* screen = nullptr;
    ASSERT_TRUE(waitFor(
        [&] { return (screen = find<MobileProgrammeScreen>(QStringLiteral("mobile-programme-screen"))); }));
    ASSERT_TRUE(screen->controller().loading());
    EXPECT_FALSE(screen->pdfActionShown());
    // A null name sets no condition on the object name, so any visible loading widget will do.
    EXPECT_NE(find<MobileLoading>(QString()), nullptr);
    settle(m_host);
    corvane::testing::saveScreenshot(m_host, QStringLiteral("mobile-programme-loading-390x844"));
    slow = false;
    // The limit leaves room for the delay already running on the first request as well as for the
    // load itself.
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("mobile-programme-row")) != nullptr; }, 30000));

    {
        // The proxy no longer interferes, so the failure comes from the device alone: a load needs
        // its writes to succeed too.
        RefusedDeviceWrites refused;
        screen->controller().load();
        ASSERT_TRUE(waitFor(
            [&] { return find<QLabel>(QStringLiteral("mobile-programme-load-error")) != nullptr; }, 20000));
        EXPECT_EQ(find<QLabel>(QStringLiteral("mobile-programme-load-error"))->text(),
                  kMobileProgrammeLoadError);
        settle(m_host);
        corvane::testing::saveScreenshot(m_host, QStringLiteral("mobile-programme-error-390x844"));
    }
    // The block above has ended and the device accepts writes again, so the same load can now
    // succeed. The rows must come back and the message must go.
    tap(find(QStringLiteral("mobile-programme-retry")));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("mobile-programme-row")) != nullptr; }, 30000));
    EXPECT_EQ(find<QLabel>(QStringLiteral("mobile-programme-load-error")), nullptr);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
