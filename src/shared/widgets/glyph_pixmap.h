#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

#include <initializer_list>

namespace corvane {

// One font glyph drawn bold and centred in a transparent square, in one colour: the small icons
// of record cards, category tiles and the issue log.
QPixmap glyphPixmap(const QString& glyph, const QColor& colour, int side);

// The glyph at each of the given sides, so the icon stays sharp wherever it is shown.
QIcon glyphIcon(const QString& glyph, const QColor& colour, std::initializer_list<int> sides = {16, 24, 32});

} // namespace corvane
