#pragma once

#include <QStringList>

class QWidget;

namespace corvane::testing {

// What of `root` the user cannot read whole: visible widgets that reach past the right edge of
// `root` or of the scroll area they sit in, and buttons narrower than their text needs. Each
// entry names the widget (class, object name, text) and by how many pixels it is cut.
QStringList clippedOnTheRight(QWidget* root);

} // namespace corvane::testing
