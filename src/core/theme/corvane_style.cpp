#include "core/theme/corvane_style.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyleFactory>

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
    button->setStyleSheet(QStringLiteral("border-radius: %1px;").arg(radius));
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

} // namespace

CorvaneStyle::CorvaneStyle(QStyle* base) : QProxyStyle(base) {}

void CorvaneStyle::installOnApplication() {
    if (qobject_cast<CorvaneStyle*>(QApplication::style())) {
        return;
    }
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    QApplication::setStyle(new CorvaneStyle(base));
}

int CorvaneStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* returnData) const {
    if (hint == SH_ToolTip_WakeUpDelay) {
        return kToolTipWakeUpMs;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void CorvaneStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    showTextAsWritten(widget);
    if (widget->toolTipDuration() < 0) {
        widget->setToolTipDuration(kToolTipKeptMs);
    }
    if (!qobject_cast<QPushButton*>(widget)) {
        return;
    }
    const QString kind = widget->property("buttonKind").toString();
    if (kind == QLatin1String("elevated")) {
        QSizePolicy policy = widget->sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Expanding);
        widget->setSizePolicy(policy);
    } else if (kind == QLatin1String("outlined")) {
        widget->installEventFilter(this);
    }
}

void CorvaneStyle::unpolish(QWidget* widget) {
    widget->removeEventFilter(this);
    QProxyStyle::unpolish(widget);
}

bool CorvaneStyle::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && isOutlinedButton(widget)) {
            fitPill(widget);
        }
    }
    return QProxyStyle::eventFilter(watched, event);
}

} // namespace corvane
