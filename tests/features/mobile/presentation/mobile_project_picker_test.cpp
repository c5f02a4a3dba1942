// The site app's project list on the local backend, used as a user at phone sizes: the category
// prompt, tiles, filters and search, cards with defects alerts, the add-project stage sheet, the
// account menu and the account deletion request.
#include "features/mobile/presentation/mobile_project_picker.h"

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/async/tasks.h"
#include "core/backend/supabase_client.h"
#include "core/config/app_config.h"
#include "core/json/json.h"
#include "core/project_state/shared_project_state.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/mobile/presentation/mobile_project_card.h"
#include "features/mobile/presentation/mobile_screen_hooks.h"
#include "features/mobile/presentation/mobile_site_app_page.h"
#include "features/mobile/presentation/widgets/mobile_project_filter_button.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/permissions/domain/workspace_member.h"
#include "features/projects/domain/defects_workflow_state.h"
#include "features/workspaces/data/workspace_member_session.h"
#include "support/fake_clock.h"
#include "support/platform/recording_url_launcher.h"
#include "support/screenshot.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"
#include "support/zone_scope.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QUuid>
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
using permissions::CompanyRole;
using permissions::WorkspaceMember;
using projects::Project;

// Counts from the real current date, so the defects end dates lie in the future whenever the tests
// run. The result is ISO text, so 10 days after 2025-03-04 gives "2025-03-14".
std::string isoDaysFromToday(int days) {
    return QDate::currentDate().addDays(days).toString(Qt::ISODate).toStdString();
}

// Gives each test its own user, workspace and seven projects on the local backend, plus a
// container acting as the workspace's owner. The tests share no rows, but they do share
// process-wide state: preferences, screen registrations, the backend client, the app config and
// the URL launcher. SetUp installs these and TearDown puts most of them back.
class MobileProjectPickerTest : public ::testing::Test {
protected:
    // The members are constructed before this runs, so the zone, the temporary app data and the
    // clock are already in place when the platform is initialised.
    void SetUp() override {
        closeAppPreferencesForTesting();
        async::runToCompletion(initialiseAppPlatform(), 30s);
        // The registrations are global, so any left from before are dropped before the picker
        // registers itself. This has to happen before a site app page is built, as the page's home
        // screen comes from it.
        clearMobileScreenRegistrations();
        MobileProjectPicker::registerAsSiteProjectPicker();
        m_owner = m_fixture.createUser(QStringLiteral("site-list"));
        m_workspace = m_fixture.createWorkspace(m_owner);
        // The one project with a job number, an address and a start date. The search, subtitle and
        // date checks rest on these values, for instance the "a" that is found in "Quay" and not
        // in the name.
        m_elm = m_fixture.createProject(m_workspace, QStringLiteral("Elm Court"),
                                        Json{{"status", "Active"}, {"job_number", "J-101"}, {"site_address", "4 Quay St"},
                                             {"project_start_date", "2025-09-03"}});
        // The lower-case initial matters for the order: the expected lists put this project after
        // Elm Court, where an alphabetical sort that ignores case would put it first.
        m_birch = m_fixture.createProject(m_workspace, QStringLiteral("birch House"), Json{{"status", "Active"}});
        // Cedar Lodge gets no defects document, so its card stands for a project still at the
        // arrange meeting stage. Dock Yard below has the same status but a stored document with a
        // later stage.
        m_cedar = m_fixture.createProject(m_workspace, QStringLiteral("Cedar Lodge"),
                                          Json{{"status", "Defects Period"}, {"defects_end_date", isoDaysFromToday(10)}});
        m_dock = m_fixture.createProject(m_workspace, QStringLiteral("Dock Yard"),
                                         Json{{"status", "Defects Period"}, {"defects_end_date", isoDaysFromToday(40)}});
        m_apex = m_fixture.createProject(m_workspace, QStringLiteral("Apex Yard"), Json{{"status", "Planned"}});
        m_ash = m_fixture.createProject(m_workspace, QStringLiteral("Ash Grove"), Json{{"status", "Completed"}});
        // On-Hold projects stay out of the site app, which is why seven projects are created and
        // the full list is expected to hold six.
        m_zinc = m_fixture.createProject(m_workspace, QStringLiteral("Zinc Works"), Json{{"status", "On-Hold"}});
        projects::DefectsWorkflowState scheduled;
        scheduled.stage = projects::DefectsWorkflowStage::MeetingScheduled;
        // The row is written straight to the table under the key that sharedProjectStateRemoteKey
        // builds for the Defects state of Dock Yard, so the card's own read finds it like any
        // stored document.
        m_fixture.sql(QStringLiteral("INSERT INTO app_settings (id, value) VALUES ($1, $2::jsonb) RETURNING id"),
                      {sharedProjectStateRemoteKey(SharedProjectState::Defects, m_dock), json::dump(scheduled.toJson())});
        backend::SupabaseClientOptions options;
        options.url = QUrl(BackendEnvironment::get().url);
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        m_client = std::make_unique<backend::SupabaseClient>(options);
        // Clears the process-wide client until the one for this user is ready below. Two clients
        // are needed because setSupabase takes ownership of its argument, while m_client has to
        // stay with the fixture for the containers that tests build themselves.
        backend::setSupabase(nullptr);
        corvane::testing::actAsWorkspaceMember(m_container, *m_client, m_owner, {m_workspace, QStringLiteral("Acme"), {}, {}});
        // The storage of the defects document reaches the backend through the process-wide client.
        auto shared = std::make_unique<backend::SupabaseClient>(options);
        corvane::testing::callAs(*shared, m_owner.token);
        backend::setSupabase(std::move(shared));
        // Changes three fields on a copy of the current config and sets it back whole, so the
        // other settings keep their values. The account menu tests compare against exactly these
        // addresses.
        AppConfig config = appConfig();
        config.privacyUrl = QStringLiteral("https://corvane.example/privacy");
        config.termsUrl = QStringLiteral("https://corvane.example/terms");
        config.supportEmail = QStringLiteral("help@corvane.example");
        setAppConfig(config);
        // The launcher is shared, so the test can still read the recorded URLs from m_launcher
        // while the app uses it.
        setUrlLauncher(m_launcher);
    }
    // The widgets go first, because they were given m_container, which lives until the fixture
    // itself is destroyed. The global hooks are then reset so that the next test starts without
    // this one's client, launcher or registrations.
    void TearDown() override {
        delete m_host;
        clearMobileScreenRegistrations();
        setUrlLauncher(std::make_shared<QtUrlLauncher>());
        backend::setSupabase(nullptr);
        closeAppPreferencesForTesting();
    }

    // The site app as the user opens it, its narrow home screen being the list.
    MobileProjectPicker* openSiteApp(QSize size) {
        // Destroys the window of an earlier call together with its page and picker, so pointers
        // taken from that window must not be used after this. Deleting null on the first call does
        // nothing.
        delete m_host;
        m_host = new QWidget();
        m_host->resize(size);
        auto* layout = new QVBoxLayout(m_host);
        layout->setContentsMargins(0, 0, 0, 0);
        // Navigation is only recorded: the callback appends the target to m_navigations and no
        // route is followed. The page is a child of the host and is destroyed with it.
        auto* page = new MobileSiteAppPage(m_container, std::nullopt, [this](const QString& to) { m_navigations << to; }, m_host);
        layout->addWidget(page);
        m_host->show();
        MobileProjectPicker* picker = nullptr;
        // The list appears some time after the page is shown, so the picker is looked up again on
        // each poll. If none turns up within 20 seconds null is returned, and callers have to
        // assert on the result before using it.
        waitFor([&] {
            picker = m_host->findChild<MobileProjectPicker*>();
            return picker && picker->isVisible();
        }, 20000);
        return picker;
    }
    // The list alone in a window of `size` (sizes the site app gives it to other layouts).
    MobileProjectPicker* openAlone(ProviderContainer& container, QSize size, const QList<Project>& projects) {
        delete m_host;
        m_host = new QWidget();
        m_host->resize(size);
        // The name limits the style sheet to the host itself. A rule without the id selector would
        // pass the background on to the child widgets too.
        m_host->setObjectName(QStringLiteral("pickerHost"));
        m_host->setStyleSheet(QStringLiteral("#pickerHost { background: #0B1228; }"));
        auto* layout = new QVBoxLayout(m_host);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* picker = new MobileProjectPicker(container, projects, [this](const Project& chosen) { m_chosen << chosen.id; },
                                               [this](const QString& to) { m_navigations << to; }, m_host);
        layout->addWidget(picker);
        m_host->show();
        // Delivers the pending show and layout events, so geometry can be read afterwards. It does
        // not wait for backend loads; tests that need stored data wait for it themselves.
        QCoreApplication::processEvents();
        return picker;
    }
    // Projects with nothing but a name, used as the list the picker starts with. They have no ids,
    // so card() cannot find them; tests that look at cards rely on the stored projects instead.
    QList<Project> loadedProjects() {
        QList<Project> projects;
        for (const char* name : {"Elm Court", "birch House", "Cedar Lodge", "Dock Yard", "Apex Yard", "Ash Grove", "Zinc Works"}) {
            Project project;
            project.projectName = QString::fromLatin1(name);
            projects << project;
        }
        return projects;
    }
    // Finds the first widget with this name that is really on screen, as isVisible also requires
    // visible ancestors. Hidden widgets of the same name are skipped, and null means none is
    // shown, which lets this serve as a polling condition and as a check for absence.
    template <typename T = QWidget> T* shown(const QString& name) const {
        for (T* found : m_host->findChildren<T*>(name)) {
            if (found->isVisible()) {
                return found;
            }
        }
        return nullptr;
    }
    // Clicks the centre of the visible button with this name and lets the effects run. When the
    // button is missing, the ASSERT leaves only this helper and the calling test goes on, so
    // callers that depend on the click need their own check.
    void click(const QString& name) {
        auto* button = shown<QAbstractButton>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }
    // processEvents alone does not carry out deleteLater calls made at the same loop level, so
    // those events are sent explicitly. Without that, widgets already replaced could still be
    // found by name. The last pass handles what the deletions set off.
    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // Names come in the order in which findChildren walks the widget tree, and the tests compare
    // whole lists, so they check the order of the cards as well as which ones are shown.
    QStringList cardNames() const {
        QStringList names;
        for (MobileProjectCard* card : m_host->findChildren<MobileProjectCard*>()) {
            if (card->isVisible()) {
                names << card->project().projectName;
            }
        }
        return names;
    }
    // Looks the card up by project id and returns null when it is not visible. Keep no result
    // across a filter change or a wait; call this again instead, as the tests do.
    MobileProjectCard* card(const QString& id) const {
        return shown<MobileProjectCard>(QStringLiteral("mobile-project-card-") + id);
    }
    // Settles first so the picture shows the finished state. With `over`, a sheet or dialog in
    // front of the host is drawn into the same image.
    void shoot(const QString& name, QWidget* over = nullptr) {
        settle();
        if (over) {
            saveScreenshotOver(m_host, over, name);
        } else {
            saveScreenshot(m_host, name);
        }
    }
    // Counts the user's stored requests for the personal account. The user id is bound as $1, but
    // workspaceTest is pasted into the SQL text as a condition, so pass nothing except SQL written
    // in the tests. The default "true" adds no restriction, while "workspace_id IS NULL" counts
    // requests without a workspace.
    int deletionRequests(const QString& userId, const char* workspaceTest = "true") const {
        return m_fixture
            .sqlValue(QStringLiteral("SELECT count(*) FROM account_deletion_requests WHERE user_id = $1::uuid "
                                     "AND scope = 'personal_account' AND %1")
                          .arg(QString::fromLatin1(workspaceTest)),
                      {userId})
            .toInt();
    }

    // Declared first, so the zone is set before the clock below is created and is released after
    // every other member.
    corvane::testing::ZoneScope m_zone{"Europe/London"};
    corvane::testing::TempAppData m_appData;
    // Starts at the real present, so the app's today agrees with the dates that isoDaysFromToday
    // derives from the system date.
    corvane::testing::FakeClock m_clock{DateTime::fromQDateTime(QDateTime::currentDateTime())};
    BackendFixture m_fixture;
    TestUser m_owner;
    QString m_workspace, m_elm, m_birch, m_cedar, m_dock, m_apex, m_ash, m_zinc;
    // Declared before m_container and therefore destroyed after it, which matters because the
    // container is set up with a reference to this client.
    std::unique_ptr<backend::SupabaseClient> m_client;
    ProviderContainer m_container;
    std::shared_ptr<corvane::testing::RecordingUrlLauncher> m_launcher =
        std::make_shared<corvane::testing::RecordingUrlLauncher>();
    // Owned by hand: the open functions and TearDown delete it. A test that deletes it itself has
    // to set it to null afterwards, or the next delete would free it twice.
    QWidget* m_host = nullptr;
    QStringList m_navigations;
    QStringList m_chosen;
};

// The steps build on one another: the filter and the search text left by one step are the starting
// point of the next, so moving a step changes what the later ones see.
TEST_F(MobileProjectPickerTest, aPhoneUserPicksACategorySearchesAndOpensAProject) {
    MobileProjectPicker* picker = openSiteApp(QSize(390, 844));
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(waitFor([&] { return shown<QLabel>(QStringLiteral("mobile-project-category-prompt-text")) != nullptr; }));
    EXPECT_EQ(shown<QLabel>(QStringLiteral("mobile-project-category-prompt-text"))->text(),
              QStringLiteral("Select a category to view your projects"));
    // No cards may show yet although the counts below prove that the projects are loaded; the list
    // waits for a category.
    EXPECT_TRUE(cardNames().isEmpty());
    const auto tileCount = [&](const char* tile) {
        return shown(QString::fromLatin1(tile))->findChild<QLabel*>(QStringLiteral("mobile-category-count"))->text();
    };
    // Apex Yard is the planned project, Elm Court and birch House are active, Cedar Lodge and Dock
    // Yard are in defects. Ash Grove and Zinc Works count in none of these three tiles.
    EXPECT_EQ(tileCount("mobile-category-planned"), QStringLiteral("1"));
    EXPECT_EQ(tileCount("mobile-category-active"), QStringLiteral("2"));
    EXPECT_EQ(tileCount("mobile-category-defects"), QStringLiteral("2"));
    // Admin (the workspace's owner): the add button, once the member row is in.
    EXPECT_TRUE(waitFor([&] { return shown(QStringLiteral("mobile-add-project")) != nullptr; }, 20000));
    shoot(QStringLiteral("mobile-project-list-prompt-390x844"));

    // 2 x 2 below an inner width of 480.
    auto* all = shown<MobileProjectFilterButton>(QStringLiteral("mobile-project-filter-all"));
    auto* planned = shown<MobileProjectFilterButton>(QStringLiteral("mobile-project-filter-planned"));
    auto* active = shown<MobileProjectFilterButton>(QStringLiteral("mobile-project-filter-active"));
    ASSERT_TRUE(all && planned && active);
    // "All" and "Planned" share the first row and "Active" starts the second. The step of 56 is a
    // 48 high button plus a gap of 8, the same gap the width loses before it is halved: a grid 358
    // wide gives (358 - 8) / 2 = 175.
    EXPECT_EQ(all->y(), planned->y());
    EXPECT_EQ(active->y(), all->y() + 56);
    EXPECT_EQ(all->width(), (all->parentWidget()->width() - 8) / 2);
    EXPECT_GE(all->height(), 48);

    // Typing "a" chooses "All"; clearing keeps it.
    QTest::keyClicks(shown<QLineEdit>(QStringLiteral("mobile-project-search")), QStringLiteral("a"));
    settle();
    EXPECT_EQ(picker->controller().filter(), MobileProjectFilter::All);
    EXPECT_TRUE(shown<QAbstractButton>(QStringLiteral("mobile-project-filter-all"))->accessibleName().endsWith(", selected"));
    // Elm Court by its address ("4 Quay St"); birch House has no "a" anywhere.
    EXPECT_EQ(cardNames(), (QStringList{"Elm Court", "Cedar Lodge", "Dock Yard", "Apex Yard", "Ash Grove"}));
    click(QStringLiteral("mobile-project-search-clear"));
    EXPECT_EQ(shown<QLineEdit>(QStringLiteral("mobile-project-search"))->text(), QString());
    EXPECT_EQ(picker->controller().filter(), MobileProjectFilter::All);
    // Six of the seven projects, since On-Hold is left out. The order runs by status: active,
    // defects, planned, then completed.
    EXPECT_EQ(cardNames(), (QStringList{"Elm Court", "birch House", "Cedar Lodge", "Dock Yard", "Apex Yard", "Ash Grove"}));
    EXPECT_EQ(shown<QLabel>(QStringLiteral("mobile-project-list-count"))->text(), QStringLiteral("6"));
    shoot(QStringLiteral("mobile-project-list-all-390x844"));

    // A tile chooses its category; a search across job number and address narrows it.
    click(QStringLiteral("mobile-category-active"));
    EXPECT_EQ(cardNames(), (QStringList{"Elm Court", "birch House"}));
    EXPECT_EQ(card(m_elm)->findChild<QLabel*>(QStringLiteral("mobile-project-card-subtitle"))->text(),
              QStringLiteral("Job no. J-101  ·  4 Quay St"));
    // The stored date 2025-09-03 reaches the user as "03 Sep 25".
    EXPECT_EQ(card(m_elm)->findChild<QLabel*>(QStringLiteral("mobile-project-card-date"))->accessibleName(),
              QStringLiteral("Starts 03 Sep 25"));
    // birch House has no job number, address or start date. findChild would also find hidden
    // labels, so null means the card does not create them at all instead of leaving them empty.
    EXPECT_EQ(card(m_birch)->findChild<QLabel*>(QStringLiteral("mobile-project-card-subtitle")), nullptr);
    EXPECT_EQ(card(m_birch)->findChild<QLabel*>(QStringLiteral("mobile-project-card-date")), nullptr);
    // Each word may match in a different field: "101" is in the job number, "4" and "quay" are in
    // the address. No single field holds the whole text, and the lower-case "quay" shows that case
    // does not count.
    QTest::keyClicks(shown<QLineEdit>(QStringLiteral("mobile-project-search")), QStringLiteral("101 4 quay"));
    settle();
    EXPECT_EQ(cardNames(), QStringList{"Elm Court"});
    // Changing the filter keeps the search text, so Apex Yard is tested against "101 4 quay" and
    // drops out. The message has to name the search as the reason, as the category itself is not
    // empty.
    click(QStringLiteral("mobile-project-filter-planned"));
    EXPECT_TRUE(cardNames().isEmpty());
    EXPECT_EQ(shown<QLabel>(QStringLiteral("mobile-no-project-results-text"))->text(), QStringLiteral("No projects match that search."));
    shoot(QStringLiteral("mobile-project-list-no-match-390x844"));

    // A card's tap opens the project in the site app.
    click(QStringLiteral("mobile-project-search-clear"));
    // The search had to be cleared before this, otherwise its words would still hide both defects
    // projects.
    click(QStringLiteral("mobile-category-defects"));
    EXPECT_EQ(cardNames(), (QStringList{"Cedar Lodge", "Dock Yard"}));
    // The summary shows once the defects document has arrived from the backend. The card is
    // fetched anew on each poll, with a null check, because the list may rebuild its cards
    // meanwhile.
    ASSERT_TRUE(waitFor([&] { return card(m_dock) && card(m_dock)->showsSummary(); }, 20000));
    shoot(QStringLiteral("mobile-project-list-defects-390x844"));
    click(QStringLiteral("mobile-project-card-") + m_cedar);
    // value() gives an empty string instead of reading out of range when nothing was recorded, so
    // a tap without effect ends in a plain mismatch.
    EXPECT_EQ(m_navigations.value(m_navigations.size() - 1), QStringLiteral("/mobile/projects/") + m_cedar);
}

// Checks the cards twice: right after the category is chosen, before any wait for the backend, and
// again once both summaries are in. An unknown stage has to keep the alert, so that a project
// needing a meeting is not passed over while loading.
TEST_F(MobileProjectPickerTest, defectsCardsShowTheAlertUntilTheStageIsKnownPastArrangeMeeting) {
    MobileProjectPicker* picker = openSiteApp(QSize(470, 900));
    ASSERT_NE(picker, nullptr);
    // Still 2 x 2 at 470: the panel's inner width stays under 480.
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("mobile-category-defects")) != nullptr; }));
    click(QStringLiteral("mobile-category-defects"));
    // Loading: both show their alert and no summary.
    ASSERT_NE(card(m_cedar), nullptr);
    EXPECT_TRUE(card(m_cedar)->showsAlert());
    EXPECT_TRUE(card(m_dock)->showsAlert());
    EXPECT_FALSE(card(m_dock)->showsSummary());
    // The alert names the end of the defects period, ten days ahead for Cedar Lodge; an end on 14
    // March reads "Arrange meeting 14 Mar".
    EXPECT_EQ(card(m_cedar)->findChild<QLabel*>(QStringLiteral("mobile-project-card-alert"))->accessibleName(),
              QStringLiteral("Arrange meeting ") + QDate::currentDate().addDays(10).toString(QStringLiteral("dd MMM")));
    shoot(QStringLiteral("mobile-project-list-defects-loading-470x900"));
    // Cedar Lodge shows its alert both while loading and afterwards, so the alert cannot tell the
    // two states apart. Waiting for both summaries makes sure that the checks below see loaded
    // cards.
    ASSERT_TRUE(waitFor([&] { return card(m_dock)->showsSummary() && card(m_cedar)->showsSummary(); }, 20000));
    EXPECT_FALSE(card(m_dock)->showsAlert()) << "past arrange meeting";
    EXPECT_TRUE(card(m_cedar)->showsAlert()) << "no document: arrange meeting";
    EXPECT_EQ(card(m_dock)->findChild<QLabel*>(QStringLiteral("mobile-defects-status-label"))->text(),
              QStringLiteral("Meeting scheduled"));
    auto* filter = shown<QWidget>(QStringLiteral("mobile-project-filter-all"));
    EXPECT_EQ(shown<QWidget>(QStringLiteral("mobile-project-filter-active"))->y(), filter->y() + 56);
    shoot(QStringLiteral("mobile-project-list-defects-470x900"));
}

TEST_F(MobileProjectPickerTest, theFilterButtonsFormOneRowFromAnInnerWidthOf480) {
    MobileProjectPicker* picker = openAlone(m_container, QSize(1280, 800), loadedProjects());
    // The list follows the project source: the stored projects replace the given ones.
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("mobile-category-count")) &&
                                     shown<QLabel>(QStringLiteral("mobile-category-count"))->text() == QStringLiteral("1"); }, 20000));
    // Planned is the one tile whose stored count is 1, the other two being 2, so the wait above
    // ends with the backend's projects in the list and not the ones passed in.
    settle();
    click(QStringLiteral("mobile-project-filter-all"));
    EXPECT_EQ(cardNames().size(), 6);
    auto* grid = picker->findChild<MobileProjectFilterGrid*>();
    auto* all = shown<QWidget>(QStringLiteral("mobile-project-filter-all"));
    auto* defects = shown<QWidget>(QStringLiteral("mobile-project-filter-defects"));
    EXPECT_EQ(all->y(), defects->y());
    // Four buttons in a row leave three gaps of 8 between them, so 24 is taken off before dividing
    // by four.
    EXPECT_EQ(all->width(), (grid->width() - 3 * 8) / 4);
    shoot(QStringLiteral("mobile-project-list-1280x800"));
    // Exactly at 480 inside the panel.
    grid->resize(480, grid->heightForWidth(480));
    // At 480 the row still fits: (480 - 24) / 4 = 114 for each button. One pixel less, below,
    // falls back to two columns, which fixes the limit as inclusive.
    EXPECT_EQ(grid->columns(), 4);
    EXPECT_EQ(all->width(), (480 - 24) / 4);
    grid->resize(479, grid->heightForWidth(479));
    EXPECT_EQ(grid->columns(), 2);
}

// Needs a user and workspace of its own, because the fixture's workspace holds projects that the
// site app does show.
TEST_F(MobileProjectPickerTest, onlyOnHoldProjectsGiveNoSiteProjectsEvenUnderAFilter) {
    const TestUser user = m_fixture.createUser(QStringLiteral("held-only"));
    const QString workspace = m_fixture.createWorkspace(user);
    m_fixture.createProject(workspace, QStringLiteral("Paused Barn"), Json{{"status", "On-Hold"}});
    ProviderContainer container;
    corvane::testing::actAsWorkspaceMember(container, *m_client, user, {workspace, QStringLiteral("Held"), {}, {}});
    // The project handed to the picker mirrors the stored one, so the expected result is the same
    // before and after the list takes over the backend's data.
    Project held;
    held.id = QStringLiteral("held");
    held.projectName = QStringLiteral("Paused Barn");
    held.status = projects::ProjectStatus::OnHold;
    openAlone(container, QSize(390, 844), {held});
    // Used both before and after a filter is chosen, so that the same full sentence is required in
    // both states.
    const auto noSiteProjects = [&] {
        auto* text = shown<QLabel>(QStringLiteral("mobile-no-site-projects-text"));
        return text && text->text() == QStringLiteral("Active, Defects Period, Planned and Closed projects appear in the site app.");
    };
    EXPECT_TRUE(noSiteProjects());
    for (const char* tile : {"mobile-category-planned", "mobile-category-active", "mobile-category-defects"}) {
        EXPECT_EQ(shown(QString::fromLatin1(tile))->findChild<QLabel*>(QStringLiteral("mobile-category-count"))->text(),
                  QStringLiteral("0"));
    }
    click(QStringLiteral("mobile-project-filter-all"));
    // With nothing to show in any category, this message takes the place of the category prompt
    // and stays when "All" is pressed.
    EXPECT_TRUE(noSiteProjects());
    EXPECT_EQ(shown(QStringLiteral("mobile-project-category-prompt")), nullptr);
    EXPECT_TRUE(cardNames().isEmpty());
    shoot(QStringLiteral("mobile-project-list-no-site-projects-390x844"));
}

TEST_F(MobileProjectPickerTest, aTenderPlanningCardShowsTenderingInsteadOfItsStatus) {
    // The status is Planned on purpose: without the tender flag this would be a "Pre-start" card,
    // so the checks below show that the flag wins over the status.
    Project tender;
    tender.id = QStringLiteral("tender");
    tender.projectName = QStringLiteral("Harbour Bid");
    tender.status = projects::ProjectStatus::Planned;
    tender.isTenderWorkspace = true;
    // Declared before the card, whose callback refers to it, so it outlives the card.
    QStringList tapped;
    MobileProjectCard card(m_container, tender, [&](const Project& chosen) { tapped << chosen.id; });
    QStringList pills;
    for (QLabel* label : card.findChildren<QLabel*>()) {
        pills << label->accessibleName();
    }
    EXPECT_TRUE(pills.contains(QStringLiteral("Tendering · site visit")));
    EXPECT_FALSE(pills.contains(QStringLiteral("Pre-start")));
    EXPECT_FALSE(card.showsAlert());
    // The card stands alone without a layout, so it gets its size by hand, with the height it asks
    // for at a width of 360. mouseClick aims at the centre of the widget, so it needs a real size
    // and has to be shown.
    card.resize(360, card.heightForWidth(360));
    card.show();
    QTest::mouseClick(&card, Qt::LeftButton);
    EXPECT_EQ(tapped, QStringList{"tender"});
}

TEST_F(MobileProjectPickerTest, onlyAdminsAndManagersSeeTheAddButtonAndNotWhileTheRowLoads) {
    const auto member = [&](CompanyRole role) {
        WorkspaceMember row;
        row.userId = m_owner.id;
        row.workspaceId = m_workspace;
        row.companyRole = role;
        return std::optional<WorkspaceMember>(row);
    };
    const struct {
        const char* name;
        std::optional<CompanyRole> role; // none: still loading
        bool shown;
    } cases[] = {{"admin", CompanyRole::CompanyAdmin, true},
                 {"manager", CompanyRole::Manager, true},
                 {"user", CompanyRole::User, false},
                 {"loading", std::nullopt, false}};
    // A new container for each case keeps the member override of one from reaching the next.
    for (const auto& c : cases) {
        ProviderContainer container;
        corvane::testing::actAsWorkspaceMember(container, *m_client, m_owner, {m_workspace, QStringLiteral("Acme"), {}, {}});
        if (c.role) {
            container.overrideWithValue(permissions::currentWorkspaceMemberProvider, member(*c.role));
        } else {
            // This provider stays pending for an hour, far longer than the case lasts, so the
            // member row is still loading at each check. The lambda captures nothing, since a
            // coroutine's captures live in the lambda object and not in its frame.
            container.overrideWith(permissions::currentWorkspaceMemberProvider,
                                   [](Ref) -> QCoro::Task<std::optional<WorkspaceMember>> {
                                       const std::chrono::milliseconds never = std::chrono::hours(1);
                                       co_await delay(never);
                                       co_return std::nullopt;
                                   });
        }
        bool formOpened = false;
        MobileProjectPicker* picker = openAlone(container, QSize(390, 844), loadedProjects());
        // Replaces the real form with a flag, so the test can tell whether anything tried to open
        // it.
        picker->setProjectFormOpener([&](QWidget*, ProviderContainer&, projects::ProjectFormOptions) -> QCoro::Task<void> {
            formOpened = true;
            co_return;
        });
        settle();
        EXPECT_EQ(shown(QStringLiteral("mobile-add-project")) != nullptr, c.shown) << c.name;
        if (!c.role) {
            // The flow itself waits for the row and opens nothing meanwhile.
            fireAndForget(showMobileProjectCreate(picker, container));
            settle();
            EXPECT_EQ(m_host->window()->findChild<QWidget*>(QStringLiteral("mobileBottomSheet")), nullptr);
        }
        // Holds for admins and managers too: showing the button must not open the form by itself.
        EXPECT_FALSE(formOpened);
        // The picker refers to this round's container and flag, so the window has to go before
        // they leave scope. Null stops the next openAlone or TearDown from deleting it again.
        delete m_host;
        m_host = nullptr;
    }
}

TEST_F(MobileProjectPickerTest, theStageSheetOpensTheFormForTheChosenStage) {
    // The rows are in the order the app lists the stages, because they are compared by index. The
    // first three stages come before a project status exists and map to none.
    const struct {
        const char* stage;
        std::optional<projects::ProjectStatus> status;
    } stages[] = {{"Lead", std::nullopt},
                  {"Tendering", std::nullopt},
                  {"Tender Submitted", std::nullopt},
                  {"Pre-start", projects::ProjectStatus::Planned},
                  {"Active", projects::ProjectStatus::Active},
                  {"Defects Period", projects::ProjectStatus::DefectsPeriod},
                  {"On-Hold", projects::ProjectStatus::OnHold},
                  {"Completed", projects::ProjectStatus::Completed}};
    EXPECT_EQ(mobileProjectCreateStages().size(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(mobileProjectCreateStages()[i], QString::fromLatin1(stages[i].stage));
        EXPECT_EQ(mobileProjectCreateStatus(QString::fromLatin1(stages[i].stage)), stages[i].status) << stages[i].stage;
    }
    // Stage names are matched exactly, so the lower-case form of "Active" gives no status.
    EXPECT_EQ(mobileProjectCreateStatus(QStringLiteral("active")), std::nullopt);
    WorkspaceMember manager;
    manager.companyRole = CompanyRole::Manager;
    // The membership status has to be exactly "active". A capital letter or a leading space
    // already refuses a manager, as does an invitation that is still open.
    for (const char* status : {"Active", "invited", " active"}) {
        manager.status = QString::fromLatin1(status);
        EXPECT_FALSE(mayCreateMobileProject(manager)) << status;
    }
    manager.status = QStringLiteral("active");
    EXPECT_TRUE(mayCreateMobileProject(manager));

    QList<projects::ProjectFormOptions> opened;
    MobileProjectPicker* picker = openSiteApp(QSize(390, 844));
    ASSERT_NE(picker, nullptr);
    // Records the options instead of opening the form, so the test can read what the sheet hands
    // over for each choice.
    picker->setProjectFormOpener([&](QWidget*, ProviderContainer&, projects::ProjectFormOptions options) -> QCoro::Task<void> {
        opened << options;
        co_return;
    });
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("mobile-add-project")) != nullptr; }, 20000));
    // Opens the sheet and waits until it is visible and its "Lead" button exists, so a sheet still
    // without its content is not taken as ready. The result may be null and has to be checked
    // before use.
    const auto openSheet = [&]() -> QWidget* {
        click(QStringLiteral("mobile-add-project"));
        QWidget* sheet = nullptr;
        waitFor([&] {
            sheet = m_host->window()->findChild<QWidget*>(QStringLiteral("mobileBottomSheet"));
            return sheet && sheet->isVisible() && sheet->findChild<QAbstractButton*>(QStringLiteral("mobile-project-stage-Lead"));
        }, 20000);
        return sheet;
    };
    QWidget* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    shoot(QStringLiteral("mobile-project-stage-sheet-390x844"), sheet->window());
    QTest::mouseClick(sheet->findChild<QAbstractButton*>(QStringLiteral("mobileSheetClose")), Qt::LeftButton);
    // The old sheet has to be gone before the next one is opened, otherwise the lookup by name
    // could return the closing one.
    ASSERT_TRUE(waitFor([&] { return !m_host->window()->findChild<QWidget*>(QStringLiteral("mobileBottomSheet")); }));
    settle();
    EXPECT_TRUE(opened.isEmpty()) << "dismissed: no form";

    sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    QTest::mouseClick(sheet->findChild<QAbstractButton*>(QStringLiteral("mobile-project-stage-Defects Period")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return opened.size() == 1; }));
    EXPECT_EQ(opened[0].workspaceId, m_workspace);
    EXPECT_EQ(opened[0].initialStatus, projects::ProjectStatus::DefectsPeriod);
    EXPECT_EQ(opened[0].creationStage, QStringLiteral("Defects Period"));
    EXPECT_TRUE(opened[0].mobile);
    // No project in the options means that the form creates one instead of editing.
    EXPECT_FALSE(opened[0].project.has_value());

    sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    QTest::mouseClick(sheet->findChild<QAbstractButton*>(QStringLiteral("mobile-project-stage-Tender Submitted")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return opened.size() == 2; }));
    // "Tender Submitted" has no matching status, so the stage name alone carries the choice to the
    // form.
    EXPECT_EQ(opened[1].initialStatus, std::nullopt);
    EXPECT_EQ(opened[1].creationStage, QStringLiteral("Tender Submitted"));
}

TEST_F(MobileProjectPickerTest, theAccountMenuOpensTheNoticesAndFilesOneDeletionRequest) {
    MobileProjectPicker* picker = openSiteApp(QSize(390, 844));
    ASSERT_NE(picker, nullptr);
    // Opens the menu as a user would, checks its entries every time and then runs the one asked
    // for. A failed ASSERT leaves only this lambda, so the test checks the outcome of each call
    // itself.
    const auto trigger = [&](const char* value) {
        click(QStringLiteral("mobile-account"));
        ASSERT_NE(picker->accountMenu(), nullptr);
        QStringList titles;
        for (QAction* action : picker->accountMenu()->actions()) {
            // Keeps the text after the first double space and turns "&&", the menu's way of
            // writing a plain ampersand, back into "&". A text such as "x  Terms && Conditions"
            // becomes "Terms & Conditions".
            titles << (action->isSeparator() ? QStringLiteral("-") : action->text().section(QStringLiteral("  "), 1).replace(QStringLiteral("&&"), QStringLiteral("&")));
        }
        EXPECT_EQ(titles, (QStringList{"Privacy Notice", "Terms & Conditions", "Request account deletion", "-", "Sign out"}));
        auto* action = picker->accountMenu()->findChild<QAction*>(QStringLiteral("mobile-account-") + QString::fromLatin1(value));
        ASSERT_NE(action, nullptr);
        // The menu is closed before the action is triggered in code, so a dialog opened by the
        // action does not compete with an open popup.
        picker->accountMenu()->close();
        action->trigger();
        settle();
    };
    click(QStringLiteral("mobile-account"));
    settle();
    // The menu is a popup window of its own, so it has to be given to the screenshot along with
    // the host.
    corvane::testing::saveScreenshotWithPopup(m_host, picker->accountMenu(), QStringLiteral("mobile-project-list-account-menu"));
    picker->accountMenu()->close();

    trigger("privacy");
    trigger("terms");
    ASSERT_TRUE(waitFor([&] { return m_launcher->opened.size() == 2; }));
    EXPECT_EQ(m_launcher->opened[0], QUrl(QStringLiteral("https://corvane.example/privacy")));
    EXPECT_EQ(m_launcher->opened[1], QUrl(QStringLiteral("https://corvane.example/terms")));

    // "Keep account" and a dismissal send nothing.
    trigger("delete");
    QDialog* confirm = waitForDialog(m_host, "mobileAccountDeletionConfirm");
    ASSERT_NE(confirm, nullptr);
    shoot(QStringLiteral("mobile-account-deletion-confirm"), confirm);
    QTest::mouseClick(confirm->findChild<QAbstractButton*>(QStringLiteral("mobileAccountDeletionKeep")), Qt::LeftButton);
    settle();
    trigger("delete");
    confirm = waitForDialog(m_host, "mobileAccountDeletionConfirm");
    ASSERT_NE(confirm, nullptr);
    // Escape rejects a QDialog, which stands for dismissing the question without pressing either
    // button.
    QTest::keyClick(confirm, Qt::Key_Escape);
    settle();
    // Read from the table itself, after both ways of declining.
    EXPECT_EQ(deletionRequests(m_owner.id), 0);

    // Submitted twice: received, then already received.
    for (const char* title : {"Request received", "Request already received"}) {
        trigger("delete");
        confirm = waitForDialog(m_host, "mobileAccountDeletionConfirm");
        ASSERT_NE(confirm, nullptr);
        QTest::mouseClick(confirm->findChild<QAbstractButton*>(QStringLiteral("mobileAccountDeletionSubmit")), Qt::LeftButton);
        QDialog* receipt = waitForDialog(m_host, "mobileAccountDeletionReceipt");
        ASSERT_NE(receipt, nullptr) << title;
        EXPECT_EQ(receipt->findChild<QLabel*>(QStringLiteral("mobileAccountDeletionReceiptTitle"))->text(), QString::fromLatin1(title));
        EXPECT_TRUE(receipt->findChild<QLabel*>(QStringLiteral("mobileAccountDeletionReceiptMessage"))
                        ->text()
                        .contains(QStringLiteral("Contact help@corvane.example if you need to withdraw it.")));
        // The title goes into the file name, "Request received" becoming "request-received", so
        // the second round does not overwrite the first picture.
        shoot(QStringLiteral("mobile-account-deletion-") + QString::fromLatin1(title).toLower().replace(' ', '-'), receipt);
        QTest::mouseClick(receipt->findChild<QAbstractButton*>(QStringLiteral("mobileAccountDeletionDone")), Qt::LeftButton);
        settle();
    }
    // Two submissions leave a single row, stored with the active workspace. The buffer from
    // qPrintable lives until the end of the full expression, which covers the call.
    EXPECT_EQ(deletionRequests(m_owner.id, qPrintable(QStringLiteral("workspace_id = '%1'::uuid").arg(m_workspace))), 1);
}

TEST_F(MobileProjectPickerTest, aDeletionRequestWithoutAWorkspaceSendsNoneAndARefusalShowsTheBackendsText) {
    // The second workspace has a fresh random id that matches no stored workspace, so the backend
    // refuses the request instead of filing it.
    const struct {
        const char* name;
        std::optional<workspaces::Workspace> workspace;
    } cases[] = {{"none", std::nullopt},
                 {"not a member", workspaces::Workspace{QUuid::createUuid().toString(QUuid::WithoutBraces), QStringLiteral("Other"), {}, {}}}};
    for (const auto& c : cases) {
        // A new user for each case, since a second request from the same user would be answered as
        // already received.
        const TestUser user = m_fixture.createUser(QStringLiteral("deleting-") + QString::fromLatin1(c.name).replace(' ', '-'));
        ProviderContainer container;
        corvane::testing::actAsWorkspaceMember(container, *m_client, user, {m_workspace, QStringLiteral("Acme"), {}, {}});
        // Set after actAsWorkspaceMember so that it replaces the workspace given there; the user
        // stays signed in as before.
        container.overrideWithValue(workspaces::activeWorkspaceProvider, c.workspace);
        MobileProjectPicker* picker = openAlone(container, QSize(390, 844), loadedProjects());
        // Starts the flow directly, without the menu. It must not be awaited here, because it
        // continues only after the test has answered its dialog below.
        fireAndForget(showMobileAccountDeletion(picker, container));
        QDialog* confirm = waitForDialog(m_host, "mobileAccountDeletionConfirm");
        ASSERT_NE(confirm, nullptr) << c.name;
        QTest::mouseClick(confirm->findChild<QAbstractButton*>(QStringLiteral("mobileAccountDeletionSubmit")), Qt::LeftButton);
        if (!c.workspace) {
            QDialog* receipt = waitForDialog(m_host, "mobileAccountDeletionReceipt");
            ASSERT_NE(receipt, nullptr);
            EXPECT_EQ(deletionRequests(user.id, "workspace_id IS NULL"), 1);
            QTest::mouseClick(receipt->findChild<QAbstractButton*>(QStringLiteral("mobileAccountDeletionDone")), Qt::LeftButton);
        } else {
            QLabel* snack = nullptr;
            ASSERT_TRUE(waitFor([&] {
                snack = m_host->window()->findChild<QLabel*>(QStringLiteral("snackBarText"));
                return snack != nullptr;
            }, 20000));
            EXPECT_EQ(snack->text(), QStringLiteral("The workspace was not found."));
            // A refusal shows the backend's message in the snack bar and no receipt, and the count
            // below confirms that nothing was stored.
            EXPECT_EQ(m_host->findChild<QDialog*>(QStringLiteral("mobileAccountDeletionReceipt")), nullptr);
            EXPECT_EQ(deletionRequests(user.id), 0);
            shoot(QStringLiteral("mobile-account-deletion-refused"));
        }
        // Lets the flow finish after the last click while the picker and the container it was
        // given still exist. The window is then deleted before this round's container goes out of
        // scope.
        settle();
        delete m_host;
        m_host = nullptr;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
