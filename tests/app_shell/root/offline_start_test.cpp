/*
 * Checks, against a backend process that is stopped and started again, that work done while it is
 * away is kept on the device and sent once when it returns, and that pages opened meanwhile say in
 * plain words what they show. Each test signs up a new user, loads what the device should know,
 * stops the backend, then acts or opens pages and checks the window, the database or both. The
 * fixture still answers while the backend process is down, so stored rows can be read at that time
 * too. Client and preferences are shared by the process, so each test sets them up before it
 * builds a window.
 */
#include "app_shell/root/corvane_app.h"
#include "app_shell/router/app_router.h"
#include "app_shell/startup/startup_app.h"
#include "backend/support/backend_fixture.h"
#include "backend/support/backend_process.h"
#include "core/async/run_to_completion.h"
#include "core/backend/backend_error.h"
#include "core/backend/supabase_client.h"
#include "core/config/app_config.h"
#include "core/platform/connectivity/connectivity.h"
#include "core/platform/secure_storage/secure_storage.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/auth/data/auth_providers.h"
#include "features/dashboard/presentation/portfolio_panel/status_filter_bar.h"
#include "features/mobile/presentation/mobile_offline_sync_banner.h"
#include "features/projects/data/projects_providers.h"
#include "features/workspaces/data/workspace_providers.h"
#include "features/actions/presentation/action_register.h"
#include "features/actions/presentation/action_row_card.h"
#include "features/commercial/presentation/financial_statement_dialog.h"
#include "features/programme/presentation/planner_chart/inline_text_field.h"
#include "support/screenshot.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;

// Runs the coroutine to its end with a limit of 30 seconds, so a test body can call asynchronous
// code step by step. It serves tasks of void as well, since returning a void expression is allowed
// in C++.
template<typename T>
T finish(QCoro::Task<T> task) {
    return async::runToCompletion(std::move(task), std::chrono::seconds(30));
}

// A computer without a keyring: the session goes to the owner-only file, as on such a machine.
std::shared_ptr<SecureStorage> keyringlessStorage() {
    auto keyring = std::make_shared<MemorySecureStorage>();
    // The failing in-memory store plays the part of the missing keyring, which leaves the file
    // store in the default folder to hold the session. The first test depends on this: it looks
    // for the session file in that same folder and checks its mode.
    keyring->setFailing(true);
    return std::make_shared<KeyringOrFileStorage>(keyring, std::make_shared<OwnerOnlyFileStorage>(OwnerOnlyFileStorage::defaultFolder()));
}

// Each client built here gets a storage object of its own, but within one test they reach the same
// folder on disk. That is how a second client finds the session an earlier one wrote, which the
// restart in the first test needs.
std::unique_ptr<backend::SupabaseClient> clientOf(const testing::BackendProcess& backend) {
    backend::SupabaseClientOptions options;
    options.url = QUrl(backend.url());
    options.anonKey = QString::fromLatin1(testing::BackendEnvironment::get().anonKey);
    options.sessionStorage = keyringlessStorage();
    return std::make_unique<backend::SupabaseClient>(options);
}

// The order is fixed: the platform first, then the client put in the shared slot, then the
// client's own initialize, which is reached through that slot. The backend comes as a pointer and
// is read after the first co_await, so it must outlive the task.
QCoro::Task<void> startAsTheHostDoes(const testing::BackendProcess* backend) {
    co_await initialiseAppPlatform();
    backend::setSupabase(clientOf(*backend));
    co_await backend::supabase().initialize();
}

// The preferences an earlier test of this process opened stay open in its data folder until
// closed: each test opens its own, in its own folder, so a repeated run starts clean.
void openPreferencesOfThisTest() {
    // Callers create their TempAppData before this call; otherwise the preferences would be opened
    // in whatever folder was set until then.
    closeAppPreferencesForTesting();
    finish(initialiseAppPlatform());
}

int fileMode(const QString& path) {
    // Gives the permission bits alone: the mask drops the file type, so a regular file of mode
    // 0100600 yields 0600. A path that stat cannot reach gives -1, which equals no real mode.
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

// A widget that does not exist counts as not visible, the same as a hidden one, so waiting for it
// to go also passes once it was deleted. Qt reports a child widget visible only when its parents
// are shown too, so a page kept behind another does not count.
bool visible(QWidget* root, const char* name) {
    auto* widget = root->findChild<QWidget*>(QString::fromLatin1(name));
    return widget && widget->isVisible();
}

// The snack bar the window shows now (earlier ones may linger hidden until deleted).
QString snackText(QWidget* root) {
    // Empty text means that no bar is up, so callers poll this inside a wait. They compare the
    // whole sentence, which also shows that no other note was joined to it.
    for (QLabel* label : root->window()->findChildren<QLabel*>(QStringLiteral("snackBarText"))) {
        if (label->isVisible()) {
            return label->text();
        }
    }
    return {};
}

// Takes one user through three phases: online until a record is saved just after the backend
// stops, a new start of the app with the backend still down, and the return of the backend. What
// the second phase shows has to come from disk, because the first window, container and client are
// gone by then.
TEST(OfflineStart, startedWithTheBackendDownTheKeptSessionOpensTheWorkspaceWithTheQueueWhichLandsOnceWhenItAnswers) {
    // Declared first so that it is destroyed last, after the objects that may still write into its
    // folder.
    testing::TempAppData appData;
    testing::BackendFixture fixture;
    testing::BackendProcess backend;
    ASSERT_TRUE(backend.start());
    AppConfig config;
    config.supabaseUrl = backend.url();
    config.supabaseAnonKey = QString::fromLatin1(testing::BackendEnvironment::get().anonKey);
    // The config belongs to the whole process. The last line of the test puts the build's own
    // back, so that later tests do not see the address of this backend.
    setAppConfig(config);
    // The unique suffix lets the database be asked by title alone, without counting records left
    // by other runs.
    const QString title = QStringLiteral("Offline check %1").arg(testing::BackendFixture::uniqueSuffix());
    // The path comes from the same store class that the client writes through, so the test follows
    // its folder and naming rule. The key has to be the one under which the client saves its
    // session.
    const QString sessionFile = OwnerOnlyFileStorage(OwnerOnlyFileStorage::defaultFolder()).pathFor(QStringLiteral("corvane.auth.session.v1"));

    // Online: the user signs up and opens the workspace; then the backend goes, and a site record
    // saved meanwhile waits on the device.
    QString workspaceId;
    {
        openPreferencesOfThisTest();
        backend::setSupabase(clientOf(backend));
        finish(backend::supabase().initialize());
        ProviderContainer container;
        // With a fake in place, the network of the machine that runs the test plays no part; being
        // offline here means that the backend does not answer.
        container.overrideWithValue(actions::connectivityProvider, std::shared_ptr<Connectivity>(std::make_shared<FakeConnectivity>()));
        CorvaneApp app(container);
        app.show();
        const QString email = QStringLiteral("offline-%1@example.com").arg(testing::BackendFixture::uniqueSuffix());
        finish(container.read(auth::authRepositoryProvider)
                   ->signUp(true, QStringLiteral("Ridgeway Build"), email, QStringLiteral("Ann Site"), QStringLiteral("correct horse battery 1"),
                            QStringLiteral("0123")));
        // The steps below need the workspace id, and sign-up finishing does not mean that it was
        // loaded. The state holds an optional, so the last check guards the -> that follows.
        ASSERT_TRUE(testing::waitFor([&] {
            const auto workspace = container.read(workspaces::activeWorkspaceProvider);
            return !workspace.isBusy() && workspace.hasData() && workspace.value().has_value();
        }));
        workspaceId = container.read(workspaces::activeWorkspaceProvider).value()->id;
        const QString projectId = fixture.createProject(workspaceId, QStringLiteral("Ridgeway Library"));
        // The register as the user saw it last, with the new project.
        container.invalidate(projects::projectsProvider);
        // The fixture made the project without the app knowing, so the register has to be read
        // again. A new user's register holds no project before this, so a size of 1 shows that the
        // new read has arrived and not the earlier one.
        ASSERT_TRUE(testing::waitFor([&] {
            const auto shown = container.read(projects::projectsProvider);
            return !shown.isBusy() && shown.hasData() && shown.value().size() == 1;
        }));
        // The session is on disk, for this user alone.
        ASSERT_TRUE(testing::waitFor([&] { return QFileInfo::exists(sessionFile); }));
        // Octal 0600 is read and write for the owner with no bit for group or others. A mode such
        // as 0644 would let other accounts on the computer read the session.
        EXPECT_EQ(fileMode(sessionFile), 0600);

        // From here on a save cannot reach the backend. Stopping earlier would leave no session or
        // register on the device for the second phase to open with.
        backend.stop();
        actions::ProjectActionItem record;
        record.id = QStringLiteral("local-offline-1");
        record.projectId = projectId;
        record.workspaceId = workspaceId;
        record.title = title;
        // The call completes although the backend is gone: the record goes into the queue, which
        // the next line sees as a pending count of 1.
        finish(container.read(actions::projectActionItemsRepositoryProvider)->create(record));
        EXPECT_EQ(container.read(actions::offlineActionQueueProvider)->pendingCount(), 1);
    }
    // The block above has ended, and with it the window and its container, so neither still uses
    // the client when it is dropped.
    backend::setSupabase(nullptr);
    // As after a restart: what the device holds is read again from disk.
    closeAppPreferencesForTesting();

    // Started again with the backend still down: no setup screen, the user's workspace.
    testing::BackendProcess* restarted = &backend;
    // StartupApp runs the steps itself and reports how far it is through stage(). The function
    // holds a pointer to the backend of this test, which was declared earlier and so outlives the
    // window.
    StartupApp startup({[restarted]() { return startAsTheHostDoes(restarted); }, 12s}, nullptr);
    startup.resize(1280, 800);
    // The qualified call picks QWidget's show, whatever StartupApp itself declares under that
    // name.
    startup.QWidget::show();
    // The wait ends on any stage other than Loading, so a failed start is caught at once and the
    // next line prints its error text. Its limit of 5 seconds is below the 12 seconds handed to
    // StartupApp.
    ASSERT_TRUE(testing::waitFor([&] { return startup.stage() != StartupApp::Stage::Loading; }, 5000));
    ASSERT_EQ(startup.stage(), StartupApp::Stage::Ready) << startup.errorText().toStdString();
    auto* app = qobject_cast<CorvaneApp*>(startup.content());
    ASSERT_NE(app, nullptr);
    // The router is tested for null before its location is read, since polling may begin before
    // there is one.
    ASSERT_TRUE(testing::waitFor([&] { return app->router() && app->router()->location() == QStringLiteral("/dashboard"); }));
    EXPECT_TRUE(testing::waitFor([&] { return visible(app, "offlineBanner"); }));
    // The strip is looked up once and the pointer is used again after the backend returns, so the
    // strip has to live as long as the window, shown or hidden.
    auto* waiting = app->findChild<mobile::MobileOfflineSyncBanner*>(QStringLiteral("desktopWaitingWrites"));
    ASSERT_NE(waiting, nullptr);
    EXPECT_TRUE(testing::waitFor([&] { return waiting->isVisible() && waiting->text() == QStringLiteral("1 saved update awaiting sync"); }))
        << waiting->text().toStdString();
    // The portfolio as it was last loaded: the project is listed.
    EXPECT_TRUE(testing::waitFor([&] {
        // The chip's text ends with its count, so "All projects 1" shows that the one project was
        // counted with no backend to ask.
        for (dashboard::DashboardStatusChip* chip : app->findChildren<dashboard::DashboardStatusChip*>()) {
            if (chip->isVisible() && chip->text() == QStringLiteral("All projects 1")) {
                return true;
            }
        }
        return false;
    }));
    testing::saveScreenshot(&startup, QStringLiteral("offline-start-dashboard"));

    // The backend is back: within seconds the write lands once, the user is told, the banner goes.
    ASSERT_TRUE(backend.start());
    // Counts rows in the database by the unique title: 0 while the record waits, 1 once it has
    // landed, 2 if the replay sent it twice.
    const auto landed = [&] {
        return fixture.sqlValue(QStringLiteral("SELECT count(*) FROM project_action_items WHERE title = $1"), {title}).toInt();
    };
    // Both conditions are polled together, because the row can be in the database a moment before
    // the app has heard the answer and cleared its strip.
    EXPECT_TRUE(testing::waitFor([&] { return landed() == 1 && !waiting->isVisible(); }, 15000));
    // In GoogleTest the part after << is worked out only when the check fails, so it prints the
    // bar as it stands at that moment.
    EXPECT_TRUE(testing::waitFor([&] { return snackText(app) == QStringLiteral("1 waiting update was sent."); }, 5000)) << snackText(app).toStdString();
    EXPECT_TRUE(testing::waitFor([&] { return !visible(app, "offlineBanner"); }, 5000));
    // Counted again after the notice has come and the banner has gone, which would reveal a second
    // insert that followed the first.
    EXPECT_EQ(landed(), 1);

    // Signing out leaves no session on the device.
    finish(backend::supabase().auth().signOut());
    // The removal is polled, as it may finish after the sign-out call has returned. The lambda is
    // called on the spot, and only on failure.
    EXPECT_TRUE(testing::waitFor([&] { return !QFileInfo::exists(sessionFile); })) << [&] {
        QFile kept(sessionFile);
        kept.open(QIODevice::ReadOnly);
        return kept.readAll().toStdString();
    }();
    setAppConfig(AppConfig::fromBuild());
}

// Refuses the first insert of a site record of that title with the answer of a backend whose
// database is busy (503), as a service just started under load may; removed again on leaving.
class FirstInsertBusy {
public:
    // The name goes into SQL without quotes, so it is put in lower case and loses its dashes: a
    // suffix ab-12F gives busy_once_ab12f. One name serves the sequence, the function and the
    // trigger, which PostgreSQL allows because they are different kinds of object.
    FirstInsertBusy(const testing::BackendFixture& fixture, const QString& title)
        : m_fixture(fixture), m_name(QStringLiteral("busy_once_") + testing::BackendFixture::uniqueSuffix().toLower().remove(QLatin1Char('-'))) {
        QString quoted = title;
        // Inside an SQL literal a quote is written twice, so Ann's wall becomes Ann''s wall.
        quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
        // For a matching title the first nextval gives 1 and raises; the next gives 2 and lets the
        // row through. A sequence is used because its step is not undone when the refused insert
        // rolls back; a counter kept in a table would fall back to zero and refuse again and
        // again. SECURITY DEFINER lets the trigger use the sequence whatever role makes the
        // insert. Name and title go in with one arg call, so a percent sign in the title is not
        // expanded.
        m_fixture.execute(QStringLiteral(
            "CREATE SEQUENCE public.%1;"
            "CREATE FUNCTION public.%1() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS $f$ BEGIN"
            " IF NEW.title = '%2' THEN IF nextval('public.%1') = 1 THEN"
            "  RAISE EXCEPTION 'too many connections' USING ERRCODE = '53300'; END IF; END IF;"
            " RETURN NEW; END $f$;"
            "CREATE TRIGGER %1 BEFORE INSERT ON public.project_action_items FOR EACH ROW EXECUTE FUNCTION public.%1();")
                                .arg(m_name, quoted));
    }
    // The trigger goes first because it depends on the function, and PostgreSQL refuses to drop a
    // function that a trigger still needs. Doing this in the destructor means that a failed
    // ASSERT, which returns early from the test, still takes the trigger off the shared table.
    ~FirstInsertBusy() {
        m_fixture.execute(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON public.project_action_items; DROP FUNCTION IF EXISTS public.%1();"
                                         "DROP SEQUENCE IF EXISTS public.%1;")
                              .arg(m_name));
    }
    // Each insert of that title tried, the refused one included.
    int inserts() const { return m_fixture.sqlValue(QStringLiteral("SELECT last_value FROM public.%1").arg(m_name)).toInt(); }

private:
    // The fixture is borrowed, not owned: it has to be declared before this object so that the
    // destructor can still use it.
    const testing::BackendFixture& m_fixture;
    QString m_name;
};

// Covers the state between away and well: a backend that answers, but with an error. The refusal
// has to leave the record in the queue, and the next try has to follow soon.
TEST(OfflineStart, theFirstReplayAfterTheBackendReturnsIsRefusedAsBusyAndTheWaitingRecordStillLandsWithinSeconds) {
    testing::TempAppData appData;
    testing::BackendFixture fixture;
    testing::BackendProcess backend;
    ASSERT_TRUE(backend.start());
    AppConfig config;
    config.supabaseUrl = backend.url();
    config.supabaseAnonKey = QString::fromLatin1(testing::BackendEnvironment::get().anonKey);
    setAppConfig(config);
    const QString title = QStringLiteral("Busy return %1").arg(testing::BackendFixture::uniqueSuffix());

    openPreferencesOfThisTest();
    backend::setSupabase(clientOf(backend));
    finish(backend::supabase().initialize());
    {
        // Window and container live in this block, so they are gone before the client is taken
        // away after it.
        ProviderContainer container;
        container.overrideWithValue(actions::connectivityProvider, std::shared_ptr<Connectivity>(std::make_shared<FakeConnectivity>()));
        CorvaneApp app(container);
        app.show();
        const QString email = QStringLiteral("busy-%1@example.com").arg(testing::BackendFixture::uniqueSuffix());
        finish(container.read(auth::authRepositoryProvider)
                   ->signUp(true, QStringLiteral("Ridgeway Build"), email, QStringLiteral("Ann Site"), QStringLiteral("correct horse battery 1"),
                            QStringLiteral("0123")));
        ASSERT_TRUE(testing::waitFor([&] {
            const auto workspace = container.read(workspaces::activeWorkspaceProvider);
            return !workspace.isBusy() && workspace.hasData() && workspace.value().has_value();
        }));
        const QString workspaceId = container.read(workspaces::activeWorkspaceProvider).value()->id;
        const QString projectId = fixture.createProject(workspaceId, QStringLiteral("Ridgeway Library"));

        backend.stop();
        actions::ProjectActionItem record;
        record.id = QStringLiteral("local-busy-1");
        record.projectId = projectId;
        record.workspaceId = workspaceId;
        record.title = title;
        finish(container.read(actions::projectActionItemsRepositoryProvider)->create(record));
        // An ASSERT, because the refusal set up below would prove nothing without a record waiting
        // to be sent.
        ASSERT_EQ(container.read(actions::offlineActionQueueProvider)->pendingCount(), 1);

        // It has to stand before the backend starts, or the first replay could land without being
        // refused. A fresh sequence reads 1 just as it does after the first try, so the check for
        // 2 or more below is what shows a second try.
        const FirstInsertBusy busy(fixture, title);
        ASSERT_TRUE(backend.start());
        const auto landed = [&] {
            return fixture.sqlValue(QStringLiteral("SELECT count(*) FROM project_action_items WHERE title = $1"), {title}).toInt();
        };
        // The background tick is a minute away: only a prompt second try lands it this soon.
        EXPECT_TRUE(testing::waitFor([&] { return landed() == 1 && container.read(actions::offlineActionQueueProvider)->pendingCount() == 0; },
                                     15000));
        // Refused once, then tried again (a create may take more than one statement to land).
        EXPECT_GE(busy.inserts(), 2);
        // The refused insert was rolled back by the database, so two tries still have to leave a
        // single row.
        EXPECT_EQ(landed(), 1);
    }
    backend::setSupabase(nullptr);
    setAppConfig(AppConfig::fromBuild());
}

// Any label anywhere in the window that shows a request as sent ("GET http://...").
QString shownRequestText(QWidget* root) {
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (label->isVisible() && label->text().contains(QStringLiteral(" http://"))) {
            return label->text();
        }
    }
    return {};
}

// The register's card of that title, its day opened first as a user would.
actions::ActionRowCard* cardTitled(QWidget* root, const QString& title) {
    // Only collapsed headers are clicked, so calling this again inside a wait does not fold an
    // open day shut. The click lands 12 pixels from the left edge, at half the header's height.
    for (actions::RecordDateHeader* header : root->findChildren<actions::RecordDateHeader*>()) {
        if (header->isVisible() && !header->isExpanded()) {
            QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(12, header->height() / 2));
        }
    }
    // Cards are searched after the opening clicks, as one in a closed day is not visible. The
    // title has to match in full, so the old title does not find a card that was renamed. The list
    // may be rebuilt after a change: use the pointer at once and look it up again later.
    for (actions::ActionRowCard* card : root->findChildren<actions::ActionRowCard*>()) {
        if (card->isVisible() && card->item().title == title) {
            return card;
        }
    }
    return nullptr;
}

// The backend goes while the app is running with its pages already loaded, so no restart is
// involved. The pages visited online first are the same ones that are opened again offline, which
// is what gives the device something to keep.
TEST(OfflinePages, theBackendLostOnOpenPagesSiteNotesKeepsItsListWithTheQueuedEditAndTheProjectOpensFromTheDeviceThenTheEditLandsOnce) {
    testing::TempAppData appData;
    testing::BackendFixture fixture;
    testing::BackendProcess backend;
    ASSERT_TRUE(backend.start());
    openPreferencesOfThisTest();
    backend::setSupabase(clientOf(backend));
    finish(backend::supabase().initialize());
    ProviderContainer container;
    container.overrideWithValue(actions::connectivityProvider, std::shared_ptr<Connectivity>(std::make_shared<FakeConnectivity>()));
    CorvaneApp app(container);
    app.resize(1440, 900);
    app.show();
    const QString email = QStringLiteral("offline-pages-%1@example.com").arg(testing::BackendFixture::uniqueSuffix());
    finish(container.read(auth::authRepositoryProvider)
               ->signUp(true, QStringLiteral("Ridgeway Build"), email, QStringLiteral("Ann Site"), QStringLiteral("correct horse battery 1"),
                        QStringLiteral("0123")));
    ASSERT_TRUE(testing::waitFor([&] {
        const auto workspace = container.read(workspaces::activeWorkspaceProvider);
        return !workspace.isBusy() && workspace.hasData() && workspace.value().has_value();
    }));
    const QString workspaceId = container.read(workspaces::activeWorkspaceProvider).value()->id;
    const QString projectId = fixture.createProject(workspaceId, QStringLiteral("Ridgeway Library"));
    // The record is stored before Site Notes is opened, so the page reads it as an existing one
    // and the edit made later is an update, not a create.
    const Json record = fixture.insert(QStringLiteral("project_action_items"),
                                       Json{{"project_id", projectId.toStdString()}, {"title", "A1 Order drainage pipes"}, {"category", "Action"}});
    // If the insert gave no id this stays empty; then no row matches it and the check of the
    // stored title near the end fails.
    const QString recordId = json::text(json::member(record, "id")).value_or(QString());

    // Online: the project, its programme and statement and its Site Notes, as the user opened them
    // before the network went.
    app.router()->go(QStringLiteral("/projects/") + projectId);
    // Each page is waited for before the next is opened. Moving on too early could cut a load
    // short and leave the device without a copy.
    ASSERT_TRUE(testing::waitFor([&] { return visible(&app, "projectOverviewFrame"); }));
    app.router()->go(QStringLiteral("/projects/%1/programme").arg(projectId));
    // Either frame will do: which of them appears depends on the project's programme, and both
    // show that the page has finished loading.
    ASSERT_TRUE(testing::waitFor([&] { return visible(&app, "moduleSetupFrame") || visible(&app, "programmeBuilderFrame"); }));
    app.router()->go(QStringLiteral("/projects/%1/commercial").arg(projectId));
    ASSERT_TRUE(testing::waitFor([&] { return visible(&app, "commercialPageBody"); }));
    app.router()->go(QStringLiteral("/projects/%1/actions").arg(projectId));
    ASSERT_TRUE(testing::waitFor([&] { return cardTitled(&app, QStringLiteral("A1 Order drainage pipes")) != nullptr; }));

    backend.stop();
    // The wait before the stop has already opened the day and found this card, so the result is
    // used without a null check.
    actions::ActionRowCard* card = cardTitled(&app, QStringLiteral("A1 Order drainage pipes"));
    QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("editRecordButton")), Qt::LeftButton);
    QDialog* editor = testing::waitForDialog(&app, "actionEditDialog");
    ASSERT_NE(editor, nullptr);
    auto* title = editor->findChild<QLineEdit*>(QStringLiteral("actionEditTitle"));
    // With the whole title selected the typed text replaces it; without this the keys would be
    // added to the old title.
    title->selectAll();
    QTest::keyClicks(title, QStringLiteral("A1 Order drainage pipes OFFLINE"));
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("actionEditSave")), Qt::LeftButton);

    // The list stays, the edit laid over it and waiting; the page says it holds the earlier list.
    auto* waiting = app.findChild<mobile::MobileOfflineSyncBanner*>(QStringLiteral("desktopWaitingWrites"));
    ASSERT_NE(waiting, nullptr);
    EXPECT_TRUE(testing::waitFor([&] { return waiting->isVisible() && waiting->text() == QStringLiteral("1 saved update awaiting sync"); }))
        << waiting->text().toStdString();
    EXPECT_TRUE(testing::waitFor([&] { return visible(&app, "projectActionsHeldNote"); })) << shownRequestText(&app).toStdString();
    // The new title can come only from this computer, since the backend has not seen the edit. The
    // error frame checked next has to stay hidden, because a refresh that fails does not take away
    // the list already in hand.
    EXPECT_NE(cardTitled(&app, QStringLiteral("A1 Order drainage pipes OFFLINE")), nullptr);
    EXPECT_FALSE(visible(&app, "actionsError"));
    EXPECT_TRUE(testing::waitFor([&] { return visible(&app, "offlineBanner"); }));
    EXPECT_EQ(shownRequestText(&app), QString());
    testing::saveScreenshot(&app, QStringLiteral("offline-site-notes-held"));
    // Its Details list the waiting write by name, in plain words.
    QTest::mouseClick(waiting, Qt::LeftButton, {}, waiting->rect().center());
    QLabel* listed = nullptr;
    EXPECT_TRUE(testing::waitFor([&] {
        // The loop does not stop at a match, so the last visible row is kept. With a single write
        // waiting there is one row to find.
        for (QLabel* label : app.window()->findChildren<QLabel*>(QStringLiteral("mobile-pending-row-title"))) {
            if (label->isVisible()) {
                listed = label;
            }
        }
        return listed != nullptr;
    }));
    // The wait above uses EXPECT, so a missing row does not end the test. This guard keeps the
    // null pointer from being used and lets the later phases still run.
    if (listed) {
        EXPECT_EQ(listed->text(), QStringLiteral("A1 Order drainage pipes OFFLINE"));
        testing::saveScreenshot(&app, QStringLiteral("offline-waiting-details"));
        // The sheet is closed so that it does not cover the window during the steps that follow.
        // The cast gives null when the label's window is not a dialog.
        if (QDialog* sheet = qobject_cast<QDialog*>(listed->window())) {
            sheet->reject();
        }
    }
    EXPECT_EQ(shownRequestText(&app), QString());

    // The project page opens again from the device's copy, marked as such.
    app.router()->go(QStringLiteral("/projects/") + projectId);
    // The first wait accepts either frame, so it ends as soon as the page has settled one way or
    // the other. The checks after it then ask for the overview and rule out the error frame.
    EXPECT_TRUE(testing::waitFor([&] { return visible(&app, "projectOverviewFrame") || visible(&app, "projectErrorFrame"); }));
    EXPECT_TRUE(testing::waitFor([&] { return visible(&app, "projectOverviewFrame"); }, 3000));
    EXPECT_FALSE(visible(&app, "projectErrorFrame"));
    EXPECT_TRUE(visible(&app, "projectDeviceCopyNote"));
    EXPECT_EQ(shownRequestText(&app), QString());
    testing::saveScreenshot(&app, QStringLiteral("offline-project-device-copy"));
    // So do its programme and its statement.
    app.router()->go(QStringLiteral("/projects/%1/programme").arg(projectId));
    // The error frame also ends the wait, so a failed load shows up in the check below at once and
    // not as a timeout.
    EXPECT_TRUE(testing::waitFor([&] {
        return visible(&app, "moduleSetupFrame") || visible(&app, "programmeBuilderFrame") || visible(&app, "moduleSetupErrorFrame");
    }));
    EXPECT_FALSE(visible(&app, "moduleSetupErrorFrame"));
    app.router()->go(QStringLiteral("/projects/%1/commercial").arg(projectId));
    EXPECT_TRUE(testing::waitFor([&] { return visible(&app, "commercialPageBody") || visible(&app, "commercialProjectError"); }));
    EXPECT_FALSE(visible(&app, "commercialProjectError"));
    EXPECT_EQ(shownRequestText(&app), QString());

    // Back online: the edit lands once and the user is told.
    ASSERT_TRUE(backend.start());
    // The id is cast to text on the SQL side, so it can be passed as a plain string whatever type
    // the column has.
    const auto storedTitle = [&] {
        return fixture.sqlValue(QStringLiteral("SELECT title FROM project_action_items WHERE id::text = $1"), {recordId});
    };
    EXPECT_TRUE(testing::waitFor([&] { return storedTitle() == QStringLiteral("A1 Order drainage pipes OFFLINE") && !waiting->isVisible(); }, 15000))
        << storedTitle().toStdString();
    EXPECT_TRUE(testing::waitFor([&] { return snackText(&app) == QStringLiteral("1 waiting update was sent."); }, 5000)) << snackText(&app).toStdString();
    // One row for the project shows that the edit changed the existing record and did not add
    // another beside it. The value comes back as text, hence the string 1.
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT count(*) FROM project_action_items WHERE project_id::text = $1"), {projectId}),
              QStringLiteral("1"));
    finish(backend::supabase().auth().signOut());
}

// Goes the whole way from the button on the page to the database: the notice that the statement is
// kept, the send after the return, and the page carrying on from what was sent.
TEST(OfflinePages, aStatementEditedWithTheBackendAwayIsKeptOnTheComputerAndSentOnceWhenItAnswersTheUserTold) {
    testing::TempAppData appData;
    testing::BackendFixture fixture;
    testing::BackendProcess backend;
    ASSERT_TRUE(backend.start());
    openPreferencesOfThisTest();
    backend::setSupabase(clientOf(backend));
    finish(backend::supabase().initialize());
    ProviderContainer container;
    container.overrideWithValue(actions::connectivityProvider, std::shared_ptr<Connectivity>(std::make_shared<FakeConnectivity>()));
    CorvaneApp app(container);
    app.resize(1440, 900);
    app.show();
    const QString email = QStringLiteral("offline-statement-%1@example.com").arg(testing::BackendFixture::uniqueSuffix());
    finish(container.read(auth::authRepositoryProvider)
               ->signUp(true, QStringLiteral("Ridgeway Build"), email, QStringLiteral("Ann Site"), QStringLiteral("correct horse battery 1"),
                        QStringLiteral("0123")));
    ASSERT_TRUE(testing::waitFor([&] {
        const auto workspace = container.read(workspaces::activeWorkspaceProvider);
        return !workspace.isBusy() && workspace.hasData() && workspace.value().has_value();
    }));
    const QString workspaceId = container.read(workspaces::activeWorkspaceProvider).value()->id;
    const QString projectId = fixture.createProject(workspaceId, QStringLiteral("Ridgeway Library"));
    // Joins the names of the project's stored statements with commas. In SQL string_agg gives null
    // over no rows, so coalesce turns a project with nothing stored into empty text.
    const auto storedNames = [&] {
        return fixture.sqlValue(QStringLiteral("SELECT coalesce(string_agg(s->>'name', ','), '') FROM commercial_statements, "
                                               "jsonb_array_elements(statement_json::jsonb->'financial_statements') s WHERE project_id::text = $1"),
                                {projectId});
    };
    app.router()->go(QStringLiteral("/projects/%1/commercial").arg(projectId));
    // The page has to be open and loaded before the stop, because the case under test is losing
    // the backend in the middle of work.
    ASSERT_TRUE(testing::waitFor([&] { return visible(&app, "addFinancialStatement"); }, 20000));

    // The backend goes; the user adds a funding statement on the open page.
    backend.stop();
    auto* add = app.findChild<QPushButton*>(QStringLiteral("addFinancialStatement"));
    ASSERT_NE(add, nullptr);
    QTest::mouseClick(add, Qt::LeftButton);
    // The cast gives null for a missing dialog as well as for one of another class, so a single
    // ASSERT covers both.
    auto* dialog = qobject_cast<commercial::FinancialStatementDialog*>(testing::waitForDialog(&app, "financialStatementDialog"));
    ASSERT_NE(dialog, nullptr);
    QTest::keyClicks(dialog->nameField(), QStringLiteral("CAPEX Strip-out"));
    // keyClicks sends key events one by one, so the value passes through the field's own input
    // handling, thousands comma included.
    QTest::keyClicks(dialog->valueField(), QStringLiteral("12,500"));
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    EXPECT_TRUE(testing::waitFor([&] {
        return snackText(&app) == QStringLiteral("You are offline. The Financial Statement is kept on this computer and is sent "
                                                 "when the connection is back.");
    }, 20000)) << snackText(&app).toStdString();
    EXPECT_EQ(shownRequestText(&app), QString());
    // Confirms what the notice says: at this point the statement is on the computer and not yet in
    // the database.
    EXPECT_FALSE(storedNames().contains(QStringLiteral("CAPEX Strip-out")));

    // Back: sent once, the page takes the new revision and the user is told.
    ASSERT_TRUE(backend.start());
    EXPECT_TRUE(testing::waitFor([&] { return storedNames().contains(QStringLiteral("CAPEX Strip-out")); }, 20000))
        << storedNames().toStdString();
    EXPECT_TRUE(testing::waitFor([&] { return snackText(&app) == QStringLiteral("The Financial Statement saved on this computer was sent."); },
                                 5000))
        << snackText(&app).toStdString();
    // Counted in the joined text: a send that added the statement twice would give "CAPEX
    // Strip-out,CAPEX Strip-out" and a count of 2.
    EXPECT_EQ(storedNames().count(QStringLiteral("CAPEX Strip-out")), 1);
    auto* save = app.findChild<QPushButton*>(QStringLiteral("commercialSave"));
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(testing::waitFor([&] { return save->text() == QStringLiteral("Saved"); })) << save->text().toStdString();
    // A later edit saves on the revision the send made, without a conflict.
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_TRUE(testing::waitFor([&] { return save->text() == QStringLiteral("Saved"); }));
    EXPECT_FALSE(snackText(&app).contains(QStringLiteral("could not be saved")));
    finish(backend::supabase().auth().signOut());
}

// A pass that sends a queued record and a waiting statement tells both in the one bar it shows: a
// bar for each would replace the first before it could be read.
TEST(OfflinePages, aRecordAndAStatementKeptWhileTheBackendWasAwayAreSentInOnePassAndOneBarTellsBoth) {
    testing::TempAppData appData;
    testing::BackendFixture fixture;
    testing::BackendProcess backend;
    ASSERT_TRUE(backend.start());
    openPreferencesOfThisTest();
    backend::setSupabase(clientOf(backend));
    finish(backend::supabase().initialize());
    ProviderContainer container;
    container.overrideWithValue(actions::connectivityProvider, std::shared_ptr<Connectivity>(std::make_shared<FakeConnectivity>()));
    CorvaneApp app(container);
    app.resize(1440, 900);
    app.show();
    const QString email = QStringLiteral("offline-both-%1@example.com").arg(testing::BackendFixture::uniqueSuffix());
    finish(container.read(auth::authRepositoryProvider)
               ->signUp(true, QStringLiteral("Ridgeway Build"), email, QStringLiteral("Ann Site"), QStringLiteral("correct horse battery 1"),
                        QStringLiteral("0123")));
    ASSERT_TRUE(testing::waitFor([&] {
        const auto workspace = container.read(workspaces::activeWorkspaceProvider);
        return !workspace.isBusy() && workspace.hasData() && workspace.value().has_value();
    }));
    const QString workspaceId = container.read(workspaces::activeWorkspaceProvider).value()->id;
    const QString projectId = fixture.createProject(workspaceId, QStringLiteral("Ridgeway Library"));
    const Json record = fixture.insert(QStringLiteral("project_action_items"),
                                       Json{{"project_id", projectId.toStdString()}, {"title", "A1 Order drainage pipes"}, {"category", "Action"}});
    const QString recordId = json::text(json::member(record, "id")).value_or(QString());
    app.router()->go(QStringLiteral("/projects/%1/commercial").arg(projectId));
    // The statement page is opened once while online and then left for Site Notes, so that it can
    // be opened again from the device after the stop.
    ASSERT_TRUE(testing::waitFor([&] { return visible(&app, "addFinancialStatement"); }, 20000));
    app.router()->go(QStringLiteral("/projects/%1/actions").arg(projectId));
    ASSERT_TRUE(testing::waitFor([&] { return cardTitled(&app, QStringLiteral("A1 Order drainage pipes")) != nullptr; }));

    // The backend goes; the user edits the record, then adds a statement.
    backend.stop();
    // The card is looked up and clicked in one expression, so no pointer to it is kept across a
    // rebuild of the list.
    QTest::mouseClick(cardTitled(&app, QStringLiteral("A1 Order drainage pipes"))->findChild<QPushButton*>(QStringLiteral("editRecordButton")),
                      Qt::LeftButton);
    QDialog* editor = testing::waitForDialog(&app, "actionEditDialog");
    ASSERT_NE(editor, nullptr);
    auto* title = editor->findChild<QLineEdit*>(QStringLiteral("actionEditTitle"));
    title->selectAll();
    QTest::keyClicks(title, QStringLiteral("A1 Order drainage pipes OFFLINE"));
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("actionEditSave")), Qt::LeftButton);
    auto* waiting = app.findChild<mobile::MobileOfflineSyncBanner*>(QStringLiteral("desktopWaitingWrites"));
    ASSERT_NE(waiting, nullptr);
    // An ASSERT, since the joined notice at the end can appear only if the record is queued before
    // the statement is added.
    ASSERT_TRUE(testing::waitFor([&] { return waiting->isVisible() && waiting->text() == QStringLiteral("1 saved update awaiting sync"); }))
        << waiting->text().toStdString();
    app.router()->go(QStringLiteral("/projects/%1/commercial").arg(projectId));
    ASSERT_TRUE(testing::waitFor([&] { return visible(&app, "addFinancialStatement"); }, 20000));
    // The button is looked up only now: the page was left and opened again, so one found on the
    // first visit might no longer exist.
    QTest::mouseClick(app.findChild<QPushButton*>(QStringLiteral("addFinancialStatement")), Qt::LeftButton);
    auto* dialog = qobject_cast<commercial::FinancialStatementDialog*>(testing::waitForDialog(&app, "financialStatementDialog"));
    ASSERT_NE(dialog, nullptr);
    QTest::keyClicks(dialog->nameField(), QStringLiteral("CAPEX Strip-out"));
    QTest::keyClicks(dialog->valueField(), QStringLiteral("12,500"));
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(testing::waitFor([&] {
        return snackText(&app) == QStringLiteral("You are offline. The Financial Statement is kept on this computer and is sent "
                                                 "when the connection is back.");
    }, 20000)) << snackText(&app).toStdString();

    // Back: one pass sends both, and the bar it shows reads both notes.
    ASSERT_TRUE(backend.start());
    // The whole text is compared, the record's note first and the statement's second. Separate
    // bars would not give this sentence, so the wait would run out.
    EXPECT_TRUE(testing::waitFor([&] {
        return snackText(&app) == QStringLiteral("1 waiting update was sent. The Financial Statement saved on this computer was sent.");
    }, 20000)) << snackText(&app).toStdString();
    // The rows are read as well, because the notice alone would not show that the new title had
    // arrived.
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT title FROM project_action_items WHERE id::text = $1"), {recordId}),
              QStringLiteral("A1 Order drainage pipes OFFLINE"));
    // Filtering by name inside the JSON array counts entries and not table rows, so two copies
    // within one stored statement would give 2.
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT count(*) FROM commercial_statements, "
                                              "jsonb_array_elements(statement_json::jsonb->'financial_statements') s "
                                              "WHERE project_id::text = $1 AND s->>'name' = 'CAPEX Strip-out'"),
                               {projectId}),
              QStringLiteral("1"));
    finish(backend::supabase().auth().signOut());
}

// A variation's amount changed on the open statement while the backend is away waits on this
// computer with the other waiting writes: counted and named in the window's strip until it is sent.
TEST(OfflinePages, aVariationAmountChangedWithTheBackendAwayIsCountedAndListedAmongTheWaitingWritesThenSentOnce) {
    testing::TempAppData appData;
    testing::BackendFixture fixture;
    testing::BackendProcess backend;
    ASSERT_TRUE(backend.start());
    openPreferencesOfThisTest();
    backend::setSupabase(clientOf(backend));
    finish(backend::supabase().initialize());
    ProviderContainer container;
    container.overrideWithValue(actions::connectivityProvider, std::shared_ptr<Connectivity>(std::make_shared<FakeConnectivity>()));
    CorvaneApp app(container);
    app.resize(1440, 900);
    app.show();
    const QString email = QStringLiteral("offline-variation-%1@example.com").arg(testing::BackendFixture::uniqueSuffix());
    finish(container.read(auth::authRepositoryProvider)
               ->signUp(true, QStringLiteral("Ridgeway Build"), email, QStringLiteral("Ann Site"), QStringLiteral("correct horse battery 1"),
                        QStringLiteral("0123")));
    ASSERT_TRUE(testing::waitFor([&] {
        const auto workspace = container.read(workspaces::activeWorkspaceProvider);
        return !workspace.isBusy() && workspace.hasData() && workspace.value().has_value();
    }));
    const QString workspaceId = container.read(workspaces::activeWorkspaceProvider).value()->id;
    const QString projectId = fixture.createProject(workspaceId, QStringLiteral("Ridgeway Library"));
    // A stored statement with known values. The id 7 comes back in the row's object name,
    // variations-7, and the add of 1000 is the amount that the user changes.
    const Json statement{{"vat_rate", "20"},
                         {"variations", Json::array({Json{{"id", 7}, {"item", "1"}, {"description", "Extra drainage run"}, {"add", "1000"}}})}};
    // Stored before the page is opened, so that the page loads it. The casts turn the text
    // parameters into uuid and jsonb.
    fixture.sql(QStringLiteral("INSERT INTO public.commercial_statements (project_id, statement_json) VALUES ($1::uuid, $2::jsonb) "
                               "RETURNING project_id"),
                {projectId, json::dump(statement)});
    // With the single variation this reads 1000 before the send and 2500 after it; a second one
    // would be joined on with a comma.
    const auto storedAmounts = [&] {
        return fixture.sqlValue(QStringLiteral("SELECT coalesce(string_agg(v->>'add', ','), '') FROM commercial_statements, "
                                               "jsonb_array_elements(statement_json::jsonb->'variations') v WHERE project_id::text = $1"),
                                {projectId});
    };
    app.router()->go(QStringLiteral("/projects/%1/commercial").arg(projectId));
    QLineEdit* amount = nullptr;
    // The pointer is set inside the polled condition, so once the ASSERT passes it is the visible
    // field from the latest look. The row is tested first, since it does not exist until the
    // statement is loaded.
    ASSERT_TRUE(testing::waitFor([&] {
        QWidget* row = app.findChild<QWidget*>(QStringLiteral("variations-7"));
        amount = row ? row->findChild<QLineEdit*>(QStringLiteral("addField")) : nullptr;
        return amount && amount->isVisible();
    }, 20000));

    // The backend goes; the user changes the amount on the open page.
    backend.stop();
    // No save button is pressed after the typing: the edit itself has to lead to the save, and so
    // to the offline notice.
    QTest::mouseClick(amount, Qt::LeftButton);
    amount->selectAll();
    QTest::keyClicks(amount, QStringLiteral("2500"));
    EXPECT_TRUE(testing::waitFor([&] {
        return snackText(&app) == QStringLiteral("You are offline. The Financial Statement is kept on this computer and is sent "
                                                 "when the connection is back.");
    }, 20000)) << snackText(&app).toStdString();
    auto* waiting = app.findChild<mobile::MobileOfflineSyncBanner*>(QStringLiteral("desktopWaitingWrites"));
    ASSERT_NE(waiting, nullptr);
    // The four key presses of 2500 still have to count as one waiting update, in the same strip
    // that counts the site records.
    EXPECT_TRUE(testing::waitFor([&] { return waiting->isVisible() && waiting->text() == QStringLiteral("1 saved update awaiting sync"); }))
        << waiting->text().toStdString();
    // The field shows 2500 while the database still has 1000, which is the very difference that
    // the strip reports.
    EXPECT_EQ(storedAmounts(), QStringLiteral("1000"));
    QTest::mouseClick(waiting, Qt::LeftButton, {}, waiting->rect().center());
    QLabel* listed = nullptr;
    EXPECT_TRUE(testing::waitFor([&] {
        for (QLabel* label : app.window()->findChildren<QLabel*>(QStringLiteral("mobile-pending-row-title"))) {
            if (label->isVisible()) {
                listed = label;
            }
        }
        return listed != nullptr;
    }));
    if (listed) {
        // The waiting row is named after the document as a whole, not after the variation or its
        // amount.
        EXPECT_EQ(listed->text(), QStringLiteral("Financial Statement"));
        testing::saveScreenshotOver(&app, listed->window(), QStringLiteral("offline-statement-details"));
        if (QDialog* sheet = qobject_cast<QDialog*>(listed->window())) {
            sheet->reject();
        }
    }
    EXPECT_EQ(shownRequestText(&app), QString());

    // Back: sent once, the user told, and the strip empties.
    ASSERT_TRUE(backend.start());
    // The database is waited for before the notice, so the notice is judged once the write is
    // known to have arrived.
    EXPECT_TRUE(testing::waitFor([&] { return storedAmounts() == QStringLiteral("2500"); }, 20000)) << storedAmounts().toStdString();
    EXPECT_TRUE(testing::waitFor([&] { return snackText(&app) == QStringLiteral("The Financial Statement saved on this computer was sent."); },
                                 10000))
        << snackText(&app).toStdString();
    EXPECT_TRUE(testing::waitFor([&] { return !waiting->isVisible(); })) << waiting->text().toStdString();
    // A single row after the send shows that the stored statement was updated and not joined by a
    // second one.
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT count(*) FROM commercial_statements WHERE project_id::text = $1"), {projectId}),
              QStringLiteral("1"));
    finish(backend::supabase().auth().signOut());
}

// The planner's row name field showing `text`, none while the planner shows no such row.
programme::InlineTextField* rowNameShowing(QWidget* root, const QString& text) {
    // The full text is compared, so a search for "Enabling" does not return a row already called
    // "Enabling works".
    for (auto* field : root->findChildren<programme::InlineTextField*>(QStringLiteral("programme-row-name"))) {
        if (field->isVisible() && field->text() == text) {
            return field;
        }
    }
    return nullptr;
}

// Edits are typed straight into the planner's row, with no save button, and reach the database by
// themselves while the backend runs. The same typing after the stop has to end in the waiting
// strip instead.
TEST(OfflinePages, aProgrammeRowRenamedWithTheBackendAwayWaitsOnTheComputerAndIsSentOnceWhenItAnswersTheUserTold) {
    testing::TempAppData appData;
    testing::BackendFixture fixture;
    testing::BackendProcess backend;
    ASSERT_TRUE(backend.start());
    openPreferencesOfThisTest();
    backend::setSupabase(clientOf(backend));
    finish(backend::supabase().initialize());
    ProviderContainer container;
    container.overrideWithValue(actions::connectivityProvider, std::shared_ptr<Connectivity>(std::make_shared<FakeConnectivity>()));
    CorvaneApp app(container);
    app.resize(1440, 900);
    app.show();
    const QString email = QStringLiteral("offline-programme-%1@example.com").arg(testing::BackendFixture::uniqueSuffix());
    finish(container.read(auth::authRepositoryProvider)
               ->signUp(true, QStringLiteral("Ridgeway Build"), email, QStringLiteral("Ann Site"), QStringLiteral("correct horse battery 1"),
                        QStringLiteral("0123")));
    ASSERT_TRUE(testing::waitFor([&] {
        const auto workspace = container.read(workspaces::activeWorkspaceProvider);
        return !workspace.isBusy() && workspace.hasData() && workspace.value().has_value();
    }));
    const QString workspaceId = container.read(workspaces::activeWorkspaceProvider).value()->id;
    const QString projectId = fixture.createProject(workspaceId, QStringLiteral("Ridgeway Library"));
    // The names are joined with a bar so that callers can split them and compare whole names. A
    // project with no stored programme gives empty text.
    const auto storedNames = [&] {
        return fixture.sqlValue(QStringLiteral("SELECT coalesce(string_agg(t->>'name', '|'), '') FROM programme_states, "
                                               "jsonb_array_elements(state_json->'tasks') t WHERE project_id::text = $1"),
                                {projectId});
    };
    const auto typeAtTheEnd = [](programme::InlineTextField* field, const QString& text) {
        // The click goes to the viewport, the part of a QPlainTextEdit that takes mouse events,
        // and may leave the cursor in the middle of a word. Ctrl+End moves it behind the last
        // character first, so "Enabling" and the typed " works" give "Enabling works".
        QPlainTextEdit* editor = field->editor();
        QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, editor->viewport()->rect().center());
        QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
    };

    // Online: a blank programme, its first row named and stored.
    app.router()->go(QStringLiteral("/projects/%1/programme/builder?mode=blank").arg(projectId));
    programme::InlineTextField* name = nullptr;
    ASSERT_TRUE(testing::waitFor([&] {
        // The first visible row is taken whatever its name, since a blank programme offers no
        // known name to search for.
        const auto fields = app.findChildren<programme::InlineTextField*>(QStringLiteral("programme-row-name"));
        for (auto* field : fields) {
            if (field->isVisible()) {
                name = field;
                return true;
            }
        }
        return false;
    }, 20000));
    QTest::mouseClick(name->editor()->viewport(), Qt::LeftButton, {}, name->editor()->viewport()->rect().center());
    // Ctrl+A marks the present text, so the typed name replaces it and is not added to it.
    QTest::keyClick(name->editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name->editor(), QStringLiteral("Enabling"));
    // Whole names are compared after the split, so a half-typed "Enabl" stored on the way does not
    // end the wait. The stop below must not come before the full name is stored, or the row would
    // have no settled name to rename.
    ASSERT_TRUE(testing::waitFor([&] { return storedNames().split(QLatin1Char('|')).contains(QStringLiteral("Enabling")); }, 20000))
        << storedNames().toStdString();

    // The backend goes; the row is renamed on the open planner and waits on this computer.
    backend.stop();
    // The old pointer is given up, as the planner may have rebuilt its rows after the save. The
    // assignment inside the condition keeps the field found by the last poll.
    name = nullptr;
    ASSERT_TRUE(testing::waitFor([&] { return (name = rowNameShowing(&app, QStringLiteral("Enabling"))) != nullptr; }));
    typeAtTheEnd(name, QStringLiteral(" works"));
    auto* waiting = app.findChild<mobile::MobileOfflineSyncBanner*>(QStringLiteral("desktopWaitingWrites"));
    ASSERT_NE(waiting, nullptr);
    EXPECT_TRUE(testing::waitFor([&] { return waiting->isVisible() && waiting->text() == QStringLiteral("1 saved update awaiting sync"); }, 20000))
        << waiting->text().toStdString();
    // Its push found no backend: the window says it is offline and the edit still waits.
    EXPECT_TRUE(testing::waitFor([&] { return visible(&app, "offlineBanner"); }, 20000));
    // Checked a second time on purpose: the strip has to hold the edit after the failed send as
    // well as before it.
    EXPECT_EQ(waiting->text(), QStringLiteral("1 saved update awaiting sync"));
    EXPECT_EQ(shownRequestText(&app), QString());
    EXPECT_FALSE(storedNames().contains(QStringLiteral("Enabling works")));
    testing::saveScreenshot(&app, QStringLiteral("offline-programme-waiting"));
    // Its Details name it.
    QTest::mouseClick(waiting, Qt::LeftButton, {}, waiting->rect().center());
    QLabel* listed = nullptr;
    EXPECT_TRUE(testing::waitFor([&] {
        for (QLabel* label : app.window()->findChildren<QLabel*>(QStringLiteral("mobile-pending-row-title"))) {
            if (label->isVisible()) {
                listed = label;
            }
        }
        return listed != nullptr;
    }));
    if (listed) {
        EXPECT_EQ(listed->text(), QStringLiteral("Programme"));
        testing::saveScreenshotOver(&app, listed->window(), QStringLiteral("offline-programme-details"));
        if (QDialog* sheet = qobject_cast<QDialog*>(listed->window())) {
            sheet->reject();
        }
    }

    // Back: sent once, the strip clears and the user is told.
    ASSERT_TRUE(backend.start());
    EXPECT_TRUE(testing::waitFor([&] { return storedNames().split(QLatin1Char('|')).contains(QStringLiteral("Enabling works")); }, 20000))
        << storedNames().toStdString();
    EXPECT_TRUE(testing::waitFor([&] { return snackText(&app) == QStringLiteral("The programme saved on this computer was sent."); }, 10000))
        << snackText(&app).toStdString();
    EXPECT_TRUE(testing::waitFor([&] { return !waiting->isVisible(); })) << waiting->text().toStdString();
    // A substring count is enough here: two rows of that name would give 2.
    EXPECT_EQ(storedNames().count(QStringLiteral("Enabling works")), 1);
    // A second row here would mean that the send had stored a new programme beside the old one.
    EXPECT_EQ(fixture.sqlValue(QStringLiteral("SELECT count(*) FROM programme_states WHERE project_id::text = $1"), {projectId}),
              QStringLiteral("1"));
    finish(backend::supabase().auth().signOut());
}

// The mark is checked in three states: absent after a read from the backend, present after the
// stop, gone after the return. The first is needed because a mark that showed all the time would
// pass the second.
TEST(OfflinePages, theProgrammeOpenedWithTheBackendAwayIsMarkedAsTheComputersCopyUntilItIsReadFromTheBackendAgain) {
    testing::TempAppData appData;
    testing::BackendFixture fixture;
    testing::BackendProcess backend;
    ASSERT_TRUE(backend.start());
    openPreferencesOfThisTest();
    backend::setSupabase(clientOf(backend));
    finish(backend::supabase().initialize());
    ProviderContainer container;
    container.overrideWithValue(actions::connectivityProvider, std::shared_ptr<Connectivity>(std::make_shared<FakeConnectivity>()));
    CorvaneApp app(container);
    app.resize(1440, 900);
    app.show();
    const QString email = QStringLiteral("offline-programme-copy-%1@example.com").arg(testing::BackendFixture::uniqueSuffix());
    finish(container.read(auth::authRepositoryProvider)
               ->signUp(true, QStringLiteral("Ridgeway Build"), email, QStringLiteral("Ann Site"), QStringLiteral("correct horse battery 1"),
                        QStringLiteral("0123")));
    ASSERT_TRUE(testing::waitFor([&] {
        const auto workspace = container.read(workspaces::activeWorkspaceProvider);
        return !workspace.isBusy() && workspace.hasData() && workspace.value().has_value();
    }));
    const QString workspaceId = container.read(workspaces::activeWorkspaceProvider).value()->id;
    const QString projectId = fixture.createProject(workspaceId, QStringLiteral("Ridgeway Library"));
    container.invalidate(projects::projectsProvider);
    ASSERT_TRUE(testing::waitFor([&] {
        const auto shown = container.read(projects::projectsProvider);
        return !shown.isBusy() && shown.hasData() && shown.value().size() == 1;
    }));
    const auto storedNames = [&] {
        return fixture.sqlValue(QStringLiteral("SELECT coalesce(string_agg(t->>'name', '|'), '') FROM programme_states, "
                                               "jsonb_array_elements(state_json->'tasks') t WHERE project_id::text = $1"),
                                {projectId});
    };
    const auto noteText = [&] {
        // A missing, a hidden and an empty label all come out as empty text, so one lambda serves
        // the checks for a mark and for no mark.
        auto* note = app.findChild<QLabel*>(QStringLiteral("programmeDeviceCopyNote"));
        return note && note->isVisible() ? note->text() : QString();
    };

    // Online: a blank programme, its first row named and stored; read from the backend, no mark.
    app.router()->go(QStringLiteral("/projects/%1/programme/builder?mode=blank").arg(projectId));
    programme::InlineTextField* name = nullptr;
    ASSERT_TRUE(testing::waitFor([&] {
        for (auto* field : app.findChildren<programme::InlineTextField*>(QStringLiteral("programme-row-name"))) {
            if (field->isVisible()) {
                name = field;
                return true;
            }
        }
        return false;
    }, 20000));
    QTest::mouseClick(name->editor()->viewport(), Qt::LeftButton, {}, name->editor()->viewport()->rect().center());
    QTest::keyClick(name->editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name->editor(), QStringLiteral("Enabling"));
    ASSERT_TRUE(testing::waitFor([&] { return storedNames().split(QLatin1Char('|')).contains(QStringLiteral("Enabling")); }, 20000))
        << storedNames().toStdString();
    // Going to the project page leaves the programme, so the next go has to open it again. The
    // address has no mode=blank this time, because the stored programme is wanted.
    app.router()->go(QStringLiteral("/projects/") + projectId);
    app.router()->go(QStringLiteral("/projects/%1/programme").arg(projectId));
    // The row has to be on screen before the mark is judged, since a page still loading would show
    // no mark either.
    ASSERT_TRUE(testing::waitFor([&] { return rowNameShowing(&app, QStringLiteral("Enabling")) != nullptr; }, 20000));
    EXPECT_EQ(noteText(), QString());

    // The backend goes: the programme opened again is the one on this computer, and says so.
    backend.stop();
    app.router()->go(QStringLiteral("/projects/") + projectId);
    app.router()->go(QStringLiteral("/projects/%1/programme").arg(projectId));
    ASSERT_TRUE(testing::waitFor([&] { return rowNameShowing(&app, QStringLiteral("Enabling")) != nullptr; }, 20000));
    EXPECT_TRUE(testing::waitFor([&] { return !noteText().isEmpty(); }, 10000));
    EXPECT_EQ(noteText(), QStringLiteral("Offline copy: this programme as last loaded on this computer."));
    EXPECT_EQ(shownRequestText(&app), QString());
    testing::saveScreenshot(&app, QStringLiteral("offline-programme-device-copy"));

    // Back: the page reads the programme from the backend again and the mark goes.
    ASSERT_TRUE(backend.start());
    // The page is not opened again here: it has to notice the return by itself and replace the
    // copy.
    EXPECT_TRUE(testing::waitFor([&] { return noteText().isEmpty(); }, 20000)) << noteText().toStdString();
    // The row has to outlast the change from the computer's copy to the programme read from the
    // backend.
    EXPECT_NE(rowNameShowing(&app, QStringLiteral("Enabling")), nullptr);
    finish(backend::supabase().auth().signOut());
}

// Three cases share one window: a known project whose log opens as a copy, a project that this
// computer has not read, and the design register, which offers a retry. The expected words come
// from backend::offlineFailureText, so the test checks that the pages agree and not how the
// sentence is put.
TEST(OfflinePages, theDelayLogOpensFromTheComputerAndItAndTheDesignRegisterSayOfflineInTheWordsOfTheOtherPages) {
    testing::TempAppData appData;
    testing::BackendFixture fixture;
    testing::BackendProcess backend;
    ASSERT_TRUE(backend.start());
    openPreferencesOfThisTest();
    backend::setSupabase(clientOf(backend));
    finish(backend::supabase().initialize());
    ProviderContainer container;
    container.overrideWithValue(actions::connectivityProvider, std::shared_ptr<Connectivity>(std::make_shared<FakeConnectivity>()));
    CorvaneApp app(container);
    app.resize(1440, 900);
    app.show();
    const QString email = QStringLiteral("offline-delay-%1@example.com").arg(testing::BackendFixture::uniqueSuffix());
    finish(container.read(auth::authRepositoryProvider)
               ->signUp(true, QStringLiteral("Ridgeway Build"), email, QStringLiteral("Ann Site"), QStringLiteral("correct horse battery 1"),
                        QStringLiteral("0123")));
    ASSERT_TRUE(testing::waitFor([&] {
        const auto workspace = container.read(workspaces::activeWorkspaceProvider);
        return !workspace.isBusy() && workspace.hasData() && workspace.value().has_value();
    }));
    const QString workspaceId = container.read(workspaces::activeWorkspaceProvider).value()->id;
    const QString projectId = fixture.createProject(workspaceId, QStringLiteral("Ridgeway Library"));
    // The register as last loaded here holds the project; the one added after it is not known here.
    container.invalidate(projects::projectsProvider);
    // The order is what tells the two projects apart: the register is read while only the first
    // exists, and the second is created after this wait.
    ASSERT_TRUE(testing::waitFor([&] {
        const auto shown = container.read(projects::projectsProvider);
        return !shown.isBusy() && shown.hasData() && shown.value().size() == 1;
    }));
    const QString unseenId = fixture.createProject(workspaceId, QStringLiteral("Harbour Yard"));
    const auto labelText = [&](const char* name) {
        // A missing or hidden label gives empty text, so comparing with the expected words also
        // shows that the label is on screen.
        auto* label = app.findChild<QLabel*>(QString::fromLatin1(name));
        return label && label->isVisible() ? label->text() : QString();
    };

    backend.stop();
    app.router()->go(QStringLiteral("/projects/%1/delay-log").arg(projectId));
    // Either label ends the wait. Should it be the error, the next check fails and prints what it
    // says.
    EXPECT_TRUE(testing::waitFor([&] { return visible(&app, "delayLogDeviceCopyNote") || visible(&app, "delayLogProjectError"); }, 10000));
    EXPECT_FALSE(visible(&app, "delayLogProjectError")) << labelText("delayLogProjectError").toStdString();
    EXPECT_TRUE(visible(&app, "delayWorkspace"));
    // The log itself opens, yet one part of it cannot be loaded. That part has to say so in its
    // own place, without turning the whole page into an error.
    EXPECT_TRUE(testing::waitFor([&] { return visible(&app, "potentialEventsFailed"); }));
    EXPECT_EQ(labelText("potentialEventsFailed"), backend::offlineFailureText());
    EXPECT_EQ(labelText("delayLogDeviceCopyNote"), QStringLiteral("Offline copy: this log as last loaded on this computer."));
    EXPECT_EQ(shownRequestText(&app), QString());
    testing::saveScreenshot(&app, QStringLiteral("offline-delay-log-device-copy"));

    // The register read earlier does not hold this project, so there is no copy to open and the
    // page has to show its error, in the same offline words.
    app.router()->go(QStringLiteral("/projects/%1/delay-log").arg(unseenId));
    EXPECT_TRUE(testing::waitFor([&] { return visible(&app, "delayLogProjectError"); }, 10000));
    EXPECT_EQ(labelText("delayLogProjectError"), backend::offlineFailureText());
    testing::saveScreenshot(&app, QStringLiteral("offline-delay-log-unknown-project"));

    app.router()->go(QStringLiteral("/project-action-log?project=") + projectId);
    EXPECT_TRUE(testing::waitFor([&] { return visible(&app, "actionLogOffline"); }, 10000));
    EXPECT_EQ(labelText("actionLogOffline"), backend::offlineFailureText());
    auto* retry = app.findChild<QPushButton*>(QStringLiteral("actionLogRetry"));
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->text(), QStringLiteral("Retry"));
    EXPECT_EQ(shownRequestText(&app), QString());
    testing::saveScreenshot(&app, QStringLiteral("offline-design-register"));
    // The backend is still stopped at this point, so the test ends by dropping the shared client
    // and does not sign out.
    backend::setSupabase(nullptr);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
