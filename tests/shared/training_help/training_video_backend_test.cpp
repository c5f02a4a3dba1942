// A lesson's video through the local backend's "training-videos" bucket, driven as a user would.
#include "shared/training_help/training_video_help.h"
#include "shared/training_help/training_video_url.h"

#include "features/auth/data/auth_providers.h"

#include "backend/support/backend_fixture.h"
#include "core/backend/supabase_client.h"
#include "core/platform/url_launch/url_launcher.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_theme.h"
#include "support/platform/recording_url_launcher.h"
#include "support/screenshot.h"

#include <QLabel>
#include <QListWidget>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QTest>
#include <QUuid>

#include "core/backend/backend_test_client.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Follows a lesson video from upload through signing to the dialog and the external player,
// against a running local backend. Each test publishes a file or withholds it, opens a dialog on
// the fixture's window, and waits for the status text to settle on one of the two messages below.
// Those texts are the signal that the asynchronous fetch has ended, so they must match the
// dialog's wording exactly. The app accepts only https addresses while the local backend signs
// http ones, so tests that need a playable video first install the scheme-changing override. The
// recording launcher stands in for the system player and keeps what it was asked to open.
const QString kReadyText = QStringLiteral(
    "Open the video player to watch, pause, seek or use full screen. Return to Corvane when you finish.");
// Expected both for a refused address and for a file that is not in the bucket.
const QString kErrorText = QStringLiteral("This video could not be loaded. Check your connection and "
                                          "workspace access, or open the Training Academy.");

class TrainingVideoTest : public ::testing::Test {
protected:
    // The client must exist before its pointer goes into the container, and the launcher must be
    // registered before a play button is clicked. The container gets a raw pointer, while
    // ownership stays with the fixture.
    void SetUp() override {
        m_user = m_fixture.createUser(QStringLiteral("trainee"));
        m_client = makeClient();
        callAs(*m_client, m_user.token);
        m_container.overrideWithValue(auth::supabaseProvider, m_client.get());
        m_launcher = std::make_shared<RecordingUrlLauncher>();
        setUrlLauncher(m_launcher);
        CorvaneTheme::apply(&m_window, CorvaneTheme::dark());
        m_window.resize(900, 600);
        m_window.show();
    }
    // The launcher is registered outside the fixture, so it is cleared here to keep the next test
    // from reaching this one's recorder.
    void TearDown() override { setUrlLauncher(nullptr); }

    // Stores a video as the training team would publish one, under a fresh name unless given.
    QString publishVideo(const QByteArray& bytes, QString name = {}) {
        if (name.isEmpty()) {
            name = QStringLiteral("test-%1.mp4").arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
        }
        // Uploads through the service client, not as the trainee. The upsert header lets a fixed
        // name such as "02-create-project.mp4" be stored again on a later run, where a plain
        // upload would be rejected as a duplicate.
        const HttpReply stored = BackendClient::service().send(
            "POST",
            QStringLiteral("/storage/v1/object/%1/%2").arg(QString::fromLatin1(kTrainingVideosBucket), name),
            bytes, {{"Content-Type", "video/mp4"}, {"x-upsert", "true"}});
        // A fatal assertion cannot be used in a function that returns a value, so a failed upload
        // is reported here and the test goes on.
        EXPECT_EQ(stored.status, 200) << stored.body.toStdString();
        return name;
    }

    // The local stand-in speaks plain http; a hosted backend signs https addresses. This build
    // fetches from the local backend and hands the address on as a TLS front end would serve it.
    void serveSignedAddressesOverHttps(int* fetches = nullptr) {
        // The counter, when given, must outlive every fetch. It is raised before the request is
        // made, so failed attempts count as well.
        backend::SupabaseClient* client = m_client.get();
        m_container.overrideWith(trainingVideoUrlProvider,
                                 [client, fetches](Ref, QString file) -> QCoro::Task<QUrl> {
                                     if (fetches) {
                                         ++*fetches;
                                     }
                                     QUrl address = co_await fetchTrainingVideoUrl(client, std::move(file));
                                     // Only the scheme changes; host, port, path and token stay as
                                     // signed. The result still passes through the app's own https
                                     // check.
                                     address.setScheme(QStringLiteral("https"));
                                     co_return requireSecureTrainingUrl(address);
                                 });
    }

    // The dialogs still open: closed ones are deleted at the next turn of the event loop.
    template <typename T> T* openDialog(const QString& name = {}) const {
        // Returns null when nothing matching is visible, so the same call can wait for a dialog to
        // appear or to go away.
        for (T* dialog : m_window.findChildren<T*>(name)) {
            if (dialog->isVisible()) {
                return dialog;
            }
        }
        return nullptr;
    }

    // Works on a copy, so the shared lesson list keeps its file name. Only the video differs from
    // lesson 4.
    static TrainingLesson lessonFor(const QString& file) {
        TrainingLesson lesson = trainingLesson(4);
        lesson.videoFile = file;
        return lesson;
    }

    // Sends no credentials beyond what the address holds. If the reply is not finished in 15
    // seconds, whatever has arrived is returned and the caller's byte comparison shows the
    // failure.
    static QByteArray fetch(const QUrl& address) {
        QNetworkAccessManager network;
        QNetworkReply* reply = network.get(QNetworkRequest(address));
        waitFor([reply] { return reply->isFinished(); }, 15000);
        const QByteArray body = reply->readAll();
        reply->deleteLater();
        return body;
    }

    // Members are destroyed in reverse order: the window with its dialogs first, then the
    // container, and only then the client that the container points to.
    BackendFixture m_fixture;
    TestUser m_user;
    std::unique_ptr<backend::SupabaseClient> m_client;
    ProviderContainer m_container;
    std::shared_ptr<RecordingUrlLauncher> m_launcher;
    QWidget m_window;
};

// Calls the fetch directly, with no container or dialog. The trainee's client obtains the address,
// and reading it back without a login shows that the token in the query is enough.
TEST_F(TrainingVideoTest, aSignedUserGetsATimeLimitedAddressThatReadsTheVideo) {
    const QByteArray video("lesson video bytes");
    const QString file = publishVideo(video);
    const QUrl address = run(fetchTrainingVideoUrl(m_client.get(), file));
    EXPECT_TRUE(address.path().contains(QStringLiteral("/object/sign/training-videos/") + file))
        << address.toString().toStdString();
    EXPECT_TRUE(address.query().contains(QStringLiteral("token="))) << address.toString().toStdString();
    EXPECT_EQ(fetch(address), video);
}

// The provider is not overridden here, so the http address reaches the app's check as the backend
// signed it. The refusal must leave retry on offer, hide play and open nothing.
TEST_F(TrainingVideoTest, thePlainHttpAddressOfTheLocalBackendIsRefusedWithTheErrorAndRetry) {
    const QString file = publishVideo("video");
    auto* dialog = openTrainingLesson(m_container, &m_window, lessonFor(file), false);
    ASSERT_TRUE(waitFor([&] { return dialog->statusText() == kErrorText; }))
        << dialog->statusText().toStdString();
    EXPECT_TRUE(dialog->retryButton()->isVisible());
    EXPECT_FALSE(dialog->playButton()->isVisible());
    EXPECT_THROW(requireSecureTrainingUrl(QUrl(QStringLiteral("http://example.com/v.mp4"))),
                 InsecureTrainingUrlError);
    EXPECT_TRUE(m_launcher->opened.isEmpty());
}

TEST_F(TrainingVideoTest, theHelpButtonOfAScreenOpensItsLessonAndPlaysTheSignedAddress) {
    const QList<TrainingLesson> lessons = trainingLessonsForRoute(QStringLiteral("/projects"));
    ASSERT_EQ(lessons.size(), 1);
    // The button takes its lesson straight from the route, so the video has to be stored under
    // that lesson's real file name instead of a fresh one.
    const QString file = publishVideo("projects video", lessons.first().videoFile);
    ASSERT_EQ(file, QStringLiteral("02-create-project.mp4"));
    serveSignedAddressesOverHttps();
    auto* button = new TrainingVideoHelpButton(m_container, lessons, {}, &m_window);
    button->show();
    QTest::mouseClick(button, Qt::LeftButton);
    TrainingLessonDialog* dialog = nullptr;
    ASSERT_TRUE(waitFor([&] {
        dialog = openDialog<TrainingLessonDialog>();
        return dialog && dialog->statusText() == kReadyText;
    }));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Creating your first project"));
    saveScreenshot(dialog, QStringLiteral("training-lesson-dialog"));

    QTest::mouseClick(dialog->playButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return m_launcher->opened.size() == 1; }));
    const QUrl opened = m_launcher->opened.first();
    EXPECT_EQ(opened.scheme(), QStringLiteral("https"));
    EXPECT_TRUE(opened.path().endsWith(QStringLiteral("/object/sign/training-videos/") + file));
    // The local backend answers only plain http, so the scheme is turned back to read the bytes.
    // Path and token are those handed to the player.
    QUrl plain = opened;
    plain.setScheme(QStringLiteral("http"));
    EXPECT_EQ(fetch(plain), QByteArray("projects video"));
}

TEST_F(TrainingVideoTest, retryFetchesAgainOnceTheMissingVideoIsPublished) {
    int fetches = 0;
    serveSignedAddressesOverHttps(&fetches);
    // The name is only made up at this point. Nothing is stored under it, so the first fetch has
    // to fail.
    const QString file =
        QStringLiteral("late-%1.mp4").arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
    auto* dialog = openTrainingLesson(m_container, &m_window, lessonFor(file), false);
    ASSERT_TRUE(waitFor([&] { return dialog->statusText() == kErrorText; }))
        << dialog->statusText().toStdString();

    const HttpReply stored =
        BackendClient::service().send("POST", QStringLiteral("/storage/v1/object/training-videos/") + file,
                                      "late video", {{"Content-Type", "video/mp4"}});
    ASSERT_EQ(stored.status, 200) << stored.body.toStdString();
    QTest::mouseClick(dialog->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return dialog->statusText() == kReadyText; }))
        << dialog->statusText().toStdString();
    // One failed fetch and one retry.
    EXPECT_EQ(fetches, 2);

    // Closing drops the address; the next opening signs a fresh one.
    dialog->close();
    // Reopening while the provider entry still exists could reuse its address, and the count would
    // stay at 2 instead of reaching 3.
    ASSERT_TRUE(waitFor([&] { return !m_container.exists(trainingVideoUrlProvider(file)); }));
    auto* again = openTrainingLesson(m_container, &m_window, lessonFor(file), false);
    ASSERT_TRUE(waitFor([&] { return again->statusText() == kReadyText; }));
    EXPECT_EQ(fetches, 3);
}

TEST_F(TrainingVideoTest, aPlayerThatCannotOpenTellsTheUserAndTheLibraryOpensAnotherLesson) {
    const QString file = publishVideo("video");
    serveSignedAddressesOverHttps();
    // Makes the launcher report that the address could not be opened.
    m_launcher->answer = false;
    auto* dialog = openTrainingLesson(m_container, &m_window, lessonFor(file), false);
    ASSERT_TRUE(waitFor([&] { return dialog->statusText() == kReadyText; }));
    QTest::mouseClick(dialog->playButton(), Qt::LeftButton);
    QLabel* snack = nullptr;
    ASSERT_TRUE(waitFor([&] {
        snack = dialog->findChild<QLabel*>(QStringLiteral("snackBarText"));
        return snack != nullptr;
    }));
    EXPECT_EQ(snack->text(),
              QStringLiteral("The video player could not be opened. Please try the Training Academy link."));

    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("allTrainingLessonsButton")),
                      Qt::LeftButton);
    QDialog* library = nullptr;
    // The library has to replace the lesson dialog, so the wait covers both its appearance and the
    // other's closing.
    ASSERT_TRUE(waitFor([&] {
        library = openDialog<QDialog>(QStringLiteral("trainingLibraryDialog"));
        return library && openDialog<TrainingLessonDialog>() == nullptr;
    }));
    auto* list = library->findChild<QListWidget*>(QStringLiteral("trainingLessonList"));
    // Fatal, because the lines below dereference row 12. Rows count from zero, so that row is
    // lesson 13.
    ASSERT_EQ(list->count(), 17);
    EXPECT_EQ(list->item(12)->text(), QStringLiteral("Portfolio Performance"));
    // Item views receive mouse events on their viewport, and the item's rectangle is given in
    // viewport coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(12)).center());
    TrainingLessonDialog* chosen = nullptr;
    ASSERT_TRUE(waitFor([&] {
        chosen = openDialog<TrainingLessonDialog>();
        return chosen && openDialog<QDialog>(QStringLiteral("trainingLibraryDialog")) == nullptr;
    }));
    EXPECT_EQ(chosen->lesson().number, 13);
}

} // namespace CORVANE_UNIT_ID
} // namespace
