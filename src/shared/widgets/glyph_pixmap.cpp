/*
 * Paints a text glyph into a square pixmap, and gathers several such squares into one icon from
 * which Qt picks by the size asked for.
 */
#include "shared/widgets/glyph_pixmap.h"

#include <QFont>
#include <QPainter>

namespace corvane {

QPixmap glyphPixmap(const QString& glyph, const QColor& colour, int side) {
    QPixmap pixmap(side, side);
    // A new pixmap's pixels are undefined until filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = painter.font();
    // Multiplied before dividing, as 4 / 5 alone is 0 in whole numbers: a side of 16 gives 12
    // pixels, 24 gives 19.
    font.setPixelSize(side * 4 / 5);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, glyph);
    return pixmap;
}

QIcon glyphIcon(const QString& glyph, const QColor& colour, std::initializer_list<int> sides) {
    QIcon icon;
    for (const int side : sides) {
        icon.addPixmap(glyphPixmap(glyph, colour, side));
    }
    return icon;
}

} // namespace corvane
