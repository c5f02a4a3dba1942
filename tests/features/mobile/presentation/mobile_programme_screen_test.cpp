// The programme screen reached as a user reaches it (project -> hub -> "Programme & Resources"):
// the rows by section, a row moved with its follow-on trade through "Adjust dates", and leaving
// the screen storing the moves and the visit's programme update record.
#include "features/mobile/presentation/mobile_programme_screen.h"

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
    EXPECT_EQ(textIn(columns, "mobile-programme-row-dates"), u"02 Mar 26 - 06 Mar 26  \u00B7  Steel");
    EXPECT_EQ(textIn(columns, "mobile-programme-row-progress"), u"20% actual  \u00B7  60% planned");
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
    EXPECT_EQ(textIn(columns, "mobile-programme-row-dates"), u"05 Mar 26 - 09 Mar 26  \u00B7  Steel");
    EXPECT_EQ(textIn(cardNamed(QStringLiteral("Beams")), "mobile-programme-row-dates"),
              u"12 Mar 26 - 16 Mar 26  \u00B7  Steel");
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
    QPushButton* folded = nullptr;
    for (QPushButton* header :
         m_host->findChildren<QPushButton*>(QStringLiteral("mobile-programme-section"))) {
        if (header->isVisible() && header->text().contains(QStringLiteral("Programme works"))) {
            folded = header;
        }
    }
    ASSERT_NE(folded, nullptr);
    EXPECT_TRUE(folded->text().startsWith(QStringLiteral("\u25B8"))) << folded->text().toStdString();
    tap(folded);
    ASSERT_TRUE(waitFor([&] { return cardNamed(QStringLiteral("Roof sheets")) != nullptr; }));
    EXPECT_EQ(rowCards().size(), 3);
    corvane::testing::saveScreenshot(m_host, QStringLiteral("mobile-programme-screen-1280x800"));
}

} // namespace
} // namespace corvane::mobile
