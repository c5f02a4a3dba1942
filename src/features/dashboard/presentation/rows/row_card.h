#pragma once

// The look the dashboard's row cards share: rounded, tinted with an accent colour, a soft shadow.

#include <QColor>
#include <QRect>

class QLabel;
class QPainter;
class QWidget;

namespace corvane::dashboard {

// The card's margin taken by its shadow.
inline constexpr int kRowCardShadow = 3;

// Rounded 14; the border in `accent` at `borderOpacity`; the fill a diagonal gradient from white
// to white washed with 4.5 % of `accent`.
void paintRowCard(QPainter& painter, const QRect& area, const QColor& accent, double borderOpacity);

// The right-pointing chevron at the end of a row.
QLabel* rowChevron(QWidget* parent);

} // namespace corvane::dashboard
