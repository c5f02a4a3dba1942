#pragma once

#include <QList>

class QWidget;

namespace corvane {

// Makes Tab cross `widgets` in the order given, as they stand on the screen. A widget that takes
// no focus itself (a strip of buttons, a panel) counts as the controls inside it, in their own
// order: Qt leaves the order of a widget without focus alone.
void setTabOrderAsShown(const QList<QWidget*>& widgets);

} // namespace corvane
