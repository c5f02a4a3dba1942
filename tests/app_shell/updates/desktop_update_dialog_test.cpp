/*
 * Runs the desktop update dialog and the mobile prompt scope against an in-memory feed, so their
 * update requests stay within the process. A test and the HTTP clients made for it share one
 * FeedServer: the test sets its body and hold flag, the clients count sends and closes on it.
 * openDialog wires that server into the dialog's sources and shows the dialog; waitFor then turns
 * the event loop until the check has ended, and shownTexts and button read the outcome from the
 * widgets. The body must be in place before the check it should answer.
 */
#include "app_shell/updates/desktop_update_dialog.h"
#include "app_shell/updates/mobile_update_prompt_scope.h"

#include "core/platform/url_launch/url_launcher.h"
#include "support/next_timeout.h"
#include "support/platform/recording_url_launcher.h"
#include "support/screenshot.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace corvane;
using corvane::testing::RecordingUrlLauncher;

namespace {
namespace CORVANE_UNIT_ID {

// Answers with the current body; while `hold` is set, the answer waits until release().
struct FeedServer {
    std::string body;
    int sends = 0;
    int closes = 0;
    // Read once as a request arrives, so clearing it later does not free a request already waiting
    // on the gate.
    bool hold = false;
    QTimer gate;

    FeedServer() { gate.setSingleShot(true); }
    // A zero interval fires from the event loop, not inside this call, so a held answer comes only
    // once the test turns the loop again.
    void release() { gate.start(0); }
};

// The service owns this client, while the counters sit in the shared server, so a test can still
// read them after the dialog or scope is gone.
class ServedHttp final : public UpdateHttp {
public:
    explicit ServedHttp(std::shared_ptr<FeedServer> server) : m_server(std::move(server)) {}
    QCoro::Task<backend::HttpReply> send(backend::HttpRequest) override {
        // This copy lives in the coroutine frame and keeps the server and its gate alive if the
        // client is destroyed while the answer is held.
        const std::shared_ptr<FeedServer> server = m_server;
        // Counted before the wait, so sends == 1 tells a test that a held request is under way.
        ++server->sends;
        if (server->hold) {
            co_await corvane::testing::NextTimeout(&server->gate);
        }
        // The status is 200 whatever the body, so the failing cases fail by their content and not
        // by the transfer.
        co_return backend::HttpReply{200, {{"Content-Type", "application/json"}}, QByteArray::fromStdString(server->body)};
    }
    void close() override { ++m_server->closes; }

private:
    std::shared_ptr<FeedServer> m_server;
};

// With channel "published":true this gives
// {"schema_version":1,"platforms":{"windows":{"testing":{"published":true}}}}; the channel text
// goes in as it is, so it must be valid JSON members.
std::string feedWith(const std::string& channel, int schema = 1) {
    return R"({"schema_version":)" + std::to_string(schema) + R"(,"platforms":{"windows":{"testing":{)" + channel + "}}}}";
}

// extra follows the last member directly and so has to bring its own leading comma.
std::string release(const char* version, int build, const char* extra = "") {
    return feedWith(std::string(R"("published":true,"version":")") + version + R"(","build":)" + std::to_string(build)
                    + R"(,"url":"https://corvane.test/setup.exe")" + extra);
}

std::unique_ptr<DesktopUpdateDialog> openDialog(const std::shared_ptr<FeedServer>& server, Json appInfo = {{"version", "1.0.0+96"}, {"build", 96}}) {
    DesktopUpdateDialog::Sources sources;
    sources.appInfo = [appInfo]() -> QCoro::Task<Json> { co_return appInfo; };
    // A factory: each call builds a new service and client on the same server, so the counts add
    // up across them.
    sources.makeService = [server] {
        return std::make_unique<AppUpdateService>(
            std::make_unique<ServedHttp>(server),
            UpdateFeedSettings{QUrl(QStringLiteral("https://corvane.test/app-updates.json")), {QStringLiteral("corvane.test")}});
    };
    auto dialog = std::make_unique<DesktopUpdateDialog>(sources, nullptr);
    dialog->show();
    return dialog;
}

// qWait processes events between polls, which lets timers and coroutines go on. The condition is
// asked once more after the loop, so one that came true in the last wait still counts.
bool waitFor(const std::function<bool()>& done, int limitMs = 5000) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done() && elapsed.elapsed() < limitMs) {
        QTest::qWait(10);
    }
    return done();
}

// The texts the dialog shows, top to bottom.
QStringList shownTexts(const QDialog& dialog) {
    QStringList texts;
    // findChildren follows the object tree, not the screen, so the order holds as long as the
    // labels are created from top to bottom.
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->isVisible() && !label->text().isEmpty()) {
            texts.append(label->text());
        }
    }
    return texts;
}

// Finds hidden buttons too, which lets a test ask whether one is hidden; the text must match
// exactly, and null means no button has it.
QPushButton* button(const QDialog& dialog, const QString& text) {
    for (QPushButton* candidate : dialog.findChildren<QPushButton*>()) {
        if (candidate->text() == text) {
            return candidate;
        }
    }
    return nullptr;
}

TEST(DesktopUpdateDialogTest, eachOutcomeShowsItsOwnTextsAndActions) {
    const QString latest = QStringLiteral("You\u2019re using the latest available version");
    // The no-release case sends published as the string "true" instead of the boolean and still
    // expects this text.
    const QString none = QStringLiteral("No desktop release is published for this channel yet");
    const struct {
        const char* name;
        std::string body;
        QStringList shown;   // after the installed line, the checked line left out
        bool download;
    } cases[] = {
        {"update-available", release("1.0.0", 97, R"(,"notes":"Faster exports")"),
         {QStringLiteral("A new Corvane update is ready"), QStringLiteral("Latest: 1.0.0 \u00b7 Build 97"), QStringLiteral("Faster exports")}, true},
        {"up-to-date", release("1.0.0", 96, R"(,"notes":"Hidden")"), {latest, QStringLiteral("Latest: 1.0.0 \u00b7 Build 96")}, false},
        {"no-release", feedWith(R"("published":"true")"), {none}, false},
        {"error-schema-2", feedWith("", 2), {DesktopUpdateDialog::checkFailedText()}, false},
        {"error-two-part-version", release("1.0", 5), {DesktopUpdateDialog::checkFailedText()}, false},
    };
    for (const auto& c : cases) {
        auto server = std::make_shared<FeedServer>();
        server->body = c.body;
        auto dialog = openDialog(server);
        ASSERT_TRUE(waitFor([&] { return !dialog->isChecking(); })) << c.name;
        QStringList shown = shownTexts(*dialog);
        ASSERT_FALSE(shown.isEmpty()) << c.name;
        // Title and installed line come off the front and the checked line off the back, so six
        // labels for update-available leave the three in c.shown, and a stray label fails the
        // case.
        EXPECT_EQ(shown.takeFirst(), QStringLiteral("Corvane Updates")) << c.name;
        EXPECT_EQ(shown.takeFirst(), QStringLiteral("Installed: 1.0.0 \u00b7 Build 96")) << c.name;
        // The case name decides this: a new case that ends in the error text needs a name
        // beginning with "error", or a checked line is expected.
        const bool failed = QString::fromLatin1(c.name).startsWith(QStringLiteral("error"));
        if (!failed) {
            ASSERT_FALSE(shown.isEmpty()) << c.name;
            EXPECT_TRUE(shown.takeLast().contains(QRegularExpression(QStringLiteral("^Checked \\d\\d:\\d\\d$")))) << c.name;
        }
        // The up-to-date feed carries the notes "Hidden", which its list lacks, so this also shows
        // that notes stay out when nothing is new.
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_EQ(button(*dialog, QStringLiteral("Download update"))->isVisible(), c.download) << c.name;
        EXPECT_TRUE(button(*dialog, QStringLiteral("Check again"))->isVisible()) << c.name;
        corvane::testing::saveScreenshot(dialog.get(), QStringLiteral("desktop-update-dialog-") + QString::fromLatin1(c.name));
    }
}

TEST(DesktopUpdateDialogTest, whileCheckingASpinnerLineShowsAndCheckAgainIsHidden) {
    auto server = std::make_shared<FeedServer>();
    server->body = release("1.0.0", 97);
    server->hold = true;
    auto dialog = openDialog(server);
    ASSERT_TRUE(waitFor([&] { return server->sends == 1; }));
    EXPECT_TRUE(shownTexts(*dialog).contains(QStringLiteral("Checking for updates\u2026")));
    EXPECT_FALSE(button(*dialog, QStringLiteral("Check again"))->isVisible());
    EXPECT_FALSE(button(*dialog, QStringLiteral("Download update"))->isVisible());
    corvane::testing::saveScreenshot(dialog.get(), QStringLiteral("desktop-update-dialog-checking"));
    server->release();
    ASSERT_TRUE(waitFor([&] { return !dialog->isChecking(); }));
    EXPECT_FALSE(shownTexts(*dialog).contains(QStringLiteral("Checking for updates\u2026")));
}

TEST(DesktopUpdateDialogTest, checkAgainAfterAFailureShowsTheNewResultAndDownloadOpensTheRelease) {
    auto launcher = std::make_shared<RecordingUrlLauncher>();
    setUrlLauncher(launcher);
    auto server = std::make_shared<FeedServer>();
    server->body = "not json";
    auto dialog = openDialog(server);
    ASSERT_TRUE(waitFor([&] { return !dialog->isChecking(); }));
    EXPECT_TRUE(shownTexts(*dialog).contains(DesktopUpdateDialog::checkFailedText()));

    server->body = release("1.2.0", 5);
    QTest::mouseClick(button(*dialog, QStringLiteral("Check again")), Qt::LeftButton);
    // Both halves are needed: isChecking may still be false from the first check, and the second
    // send is counted before its answer is shown.
    ASSERT_TRUE(waitFor([&] { return server->sends == 2 && !dialog->isChecking(); }));
    // Version 1.2.0 with build 5 counts as newer than the installed 1.0.0 with build 96: the
    // version outweighs the build number.
    EXPECT_TRUE(shownTexts(*dialog).contains(QStringLiteral("A new Corvane update is ready")));
    EXPECT_FALSE(shownTexts(*dialog).contains(DesktopUpdateDialog::checkFailedText()));

    QTest::mouseClick(button(*dialog, QStringLiteral("Download update")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return launcher->opened.size() == 1; }));
    EXPECT_EQ(launcher->opened[0], QUrl(QStringLiteral("https://corvane.test/setup.exe")));
    EXPECT_TRUE(dialog->isVisible());
    setUrlLauncher(std::make_shared<QtUrlLauncher>());
}

TEST(DesktopUpdateDialogTest, withoutAnInstalledVersionTheErrorShowsAndNoFeedIsFetched) {
    auto server = std::make_shared<FeedServer>();
    server->body = release("1.2.0", 5);
    auto dialog = openDialog(server, Json{{"version", ""}});
    ASSERT_TRUE(waitFor([&] { return !dialog->isChecking(); }));
    EXPECT_EQ(server->sends, 0);
    EXPECT_EQ(shownTexts(*dialog), (QStringList{QStringLiteral("Corvane Updates"), DesktopUpdateDialog::checkFailedText()}));
}

TEST(DesktopUpdateDialogTest, aCheckFinishingAfterCloseChangesNothing) {
    auto server = std::make_shared<FeedServer>();
    server->body = release("1.2.0", 5);
    server->hold = true;
    auto dialog = openDialog(server);
    ASSERT_TRUE(waitFor([&] { return server->sends == 1; }));
    QTest::mouseClick(button(*dialog, QStringLiteral("Close")), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    server->release();
    // A dropped result changes nothing that waitFor could watch, so the loop just runs for a fixed
    // time.
    QTest::qWait(30);
    EXPECT_TRUE(dialog->isChecking()) << "the late result is dropped";
    // The loop turns once more after the dialog is gone, so work still queued for it would run
    // inside this test.
    dialog.reset();
    QTest::qWait(10);
}

TEST(DesktopUpdateDialogTest, closingTheDialogClosesItsHttpClient) {
    auto server = std::make_shared<FeedServer>();
    server->body = release("1.0.0", 96);
    auto dialog = openDialog(server);
    ASSERT_TRUE(waitFor([&] { return !dialog->isChecking(); }));
    EXPECT_EQ(server->closes, 0);
    QTest::mouseClick(button(*dialog, QStringLiteral("Close")), Qt::LeftButton);
    // Checked without turning the event loop: the client is closed within the click itself.
    EXPECT_EQ(server->closes, 1);
}

TEST(MobileUpdatePromptScopeTest, onTheDesktopItShowsItsChildNeverChecksAndClosesItsServiceWithIt) {
    auto server = std::make_shared<FeedServer>();
    // A version this high would be offered if a check ran, so the zero sends below are not for
    // want of a newer release.
    server->body = release("9.0.0", 1);
    auto* child = new QLabel(QStringLiteral("Dashboard"));
    {
        MobileUpdatePromptScope scope(child, [server] {
            return std::make_unique<AppUpdateService>(std::make_unique<ServedHttp>(server), UpdateFeedSettings{});
        });
        scope.show();
        QTest::qWait(50);
        EXPECT_TRUE(child->isVisible());
        EXPECT_EQ(server->sends, 0);
        EXPECT_EQ(server->closes, 0);
    }
    EXPECT_EQ(server->closes, 1);
}

} // namespace CORVANE_UNIT_ID
} // namespace
