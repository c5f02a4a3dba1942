#pragma once

#include "features/programme/domain/planner_enums.h"

#include <QCache>
#include <QPixmap>
#include <QRectF>
#include <QSize>

class QPainter;

namespace corvane::programme {

// Draws the pattern's marks over the rectangle in the bar colour's inks (nothing for solid).
// The caller clips to the bar's shape.
void paintBarPattern(QPainter& painter, const QRectF& area, BarPattern pattern, quint32 barColour);

// Pattern drawings kept as pixmaps by pattern, colour, size and device pixel ratio: a bar whose
// look did not change is copied, not drawn again.
class BarPatternCache {
public:
    // About 48 MB of pixels.
    explicit BarPatternCache(qsizetype maxBytes = 48 * 1024 * 1024);

    // The drawing for a size in logical pixels (rounded up to whole pixels); a null pixmap for
    // solid or an empty size.
    QPixmap pixmap(BarPattern pattern, quint32 barColour, const QSizeF& size, qreal devicePixelRatio);
    // How many drawings were made rather than reused.
    int drawings() const { return m_drawings; }

private:
    struct Key {
        BarPattern pattern;
        quint32 colour;
        QSize size;
        int ratioPercent;
        friend bool operator==(const Key&, const Key&) = default;
    };
    friend size_t qHash(const Key& key, size_t seed);

    QCache<Key, QPixmap> m_cache;
    int m_drawings = 0;
};

} // namespace corvane::programme
