/*
 * Provides the input widgets of the submission form: a choice, a text, a number, a date and a
 * section that opens and closes. The inputs show a starting value and pass what the user enters to
 * a callback; they do not write to the event themselves. The date field only displays what setDate
 * gives it and acts as a button for its owner. A section builds its content on opening and deletes
 * it on closing, so whatever is entered there has to be stored through the callbacks to survive.
 */
#include "features/delay_logs/presentation/eot_application_fields.h"

#include "features/delay_logs/domain/delay_log_date_text.h"
#include "features/delay_logs/presentation/delay_log_colours.h"
#include "features/delay_logs/presentation/delay_log_glyphs.h"
#include "features/delay_logs/presentation/delay_log_widgets.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::delay_logs {

namespace {

constexpr int kFieldLabelSize = 12;

QLabel* submissionFieldLabel(const QString& text) {
    auto* label = delayText(QStringLiteral("submissionFieldLabel"), text, kFieldLabelSize, true, delayTitleColour());
    label->setWordWrap(false);
    return label;
}

QLabel* submissionHelperLine(const QString& text) {
    return delayText(QStringLiteral("submissionFieldHelper"), text, 11, false, delayMutedColour());
}

// The label in bold just above its field, so it stays visible whatever the field holds; the
// helper line under it.
QVBoxLayout* labelledColumn(QWidget* owner, QLabel* label, QWidget* field, const QString& helper) {
    // The layout is installed on the owner, which thereby becomes the parent of the label, the
    // field and the helper line.
    auto* column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(label);
    column->addWidget(field);
    if (!helper.isEmpty()) {
        column->addWidget(submissionHelperLine(helper));
    }
    // A row is as high as its tallest field: the others keep their inputs under their labels.
    column->addStretch(1);
    return column;
}

// Between two and `maximumLines` lines high as its text grows (one line when `maximumLines` is 1).
class GrowingTextEdit : public QPlainTextEdit {
public:
    // Raising the maximum to at least 2 keeps the lower bound of the clamp in fitHeight from
    // passing the upper one, which std::clamp does not allow.
    GrowingTextEdit(const QString& text, int maximumLines) : QPlainTextEdit(text), m_maximumLines(std::max(2, maximumLines)) {
        // Tab moves on to the next field instead of typing a tab character.
        setTabChangesFocus(true);
        connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this, [this] { fitHeight(); });
        fitHeight();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QPlainTextEdit::resizeEvent(event);
        // A new width wraps the text differently, so the number of lines may change although the
        // text did not.
        fitHeight();
    }

private:
    void fitHeight() {
        int lines = 0;
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
            // Wrapped lines count one by one. A block not laid out yet reports 0 lines and is
            // counted as 1.
            lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
        }
        const int shown = std::clamp(lines, 2, m_maximumLines);
        // With a limit of 4, seven lines show as 4 and the rest scrolls. At 16 px a line, a
        // document margin of 4 and a frame of 1, that is 64 + 8 + 2 + 8 = 82 px.
        const int height = shown * fontMetrics().lineSpacing() + int(document()->documentMargin() * 2) + frameWidth() * 2 + 8;
        // Changing the height causes a resize that calls this again; the check ends it there.
        if (height != this->height()) {
            setFixedHeight(height);
        }
    }

    int m_maximumLines;
};

// A line edit drawing `prefix` before the typed text.
class PrefixedLineEdit : public QLineEdit {
public:
    PrefixedLineEdit(const QString& text, QString prefix) : QLineEdit(text), m_prefix(std::move(prefix)) {
        if (!m_prefix.isEmpty()) {
            // Typed text starts after the prefix. The prefix is only painted, so text() returns
            // what was typed without it.
            setTextMargins(fontMetrics().horizontalAdvance(m_prefix) + 2, 0, 0, 0);
        }
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        // The base class paints first, since its background would otherwise cover the prefix.
        QLineEdit::paintEvent(event);
        if (m_prefix.isEmpty()) {
            return;
        }
        QStyleOptionFrame option;
        initStyleOption(&option);
        const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
        QPainter painter(this);
        painter.setPen(delayMutedColour());
        // The left text margin is the prefix's width plus 2, so a prefix 10 px wide gets a box of
        // 12 px, starting 2 px into the contents.
        painter.drawText(QRect(contents.left() + 2, contents.top(), textMargins().left(), contents.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, m_prefix);
    }

private:
    QString m_prefix;
};

// A press area drawn only by what its layout holds (a push button would fix its own height).
class SectionHeaderButton : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;

protected:
    void paintEvent(QPaintEvent*) override {}
};

} // namespace

SubmissionChoiceField::SubmissionChoiceField(const QString& objectName, const QString& label, const QString& value,
                                             const QStringList& choices, std::function<void(const QString&)> onPicked, QWidget* parent)
    : QWidget(parent) {
    setObjectName(objectName);
    m_combo = new QComboBox;
    m_combo->setObjectName(objectName + QStringLiteral("Choice"));
    m_combo->addItems(choices);
    // The width follows a fixed number of characters, so one long choice does not widen the form.
    m_combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_combo->setMinimumContentsLength(8);
    // Matched exactly apart from spaces at the ends. A value that is not among the choices shows
    // the first one, so shownValue() can differ from what is stored.
    const qsizetype stored = choices.indexOf(value.trimmed());
    m_combo->setCurrentIndex(stored >= 0 ? int(stored) : 0);
    // Only a pick writes: a stored value outside the choices stays until the user picks one.
    connect(m_combo, &QComboBox::activated, this, [this, onPicked = std::move(onPicked)](int index) {
        if (onPicked) {
            onPicked(m_combo->itemText(index));
        }
    });
    labelledColumn(this, submissionFieldLabel(label), m_combo, {});
}

QString SubmissionChoiceField::shownValue() const {
    return m_combo->currentText();
}

SubmissionTextField::SubmissionTextField(const QString& key, const QString& suffix, const QString& label, const QString& text,
                                         const QString& hint, const QString& helper, int lines,
                                         std::function<void(const QString&)> onChanged, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("submissionField") + suffix);
    // The object name carries only the suffix, while this property joins key and suffix, so fields
    // with the same suffix but different keys can be told apart.
    setProperty("fieldKey", key + suffix);
    QWidget* input = nullptr;
    // One of the two inputs is created and the other pointer stays null, which text() relies on.
    // With lines at 4 the field grows from two to four lines.
    if (lines <= 1) {
        m_line = new QLineEdit(text);
        m_line->setPlaceholderText(hint);
        // textChanged also fires when code sets the text, unlike textEdited in the number field.
        // onChanged is called unchecked, so it must not be empty.
        connect(m_line, &QLineEdit::textChanged, this, [onChanged](const QString& typed) { onChanged(typed); });
        input = m_line;
    } else {
        m_lines = new GrowingTextEdit(text, lines);
        m_lines->setPlaceholderText(hint);
        // Connected after the text is set: the opening text is not a change.
        connect(m_lines, &QPlainTextEdit::textChanged, this, [this, onChanged] { onChanged(m_lines->toPlainText()); });
        input = m_lines;
    }
    input->setObjectName(objectName() + QStringLiteral("Input"));
    labelledColumn(this, submissionFieldLabel(label), input, helper);
}

QString SubmissionTextField::text() const {
    return m_line ? m_line->text() : m_lines->toPlainText();
}

SubmissionNumberField::SubmissionNumberField(const QString& key, const QString& suffix, const QString& label, const QString& text,
                                             const QString& hint, const QString& prefix, std::function<void(const QString&)> onEdited,
                                             QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("submissionField") + suffix);
    setProperty("fieldKey", key + suffix);
    m_edit = new PrefixedLineEdit(text, prefix);
    m_edit->setObjectName(objectName() + QStringLiteral("Input"));
    m_edit->setPlaceholderText(hint);
    // A hint for on-screen keyboards only: letters can still be typed, and the dialog checks the
    // text on saving.
    m_edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // textEdited fires only for the user's typing, so text set by code is not reported back as an
    // edit.
    connect(m_edit, &QLineEdit::textEdited, this, [onEdited](const QString& typed) { onEdited(typed); });
    m_label = submissionFieldLabel(label);
    labelledColumn(this, m_label, m_edit, {});
}

void SubmissionNumberField::setLabel(const QString& label) {
    m_label->setText(label);
}

// The dialog names the field with this text when it refuses a number, so a label changed by
// setLabel shows up there too.
QString SubmissionNumberField::label() const {
    return m_label->text();
}

SubmissionDateField::SubmissionDateField(const QString& objectName, const QString& label, QWidget* parent) : QPushButton(parent) {
    setObjectName(objectName);
    setProperty("buttonKind", QStringLiteral("outlined"));
    setCursor(Qt::PointingHandCursor);
    // The button has no text of its own, only labels inside it, so a screen reader needs the name
    // set here.
    setAccessibleName(label);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(10);
    m_icon = new QLabel;
    m_icon->setFixedSize(20, 20);
    row->addWidget(m_icon);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto* caption = delayText(QStringLiteral("submissionDateLabel"), label, 11, false, delayMutedColour());
    caption->setWordWrap(false);
    m_dateText = delayText(QStringLiteral("submissionDateText"), QString(), 14, true, delayTitleColour());
    m_dateText->setWordWrap(false);
    texts->addWidget(caption);
    texts->addWidget(m_dateText);
    row->addLayout(texts, 1);
    for (QLabel* part : {m_icon, caption, m_dateText}) {
        // Labels let the mouse through, so a press on the icon or the words reaches the button.
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // A push button takes its size hint from its own text, which is empty here, and not from the
    // layout inside it.
    setMinimumHeight(54);
    setDate(std::nullopt, false);
}

// The caller decides what is highlighted; an unset date passed as highlighted is drawn in red as
// well.
void SubmissionDateField::setDate(const std::optional<QDate>& date, bool highlighted) {
    m_date = date;
    m_highlighted = highlighted;
    const QColor accent = highlighted ? QColor::fromRgba(kDelayRed) : QColor::fromRgba(kDelayViolet);
    m_icon->setPixmap(delayIcon(QStringLiteral("calendar"), accent).pixmap(20, 20));
    m_dateText->setText(date ? mediumDateText(*date) : QStringLiteral("Not set"));
    // The register's red is too light for words on white: an overdue date takes a deeper red.
    const QColor text = highlighted ? QColor(0xD9, 0x2D, 0x20) : delayTitleColour();
    // This replaces the label's whole style sheet, so the transparent background has to be given
    // again with each colour.
    m_dateText->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(text.name()));
}

QString SubmissionDateField::dateText() const {
    return m_dateText->text();
}

OptionalSubmissionSection::OptionalSubmissionSection(const QString& objectName, const QString& title, const QString& subtitle,
                                                     std::function<QWidget*()> buildContent, QWidget* parent)
    : QFrame(parent), m_buildContent(std::move(buildContent)) {
    setObjectName(objectName);
    // The selector uses the object name so that the border and background stay on this frame and
    // do not spread to the widgets inside.
    setStyleSheet(QStringLiteral("#%1 { background: #F8FAFC; border: 1px solid %2; border-radius: 12px; }")
                      .arg(objectName, delayDividerColour().name()));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 10, 14, 12);
    column->setSpacing(12);
    m_toggle = new SectionHeaderButton;
    m_toggle->setObjectName(objectName + QStringLiteral("Toggle"));
    m_toggle->setCursor(Qt::PointingHandCursor);
    m_toggle->setAccessibleName(title);
    auto* header = new QHBoxLayout(m_toggle);
    header->setContentsMargins(0, 4, 0, 4);
    auto* texts = delayHeading(objectName + QStringLiteral("Title"), title, objectName + QStringLiteral("Subtitle"), subtitle);
    header->addLayout(texts, 1);
    m_chevron = new QLabel;
    m_chevron->setFixedSize(18, 18);
    header->addWidget(m_chevron, 0, Qt::AlignVCenter);
    for (QLabel* label : m_toggle->findChildren<QLabel*>()) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    connect(m_toggle, &QAbstractButton::clicked, this, [this] { setOpen(!isOpen()); });
    column->addWidget(m_toggle);
    // Nothing is built yet, so this only draws the chevron, which must exist by now.
    setOpen(false);
}

void OptionalSubmissionSection::setOpen(bool open) {
    if (open && !m_content) {
        // Called on each opening, so it has to return a new widget every time: the previous one
        // was deleted. Opening a section that is already open keeps its content.
        m_content = m_buildContent();
        layout()->addWidget(m_content);
        // Shown now rather than on the next turn of the event loop, so the form measures it at once.
        if (isVisible()) {
            m_content->show();
        }
    } else if (!open && m_content) {
        // Deleted at once, which also takes it out of the layout. A widget inside the content must
        // therefore not close the section from its own signal; the toggle can, because it lies
        // outside.
        delete m_content;
        m_content = nullptr;
    }
    m_chevron->setPixmap(delayIcon(open ? QStringLiteral("collapse") : QStringLiteral("expand"), delayMutedColour()).pixmap(18, 18));
}

} // namespace corvane::delay_logs
