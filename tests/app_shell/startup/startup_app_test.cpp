/*
 * Tests drive StartupApp from launch to its final stage: a loading screen, then either an error
 * screen or the widget that the launch address selects. Each test passes a start coroutine and a
 * 12-second limit, then reads the stage, the visible labels or the content widget. Configuration
 * and launch address are process-wide values, so they have to be set before a StartupApp is built.
 * Coroutines that finish at once make the outcome checkable straight after construction, while a
 * gated one holds the app in Loading until the test releases it or the clock passes the limit.
 */
#include "app_shell/links/launch_links.h"
#include "app_shell/pages/placeholder_page.h"
#include "app_shell/root/corvane_app.h"
#include "app_shell/startup/review_applications.h"
#include "app_shell/startup/startup_app.h"
#include "core/async/completion.h"
#include "core/config/app_config.h"
#include "support/fake_clock.h"
#include "support/contrast.h"
#include "support/screenshot.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;

class StartupAppTest : public ::testing::Test {
protected:
    // The key has to be non-blank: with a blank one StartupApp goes to Error without calling the
    // start function, and the tests that inject a coroutine would not reach it.
    void SetUp() override {
        AppConfig config;
        config.supabaseUrl = QStringLiteral("http://127.0.0.1:1");
        config.supabaseAnonKey = QStringLiteral("anon");
        setAppConfig(config);
        setLaunchAddress(QUrl::fromLocalFile(QStringLiteral("/work")));
    }
    // Both settings outlive the fixture, so they are put back here; otherwise the last address or
    // key a test chose would leak into the next test in the same process.
    void TearDown() override {
        setAppConfig(AppConfig::fromBuild());
        setLaunchAddress(QUrl::fromLocalFile(QStringLiteral("/work")));
    }

    // A missing label and a hidden one both give an empty string, so one comparison with the
    // expected text checks existence, visibility and wording together. A child counts as visible
    // only once its window is shown, so call show() first.
    static QString shown(QWidget* root, const char* name) {
        auto* label = root->findChild<QLabel*>(QString::fromLatin1(name));
        return label && label->isVisible() ? label->text() : QString();
    }

    // As a fixture member it is created before SetUp and destroyed after TearDown, so it spans the
    // whole test body.
    testing::TempAppData appData;
};

// The gate is taken by value so that the suspended coroutine keeps its own copy. Copies share one
// state: setValue() on the test's gate resumes this wait.
QCoro::Task<void> never(Completion<void> gate) {
    co_await gate.taken();
}

// The unreachable co_return is what makes this function a coroutine. Without it the exception
// would leave the call itself instead of being held in the task until it is awaited.
QCoro::Task<void> failing() {
    throw std::runtime_error("AuthError: Invalid API key");
    co_return;
}

// Completes without suspending, so a StartupApp given this is already Ready when its constructor
// returns and needs no event loop turn.
QCoro::Task<void> ready() {
    co_return;
}

TEST_F(StartupAppTest, aSlowBackendShowsTheLoadingScreenThenTheTimeOutTextAfterTwelveSeconds) {
    // Declared before the window so that it is destroyed after it, and outlives the StartupApp the
    // window owns.
    testing::FakeClock clock;
    Completion<void> gate;
    QMainWindow window;
    auto* startup = new StartupApp({[gate]() { return never(gate); }, 12s}, &window);
    window.setCentralWidget(startup);
    window.resize(900, 600);
    window.show();

    EXPECT_EQ(startup->stage(), StartupApp::Stage::Loading);
    EXPECT_EQ(shown(startup, "startupTitle"), QStringLiteral("Opening Corvane..."));
    EXPECT_EQ(shown(startup, "startupDetail"), QStringLiteral("Checking the project connection"));
    testing::saveScreenshot(&window, QStringLiteral("startup-loading"));

    // The two steps bracket the 12 s limit: 11.9 s still shows Loading, and 0.2 s more makes 12.1
    // s, past it.
    clock.advance(11900ms);
    EXPECT_EQ(startup->stage(), StartupApp::Stage::Loading);
    clock.advance(200ms);
    EXPECT_EQ(startup->stage(), StartupApp::Stage::Error);
    EXPECT_EQ(shown(startup, "setupHeading"), QStringLiteral("Corvane setup needed"));
    EXPECT_EQ(shown(startup, "setupError"),
              QStringLiteral("Exception: Corvane could not reach Supabase quickly enough. Please check the internet connection and try again."));
    testing::saveScreenshot(&window, QStringLiteral("startup-setup-needed"));

    // Finishing late changes nothing.
    gate.setValue();
    // Gives any continuation queued by the late result its chance to run; without this turn the
    // stage check could pass before the result was handled.
    QCoreApplication::processEvents();
    EXPECT_EQ(startup->stage(), StartupApp::Stage::Error);
}

TEST_F(StartupAppTest, anUnreachableBackendIsNotWaitedForTheApplicationOpensAtOnce) {
    // A local port nobody listens on: the backend is away, as on a site with no signal.
    quint16 closedPort = 0;
    {
        // Listening without a port number lets the system pick a free one. The probe closes at the
        // end of this block, leaving a port number that was just in use but no longer has a
        // listener.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    AppConfig config;
    config.supabaseUrl = QStringLiteral("http://127.0.0.1:%1").arg(closedPort);
    config.supabaseAnonKey = QStringLiteral("anon");
    setAppConfig(config);

    QElapsedTimer elapsed;
    elapsed.start();
    StartupApp startup({{}, 12s}, nullptr);
    // The 10 s wait is shorter than the 12 s limit, so an app that sat in Loading until its own
    // time-out would fail here.
    ASSERT_TRUE(testing::waitFor([&] { return startup.stage() != StartupApp::Stage::Loading; }, 10000));
    EXPECT_EQ(startup.stage(), StartupApp::Stage::Ready) << startup.errorText().toStdString();
    EXPECT_NE(qobject_cast<CorvaneApp*>(startup.content()), nullptr);
    // Only the kept session was read: nothing waited for the backend's answer.
    EXPECT_LT(elapsed.elapsed(), 5000);
}

TEST_F(StartupAppTest, blankSettingsOrAFailedStartShowTheReason) {
    AppConfig spaces;
    spaces.supabaseUrl = QStringLiteral("http://127.0.0.1:1");
    spaces.supabaseAnonKey = QStringLiteral("   ");
    setAppConfig(spaces);
    bool started = false;
    StartupApp missing({[&started]() {
                            started = true;
                            return ready();
                        },
                        12s},
                       nullptr);
    // The settings check comes before the start function: three spaces count as a missing key even
    // though the URL is filled in.
    EXPECT_FALSE(started);
    EXPECT_EQ(missing.stage(), StartupApp::Stage::Error);
    EXPECT_TRUE(missing.errorText().startsWith(QStringLiteral("Missing Supabase URL or anon key.")));

    // Restores the usable key; with the blank one still set, the next app would report missing
    // settings and the thrown error would not be seen.
    SetUp();
    StartupApp failed({failing, 12s}, nullptr);
    EXPECT_EQ(failed.stage(), StartupApp::Stage::Error);
    EXPECT_EQ(failed.errorText(), QStringLiteral("AuthError: Invalid API key"));
}

TEST_F(StartupAppTest, theLaunchAddressChoosesTheApplicationOnceTheBackendIsReady) {
    struct Case {
        const char* launch;
        const char* page;
        const char* title;
    };
    // The first address names both a report pack and an actions review, and the report pack wins.
    // The other two carry the review in the path instead of the query.
    const Case cases[] = {
        {"https://app.example/?clientReportPack=K&clientActionsReview=P&token=T", "clientReportPackPage", "Corvane Progress Report Pack"},
        {"https://app.example/client-rfi-schedule/P?token=T", "clientReviewPage", "Corvane Action Review"},
        {"https://app.example/client-commercial-review/P?token=T", "commercialClientReviewPage", "Corvane Client Review"},
    };
    for (const auto& c : cases) {
        setLaunchAddress(QUrl(QString::fromUtf8(c.launch)));
        StartupApp startup({ready, 12s}, nullptr);
        ASSERT_EQ(startup.stage(), StartupApp::Stage::Ready);
        auto* review = qobject_cast<ReviewApplication*>(startup.content());
        ASSERT_NE(review, nullptr) << c.launch;
        EXPECT_EQ(review->title(), QString::fromUtf8(c.title));
        ASSERT_NE(review->page(), nullptr);
        // A built page by its object name, a placeholder by the page it stands for.
        auto* placeholder = qobject_cast<PlaceholderPage*>(review->page());
        EXPECT_EQ(placeholder ? placeholder->pageName() : review->page()->objectName(), QString::fromUtf8(c.page));
        // Only the report pack has no container: null for the first case, non-null for the other
        // two.
        EXPECT_EQ(review->container() != nullptr, review->kind() != ReviewApplication::Kind::ReportPack);
    }
    // A token of spaces is no review: the main application starts.
    setLaunchAddress(QUrl(QStringLiteral("https://app.example/?clientActionsReview=P&token=%20%20")));
    // %20%20 decodes to two spaces, so the token is present but blank, and the parser returns no
    // launch.
    EXPECT_TRUE(clientActionReviewLaunchFromUri(launchAddress()) == std::nullopt);
}

TEST_F(StartupAppTest, aLaterLaunchOpensItsReviewInAWindowOfItsOwnOnceReady) {
    setLaunchAddress(QUrl(QStringLiteral("https://app.example/?clientReportPack=K")));
    Completion<void> gate;
    QMainWindow host;
    auto* startup = new StartupApp({[gate]() { return never(gate); }, 12s}, nullptr);
    host.setCentralWidget(startup);
    host.show();
    // Handed over while the backend is still starting: it opens once the backend is ready.
    startup->openLaunch(QUrl(QStringLiteral("corvane:/client-snag-list/P?token=T&snagList=L1")));
    EXPECT_TRUE(startup->launchWindows().isEmpty());
    gate.setValue();
    ASSERT_TRUE(testing::waitFor([&] { return startup->stage() == StartupApp::Stage::Ready; }));
    QWidget* main = startup->content();
    ASSERT_NE(qobject_cast<ReviewApplication*>(main), nullptr);

    startup->openLaunch(QUrl(QStringLiteral("https://app.example/?clientReview=P&token=T")));
    // Neither an address of no review nor none opens anything.
    startup->openLaunch(QUrl(QStringLiteral("https://app.example/reports")));
    startup->openLaunch(std::nullopt);
    // Windows are listed in opening order: the snag list launch held during Loading comes first,
    // then the one opened after Ready.
    const QList<QWidget*> windows = startup->launchWindows();
    ASSERT_EQ(windows.size(), 2);
    struct Opened {
        ReviewApplication::Kind kind;
        const char* title;
    };
    const Opened expected[] = {{ReviewApplication::Kind::ActionReview, "Corvane Action Review"},
                               {ReviewApplication::Kind::CommercialReview, "Corvane Client Review"}};
    for (int i = 0; i < 2; ++i) {
        auto* review = windows[i]->findChild<ReviewApplication*>();
        ASSERT_NE(review, nullptr);
        EXPECT_EQ(review->kind(), expected[i].kind);
        EXPECT_TRUE(windows[i]->isWindow() && windows[i]->isVisible());
        EXPECT_EQ(windows[i]->windowTitle(), QString::fromUtf8(expected[i].title));
    }
    // What the window ran is left as it was.
    EXPECT_EQ(startup->content(), main);
    EXPECT_EQ(host.windowTitle(), QStringLiteral("Corvane Progress Report Pack"));
    windows[0]->close();
    // Closing leaves the window's deletion pending, and this delivers it, taking the count from 2
    // to 1. The copied list still holds the old pointer, so windows[0] must not be used after
    // this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(startup->launchWindows().size(), 1);
}

TEST_F(StartupAppTest, theReportPackPageReadsOnTheDarkPageInTheHostWindow) {
    setLaunchAddress(QUrl(QStringLiteral("https://app.example/?clientReportPack=K")));
    QMainWindow host;
    auto* startup = new StartupApp({ready, 12s}, nullptr);
    host.setCentralWidget(startup);
    host.resize(960, 640);
    host.show();
    auto* review = qobject_cast<ReviewApplication*>(startup->content());
    ASSERT_NE(review, nullptr);
    ASSERT_NE(review->page(), nullptr);
    // Lets pending layout and paint events run at the 960x640 size before the page's texts are
    // measured; an empty result means no unreadable text was found.
    QCoreApplication::processEvents();
    EXPECT_EQ(testing::unreadableTexts(review->page(), QStringLiteral("report-pack-page-960x640")), "");
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
