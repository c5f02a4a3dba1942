#pragma once

#include <QString>

class QAction;
class QMenu;

namespace corvane::cvr {

// Adds a menu entry of two lines, a title over a smaller explanation, whose `data` is `value`.
// A click closes the menu and triggers the returned action.
QAction* addTwoLineMenuEntry(QMenu* menu, const QString& title, const QString& subtitle, const QString& value);

} // namespace corvane::cvr
