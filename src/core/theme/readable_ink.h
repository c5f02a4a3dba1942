#pragma once

#include <QColor>

namespace corvane {

// The relative luminance of a colour, from 0 (black) to 1 (white).
double inkLuminance(const QColor& colour);

// The contrast of two colours as readability guidelines weigh it, from 1 (the same) to 21.
double inkContrast(const QColor& first, const QColor& second);

// `accent` laid at `opacity` over `ground`: what a tinted pill or box shows behind its text.
QColor tintOver(const QColor& accent, double opacity, const QColor& ground = Qt::white);

// `ink` as near its own hue as it can stay while reading on `ground` at `needed` (body text wants
// 4.5): deepened on a light ground, lightened on a dark one, unchanged when it already reads.
// Tinted pills write their accent on a pale wash of it; most accents need a deeper shade there.
QColor readableInk(const QColor& ink, const QColor& ground, double needed = 4.5);

} // namespace corvane
