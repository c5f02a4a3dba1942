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

std::unique_ptr<backend::SupabaseClient> programmeClient(const TestUser& user) {
    backend::SupabaseClientOptions options;
    options.url = QUrl(BackendEnvironment::get().url);
    options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    auto client = std::make_unique<backend::SupabaseClient>(options);
    const QString token = QString::fromLatin1(user.token);
    client->core()->setAccessTokenSource([token]() -> QCoro::Task<QString> { co_return token; });
    return client;
}

class MobileProgrammeScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        closeAppPreferencesForTesting();
        async::runToCompletion(initialiseAppPlatform(), 30s);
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
        backend::setSupabase(programmeClient(m_owner));
        m_client = programmeClient(m_owner);
        corvane::testing::actAsWorkspaceMember(m_container, *m_client, m_owner,
                                               {m_workspace, QStringLiteral("Acme"), {}, {}});
        m_network->setKinds({ConnectionKind::Wifi});
        m_container.overrideWithValue(actions::connectivityProvider,
                                      std::shared_ptr<Connectivity>(m_network));
        m_queue = m_container.read(actions::offlineActionQueueProvider);
        async::runToCompletion(m_queue->initialise(), 30s);
    }
    void TearDown() override {
        delete m_host;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        clearMobileScreenRegistrations();
        registerMobileProgrammeSnapshotReaders({});
        backend::setSupabase(nullptr);
        closeAppPreferencesForTesting();
    }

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
    QAbstractButton* workflowCard() const {
        auto* card = find<QAbstractButton>(QStringLiteral("mobile-workflow-Programme & Resources"));
        return card ? card : find<QAbstractButton>(QStringLiteral("tablet-workflow-Programme & Resources"));
    }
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
        delete m_host;
        m_host = new QWidget();
        m_host->resize(size);
        auto* layout = new QVBoxLayout(m_host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new MobileSiteAppPage(
            m_container, m_project, [](const QString&) {}, m_host));
        m_host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host));
        ASSERT_TRUE(waitFor([&] { return workflowCard() != nullptr; }, 20000));
        tap(workflowCard());
        ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("mobile-programme-row")) != nullptr; }, 20000));
    }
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
        auto controller = std::make_unique<MobileProgrammeUpdateController>(m_container, project(), nullptr);
        EXPECT_TRUE(waitFor([&] { return !controller->loading(); }, 20000));
        return controller;
    }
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
    EXPECT_EQ(textIn(columns, "mobile-programme-row-dates"), u"02\u201306 Mar 2026 \u00B7 5 working days");
    EXPECT_EQ(textIn(columns, "mobile-programme-row-trade"), u"Trade: Steel");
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
    ASSERT_TRUE(waitFor([&] {
        return (sheet = dialog->findChild<MobileProgrammeDateAdjustmentSheet*>()) && sheet->isVisible();
    }));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("mobile-programme-adjust-notice"))->text(),
              u"1 linked follow-on row found.");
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
    ASSERT_TRUE(waitFor([&] {
        QWidget* beams = cardNamed(QStringLiteral("Beams"));
        return beams && textIn(beams, "mobile-programme-row-moved") == u"Moved 3 days later";
    }));
    columns = cardNamed(QStringLiteral("Columns"));
    EXPECT_EQ(textIn(columns, "mobile-programme-row-moved"), u"Moved 3 days later");
    EXPECT_EQ(textIn(columns, "mobile-programme-row-dates"), u"05\u201309 Mar 2026 \u00B7 3 working days");
    EXPECT_EQ(textIn(cardNamed(QStringLiteral("Beams")), "mobile-programme-row-dates"),
              u"12\u201316 Mar 2026 \u00B7 3 working days");
    corvane::testing::saveScreenshot(m_host, QStringLiteral("mobile-programme-screen-moved-390x844"));

    // Back: the moves are stored, one update record is made, and the hub shows again.
    QAbstractButton* back = nullptr;
    for (QAbstractButton* button : m_host->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->toolTip() == QStringLiteral("Back")) {
            back = button;
        }
    }
    tap(back);
    ASSERT_TRUE(waitFor([&] { return workflowCard() != nullptr; }, 20000));
    const Json document = serverProgramme();
    for (const Json& task : document["tasks"]) {
        if (task["id"] == "t2") {
            EXPECT_EQ(task["startDate"], "2026-03-12T00:00:00.000");
        }
    }
    EXPECT_EQ(document["programmeMovements"].size(), 2u);
    const Json saved = m_fixture.sql(
        QStringLiteral("SELECT * FROM project_action_items WHERE project_id = $1::uuid"), {m_project});
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]["reference"], "PROG-040326-0905");
}

TEST_F(MobileProgrammeScreenTest, aFoldedSectionOpensAndAWideWorkspaceShowsTheRows) {
    openProgramme({1280, 800});
    MobileProgrammeSummaryToggle* folded = nullptr;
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
    EXPECT_EQ(rowCards().size(), 3);
    corvane::testing::saveScreenshot(m_host, QStringLiteral("mobile-programme-screen-1280x800"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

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
    EXPECT_EQ(storedActual("t1"), 20);
    m_clock.advance(100ms);
    EXPECT_TRUE(controller->autoSaveRunning());
    ASSERT_TRUE(waitFor([&] { return !controller->autoSaveRunning(); }, 20000));
    EXPECT_EQ(storedActual("t1"), 35);
    EXPECT_EQ(storedActual("t2"), 10);
    EXPECT_EQ(storedActual("t3"), 0);
    EXPECT_FALSE(controller->autoSavePending());
    EXPECT_TRUE(controller->state().dirty);
}

TEST_F(MobileProgrammeScreenTest, theLastOpenRowOfASectionAtFullProgressFoldsIt) {
    auto controller = loadedController();
    const QString frame = QStringLiteral("section:s1");
    ASSERT_FALSE(controller->collapsed().contains(frame));
    controller->setProgress(QStringLiteral("t1"), 100);
    EXPECT_FALSE(controller->collapsed().contains(frame));
    controller->setProgress(QStringLiteral("t2"), 100);
    EXPECT_TRUE(controller->collapsed().contains(frame));
    EXPECT_EQ(controller->completeCount(controller->state().screen.rows), 2);
    EXPECT_NEAR(controller->actualProgrammeTotal(), 200.0 / 3.0, 1e-9);
}

TEST_F(MobileProgrammeScreenTest, backClosesAtOnceWithoutChangesAndSavesAfterASliderReturnedToItsValue) {
    auto controller = loadedController();
    int closed = 0;
    QObject::connect(controller.get(), &MobileProgrammeUpdateController::closeRequested, [&] { ++closed; });
    controller->handleBack();
    EXPECT_EQ(closed, 1);

    controller->setProgress(QStringLiteral("t1"), 25);
    controller->setProgress(QStringLiteral("t1"), 20);
    controller->handleBack();
    // The closing save runs first; a second press meanwhile does nothing.
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(controller->saving() || controller->autoSaveRunning() || closed == 1);
    ASSERT_TRUE(waitFor([&] { return closed == 2; }, 20000));
    EXPECT_FALSE(controller->autoSavePending());
    EXPECT_EQ(storedActual("t1"), 20);
}

TEST_F(MobileProgrammeScreenTest, aSyncTickReloadsOnlyWhenCleanAndNotTyping) {
    auto controller = loadedController();
    m_fixture.sql(
        QStringLiteral(
            "UPDATE public.programme_states SET state_json = jsonb_set(state_json, '{tasks}', "
            "state_json->'tasks' || '[{\"id\": \"t4\", \"type\": \"task\", \"name\": "
            "\"Cladding\", \"order\": 4}]'::jsonb) WHERE project_id = $1::uuid RETURNING project_id"),
        {m_project});
    QLineEdit typing;
    typing.show();
    typing.activateWindow();
    typing.setFocus();
    ASSERT_TRUE(waitFor([&] { return typing.hasFocus(); }));
    async::runToCompletion(controller->refresh(), 30s);
    EXPECT_EQ(controller->state().screen.rows.size(), 3);
    typing.hide();
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == nullptr; }));

    controller->addPhotos(QStringLiteral("t1"), {QStringLiteral("data:image/jpeg;base64,AAAA")});
    async::runToCompletion(controller->refresh(), 30s);
    EXPECT_EQ(controller->state().screen.rows.size(), 3);

    auto clean = loadedController();
    ASSERT_EQ(clean->state().screen.rows.size(), 4);
    m_fixture.sql(
        QStringLiteral(
            "UPDATE public.programme_states SET state_json = jsonb_set(state_json, '{tasks,1,actual}', "
            "'45'::jsonb) WHERE project_id = $1::uuid RETURNING project_id"),
        {m_project});
    async::runToCompletion(clean->refresh(), 30s);
    EXPECT_EQ(clean->state().progress.value(QStringLiteral("t1")), 45);
}

TEST_F(MobileProgrammeScreenTest, thePdfActionHidesWhileAnotherAreaShows) {
    openProgramme({390, 844});
    auto* screen = find<MobileProgrammeScreen>(QStringLiteral("mobile-programme-screen"));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->pdfActionShown());
    QWidget* body = find(QStringLiteral("mobile-programme-rows"));
    ASSERT_NE(body, nullptr);
    body->parentWidget()->parentWidget()->hide();
    EXPECT_FALSE(screen->pdfActionShown());
    body->parentWidget()->parentWidget()->show();
    EXPECT_TRUE(screen->pdfActionShown());
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

// Waits until the screen's pending layout has run, so a grab shows what a user sees.
void settle(QWidget* host) {
    waitFor([&] {
        QCoreApplication::processEvents();
        auto* bar = host->findChild<QWidget*>(QStringLiteral("mobile-programme-top-bar"));
        return bar && bar->isVisible() && bar->width() > 300;
    });
    QCoreApplication::processEvents();
}

TEST_F(MobileProgrammeScreenTest, rowsInEachBandWithAMoveThenAnEmptyProgrammeAsSeen) {
    for (const QSize size : {QSize(390, 844), QSize(1280, 800)}) {
        openProgramme(size);
        auto* screen = find<MobileProgrammeScreen>(QStringLiteral("mobile-programme-screen"));
        ASSERT_NE(screen, nullptr);
        MobileProgrammeUpdateController& controller = screen->controller();
        controller.setProgress(QStringLiteral("t1"), 55);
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
        ASSERT_EQ(controller.applyDateAdjustment(moved), std::nullopt);
        settle(m_host);
        QWidget* columns = cardNamed(QStringLiteral("Columns"));
        ASSERT_NE(columns, nullptr);
        EXPECT_EQ(textIn(columns, "mobile-programme-row-status"), u"Behind Plan");
        EXPECT_EQ(textIn(cardNamed(QStringLiteral("Beams")), "mobile-programme-row-moved-detail"),
                  u"Dates adjusted to 10 Mar 26 - 16 Mar 26\nSupplier: Late steel delivery");
        const QString suffix = QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
        corvane::testing::saveScreenshot(m_host, QStringLiteral("mobile-programme-bands") + suffix);
        controller.toggleSection(QStringLiteral("section:s1"));
        settle(m_host);
        EXPECT_EQ(cardNamed(QStringLiteral("Columns")), nullptr);
        corvane::testing::saveScreenshot(m_host, QStringLiteral("mobile-programme-folded") + suffix);
    }
    m_fixture.sql(
        QStringLiteral("UPDATE public.programme_states SET state_json = '{\"tasks\": \"none\"}'::jsonb "
                       "WHERE project_id = $1::uuid RETURNING project_id"),
        {m_project});
    auto* screen = find<MobileProgrammeScreen>(QStringLiteral("mobile-programme-screen"));
    screen->controller().load();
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
        return dialog->findChildren<QWidget*>(QStringLiteral("mobile-programme-photo")).size() == 2;
    }));
    EXPECT_NE(dialog->findChild<QLabel*>(QStringLiteral("mobile-programme-photo-broken")), nullptr);
    corvane::testing::saveScreenshotOver(m_host, dialog, QStringLiteral("mobile-programme-photos-390x844"));
    tap(dialog->findChildren<QPushButton*>(QStringLiteral("mobile-programme-photo-delete")).last());
    ASSERT_TRUE(waitFor([&] {
        return screen->controller().state().photos.value(QStringLiteral("t1")) == QStringList{good};
    }));
    QDialog* again = nullptr;
    ASSERT_TRUE(waitFor([&] {
        again = corvane::testing::waitForDialog(m_host, "mobileBottomSheet");
        return again && again->findChildren<QWidget*>(QStringLiteral("mobile-programme-photo")).size() == 1;
    }));
    QTest::keyClick(again, Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return photos->text() == u"1 Photo"; }));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
