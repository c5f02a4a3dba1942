#pragma once

#include <QStringList>

#include <functional>

class QImage;
class QString;
class QWidget;

namespace corvane::testing {

// Where the walk tells what it found: `measuring` says whether a window standing at one of its
// points is measured now; `unreadable` gets a window that has unreadable texts, one line each
// naming the window, the widget, the text and its contrast, with the window's picture as measured.
struct ContrastWalkReporter {
    std::function<bool()> measuring;
    std::function<void(QWidget* window, const QStringList& found, const QImage& picture)> unreadable;
};

// Measures every window the program shows (page, sheet, dialog) for texts that do not read on
// what is behind them and tells `reporter`. A window is measured at points where it stands as the
// program left it: when it is hidden or given up for deletion while alive, and when a screenshot
// of it is saved. Installed once, by a program's main.
void installContrastWalk(ContrastWalkReporter reporter);

// The walk of a test program: measures while a test runs and fails it on each unreadable text,
// saving the window's picture named after the test (in the test support library, not the journey peer).
void installContrastWalkOfTests();

// Whether this program's windows are being walked.
bool contrastWalkInstalled();

// Whether the walk runs in the test program named `program`: in the programs whose windows have
// been gone through and read (listed in contrast_walk.cpp), in every program when the
// environment's CORVANE_CONTRAST_WALK is 1, in none when it is 0.
bool contrastWalkWanted(const QString& program);

// Measures the window of `widget` now, as the walk does (a test's screenshot calls it).
void measureWindowContrast(QWidget* widget);

} // namespace corvane::testing
