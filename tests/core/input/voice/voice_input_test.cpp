/*
 * Tests dictation from the plain text helpers up to the dialog that the microphone button opens,
 * with a scripted recogniser in place of the platform's. A test installs the recogniser, starts
 * listening through the button or through DeviceVoiceRecognition, then plays words and errors by
 * calling the callbacks the script has stored. The installed recogniser is state shared by the
 * whole process, so the tests that install one put nullptr back when they end. Dialog work
 * finishes on the event loop, so steps that depend on it go through waitFor.
 */
#include "core/input/voice/device_voice_recognition.h"
#include "core/input/voice/voice_input_button.h"

#include "core/async/run_to_completion.h"
#include "core/platform/speech/speech_recogniser.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

// A recogniser that plays what the test tells it to, as the platform's would.
class ScriptedSpeechRecogniser final : public SpeechRecogniser {
public:
    // The answer initialize gives. It is read on each call, so a test can flip it between two
    // attempts.
    bool available = true;
    int cancels = 0;
    // The callbacks stay here after the calls that brought them, so a test can fire them whenever
    // it likes. onResult is empty until listen has run, which also makes it a sign that listening
    // has begun.
    std::function<void(QString)> onError;
    std::function<void(QString)> onStatus;
    std::function<void(QString)> onResult;

    QCoro::Task<bool> initialize(std::function<void(QString)> error, std::function<void(QString)> status) override {
        onError = std::move(error);
        onStatus = std::move(status);
        co_return available;
    }
    QCoro::Task<void> listen(SpeechListenOptions, std::function<void(QString)> result) override {
        onResult = std::move(result);
        // Reported after onResult is stored, so whoever sees "listening" can already send words.
        // The callback comes from initialize, and calling listen first would invoke an empty
        // std::function, which throws.
        onStatus(QStringLiteral("listening"));
        co_return;
    }
    QCoro::Task<void> stop() override {
        // Stopping reports the status only. No final result is sent, so the words that remain are
        // those the test played before.
        onStatus(QStringLiteral("notListening"));
        co_return;
    }
    QCoro::Task<void> cancel() override {
        // Only counts. The stored callbacks still work after a cancel, which lets a test play a
        // result that arrives too late.
        ++cancels;
        co_return;
    }
};

// Runs the event loop in short waits until the condition holds or five seconds pass. The condition
// is evaluated once more at the end, so it must be repeatable, and a change during the last wait
// still counts.
bool waitFor(const std::function<bool()>& done) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done() && elapsed.elapsed() < 5000) {
        QTest::qWait(5);
    }
    return done();
}

TEST(CapitaliseDictationTest, capitalisesTheFirstCasedLetterOnly) {
    // Digits, spaces and punctuation before the first cased letter are passed over: in "3 bags"
    // the b is raised. The emoji row needs whole code points, because its letter takes two QChars
    // and neither half has a case of its own.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("3 bags"), QStringLiteral("3 Bags")},
        {QStringLiteral("123"), QStringLiteral("123")},
        {QStringLiteral("…\"steel beam\""), QStringLiteral("…\"Steel beam\"")},
        {QStringLiteral("éclair base"), QStringLiteral("Éclair base")},
        {QString::fromUcs4(U"\U0001F600 \U00010428x"), QString::fromUcs4(U"\U0001F600 \U00010400x")}, // surrogate pairs
        {QString(), QString()},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(capitaliseDictation(input), expected) << input.toStdString();
    }
}

TEST(InsertDictationTest, insertsAtTheCursorWithSpacesOnlyWhereNeeded) {
    // start and end index the text before the insertion, and cursor indexes the result.
    struct Case {
        const char* name;
        QString text;
        int start;
        int end;
        QString dictated;
        QString expected;
        int cursor;
    };
    // The cursor lands after the dictated words and after a space added behind them: "ab X ef"
    // gives 2 + 1 + 1 + 1 = 5. A start and end of -1 append to the text. The reversed pair 3, 1
    // removes " b" from "a b c", and since a space already follows, only the one in front is
    // added.
    const Case cases[] = {
        {"after a word", QStringLiteral("Check"), 5, 5, QStringLiteral("the drains"), QStringLiteral("Check The drains"), 16},
        {"before a word", QStringLiteral("beam"), 0, 0, QStringLiteral("steel"), QStringLiteral("Steel beam"), 6},
        {"over a selection", QStringLiteral("fix the old pipe now"), 8, 11, QStringLiteral(" new "), QStringLiteral("fix the New pipe now"), 11},
        {"selection touching words", QStringLiteral("abcdef"), 2, 4, QStringLiteral("x"), QStringLiteral("ab X ef"), 5},
        {"no selection", QStringLiteral("Done."), -1, -1, QStringLiteral("next"), QStringLiteral("Done. Next"), 10},
        {"reversed selection", QStringLiteral("a b c"), 3, 1, QStringLiteral("z"), QStringLiteral("a Z c"), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto inserted = insertDictation(c.text, c.start, c.end, c.dictated);
        // Must be an ASSERT, because the lines below dereference the optional.
        ASSERT_TRUE(inserted);
        EXPECT_EQ(inserted->text, c.expected);
        EXPECT_EQ(inserted->cursor, c.cursor);
    }
    // Dictation that is blank after trimming gives no value at all, rather than the old text
    // unchanged.
    EXPECT_FALSE(insertDictation(QStringLiteral("keep"), 4, 4, QStringLiteral("   ")));
}

// Gives each test a new recogniser and a shown window holding one field and its button. The window
// owns both widgets, so the raw pointers need no deletion.
class VoiceInputButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        SpeechRecogniser::install(speech);
        field = new QLineEdit(&window);
        button = new VoiceInputButton(field, &window);
        window.resize(600, 400);
        window.show();
    }
    void TearDown() override {
        SpeechRecogniser::install(nullptr);
        // Delivers the deletions queued by deleteLater now, while the window and the recogniser
        // still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Returns null when no dialog shows up within the time limit, so callers assert on the result
    // before using it.
    QDialog* openDialog() {
        QTest::mouseClick(button, Qt::LeftButton);
        waitFor([&] { return dialog() != nullptr; });
        return dialog();
    }
    QDialog* dialog() {
        // A closed dialog can remain a child of the window until its deletion is processed, so
        // hidden ones are skipped.
        for (auto* d : window.findChildren<QDialog*>(QStringLiteral("voiceInputDialog"))) {
            if (d->isVisible()) {
                return d;
            }
        }
        return nullptr;
    }
    // The name must belong to a label in the dialog, since the result of findChild is dereferenced
    // straight away.
    QString shown(QDialog* d, const char* name) { return d->findChild<QLabel*>(QString::fromLatin1(name))->text(); }
    QPushButton* buttonOf(QDialog* d, const char* name) { return d->findChild<QPushButton*>(QString::fromLatin1(name)); }

    // Declared before the window, so it is destroyed after the window and the dialogs inside it.
    std::shared_ptr<ScriptedSpeechRecogniser> speech = std::make_shared<ScriptedSpeechRecogniser>();
    QWidget window;
    QLineEdit* field;
    VoiceInputButton* button;
};

TEST_F(VoiceInputButtonTest, partialResultsReplaceTheTranscriptAndUseTextInsertsIt) {
    field->setText(QStringLiteral("Check"));
    field->setCursorPosition(5);
    QDialog* d = openDialog();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(waitFor([&] { return shown(d, "voiceStatus") == QStringLiteral("Listening…"); }));
    EXPECT_EQ(shown(d, "voiceTranscript"), QStringLiteral("Your words will appear here."));
    EXPECT_FALSE(buttonOf(d, "useTextButton")->isEnabled());
    // Each result carries everything heard so far, so the second replaces the first instead of
    // being added to it.
    speech->onResult(QStringLiteral("the"));
    speech->onResult(QStringLiteral("the drains"));
    EXPECT_EQ(shown(d, "voiceTranscript"), QStringLiteral("The drains"));
    QTest::mouseClick(buttonOf(d, "stopButton"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return shown(d, "voiceStatus") == QStringLiteral("Review your text before adding it."); }));
    EXPECT_TRUE(buttonOf(d, "tryAgainButton")->isVisible());
    EXPECT_TRUE(buttonOf(d, "useTextButton")->isEnabled());
    QTest::mouseClick(buttonOf(d, "useTextButton"), Qt::LeftButton);
    // Checked before the next wait, because running the event loop may delete the closed dialog.
    EXPECT_FALSE(d->isVisible());
    // The outcome is ignored on purpose: after a timeout the comparison below fails and prints the
    // text that was found.
    waitFor([&] { return field->text() == QStringLiteral("Check The drains"); });
    EXPECT_EQ(field->text(), QStringLiteral("Check The drains"));
    EXPECT_EQ(field->cursorPosition(), 16);
    EXPECT_GE(speech->cancels, 1) << "closing the dialog cancels its recognition";
}

TEST_F(VoiceInputButtonTest, anUnavailableRecogniserAndListeningErrorsShowTheirMessages) {
    speech->available = false;
    QDialog* d = openDialog();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(waitFor([&] { return !shown(d, "voiceMessage").isEmpty(); }));
    EXPECT_EQ(shown(d, "voiceMessage"), QStringLiteral("Speech recognition is unavailable. Check microphone and speech permissions "
                                                       "in your device settings. You can also use keyboard dictation."));
    // Only initialize reads this flag, so the loop below passes only if Try again initialises the
    // recogniser anew.
    speech->available = true;
    const std::pair<QString, QString> errors[] = {
        {QStringLiteral("error_permission"), QStringLiteral("Allow microphone and speech recognition access for Corvane in your device settings, then try again.")},
        {QStringLiteral("error_speech_timeout"), QStringLiteral("No speech was detected. Tap Try again when you are ready.")},
        {QStringLiteral("error_network"), QStringLiteral("Dictation stopped. You can use the text below or try again.")},
    };
    for (const auto& [error, message] : errors) {
        QTest::mouseClick(buttonOf(d, "tryAgainButton"), Qt::LeftButton);
        // Words may be played only once the new attempt listens, as listen replaces onResult.
        ASSERT_TRUE(waitFor([&] { return shown(d, "voiceStatus") == QStringLiteral("Listening…"); }));
        speech->onResult(QStringLiteral("so far"));
        speech->onError(error);
        EXPECT_EQ(shown(d, "voiceMessage"), message);
        EXPECT_EQ(shown(d, "voiceTranscript"), QStringLiteral("So far")) << "the words so far stay usable";
    }
    // Cancel leaves the field empty even though "So far" was on display.
    QTest::mouseClick(buttonOf(d, "cancelButton"), Qt::LeftButton);
    EXPECT_EQ(field->text(), QString());
}

TEST(VoiceInputButtonManyLinesTest, dictationReplacesTheSelectionOfAMultiLineField) {
    auto speech = std::make_shared<ScriptedSpeechRecogniser>();
    SpeechRecogniser::install(speech);
    QWidget window;
    auto* notes = new QPlainTextEdit(&window);
    auto* button = new VoiceInputButton(notes, &window);
    window.resize(600, 400);
    window.show();
    notes->setPlainText(QStringLiteral("Site clear\nskip full"));
    // textCursor returns a copy, so the selection takes effect only through setTextCursor. "Site
    // clear" and its line break fill 11 positions and "skip " five more, so 16 to 20 covers
    // "full".
    QTextCursor selection = notes->textCursor();
    selection.setPosition(16);
    selection.setPosition(20, QTextCursor::KeepAnchor);
    notes->setTextCursor(selection);
    QTest::mouseClick(button, Qt::LeftButton);
    QDialog* dialog = nullptr;
    ASSERT_TRUE(waitFor([&] { return (dialog = window.findChild<QDialog*>(QStringLiteral("voiceInputDialog"))) != nullptr; }));
    ASSERT_TRUE(waitFor([&] { return static_cast<bool>(speech->onResult); }));
    speech->onResult(QStringLiteral("booked for collection"));
    auto* use = dialog->findChild<QPushButton*>(QStringLiteral("useTextButton"));
    ASSERT_TRUE(waitFor([&] { return use->isEnabled(); }));
    QTest::mouseClick(use, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return notes->toPlainText() == QStringLiteral("Site clear\nskip Booked for collection"); }))
        << notes->toPlainText().toStdString();
    // The selection began at 16 and "Booked for collection" has 21 characters, which gives 37.
    EXPECT_EQ(notes->textCursor().position(), 37);
    // setPlainText cleared the undo history, so the dictation is all there is to undo.
    notes->undo();
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("Site clear\nskip full")) << "one undo takes the dictation back";
    SpeechRecogniser::install(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(DeviceVoiceRecognitionTest, startingASecondRecognitionCancelsTheFirstAndDropsItsResults) {
    auto speech = std::make_shared<ScriptedSpeechRecogniser>();
    SpeechRecogniser::install(speech);
    // Declared before the recognitions whose callbacks refer to them, so the lists outlive both.
    QStringList firstHeard;
    QStringList secondHeard;
    DeviceVoiceRecognition first;
    DeviceVoiceRecognition second;
    ASSERT_TRUE(async::runToCompletion(first.start([](QString) {}, [](bool) {}, [&](QString words) { firstHeard << words; })));
    // Copied now, because the second start overwrites the recogniser's onResult.
    const auto firstResults = speech->onResult;
    ASSERT_TRUE(async::runToCompletion(second.start([](QString) {}, [](bool) {}, [&](QString words) { secondHeard << words; })));
    EXPECT_EQ(speech->cancels, 1);
    // Plays a result into the first recognition's old callback after it has lost the recogniser.
    // It must not reach firstHeard.
    firstResults(QStringLiteral("late"));
    speech->onResult(QStringLiteral("fresh"));
    EXPECT_TRUE(firstHeard.isEmpty());
    EXPECT_EQ(secondHeard, QStringList{QStringLiteral("fresh")});
    async::runToCompletion(first.cancel());
    EXPECT_EQ(speech->cancels, 1) << "a recognition that no longer holds the recogniser cancels nothing";
    SpeechRecogniser::install(nullptr);
}

TEST(UnavailableSpeechRecogniserTest, reportsUnavailable) {
    UnavailableSpeechRecogniser recogniser;
    EXPECT_FALSE(async::runToCompletion(recogniser.initialize([](QString) {}, [](QString) {})));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
