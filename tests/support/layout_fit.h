#pragma once

#include <QStringList>

class QWidget;

namespace corvane::testing {

// What of `root` the user cannot read whole: visible widgets that reach past the right edge of
// `root` or of the scroll area they sit in, and buttons narrower than their text needs. Each
// entry names the widget (class, object name, text) and by how many pixels it is cut.
QStringList clippedOnTheRight(QWidget* root);

// What of `root` the user cannot read whole from top to bottom: visible widgets that overlap a
// sibling laid out in the same layout (a layout given less height than its contents need), that
// reach past the bottom of `root` or past what their scroll area can scroll to, and buttons
// lower than their text needs. Each entry names the widget(s) and the pixels concerned.
QStringList squashedOrCutOffBelow(QWidget* root);

} // namespace corvane::testing
