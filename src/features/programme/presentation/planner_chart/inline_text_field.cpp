/*
 * Wraps a QPlainTextEdit as a field whose text, despite the multi-line editor, holds no line
 * breaks once the user's change has been handled. A change by the user runs through the
 * textChanged handler: breaks are joined, the optional controller is updated, then textEdited is
 * sent. Text set by the code goes through showText, which mutes that handler. Enter and focus
 * changes arrive through an event filter on the editor, which decides when commit reports. The
 * height follows the wrapped text up to the allowed number of lines.
 */
#include "features/programme/presentation/planner_chart/inline_text_field.h"

#include "features/programme/presentation/planner_chart/programme_row_rules.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace corvane::programme {

namespace {

// Each run of line breaks as one space.
QString withoutLineBreaks(const QString& text) {
    // The "+" takes a whole run as one match, so "a\r\n\r\nb" becomes "a b" and not "a" and "b"
    // with four spaces between them.
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]+"));
    QString joined = text;
    joined.replace(breaks, QStringLiteral(" "));
    return joined;
}

} // namespace

// An equal text stops here, so a field and its controller can write to each other without a loop
// of signals.
void InlineTextController::setText(const QString& text) {
    if (text == m_text) {
        return;
    }
    m_text = text;
    emit textChanged(m_text);
}

InlineTextField::InlineTextField(const InlineTextFieldInputs& inputs, QWidget* parent,
                                 InlineTextController* controller)
    : QWidget(parent), m_inputs(inputs), m_editor(new QPlainTextEdit(this)), m_controller(controller) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 0, 6, 0);
    layout->addWidget(m_editor, 0, Qt::AlignVCenter);
    m_editor->setObjectName(QStringLiteral("inline-text-editor"));
    m_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_editor->setTabChangesFocus(true);
    m_editor->installEventFilter(this);
    // A controller's text wins over the initial text, so a new field picks up what was typed in an
    // earlier one.
    showText(m_controller ? m_controller->text() : inputs.initialText);
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
        if (m_showingText) {
            return;
        }
        QString typed = m_editor->toPlainText();
        if (const QString joined = withoutLineBreaks(typed); joined != typed) {
            typed = joined;
            // setPlainText puts the cursor at the start, so its position is read first and set
            // again after. The joined text can be shorter: in "a\n\nb" the end is 4, while "a b"
            // ends at 3, so the position is capped to stay valid.
            const int position = int(m_editor->textCursor().position());
            showText(typed);
            QTextCursor cursor = m_editor->textCursor();
            cursor.setPosition(std::min(position, int(typed.size())));
            m_editor->setTextCursor(cursor);
        }
        if (m_controller) {
            m_controller->setText(typed);
        }
        emit textEdited(typed);
    });
    // Wrapping depends on the width as well as on the text, so the height follows the document's
    // size and not just typing.
    connect(m_editor->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &InlineTextField::fitHeight);
    if (m_controller) {
        connect(m_controller, &InlineTextController::textChanged, this, [this](const QString& text) {
            // The field that was typed in gets its own text back here. Setting it again would move
            // the cursor to the start, so just another field on the same controller is rewritten.
            if (text != m_editor->toPlainText()) {
                showText(text);
            }
        });
    }
    applyLook();
}

void InlineTextField::setInputs(const InlineTextFieldInputs& inputs, bool restart) {
    // Compared before m_inputs is replaced, or the old initial text would be lost and no change
    // would be found.
    const bool newText = restart || inputs.initialText != m_inputs.initialText;
    m_inputs = inputs;
    if (newText && !m_controller && !m_editor->hasFocus()) {
        showText(inputs.initialText);
    }
    applyLook();
}

QString InlineTextField::text() const {
    return m_editor->toPlainText();
}

// The editor sends textChanged during setPlainText, so the flag covers exactly that call and the
// text is not reported as typed.
void InlineTextField::showText(const QString& text) {
    m_showingText = true;
    m_editor->setPlainText(text);
    m_showingText = false;
}

void InlineTextField::applyLook() {
    const bool oneLine = m_inputs.maxLines <= 1;
    m_editor->setPlaceholderText(m_inputs.hint);
    m_editor->setEnabled(m_inputs.enabled);
    m_editor->setLineWrapMode(oneLine ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    QFont font = m_editor->font();
    font.setPixelSize(13);
    font.setWeight(m_inputs.bold ? QFont::Black : QFont::Bold);
    m_editor->setFont(font);
    const int vertical = oneLine ? 8 : 5;
    m_editor->document()->setDocumentMargin(0);
    fitHeight();
    const QColor fill = m_inputs.fill.value_or(m_inputs.enabled ? QColor(Qt::white) : QColor::fromRgba(0xFFF8FAFC));
    const QColor resting = m_inputs.restingBorder.value_or(QColor(Qt::transparent));
    // HexArgb keeps the alpha, so a transparent fill is written as #00000000 and not as solid
    // black.
    m_editor->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: %1; color: #111827; border: 1px solid %2; border-radius: 7px;"
                       " padding: %3px 8px %3px 8px; }"
                       "QPlainTextEdit:focus { border: 1.5px solid #6C63FF; }")
            .arg(fill.name(QColor::HexArgb), resting.name(QColor::HexArgb))
            .arg(vertical));
}

// The vertical padding here must match the one applyLook writes into the style sheet. With
// maxLines 2, a text wrapping to three lines is held at two: a line spacing of 16 gives 16 * 2 + 2
// * 5 + 3 = 45 px. The inner max keeps the clamp's upper bound from falling below 1.
void InlineTextField::fitHeight() {
    // Between one line and the most lines, as many as the text takes; with the plain text layout
    // the document's height is its number of lines.
    const int vertical = m_inputs.maxLines <= 1 ? 8 : 5;
    const int taken = int(std::ceil(m_editor->document()->documentLayout()->documentSize().height()));
    const int lines = std::clamp(taken, 1, std::max(1, m_inputs.maxLines));
    m_editor->setFixedHeight(QFontMetrics(m_editor->font()).lineSpacing() * lines + 2 * vertical + 3);
}

// Reports a text once per stay in the field. Enter on "Dig" reports it, and the loss of focus that
// follows finds "Dig" already committed and stays silent. An empty optional equals no text, so the
// first commit is reported even when the text is empty.
void InlineTextField::commit() {
    const QString text = m_editor->toPlainText();
    if (m_committedText == text) {
        return;
    }
    // Set before the report: an owner that opens a dialog takes the focus away meanwhile.
    m_committedText = text;
    emit committed(text);
}

bool InlineTextField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_editor) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            if (enter) {
                commit();
                m_editor->clearFocus();
                // Taking the key here keeps the editor from inserting a line break.
                return true;
            }
            break;
        }
        case QEvent::FocusIn:
            // A new stay in the field starts with nothing committed, so the same text can be
            // reported again.
            m_committedText.reset();
            if (isPlaceholderName(m_editor->toPlainText())) {
                showText(QString());
            }
            break;
        case QEvent::FocusOut:
            if (m_inputs.commitOnFocusLoss) {
                commit();
            }
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace corvane::programme
