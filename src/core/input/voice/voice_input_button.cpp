/*
 * Carries dictation from a click on the button to words in the field. The click starts dictate(),
 * which opens the dialog and begins recognition; the recogniser's callbacks change the dialog's
 * state and refresh() redraws from it. On acceptance the transcript is copied out by a finished
 * handler, merged by insertDictation() and written back to the field. The coroutines can outlive
 * the widgets they work on, so they hold QPointer guards and test them after awaiting, while a
 * shared pointer keeps the recognition alive.
 */
#include "core/input/voice/voice_input_button.h"

#include "core/async/tasks.h"
#include "core/input/voice/device_voice_recognition.h"
#include "core/theme/portal_theme.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

#include <memory>

namespace corvane {
namespace {

// Drives one recognition and shows its words; closes with the accepted transcript or nothing.
class VoiceInputDialog : public QDialog {
public:
    // Builds and wires the widgets but does not start the recogniser; begin() has to be called for
    // that.
    VoiceInputDialog(std::shared_ptr<DeviceVoiceRecognition> recognition, QWidget* parent)
        : QDialog(parent), m_recognition(std::move(recognition)) {
        setObjectName(QStringLiteral("voiceInputDialog"));
        setWindowTitle(QStringLiteral("Voice input"));
        setFixedWidth(440);
        auto* outer = new QVBoxLayout(this);
        auto* scroll = new QScrollArea(this);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* content = new QWidget(scroll);
        auto* layout = new QVBoxLayout(content);
        auto* title = new QLabel(QStringLiteral("🎤 Voice input"), content);
        title->setStyleSheet(QStringLiteral("font-weight: 700;"));
        layout->addWidget(title);
        m_status = new QLabel(content);
        m_status->setObjectName(QStringLiteral("voiceStatus"));
        layout->addWidget(m_status);
        m_message = new QLabel(content);
        m_message->setObjectName(QStringLiteral("voiceMessage"));
        m_message->setWordWrap(true);
        layout->addWidget(m_message);
        m_transcript = new QLabel(content);
        m_transcript->setObjectName(QStringLiteral("voiceTranscript"));
        m_transcript->setMinimumHeight(120);
        m_transcript->setWordWrap(true);
        m_transcript->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_transcript->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(m_transcript);
        scroll->setWidget(content);
        // The texts stand on the dialog's own ground, in its text colour.
        content->setAutoFillBackground(false);
        scroll->viewport()->setAutoFillBackground(false);
        outer->addWidget(scroll);

        auto* actions = new QHBoxLayout;
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
        cancel->setObjectName(QStringLiteral("cancelButton"));
        m_stop = new QPushButton(QStringLiteral("Stop"), this);
        m_stop->setObjectName(QStringLiteral("stopButton"));
        m_retry = new QPushButton(QStringLiteral("Try again"), this);
        m_retry->setObjectName(QStringLiteral("tryAgainButton"));
        m_use = new QPushButton(QStringLiteral("Use text"), this);
        m_use->setObjectName(QStringLiteral("useTextButton"));
        m_use->setDefault(true);
        actions->addWidget(cancel);
        actions->addStretch(1);
        actions->addWidget(m_stop);
        actions->addWidget(m_retry);
        actions->addWidget(m_use);
        outer->addLayout(actions);

        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        connect(m_stop, &QPushButton::clicked, this, [this] { fireAndForget(stopListening(QPointer<VoiceInputDialog>(this), m_recognition)); });
        connect(m_retry, &QPushButton::clicked, this, [this] { begin(); });
        connect(m_use, &QPushButton::clicked, this, &QDialog::accept);
        // finished is emitted for accept and reject alike, so the recogniser is released however
        // the dialog is closed.
        connect(this, &QDialog::finished, this, [this] { fireAndForget(m_recognition->cancel()); });
        // Has to come last, since it writes through the label and button pointers assigned above.
        refresh();
    }

    // Serves both the first start and Try again. The transcript is left alone, so after a retry
    // the earlier words stay visible and usable until a new result replaces them.
    void begin() {
        m_starting = true;
        m_messageText.clear();
        refresh();
        fireAndForget(startListening(QPointer<VoiceInputDialog>(this), m_recognition));
    }

    QString transcript() const { return m_transcriptText; }

private:
    // Static, with its state passed by value, so the coroutine frame owns the guard and a share of
    // the recognition. It can then resume after the dialog is deleted without touching a dead
    // object.
    static QCoro::Task<void> startListening(QPointer<VoiceInputDialog> self, std::shared_ptr<DeviceVoiceRecognition> recognition) {
        std::function<void(QString)> onError = [self](QString error) {
            if (self) {
                self->onError(error);
            }
        };
        std::function<void(bool)> onListening = [self](bool listening) {
            if (self) {
                self->m_listening = listening;
                self->refresh();
            }
        };
        std::function<void(QString)> onText = [self](QString words) {
            if (self) {
                // A result replaces the earlier text instead of being appended to it.
                self->m_transcriptText = capitaliseDictation(words);
                self->refresh();
            }
        };
        // Keeps three outcomes apart: empty when start() threw, false when it declined, true when
        // listening began. The first two get different messages below.
        std::optional<bool> started;
        try {
            started = co_await recognition->start(onError, onListening, onText);
        } catch (...) {
        }
        if (!self) {
            co_return;
        }
        if (!started.has_value()) {
            self->m_messageText = QStringLiteral("Could not start dictation. Check your microphone and speech permissions, then try again.");
        } else if (!*started) {
            self->m_messageText = QStringLiteral("Speech recognition is unavailable. Check microphone and speech permissions in "
                                                 "your device settings. You can also use keyboard dictation.");
        }
        // Cleared on failure as well as on success; otherwise the status would stay at the
        // starting text and Try again would remain hidden.
        self->m_starting = false;
        self->refresh();
    }

    // Clears the listening state itself once stop() returns, so Stop disappears even if no status
    // callback follows.
    static QCoro::Task<void> stopListening(QPointer<VoiceInputDialog> self, std::shared_ptr<DeviceVoiceRecognition> recognition) {
        co_await recognition->stop();
        if (self) {
            self->m_listening = false;
            self->refresh();
        }
    }

    // Chooses a message by case-sensitive substring, testing for permission problems first. An
    // error containing "no_match" gets the no-speech text, and one that matches nothing gets the
    // general text. The transcript is kept, so words already heard can still be used.
    void onError(const QString& error) {
        m_listening = false;
        if (error.contains(QStringLiteral("permission")) || error.contains(QStringLiteral("allowed"))) {
            m_messageText = QStringLiteral("Allow microphone and speech recognition access for Corvane in your device settings, then try again.");
        } else if (error.contains(QStringLiteral("no_match")) || error.contains(QStringLiteral("timeout"))) {
            m_messageText = QStringLiteral("No speech was detected. Tap Try again when you are ready.");
        } else {
            m_messageText = QStringLiteral("Dictation stopped. You can use the text below or try again.");
        }
        refresh();
    }

    // The one place where state becomes visible: code that changes a state field calls this
    // afterwards instead of touching the widgets. Starting takes precedence over listening in the
    // status line.
    void refresh() {
        m_status->setText(m_starting    ? QStringLiteral("Starting microphone…")
                          : m_listening ? QStringLiteral("Listening…")
                                        : QStringLiteral("Review your text before adding it."));
        m_message->setText(m_messageText);
        // The amber moved just far enough to read on the dialog's ground in its theme.
        m_message->setStyleSheet(
            QStringLiteral("color: %1;").arg(PortalTheme::readableOnWindow(QColor(0xB4, 0x53, 0x09), this).name()));
        m_message->setVisible(!m_messageText.isEmpty());
        const bool empty = m_transcriptText.isEmpty();
        m_transcript->setText(empty ? QStringLiteral("Your words will appear here.") : m_transcriptText);
        // A field's white under the field's text colour, whatever the dialog's ground.
        m_transcript->setStyleSheet(QStringLiteral("background: #FFFFFF; border: %1; border-radius: 8px; padding: 8px; color: %2;")
                                        .arg(m_listening ? QStringLiteral("2px solid #6C63FF") : QStringLiteral("1px solid #CBD5E1"),
                                             empty ? QStringLiteral("#667085") : QStringLiteral("palette(text)")));
        m_stop->setVisible(m_listening);
        // Stop and Try again are never shown together, and while starting, before listening is
        // reported, neither is.
        m_retry->setVisible(!m_listening && !m_starting);
        // Uses the same trimmed test as insertDictation(), so a whitespace-only transcript cannot
        // be accepted with this button.
        m_use->setEnabled(!m_transcriptText.trimmed().isEmpty());
    }

    std::shared_ptr<DeviceVoiceRecognition> m_recognition;
    // True from construction, so the constructor's refresh() already shows the starting text and
    // hides Try again.
    bool m_starting = true;
    bool m_listening = false;
    QString m_transcriptText;
    QString m_messageText;
    QLabel* m_status;
    QLabel* m_message;
    QLabel* m_transcript;
    QPushButton* m_stop;
    QPushButton* m_retry;
    QPushButton* m_use;
};

} // namespace

QString capitaliseDictation(const QString& text) {
    // Works on whole code points, so a letter stored as a surrogate pair is changed as one unit.
    const QList<uint> points = text.toUcs4();
    for (qsizetype i = 0; i < points.size(); ++i) {
        const char32_t point = points[i];
        // Digits, spaces and punctuation have equal upper and lower forms and are passed over: "12
        // eggs" becomes "12 Eggs". Text without any cased letter is returned unchanged.
        if (QChar::toUpper(point) != QChar::toLower(point)) {
            QList<uint> changed = points;
            changed[i] = QChar::toUpper(point);
            return QString::fromUcs4(reinterpret_cast<const char32_t*>(changed.constData()), changed.size());
        }
    }
    return text;
}

std::optional<DictationInsertion> insertDictation(const QString& text, int selectionStart, int selectionEnd,
                                                  const QString& dictated) {
    // Outer whitespace is dropped first, so the spacing depends only on the neighbours tested
    // below.
    const QString words = dictated.trimmed();
    if (words.isEmpty()) {
        return std::nullopt;
    }
    int start = std::min(selectionStart, selectionEnd);
    int end = std::max(selectionStart, selectionEnd);
    // One negative end discards the whole selection: both ends move to the end of the text and
    // nothing is replaced.
    if (start < 0 || end < 0) {
        start = end = int(text.size());
    }
    // Ends past the text are pulled back to its length, which keeps the split below within range.
    start = std::min(start, int(text.size()));
    end = std::min(end, int(text.size()));
    const QString before = text.left(start);
    const QString after = text.mid(end);
    const QString lead = !before.isEmpty() && !before.back().isSpace() ? QStringLiteral(" ") : QString();
    const QString trail = !after.isEmpty() && !after.front().isSpace() ? QStringLiteral(" ") : QString();
    const QString inserted = lead + capitaliseDictation(words) + trail;
    // The cursor lands after the added trailing space. With "ab", both ends at 1 and "x" dictated,
    // the result is "a X b" with the cursor at 4, just before the b.
    return DictationInsertion{before + inserted + after, int(before.size() + inserted.size())};
}

// Each constructor sets one of the two field pointers and leaves the other null, which is how
// dictate() picks its way of inserting.
VoiceInputButton::VoiceInputButton(QLineEdit* field, QWidget* parent) : QToolButton(parent), m_field(field) {
    setUp();
}

VoiceInputButton::VoiceInputButton(QPlainTextEdit* field, QWidget* parent) : QToolButton(parent), m_textField(field) {
    setUp();
}

void VoiceInputButton::setUp() {
    setObjectName(QStringLiteral("voiceInputButton"));
    setText(QStringLiteral("🎤"));
    setToolTip(QStringLiteral("Voice input"));
    connect(this, &QToolButton::clicked, this, [this] { fireAndForget(dictate()); });
}

QCoro::Task<void> VoiceInputButton::dictate() {
    // The button and its field can be destroyed while the dialog is open, so they are watched from
    // here and not reached through members after the await.
    QPointer<VoiceInputButton> self(this);
    QPointer<QLineEdit> field(m_field);
    QPointer<QPlainTextEdit> textField(m_textField);
    QPointer<VoiceInputDialog> dialog(new VoiceInputDialog(std::make_shared<DeviceVoiceRecognition>(), window()));
    // Taken as the dialog closes (connected before the await): it may be gone by the time this resumes.
    auto transcriptShared = std::make_shared<QString>();
    VoiceInputDialog* shown = dialog.data();
    // The raw pointer is good here because the dialog itself is emitting the signal. With the
    // button as context, the connection ends if the button is destroyed first.
    connect(shown, &QDialog::finished, this, [transcriptShared, shown](int result) {
        if (result == QDialog::Accepted) {
            *transcriptShared = shown->transcript();
        }
    });
    // open() returns at once, unlike exec(), so recognition can begin on the next line while the
    // dialog is showing.
    dialog->open();
    dialog->begin();
    // Deleted here, not on close: a dialog deleted before this resumes would never resume it.
    co_await qCoro(shown, &QDialog::finished);
    if (dialog) {
        dialog->deleteLater();
    }
    const QString transcript = *transcriptShared;
    // A rejected dialog leaves the shared string empty, so cancelling ends here with the field
    // untouched.
    if (!self || transcript.trimmed().isEmpty()) {
        co_return;
    }
    if (textField) {
        // The selection is read after the dialog has closed, so it matches the text it is applied
        // to.
        QTextCursor cursor = textField->textCursor();
        const auto insertion =
            insertDictation(textField->toPlainText(), cursor.selectionStart(), cursor.selectionEnd(), transcript);
        if (insertion) {
            // One edit of the document, so a single undo takes the dictation back.
            QTextCursor whole(textField->document());
            whole.beginEditBlock();
            whole.select(QTextCursor::Document);
            whole.insertText(insertion->text);
            whole.endEditBlock();
            // Replacing the document displaces the old cursor. setPosition() moves the anchor too,
            // so no selection is left behind.
            cursor.setPosition(insertion->cursor);
            textField->setTextCursor(cursor);
        }
        co_return;
    }
    if (!field) {
        co_return;
    }
    // QLineEdit reports -1 when nothing is selected; the cursor position then stands for an empty
    // selection. Three characters selected from 4 give 4 and 7.
    int start = field->selectionStart();
    int end = start < 0 ? -1 : start + int(field->selectedText().size());
    if (start < 0) {
        start = end = field->cursorPosition();
    }
    const auto insertion = insertDictation(field->text(), start, end, transcript);
    if (insertion) {
        field->setText(insertion->text);
        // Set after the text, because setText() moves the cursor to the end.
        field->setCursorPosition(insertion->cursor);
    }
}

} // namespace corvane
