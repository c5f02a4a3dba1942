#pragma once

class QWidget;

namespace corvane {

// Draws the accent focus ring over a control that paints itself (a chip, a row, a round icon
// button) while it has the keyboard focus, so a keyboard user sees where Tab has gone. The ring
// follows the control's size and lets every click through.
void showFocusRing(QWidget* control, int radius = 8);

} // namespace corvane
