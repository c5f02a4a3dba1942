/*
 * Builds the cells of a line's row: typed text and amounts, boxed figures that can only be read,
 * and history figures that open on a click. A keystroke in an amount field passes through the
 * cell's text buffer, where it has one, and then through CvrTypedAmountGuard, which decides
 * whether amountTyped goes out and with which amount. Amounts held elsewhere come back through
 * redraw, which must tell the guard before it touches the field. The read cells are filled by
 * display instead, and their clicks start in CvrCellBox, which emits tapped for the cell to pass
 * on. Styles go through cvrRestyle, so a redraw that changes nothing costs little.
 */
#include "features/cvr/presentation/table/cvr_table_cells.h"

#include "shared/widgets/corvane_data_language.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvane::cvr {

namespace {

// Pixels of empty space at the right of a cell, counted inside its width: a cell 120 wide has 112
// for its content.
constexpr int kCellGap = 8;
constexpr int kBoxedHeight = 44;

// The size is in pixels, to suit box heights and margins that are also fixed in pixels.
QFont cellFont(int pixelSize, int weight) {
    QFont font;
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    return font;
}

// Writes the colour as #AARRGGBB, so a translucent tint keeps its alpha inside a style sheet.
QString colourName(const QColor& colour) { return colour.name(QColor::HexArgb); }


// Every cell is W wide: its content, then the gap.
void holdCellWidth(QWidget* cell, int width) { cell->setFixedWidth(std::max(width, kCellGap + 1)); }

// The gap is the layout's right margin, so neighbouring cells can stand edge to edge and still
// look apart.
QHBoxLayout* cellLayout(QWidget* cell) {
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, kCellGap, 0);
    layout->setSpacing(0);
    return layout;
}

// The refused rule stands after the focus rule on purpose: both selectors weigh the same, so the
// later one wins and a refused field stays red while the user is still typing in it. The refused
// property itself is set by CvrTypedAmountGuard.
void styleField(QLineEdit* field, int weight, const QColor& fill, Qt::Alignment alignment) {
    field->setFont(cellFont(13, weight));
    field->setAlignment(alignment | Qt::AlignVCenter);
    cvrRestyle(field, QStringLiteral("QLineEdit { background: %1; color: black; border: 1px solid #%2;"
                                        " border-radius: 9px; padding: 4px 8px; }"
                                        " QLineEdit:focus { border-color: #8B5CF6; }"
                                        " QLineEdit[refused=\"true\"] { border: 1.5px solid #DC2626; }")
                             .arg(colourName(fill), QStringLiteral("CBD5E1")));
}

// A calculation takes precedence: when one is given, hoverText is ignored.
void setHover(QWidget* widget, const QString& hoverText, const std::optional<CvrCalculationHover>& calculation) {
    if (calculation) {
        widget->setToolTip(corvaneCalculationTooltipText(calculation->label, calculation->calculation,
                                                         calculation->source));
        // Eight seconds, in place of the time Qt would work out from the length of the text.
        widget->setToolTipDuration(8000);
    } else {
        widget->setToolTip(hoverText);
    }
}

// "£ " ahead of an amount field, drawn inside its outline.
QLabel* amountPrefix(QLineEdit* field, int weight) {
    // The label is a child of the field, so it moves and dies with it. Being transparent to the
    // mouse, it lets a click on the pound sign reach the field and place the cursor.
    auto* prefix = new QLabel(QStringLiteral("£ "), field);
    prefix->setObjectName(QStringLiteral("prefix"));
    prefix->setFont(cellFont(13, weight));
    prefix->setAttribute(Qt::WA_TransparentForMouseEvents);
    cvrRestyle(prefix, QStringLiteral("background: transparent; border: none;"));
    return prefix;
}

// adjustSize has to come first, since both the position and the margin use the label's size. In a
// field 44 high, a label 16 high goes to y = (44 - 16) / 2 = 14. Only the left text margin is
// replaced, so that typed digits start 2 pixels beyond the label's width; the other margins are
// kept.
void placePrefix(QLineEdit* field, QLabel* prefix) {
    prefix->adjustSize();
    prefix->move(9, (field->height() - prefix->height()) / 2);
    QMargins margins = field->textMargins();
    margins.setLeft(prefix->width() + 2);
    field->setTextMargins(margins);
}

// Keeps a prefix label in place when its field is resized.
class PrefixPlacer : public QObject {
public:
    // The field is the parent and so owns the placer, which is why callers create one and keep no
    // pointer to it. It places the label at once and again whenever the field is resized or shown.
    PrefixPlacer(QLineEdit* field, QLabel* prefix)
        : QObject(field)
        , m_field(field)
        , m_prefix(prefix) {
        field->installEventFilter(this);
        placePrefix(field, prefix);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_field && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
            placePrefix(m_field, m_prefix);
        }
        // False lets the field go on to handle the event itself.
        return false;
    }

private:
    QLineEdit* m_field;
    QLabel* m_prefix;
};

// The labels ignore the mouse so that a click on a figure lands on the CvrCellBox beneath, which
// is what turns it into tapped. The object name lets a label be found among the box's children.
QLabel* boxLabel(QWidget* parent, const char* name, int pixelSize, int weight, Qt::Alignment alignment) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(cellFont(pixelSize, weight));
    label->setAlignment(alignment);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    cvrRestyle(label, QStringLiteral("background: transparent; border: none;"));
    return label;
}

} // namespace

// Setting a style sheet makes Qt work out the style of the widget and its children again, even
// when the text is the same. The comparison avoids that on redraws, so restyle cell widgets
// through here and not with setStyleSheet.
void cvrRestyle(QWidget* widget, const QString& styleSheet) {
    if (widget->styleSheet() != styleSheet) {
        widget->setStyleSheet(styleSheet);
    }
}

// The object name must match the QFrame#cellBox selector in setLook. Without the name in the
// selector, the border and fill would also apply to the labels inside, because QLabel is itself a
// QFrame.
CvrCellBox::CvrCellBox(QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("cellBox"));
    setFixedHeight(kBoxedHeight);
    setLook(QColor(cvrcolour::neutralFill), QColor(cvrcolour::slateBorder), 1);
}

// The cursor changes together with the flag, so the pointing hand shows exactly when a click will
// emit tapped.
void CvrCellBox::setTappable(bool tappable) {
    m_tappable = tappable;
    setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void CvrCellBox::setLook(const QColor& fill, const QColor& border, int borderWidth) {
    cvrRestyle(this, QStringLiteral("QFrame#cellBox { background: %1; border: %2px solid %3; border-radius: 9px; }")
                      .arg(colourName(fill))
                      .arg(borderWidth)
                      .arg(colourName(border)));
}

// A click counts on release and only if the pointer is still over the box, so the user can press,
// drag away and let go to cancel. Other mouse buttons are ignored.
void CvrCellBox::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (m_tappable && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit tapped();
    }
}

// textChanged is fed by textEdited, which Qt emits for the user's edits and not for setText, so
// text set by code is not reported as typing.
TextCell::TextCell(int width, const QString& initialText, const QString& fieldKey, const QString& hint, bool readOnly,
                   const QString& trailingIcon, QWidget* parent)
    : QWidget(parent)
    , m_field(new QLineEdit(initialText, this)) {
    holdCellWidth(this, width);
    cellLayout(this)->addWidget(m_field, 0, Qt::AlignVCenter);
    m_field->setObjectName(fieldKey);
    m_field->setPlaceholderText(hint);
    // A field created with text has its cursor at the end, which would show the tail of a long
    // text; moving it to the start shows the beginning.
    m_field->setCursorPosition(0);
    if (!trailingIcon.isEmpty()) {
        m_field->addAction(glyphIcon(trailingIcon, Qt::black, {17, 34}), QLineEdit::TrailingPosition);
    }
    setReadOnly(readOnly);
    connect(m_field, &QLineEdit::textEdited, this, &TextCell::textChanged);
}

void TextCell::setCellWidth(int width) { holdCellWidth(this, width); }

// The fill tells the user whether the field takes typing, so the read-only flag and the style have
// to change together.
void TextCell::setReadOnly(bool readOnly) {
    m_field->setReadOnly(readOnly);
    styleField(m_field, 700, QColor(readOnly ? cvrcolour::notTypedFill : cvrcolour::white), Qt::AlignLeft);
    // Compared first, so that a call that changes nothing does not set the palette again.
    if (m_field->palette().color(QPalette::PlaceholderText) != QColor(cvrcolour::hint)) {
        QPalette palette = m_field->palette();
        palette.setColor(QPalette::PlaceholderText, QColor(cvrcolour::hint));
        m_field->setPalette(palette);
    }
}

// Stands between an amount field and the record. m_current is the amount last handed on or held,
// and m_editStart is the one to fall back to when the typed text cannot be read as an amount. The
// field owns the guard, and the hover text is what the field shows while its text is accepted.
CvrTypedAmountGuard::CvrTypedAmountGuard(QLineEdit* field, CvrMoney held, QString hover)
    : QObject(field)
    , m_field(field)
    , m_current(held)
    , m_editStart(held)
    , m_hover(std::move(hover)) {
    field->installEventFilter(this);
}

// Returns the amount to store, or nothing when the store already has the right one. Say an edit
// starts at 100: typing 250 returns 250; text that does not read then returns 100, undoing the
// 250; a further keystroke that still does not read returns nothing, as 100 is already current.
// readsAs is used only when the text reads, so callers may work it out before knowing.
std::optional<CvrMoney> CvrTypedAmountGuard::handOn(const QString& text, CvrMoney readsAs) {
    const bool reads = cvrTypedAmountReads(text);
    // An unset property counts as false, so a field that was never refused is left alone. When the
    // state does change, unpolish and polish are needed, because Qt does not apply a property
    // selector again just because the property changed.
    if (m_field->property("refused").toBool() != !reads) {
        m_field->setProperty("refused", !reads);
        m_field->style()->unpolish(m_field);
        m_field->style()->polish(m_field);
    }
    m_field->setToolTip(reads ? m_hover : QString::fromUtf16(kCvrAmountRefusal));
    if (reads) {
        m_current = readsAs;
        return readsAs;
    }
    if (m_current == m_editStart) {
        return std::nullopt;
    }
    // Recorded before returning, so the next unreadable keystroke finds nothing left to undo.
    m_current = m_editStart;
    return m_editStart;
}

// Takes in the amount the record now has. While the field has focus, an amount equal to m_current
// is the user's own typing coming back, so the fallback stays: start at 100, type 250, hold 250,
// and unreadable text still goes back to 100. If 300 arrives instead, it came from elsewhere and
// becomes the new fallback. Without focus, the amount held is simply where the next edit will
// start.
void CvrTypedAmountGuard::held(CvrMoney amount) {
    if (!m_field->hasFocus() || amount != m_current) {
        m_editStart = amount;
    }
    m_current = amount;
}

bool CvrTypedAmountGuard::eventFilter(QObject* watched, QEvent* event) {
    // An edit runs from focus in to focus out; between edits the amount held is where one starts.
    if (watched == m_field && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        m_editStart = m_current;
    }
    return false;
}

// Has no text buffer: the field starts with the plain text of the amount, and typed text is read
// directly by cvrTypedAmount.
ClientIncomeCell::ClientIncomeCell(int width, const QString& lineId, CvrMoney amount, QWidget* parent)
    : QWidget(parent)
    , m_field(new QLineEdit(cvrPlainAmountText(amount), this)) {
    holdCellWidth(this, width);
    cellLayout(this)->addWidget(m_field, 0, Qt::AlignVCenter);
    m_field->setObjectName(QStringLiteral("client-income-") + lineId);
    styleField(m_field, 800, QColor(cvrcolour::white), Qt::AlignLeft);
    m_field->setToolTip(kClientIncomeHoverText);
    new PrefixPlacer(m_field, amountPrefix(m_field, 800));
    m_guard = new CvrTypedAmountGuard(m_field, amount, kClientIncomeHoverText);
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& text) {
        // The amount is worked out before the guard judges the text; for refused text the guard
        // discards it.
        if (const std::optional<CvrMoney> handed = m_guard->handOn(text, cvrTypedAmount(text))) {
            emit amountTyped(*handed);
        }
    });
}

void ClientIncomeCell::setCellWidth(int width) { holdCellWidth(this, width); }

// m_buffer keeps the field's text alongside the amount, and m_guard decides what leaves the cell.
// Both start from the same amount and must be told of later changes together, as redraw does.
MoneyCell::MoneyCell(int width, CvrMoney amount, QWidget* parent)
    : QWidget(parent)
    , m_field(new QLineEdit(this))
    , m_buffer(amount) {
    holdCellWidth(this, width);
    cellLayout(this)->addWidget(m_field, 0, Qt::AlignVCenter);
    m_field->setObjectName(QStringLiteral("moneyField"));
    m_field->setText(m_buffer.text());
    styleField(m_field, 600, QColor(cvrcolour::paleFill), Qt::AlignRight);
    new PrefixPlacer(m_field, amountPrefix(m_field, 600));
    m_guard = new CvrTypedAmountGuard(m_field, amount, QString());
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& text) {
        // The argument is evaluated first, so the buffer hears of each edit, including those the
        // guard then refuses.
        if (const std::optional<CvrMoney> handed = m_guard->handOn(text, m_buffer.type(text))) {
            emit amountTyped(*handed);
        }
    });
}

void MoneyCell::setCellWidth(int width) { holdCellWidth(this, width); }

// The guard learns the amount even when the text stays as it is. The buffer is told whether the
// field has focus and decides whether the text is replaced.
void MoneyCell::redraw(CvrMoney amount) {
    m_guard->held(amount);
    if (m_buffer.redraw(amount, m_field->hasFocus())) {
        m_field->setText(m_buffer.text());
        // Checks the new text so that a refusal left from earlier typing is cleared. The result is
        // dropped because the amount came from the caller and need not be sent back.
        m_guard->handOn(m_field->text(), amount);
    }
}

// The field and the restore control are both children of the box, but only the field is in its
// layout; the control lies over the corner and is placed by hand. applyLook comes last because it
// uses the prefix, the field and the control.
AutomatedAccrualCell::AutomatedAccrualCell(int width, const QString& lineId, const AccrualCellState& state,
                                           QWidget* parent)
    : QWidget(parent)
    , m_box(new CvrCellBox(this))
    , m_prefix(nullptr)
    , m_field(new QLineEdit(m_box))
    , m_restore(new QToolButton(m_box))
    , m_buffer(state.amount, state.automatic) {
    holdCellWidth(this, width);
    cellLayout(this)->addWidget(m_box, 0, Qt::AlignVCenter);
    auto* layout = new QHBoxLayout(m_box);
    // One pixel on each side keeps the field, which paints its own fill, from covering the box's
    // border.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_field);
    m_field->setObjectName(QStringLiteral("accrual-") + lineId);
    m_field->setFont(cellFont(13, 700));
    m_field->setText(m_buffer.text());
    m_prefix = amountPrefix(m_field, 700);
    new PrefixPlacer(m_field, m_prefix);
    m_restore->setObjectName(QStringLiteral("accrualRestore"));
    m_restore->setAutoRaise(true);
    m_restore->setFixedSize(15, 15);
    m_restore->setCursor(Qt::PointingHandCursor);
    cvrRestyle(m_restore, QStringLiteral("QToolButton { border: none; background: transparent; }"));
    // A click only asks for the restore; the cell itself changes when redraw brings the new state.
    connect(m_restore, &QToolButton::clicked, this, &AutomatedAccrualCell::restoreRequested);
    m_guard = new CvrTypedAmountGuard(m_field, state.amount, QString());
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (const std::optional<CvrMoney> handed = m_guard->handOn(text, m_buffer.type(text))) {
            emit amountTyped(*handed);
        }
    });
    applyLook(state);
}

// Tests isHidden and not isVisible, so a control that is offered is returned even while the window
// around it is not yet on screen.
QToolButton* AutomatedAccrualCell::restoreControl() const { return m_restore->isHidden() ? nullptr : m_restore; }

void AutomatedAccrualCell::setCellWidth(int width) { holdCellWidth(this, width); }

void AutomatedAccrualCell::redraw(const AccrualCellState& state) {
    m_guard->held(state.amount);
    if (m_buffer.redraw(state.amount, state.automatic, m_field->hasFocus())) {
        m_field->setText(m_buffer.text());
        m_field->setCursorPosition(int(m_buffer.text().size()));
        m_guard->handOn(m_field->text(), state.amount);
    }
    // Runs even when the text was kept, because the automatic flag, the suggestion or the
    // explanation can change without it.
    applyLook(state);
}

// Applies everything that depends on the state except the field's text, which the constructor and
// redraw set. The wide right padding of the field leaves room for the restore control.
void AutomatedAccrualCell::applyLook(const AccrualCellState& state) {
    const AccrualCellLook look = accrualCellLook(state.amount, state.automatic);
    m_prefix->setText(look.prefix);
    cvrRestyle(m_prefix, 
        QStringLiteral("background: transparent; border: none; color: %1;").arg(colourName(look.text)));
    // A new prefix text may change the label's width without resizing the field, so PrefixPlacer
    // would not react; the label and margin are updated here.
    placePrefix(m_field, m_prefix);
    cvrRestyle(m_field, 
        QStringLiteral("QLineEdit { background: %1; color: %2; border: none; border-radius: 8px; padding: 0 22px 0 8px; }"
                       " QLineEdit[refused=\"true\"] { border: 1.5px solid #DC2626; }")
            .arg(colourName(look.fill), colourName(look.text)));
    m_box->setLook(look.fill, QColor(cvrcolour::slateBorder), 1);
    m_restore->setVisible(state.restorable);
    if (state.restorable) {
        // The property remembers which icon was drawn. Before the first drawing it is unset, which
        // equals neither true nor false, so the icon is made then and afterwards only when the
        // flag flips.
        if (m_restore->property("automatic") != QVariant(state.automatic)) {
            m_restore->setIcon(glyphIcon(state.automatic ? QStringLiteral("\u2726") : QStringLiteral("\u21BB"),
                                         QColor(cvrcolour::blue), {15, 30}));
            m_restore->setProperty("automatic", state.automatic);
        }
        m_restore->setToolTip(accrualRestoreHoverText(state.automatic, state.suggestion, state.explanation));
    } else {
        m_restore->setToolTip(QString());
    }
    placeRestoreControl();
}

void AutomatedAccrualCell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeRestoreControl();
}

// Sits 9 pixels from the box's right edge and 3 from its bottom: in a box 112 by 44, the 15 pixel
// control goes to x = 88, y = 26. It overlaps the field, its sibling, so it is raised to stay
// visible and clickable. No layout moves it, hence the calls after a resize and after a change of
// look.
void AutomatedAccrualCell::placeRestoreControl() {
    m_restore->move(m_box->width() - 9 - m_restore->width(), m_box->height() - 3 - m_restore->height());
    m_restore->raise();
}

ReadMoneyCell::ReadMoneyCell(int width, QWidget* parent)
    : QWidget(parent)
    , m_box(new CvrCellBox(this))
    , m_amount(boxLabel(m_box, "amount", 13, 700, Qt::AlignRight | Qt::AlignVCenter))
    , m_detail(boxLabel(m_box, "detail", 9, 700, Qt::AlignRight | Qt::AlignVCenter)) {
    holdCellWidth(this, width);
    cellLayout(this)->addWidget(m_box, 0, Qt::AlignVCenter);
    auto* layout = new QVBoxLayout(m_box);
    layout->setContentsMargins(10, 2, 10, 2);
    layout->setSpacing(0);
    // The stretches above and below centre the amount and detail as a pair, or the amount alone
    // when the detail is hidden.
    layout->addStretch();
    layout->addWidget(m_amount);
    layout->addWidget(m_detail);
    layout->addStretch();
    connect(m_box, &CvrCellBox::tapped, this, &ReadMoneyCell::tapped);
}

// Shortens the detail directly, since Qt puts off the resize event while a widget is hidden.
void ReadMoneyCell::setCellWidth(int width) {
    holdCellWidth(this, width);
    elideDetail();
}

// With signColoured, zero takes the positive colours and one penny below zero the negative ones;
// without it the neutral pair is used. A missing detail hides its label, while an empty one leaves
// it showing and taking up space.
void ReadMoneyCell::display(CvrMoney amount, bool signColoured, const std::optional<QString>& detail, bool tappable,
                            const QString& hoverText, const std::optional<CvrCalculationHover>& calculation) {
    m_amount->setText(cvrMoneyText(amount));
    QColor text(cvrcolour::neutralText);
    QColor fill(cvrcolour::neutralFill);
    if (signColoured) {
        const bool positive = amount.pence() >= 0;
        text = QColor(positive ? cvrcolour::positiveText : cvrcolour::negativeText);
        fill = QColor(positive ? cvrcolour::positiveTint : cvrcolour::negativeTint);
    }
    cvrRestyle(m_amount, 
        QStringLiteral("background: transparent; border: none; color: %1;").arg(colourName(text)));
    cvrRestyle(m_detail, QStringLiteral("background: transparent; border: none; color: %1;")
                                .arg(colourName(QColor(cvrcolour::detail))));
    m_box->setLook(fill, QColor(cvrcolour::slateBorder), 1);
    // The full text is kept here because the label may hold a shortened copy, which could not be
    // lengthened again if the cell grew.
    m_detailText = detail.value_or(QString());
    m_detail->setVisible(detail.has_value());
    elideDetail();
    m_box->setTappable(tappable);
    setHover(m_box, hoverText, calculation);
}

void ReadMoneyCell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    elideDetail();
}

// The room is the cell's width less the gap and the box's two side margins of 10: a cell 120 wide
// leaves 92. Very narrow cells would give a negative number, so it stops at 0. The accessible name
// carries the full text even when the label is cut. Change the 20 if the layout margins change.
void ReadMoneyCell::elideDetail() {
    const int room = std::max(0, width() - kCellGap - 20);
    m_detail->setText(QFontMetrics(m_detail->font()).elidedText(m_detailText, Qt::ElideRight, room));
    m_detail->setAccessibleName(m_detailText);
}

ReadTextCell::ReadTextCell(int width, QWidget* parent)
    : QWidget(parent)
    , m_box(new CvrCellBox(this))
    , m_text(boxLabel(m_box, "text", 13, 900, Qt::AlignRight | Qt::AlignVCenter)) {
    holdCellWidth(this, width);
    cellLayout(this)->addWidget(m_box, 0, Qt::AlignVCenter);
    auto* layout = new QHBoxLayout(m_box);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->addWidget(m_text);
    // The colour is set once here because display changes only the text and the hover.
    cvrRestyle(m_text, QStringLiteral("background: transparent; border: none; color: %1;")
                              .arg(colourName(QColor(cvrcolour::neutralText))));
}

void ReadTextCell::setCellWidth(int width) { holdCellWidth(this, width); }

void ReadTextCell::display(const QString& text, const std::optional<CvrCalculationHover>& calculation) {
    m_text->setText(text);
    // The empty hover text clears an earlier calculation when none is given now.
    setHover(m_box, QString(), calculation);
}

// Common base of the cost, change and client variation cells: it lays out the icon, amount and
// caption and makes the whole box a button. The derived cells set the box's look and hover text
// and pass their figures to showFigures.
HistoryButtonCell::HistoryButtonCell(int width, QWidget* parent)
    : QWidget(parent)
    , m_box(new CvrCellBox(this))
    , m_icon(boxLabel(m_box, "icon", 18, 700, Qt::AlignCenter))
    , m_amount(boxLabel(m_box, "amount", 12, 900, Qt::AlignRight | Qt::AlignVCenter))
    , m_caption(boxLabel(m_box, "caption", 9, 700, Qt::AlignRight | Qt::AlignVCenter)) {
    holdCellWidth(this, width);
    cellLayout(this)->addWidget(m_box, 0, Qt::AlignVCenter);
    auto* layout = new QHBoxLayout(m_box);
    layout->setContentsMargins(10, 2, 10, 2);
    layout->addWidget(m_icon);
    auto* figures = new QVBoxLayout;
    figures->setSpacing(0);
    figures->addStretch();
    figures->addWidget(m_amount);
    figures->addWidget(m_caption);
    figures->addStretch();
    // The stretch gives the figures all the width the icon does not use, so they align to the
    // right edge.
    layout->addLayout(figures, 1);
    m_box->setTappable(true);
    connect(m_box, &CvrCellBox::tapped, this, &HistoryButtonCell::tapped);
}

void HistoryButtonCell::setCellWidth(int width) { holdCellWidth(this, width); }

void HistoryButtonCell::showFigures(const QString& icon, const QColor& iconColour, CvrMoney amount,
                                    const QString& caption, const QColor& captionColour, int captionWeight) {
    // The key joins icon and colour, so a change in either draws the pixmap again, while a redraw
    // with the same pair skips it.
    const QString iconKey = icon + iconColour.name(QColor::HexArgb);
    if (m_icon->property("glyphKey").toString() != iconKey) {
        m_icon->setPixmap(glyphPixmap(icon, iconColour, 18));
        m_icon->setProperty("glyphKey", iconKey);
        m_icon->setAccessibleName(icon);
    }
    m_amount->setText(cvrMoneyText(amount));
    cvrRestyle(m_amount, QStringLiteral("background: transparent; border: none; color: %1;")
                                .arg(colourName(QColor(cvrcolour::neutralText))));
    m_caption->setText(caption);
    // The weight differs between the derived cells, so the font is replaced only when the one in
    // place does not match.
    if (m_caption->font().weight() != QFont::Weight(captionWeight)) {
        m_caption->setFont(cellFont(9, captionWeight));
    }
    cvrRestyle(m_caption, 
        QStringLiteral("background: transparent; border: none; color: %1;").arg(colourName(captionColour)));
}

// The look and hover text do not depend on the figures, so they are set once here and display
// leaves them alone.
CostHistoryCell::CostHistoryCell(int width, QWidget* parent)
    : HistoryButtonCell(width, parent) {
    m_box->setLook(QColor(cvrcolour::white), QColor(cvrcolour::blueBorder), 1);
    m_box->setToolTip(kCostHistoryHoverText);
}

void CostHistoryCell::display(CvrMoney amount, int entries) {
    showFigures(QStringLiteral("\u2630"), QColor(cvrcolour::blue), amount, costHistoryCaption(entries),
                QColor(cvrcolour::detail), 700);
}

ChangeHistoryCell::ChangeHistoryCell(int width, QWidget* parent)
    : HistoryButtonCell(width, parent) {}

// The box is styled on each call, unlike in the cost and client variation cells, because the fill,
// border and hover text come from changeHistoryLook and depend on the approved and uncosted
// figures. The amount shown is passed straight through and plays no part in that choice.
void ChangeHistoryCell::display(CvrMoney amount, int approvedEntries, int uncostedCount, CvrMoney uncostedTotal) {
    const ChangeHistoryLook look = changeHistoryLook(approvedEntries, uncostedCount, uncostedTotal);
    m_box->setLook(look.fill, look.border, look.borderWidth);
    m_box->setToolTip(look.hoverText);
    showFigures(look.icon, look.iconColour, amount, look.caption, look.captionColour, 900);
}

ClientVariationCell::ClientVariationCell(int width, QWidget* parent)
    : HistoryButtonCell(width, parent) {
    m_box->setLook(QColor(cvrcolour::positiveTint), QColor(cvrcolour::greenBorder), 1);
    m_box->setToolTip(kClientVariationHoverText);
}

// Amount and caption come from one summary of the sources and entries, so the two describe the
// same set.
void ClientVariationCell::display(const QList<CvrApprovedVariationSource>& sources,
                                  const QList<CvrClientVariationEntry>& entries) {
    const ClientVariationSummary summary = clientVariationSummary(sources, entries);
    showFigures(QStringLiteral("\u2714"), QColor(cvrcolour::positiveText), summary.amount, summary.caption,
                QColor(cvrcolour::detail), 700);
}

} // namespace corvane::cvr
