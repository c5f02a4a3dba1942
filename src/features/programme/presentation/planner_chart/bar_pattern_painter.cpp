/*
 * Paints pattern marks through a QPainter and keeps finished drawings as pixmaps. paintBarPattern
 * gets the marks for the area's size and draws them in list order, each with its ink's style. The
 * cache calls it only when no drawing is held for the key, so whatever changes the look of a
 * drawing has to be part of that key.
 */
#include "features/programme/presentation/planner_chart/bar_pattern_painter.h"

#include "features/programme/presentation/planner_chart/bar_pattern_geometry.h"

#include <QHashFunctions>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace corvane::programme {

namespace {

void paintPatternMark(QPainter& painter, const PatternMark& mark, const PatternInkStyle& style) {
    // Pen and brush are both set for each mark, because the previous mark's settings are still on
    // the painter. Filled inks get no pen, so an outline cannot enlarge the shape.
    if (style.strokeWidth > 0) {
        painter.setPen(QPen(style.colour, style.strokeWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(style.colour);
    }
    switch (mark.kind) {
    case PatternMark::Kind::line:
        painter.drawLine(mark.points[0], mark.points[1]);
        break;
    case PatternMark::Kind::polyline:
        painter.drawPolyline(mark.points.constData(), int(mark.points.size()));
        break;
    case PatternMark::Kind::ellipse:
    case PatternMark::Kind::circle:
        painter.drawEllipse(mark.box);
        break;
    case PatternMark::Kind::square:
        painter.fillRect(mark.box, style.colour);
        break;
    }
}

} // namespace

void paintBarPattern(QPainter& painter, const QRectF& area, BarPattern pattern, quint32 barColour) {
    if (pattern == BarPattern::solid || area.isEmpty()) {
        return;
    }
    // The saved state gives the caller back its origin, render hint, pen and brush after the loop
    // has changed them.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(area.topLeft());
    for (const PatternMark& mark : patternMarks(pattern, area.width(), area.height())) {
        paintPatternMark(painter, mark, patternInkStyle(mark.ink, barColour));
    }
    painter.restore();
}

size_t qHash(const BarPatternCache::Key& key, size_t seed) {
    // Uses the same fields as the key's equality, as equal keys must hash alike.
    return qHashMulti(seed, int(key.pattern), key.colour, key.size.width(), key.size.height(), key.ratioPercent);
}

BarPatternCache::BarPatternCache(qsizetype maxBytes) : m_cache(maxBytes) {}

QPixmap BarPatternCache::pixmap(BarPattern pattern, quint32 barColour, const QSizeF& size, qreal devicePixelRatio) {
    const QSize whole(int(std::ceil(size.width())), int(std::ceil(size.height())));
    if (pattern == BarPattern::solid || whole.isEmpty()) {
        return {};
    }
    // The ratio is held in whole hundredths, 1.25 as 125, so that keys compare exactly.
    const Key key{pattern, barColour, whole, int(std::lround(devicePixelRatio * 100))};
    if (const QPixmap* held = m_cache.object(key)) {
        return *held;
    }
    // The pixmap is sized in device pixels, rounded up: 21 logical pixels at 1.25 need 26.25, so
    // 27.
    auto drawing = std::make_unique<QPixmap>(QSize(int(std::ceil(whole.width() * devicePixelRatio)),
                                                   int(std::ceil(whole.height() * devicePixelRatio))));
    drawing->setDevicePixelRatio(devicePixelRatio);
    drawing->fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is copied and handed over.
        QPainter painter(drawing.get());
        paintBarPattern(painter, QRectF(QPointF(0, 0), QSizeF(whole)), pattern, barColour);
    }
    ++m_drawings;
    // Copied before the insert because QCache takes ownership and deletes an object at once when
    // its cost exceeds the limit; the pointer must not be used afterwards. The copy shares its
    // pixels, so it is cheap.
    const QPixmap result = *drawing;
    // The cost is counted at 4 bytes a pixel: 100 by 20 device pixels cost 8000.
    const qsizetype bytes = qsizetype(drawing->width()) * drawing->height() * 4;
    m_cache.insert(key, drawing.release(), std::max<qsizetype>(1, bytes));
    return result;
}

} // namespace corvane::programme
