#include "core/theme/corvane_style.h"

#include "core/theme/deferred_style_icon.h"
#include "core/theme/dialog_theme_follower.h"
#include "core/theme/focus_ring.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QPainter>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>

namespace corvane {

namespace {

const char* const kPillRadiusProperty = "corvanePillRadius";

bool isOutlinedButton(const QWidget* widget) {
    return qobject_cast<const QPushButton*>(widget) && widget->property("buttonKind").toString() == QLatin1String("outlined");
}

// Style sheets draw no corner wider than half the side (a larger radius gives square corners),
// so the pill's radius follows the button's height.
void fitPill(QWidget* button) {
    const QVariant current = button->property(kPillRadiusProperty);
    if (!current.isValid() && !button->styleSheet().isEmpty()) {
        return; // A sheet of the button's own says how it looks.
    }
    const int radius = button->height() / 2;
    if (current.isValid() && current.toInt() == radius) {
        return;
    }
    // Restyling applies the sheets' sizes and palette again: keep those the button has now.
    const QSize minimum = button->minimumSize();
    const QSize maximum = button->maximumSize();
    const bool ownPalette = button->testAttribute(Qt::WA_SetPalette);
    const QPalette palette = button->palette();
    button->setProperty(kPillRadiusProperty, radius);
    // Named for the button alone: a bare rule would reach every widget under it, a dialog it
    // opens among them (a calendar's month bar loses its fill to a rounded border).
    button->setStyleSheet(QStringLiteral("QPushButton[%1=\"%2\"] { border-radius: %2px; }")
                              .arg(QLatin1String(kPillRadiusProperty))
                              .arg(radius));
    button->setMinimumSize(minimum);
    button->setMaximumSize(maximum);
    if (ownPalette) {
        button->setPalette(palette);
    }
}

// Labels show their text as written: a record title, a member's name or a backend error that
// looks like markup ("<b>x</b>", "<img src=...>") is data, not markup. Qt would guess (AutoText);
// a label that shows markup the application composed from escaped parts says Qt::RichText. Tool
// tips are labels too, so they follow the same rule.
void showTextAsWritten(QWidget* widget) {
    if (auto* label = qobject_cast<QLabel*>(widget); label && label->textFormat() == Qt::AutoText) {
        label->setTextFormat(Qt::PlainText);
    }
}

// A control's text as its data or wording has it: "&&", the escape some places still write, is one
// "&", and a lone "&" stays.
QString textAsWritten(const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("&&"), QStringLiteral("&"));
    return shown;
}

// A shortcut Qt took from an "&" in a button's text: the "&" is only a character.
bool isTextMnemonic(const QWidget* widget, const QEvent* event) {
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    if (!button || event->type() != QEvent::Shortcut) {
        return false;
    }
    const QKeySequence key = static_cast<const QShortcutEvent*>(event)->key();
    return key == QKeySequence::mnemonic(button->text()) && key != button->shortcut();
}

// Controls whose value a wheel turn would change: they take the wheel only with focus.
bool isWheelGuarded(const QWidget* widget) {
    return qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           (qobject_cast<const QAbstractSlider*>(widget) && !qobject_cast<const QScrollBar*>(widget));
}

// Buttons that act on Enter and Return as on Space. Check boxes and radio buttons keep Enter for
// the form around them.
bool answersEnter(const QWidget* widget) {
    return qobject_cast<const QAbstractButton*>(widget) && !qobject_cast<const QCheckBox*>(widget) &&
           !qobject_cast<const QRadioButton*>(widget);
}

bool isEnterKey(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<const QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier;
}

} // namespace

CorvaneStyle::CorvaneStyle(QStyle* base) : QProxyStyle(base) {}

void CorvaneStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
    if (element != PE_IndicatorCheckBox || !option) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QColor accent(0x6C, 0x63, 0xFF);
    const bool on = option->state & State_On;
    const bool partly = option->state & State_NoChange;
    const bool enabled = option->state & State_Enabled;
    const qreal side = std::min(option->rect.width(), option->rect.height());
    const QRectF box(QPointF(option->rect.x() + (option->rect.width() - side) / 2.0 + 0.5,
                             option->rect.y() + (option->rect.height() - side) / 2.0 + 0.5),
                     QSizeF(side - 1, side - 1));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    if (!enabled) {
        painter->setOpacity(0.45);
    }
    painter->setPen(QPen(on || partly ? accent : QColor(0x98, 0xA2, 0xB3), 1.2));
    painter->setBrush(on || partly ? accent : QColor(Qt::white));
    painter->drawRoundedRect(box, 3.5, 3.5);
    painter->setPen(QPen(Qt::white, std::max<qreal>(1.6, side / 8.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (partly) {
        painter->drawLine(QPointF(box.left() + box.width() * 0.25, box.center().y()),
                          QPointF(box.right() - box.width() * 0.25, box.center().y()));
    } else if (on) {
        const QPointF tick[] = {{box.left() + box.width() * 0.24, box.top() + box.height() * 0.52},
                                {box.left() + box.width() * 0.43, box.top() + box.height() * 0.70},
                                {box.left() + box.width() * 0.77, box.top() + box.height() * 0.32}};
        painter->drawPolyline(tick, 3);
    }
    painter->restore();
}

void CorvaneStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                                const QString& text, QPalette::ColorRole textRole) const {
    const int mnemonics = Qt::TextShowMnemonic | Qt::TextHideMnemonic;
    if (!(flags & mnemonics) || !text.contains(QLatin1Char('&'))) {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        return;
    }
    QProxyStyle::drawItemText(painter, rect, flags & ~mnemonics, palette, enabled, textAsWritten(text), textRole);
}

QSize CorvaneStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size, const QWidget* widget) const {
    QString text;
    if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        button && (type == CT_PushButton || type == CT_CheckBox || type == CT_RadioButton)) {
        text = button->text;
    } else if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option); tab && type == CT_TabBarTab) {
        text = tab->text;
    }
    QSize contents = size;
    if (text.contains(QLatin1Char('&'))) {
        const QFontMetrics metrics = option->fontMetrics;
        const int missing = metrics.horizontalAdvance(textAsWritten(text)) - metrics.size(Qt::TextShowMnemonic, text).width();
        contents.rwidth() += std::max(0, missing);
    }
    return QProxyStyle::sizeFromContents(type, option, contents, widget);
}

void CorvaneStyle::installOnApplication() {
    if (qobject_cast<CorvaneStyle*>(QApplication::style())) {
        return;
    }
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    QApplication::setStyle(new CorvaneStyle(base));
    FocusRing::installOnApplication();
    DialogThemeFollower::installOnApplication();
}

int CorvaneStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* returnData) const {
    if (hint == SH_ToolTip_WakeUpDelay) {
        return kToolTipWakeUpMs;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QIcon CorvaneStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) {
        // Every menu bar asks for these at once but shows them only when its menus do not fit.
        const Qt::LayoutDirection direction = option ? option->direction : QGuiApplication::layoutDirection();
        return deferredStandardIcon(baseStyle(), icon, direction);
    }
    return QProxyStyle::standardIcon(icon, option, widget);
}

void CorvaneStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    showTextAsWritten(widget);
    if (widget->toolTipDuration() < 0) {
        widget->setToolTipDuration(kToolTipKeptMs);
    }
    if (isWheelGuarded(widget)) {
        // Wheel focus would let the wheel both focus and change the control in one turn.
        if (widget->focusPolicy() == Qt::WheelFocus) {
            widget->setFocusPolicy(Qt::StrongFocus);
        }
        widget->installEventFilter(this);
        return;
    }
    if (qobject_cast<QAbstractButton*>(widget)) {
        widget->installEventFilter(this);
    }
    if (!qobject_cast<QPushButton*>(widget)) {
        return;
    }
    const QString kind = widget->property("buttonKind").toString();
    if (kind == QLatin1String("elevated")) {
        QSizePolicy policy = widget->sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Expanding);
        widget->setSizePolicy(policy);
    }
}

void CorvaneStyle::unpolish(QWidget* widget) {
    widget->removeEventFilter(this);
    QProxyStyle::unpolish(widget);
}

bool CorvaneStyle::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) {
        return QProxyStyle::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
        if (isOutlinedButton(widget)) {
            fitPill(widget);
        }
    } else if (event->type() == QEvent::Wheel && isWheelGuarded(widget) && !widget->hasFocus()) {
        // Ignored, the wheel goes on to the parents: the page scrolls and the value stays.
        event->ignore();
        return true;
    } else if (isTextMnemonic(widget, event)) {
        return true;
    } else if (isEnterKey(event) && answersEnter(widget) && widget->isEnabled()) {
        // A push button that is a dialog's default, or may become one, already clicks on Enter.
        const auto* push = qobject_cast<const QPushButton*>(widget);
        if (!push || (!push->autoDefault() && !push->isDefault())) {
            static_cast<QAbstractButton*>(widget)->click();
            return true;
        }
    }
    return QProxyStyle::eventFilter(watched, event);
}

} // namespace corvane
