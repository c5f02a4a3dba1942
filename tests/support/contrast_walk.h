#pragma once

class QString;
class QWidget;

namespace corvane::testing {

// Measures every window a test shows (page, sheet, dialog) for texts that do not read on what is
// behind them, and fails the running test naming the window, the widget, the text and its
// contrast. A window is measured at points where it stands as the test left it: when it is
// hidden or given up for deletion while alive, and when the test takes its screenshot. Installed
// once by the test main.
void installContrastWalk();

// Whether the walk runs in the test program named `program`: in the programs whose windows have
// been gone through and read (listed in contrast_walk.cpp), in every program when the
// environment's CORVANE_CONTRAST_WALK is 1, in none when it is 0.
bool contrastWalkWanted(const QString& program);

// Measures the window of `widget` now, as the walk does (a test's screenshot calls it).
void measureWindowContrast(QWidget* widget);

} // namespace corvane::testing
