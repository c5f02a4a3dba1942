// The site app's labour panel as a user reaches it (a project, its hub, "Programme & Resources",
// "Labour & Team") and from the team plan notice: this, next and past weeks, calling and mailing
// through the recording launcher, the person-days per trade with and without an allowance, and a
// project that cannot be read.
#include "features/mobile/presentation/workforce/mobile_programme_resources_host.h"
#include "features/mobile/presentation/workforce/mobile_procurement_schedule.h"
#include "features/mobile/presentation/workforce/mobile_programme_workforce.h"

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/supabase_client.h"
#include "core/json/json.h"
#include "core/platform/connectivity/connectivity.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "core/sync/sync_pulses.h"
#include "core/time/calendar.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/mobile/presentation/hub/mobile_hub_hooks.h"
#include "features/mobile/presentation/hub/mobile_project_hub.h"
#include "features/mobile/presentation/mobile_programme_screen.h"
#include "features/mobile/presentation/mobile_screen_hooks.h"
#include "features/mobile/presentation/mobile_site_app_page.h"
#include "features/workspaces/data/workspace_member_session.h"
#include "support/platform/recording_url_launcher.h"
#include "support/screenshot.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QWheelEvent>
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
using corvane::testing::snackBarText;
using corvane::testing::TestUser;
using corvane::testing::waitFor;

// Starting from Json::array() rather than a default Json keeps an empty list an array, which
// matters because assignmentJson passes an empty night list by default. The order given is kept,
// so a test can store days out of order.
Json dayList(std::initializer_list<int> days) {
    Json list = Json::array();
    for (const int day : days) {
        list.push_back(day);
    }
    return list;
}

// Builds one entry of the team sheet's assignments_json. Nights travel in their own list beside
// the days, and shift stays "day" even when nights are given, so a night is marked through
// nightDays alone. In Ray's entry below, day 3 is in both lists.
Json assignmentJson(const QDate& week, const QString& project, const char* operativeId, const char* name,
                    const char* job, std::initializer_list<int> days,
                    std::initializer_list<int> nights = {}) {
    return Json{{"weekStart", week.toString(Qt::ISODate).toStdString()},
                {"projectId", project.toStdString()},
                {"operativeId", operativeId},
                {"operativeName", name},
                {"jobDescription", job},
                {"days", dayList(days)},
                {"nightDays", dayList(nights)},
                {"shift", "day"}};
}

// Drives the real widgets against a backend workspace filled in SetUp. Screen registrations, the
// URL launcher, the labour model loader and the shared Supabase client are process-wide, so SetUp
// installs them and TearDown puts each back; a new global hook needs the same pair of steps or it
// leaks into the next test.
class MobileProgrammeWorkforceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Preferences are closed before the platform is initialised, so that nothing opened by an
        // earlier test in the process is carried into this one. TearDown closes them again for the
        // same reason.
        closeAppPreferencesForTesting();
        async::runToCompletion(initialiseAppPlatform(), 30s);
        // Both registries are emptied before the four registrations below, so the hub offers just
        // the screens this test needs, whatever ran earlier.
        clearMobileScreenRegistrations();
        clearMobileHubRegistrations();
        MobileProjectHub::registerAsSiteProjectHub();
        MobileProgrammeScreen::registerAsProgrammeScreen();
        MobileProgrammeResourcesHost::registerAsProgrammeAreas();
        MobileTeamPlanNotice::registerAsSiteTeamPlanNotice();
        m_owner = m_fixture.createUser(QStringLiteral("site-labour"));
        m_workspace = m_fixture.createWorkspace(m_owner);
        // The contact fields are deliberately untidy: the phone has spaces, a bracketed zero and a
        // hyphen, and the email has outer spaces and a "?cc=" tail. The dates run from 60 days
        // before this Monday to 120 after, so the past weeks stored below and next week all fall
        // inside the project.
        m_project = m_fixture.createProject(
            m_workspace, QStringLiteral("Labour Quay"),
            Json{{"status", "Active"},
                 {"site_manager_name", "Jo Bloggs"},
                 {"site_manager_phone", "+44 (0)7700 900-123"},
                 {"site_manager_email", " jo@quay.example?cc=boss@quay.example "},
                 {"project_start_date", m_thisMonday.addDays(-60).toString(Qt::ISODate).toStdString()},
                 {"proposed_handover_date", m_thisMonday.addDays(120).toString(Qt::ISODate).toStdString()}});
        // This week holds Ray with his days out of order, Pat, and an "op-src" placeholder that
        // has no operative record. The two older weeks, 21 and 14 days back, feed the history and
        // add Labourer as a second trade for Pat. Nothing is stored for next week, which lets a
        // test see what the panel generates by itself.
        const Json assignments = Json::array({
            assignmentJson(m_thisMonday, m_project, "op-ray", "Ray Fixer", "Joiner", {5, 1, 3}, {3}),
            assignmentJson(m_thisMonday, m_project, "op-pat", "Pat Day", "Joiner", {1, 2}),
            assignmentJson(m_thisMonday, m_project, "op-src", "Joiner to be sourced", "Joiner", {1}),
            assignmentJson(m_thisMonday.addDays(-21), m_project, "op-ray", "Ray Fixer", "Joiner", {2}),
            assignmentJson(m_thisMonday.addDays(-14), m_project, "op-pat", "Pat Day", "Labourer", {4}),
        });
        // Ray's phone has no digits, so there is nothing to dial. Pat is agency labour with agency
        // contact fields only, which is what leads to the "(AGY)" suffix and the "agency contact"
        // note in the rows.
        const Json operatives = Json::array({
            Json{{"id", "op-ray"},
                 {"name", "Ray Fixer"},
                 {"jobDescription", "Joiner"},
                 {"contactPhone", "call the office"}},
            Json{{"id", "op-pat"},
                 {"name", "Pat Day"},
                 {"jobDescription", "Joiner"},
                 {"resourceType", "agency_labour"},
                 {"agencyPhone", "0800 123 456"},
                 {"agencyEmail", "desk@agency.example"}},
        });
        // The sheet is one row for the whole workspace; the project is named inside each
        // assignment. Assignments for another project would therefore go into this same row.
        m_fixture.insert(QStringLiteral("workspace_team_sheet_states"),
                         Json{{"workspace_id", m_workspace.toStdString()},
                              {"assignments_json", assignments},
                              {"operatives_json", operatives},
                              {"hours_json", Json::object()}});
        backend::SupabaseClientOptions options;
        options.url = QUrl(BackendEnvironment::get().url);
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        m_client = std::make_unique<backend::SupabaseClient>(options);
        // The global client is emptied first and replaced a few lines down. Two clients are in
        // play: m_client serves the container's workspace session, while the shared one, signed in
        // with the same owner's token, is handed over by std::move and belongs to the global slot
        // from then on.
        backend::setSupabase(nullptr);
        corvane::testing::actAsWorkspaceMember(m_container, *m_client, m_owner,
                                               {m_workspace, QStringLiteral("Acme"), {}, {}});
        auto shared = std::make_unique<backend::SupabaseClient>(options);
        corvane::testing::callAs(*shared, m_owner.token);
        backend::setSupabase(std::move(shared));
        // The fake reports no connection although both clients can still reach the backend, so
        // code that asks the connectivity provider sees an offline device while direct requests go
        // on working.
        m_network->setKinds({ConnectionKind::None});
        m_container.overrideWithValue(actions::connectivityProvider,
                                      std::static_pointer_cast<Connectivity>(m_network));
        // From here on links are recorded in m_launcher->opened instead of being handed to the
        // system, and m_launcher->answer decides whether opening is reported as successful.
        setUrlLauncher(m_launcher);
    }
    void TearDown() override {
        // The host goes first, because the panels inside it were built with m_container and may
        // still use the global client and launcher that the next lines replace. The pointer is not
        // cleared, which is fine since gtest builds a new fixture object for each test.
        delete m_host;
        clearMobileScreenRegistrations();
        clearMobileHubRegistrations();
        // An empty loader removes the one a test may have registered; otherwise its made-up
        // allowances would show up in later tests.
        registerMobileLabourModelLoader({});
        setUrlLauncher(std::make_shared<QtUrlLauncher>());
        backend::setSupabase(nullptr);
        closeAppPreferencesForTesting();
    }

    QWidget* newHost(QSize size) {
        // Deleting the earlier host also deletes all widgets inside it, so pointers to panels from
        // before a second newHost call must not be used afterwards. On the first call m_host is
        // null and the delete does nothing.
        delete m_host;
        m_host = new QWidget();
        // The object name is what the style sheet's "#labour-test-host" selector matches, which
        // confines the background to the host and keeps it from cascading into the panels under
        // test.
        m_host->setObjectName(QStringLiteral("labour-test-host"));
        // The site app's ground, for panels shown on their own.
        m_host->setAttribute(Qt::WA_StyledBackground);
        m_host->setStyleSheet(QStringLiteral("#labour-test-host { background: #0B1228; }"));
        m_host->resize(size);
        // The layout belongs to the host, and callers reach it again through m_host->layout() to
        // add their panel.
        auto* layout = new QVBoxLayout(m_host);
        layout->setContentsMargins(0, 0, 0, 0);
        return m_host;
    }
    // The project in the site app, its hub's "Programme & Resources" card, then "Labour & Team".
    MobileProgrammeWorkforce* openPanel(QSize size) {
        // The steps go through click(), whose ASSERT leaves only click() itself. If a card is not
        // found, the failure is recorded and this helper still runs on to waitRows, so callers
        // check the returned pointer.
        newHost(size);
        auto* page = new MobileSiteAppPage(
            m_container, m_project, [](const QString&) {}, m_host);
        m_host->layout()->addWidget(page);
        m_host->show();
        // Two names are accepted because the same helper serves the narrow 390 px host and the
        // wide 1280 px one, and the hub card's name carries a mobile or tablet prefix.
        click(waitShown<QWidget>(QStringLiteral("mobile-workflow-Programme & Resources"),
                                 QStringLiteral("tablet-workflow-Programme & Resources")));
        click(waitShown<QWidget>(QStringLiteral("labour-area")));
        return waitRows();
    }
    // Finding the panel is not enough, as its rows arrive after an asynchronous load. The wait
    // ends once the panel exists and both this week's card and at least one row are visible. After
    // 20 s the last pointer found is returned, so a null means that no panel was created at all.
    MobileProgrammeWorkforce* waitRows() {
        MobileProgrammeWorkforce* panel = nullptr;
        waitFor(
            [&] {
                panel = m_host->window()->findChild<MobileProgrammeWorkforce*>();
                return panel && shown<QWidget>(QStringLiteral("team-week-card-current-0")) &&
                       shown<QWidget>(QStringLiteral("team-row"));
            },
            20000);
        return panel;
    }
    // Searches the descendants of all top-level windows, since a panel may open in a window of its
    // own outside m_host. Hidden widgets are skipped, so a page kept in a stack but not on view
    // does not match. It returns the first match or null at once, without waiting, and a window's
    // own object name is not compared.
    template <typename T = QWidget> T* shown(const QString& name, const QString& other = {}) const {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            for (T* found : top->findChildren<T*>()) {
                if ((found->objectName() == name || (!other.isEmpty() && found->objectName() == other)) &&
                    found->isVisible()) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    // Polls shown() for up to 20 seconds. The lambda stores each result in found, so a timeout
    // leaves null there and the caller gets null.
    template <typename T = QWidget> T* waitShown(const QString& name, const QString& other = {}) const {
        T* found = nullptr;
        waitFor([&] { return (found = shown<T>(name, other)) != nullptr; }, 20000);
        return found;
    }
    // Unlike shown(), this stays below one root and returns all visible matches in findChildren
    // order. The tests index into and compare these lists, so the order in which a panel creates
    // its children is part of what they check. A widget inside a hidden parent counts as not
    // visible.
    template <typename T = QWidget> QList<T*> allShown(QWidget* root, const QString& name) const {
        QList<T*> result;
        for (T* found : root->findChildren<T*>(name)) {
            if (found->isVisible()) {
                result << found;
            }
        }
        return result;
    }
    static QStringList texts(const QList<QLabel*>& labels) {
        QStringList result;
        for (QLabel* label : labels) {
            result << label->text();
        }
        return result;
    }
    // Sends a real mouse press and release at the widget's centre, then lets the consequences play
    // out. A click may rebuild a card and delete its old widgets, so pointers taken before it
    // should be looked up again if the card could have changed.
    void click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        settle();
    }
    // processEvents by itself does not carry out deleteLater requests when no event loop is
    // running, so the deferred deletes are sent explicitly between two passes. The first pass lets
    // handlers ask for deletion; the last handles whatever the deletions posted, such as layout
    // updates. Without the middle step, replaced widgets would still be found by name.
    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // Members are destroyed in reverse order, so the temporary data folder declared first outlives
    // the fixture, client and container that follow it.
    corvane::testing::TempAppData m_appData;
    BackendFixture m_fixture;
    TestUser m_owner;
    QString m_workspace;
    QString m_project;
    // Worked out once per test, so the stored weeks, the expected titles and the card names all
    // start from the same Monday.
    QDate m_thisMonday = calendar::mondayOf(QDate::currentDate());
    std::unique_ptr<backend::SupabaseClient> m_client;
    // Declared after m_client, so the container, which was set up with that client, is destroyed
    // before it.
    ProviderContainer m_container;
    std::shared_ptr<FakeConnectivity> m_network = std::make_shared<FakeConnectivity>();
    std::shared_ptr<corvane::testing::RecordingUrlLauncher> m_launcher =
        std::make_shared<corvane::testing::RecordingUrlLauncher>();
    // Owned by the fixture through newHost and TearDown; a host has no parent widget that would
    // delete it.
    QWidget* m_host = nullptr;
};

TEST_F(MobileProgrammeWorkforceTest, thisWeeksTeamFromTheHubWithCallsAndMail) {
    MobileProgrammeWorkforce* panel = openPanel(QSize(390, 844));
    ASSERT_NE(panel, nullptr);
    QWidget* card = shown(QStringLiteral("team-week-card-current-0"));
    EXPECT_EQ(shown<QLabel>(QStringLiteral("team-week-title"))->text(), QStringLiteral("This week's team"));
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("team-week-start"))->text(),
              QStringLiteral("w/c ") + QLocale(QLocale::English, QLocale::UnitedKingdom)
                                           .toString(m_thisMonday, QStringLiteral("d MMM yyyy")));
    // Three people are counted: the site manager plus Pat and Ray. The "Joiner to be sourced"
    // entry is stored for this week too, but it is neither counted nor listed.
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("team-week-count"))->text(), QStringLiteral("3"));
    EXPECT_EQ(texts(allShown<QLabel>(card, QStringLiteral("team-job-heading"))),
              (QStringList{QStringLiteral("SITE MANAGEMENT"), QStringLiteral("JOINER")}));
    // Ray is stored before Pat, yet Pat is listed first, so the panel orders names within a trade
    // itself. The manager's group comes before the trades.
    EXPECT_EQ(texts(allShown<QLabel>(card, QStringLiteral("team-name"))),
              (QStringList{QStringLiteral("Jo Bloggs"), QStringLiteral("Pat Day (AGY)"),
                           QStringLiteral("Ray Fixer")}));
    // Rows follow the name order just checked: 0 is Jo, 1 is Pat and 2 is Ray. The clicks further
    // down rely on these indexes.
    const QList<QWidget*> rows = allShown<QWidget>(card, QStringLiteral("team-row"));
    ASSERT_EQ(rows.size(), 3);
    // Ray: days {5, 1, 3} with a night on 3.
    QStringList chips;
    // A chip's object name starts with "team-day-chip" and ends in "night" for a night shift; the
    // star added here makes that visible in one string. Stored days 5, 1, 3 come out in week order
    // as 1, 3, 5, giving M, W* and F.
    for (QLabel* chip : rows[2]->findChildren<QLabel*>()) {
        if (chip->objectName().startsWith(QLatin1String("team-day-chip"))) {
            chips << chip->text() + (chip->objectName().endsWith(QLatin1String("night")) ? QStringLiteral("*")
                                                                                         : QString());
        }
    }
    EXPECT_EQ(chips, (QStringList{QStringLiteral("M"), QStringLiteral("W*"), QStringLiteral("F")}));
    EXPECT_EQ(rows[1]->findChild<QLabel*>(QStringLiteral("team-phone"))->text(),
              QStringLiteral("0800 123 456 · agency contact"));
    EXPECT_EQ(rows[1]->findChild<QLabel*>(QStringLiteral("team-email"))->text(),
              QStringLiteral("desk@agency.example · agency contact"));
    saveScreenshot(m_host, QStringLiteral("mobile-labour-this-week-390x844"));

    // The order of the clicks fixes the order of the recorded links: the phone becomes opened[0]
    // and the email opened[1].
    click(rows[0]->findChild<QLabel*>(QStringLiteral("team-phone")));
    click(rows[0]->findChild<QLabel*>(QStringLiteral("team-email")));
    // A phone of letters dials nothing.
    click(rows[2]->findChild<QLabel*>(QStringLiteral("team-phone")));
    // The wait is for two or more, then events are settled and exactly two are required. A link
    // wrongly opened from Ray's phone would still be noticed as a third entry.
    waitFor([&] { return m_launcher->opened.size() >= 2; });
    settle();
    ASSERT_EQ(m_launcher->opened.size(), 2);
    EXPECT_EQ(m_launcher->opened[0].scheme(), QStringLiteral("tel"));
    // Spaces, brackets and the hyphen are dropped while the plus sign and all digits stay,
    // including the bracketed zero: "+44 (0)7700 900-123" becomes +4407700900123.
    EXPECT_EQ(m_launcher->opened[0].path(), QStringLiteral("+4407700900123"));
    EXPECT_EQ(m_launcher->opened[1].scheme(), QStringLiteral("mailto"));
    // The outer spaces are trimmed and the stored "?" remains part of the address. QUrl::path()
    // returns decoded text, so the question mark appears here, while hasQuery() below shows that
    // it did not start a query.
    EXPECT_EQ(m_launcher->opened[1].path(), QStringLiteral("jo@quay.example?cc=boss@quay.example"));
    EXPECT_FALSE(m_launcher->opened[1].hasQuery()) << "stored text cannot add recipients";

    // A phone app that cannot be opened.
    m_launcher->answer = false;
    // With the launcher answering false, the same kind of tap has to end in a message on screen.
    // Pat's row is used because its number can be dialled, so the failure comes from the launcher
    // and not from the text.
    click(rows[1]->findChild<QLabel*>(QStringLiteral("team-phone")));
    QString snack;
    waitFor([&] { return !(snack = snackBarText(m_host->window())).isEmpty(); });
    EXPECT_EQ(snack, QStringLiteral("This device could not open the phone app."));

    // Collapsing turns the arrow over 180 ms and hides the rows.
    auto* weekCard = qobject_cast<MobileTeamWeekCard*>(card);
    // The expanded flag flips as soon as the header is clicked, while the arrow takes its time, so
    // the flag is checked directly and the arrow is waited for. The rows are checked last, after
    // the turn has reached 0.
    click(card->findChild<QWidget*>(QStringLiteral("team-week-header")));
    EXPECT_FALSE(weekCard->isExpanded());
    waitFor([&] { return weekCard->arrowTurn() == 0; }, 2000);
    EXPECT_TRUE(allShown<QWidget>(card, QStringLiteral("team-row")).isEmpty());
}

TEST_F(MobileProgrammeWorkforceTest, nextWeekHistoryAndCumulativeWithAndWithoutAnAllowance) {
    // The loader is registered before openPanel so that it is in place whenever the panel asks for
    // it. It is a coroutine, so its model can arrive after the first rows are already drawn.
    registerMobileLabourModelLoader([](QString) -> QCoro::Task<MobileLabourModel> {
        MobileLabourModel model;
        // Trade names are matched through this key: "Joiner" on a card becomes "joiner", the name
        // used in the returned pair. Site Management and Labourer have no pair and so get no
        // allowance.
        model.tradeKey = [](const QString& name) {
            return name.trimmed().toLower();
        };
        // Both arguments are ignored, so the figures are fixed and do not follow from the stored
        // assignments. That lets the expected texts below be worked out from these numbers alone.
        model.allowances = [](const QList<team_sheet::TeamSheetAssignment>&, const QDate&) {
            MobileLabourAllowance joiner;
            joiner.hasPlannedAllowance = true;
            joiner.thisWeekAllocated = 12;
            joiner.thisWeekAllowed = 10;
            // Days count from Monday as 1 to Sunday as 7. The run 1 to 5 followed by 7 tests the
            // shortened form "Mon–Fri + Sun", and {1, 3} for next week tests a plain list, "Mon,
            // Wed".
            joiner.thisWeekDays = {1, 2, 3, 4, 5, 7};
            joiner.nextWeekAllocated = 10;
            joiner.nextWeekAllowed = 10;
            joiner.nextWeekDays = {1, 3};
            joiner.allowanceToDate = 30;
            joiner.allocatedToDate = 28;
            joiner.totalAllowance = 100;
            joiner.projectedDays = 104;
            return std::vector<std::pair<QString, MobileLabourAllowance>>{{QStringLiteral("joiner"), joiner}};
        };
        co_return model;
    });
    MobileProgrammeWorkforce* panel = openPanel(QSize(1280, 800));
    ASSERT_NE(panel, nullptr);
    saveScreenshot(m_host, QStringLiteral("mobile-labour-this-week-1280x800"));

    // Tab 0 is this week, 1 is next week and 2 is history. The card for tab 1 has its own name
    // ending in "current-1", so waiting for it shows that the tab has really changed.
    click(shown(QStringLiteral("workforce-tab-1")));
    QWidget* next = waitShown(QStringLiteral("team-week-card-current-1"));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->findChild<QLabel*>(QStringLiteral("team-week-title"))->text(),
              QStringLiteral("Next week's team"));
    // Only the generated manager rows stand in next week.
    EXPECT_EQ(texts(allShown<QLabel>(next, QStringLiteral("team-name"))),
              QStringList{QStringLiteral("Jo Bloggs")});
    saveScreenshot(m_host, QStringLiteral("mobile-labour-next-week-1280x800"));

    click(shown(QStringLiteral("workforce-tab-2")));
    waitShown(QStringLiteral("workforce-history-heading"));
    // History cards are named by the week key of their Monday, so the test builds both names from
    // the same offsets that SetUp used for the stored assignments.
    const QString older =
        QStringLiteral("team-week-card-history-") + calendar::weekKey(m_thisMonday.addDays(-21));
    const QString newer =
        QStringLiteral("team-week-card-history-") + calendar::weekKey(m_thisMonday.addDays(-14));
    QWidget* body = shown(QStringLiteral("workforce-body"));
    QStringList cards;
    // Hidden cards are included in this search on purpose of completeness: the list must hold
    // exactly the two past weeks, so a card left over from another tab inside the body would fail
    // the comparison.
    for (QWidget* child : body->findChildren<MobileTeamWeekCard*>()) {
        cards << child->objectName();
    }
    EXPECT_EQ(cards, (QStringList{newer, older})) << "newest first";
    EXPECT_FALSE(qobject_cast<MobileTeamWeekCard*>(shown(newer))->isExpanded());
    saveScreenshot(m_host, QStringLiteral("mobile-labour-history-1280x800"));

    // The cumulative view is a switch inside the history tab, so it is reached only after that tab
    // has been opened.
    click(shown(QStringLiteral("workforce-view-cumulative")));
    // The allowances come from the asynchronous loader. Waiting for an allowance block without a
    // note inside it makes sure the figures are read once the model is on screen.
    waitFor([&] {
        QWidget* block = shown(QStringLiteral("workforce-allowance"));
        return block && !block->findChild<QLabel*>(QStringLiteral("workforce-allowance-note"));
    });
    // The trades cover all stored weeks: Labourer is there just because of Pat's entry from two
    // weeks ago, and Site Management comes from the project's manager.
    QStringList trades = texts(
        allShown<QLabel>(shown(QStringLiteral("workforce-body")), QStringLiteral("workforce-trade-name")));
    EXPECT_EQ(trades, (QStringList{QStringLiteral("Site Management"), QStringLiteral("Joiner"),
                                   QStringLiteral("Labourer")}));
    QWidget* joiner = nullptr;
    // One pass does two jobs: it picks out the Joiner card for the checks below and confirms that
    // each other trade says it has no allowance.
    for (QWidget* tradeCard :
         allShown<QWidget>(shown(QStringLiteral("workforce-body")), QStringLiteral("workforce-trade-card"))) {
        if (tradeCard->findChild<QLabel*>(QStringLiteral("workforce-trade-name"))->text() ==
            QStringLiteral("Joiner")) {
            joiner = tradeCard;
        } else {
            EXPECT_EQ(tradeCard->findChild<QLabel*>(QStringLiteral("workforce-allowance-note"))->text(),
                      QStringLiteral("No commercial allowance available for this trade."));
        }
    }
    ASSERT_NE(joiner, nullptr);
    QStringList lines;
    // The accessible name serves as the label and the text as the value. The pink marker is taken
    // from the style sheet colour, so the list also checks which balances are highlighted as over.
    for (QLabel* value : joiner->findChildren<QLabel*>(QStringLiteral("allowance-value"))) {
        lines << value->accessibleName() + QStringLiteral(": ") + value->text() +
                     (value->styleSheet().contains(QLatin1String("#FF4081")) ? QStringLiteral(" (pink)")
                                                                             : QString());
    }
    // Traced from the loader's numbers: 12 − 10 gives 2 days over, 10 − 10 is on allowance, 30 −
    // 28 leaves 2 days remaining, and 104 − 100 gives 4 days over. Only the two overruns are pink;
    // a balance of zero or one with days left is not.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("This week: 12 allocated / 10 allowed"),
                                  QStringLiteral("Budget days: Mon–Fri + Sun"),
                                  QStringLiteral("Weekly balance: 2 days over (pink)"),
                                  QStringLiteral("Next week: 10 allocated / 10 allowed"),
                                  QStringLiteral("Budget days: Mon, Wed"),
                                  QStringLiteral("Weekly balance: On allowance"),
                                  QStringLiteral("Allowance to date: 30 days"),
                                  QStringLiteral("Balance to date: 2 days remaining"),
                                  QStringLiteral("Whole-job allowance: 100 days"),
                                  QStringLiteral("Projected at completion: 104 days"),
                                  QStringLiteral("Projected balance: 4 days over (pink)")}));
    QStringList figures;
    for (QLabel* figure : joiner->findChildren<QLabel*>(QStringLiteral("workforce-figure"))) {
        figures << figure->accessibleName() + QLatin1Char('=') + figure->text();
    }
    EXPECT_EQ(figures.size(), 3);
    saveScreenshot(m_host, QStringLiteral("mobile-labour-cumulative-1280x800"));
}

TEST_F(MobileProgrammeWorkforceTest, aProjectThatCannotBeReadShowsItsText) {
    newHost(QSize(390, 844));
    // The project id is well formed, but SetUp creates no project with it, while the workspace is
    // the real one. The panel is built directly, without the hub, as the hub needs a project to
    // open from.
    MobileProgrammeWorkforce::Inputs inputs{QStringLiteral("00000000-0000-4000-8000-00000000f151"),
                                            m_workspace, std::nullopt, 0, false};
    auto* panel = new MobileProgrammeWorkforce(m_container, inputs, m_host);
    m_host->layout()->addWidget(panel);
    m_host->show();
    QLabel* failed = waitShown<QLabel>(QStringLiteral("workforce-failed"));
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->text(), QStringLiteral("The labour plan could not be loaded."));
    // A failed load replaces the content but not the week tabs, so the user can still move about
    // in the panel.
    EXPECT_NE(shown(QStringLiteral("workforce-tab-1")), nullptr) << "the selectors stay";
    saveScreenshot(m_host, QStringLiteral("mobile-labour-failed-390x844"));
}

TEST_F(MobileProgrammeWorkforceTest, theNoticeOpensThePanelOnThePublishedWeek) {
    newHost(QSize(390, 844));
    // The published week lies 21 days back, which means the panel must open on history and not on
    // its usual first tab.
    QWidget* notice = buildMobileTeamPlanNotice(m_container, m_thisMonday.addDays(-21), m_host);
    m_host->layout()->addWidget(notice);
    m_host->show();
    QPushButton* entry = waitShown<QPushButton>(QStringLiteral("team-plan-notice-project"));
    ASSERT_NE(entry, nullptr);
    saveScreenshot(m_host, QStringLiteral("mobile-team-plan-notice-390x844"));
    click(entry);
    MobileProgrammeWorkforce* panel = nullptr;
    // The panel is looked for in all top-level windows, because the notice may open it outside
    // m_host. Visibility is required too, so a panel that has been created but not yet shown does
    // not end the wait.
    waitFor(
        [&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (auto* found = top->findChild<MobileProgrammeWorkforce*>(); found && found->isVisible()) {
                    panel = found;
                }
            }
            return panel != nullptr;
        },
        20000);
    ASSERT_NE(panel, nullptr);
    // Tab 2 is history, the tab that holds weeks before the current one.
    EXPECT_EQ(panel->weekTab(), 2);
    const QString published =
        QStringLiteral("team-week-card-history-") + calendar::weekKey(m_thisMonday.addDays(-21));
    MobileTeamWeekCard* card = nullptr;
    // The tab is set before the week's data has arrived, so the card has its own wait.
    waitFor([&] { return (card = qobject_cast<MobileTeamWeekCard*>(shown(published))) != nullptr; }, 20000);
    ASSERT_NE(card, nullptr);
    // Cards in history start collapsed when reached from the hub; here the published week must be
    // open while the other past week stays closed, which shows that the notice's date picked the
    // card.
    EXPECT_TRUE(card->isExpanded());
    EXPECT_FALSE(qobject_cast<MobileTeamWeekCard*>(shown(QStringLiteral("team-week-card-history-") +
                                                         calendar::weekKey(m_thisMonday.addDays(-14))))
                     ->isExpanded());
    saveScreenshot(panel->window(), QStringLiteral("mobile-labour-notice-panel-390x844"));
    click(panel->findChild<QWidget*>(QStringLiteral("workforce-close")));
    // Closed means that no visible panel is left in any window; a hidden one that has yet to be
    // deleted also counts.
    waitFor([&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* found = top->findChild<MobileProgrammeWorkforce*>(); found && found->isVisible()) {
                return false;
            }
        }
        return true;
    });
}

// Inherits the whole labour set-up, so the project, hub registrations, launcher and widget helpers
// are shared. The schedule is not stored in SetUp: each test calls storeSchedule itself or stores
// something else.
class MobileProcurementScheduleTest : public MobileProgrammeWorkforceTest {
protected:
    // Writes both halves the panel joins: the packages in the commercial statement and the dated
    // tasks in the programme. The two are matched by trade, so the trade names in the rows and
    // tasks have to agree.
    void storeSchedule(const QString& projectId) {
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        const QString later = QDate::currentDate().addDays(30).toString(Qt::ISODate);
        // Two packages share a trade that differs in case and a company that differs in outer
        // spaces, to show they are merged in today's summary. One is outstanding, one contacted
        // and one ordered, which gives the three figures something to count.
        const Json rows = Json::array({
            Json{{"id", "pkg-ground"},
                 {"trade", "Groundworks"},
                 {"company_name", "A Ltd"},
                 {"contact_name", "J Smith"},
                 {"contact_number", "+44 (0)113 496-0000"},
                 {"contact_email", " sam@ground.example "},
                 {"lead_time", 3},
                 {"lead_time_unit", "weeks"},
                 {"status", "outstanding"},
                 {"notes", "Bring the dumper."}},
            Json{{"id", "pkg-ground-2"},
                 {"trade", "groundworks"},
                 {"company_name", " A Ltd "},
                 {"status", "contacted"}},
            Json{{"id", "pkg-roof"},
                 {"trade", "Roofing"},
                 {"company_name", "Tops"},
                 {"order_number", "PO-9"},
                 {"status", "orderPlaced"}},
        });
        m_fixture.insert(QStringLiteral("commercial_statements"),
                         Json{{"project_id", projectId.toStdString()},
                              {"statement_json", Json{{"procurement_schedule", rows}}}});
        // The Groundworks task runs from today for 30 days, so it is on site now and its start
        // gives the order date. Roofing begins on the last of those days and must stay out of
        // today's list.
        const Json tasks = Json::array({
            Json{{"id", "t1"},
                 {"name", "Dig"},
                 {"trade", "Groundworks"},
                 {"startDate", today.toStdString()},
                 {"endDate", later.toStdString()}},
            Json{{"id", "t2"},
                 {"name", "Roof"},
                 {"trade", "Roofing"},
                 {"startDate", later.toStdString()},
                 {"endDate", later.toStdString()}},
        });
        m_fixture.insert(QStringLiteral("programme_states"), Json{{"project_id", projectId.toStdString()},
                                                                  {"state_json", Json{{"tasks", tasks}}}});
    }
    MobileProcurementSchedule* openProcurement(QSize size) {
        newHost(size);
        auto* page = new MobileSiteAppPage(
            m_container, m_project, [](const QString&) {}, m_host);
        m_host->layout()->addWidget(page);
        m_host->show();
        click(waitShown<QWidget>(QStringLiteral("mobile-workflow-Programme & Resources"),
                                 QStringLiteral("tablet-workflow-Programme & Resources")));
        click(waitShown<QWidget>(QStringLiteral("procurement-area")));
        MobileProcurementSchedule* panel = nullptr;
        // Waits for data and for the load to end, so the caller starts from an idle panel and its
        // next refresh is not dropped as a duplicate. A load that fails without data runs into the
        // 20 s limit.
        waitFor(
            [&] {
                panel = m_host->window()->findChild<MobileProcurementSchedule*>();
                return panel && panel->data() && !panel->isLoading();
            },
            20000);
        settle();
        return panel;
    }
    // Points the global client at a loopback port where no service is expected to listen, so
    // requests fail quickly. The container's m_client and the fixture are untouched. A test that
    // wants a cached copy has to load once before calling this.
    void goOffline() {
        backend::SupabaseClientOptions options;
        options.url = QUrl(QStringLiteral("http://127.0.0.1:1"));
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        backend::setSupabase(std::make_unique<backend::SupabaseClient>(options));
    }
    // Returns straight away if no load is running, so the refresh must already have started when
    // this is called.
    void waitIdle(MobileProcurementSchedule* panel) {
        waitFor([&] { return !panel->isLoading(); }, 20000);
        settle();
    }
    QStringList cardTrades(MobileProcurementSchedule* panel) const {
        QStringList trades;
        for (QWidget* card : allShown<QWidget>(panel, QStringLiteral("procurement-card"))) {
            trades << card->findChild<QLabel*>(QStringLiteral("procurement-trade"))->text();
        }
        return trades;
    }
};

TEST_F(MobileProcurementScheduleTest, onlineScheduleWithTodaySearchFilterAndAnOpenCard) {
    storeSchedule(m_project);
    MobileProcurementSchedule* panel = openProcurement(QSize(390, 844));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(shown<QLabel>(QStringLiteral("procurement-subtitle"))->text(),
              QStringLiteral("QS schedule • planned site dates from the programme"));
    EXPECT_EQ(shown<QLabel>(QStringLiteral("procurement-today-date"))->text(),
              QLocale(QLocale::English, QLocale::UnitedKingdom)
                  .toString(QDate::currentDate(), QStringLiteral("dddd d MMMM")));
    // Two packages for "Groundworks" and "groundworks" give one trade line, and "A Ltd" and " A
    // Ltd " give one company.
    EXPECT_EQ(texts(allShown<QLabel>(panel, QStringLiteral("procurement-today-trade"))),
              QStringList{QStringLiteral("Groundworks")});
    EXPECT_EQ(texts(allShown<QLabel>(panel, QStringLiteral("procurement-today-companies"))),
              QStringList{QStringLiteral("A Ltd")});
    QStringList figures;
    for (QLabel* figure : allShown<QLabel>(panel, QStringLiteral("procurement-figure"))) {
        figures << figure->accessibleName() + QLatin1Char('=') + figure->text();
    }
    // Of the three packages just the roofing one is ordered; contacted still counts as to order,
    // hence 3, 1 and 2.
    EXPECT_EQ(figures, (QStringList{QStringLiteral("Packages=3"), QStringLiteral("Ordered=1"),
                                    QStringLiteral("To order=2")}));
    EXPECT_EQ(cardTrades(panel).size(), 3);
    saveScreenshot(m_host, QStringLiteral("mobile-procurement-390x844"));

    auto* search = shown<QLineEdit>(QStringLiteral("procurement-search"));
    // The padding and capitals show that the search trims and ignores case. "Smith" is found in
    // the contact name, which just the first package has; the second one of the same trade is left
    // out.
    QTest::keyClicks(search, QStringLiteral("  SMITH "));
    settle();
    EXPECT_EQ(cardTrades(panel), QStringList{QStringLiteral("Groundworks")});
    search->clear();
    settle();
    // This button switches the filter on; the second click further down switches it off again. The
    // outstanding filter keeps the contacted package as well.
    click(shown(QStringLiteral("procurement-outstanding")));
    EXPECT_EQ(cardTrades(panel), (QStringList{QStringLiteral("Groundworks"), QStringLiteral("groundworks")}));
    // Search and filter apply together: "tops" matches the roofing package, but that one is
    // already ordered, so nothing remains.
    QTest::keyClicks(search, QStringLiteral("tops"));
    settle();
    EXPECT_EQ(shown<QLabel>(QStringLiteral("procurement-empty"))->text(),
              QStringLiteral("No packages match these filters."));
    search->clear();
    click(shown(QStringLiteral("procurement-outstanding")));

    QWidget* first = allShown<QWidget>(panel, QStringLiteral("procurement-card")).value(0);
    ASSERT_NE(first, nullptr);
    click(first->findChild<QWidget*>(QStringLiteral("procurement-card-header")));
    QWidget* open = nullptr;
    // The card is fetched again on each poll because opening it may rebuild the list, which would
    // leave the pointer in first out of date. The phone button marks the opened state.
    waitFor([&] {
        open = allShown<QWidget>(panel, QStringLiteral("procurement-card")).value(0);
        return open && open->findChild<QPushButton*>(QStringLiteral("procurement-phone"));
    });
    ASSERT_NE(open, nullptr);
    QStringList details;
    for (QLabel* detail : open->findChildren<QLabel*>(QStringLiteral("procurement-detail"))) {
        details << detail->accessibleName() + QStringLiteral(": ") + detail->text();
    }
    const QDate start = QDate::currentDate();
    // Three weeks of lead time before a start today gives an order date 21 days ago. The missing
    // order number appears as "Not recorded" rather than being left out.
    EXPECT_EQ(details, (QStringList{QStringLiteral("Order needed by: ") +
                                        QLocale(QLocale::English, QLocale::UnitedKingdom)
                                            .toString(start.addDays(-21), QStringLiteral("d MMM yyyy")),
                                    QStringLiteral("Order reference: Not recorded"),
                                    QStringLiteral("Lead time: 3 weeks"), QStringLiteral("Contact: J Smith"),
                                    QStringLiteral("QS notes: Bring the dumper.")}));
    // The button shows the address as stored, spaces included; the trimming happens when the link
    // is built, as the mailto check below shows.
    EXPECT_EQ(open->findChild<QPushButton*>(QStringLiteral("procurement-email"))->text(),
              QStringLiteral(" sam@ground.example "));
    saveScreenshot(m_host, QStringLiteral("mobile-procurement-card-open-390x844"));
    click(open->findChild<QPushButton*>(QStringLiteral("procurement-phone")));
    click(open->findChild<QPushButton*>(QStringLiteral("procurement-email")));
    waitFor([&] { return m_launcher->opened.size() >= 2; });
    ASSERT_EQ(m_launcher->opened.size(), 2);
    EXPECT_EQ(m_launcher->opened[0].toString(), QStringLiteral("tel:+4401134960000"));
    EXPECT_EQ(m_launcher->opened[1].toString(), QStringLiteral("mailto:sam@ground.example"));
    m_launcher->answer = false;
    click(allShown<QWidget>(panel, QStringLiteral("procurement-card"))
              .value(0)
              ->findChild<QPushButton*>(QStringLiteral("procurement-phone")));
    QString snack;
    waitFor([&] { return !(snack = snackBarText(m_host->window())).isEmpty(); });
    EXPECT_EQ(snack, QStringLiteral("No suitable app is available to open this contact."));

    // Refreshes asked for during one are dropped; the open card stays open through them.
    const int before = panel->refreshesRun();
    // The first call starts a load, and the second call and the button press arrive while it runs,
    // so the counter rises by one and not by three.
    panel->refresh();
    panel->refresh();
    click(shown(QStringLiteral("procurement-refresh")));
    waitIdle(panel);
    EXPECT_EQ(panel->refreshesRun(), before + 1);
    // A sync pulse while shown refreshes once more.
    m_container.update(backgroundSyncPulseProvider, [](int pulse) { return pulse + 1; });
    // The pulse provider holds a counter, so adding one is what notifies the panel. With the load
    // before it finished, this refresh is not dropped and the total becomes before + 2.
    waitIdle(panel);
    EXPECT_EQ(panel->refreshesRun(), before + 2);
    EXPECT_FALSE(allShown<QWidget>(panel, QStringLiteral("procurement-card"))
                     .value(0)
                     ->findChildren<QLabel*>(QStringLiteral("procurement-detail"))
                     .isEmpty());

    saveScreenshot(m_host, QStringLiteral("mobile-procurement-1280x800-before"));
}

TEST_F(MobileProcurementScheduleTest, serviceStoppedUsesTheCachedCopyOrShowsTheErrorWithRetry) {
    storeSchedule(m_project);
    MobileProcurementSchedule* panel = openProcurement(QSize(1280, 800));
    ASSERT_NE(panel, nullptr);
    saveScreenshot(m_host, QStringLiteral("mobile-procurement-1280x800"));
    // The panel has already loaded online by now, so there is a copy to fall back on when the next
    // refresh fails.
    goOffline();
    click(shown(QStringLiteral("procurement-refresh")));
    waitIdle(panel);
    // With a copy at hand the failure shows as a changed subtitle: the three cards stay and no
    // error is displayed.
    EXPECT_EQ(shown<QLabel>(QStringLiteral("procurement-subtitle"))->text(),
              QStringLiteral("Offline copy — order status may have changed."));
    EXPECT_EQ(cardTrades(panel).size(), 3);
    EXPECT_EQ(shown(QStringLiteral("procurement-error")), nullptr);
    saveScreenshot(m_host, QStringLiteral("mobile-procurement-offline-1280x800"));

    // Another project never read on this device: no copy to stand in.
    newHost(QSize(390, 844));
    // The project is created through the fixture, which still reaches the backend although the
    // global client no longer does. The earlier panel was deleted by newHost, so panel must not be
    // used from here on.
    auto* bare = new MobileProcurementSchedule(
        m_container, m_fixture.createProject(m_workspace, QStringLiteral("No Copy Yard")), 0, m_host);
    m_host->layout()->addWidget(bare);
    m_host->show();
    QLabel* error = waitShown<QLabel>(QStringLiteral("procurement-error"));
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->text(), QStringLiteral("Could not refresh procurement. Pull down or tap Retry."));
    EXPECT_NE(shown(QStringLiteral("procurement-retry")), nullptr);
    EXPECT_FALSE(bare->data().has_value());
    saveScreenshot(m_host, QStringLiteral("mobile-procurement-error-390x844"));
    const int before = bare->refreshesRun();
    // A failed load must leave the panel idle again, otherwise Retry would be dropped as a refresh
    // during a refresh and the counter would not move.
    click(shown(QStringLiteral("procurement-retry")));
    waitIdle(bare);
    EXPECT_EQ(bare->refreshesRun(), before + 1);
    // Pulling past the top refreshes too.
    QWheelEvent wheel(QPointF(20, 20), QPointF(20, 20), QPoint(0, 120), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // The event goes to the viewport, where a scroll area receives its wheel input. A delta of
    // +120 is one notch upwards, and as the content is already at the top it counts as a pull.
    QApplication::sendEvent(bare->findChild<QScrollArea*>(QStringLiteral("procurement-scroll"))->viewport(),
                            &wheel);
    waitIdle(bare);
    EXPECT_EQ(bare->refreshesRun(), before + 2);
}

TEST_F(MobileProcurementScheduleTest, aStatementThatIsNoObjectFailsTheLoad) {
    // The statement is valid JSON but an array where an object is expected. The service can be
    // reached here, so the error comes from the shape of the data; it must not pass for an empty
    // schedule.
    const QString odd = m_fixture.createProject(m_workspace, QStringLiteral("Odd Statement Yard"));
    m_fixture.insert(QStringLiteral("commercial_statements"),
                     Json{{"project_id", odd.toStdString()}, {"statement_json", Json::array({1, 2})}});
    newHost(QSize(390, 844));
    auto* panel = new MobileProcurementSchedule(m_container, odd, 0, m_host);
    m_host->layout()->addWidget(panel);
    m_host->show();
    QLabel* error = waitShown<QLabel>(QStringLiteral("procurement-error"));
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->text(), QStringLiteral("Could not refresh procurement. Pull down or tap Retry."));
    EXPECT_FALSE(panel->data().has_value());
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
