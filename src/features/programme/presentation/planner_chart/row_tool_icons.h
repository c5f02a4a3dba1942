#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace corvane::programme {

// The small pictures of the row grid's tools and editors, drawn rather than taken from a font so
// they look the same on every machine.
enum class RowToolIcon {
    minus,
    plus,
    addCircle,
    dependencyTree,
    split,
    deleteBin,
    dragIndicator,
    arrowRight,
    arrowDown,
    checkCircle,
    radioEmpty,
    palette,
    calendar,
    search,
    check,
    dropDown,
};

// The picture in one colour in a square of `side` logical pixels, sharp at double density.
QPixmap rowToolPixmap(RowToolIcon kind, const QColor& ink, int side);
// The same as an icon; a disabled state is drawn greyed by Qt.
QIcon rowToolIcon(RowToolIcon kind, const QColor& ink, int side);

} // namespace corvane::programme
