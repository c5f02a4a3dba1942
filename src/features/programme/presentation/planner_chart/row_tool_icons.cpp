/*
 * Draws the tool pictures with QPainter in one ink colour and hands them out as pixmaps or icons.
 * rowToolPixmap prepares a transparent pixmap at double density and scales the painter,
 * drawRowToolIcon then draws in grid units, and rowToolIcon wraps the result. Nothing is cached,
 * so each call draws anew, and since the ink is part of the picture a change of colour needs a new
 * call.
 */
#include "features/programme/presentation/planner_chart/row_tool_icons.h"

#include <QPainter>
#include <QPainterPath>

namespace corvane::programme {

namespace {

// Every picture is drawn on a 24 × 24 grid and scaled to the side asked for.
void drawRowToolIcon(QPainter& painter, RowToolIcon kind, const QColor& ink) {
    // The starting point for each picture: outlines with round ends and no fill. Filled pictures
    // swap this for a brush without a pen. The width is in grid units and scales too, so 2.2
    // becomes 1.65 px at a side of 18.
    const QPen line(ink, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(line);
    painter.setBrush(Qt::NoBrush);
    switch (kind) {
    case RowToolIcon::minus:
        painter.drawLine(QPointF(6, 12), QPointF(18, 12));
        break;
    case RowToolIcon::plus:
        painter.drawLine(QPointF(6, 12), QPointF(18, 12));
        painter.drawLine(QPointF(12, 6), QPointF(12, 18));
        break;
    case RowToolIcon::addCircle:
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawEllipse(QPointF(12, 12), 10, 10);
        // The cross is white on the filled disc, so the ink colours the disc alone.
        painter.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(7.5, 12), QPointF(16.5, 12));
        painter.drawLine(QPointF(12, 7.5), QPointF(12, 16.5));
        break;
    case RowToolIcon::dependencyTree:
        // A thinner line than the default keeps the three small boxes open.
        painter.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawRect(QRectF(3, 3, 7, 6));
        painter.drawRect(QRectF(14, 9, 7, 6));
        painter.drawRect(QRectF(14, 17, 7, 5));
        // The trunk leaves the first box at its middle, x = 3 + 7 / 2 = 6.5. The branches meet the
        // other two at half their height, 9 + 6 / 2 = 12 and 17 + 5 / 2 = 19.5.
        painter.drawLine(QPointF(6.5, 9), QPointF(6.5, 19.5));
        painter.drawLine(QPointF(6.5, 12), QPointF(14, 12));
        painter.drawLine(QPointF(6.5, 19.5), QPointF(14, 19.5));
        break;
    case RowToolIcon::split: {
        // One path with several strokes, where moveTo lifts the pen: the stem with its left arm,
        // the right arm from the fork at (12, 13), then a corner at the tip of each arm as its
        // arrowhead.
        QPainterPath path;
        path.moveTo(12, 21);
        path.lineTo(12, 13);
        path.lineTo(5, 4);
        path.moveTo(12, 13);
        path.lineTo(19, 4);
        path.moveTo(5, 9);
        path.lineTo(5, 4);
        path.lineTo(10, 4);
        path.moveTo(14, 4);
        path.lineTo(19, 4);
        path.lineTo(19, 9);
        painter.drawPath(path);
        break;
    }
    case RowToolIcon::deleteBin:
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        // From here down: the lid, the grip above it and the body, with a gap of 1.1 units between
        // lid and body.
        painter.drawRect(QRectF(5, 5, 14, 2.4));
        painter.drawRect(QRectF(9.5, 3, 5, 2.4));
        painter.drawRoundedRect(QRectF(6.5, 8.5, 11, 12.5), 1.6, 1.6);
        break;
    case RowToolIcon::dragIndicator:
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        // Two columns at x = 9 and 15 with dots at y = 6, 12 and 18, which centres the group on
        // (12, 12).
        for (int column = 0; column < 2; ++column) {
            for (int dot = 0; dot < 3; ++dot) {
                painter.drawEllipse(QPointF(9 + column * 6, 6 + dot * 6), 2, 2);
            }
        }
        break;
    case RowToolIcon::arrowRight: {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        const QPointF points[] = {{9, 6}, {16, 12}, {9, 18}};
        painter.drawPolygon(points, 3);
        break;
    }
    case RowToolIcon::arrowDown:
    // Both names give the same downward triangle.
    case RowToolIcon::dropDown: {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        const QPointF points[] = {{6, 9}, {18, 9}, {12, 16}};
        painter.drawPolygon(points, 3);
        break;
    }
    case RowToolIcon::checkCircle:
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawEllipse(QPointF(12, 12), 10, 10);
        painter.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF({{7, 12.5}, {10.5, 16}, {17, 8.5}}));
        break;
    case RowToolIcon::radioEmpty:
        // Uses the default pen and no brush, so it stays a ring. With half the line width it
        // reaches 9.6 units from the centre, inside the grid's 12.
        painter.drawEllipse(QPointF(12, 12), 8.5, 8.5);
        break;
    case RowToolIcon::palette:
        painter.setPen(QPen(ink, 2));
        painter.drawEllipse(QPointF(12, 12), 9, 9);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawEllipse(QPointF(8, 10), 1.7, 1.7);
        painter.drawEllipse(QPointF(12, 7), 1.7, 1.7);
        painter.drawEllipse(QPointF(16, 10), 1.7, 1.7);
        painter.drawEllipse(QPointF(14, 16), 2.3, 2.3);
        break;
    case RowToolIcon::calendar:
        painter.setPen(QPen(ink, 1.8));
        painter.drawRoundedRect(QRectF(4, 5.5, 16, 15), 2, 2);
        painter.drawLine(QPointF(4, 10), QPointF(20, 10));
        painter.drawLine(QPointF(8.5, 3), QPointF(8.5, 7));
        painter.drawLine(QPointF(15.5, 3), QPointF(15.5, 7));
        break;
    case RowToolIcon::search:
        painter.drawEllipse(QPointF(10, 10), 6, 6);
        // The circle's edge on the diagonal lies at 10 + 6 × 0.707 = 14.24, so the handle starts
        // right at the rim.
        painter.drawLine(QPointF(14.5, 14.5), QPointF(20, 20));
        break;
    case RowToolIcon::check:
        painter.setPen(QPen(ink, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF({{5, 12.5}, {10, 17.5}, {19.5, 7}}));
        break;
    }
}

} // namespace

QPixmap rowToolPixmap(RowToolIcon kind, const QColor& ink, int side) {
    constexpr qreal kRatio = 2;
    // A side of 18 gives 36 × 36 device pixels. With the ratio set before the painter is opened,
    // drawing and layout both work in the 18 logical pixels.
    QPixmap pixmap(QSize(side, side) * kRatio);
    pixmap.setDevicePixelRatio(kRatio);
    // A new pixmap's contents are undefined, so it must be cleared before drawing on it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Maps the 24 unit grid to the side asked for: at 18 the factor is 0.75.
    painter.scale(side / 24.0, side / 24.0);
    drawRowToolIcon(painter, kind, ink);
    return pixmap;
}

QIcon rowToolIcon(RowToolIcon kind, const QColor& ink, int side) {
    return QIcon(rowToolPixmap(kind, ink, side));
}

} // namespace corvane::programme
