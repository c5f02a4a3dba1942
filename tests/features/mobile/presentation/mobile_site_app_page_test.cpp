// The site app's page on the local backend, driven as a user at phone, short-wide and desktop
// sizes: its top bar, banners, pending updates sheet, guarded sign-out and navigation pane.
#include "features/mobile/presentation/mobile_site_app_page.h"

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/supabase_client.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/auth/data/auth_providers.h"
#include "features/auth/data/auth_repository.h"
#include "features/mobile/presentation/mobile_offline_sync_banner.h"
#include "features/mobile/presentation/mobile_screen_hooks.h"
#include "features/mobile/presentation/mobile_sync_loop.h"
#include "features/mobile/presentation/widgets/mobile_adaptive_layout.h"
#include "features/mobile/presentation/widgets/mobile_project_filter_button.h"
#include "features/workspaces/data/workspace_member_session.h"
#include "support/fake_clock.h"
#include "support/screenshot.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <crypt.h>
#include <cstdlib>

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

class MobileSiteAppPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // m_appData is already constructed when SetUp runs, so closing first means the platform
        // start below does not meet preferences still open from an earlier test in the process.
        closeAppPreferencesForTesting();
        async::runToCompletion(initialiseAppPlatform(), 30s);
        // Registrations are made through a free function and outlast a page. The last test
        // registers its own hub; without clearing here and in TearDown, a later test could get
        // that hub instead of the placeholder it expects.
        clearMobileScreenRegistrations();
        m_owner = m_fixture.createUser(QStringLiteral("site-app"));
        m_workspace = m_fixture.createWorkspace(m_owner);
        // The names, statuses and addresses are picked for the pane test. The default list has
        // five of the six, without the On-Hold one; the defects filter matches Cedar Lodge alone;
        // "elm" matches Elm Court by name and Birch House by its address; the lower-case "apex
        // Yard" exposes the sort order. Changing a row here changes those expectations.
        m_elm = m_fixture.createProject(m_workspace, QStringLiteral("Elm Court"),
                                        Json{{"status", "Active"}, {"job_number", "J-101"}, {"client_name", "Harbour Homes"}});
        m_birch = m_fixture.createProject(m_workspace, QStringLiteral("Birch House"),
                                          Json{{"status", "Active"}, {"site_address", "12 Elm Road, Leeds"}});
        m_cedar = m_fixture.createProject(m_workspace, QStringLiteral("Cedar Lodge"), Json{{"status", "Defects Period"}});
        m_apex = m_fixture.createProject(m_workspace, QStringLiteral("apex Yard"), Json{{"status", "Planned"}});
        m_ash = m_fixture.createProject(m_workspace, QStringLiteral("Ash Grove"), Json{{"status", "Completed"}});
        m_zinc = m_fixture.createProject(m_workspace, QStringLiteral("Zinc Works"), Json{{"status", "On-Hold"}});
        backend::SupabaseClientOptions options;
        options.url = QUrl(BackendEnvironment::get().url);
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        m_client = std::make_unique<backend::SupabaseClient>(options);
        corvane::testing::actAsWorkspaceMember(m_container, *m_client, m_owner, {m_workspace, QStringLiteral("Acme"), {}, {}});
        // With no connection reported, repository updates wait in the queue instead of going out.
        // Loading is not stopped by this: pages opened in this state still read their projects
        // from the backend.
        m_network->setKinds({ConnectionKind::None});
        // The override comes before the queue provider is read, so nothing built by that read can
        // pick up the device's real connectivity.
        m_container.overrideWithValue(actions::connectivityProvider, std::shared_ptr<Connectivity>(m_network));
        m_queue = m_container.read(actions::offlineActionQueueProvider);
        async::runToCompletion(m_queue->initialise(), 30s);
    }
    void TearDown() override {
        // The page was given m_container and a callback that captures this fixture, so it has to
        // go before the members do. A test that removed its host itself leaves null here, which
        // delete accepts.
        delete m_host;
        clearMobileScreenRegistrations();
        closeAppPreferencesForTesting();
    }

    // Shows a new page filling a host of exactly `size`, which selects the layout under test. The
    // host owns the page, so the returned pointer lasts until the next open() or TearDown. Loading
    // has usually not finished on return; call loaded() before looking at the panes. Without a
    // project id the page starts with no selection.
    MobileSiteAppPage* open(QSize size, std::optional<QString> projectId = std::nullopt) {
        // Deleting the host deletes its child page too, so m_page dangles until it is assigned
        // below. m_navigations is not reset, so addresses from an earlier page in the same test
        // remain.
        delete m_host;
        m_host = new QWidget();
        m_host->resize(size);
        auto* layout = new QVBoxLayout(m_host);
        layout->setContentsMargins(0, 0, 0, 0);
        m_page = new MobileSiteAppPage(m_container, projectId, [this](const QString& to) { m_navigations << to; }, m_host);
        layout->addWidget(m_page);
        m_host->show();
        QCoreApplication::processEvents();
        return m_page;
    }
    // Takes the existence of the panes widget as the sign that loading ended, giving up after 20
    // seconds. It does not wait for the panes to be visible or filled, which is why some tests
    // wait again for a count or a row.
    bool loaded() {
        return waitFor([&] {
            return !m_page->findChild<QWidget*>(QStringLiteral("mobileSiteAppPanes")) ? false : true;
        }, 20000);
    }
    // The one shown: panes built before linger hidden until they are deleted.
    template <typename T = QWidget> T* find(const QString& name) const {
        // isVisible() also requires the ancestors to be shown, so a widget inside a hidden pane is
        // passed over. Tests use the null result to assert that something is absent from the
        // screen.
        for (T* found : m_page->findChildren<T*>(name)) {
            if (found->isVisible()) {
                return found;
            }
        }
        return nullptr;
    }
    // Looks the button up anew by name, so it works after the pane has been rebuilt. The ASSERT
    // leaves this helper only: the failure is recorded, but the calling test carries on with its
    // next line.
    void click(const QString& name) {
        auto* button = find<QAbstractButton>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // A missing or hidden label gives the same empty string as a blank one, so waits compare
    // against a definite text.
    QString textOf(const QString& name) const {
        auto* label = find<QLabel>(name);
        return label ? label->text() : QString();
    }
    // Collects the pane's visible rows in the order the widget tree yields them, and the tests
    // compare that as the list order. The narrow list uses another name prefix,
    // "mobile-project-row-", and is not counted here.
    QStringList rowNames() const {
        QStringList names;
        for (QAbstractButton* row : m_page->findChildren<QAbstractButton*>()) {
            if (row->objectName().startsWith(QStringLiteral("tablet-project-row-")) && row->isVisible()) {
                names << row->accessibleName();
            }
        }
        return names;
    }
    // Reads which screen is open from the placeholder's screenName property. The result is empty
    // when the content holds no placeholder, as it would be for a registered screen without one.
    QString contentScreen() const {
        QWidget* content = m_page->content();
        auto* placeholder = content ? content->findChild<QWidget*>(QStringLiteral("mobile-screen-placeholder")) : nullptr;
        // findChild() searches descendants only, so the case where the content widget is itself
        // the placeholder needs its own check.
        if (content && content->objectName() == QStringLiteral("mobile-screen-placeholder")) {
            placeholder = content;
        }
        return placeholder ? placeholder->property("screenName").toString() : QString();
    }
    // Needs the panes to exist, so call it only after loaded() has succeeded. The tests expect 360
    // while the project browser is open and 240 once a project is chosen and the browser closes.
    double navigationWidth() const {
        return m_page->findChild<MobileTwoPaneLayout*>(QStringLiteral("mobileSiteAppPanes"))->navigationWidth();
    }
    // What the user sees once replaced widgets have gone, with `over` (a dialog, a sheet) on top.
    void shoot(const QString& name, QWidget* over = nullptr) {
        // processEvents() by itself does not carry out deleteLater() requests, so they are sent
        // explicitly; otherwise replaced widgets could still be around when the picture is taken.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        if (over) {
            saveScreenshotOver(m_host, over, name);
        } else {
            saveScreenshot(m_host, name);
        }
    }
    // Moves the fake clock rather than waiting, then runs the events that became due. Work that
    // also needs the backend's reply still has to be waited for with waitFor().
    void advance(std::chrono::milliseconds by) {
        m_clock.advance(by);
        QCoreApplication::processEvents();
    }
    // `count` site records changed while offline: each change waits in the queue.
    void queueOfflineChanges(int count) {
        // Inserts each row straight into the backend with a plain title, then updates it through
        // the repository while the network is reported as down. The "(checked)" suffix therefore
        // exists only in the queued write until it is replayed. Titles are numbered by the queue
        // length: a first call with 1 makes "Note 0", and a second call with 1 finds one pending
        // and makes "Note 1".
        auto repository = m_container.read(actions::projectActionItemsRepositoryProvider);
        for (int n = 0; n < count; ++n) {
            const Json row = m_fixture.insert(QStringLiteral("project_action_items"),
                                              Json{{"project_id", m_elm.toStdString()},
                                                   {"title", QStringLiteral("Note %1").arg(m_queue->pendingCount()).toStdString()}});
            actions::ProjectActionItem item = actions::ProjectActionItem::fromJson(row);
            item.title += QStringLiteral(" (checked)");
            async::runToCompletion(repository->update(item), 30s);
        }
    }

    // Writes a password hash directly into the auth table so that signInWithPassword() can succeed
    // for a fixture user.
    void setPassword(const TestUser& user, const QByteArray& password) const {
        // Null random bytes and a zero cost make the library choose its own salt and default cost.
        // The returned setting is heap-allocated, hence the free() below.
        char* setting = crypt_gensalt_ra("$y$", 0, nullptr, 0);
        crypt_data state{};
        // crypt_r() returns a pointer into `state`, so the hash is copied before `state` goes out
        // of scope.
        const QByteArray hash(crypt_r(password.constData(), setting, &state));
        free(setting);
        // The parameters are bound by number: $1 is the id and $2 the hash, although $2 comes
        // first in the statement.
        m_fixture.sql(QStringLiteral("UPDATE auth.users SET encrypted_password = $2 WHERE id = $1::uuid RETURNING id"),
                      {user.id, QString::fromLatin1(hash)});
    }

    // Members are destroyed in reverse order, so the temporary app data declared first outlives
    // everything that may use it.
    corvane::testing::TempAppData m_appData;
    corvane::testing::FakeClock m_clock;
    BackendFixture m_fixture;
    TestUser m_owner;
    QString m_workspace;
    QString m_elm, m_birch, m_cedar, m_apex, m_ash, m_zinc;
    // Declared before the container, which is handed a reference to this client in SetUp, so the
    // container is destroyed first.
    std::unique_ptr<backend::SupabaseClient> m_client;
    ProviderContainer m_container;
    // Shared rather than owned by one container: the test with extra sessions puts the same
    // offline network into those as well.
    std::shared_ptr<FakeConnectivity> m_network = std::make_shared<FakeConnectivity>();
    std::shared_ptr<actions::OfflineActionQueue> m_queue;
    QWidget* m_host = nullptr;
    MobileSiteAppPage* m_page = nullptr;
    // Addresses the page asked to go to, oldest first, across the pages opened by open() in one
    // test.
    QStringList m_navigations;
};

TEST_F(MobileSiteAppPageTest, narrowTopBarFollowsTheSelectionAndTheLoadedList) {
    // At 390 wide the layout has one column and no navigation pane, so the top bar has to follow
    // whether a project is open.
    open({390, 844}, m_elm);
    EXPECT_FALSE(m_page->isTopBarShown()) << "loading with a project id: no top bar";
    ASSERT_TRUE(loaded());
    EXPECT_FALSE(m_page->isTopBarShown()) << "the project is open";
    EXPECT_EQ(contentScreen(), QStringLiteral("projectHub"));
    EXPECT_EQ(find(QStringLiteral("tablet-navigation")), nullptr) << "no pane below 720";
    shoot(QStringLiteral("mobile-site-hub-390x844"));

    // This id matches no seeded project, so the page can only tell once the list has loaded. The
    // bar hidden during loading must then appear.
    open({390, 844}, QStringLiteral("not-a-project"));
    ASSERT_TRUE(loaded());
    EXPECT_TRUE(m_page->isTopBarShown()) << "an unknown id shows the list and the top bar";
    EXPECT_NE(find<QAbstractButton>(QStringLiteral("mobile-sign-out")), nullptr);
    EXPECT_NE(m_page->content()->findChild<QWidget*>(QStringLiteral("mobile-project-picker-title")), nullptr);
    shoot(QStringLiteral("mobile-site-list-390x844"));

    // The narrow list opens a project and goes to its address.
    click(QStringLiteral("mobile-project-row-") + m_cedar);
    EXPECT_EQ(m_page->state().selectedProjectId, m_cedar);
    // value() returns an empty string for an index out of range, so if nothing was recorded this
    // comparison fails instead of reading past the list.
    EXPECT_EQ(m_navigations.value(m_navigations.size() - 1), QStringLiteral("/mobile/projects/") + m_cedar);
    EXPECT_FALSE(m_page->isTopBarShown());
    // The hub's back clears the selection.
    click(QStringLiteral("mobileItemsBack"));
    EXPECT_EQ(m_page->state().selectedProjectId, std::nullopt);
    EXPECT_EQ(m_navigations.last(), QStringLiteral("/mobile"));
    EXPECT_TRUE(m_page->isTopBarShown());
}

// A page of its own container: `client` answers for `user` in `workspace`.
TEST_F(MobileSiteAppPageTest, theListStatesShowTheirPanelsAndThePhotosBannerRetries) {
    // Searches again on every poll because panels can be replaced while loading, and requires
    // visibility so that a hidden old panel does not count.
    auto titleShown = [&](const QString& title) {
        return waitFor([&] {
            for (QLabel* label : m_page->findChildren<QLabel*>(QStringLiteral("mobilePanelTitle"))) {
                if (label->isVisible() && label->text() == title) {
                    return true;
                }
            }
            return false;
        }, 20000);
    };
    // No copy on the device and no network: the error panel.
    backend::SupabaseClientOptions refused;
    // A loopback port where nothing is expected to listen, so requests fail quickly. The offline
    // network alone would not do, since pages still load from a reachable backend with it.
    refused.url = QUrl(QStringLiteral("http://127.0.0.1:1"));
    refused.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    backend::SupabaseClient offline(refused);
    ProviderContainer offlineSession;
    corvane::testing::actAsWorkspaceMember(offlineSession, offline, m_owner, {m_workspace, QStringLiteral("Acme"), {}, {}});
    offlineSession.overrideWithValue(actions::connectivityProvider, std::shared_ptr<Connectivity>(m_network));
    delete m_host;
    m_host = new QWidget();
    m_host->resize(390, 844);
    auto* layout = new QVBoxLayout(m_host);
    layout->setContentsMargins(0, 0, 0, 0);
    m_page = new MobileSiteAppPage(offlineSession, std::nullopt, {}, m_host);
    layout->addWidget(m_page);
    m_host->show();
    ASSERT_TRUE(titleShown(QStringLiteral("Connection interrupted")));
    EXPECT_NE(find<QAbstractButton>(QStringLiteral("mobileErrorRetry")), nullptr);
    shoot(QStringLiteral("mobile-site-error-390x844"));
    // The page uses the local session above, which ends with the test body, before TearDown. The
    // host is therefore deleted here, and the pointer is cleared so that a later delete does not
    // free it twice.
    delete m_host;
    m_host = nullptr;

    // A workspace without projects.
    const TestUser newcomer = m_fixture.createUser(QStringLiteral("site-empty"));
    const QString empty = m_fixture.createWorkspace(newcomer);
    ProviderContainer emptySession;
    backend::SupabaseClientOptions options;
    options.url = QUrl(BackendEnvironment::get().url);
    options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    backend::SupabaseClient emptyClient(options);
    corvane::testing::actAsWorkspaceMember(emptySession, emptyClient, newcomer, {empty, QStringLiteral("New Co"), {}, {}});
    emptySession.overrideWithValue(actions::connectivityProvider, std::shared_ptr<Connectivity>(m_network));
    m_host = new QWidget();
    m_host->resize(1280, 800);
    layout = new QVBoxLayout(m_host);
    layout->setContentsMargins(0, 0, 0, 0);
    m_page = new MobileSiteAppPage(emptySession, std::nullopt, {}, m_host);
    layout->addWidget(m_page);
    m_host->show();
    ASSERT_TRUE(titleShown(QStringLiteral("No projects yet")));
    shoot(QStringLiteral("mobile-site-empty-1280x800"));
    delete m_host;
    m_host = nullptr;

    // Photos that failed to load: the banner until "Retry photos".
    open({390, 844});
    ASSERT_TRUE(loaded());
    EXPECT_EQ(find(QStringLiteral("mobile-photos-banner")), nullptr);
    // Sets the flag directly instead of making a photo fail. The banner must react to the
    // provider, and the retry button must set the same flag back to false.
    m_container.set(actions::actionMediaUnavailableProvider, true);
    QCoreApplication::processEvents();
    ASSERT_NE(find(QStringLiteral("mobile-photos-banner")), nullptr);
    EXPECT_EQ(textOf(QStringLiteral("mobile-photos-banner-text")), QStringLiteral("Some photos are temporarily unavailable."));
    shoot(QStringLiteral("mobile-site-photos-banner"));
    click(QStringLiteral("mobile-retry-photos"));
    EXPECT_FALSE(m_container.read(actions::actionMediaUnavailableProvider));
    EXPECT_EQ(find(QStringLiteral("mobile-photos-banner")), nullptr);
}

TEST_F(MobileSiteAppPageTest, theBannerCountsQueuedWritesAndTheSheetRetriesThem) {
    // Queued before the page exists, so the banner must count writes it was not there to see
    // added.
    queueOfflineChanges(1);
    open({390, 844});
    ASSERT_TRUE(loaded());
    auto* banner = m_page->findChild<MobileOfflineSyncBanner*>();
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->isVisible()) << "nothing before the start";
    // The banner stays hidden, even with a write waiting, until the sync loop has started. Two
    // seconds on the fake clock are enough to start it.
    advance(2000ms);
    ASSERT_TRUE(m_page->syncLoop()->syncStarted());
    ASSERT_TRUE(waitFor([&] { return banner->isVisible(); }));
    EXPECT_EQ(banner->text(), QStringLiteral("1 saved update awaiting sync"));
    queueOfflineChanges(1);
    ASSERT_TRUE(waitFor([&] { return banner->text() == QStringLiteral("2 saved updates awaiting sync"); }));
    EXPECT_NE(find<QLabel>(QStringLiteral("mobile-offline-sync-details")), nullptr);
    shoot(QStringLiteral("mobile-site-banner-waiting"));
    // Turns the syncing flag on by hand, with no replay running. The text is checked without
    // processing events, so the banner has to update during this call. The flag is off again
    // before the sheet opens, where retry is expected to be enabled.
    m_queue->setSyncing(true);
    EXPECT_EQ(banner->text(), QStringLiteral("Syncing 2 saved items…"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("mobile-offline-sync-details")), nullptr);
    shoot(QStringLiteral("mobile-site-banner-syncing"));
    m_queue->setSyncing(false);

    QTest::mouseClick(banner, Qt::LeftButton);
    QWidget* sheet = nullptr;
    ASSERT_TRUE(waitFor([&] {
        // Searched from the window, since the sheet need not be a descendant of the page.
        sheet = m_host->window()->findChild<QWidget*>(QStringLiteral("mobile-pending-updates"));
        return sheet && sheet->isVisible();
    }));
    QStringList titles;
    for (QLabel* title : sheet->findChildren<QLabel*>(QStringLiteral("mobile-pending-row-title"))) {
        titles << title->text();
    }
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Note 0 (checked)"), QStringLiteral("Note 1 (checked)")})) << "queue order";
    auto* retry = sheet->findChild<QAbstractButton*>(QStringLiteral("mobile-pending-retry"));
    ASSERT_NE(retry, nullptr);
    EXPECT_TRUE(retry->isEnabled());
    shoot(QStringLiteral("mobile-site-pending-sheet"), sheet->window());

    // A forced retry replays even though the device reports no network.
    QTest::mouseClick(retry, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return m_queue->pendingCount() == 0; }, 20000));
    // The queue can empty before the sheet has redrawn, so its message is waited for separately.
    ASSERT_TRUE(waitFor([&] { return sheet->findChild<QLabel*>(QStringLiteral("mobile-pending-none")) != nullptr; }));
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("mobile-pending-none"))->text(), QStringLiteral("All updates synced."));
    EXPECT_FALSE(retry->isEnabled());
    EXPECT_FALSE(banner->isVisible());
    // The rows were inserted without the suffix, so a count of 2 proves that both queued updates
    // reached the backend, not merely that the queue was emptied.
    EXPECT_EQ(m_fixture.sqlValue(QStringLiteral("SELECT count(*) FROM project_action_items WHERE project_id = $1 "
                                                "AND title LIKE '%(checked)'"),
                                 {m_elm}),
              QStringLiteral("2"));
    shoot(QStringLiteral("mobile-site-pending-sheet-synced"), sheet->window());
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : sheet, Qt::Key_Escape);
}

TEST_F(MobileSiteAppPageTest, logOutWithQueuedWritesAsksFirstAndKeepsTheQueue) {
    // A real session, which the sign-out ends.
    setPassword(m_owner, "Site-pass-1");
    async::runToCompletion(m_client->auth().signInWithPassword(m_owner.email, QStringLiteral("Site-pass-1")), 30s);
    auto repository = m_container.read(auth::authRepositoryProvider);
    ASSERT_TRUE(repository->currentUser().has_value());
    queueOfflineChanges(3);
    open({390, 844});
    ASSERT_TRUE(loaded());
    // Both ways of declining, the stay button and Escape, must leave the session, and the page
    // must not navigate.
    for (const char* answer : {"stay", "dismiss"}) {
        click(QStringLiteral("mobile-sign-out"));
        QDialog* dialog = waitForDialog(m_host, "mobileSignOutWarning");
        ASSERT_NE(dialog, nullptr) << answer;
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("mobileSignOutWarningTitle"))->text(),
                  QStringLiteral("Updates waiting to sync"));
        if (QByteArray(answer) == "stay") {
            shoot(QStringLiteral("mobile-site-sign-out-warning"), dialog);
            QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("mobileSignOutStay")), Qt::LeftButton);
        } else {
            QTest::keyClick(dialog, Qt::Key_Escape);
        }
        ASSERT_TRUE(waitFor([&] { return !dialog || !dialog->isVisible(); }));
        // Lets work queued by the closing dialog run first; otherwise a sign-out that was about to
        // start could be missed by the checks below.
        QCoreApplication::processEvents();
        EXPECT_TRUE(repository->currentUser().has_value()) << answer;
        EXPECT_TRUE(m_navigations.isEmpty()) << answer;
    }
    click(QStringLiteral("mobile-sign-out"));
    QDialog* dialog = waitForDialog(m_host, "mobileSignOutWarning");
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("mobileSignOutConfirm")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return m_navigations.contains(QStringLiteral("/login")); }, 20000));
    EXPECT_FALSE(repository->currentUser().has_value());
    // Signing out must not clear the queue: the three writes put in before the page opened are
    // still there.
    EXPECT_EQ(m_queue->pendingCount(), 3) << "the writes stay on the device";
}

TEST_F(MobileSiteAppPageTest, theBrowserPaneSearchesFiltersAndMovesBetweenProjects) {
    open({1280, 800});
    ASSERT_TRUE(loaded());
    EXPECT_FALSE(m_page->isTopBarShown());
    // With no project selected the browser is open and takes the wider pane.
    EXPECT_EQ(navigationWidth(), 360);
    // The pane can be laid out a moment after the panes exist, on a busy machine.
    ASSERT_TRUE(waitFor([&] { return textOf(QStringLiteral("tablet-project-count")) == QStringLiteral("5 projects"); }));
    // The order is case-sensitive: "E" sorts before "a", so "apex Yard" comes last, whereas
    // ignoring case would put it first. Ash Grove shows that completed projects stay in the
    // default list.
    EXPECT_EQ(rowNames(), (QStringList{QStringLiteral("Ash Grove"), QStringLiteral("Birch House"), QStringLiteral("Cedar Lodge"),
                                       QStringLiteral("Elm Court"), QStringLiteral("apex Yard")}))
        << "on hold left out; upper case sorts first";
    EXPECT_EQ(textOf(QStringLiteral("tablet-project-count")), QStringLiteral("5 projects"));
    EXPECT_NE(m_page->content()->findChild<QLabel*>(), nullptr);
    EXPECT_TRUE(m_page->content()->grab().width() > 0);
    shoot(QStringLiteral("mobile-site-browser-1280x800"));

    click(QStringLiteral("tablet-filter-defects"));
    EXPECT_EQ(textOf(QStringLiteral("tablet-project-count")), QStringLiteral("1 project"));
    EXPECT_EQ(rowNames(), QStringList{QStringLiteral("Cedar Lodge")});
    EXPECT_TRUE(find<MobileProjectFilterButton>(QStringLiteral("tablet-filter-defects"))->isSelected());
    click(QStringLiteral("tablet-filter-all"));

    auto* search = find<QLineEdit>(QStringLiteral("tablet-project-search"));
    ASSERT_NE(search, nullptr);
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("elm"));
    // The count is worded differently during a search: "2 projects found" rather than "2
    // projects".
    ASSERT_TRUE(waitFor([&] { return textOf(QStringLiteral("tablet-project-count")) == QStringLiteral("2 projects found"); }));
    EXPECT_EQ(rowNames(), (QStringList{QStringLiteral("Birch House"), QStringLiteral("Elm Court")})) << "found by its site address";
    EXPECT_TRUE(find<QLineEdit>(QStringLiteral("tablet-project-search"))->hasFocus()) << "typing goes on in the field";
    // The field is looked up again in case the pane was rebuilt. The text continues from "elm" to
    // "elmzz", which matches nothing.
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("tablet-project-search")), QStringLiteral("zz"));
    ASSERT_TRUE(waitFor([&] { return textOf(QStringLiteral("tablet-project-count")) == QStringLiteral("0 projects found"); }));
    EXPECT_EQ(textOf(QStringLiteral("tablet-no-matching-projects")), QStringLiteral("No matching projects"));
    shoot(QStringLiteral("mobile-site-browser-no-match"));
    click(QStringLiteral("tablet-project-search-clear"));
    ASSERT_TRUE(waitFor([&] { return textOf(QStringLiteral("tablet-project-count")) == QStringLiteral("5 projects"); }));
    EXPECT_EQ(find(QStringLiteral("tablet-project-search-clear")), nullptr);

    // Search text and filter belong to the page and outlive a project choice.
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("tablet-project-search")), QStringLiteral("e"));
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("tablet-project-row-") + m_elm) != nullptr; }));
    // Choosing a row selects the project, closes the browser, narrows the pane and records the
    // address, while the search text stays.
    click(QStringLiteral("tablet-project-row-") + m_elm);
    EXPECT_EQ(m_page->state().selectedProjectId, m_elm);
    EXPECT_FALSE(m_page->state().projectBrowserOpen);
    EXPECT_EQ(m_navigations.last(), QStringLiteral("/mobile/projects/") + m_elm);
    EXPECT_EQ(m_page->searchText(), QStringLiteral("e"));
    EXPECT_EQ(navigationWidth(), 240);
    EXPECT_EQ(contentScreen(), QStringLiteral("projectHub"));
    ASSERT_NE(find<QAbstractButton>(QStringLiteral("tablet-project-selector")), nullptr);
    EXPECT_EQ(find<QAbstractButton>(QStringLiteral("tablet-project-selector"))->accessibleName(), QStringLiteral("Elm Court"));
    EXPECT_EQ(find(QStringLiteral("tablet-return-hub")), nullptr) << "hidden on the hub";
    shoot(QStringLiteral("mobile-site-browser-project-1280x800"));

    // The hub opens the photo log; the pane leads back to the hub.
    click(QStringLiteral("mobile-hub-open-photoLog"));
    EXPECT_EQ(contentScreen(), QStringLiteral("photoLog"));
    ASSERT_NE(find(QStringLiteral("tablet-return-hub")), nullptr);
    shoot(QStringLiteral("mobile-site-browser-photo-log"));
    click(QStringLiteral("tablet-return-hub"));
    EXPECT_EQ(contentScreen(), QStringLiteral("projectHub"));

    // The selector reopens the browser without dropping the selection, so tablet-return-project
    // can close it again. tablet-all-projects, further down, clears the selection and leaves the
    // browser open.
    click(QStringLiteral("tablet-project-selector"));
    EXPECT_TRUE(m_page->state().projectBrowserOpen);
    EXPECT_EQ(navigationWidth(), 360);
    click(QStringLiteral("tablet-return-project"));
    EXPECT_FALSE(m_page->state().projectBrowserOpen);

    click(QStringLiteral("tablet-all-projects"));
    EXPECT_EQ(m_page->state().selectedProjectId, std::nullopt);
    EXPECT_TRUE(m_page->state().projectBrowserOpen);
    EXPECT_EQ(m_navigations.last(), QStringLiteral("/mobile"));
    const QList<QLabel*> choose = m_page->content()->findChildren<QLabel*>();
    bool shown = false;
    for (QLabel* label : choose) {
        shown = shown || label->text() == QStringLiteral("Choose a project");
    }
    EXPECT_TRUE(shown);

    // An on-hold project is listed while it is the one selected.
    EXPECT_FALSE(rowNames().contains(QStringLiteral("Zinc Works")));
    m_page->setProjectId(m_zinc);
    QCoreApplication::processEvents();
    // The search still holds the "e" typed earlier, and "Zinc Works" contains none, so the search
    // has to be cleared before the row can appear.
    click(QStringLiteral("tablet-project-search-clear"));
    ASSERT_TRUE(waitFor([&] { return rowNames().contains(QStringLiteral("Zinc Works")); }));
}

TEST_F(MobileSiteAppPageTest, theShortPaneListsProjectsAndTheScreensOfTheSelectedOne) {
    // A wide but short window gets a compact pane: project rows and screen links, with no search
    // field. Opening with a project id records no navigation, which the checks below rely on.
    open({1000, 500}, m_birch);
    ASSERT_TRUE(loaded());
    // A pane added to the shown page is shown by a queued call, after the panes stand.
    ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("tablet-short-list")) != nullptr; }));
    EXPECT_EQ(find(QStringLiteral("tablet-project-search")), nullptr);
    ASSERT_TRUE(waitFor([&] { return rowNames().size() == 5; }));
    shoot(QStringLiteral("mobile-site-short-1000x500"));

    click(QStringLiteral("tablet-project-row-") + m_birch);
    EXPECT_TRUE(m_navigations.isEmpty()) << "the selected project again changes nothing";
    click(QStringLiteral("tablet-nav-reports"));
    EXPECT_EQ(contentScreen(), QStringLiteral("reports"));
    // Moving from Birch House's reports to another project must land on that project's hub, not on
    // its reports. The list then holds exactly one address: neither the repeated click nor opening
    // reports added one.
    click(QStringLiteral("tablet-project-row-") + m_ash);
    EXPECT_EQ(m_page->state().selectedProjectId, m_ash);
    EXPECT_EQ(contentScreen(), QStringLiteral("projectHub"));
    EXPECT_EQ(m_navigations, QStringList{QStringLiteral("/mobile/projects/") + m_ash});
    EXPECT_FALSE(m_page->state().projectBrowserOpen);
}

TEST_F(MobileSiteAppPageTest, anotherProjectDiscardsTheContentAndEachHubIsWarmedOnce) {
    // The hub is replaced by one with an editable field. Text typed there, and the field's own
    // pointer, reveal whether the page kept the content or built it again.
    registerMobileScreen(MobileSiteScreen::ProjectHub, [](const MobileScreenContext& context, QWidget* parent) {
        auto* hub = new QWidget(parent);
        auto* column = new QVBoxLayout(hub);
        auto* field = new QLineEdit(hub);
        field->setObjectName(QStringLiteral("test-hub-field"));
        column->addWidget(new QLabel(context.project.projectName, hub));
        column->addWidget(field);
        return hub;
    });
    open({1280, 800}, m_elm);
    ASSERT_TRUE(loaded());
    // Attached before the clock moves, so the first warming cannot be missed.
    QSignalSpy warmed(m_page, &MobileSiteAppPage::projectWarmed);
    auto* field = m_page->content()->findChild<QLineEdit*>(QStringLiteral("test-hub-field"));
    ASSERT_NE(field, nullptr);
    QTest::keyClicks(field, QStringLiteral("half a note"));
    QCoreApplication::processEvents();
    // Warming begins after a delay on the fake clock and finishes in real time, hence the advance
    // followed by a wait.
    advance(250ms);
    ASSERT_TRUE(waitFor([&] { return warmed.count() == 1; }, 20000));
    EXPECT_EQ(warmed.at(0).first().toString(), m_elm);

    // The same pointer, not just equal text, shows that the widget was not rebuilt and the
    // half-typed note is kept.
    m_page->setProjectId(m_elm);
    EXPECT_EQ(m_page->content()->findChild<QLineEdit*>(QStringLiteral("test-hub-field")), field) << "the same id changes nothing";

    m_page->setProjectId(m_cedar);
    // Looked up again because the old field belongs to the discarded content; `field` must not be
    // used from here on.
    auto* fresh = m_page->content()->findChild<QLineEdit*>(QStringLiteral("test-hub-field"));
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->text().isEmpty()) << "a new project starts with fresh content";
    QCoreApplication::processEvents();
    advance(250ms);
    ASSERT_TRUE(waitFor([&] { return warmed.count() == 2; }, 20000));
    m_page->setProjectId(m_elm);
    QCoreApplication::processEvents();
    // Twice the delay that was enough before, plus a short real wait, gives a repeated warming of
    // Elm Court time to show up before the count is checked to still be 2.
    advance(500ms);
    QTest::qWait(50);
    EXPECT_EQ(warmed.count(), 2) << "once per project per page";
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
