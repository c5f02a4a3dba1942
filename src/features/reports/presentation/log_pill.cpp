#include "features/reports/presentation/log_pill.h"

namespace corvane::reports {

namespace {

QString logPillRgba(const QColor& colour, double alpha) {
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(alpha, 0, 'f', 2);
}

} // namespace

LogPill::LogPill(const QString& text, const QColor& colour, QWidget* parent) : QLabel(text, parent), m_colour(colour) {
    setObjectName(QStringLiteral("logPill"));
    setTextFormat(Qt::PlainText);
    QFont pillFont = font();
    pillFont.setPointSize(12);
    pillFont.setBold(true);
    setFont(pillFont);
    const int radius = (fontMetrics().height() + 8) / 2;
    setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3; border-radius: %4px;"
                                 " padding: 3px 10px; }")
                      .arg(colour.name(), logPillRgba(colour, 0.12), logPillRgba(colour, 0.45))
                      .arg(radius));
}

} // namespace corvane::reports
