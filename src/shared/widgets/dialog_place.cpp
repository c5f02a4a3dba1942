#include "shared/widgets/dialog_place.h"

#include <QMenuBar>
#include <QWidget>

#include <algorithm>

namespace corvane {

namespace {

// The window's area a dialog may cover, on the screen: all of it below a menu bar along its top.
QRect openArea(const QWidget* window) {
    QRect area = window->geometry();
    for (const QMenuBar* bar : window->findChildren<QMenuBar*>()) {
        const QRect shown(bar->mapTo(window, QPoint(0, 0)), bar->size());
        if (bar->isVisible() && shown.top() <= 0) {
            area.setTop(std::max(area.top(), window->geometry().top() + shown.bottom() + 1));
        }
    }
    return area;
}

} // namespace

void placeDialogWithinWindow(QWidget* dialog) {
    const QWidget* parent = dialog->parentWidget();
    const QWidget* window = parent ? parent->window() : nullptr;
    if (!window || !window->isVisible()) {
        return;
    }
    const QRect area = openArea(window);
    // The dialog's frame is not known before it shows: the window's own is the best guess. A
    // frameless dialog has none.
    const QRect frame = window->frameGeometry();
    const bool frameless = dialog->windowFlags().testFlag(Qt::FramelessWindowHint);
    const int side = frameless ? 0 : window->geometry().left() - frame.left();
    const int title = frameless ? 0 : window->geometry().top() - frame.top();
    const QSize decoration(2 * side, title + side);
    const QSize inner = dialog->size().boundedTo(area.size() - decoration).expandedTo(dialog->minimumSize());
    dialog->resize(inner);
    const QSize outer = inner + decoration;
    QPoint topLeft(area.left() + (area.width() - outer.width()) / 2, area.top() + (area.height() - outer.height()) / 2);
    topLeft.setX(std::max(topLeft.x(), area.left()));
    topLeft.setY(std::max(topLeft.y(), area.top()));
    // A window's position is that of its frame.
    dialog->move(topLeft);
}

} // namespace corvane
