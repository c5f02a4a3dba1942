// The desktop with the backend gone from under it: what the dashboard counts from the device and
// how the Saved updates sheet shows the waiting writes, over a backend service the test stops and
// starts again.
#include "app_shell/root/corvane_app.h"
#include "app_shell/router/app_router.h"
#include "backend/support/backend_fixture.h"
#include "backend/support/backend_process.h"
#include "core/async/run_to_completion.h"
#include "core/backend/backend_error.h"
#include "core/backend/supabase_client.h"
#include "core/platform/connectivity/connectivity.h"
#include "core/platform/secure_storage/secure_storage.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/presentation/action_register.h"
#include "features/actions/presentation/action_row_card.h"
#include "features/auth/data/auth_providers.h"
#include "features/mobile/presentation/mobile_offline_sync_banner.h"
#include "features/preconstruction/presentation/bid_approval_notifications/bid_approval_inbox_dialog.h"
#include "features/preconstruction/presentation/bid_approval_notifications/bid_approval_notification_button.h"
#include "features/workspaces/data/workspace_providers.h"
#include "support/screenshot.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

template<typename T>
T finish(QCoro::Task<T> task) {
    return async::runToCompletion(std::move(task), std::chrono::seconds(30));
}

std::unique_ptr<backend::SupabaseClient> clientOf(const testing::BackendProcess& backend) {
    auto keyring = std::make_shared<MemorySecureStorage>();
    keyring->setFailing(true);
    backend::SupabaseClientOptions options;
    options.url = QUrl(backend.url());
    options.anonKey = QString::fromLatin1(testing::BackendEnvironment::get().anonKey);
    options.sessionStorage =
        std::make_shared<KeyringOrFileStorage>(keyring, std::make_shared<OwnerOnlyFileStorage>(OwnerOnlyFileStorage::defaultFolder()));
    return std::make_unique<backend::SupabaseClient>(options);
}

// A user signed up on the desktop at 1440x900, with one project, over the test's own service.
class OfflineDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_backend.start());
        // The preferences of an earlier test of this process are closed: each test reads its own folder.
        closeAppPreferencesForTesting();
        finish(initialiseAppPlatform());
        backend::setSupabase(clientOf(m_backend));
        finish(backend::supabase().initialize());
        m_container.overrideWithValue(actions::connectivityProvider, std::shared_ptr<Connectivity>(m_network));
        m_app = std::make_unique<CorvaneApp>(m_container);
        m_app->resize(1440, 900);
        m_app->show();
        const QString email = QStringLiteral("offline-desktop-%1@example.com").arg(testing::BackendFixture::uniqueSuffix());
        finish(m_container.read(auth::authRepositoryProvider)
                   ->signUp(true, QStringLiteral("Ridgeway Build"), email, QStringLiteral("Ann Site"),
                            QStringLiteral("correct horse battery 1"), QStringLiteral("0123")));
        ASSERT_TRUE(testing::waitFor([&] {
            const auto workspace = m_container.read(workspaces::activeWorkspaceProvider);
            return !workspace.isBusy() && workspace.hasData() && workspace.value().has_value();
        }));
        m_workspaceId = m_container.read(workspaces::activeWorkspaceProvider).value()->id;
        m_projectId = m_fixture.createProject(m_workspaceId, QStringLiteral("Ridgeway Library"));
    }

    void TearDown() override {
        m_app.reset();
        backend::setSupabase(nullptr);
    }

    bool visible(const char* name) const {
        auto* widget = m_app->findChild<QWidget*>(QString::fromLatin1(name));
        return widget && widget->isVisible();
    }

    mobile::MobileOfflineSyncBanner* waitingStrip() const {
        return m_app->findChild<mobile::MobileOfflineSyncBanner*>(QStringLiteral("desktopWaitingWrites"));
    }

    // The Site Notes register's card of that title, its day opened first as a user would.
    actions::ActionRowCard* cardTitled(const QString& title) const {
        for (actions::RecordDateHeader* header : m_app->findChildren<actions::RecordDateHeader*>()) {
            if (header->isVisible() && !header->isExpanded()) {
                QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(12, header->height() / 2));
            }
        }
        for (actions::ActionRowCard* card : m_app->findChildren<actions::ActionRowCard*>()) {
            if (card->isVisible() && card->item().title == title) {
                return card;
            }
        }
        return nullptr;
    }

    // The figure on the dashboard's Site Notes card ("Loading" while it is read), none while no
    // such card is shown.
    QString siteNotesFigure() const {
        for (QWidget* card : m_app->findChildren<QWidget*>(QStringLiteral("featureSummaryCard-actions"))) {
            if (card->isVisible()) {
                if (auto* value = card->findChild<QWidget*>(QStringLiteral("featureSummaryCardValue"))) {
                    return value->accessibleName();
                }
            }
        }
        return {};
    }

    void pressRefresh() const {
        QWidget* refresh = nullptr;
        for (auto* button : m_app->findChildren<QAbstractButton*>(QStringLiteral("portalRefreshButton"))) {
            if (button->isVisible()) {
                refresh = button;
            }
        }
        ASSERT_NE(refresh, nullptr);
        QTest::mouseClick(refresh, Qt::LeftButton);
    }

    // The dashboard's inbox, opened with its bell; none while it does not open.
    preconstruction::BidApprovalInboxDialog* openInbox() const {
        auto* bell = m_app->findChild<preconstruction::BidApprovalNotificationButton*>();
        if (!bell) {
            return nullptr;
        }
        QTest::mouseClick(bell->button(), Qt::LeftButton);
        preconstruction::BidApprovalInboxDialog* inbox = nullptr;
        testing::waitFor([&] {
            inbox = m_app->window()->findChild<preconstruction::BidApprovalInboxDialog*>();
            return inbox && inbox->isVisible() && !inbox->findChild<QWidget*>(QStringLiteral("inboxLoading"));
        });
        return inbox;
    }

    void closeInbox(preconstruction::BidApprovalInboxDialog* inbox) const {
        QTest::keyClick(inbox, Qt::Key_Escape);
        ASSERT_TRUE(testing::waitFor([&] { return m_app->window()->findChild<preconstruction::BidApprovalInboxDialog*>() == nullptr; }));
    }

    // The text of the shown label of that name under `root`; empty while none is shown.
    static QString shownText(QWidget* root, const char* name) {
        for (QLabel* label : root->findChildren<QLabel*>(QString::fromLatin1(name))) {
            if (label->isVisible()) {
                return label->text();
            }
        }
        return {};
    }

    testing::TempAppData m_appData;
    // This computer's network as the window reads it.
    std::shared_ptr<FakeConnectivity> m_network = std::make_shared<FakeConnectivity>();
    testing::BackendFixture m_fixture;
    testing::BackendProcess m_backend;
    ProviderContainer m_container;
    std::unique_ptr<CorvaneApp> m_app;
    QString m_workspaceId;
    QString m_projectId;
};

TEST_F(OfflineDesktop, theSiteNotesCardCountsWhatSiteNotesShowsWhileTheBackendIsAwayTheWaitingRecordIncluded) {
    m_fixture.insert(QStringLiteral("project_action_items"),
                     Json{{"project_id", m_projectId.toStdString()}, {"title", "A1 Order drainage pipes"}, {"category", "Action"}});
    // Online: Site Notes lists the record and the dashboard's card counts it.
    m_app->router()->go(QStringLiteral("/projects/%1/actions").arg(m_projectId));
    ASSERT_TRUE(testing::waitFor([&] { return cardTitled(QStringLiteral("A1 Order drainage pipes")) != nullptr; }));
    m_app->router()->go(QStringLiteral("/dashboard"));
    ASSERT_TRUE(testing::waitFor([&] { return !siteNotesFigure().isEmpty(); }, 20000));
    pressRefresh();
    ASSERT_TRUE(testing::waitFor([&] { return siteNotesFigure() == QStringLiteral("1"); }, 20000)) << siteNotesFigure().toStdString();

    // The backend goes; a second action is added on Site Notes and waits on this computer.
    m_backend.stop();
    m_app->router()->go(QStringLiteral("/projects/%1/actions").arg(m_projectId));
    ASSERT_TRUE(testing::waitFor([&] { return cardTitled(QStringLiteral("A1 Order drainage pipes")) != nullptr; }));
    auto* title = m_app->findChild<QLineEdit*>(QStringLiteral("quickCaptureTitle"));
    ASSERT_NE(title, nullptr);
    QTest::mouseClick(title, Qt::LeftButton);
    QTest::keyClicks(title, QStringLiteral("A2 Confirm the kerb line"));
    QTest::mouseClick(m_app->findChild<QPushButton*>(QStringLiteral("quickCaptureAdd")), Qt::LeftButton);
    ASSERT_TRUE(testing::waitFor([&] { return waitingStrip() && waitingStrip()->text() == QStringLiteral("1 saved update awaiting sync"); }))
        << (waitingStrip() ? waitingStrip()->text().toStdString() : std::string());
    ASSERT_TRUE(testing::waitFor([&] { return cardTitled(QStringLiteral("A2 Confirm the kerb line")) != nullptr; }));
    EXPECT_NE(cardTitled(QStringLiteral("A1 Order drainage pipes")), nullptr);

    // Back on the dashboard and refreshed while away, the card counts the two Site Notes shows.
    m_app->router()->go(QStringLiteral("/dashboard"));
    ASSERT_TRUE(testing::waitFor([&] { return !siteNotesFigure().isEmpty(); }));
    pressRefresh();
    EXPECT_TRUE(testing::waitFor([&] { return visible("offlineBanner"); }));
    EXPECT_TRUE(testing::waitFor([&] { return siteNotesFigure() == QStringLiteral("2"); }, 20000)) << siteNotesFigure().toStdString();
    testing::saveScreenshot(m_app.get(), QStringLiteral("offline-dashboard-site-notes-count"));

    ASSERT_TRUE(m_backend.start());
    EXPECT_TRUE(testing::waitFor([&] { return !waitingStrip()->isVisible(); }, 20000));
    finish(backend::supabase().auth().signOut());
}

// The computer loses its network before any request has found the backend gone: the inbox says it
// is offline, as the window's banner does, and says so no more once the network is back.
TEST_F(OfflineDesktop, withNoNetworkAtAllTheInboxSaysItIsOfflineAsTheBannerDoesBeforeAnyRequestFails) {
    m_app->router()->go(QStringLiteral("/dashboard"));
    ASSERT_TRUE(testing::waitFor([&] { return m_app->findChild<preconstruction::BidApprovalNotificationButton*>() != nullptr; }, 20000));
    preconstruction::BidApprovalInboxDialog* inbox = openInbox();
    ASSERT_NE(inbox, nullptr);
    ASSERT_TRUE(testing::waitFor([&] { return visible("emptyApprovalInbox") || !shownText(inbox, "inboxError").isEmpty(); }));
    EXPECT_EQ(shownText(inbox, "inboxStale"), QString());
    closeInbox(inbox);

    m_network->setKinds({ConnectionKind::None});
    EXPECT_TRUE(testing::waitFor([&] { return visible("offlineBanner"); }));
    inbox = openInbox();
    ASSERT_NE(inbox, nullptr);
    EXPECT_TRUE(testing::waitFor([&] { return shownText(inbox, "inboxStale") == backend::offlineFailureText(); }))
        << "shown: " << shownText(inbox, "inboxStale").toStdString();
    EXPECT_EQ(shownText(inbox, "inboxError"), QString());
    testing::saveScreenshotOver(m_app.get(), inbox, QStringLiteral("offline-no-network-inbox"));
    closeInbox(inbox);

    m_network->setKinds({ConnectionKind::Wifi});
    EXPECT_TRUE(testing::waitFor([&] { return !visible("offlineBanner"); }));
    inbox = openInbox();
    ASSERT_NE(inbox, nullptr);
    EXPECT_TRUE(testing::waitFor([&] { return visible("emptyApprovalInbox") && shownText(inbox, "inboxStale").isEmpty(); }))
        << shownText(inbox, "inboxStale").toStdString();
    closeInbox(inbox);
    finish(backend::supabase().auth().signOut());
}

// The site app shows the waiting writes in a strip of its own: the window's strip steps aside
// there, so one strip says it, and stands again on the desktop's pages.
TEST_F(OfflineDesktop, theSiteAppShowsOneStripOfTheWaitingWritesNotTheWindowsAsWell) {
    m_backend.stop();
    actions::ProjectActionItem record;
    record.id = QStringLiteral("local-strip-1");
    record.projectId = m_projectId;
    record.workspaceId = m_workspaceId;
    record.title = QStringLiteral("A1 Order drainage pipes");
    finish(m_container.read(actions::projectActionItemsRepositoryProvider)->create(record));
    const auto shownStrips = [&] {
        int shown = 0;
        for (auto* strip : m_app->findChildren<mobile::MobileOfflineSyncBanner*>()) {
            shown += strip->isVisible() && strip->text() == QStringLiteral("1 saved update awaiting sync");
        }
        return shown;
    };
    ASSERT_TRUE(testing::waitFor([&] { return waitingStrip() && waitingStrip()->isVisible(); }));

    m_app->router()->go(QStringLiteral("/mobile/projects/") + m_projectId);
    ASSERT_TRUE(testing::waitFor([&] { return visible("mobile-offline-sync-slot"); }, 20000));
    EXPECT_TRUE(testing::waitFor([&] { return shownStrips() == 1; })) << shownStrips() << " strips shown";
    EXPECT_FALSE(waitingStrip()->isVisible());
    testing::saveScreenshot(m_app.get(), QStringLiteral("offline-site-app-one-strip"));

    m_app->router()->go(QStringLiteral("/dashboard"));
    EXPECT_TRUE(testing::waitFor([&] { return waitingStrip()->isVisible() && shownStrips() == 1; })) << shownStrips() << " strips shown";
    ASSERT_TRUE(m_backend.start());
    EXPECT_TRUE(testing::waitFor([&] { return !waitingStrip()->isVisible(); }, 20000));
    finish(backend::supabase().auth().signOut());
}

// Refuses every insert of a site record of that title as a rule of the database would (not a
// failure of the network); removed again on leaving.
class InsertRefused {
public:
    InsertRefused(const testing::BackendFixture& fixture, const QString& title)
        : m_fixture(fixture), m_name(QStringLiteral("refuse_") + testing::BackendFixture::uniqueSuffix().toLower().remove(QLatin1Char('-'))) {
        QString quoted = title;
        quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
        m_fixture.execute(QStringLiteral(
            "CREATE FUNCTION public.%1() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS $f$ BEGIN"
            " IF NEW.title = '%2' THEN RAISE EXCEPTION 'the record breaks a rule of this company' USING ERRCODE = '23514'; END IF;"
            " RETURN NEW; END $f$;"
            "CREATE TRIGGER %1 BEFORE INSERT ON public.project_action_items FOR EACH ROW EXECUTE FUNCTION public.%1();")
                              .arg(m_name, quoted));
    }
    ~InsertRefused() {
        m_fixture.execute(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON public.project_action_items; DROP FUNCTION IF EXISTS public.%1();")
                              .arg(m_name));
    }

private:
    const testing::BackendFixture& m_fixture;
    QString m_name;
};

// What of the Saved updates sheet is out of view: a text cut short, Retry or Close outside the
// panel, or anything scrolled away; empty when all shows.
QString sheetOutOfView(QDialog* sheet) {
    auto* scroll = sheet->findChild<QScrollArea*>(QStringLiteral("mobileSheetScroll"));
    if (!scroll) {
        return QStringLiteral("no sheet");
    }
    if (const int hidden = scroll->verticalScrollBar()->maximum(); hidden > 0) {
        return QStringLiteral("%1 px of the sheet are scrolled out of view").arg(hidden);
    }
    QWidget* viewport = scroll->viewport();
    for (const char* name : {"mobile-pending-retry", "mobileSheetClose"}) {
        auto* button = sheet->findChild<QWidget*>(QString::fromLatin1(name));
        if (!button || !button->isVisible()) {
            return QStringLiteral("%1 not shown").arg(QString::fromLatin1(name));
        }
        const QRect shown(button->mapTo(viewport, QPoint(0, 0)), button->size());
        if (!viewport->rect().contains(shown)) {
            return QStringLiteral("%1 at y %2-%3 of a %4 px panel")
                .arg(QString::fromLatin1(name))
                .arg(shown.top())
                .arg(shown.bottom())
                .arg(viewport->height());
        }
    }
    const QRect panel(scroll->mapTo(sheet, QPoint(0, 0)), scroll->size());
    if (!sheet->rect().contains(panel)) {
        return QStringLiteral("the panel reaches past the window");
    }
    for (QLabel* label : sheet->findChildren<QLabel*>()) {
        if (label->isVisible() && label->wordWrap() && label->height() < label->heightForWidth(label->width())) {
            return QStringLiteral("\"%1\" cut: %2 of %3 px").arg(label->text()).arg(label->height()).arg(label->heightForWidth(label->width()));
        }
    }
    return {};
}

// The writes the sheet lists, by title.
QStringList listedTitles(QDialog* sheet) {
    QStringList titles;
    for (QLabel* title : sheet->findChildren<QLabel*>(QStringLiteral("mobile-pending-row-title"))) {
        if (title->isVisible()) {
            titles.append(title->text());
        }
    }
    return titles;
}

QString shownExplanation(QDialog* sheet) {
    auto* why = sheet->findChild<QLabel*>(QStringLiteral("mobile-pending-row-explanation"));
    return why && why->isVisible() ? why->text() : QString();
}

TEST_F(OfflineDesktop, theSavedUpdatesSheetGrowsWithWhatItListsAndShowsEachReasonWholeWithRetryInViewAtEachWindowSize) {
    const QString title = QStringLiteral("Replace the cracked lintel over the north stair window before the scaffold is struck, and "
                                         "record the fixings used %1")
                              .arg(testing::BackendFixture::uniqueSuffix());
    m_app->router()->go(QStringLiteral("/dashboard"));
    m_backend.stop();
    actions::ProjectActionItem record;
    record.id = QStringLiteral("local-refused-1");
    record.projectId = m_projectId;
    record.workspaceId = m_workspaceId;
    record.title = title;
    finish(m_container.read(actions::projectActionItemsRepositoryProvider)->create(record));
    ASSERT_TRUE(testing::waitFor([&] { return waitingStrip() && waitingStrip()->isVisible(); }));

    // Opened while the write waits for its first try: its reason is one line.
    QTest::mouseClick(waitingStrip(), Qt::LeftButton, {}, waitingStrip()->rect().center());
    QDialog* sheet = nullptr;
    ASSERT_TRUE(testing::waitFor([&] {
        auto* body = m_app->window()->findChild<QWidget*>(QStringLiteral("mobile-pending-updates"));
        sheet = body ? qobject_cast<QDialog*>(body->window()) : nullptr;
        return sheet && sheet->isVisible() && !shownExplanation(sheet).isEmpty();
    }));
    EXPECT_EQ(sheetOutOfView(sheet), QString());

    // Retried with no backend: the longer reason shows whole and Retry stays in view.
    QTest::mouseClick(sheet->findChild<QWidget*>(QStringLiteral("mobile-pending-retry")), Qt::LeftButton);
    EXPECT_TRUE(testing::waitFor([&] {
        return shownExplanation(sheet) == QStringLiteral("The server could not be reached or the upload timed out. Sync retries "
                                                         "automatically; your update is retained.");
    })) << shownExplanation(sheet).toStdString();
    EXPECT_TRUE(testing::waitFor([&] { return sheetOutOfView(sheet).isEmpty(); })) << sheetOutOfView(sheet).toStdString();
    // Another save waits while the sheet is open: it grows to list that too.
    record.id = QStringLiteral("local-refused-2");
    record.title = QStringLiteral("Order the replacement lintel");
    finish(m_container.read(actions::projectActionItemsRepositoryProvider)->create(record));
    EXPECT_TRUE(testing::waitFor([&] { return listedTitles(sheet).size() == 2; }));
    EXPECT_TRUE(testing::waitFor([&] { return sheetOutOfView(sheet).isEmpty(); })) << sheetOutOfView(sheet).toStdString();
    testing::saveScreenshotOver(m_app.get(), sheet, QStringLiteral("saved-updates-retried-offline"));

    // Back, the backend refuses the first record and takes the second: the sheet, still open,
    // says why whole at every size.
    const InsertRefused refused(m_fixture, title);
    ASSERT_TRUE(m_backend.start());
    const QString refusal =
        QStringLiteral("The server could not accept this update. It remains saved on this device and needs checking.");
    EXPECT_TRUE(testing::waitFor([&] {
        return shownExplanation(sheet) == refusal && listedTitles(sheet) == QStringList{title};
    }, 20000)) << shownExplanation(sheet).toStdString();
    const QList<QSize> sizes{{1440, 900}, {1280, 720}, {960, 640}};
    for (const QSize& size : sizes) {
        m_app->resize(size);
        EXPECT_TRUE(testing::waitFor([&] { return sheet->size() == size && sheetOutOfView(sheet).isEmpty(); }))
            << size.width() << "x" << size.height() << ": " << sheetOutOfView(sheet).toStdString();
        testing::saveScreenshotOver(m_app.get(), sheet,
                                    QStringLiteral("saved-updates-refused-%1x%2").arg(size.width()).arg(size.height()));
    }
    EXPECT_EQ(m_fixture.sqlValue(QStringLiteral("SELECT count(*) FROM project_action_items WHERE title = $1"), {title}),
              QStringLiteral("0"));
    sheet->reject();
    finish(backend::supabase().auth().signOut());
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
