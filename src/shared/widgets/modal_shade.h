#pragma once

// A modal question asked in a window of its own leaves the page under it looking live. While
// `dialog` shows, the window it belongs to is covered by a dark shade, so the page reads as
// waiting for the answer; the shade goes when the dialog hides or is destroyed.

class QDialog;
class QWidget;

namespace corvane {

void shadeParentWhileShown(QDialog* dialog);

// The shade over `window` while a dialog shows, or none.
QWidget* modalShadeOf(const QWidget* window);

} // namespace corvane
