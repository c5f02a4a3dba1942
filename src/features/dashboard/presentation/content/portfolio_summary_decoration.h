#pragma once

#include <QColor>
#include <QWidget>

class QPainter;
class QRectF;

namespace corvane::dashboard {

// The violet look of the dashboard's summary cards: a diagonal gradient, a one-pixel border and
// 14-pixel corners, in light or dark shades by the theme around `context`.
struct PortfolioSummaryDecoration {
    QColor gradientStart;
    QColor gradientEnd;
    QColor border;
    int radius = 14;

    void paint(QPainter& painter, const QRectF& rect) const;
};

PortfolioSummaryDecoration portfolioSummaryDecoration(const QWidget* context);

// A card painted with the decoration and a soft violet shadow; children go in its layout.
class PortfolioSummaryCard : public QWidget {
    Q_OBJECT

public:
    explicit PortfolioSummaryCard(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace corvane::dashboard
