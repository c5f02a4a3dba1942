#pragma once

class QWidget;

namespace corvane {

// Makes a control drawn as a plain widget (a chip, a group header, a row) that acts on a mouse
// click reachable from the keyboard: Tab gives it focus (and so the focus ring) and Enter,
// Return or Space click it, through its own mouse handling.
void clickableFromKeyboard(QWidget* control);

} // namespace corvane
