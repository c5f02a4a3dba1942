/*
 * Draws one clickable week tile by hand instead of using a styled button. The constructor fixes
 * the size and sets the button's text and accessible name once, and paintEvent then draws
 * everything from the stored quantity and weekday text. Both treat only a quantity above zero as
 * planned, so zero and negative values give the empty tile with the plus sign.
 */
#include "features/labour/presentation/operational_labour_schedule/operational_week_cell.h"

#include <QPainter>
#include <QPainterPath>

namespace corvane::labour {

namespace {

const QColor kWeekCellViolet(0x6C, 0x63, 0xFF);
const QColor kWeekCellVioletFill(0xEE, 0xED, 0xFF);
const QColor kWeekCellGreyFill(0xF4, 0xF5, 0xF7);
const QColor kWeekCellGreyBorder(0xD5, 0xD9, 0xE0);
const QColor kWeekCellGreyMark(0x9A, 0xA1, 0xAD);
const QColor kWeekCellInk(0x1E, 0x1B, 0x4B);

} // namespace

OperationalWeekCell::OperationalWeekCell(int quantity, QString daysText, QWidget* parent)
    : QAbstractButton(parent)
    , m_quantity(quantity)
    , m_daysText(std::move(daysText)) {
    setFixedSize(kWidth, kHeight);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent does not draw this text; it formats the number from m_quantity itself.
    setText(m_quantity > 0 ? QString::number(m_quantity) : QString());
    setAccessibleName(m_quantity > 0 ? QString::number(m_quantity) + QLatin1Char(' ') + m_daysText
                                     : QStringLiteral("No operatives"));
}

void OperationalWeekCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 4 px inset leaves a 108 × 64 tile and room for the border, which is stroked half outside
    // the path.
    const QRectF tile = QRectF(rect()).adjusted(4, 4, -4, -4);
    const bool planned = m_quantity > 0;
    QPainterPath outline;
    outline.addRoundedRect(tile, 10, 10);
    painter.fillPath(outline, planned ? kWeekCellVioletFill : kWeekCellGreyFill);
    QPen border(planned ? kWeekCellViolet : kWeekCellGreyBorder, hasFocus() || underMouse() ? 2 : 1);
    painter.setPen(border);
    painter.drawPath(outline);

    QFont big = font();
    big.setBold(true);
    if (!planned) {
        big.setPointSizeF(font().pointSizeF() * 1.6);
        painter.setFont(big);
        painter.setPen(kWeekCellGreyMark);
        painter.drawText(tile, Qt::AlignCenter, QStringLiteral("+"));
        return;
    }
    big.setPointSizeF(font().pointSizeF() * 1.7);
    painter.setFont(big);
    painter.setPen(kWeekCellInk);
    // The tile runs from y = 4 to 68, so this box starts at 8 and is 64 × 0.58 = 37.12 high. It
    // ends at 45.12, and the weekday text gets the remaining 22.88.
    const QRectF upper(tile.left(), tile.top() + 4, tile.width(), tile.height() * 0.58);
    painter.drawText(upper, Qt::AlignHCenter | Qt::AlignBottom, QString::number(m_quantity));
    QFont small = font();
    small.setPointSizeF(font().pointSizeF() * 0.78);
    small.setBold(true);
    painter.setFont(small);
    painter.setPen(kWeekCellViolet);
    const QRectF lower(tile.left() + 2, upper.bottom(), tile.width() - 4, tile.bottom() - upper.bottom());
    painter.drawText(lower, Qt::AlignHCenter | Qt::AlignVCenter, m_daysText);
}

} // namespace corvane::labour
