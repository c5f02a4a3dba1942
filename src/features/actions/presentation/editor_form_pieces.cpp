/*
 * Builds the form pieces out of which a record editor is put together: a text field that grows
 * with its text, hand-painted drop-downs and date buttons, and cards that stack controls under a
 * heading. Values flow in through constructors and setters, and user changes flow out through
 * callbacks or the button's own click signal, so the caller stays the keeper of the data. Widgets
 * handed to a card or labelled field become its children. The light pieces share the fixed colours
 * and label helpers at the top, while the date button asks the theme for its colours at each
 * paint.
 */
#include "features/actions/presentation/editor_form_pieces.h"

#include "core/theme/portal_theme.h"
#include "features/actions/presentation/record_glyphs.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace corvane::actions {

namespace {

const QColor kFormIndigo(0x6C, 0x63, 0xFF);
const QColor kFormDarkText(0x10, 0x18, 0x28);
const QColor kFormMutedText(0x66, 0x70, 0x85);
const QColor kFormFieldBorder(0xD6, 0xDC, 0xE8);
// As tall as the theme's padded line edits, so a row of fields lines up.
constexpr int kFormFieldHeight = 50;

// Plain text is forced because a label otherwise guesses the format: a history or title holding
// "<b>" would be rendered as markup instead of being shown as typed.
QLabel* formPieceLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The tinted square with a glyph that heads a section or a card.
QLabel* glyphBadge(const QString& glyph, const QColor& colour, QWidget* parent) {
    auto* badge = new QLabel(parent);
    badge->setFixedSize(36, 36);
    badge->setAlignment(Qt::AlignCenter);
    // A 20 pixel glyph centred in the 36 pixel square leaves 8 pixels of tint on each side.
    badge->setPixmap(recordGlyphPixmap(glyph, colour, 20));
    QColor tint = colour;
    tint.setAlphaF(0.12);
    badge->setStyleSheet(QStringLiteral("background: rgba(%1, %2, %3, %4); border-radius: 10px;")
                             .arg(tint.red())
                             .arg(tint.green())
                             .arg(tint.blue())
                             .arg(tint.alphaF()));
    return badge;
}

} // namespace

// The constructor fits the height once itself, because the initial text is set by the base class
// before textChanged is connected. The minimum must not exceed the maximum, since both go to
// std::clamp as its bounds.
LinesTextEdit::LinesTextEdit(const QString& text, int minimumLines, int maximumLines, QWidget* parent)
    : QPlainTextEdit(text, parent)
    , m_minimumLines(minimumLines)
    , m_maximumLines(maximumLines) {
    // The Tab key moves on to the next control of the form instead of typing a tab into the text.
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &LinesTextEdit::fitHeight);
    fitHeight();
}

// A new width changes where lines wrap, so the height is worked out again. The base class goes
// first so that the text is laid out for the new size before its lines are counted.
void LinesTextEdit::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    fitHeight();
}

void LinesTextEdit::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    // A style sheet met on the way into a dialog changes the padding; a font, the lines.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) {
        fitHeight();
    }
}

void LinesTextEdit::fitHeight() {
    // Wrapped lines count as the user sees them.
    int lines = 0;
    // Each paragraph is a block, and its layout says how many lines it wraps to. A block without a
    // layout, or one not laid out yet with no lines, still counts as one, so an empty field is one
    // line high before clamping.
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    }
    // With limits of 3 and 6, one line of text still gets room for 3, 5 lines get 5, and 9 lines
    // get 6 with the rest reached by scrolling.
    const int shown = std::clamp(lines, m_minimumLines, m_maximumLines);
    // Around the text: the frame with the style's border and padding (the gap between rect and
    // contentsRect, which does not change with the height) and any viewport margins.
    const QMargins viewport = viewportMargins();
    const int chrome = (this->height() - contentsRect().height()) + viewport.top() + viewport.bottom();
    // For 3 lines at a spacing of 17, a document margin of 4 and 2 pixels of frame, this gives 51
    // + 8 + 2 + 2 = 63. The margin counts twice, for top and bottom, and is rounded up so that a
    // fraction never cuts the last line.
    const int height = shown * fontMetrics().lineSpacing() + int(std::ceil(2 * document()->documentMargin())) + chrome + 2;
    // Setting the height causes a resize event, which calls this method again; the check ends that
    // loop once the height matches. The minimum height is compared too, so a field that merely
    // happens to have the right height still gets it fixed.
    if (this->height() != height || minimumHeight() != height) {
        setFixedHeight(height);
    }
}

ElidedComboBox::ElidedComboBox(QWidget* parent)
    : QComboBox(parent) {
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(4);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    view()->setTextElideMode(Qt::ElideRight);
}

// Both size hints ignore the items, so a long option can't widen the field or the row it stands
// in.
QSize ElidedComboBox::sizeHint() const { return {160, kFormFieldHeight}; }

QSize ElidedComboBox::minimumSizeHint() const { return {72, kFormFieldHeight}; }

void ElidedComboBox::showPopup() {
    view()->setStyleSheet(QStringLiteral("QAbstractItemView { background: #FFFFFF; color: #101828; border: 1px solid #D6DCE8; "
                                         "outline: 0; selection-background-color: #EEF0FF; selection-color: #101828; }"));
    // The menu is no wider than the field, so long names are cut rather than widening it.
    view()->setMinimumWidth(width());
    // A field 200 wide bounds the list between 200 and 360, while one 500 wide bounds it to
    // exactly 500. The maximum is never below the minimum set above.
    view()->setMaximumWidth(std::max(width(), 360));
    QComboBox::showPopup();
}

// The whole closed face is drawn here without the style, so focus and disabled states show only
// through what this method does: a thicker indigo border for focus, muted text when disabled.
void ElidedComboBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool focused = hasFocus();
    const qreal border = focused ? 1.6 : 1.0;
    painter.setPen(QPen(focused ? kFormIndigo : kFormFieldBorder, border));
    painter.setBrush(Qt::white);
    // A stroke is centred on its path, so the rectangle is pulled in by half the pen width (0.8
    // when focused) to keep the border from being clipped at the widget's edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2), 8, 8);

    // The 34 pixels on the right are kept for the arrow. At a width of 160 the text gets 114 and
    // ends at 126, and the arrow spans 138 to 148.
    const QRect textArea(12, 0, width() - 12 - 34, height());
    painter.setPen(isEnabled() ? kFormDarkText : kFormMutedText);
    painter.setFont(font());
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(currentText(), Qt::ElideRight, textArea.width()));

    // The tip is the lowest point of the arrow. At a height of 50 it lies at 28 and the arms start
    // at 23, which puts the arrow about the middle.
    const QPointF tip(width() - 17, height() / 2.0 + 3);
    QPainterPath arrow;
    arrow.moveTo(tip + QPointF(-5, -5));
    arrow.lineTo(tip);
    arrow.lineTo(tip + QPointF(5, -5));
    painter.setPen(QPen(kFormMutedText, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(arrow);
}

DialogFormSection::DialogFormSection(const QString& glyph, const QString& title, const QString& subtitle,
                                     const QList<QWidget*>& controls, QWidget* parent)
    : QFrame(parent)
    , m_title(title)
    , m_subtitle(subtitle) {
    setObjectName(QStringLiteral("dialogFormSection"));
    // The name selector limits the background and border to the card itself; a bare rule would
    // also reach the controls inside it.
    setStyleSheet(QStringLiteral("#dialogFormSection { background: #FFFFFF; border: 1px solid #E1E7F0; border-radius: 18px; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    auto* header = new QHBoxLayout();
    header->setSpacing(12);
    header->addWidget(glyphBadge(glyph, kFormIndigo, this), 0, Qt::AlignTop);
    auto* words = new QVBoxLayout();
    words->setSpacing(2);
    auto* heading = formPieceLabel(title, this);
    heading->setObjectName(QStringLiteral("dialogFormSectionTitle"));
    heading->setStyleSheet(QStringLiteral("color: #101828; font-weight: 900; font-size: 15px;"));
    auto* line = formPieceLabel(subtitle, this);
    line->setObjectName(QStringLiteral("dialogFormSectionSubtitle"));
    line->setWordWrap(true);
    line->setStyleSheet(QStringLiteral("color: #667085; font-size: 12px;"));
    words->addWidget(heading);
    words->addWidget(line);
    header->addLayout(words, 1);
    column->addLayout(header);
    for (QWidget* control : controls) {
        // Adding a control to the layout makes it a child of this card, which then deletes it. The
        // caller may keep pointers to the controls only as long as the card lives.
        column->addWidget(control);
    }
}

SelectField::SelectField(const QString& label, const QString& value, const QStringList& options,
                         std::function<void(const QString&)> onChosen, QWidget* parent)
    : QWidget(parent)
    , m_onChosen(std::move(onChosen)) {
    setObjectName(QStringLiteral("selectField"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    m_label = formPieceLabel(label, this);
    m_label->setProperty("corvaneRole", QStringLiteral("fieldLabel"));
    m_combo = new ElidedComboBox(this);
    m_combo->setAccessibleName(label);
    column->addWidget(m_label);
    column->addWidget(m_combo);
    // Filled through the same path as later updates, so an unknown starting value also falls back
    // to the first option.
    setValue(value, options);
    // The activated signal comes from user picks only, including a pick of the option already
    // shown, so setValue never calls back into the caller.
    connect(m_combo, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && m_onChosen) {
            m_onChosen(m_combo->itemText(index));
        }
    });
}

void SelectField::setValue(const QString& value, const QStringList& options) {
    // Clearing and refilling would otherwise send index and text changes to anyone connected to
    // the combo box through comboBox().
    const QSignalBlocker quiet(m_combo);
    if (this->options() != options) {
        m_combo->clear();
        m_combo->addItems(options);
    }
    // A value not found gives -1, which becomes 0: with options "Low" and "High", the value "Mid"
    // shows "Low" and the caller isn't told. With no options nothing is selected and shownValue is
    // empty.
    m_combo->setCurrentIndex(std::max(0, int(options.indexOf(value))));
}

QString SelectField::label() const { return m_label->text(); }

QString SelectField::shownValue() const { return m_combo->currentText(); }

QStringList SelectField::options() const {
    QStringList texts;
    for (int index = 0; index < m_combo->count(); ++index) {
        texts << m_combo->itemText(index);
    }
    return texts;
}

DateButton::DateButton(const QString& label, const QString& valueText, QWidget* parent)
    : QPushButton(parent)
    , m_label(label)
    , m_valueText(valueText) {
    setProperty("buttonKind", QStringLiteral("outlined"));
    setCursor(Qt::PointingHandCursor);
    // The label is painted and never set as the button's text, so assistive tools need it as the
    // accessible name.
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DateButton::setLabel(const QString& label) {
    m_label = label;
    setAccessibleName(label);
    // The texts are plain members that Qt doesn't watch, so a repaint has to be requested by hand.
    update();
}

void DateButton::setValueText(const QString& valueText) {
    m_valueText = valueText;
    update();
}

QSize DateButton::sizeHint() const { return {170, kFormFieldHeight}; }

QSize DateButton::minimumSizeHint() const { return {96, kFormFieldHeight}; }

void DateButton::paintEvent(QPaintEvent*) {
    // The outlined shape of the theme, without text; the icon and the two lines go on top.
    QPainter painter(this);
    QStyleOptionButton option;
    // Takes over the live state, such as hover, pressed and focus, so the theme's shape still
    // reacts although the content is drawn by hand.
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);

    const QColor text = PortalTheme::titleText(this);
    const QColor muted = PortalTheme::bodyText(this);
    painter.drawPixmap(QRect(12, (height() - 18) / 2, 18, 18), recordGlyphPixmap(QStringLiteral("calendar"), muted, 18));
    // At the hinted size of 170 by 50 the words get 118 by 38, leaving 12 pixels on the right. The
    // label takes the upper 19 from y 6 and the date 19 from y 24.
    const QRect words(40, 6, width() - 52, height() - 12);
    QFont small = font();
    small.setPixelSize(11);
    small.setWeight(QFont::Bold);
    painter.setFont(small);
    painter.setPen(muted);
    painter.drawText(QRect(words.left(), words.top(), words.width(), words.height() / 2), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(small).elidedText(m_label, Qt::ElideRight, words.width()));
    QFont value = font();
    value.setPixelSize(14);
    value.setWeight(QFont::DemiBold);
    painter.setFont(value);
    painter.setPen(text);
    painter.drawText(QRect(words.left(), words.center().y(), words.width(), words.height() / 2), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(value).elidedText(m_valueText, Qt::ElideRight, words.width()));
}

ClientResponseEditCard::ClientResponseEditCard(const QString& response, std::function<void(const QString&)> onEdited,
                                               const QString& history, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("clientResponseEditCard"));
    setStyleSheet(QStringLiteral("#clientResponseEditCard { background: #FFFBEB; border: 1px solid #F59E0B; border-radius: 16px; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    auto* header = new QHBoxLayout();
    header->setSpacing(12);
    header->addWidget(glyphBadge(QStringLiteral("conversation"), QColor(0xD9, 0x77, 0x06), this), 0, Qt::AlignTop);
    auto* words = new QVBoxLayout();
    words->setSpacing(2);
    auto* heading = formPieceLabel(QStringLiteral("Client response"), this);
    heading->setObjectName(QStringLiteral("clientResponseEditTitle"));
    heading->setStyleSheet(QStringLiteral("color: #101828; font-weight: 900; font-size: 15px;"));
    auto* line = formPieceLabel(
        QStringLiteral("Reply here when the client requests more information. Add photos below, then save this same item."), this);
    line->setObjectName(QStringLiteral("clientResponseEditLine"));
    line->setWordWrap(true);
    line->setStyleSheet(QStringLiteral("color: #667085; font-size: 12px;"));
    words->addWidget(heading);
    words->addWidget(line);
    header->addLayout(words, 1);
    column->addLayout(header);

    // Trimming serves only the test: a history of spaces or line breaks gives no box and leaves
    // m_history null, while any other is shown untrimmed.
    if (!history.trimmed().isEmpty()) {
        auto* box = new QFrame(this);
        box->setObjectName(QStringLiteral("clientResponseHistory"));
        box->setStyleSheet(QStringLiteral("#clientResponseHistory { background: #FFFFFF; border: 1px solid #F3D38A; border-radius: 12px; }"));
        auto* inside = new QVBoxLayout(box);
        inside->setContentsMargins(12, 10, 12, 10);
        inside->setSpacing(6);
        auto* title = formPieceLabel(QStringLiteral("Latest history"), box);
        title->setObjectName(QStringLiteral("clientResponseHistoryTitle"));
        title->setStyleSheet(QStringLiteral("color: #92400E; font-weight: 900;"));
        m_history = formPieceLabel(history, box);
        m_history->setObjectName(QStringLiteral("clientResponseHistoryText"));
        m_history->setWordWrap(true);
        m_history->setStyleSheet(QStringLiteral("color: #101828;"));
        m_history->setTextInteractionFlags(Qt::TextSelectableByMouse);
        inside->addWidget(title);
        inside->addWidget(m_history);
        column->addWidget(box);
    }

    m_response = new LinesTextEdit(response, 3, 6, this);
    m_response->setObjectName(QStringLiteral("clientResponseEditField"));
    m_response->setPlaceholderText(QStringLiteral("Write the extra information you want to send back on this RFI/action."));
    m_response->setAccessibleName(QStringLiteral("New response to client"));
    // Connected after the field got its starting text, so that text isn't reported as an edit.
    // Each later change passes on the whole text, not the difference.
    connect(m_response, &QPlainTextEdit::textChanged, this,
            [this, onEdited = std::move(onEdited)] {
                if (onEdited) {
                    onEdited(m_response->toPlainText());
                }
            });
    column->addWidget(labelledFormField(QStringLiteral("New response to client"), m_response));
}

// The box is created without a parent, so the caller must put it in a layout or delete it. The
// field must not be null and becomes a child of the box.
QWidget* labelledFormField(const QString& label, QWidget* field, const QString& helper) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* title = formPieceLabel(label, box);
    title->setProperty("corvaneRole", QStringLiteral("fieldLabel"));
    // With a buddy set, an ampersand in the label marks a shortcut key that focuses the field, so
    // a literal one must be doubled.
    title->setBuddy(field);
    column->addWidget(title);
    field->setParent(box);
    column->addWidget(field);
    if (!helper.isEmpty()) {
        auto* under = formPieceLabel(helper, box);
        under->setProperty("corvaneRole", QStringLiteral("fieldHint"));
        under->setWordWrap(true);
        column->addWidget(under);
    }
    return box;
}

} // namespace corvane::actions
