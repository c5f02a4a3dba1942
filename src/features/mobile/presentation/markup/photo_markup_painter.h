#pragma once

#include "features/mobile/domain/photo_markup_geometry.h"

#include <QFont>
#include <QList>
#include <QSizeF>

#include <optional>

class QPainter;

namespace corvane::mobile {

// Paints the strokes of one redraw. It is made afresh for every redraw from copies of the
// committed, pending and active strokes, and keeps nothing between paints.
class PhotoMarkupPainter {
public:
    PhotoMarkupPainter(QList<PhotoMarkupStroke> committed, std::optional<PhotoMarkupStroke> active,
                       std::optional<PhotoMarkupStroke> pending);

    // Clipped to (0, 0)-size: every highlighter first, then the rest, each in the order committed,
    // pending, active; strokes of fewer than two points are skipped. Dimension labels go last on
    // their own line so they cover it.
    void paint(QPainter& painter, const QSizeF& size) const;

private:
    QList<PhotoMarkupStroke> m_committed;
    std::optional<PhotoMarkupStroke> m_active;
    std::optional<PhotoMarkupStroke> m_pending;
};

// The dimension label's text style: 18 logical pixels, weight 900.
QFont photoMarkupLabelFont(const QFont& base);

} // namespace corvane::mobile
