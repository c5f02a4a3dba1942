// A client's side of a mailed review link, end to end: the link a contractor shares is taken from
// the mail outbox and given to Corvane as a launch argument, as the desktop's link handler does;
// a second start of the real host hands its link to the window already open.
#include "main.h"

#include "app_shell/links/launch_links.h"
#include "app_shell/startup/review_applications.h"
#include "app_shell/startup/startup_app.h"
#include "backend/mail_support/outbox_reader.h"
#include "backend/support/backend_fixture.h"
#include "core/backend/supabase_client.h"
#include "core/config/app_config.h"
#include "features/actions/domain/client_review_links.h"
#include "support/screenshot.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QSignalSpy>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

using testing::BackendEnvironment;
using testing::BackendFixture;
using testing::TestUser;

// Each test gets its own backend user, project and three snags in two lists, and a launch channel
// of its own. The helpers follow the link's path: a token from the backend, a link built around
// it, the mail that carries it, and the window started with it.
class ReviewLinkLaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppConfig config = AppConfig::fromBuild();
        config.supabaseUrl = BackendEnvironment::get().url;
        config.supabaseAnonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        // Links are built on this origin and picked out of the mail by it, so it has to be set
        // before a link is made.
        config.webOrigin = BackendEnvironment::get().url;
        setAppConfig(config);
        owner = fixture.createUser(QStringLiteral("review-launch"));
        project = fixture.createProject(fixture.createWorkspace(owner), QStringLiteral("Harbour View Apartments"));
        // The list names here and the keys given to the link helpers go together: "Block A Snags"
        // is asked for as "block-a-snags".
        blockA = {addSnag("S-01", "Block A Snags", "Touch up paint at stair core"), addSnag("S-02", "Block A Snags", "Fit missing door stop")};
        blockB = addSnag("S-03", "Block B Snags", "Reseal shower tray");
        // A random part in the name keeps this run's launches apart from another Corvane or a
        // parallel test on the same machine.
        channel = QStringLiteral("corvane-launch-test-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    }
    void TearDown() override {
        // The window goes first, while the configuration it was started with is still in force.
        m_window.reset();
        // The launch address and configuration are process-wide, so a review link left here would
        // carry over into the next test's start.
        setLaunchAddress(QUrl::fromLocalFile(QDir::currentPath()));
        setAppConfig(AppConfig::fromBuild());
    }

    // Inserts an open snag for the project and returns the id the backend gave it; the source
    // column holds the name of the list it belongs to.
    QString addSnag(const char* reference, const char* list, const char* title) const {
        const Json row{{"project_id", project.toStdString()}, {"reference", reference}, {"title", title}, {"category", "Snag"},
                       {"source", list}, {"tags", Json::array({"snag-list"})}, {"status", "Open"}};
        return QString::fromStdString(fixture.insert(QStringLiteral("project_action_items"), row)["id"].get<std::string>());
    }

    // The token of the sign-off link of the snag list `listKey` holding `snags`, as the backend
    // issues it to the contractor.
    QString snagListToken(const QString& listKey, const QStringList& snags) const {
        Json ids = Json::array();
        for (const QString& id : snags) {
            ids.push_back(id.toStdString());
        }
        const testing::HttpReply token = owner.client().rpc(
            QStringLiteral("ensure_project_action_review_token"),
            Json{{"p_project_id", project.toStdString()}, {"p_kind", "snag-list"}, {"p_record_ids", ids}, {"p_snag_list", listKey.toStdString()}});
        // ASSERT cannot be used in a function that returns a value, so a failure is recorded here
        // and an empty token is returned.
        EXPECT_EQ(token.status, 200) << token.body.toStdString();
        return token.json().is_string() ? QString::fromStdString(token.json().get<std::string>()) : QString();
    }

    // Shares the snag list's sign-off link as the contractor's Corvane does and returns it as the
    // client's mail carries it.
    QString mailedSnagListLink(const QString& listKey, const QStringList& snags) const {
        const QString link = actions::clientReviewLink(appConfig().webOrigin, project, snagListToken(listKey, snags),
                                                       QStringLiteral("Snag List"), listKey);
        // A fresh address for each call means the outbox holds one mail for it, whatever earlier
        // runs have sent.
        const QString client = QStringLiteral("snag-client-%1@example.test").arg(BackendFixture::uniqueSuffix()).toLower();
        const testing::HttpReply sent = owner.client().post(QStringLiteral("/functions/v1/send-action-review-link"),
                                                            Json{{"email", client.toStdString()}, {"url", link.toStdString()}});
        EXPECT_EQ(sent.status, 200) << sent.body.toStdString();
        const QList<testing::OutboxMail> mails = testing::mailsTo(client);
        EXPECT_EQ(mails.size(), 1);
        // Without a mail the link is empty, and the caller's own checks then fail instead of
        // first() being called on an empty list.
        return mails.isEmpty() ? QString() : mails.first().link(appConfig().webOrigin);
    }

    // The window as the host builds it once acceptLaunch took `arguments`.
    StartupApp* startWith(const QStringList& arguments) {
        // The order follows the host's start: the launch arguments are taken before the root
        // widget is created, since that is when the startup content is chosen.
        EXPECT_TRUE(acceptLaunch(arguments, channel));
        prepareStartup();
        m_window = std::make_unique<QMainWindow>();
        QWidget* root = createRootWidget(m_window.get());
        m_window->setCentralWidget(root);
        m_window->resize(1280, 900);
        m_window->show();
        auto* startup = qobject_cast<StartupApp*>(root);
        EXPECT_NE(startup, nullptr);
        // The wait is made only while loading, because a stage reached earlier sends no further
        // signal and the spy would run out its 15 seconds. Whether the stage reached is Ready is
        // left to the caller, who can print the error text.
        if (startup && startup->stage() == StartupApp::Stage::Loading) {
            QSignalSpy spy(startup, &StartupApp::stageChanged);
            EXPECT_TRUE(spy.wait(15000));
        }
        return startup;
    }

    // The snag cards a review page shows, by record id, once it has loaded.
    static QStringList shownCards(QWidget* page) {
        QStringList ids;
        for (QWidget* card : page->findChildren<QWidget*>()) {
            // The record id is what follows the prefix: "clientReviewCard-42" gives "42".
            if (card->objectName().startsWith(QStringLiteral("clientReviewCard-"))) {
                ids << card->objectName().mid(QStringLiteral("clientReviewCard-").size());
            }
        }
        // findChildren follows the widget tree, so sorting makes the result comparable with a
        // sorted list of expected ids.
        ids.sort();
        return ids;
    }
    static std::string errorShown(QWidget* page) {
        auto* error = page->findChild<QLabel*>(QStringLiteral("clientReviewError"));
        // isVisibleTo asks whether the label would show if the page did, so the answer does not
        // depend on the window being on screen.
        return error && error->isVisibleTo(page) ? error->text().toStdString() : std::string();
    }
    // An error counts as loaded as well, so a failing page ends the wait at once and the check
    // that follows prints its message instead of a timeout.
    static bool loaded(QWidget* page) {
        return !shownCards(page).isEmpty() || !errorShown(page).empty();
    }

    // Members are destroyed in reverse order, so the fixture, declared first, outlives the user
    // and the window that rely on the backend.
    BackendFixture fixture;
    testing::TempAppData appData;
    TestUser owner;
    QString project;
    QStringList blockA;
    QString blockB;
    QString channel;
    std::unique_ptr<QMainWindow> m_window;
};

// Follows a link from the outbox to the page: the mailed address is passed as a launch argument,
// and the root widget must then hold a review application showing exactly the two snags of block
// A.
TEST_F(ReviewLinkLaunchTest, aSnagListLinkFromTheOutboxOpensTheClientSignOffPageForThatList) {
    const QString mailed = mailedSnagListLink(QStringLiteral("block-a-snags"), blockA);
    // Stops here if the mail was missing or its link altered, before a window is started with a
    // useless argument.
    ASSERT_TRUE(mailed.startsWith(BackendEnvironment::get().url + QStringLiteral("/?clientActionsReview="))) << mailed.toStdString();

    StartupApp* startup = startWith({QStringLiteral("corvane"), mailed});
    ASSERT_NE(startup, nullptr);
    ASSERT_EQ(startup->stage(), StartupApp::Stage::Ready) << startup->errorText().toStdString();
    auto* review = qobject_cast<ReviewApplication*>(startup->content());
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->kind(), ReviewApplication::Kind::ActionReview);
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Corvane Action Review"));
    QWidget* page = review->page();
    ASSERT_TRUE(testing::waitFor([&] { return loaded(page); }, 20000));
    ASSERT_EQ(errorShown(page), "");
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("clientReviewTitle"))->text(), QStringLiteral("Snag List Client Sign-off"));
    // Sorted as shownCards sorts. The project also holds S-03 from block B, so a page showing the
    // whole project would give three ids instead of two.
    QStringList expected = blockA;
    expected.sort();
    // Block A's snags only: the link is for that list.
    EXPECT_EQ(shownCards(page), expected);
    testing::saveScreenshot(m_window.get(), QStringLiteral("review-link-snag-sign-off"));
}

// Runs the real host program as a second process while this one holds a window without a link. The
// second must pass its link over the shared channel and exit with 0, and the review must open here
// in a window of its own.
TEST_F(ReviewLinkLaunchTest, aSecondStartOfTheHostHandsItsLinkToTheRunningWindow) {
    StartupApp* startup = startWith({QStringLiteral("corvane")});
    ASSERT_NE(startup, nullptr);
    ASSERT_EQ(startup->stage(), StartupApp::Stage::Ready) << startup->errorText().toStdString();
    EXPECT_EQ(qobject_cast<ReviewApplication*>(startup->content()), nullptr);

    // The page's "Open in Corvane" link, as the desktop's handler starts the program with it.
    const QString link = corvaneLinkFor(QUrl(mailedSnagListLink(QStringLiteral("block-b-snags"), {blockB})));
    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Must be the channel startWith gave to acceptLaunch, and must be set before the start: on
    // another channel the second process would not find this window.
    environment.insert(QStringLiteral("CORVANE_LAUNCH_CHANNEL"), channel);
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(CORVANE_HOST_PROGRAM), {link});
    ASSERT_TRUE(second.waitForStarted(10000));
    // This window answers the handover on this thread, so the wait lets events run.
    ASSERT_TRUE(testing::waitFor([&] { return second.state() == QProcess::NotRunning; }, 20000)) << second.readAllStandardError().toStdString();
    // The exit code means something only after a normal exit, so that is checked first.
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();

    // The second process may be gone before this one has opened the window, so the window is
    // waited for separately.
    ASSERT_TRUE(testing::waitFor([&] { return startup->launchWindows().size() == 1; }));
    QWidget* opened = startup->launchWindows().first();
    // Here the review application is searched for inside the opened window, whereas in the first
    // test it is the startup's own content.
    auto* review = opened->findChild<ReviewApplication*>();
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(opened->windowTitle(), QStringLiteral("Corvane Action Review"));
    ASSERT_TRUE(testing::waitFor([&] { return loaded(review->page()); }, 20000));
    EXPECT_EQ(errorShown(review->page()), "");
    // Block B has a single snag, so there is no order to settle.
    EXPECT_EQ(shownCards(review->page()), QStringList{blockB});
    testing::saveScreenshot(opened, QStringLiteral("review-link-second-launch"));
    // The main application goes on as it was.
    EXPECT_EQ(qobject_cast<ReviewApplication*>(startup->content()), nullptr);
}

// A site link keeps the main application and leads to the site app's sign-in, recognised by its
// heading. Further links are then given straight to the running startup, with no second process.
TEST_F(ReviewLinkLaunchTest, aSiteAppLinkOpensTheSiteAppThroughItsOwnSignIn) {
    // Looks through the window's labels anew on each call, so it serves both for waiting and for
    // checking later that the page is still there. It needs m_window, so it may be called only
    // after startWith.
    const auto siteSignInShown = [&] {
        for (QLabel* label : m_window->findChildren<QLabel*>()) {
            // isVisible is false when a parent is hidden, so a sign-in page built but not on show
            // does not count.
            if (label->isVisible() && label->text() == QStringLiteral("Corvane Site Companion")) {
                return true;
            }
        }
        return false;
    };
    StartupApp* startup = startWith({QStringLiteral("corvane"), QStringLiteral("corvane://site")});
    ASSERT_NE(startup, nullptr);
    ASSERT_EQ(startup->stage(), StartupApp::Stage::Ready) << startup->errorText().toStdString();
    EXPECT_EQ(qobject_cast<ReviewApplication*>(startup->content()), nullptr) << "the site app is the main application's";
    ASSERT_TRUE(testing::waitFor(siteSignInShown, 15000)) << "nobody is signed in: the site app asks for its own sign-in";
    testing::saveScreenshot(m_window.get(), QStringLiteral("site-link-sign-in"));

    // Handed to the open window, a site link stays in it; a link that names nothing opens nothing.
    startup->openLaunch(QUrl(QStringLiteral("corvane://mobile")));
    startup->openLaunch(QUrl(QStringLiteral("corvane://dashboard")));
    // Gives anything the two links have queued a chance to run, since a window opened a moment
    // later would otherwise escape the checks below.
    QApplication::processEvents();
    EXPECT_TRUE(siteSignInShown());
    EXPECT_TRUE(startup->launchWindows().isEmpty()) << "no review window for either";
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
