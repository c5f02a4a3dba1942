#pragma once

// The labels, buttons and dividers the delay log's panels are built of.

#include <QColor>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QLayout;
class QVBoxLayout;
class QWidget;

namespace corvane::delay_logs {

// A word-wrapped text in the workspace's colours.
QLabel* delayText(const QString& objectName, const QString& text, int pixelSize, bool bold, const QColor& colour);
// A panel's title over its line.
QLabel* delayTitle(const QString& objectName, const QString& text);
QLabel* delayLine(const QString& objectName, const QString& text);
// `kind` is "outlined", "filled" or "text"; an icon from delayIcon's meanings, none when empty.
// A button without a handler to call is shown disabled by its caller.
QPushButton* delayButton(const QString& objectName, const QString& label, const QString& icon, const QString& kind);
// A panel's title over its line, 4 px apart.
QVBoxLayout* delayHeading(const QString& titleName, const QString& title, const QString& lineName, const QString& line);
// The layout of wrapping rows in a widget of its own, so its parent grows with the rows it wraps into.
QWidget* delayWrappingBox(QLayout* rows);
// A one-pixel line in the divider colour.
QFrame* delayDivider();

} // namespace corvane::delay_logs
