/*
 * Wraps a one-line or a multi-line editor, chosen once at construction, behind the same calls; one
 * of m_line and m_text is set and the other stays null. Edits go out through save, on Enter or
 * loss of focus, and outside values come in through setValue. m_savedValue sits between the two
 * and tells a real change from a repeat.
 */
#include "features/team_plan/presentation/team_sheet_page/labour_comment_field.h"

#include <QEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace corvane::team_plan {

// --- comment field ------------------------------------------------------------------------------

LabourCommentField::LabourCommentField(const QString& key, const QString& value, bool multiLine, int maximumLength,
                                       const QString& hint, QWidget* parent)
    : QWidget(parent), m_savedValue(value), m_maximumLength(maximumLength) {
    setObjectName(key);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const QString css = QStringLiteral("background: #ffffff; color: #000000; border: 1px solid #000000; border-radius: 4px;");
    if (multiLine) {
        m_text = new QPlainTextEdit(value, this);
        m_text->setPlaceholderText(hint);
        m_text->setStyleSheet(css);
        const int line = m_text->fontMetrics().lineSpacing();
        m_text->setMinimumHeight(line * 2 + 10);
        m_text->setMaximumHeight(line * 5 + 10);
        m_text->installEventFilter(this);
        // The multi-line editor has no length limit of its own, so longer text is cut after the
        // change. With a limit of 400, pasting 450 characters keeps the first 400. setPlainText
        // fires this signal again, but the text then fits and the nested call stops.
        connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
            const QString now = m_text->toPlainText();
            if (now.size() > m_maximumLength) {
                m_text->setPlainText(now.left(m_maximumLength));
                m_text->moveCursor(QTextCursor::End);
            }
        });
        layout->addWidget(m_text);
    } else {
        m_line = new QLineEdit(value, this);
        m_line->setPlaceholderText(hint);
        m_line->setMaxLength(maximumLength);
        m_line->setStyleSheet(css);
        m_line->installEventFilter(this);
        connect(m_line, &QLineEdit::returnPressed, this, [this] { save(); });
        layout->addWidget(m_line);
    }
}

QString LabourCommentField::text() const {
    return m_line ? m_line->text() : m_text->toPlainText();
}

bool LabourCommentField::isEditing() const {
    return (m_line && m_line->hasFocus()) || (m_text && m_text->hasFocus());
}

void LabourCommentField::setEditable(bool enabled) {
    if (m_line) {
        m_line->setEnabled(enabled);
    } else {
        m_text->setEnabled(enabled);
    }
}

void LabourCommentField::setValue(const QString& value) {
    // A value refused during editing is not remembered either, so passing it again after the focus
    // has gone still applies it.
    if (isEditing() || value == m_savedValue) {
        return;
    }
    m_savedValue = value;
    if (m_line) {
        m_line->setText(value);
    } else {
        m_text->setPlainText(value);
    }
}

void LabourCommentField::save() {
    const QString trimmed = text().trimmed();
    if (m_disposed || trimmed == m_savedValue) {
        return;
    }
    // Stored before the signal goes out, so the loss of focus that follows an Enter finds nothing
    // new and does not ask for a second save.
    m_savedValue = trimmed;
    emit saveRequested(trimmed);
}

bool LabourCommentField::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        save();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace corvane::team_plan
