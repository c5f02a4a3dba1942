#include "core/theme/corvane_style.h"

#include <QApplication>
#include <QEvent>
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
