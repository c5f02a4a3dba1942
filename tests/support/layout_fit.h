#pragma once

#include <QStringList>

class QWidget;

namespace corvane::testing {

// What of `root` the user cannot read whole: visible widgets that reach past the right edge of
// `root` or of the scroll area they sit in (past what its sideways bar, when shown, can scroll
// to), and buttons narrower than their text needs. Each
// entry names the widget (class, object name, text) and by how many pixels it is cut.
QStringList clippedOnTheRight(QWidget* root);

// What of `root` the user cannot read whole from top to bottom: visible widgets that overlap a
// sibling laid out in the same layout (a layout given less height than its contents need), that
// reach past the bottom of `root` or past what their scroll area can scroll to, that reach below
// the parent they are drawn within (a control taller than its row), and buttons lower than their
// text needs. Each entry names the widget(s) and the pixels concerned.
QStringList squashedOrCutOffBelow(QWidget* root);

// What text of `root` the user cannot read whole: visible labels narrower than their one line
// needs, word-wrapped labels lower than their lines need, and labels showing an ellipsis where
// their text was cut (unless their tooltip holds the whole text). Each entry names the label, its text and the pixels missing.
QStringList cutOrElidedText(QWidget* root);

// What text fields of `root` show only part of their text: visible line edits and drop-downs
// whose text is wider than the room inside their frame, so the reader sees "5,000" for 45,000.
// Each entry names the field, its text and the pixels missing.
QStringList fieldsCuttingTheirText(QWidget* root);

// What empty text fields of `root` show only part of their hint, or their line lower than the
// font needs (descenders cut): each entry names the field, its hint and the pixels missing.
QStringList hintsCutInTheirFields(QWidget* root);

// All three checks above together, each entry led by `name` (a window size, a page).
QStringList layoutFaults(QWidget* root, const QString& name);

} // namespace corvane::testing
