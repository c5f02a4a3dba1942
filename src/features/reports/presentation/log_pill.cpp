#include "features/reports/presentation/log_pill.h"

#include "core/theme/readable_ink.h"

#include <QPainter>

namespace corvane::reports {

namespace {
// Above the 4.5 body text needs: the pill stands on panels a shade darker than the white its tint is worked out on.
constexpr double kPillInkContrast = 5.5;
} // namespace

LogPill::LogPill(const QString& text, const QColor& colour, QWidget* parent) : QLabel(text, parent), m_colour(colour) {
    setObjectName(QStringLiteral("logPill"));
    setTextFormat(Qt::PlainText);
    QFont pillFont = font();
    pillFont.setPointSize(12);
    pillFont.setBold(true);
    setFont(pillFont);
    // The fill and the rim are painted here at half the height the pill is given: a style sheet
    // radius fixed in advance turns square once an application font makes the label lower.
    setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; border: 1px solid transparent;"
                                 " padding: 3px 10px; }")
                      .arg(readableInk(colour, tintOver(colour, 0.12), kPillInkContrast).name()));
}

void LogPill::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = m_colour;
    fill.setAlphaF(0.12);
    QColor rim = m_colour;
    rim.setAlphaF(0.45);
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = shape.height() / 2;
    painter.setPen(QPen(rim, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(shape, radius, radius);
    painter.end();
    QLabel::paintEvent(event);
}

} // namespace corvane::reports
