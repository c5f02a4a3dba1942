/*
 * Drives shareExternalReviewLink end to end: a Supabase client talks to the backend named by
 * BackendEnvironment, while the clipboard, share sheet and URL launcher are replaced by recording
 * doubles. Where a dialog is expected, a test starts the flow without awaiting it, finds the
 * dialog by object name, types and clicks, and then runs the pending task to completion. That
 * order matters, because the flow does not finish until its dialog is answered. The doubles and
 * the client are installed globally in SetUp, and the doubles are taken out again in TearDown. The
 * last test needs none of this and checks the anchor rectangle of the native share sheet on plain
 * widgets.
 */
#include "core/sharing/external_review_link_share.h"

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/supabase_client.h"
#include "core/platform/secure_storage/secure_storage.h"
#include "core/platform/share/share_services.h"
#include "core/platform/url_launch/url_launcher.h"
#include "support/layout_fit.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

using testing::BackendEnvironment;
using testing::BackendFixture;
using testing::TestUser;

const QString kWebOrigin = QStringLiteral("https://app.corvane.example");

// Keeps the copied texts in order. With fail set, nothing is recorded, so a test can tell a
// refused copy from a successful one.
class RecordingClipboard final : public Clipboard {
public:
    QStringList texts;
    bool fail = false;
    QCoro::Task<void> setText(QString text) override {
        // The co_return below makes this a coroutine, so the exception is stored in the task and
        // reaches the caller when the task is awaited, not at the call itself.
        if (fail) {
            throw std::runtime_error("clipboard unavailable");
        }
        texts << text;
        co_return;
    }
};

// Texts and subjects are appended together, so equal indexes belong to the same share. A failing
// share adds to neither list.
class RecordingShareSheet final : public ShareSheet {
public:
    QStringList shared;
    QStringList subjects;
    bool fail = false;
    QCoro::Task<void> shareText(QString text, QString subject, QRect) override {
        if (fail) {
            throw std::runtime_error("no share facility");
        }
        shared << text;
        subjects << subject;
        co_return;
    }
};

// Records the address before answering, so an attempt that is refused with opens = false still
// shows up in opened.
class RecordingLauncher final : public UrlLauncher {
public:
    QList<QUrl> opened;
    bool opens = true;
    QCoro::Task<bool> open(QUrl url) override {
        opened << url;
        co_return opens;
    }
};

// Polls every 10 ms while the event loop runs, so timers, network replies and dialogs make
// progress between checks. The condition is evaluated once more at the end: one that comes true
// just as the limit passes still counts, and the result tells success from timeout.
bool waitFor(const std::function<bool()>& done, int limitMs = 10000) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done() && elapsed.elapsed() < limitMs) {
        QTest::qWait(10);
    }
    return done();
}

// Gives each test its own user, workspace and project, a visible 800 x 600 parent window and
// freshly installed doubles. Tests look up dialogs as children of that window, so the window must
// be the one passed to the flow.
class ExternalReviewLinkShareTest : public ::testing::Test {
protected:
    void SetUp() override {
        user = fixture.createUser(QStringLiteral("sharer"));
        project = fixture.createProject(fixture.createWorkspace(user));
        // The backend mails only links whose token opens a live link of the project.
        const QString rfi = json::textOr(fixture.insert(
            QStringLiteral("project_action_items"),
            Json{{"project_id", project.toStdString()}, {"title", "RFI"}, {"category", "RFI"}})["id"]);
        // The token is issued through the user's own client for the RFI record just inserted, so
        // the record has to exist first.
        ownToken = json::textOr(user.client()
                                    .rpc(QStringLiteral("ensure_project_action_review_token"),
                                         Json{{"p_project_id", project.toStdString()},
                                              {"p_kind", "rfi-schedule"},
                                              {"p_record_ids", Json::array({rfi.toStdString()})}})
                                    .json());
        // The client under test keeps its session in memory and takes its access token from the
        // source set below, so it acts as the fixture's user without a sign-in step.
        backend::SupabaseClientOptions options;
        options.url = QUrl(BackendEnvironment::get().url);
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        options.sessionStorage = std::make_shared<MemorySecureStorage>();
        auto client = std::make_unique<backend::SupabaseClient>(options);
        const QString token = QString::fromLatin1(user.token);
        client->core()->setAccessTokenSource([token]() -> QCoro::Task<QString> { co_return token; });
        backend::setSupabase(std::move(client));
        Clipboard::install(clipboard);
        ShareSheet::install(sheet);
        setUrlLauncher(launcher);
        window.resize(800, 600);
        window.show();
    }
    // Runs while the window and the fixture still exist, since members are destroyed after
    // TearDown. Sending the deferred deletions here frees dialogs closed with deleteLater before
    // their parent goes, instead of leaving them to a later test's event loop.
    void TearDown() override {
        Clipboard::install(nullptr);
        ShareSheet::install(nullptr);
        setUrlLauncher(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Gives the live token for the test's own project and the made-up token "abc" for another one.
    // For project id P that is "/?clientActionsReview=P&token=abc" after the origin. Both values
    // go into one arg call, so a percent sign in the first cannot be taken for a placeholder of
    // the second.
    QString reviewLink(const QString& projectId) const {
        return kWebOrigin + QStringLiteral("/?clientActionsReview=%1&token=%2")
                                .arg(projectId, projectId == project ? ownToken : QStringLiteral("abc"));
    }
    // Filters by visibility because a closed dialog can remain a child of the window until its
    // deletion is processed, and a test may open the same dialog more than once.
    QDialog* visibleDialog(const QString& name) {
        for (auto* dialog : window.findChildren<QDialog*>(name)) {
            if (dialog->isVisible()) {
                return dialog;
            }
        }
        return nullptr;
    }
    // Returns null if the dialog does not appear within the limit, so callers assert on the result
    // before using it.
    QDialog* waitForDialog(const QString& name) {
        waitFor([&] { return visibleDialog(name) != nullptr; });
        return visibleDialog(name);
    }
    // The dialog must contain a push button with this object name.
    void click(QDialog* dialog, const char* button) {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
    }
    // An empty string stands for "no error on screen": the label exists even when hidden, so its
    // text alone would not tell.
    QString errorShown(QDialog* dialog) {
        auto* error = dialog->findChild<QLabel*>(QStringLiteral("recipientEmailError"));
        return error->isVisible() ? error->text() : QString();
    }

    BackendFixture fixture;
    TestUser user;
    QString project;
    QString ownToken;
    // The fixture keeps its own reference to each double, so tests can set failures and read the
    // records after installation.
    std::shared_ptr<RecordingClipboard> clipboard = std::make_shared<RecordingClipboard>();
    std::shared_ptr<RecordingShareSheet> sheet = std::make_shared<RecordingShareSheet>();
    std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
    // Declared last and so destroyed first: remaining dialogs go while the doubles and the backend
    // fixture are still there.
    QWidget window;
};

// Runs one flow per message and checks whether the e-mail dialog comes up or the share sheet is
// used directly.
TEST_F(ExternalReviewLinkShareTest, onlyTheLastHttpsAddressDecidesWhetherTheEmailIsOffered) {
    const QString backendBase = BackendEnvironment::get().url;
    struct Case {
        const char* name;
        QString message;
        bool offersEmail;
    };
    // The first two cases hold the same two addresses in opposite order: with the review link last
    // the e-mail is offered, with example.com/about last it is not. The port case strips the port
    // from the backend address and appends :9, so host and scheme match and the port alone makes
    // the difference.
    const std::vector<Case> cases = {
        {"review link last", QStringLiteral("See https://example.com/about then ") + reviewLink(project),
         true},
        {"review link first", reviewLink(project) + QStringLiteral(" or https://example.com/about"), false},
        {"plain http review link", QStringLiteral("Open http://app.corvane.example/?tradeSnagList=x"), false},
        // The backend's own address is the system's, on http as a local backend serves it.
        {"report pack on the backend",
         QStringLiteral("Pack: ") + backendBase + QStringLiteral("/functions/v1/client-report-pack?t=1"), true},
        {"review link on the backend's own address",
         QStringLiteral("Open ") + backendBase + QStringLiteral("/?clientActionsReview=") + project + QStringLiteral("&token=t"), true},
        {"plain http review link on another port of the backend's host",
         QStringLiteral("Open ") + QUrl(backendBase).adjusted(QUrl::RemovePort).toString() + QStringLiteral(":9/?clientActionsReview=x&token=t"),
         false},
        {"report pack elsewhere",
         QStringLiteral("Pack: https://elsewhere.example/functions/v1/client-report-pack?t=1"), false},
        {"commercial review", QStringLiteral("Review https://app.corvane.example/?clientReview=1&token=t"),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The sheet is cleared for each case because its count is compared. The clipboard list
        // keeps growing, so only its last entry is compared.
        sheet->shared.clear();
        auto sharing = shareExternalReviewLink(&window, QStringLiteral("Review"), c.message);
        // The dialog has to be cancelled before the task is run to completion, as the flow would
        // otherwise go on waiting for an answer.
        if (c.offersEmail) {
            QDialog* dialog = waitForDialog(QStringLiteral("reviewEmailDialog"));
            ASSERT_NE(dialog, nullptr);
            click(dialog, "cancelButton");
        }
        const auto result = async::runToCompletion(std::move(sharing));
        EXPECT_TRUE(result.copiedToClipboard);
        EXPECT_EQ(clipboard->texts.last(), c.message);
        // Cancelling leaves the sheet at 0 shares, although the text was already copied. Without
        // the e-mail offer the sheet gets exactly 1.
        EXPECT_EQ(sheet->shared.size(), c.offersEmail ? 0 : 1) << "a cancelled e-mail ends the flow";
    }
}

// Walks one dialog through three answers: an address refused on entry, a send refused by the
// backend, and the switch to the other share options.
TEST_F(ExternalReviewLinkShareTest, theRecipientIsCheckedAndARefusedSendShowsItsError) {
    // The project belongs to another user, so reviewLink pairs it with the token "abc" and the
    // backend has no reason to accept the link.
    const QString foreignProject =
        fixture.createProject(fixture.createWorkspace(fixture.createUser(QStringLiteral("other"))));
    auto sharing = shareExternalReviewLink(&window, QStringLiteral("Review"),
                                           QStringLiteral("Open ") + reviewLink(foreignProject));
    QDialog* dialog = waitForDialog(QStringLiteral("reviewEmailDialog"));
    ASSERT_NE(dialog, nullptr);
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("recipientEmailField"));

    QTest::keyClicks(field, QStringLiteral("  client@nodot  "));
    click(dialog, "sendEmailButton");
    EXPECT_EQ(errorShown(dialog), QStringLiteral("Enter a valid email address."));
    // The error takes its own line, in red, and the field and buttons keep theirs.
    QCoreApplication::processEvents();
    const QStringList faults = corvane::testing::layoutFaults(dialog, QStringLiteral("review-email-invalid"));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    corvane::testing::saveScreenshot(dialog, QStringLiteral("review-email-invalid"));
    auto* error = dialog->findChild<QLabel*>(QStringLiteral("recipientEmailError"));
    // A fixed RGB format makes the colour channels comparable whatever the platform's pixmap
    // format.
    const QImage shown = error->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Measures how far red exceeds the stronger of green and blue. Grey, black and white pixels
    // give 0, while a pixel of (200, 40, 40) gives 160. The maximum is taken because smoothed
    // glyph edges are paler than the strokes.
    int reddest = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QColor pixel = shown.pixelColor(x, y);
            reddest = std::max(reddest, pixel.red() - std::max(pixel.green(), pixel.blue()));
        }
    }
    EXPECT_GT(reddest, 80) << "the error is drawn in red";

    // Typed keys are added to the existing text, so the refused address has to go first.
    field->clear();
    QTest::keyClicks(field, QStringLiteral("  client@site.example "));
    click(dialog, "sendEmailButton");
    // The wait ends at the first visible error text. The earlier message must be gone by then, or
    // the comparison below would meet the old text.
    ASSERT_TRUE(waitFor([&] { return !errorShown(dialog).isEmpty(); }));
    EXPECT_EQ(errorShown(dialog),
              QStringLiteral("Email could not be sent. Try again or use other share options."));
    // After a refused send the dialog stays open and editable, so the user can try again.
    EXPECT_TRUE(field->isEnabled());
    EXPECT_TRUE(dialog->isVisible());

    // Ends the dialog and passes the whole message, not just the link, to the share sheet.
    click(dialog, "otherShareOptionsButton");
    async::runToCompletion(std::move(sharing));
    EXPECT_EQ(sheet->shared, QStringList{QStringLiteral("Open ") + reviewLink(foreignProject)});
}

// The successful path: no button is clicked after sending, so the flow has to finish by itself,
// with neither the share sheet nor the mail program used.
TEST_F(ExternalReviewLinkShareTest, aLinkToOwnProjectIsEmailedWithTheTrimmedRecipient) {
    auto sharing = shareExternalReviewLink(&window, QStringLiteral("Review"),
                                           QStringLiteral("Open ") + reviewLink(project));
    QDialog* dialog = waitForDialog(QStringLiteral("reviewEmailDialog"));
    ASSERT_NE(dialog, nullptr);
    // Part of the user id makes the address differ between runs against the same backend.
    const QString recipient = QStringLiteral("client-%1@site.example").arg(user.id.left(8));
    QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("recipientEmailField")),
                     QStringLiteral(" ") + recipient + u' ');
    click(dialog, "sendEmailButton");
    // Checked before the task is run to completion, while the dialog is still in its sending
    // state.
    EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("sendEmailButton"))->text(),
              QStringLiteral("Sending…"));
    // Escape cannot close the dialog while the e-mail is on its way.
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    const auto result = async::runToCompletion(std::move(sharing));
    EXPECT_TRUE(result.copiedToClipboard);
    EXPECT_TRUE(sheet->shared.isEmpty());
    EXPECT_TRUE(launcher->opened.isEmpty());
}

// Follows the fallbacks in order: the share sheet throws, then a mailto address is opened, and if
// that is refused too, a dialog shows the text. A failing clipboard does not stop the flow; it
// just shows in the result.
TEST_F(ExternalReviewLinkShareTest, aFailingShareFallsBackToMailThenToTheReadyDialog) {
    sheet->fail = true;
    clipboard->fail = true;
    const QString message = QStringLiteral("Snags & fixes: https://example.com/a b");
    auto result =
        async::runToCompletion(shareExternalReviewLink(&window, QStringLiteral("Snag list"), message));
    EXPECT_FALSE(result.copiedToClipboard);
    ASSERT_EQ(launcher->opened.size(), 1);
    // The message has characters that would change a mailto address if left bare: "Snags & fixes"
    // must become "Snags%20%26%20fixes", since a plain & would end the body field. Comparing the
    // fully encoded form keeps QUrl from decoding them for display.
    EXPECT_EQ(
        launcher->opened.first().toString(QUrl::FullyEncoded),
        QStringLiteral(
            "mailto:?subject=Snag%20list&body=Snags%20%26%20fixes%3A%20https%3A%2F%2Fexample.com%2Fa%20b"));
    EXPECT_EQ(visibleDialog(QStringLiteral("linkReadyDialog")), nullptr);

    // The sheet and the clipboard still fail here, so refusing the launcher as well leaves the
    // dialog as the last way out.
    launcher->opens = false;
    auto sharing = shareExternalReviewLink(&window, QStringLiteral("Snag list"), message);
    QDialog* ready = waitForDialog(QStringLiteral("linkReadyDialog"));
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(ready->windowTitle(), QStringLiteral("Link ready to send"));
    EXPECT_EQ(ready->findChild<QLabel*>(QStringLiteral("linkReadyText"))->text(), message);
    click(ready, "closeButton");
    async::runToCompletion(std::move(sharing));
}

// The widget at x 350 is 100 wide in a 400 wide window, so 50 pixels are visible and their centre
// is x 375; vertically 100 + 40 / 2 gives 120. A widget without area falls back to the window's
// centre, (200, 150). For no widget at all, just the 1 x 1 size is fixed.
TEST(NativeShareOriginTest, anchorsAtTheCentreOfTheVisiblePartOrOfTheWindow) {
    QWidget window;
    window.resize(400, 300);
    auto* edge = new QWidget(&window);
    edge->setGeometry(350, 100, 100, 40); // half of it beyond the right edge
    auto* empty = new QWidget(&window);
    empty->setGeometry(10, 10, 0, 0);
    window.show();
    EXPECT_EQ(nativeShareOrigin(edge), QRect(375, 120, 1, 1));
    EXPECT_EQ(nativeShareOrigin(empty), QRect(200, 150, 1, 1));
    EXPECT_EQ(nativeShareOrigin(nullptr).size(), QSize(1, 1));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
