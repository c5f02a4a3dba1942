#include "shared/widgets/tab_order.h"

#include <QWidget>

namespace corvane {

namespace {

// The widget, when Tab can reach it, else the controls inside it Tab can reach, in focus order.
QList<QWidget*> tabStopsOf(QWidget* widget) {
    if (widget->focusPolicy() & Qt::TabFocus) {
        return {widget};
    }
    QList<QWidget*> stops;
    for (QWidget* next = widget->nextInFocusChain(); next && next != widget && widget->isAncestorOf(next);
         next = next->nextInFocusChain()) {
        if ((next->focusPolicy() & Qt::TabFocus) && !stops.contains(next)) {
            stops << next;
        }
    }
    return stops;
}

} // namespace

void setTabOrderAsShown(const QList<QWidget*>& widgets) {
    QList<QWidget*> stops;
    for (QWidget* widget : widgets) {
        if (widget) {
            stops << tabStopsOf(widget);
        }
    }
    for (qsizetype index = 1; index < stops.size(); ++index) {
        QWidget::setTabOrder(stops[index - 1], stops[index]);
    }
}

} // namespace corvane
