/*
 * Builds colour text and small labels for the panels; an elided label keeps its full text and
 * works out the cut from its current width at each paint.
 */
#include "features/programme/presentation/planner_panels/planner_panel_style.h"

#include <QColor>
#include <QPainter>
#include <QStyle>

namespace corvane::programme::panel_style {

QString cssColour(quint32 argb, double opacity) {
    const QColor colour = QColor::fromRgba(argb);
    // Style sheet alpha is written from 0 to 255 here: opacity 0.5 gives 127.5, rounded to 128.
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(qRound(opacity * 255));
}

QLabel* dot(quint32 colour, int size, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setFixedSize(size, size);
    label->setStyleSheet(
        QStringLiteral("background: %1; border-radius: %2px;").arg(cssColour(colour)).arg((size + 1) / 2));
    return label;
}

ElidedLabel::ElidedLabel(QWidget* parent)
    : QLabel(parent) {
    // Ignored makes layouts disregard the text's width; with the minimum width of 0 below, a long
    // text cannot widen its panel.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QString ElidedLabel::shownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

QSize ElidedLabel::minimumSizeHint() const {
    return {0, QLabel::minimumSizeHint().height()};
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment() | Qt::AlignVCenter), palette(),
                          isEnabled(), shownText(), foregroundRole());
}

ElidedLabel* elidedLabel(const QString& text, QWidget* parent) {
    auto* label = new ElidedLabel(parent);
    label->setText(text);
    return label;
}

} // namespace corvane::programme::panel_style
