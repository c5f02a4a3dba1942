/*
 * Draws the card background onto the caller's painter and builds the chevron label. The layers go
 * back to front, shadow, fill, then border, so each covers the inner part of the one before. The
 * painter's state is neither saved nor restored: antialiasing and the border pen remain set for
 * whatever is drawn next.
 */
#include "features/dashboard/presentation/rows/row_card.h"

#include "features/dashboard/presentation/rows/row_stacks.h"
#include "features/dashboard/presentation/rows/row_text.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace corvane::dashboard {

namespace {

// Blends each channel from 255 towards the accent: at a share of 0.045 a channel of 0 becomes
// 243.5, rounded to 244, and 255 stays 255. The accent's alpha is dropped.
QColor rowCardWash(const QColor& accent, double share) {
    const auto mix = [share](int channel) { return int(std::lround(255 * (1 - share) + channel * share)); };
    return QColor(mix(accent.red()), mix(accent.green()), mix(accent.blue()));
}

} // namespace

void paintRowCard(QPainter& painter, const QRect& area, const QColor& accent, double borderOpacity) {
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset leaves room for the shadow. Its last outline reaches 2 further out on each side
    // and 4 further down, so it ends exactly at the bottom of `area`.
    const QRectF card = QRectF(area).adjusted(kRowCardShadow, 1, -kRowCardShadow, -kRowCardShadow - 1);
    // A soft shadow: a few faint rounded outlines growing down and outwards.
    for (int step = 1; step <= kRowCardShadow; ++step) {
        QPainterPath shadow;
        shadow.addRoundedRect(card.adjusted(-step + 1, 0, step - 1, step + 1), 14 + step, 14 + step);
        painter.fillPath(shadow, QColor(16, 24, 40, 7));
    }
    QPainterPath outline;
    outline.addRoundedRect(card, 14, 14);
    QLinearGradient fill(card.topLeft(), card.bottomRight());
    fill.setColorAt(0, Qt::white);
    fill.setColorAt(1, rowCardWash(accent, 0.045));
    painter.fillPath(outline, fill);
    QColor border = accent;
    border.setAlphaF(float(borderOpacity));
    painter.setPen(QPen(border, 1));
    painter.drawPath(outline);
}

QLabel* rowChevron(QWidget* parent) {
    auto* chevron = new QLabel(QStringLiteral("›"), parent);
    chevron->setObjectName(QStringLiteral("rowChevron"));
    chevron->setFont(rowFont(24, QFont::DemiBold));
    chevron->setStyleSheet(rowColourStyle(QColor::fromRgba(kRowMutedText)));
    chevron->setFixedWidth(18);
    chevron->setAlignment(Qt::AlignCenter);
    return chevron;
}

} // namespace corvane::dashboard
