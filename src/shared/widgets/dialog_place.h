#pragma once

class QWidget;

namespace corvane {

// Places a dialog about to open centred over its parent's window, under the window's menu bar,
// and shrinks it when it would not fit there. Qt centres a dialog on the whole window and, when
// the window manager has not told it the size of a title bar, guesses one: a dialog nearly as
// tall as the window then opens over the menu bar or above the window's top.
// Call it before the dialog is shown; nothing changes when the parent's window is not on screen.
void placeDialogWithinWindow(QWidget* dialog);

} // namespace corvane
