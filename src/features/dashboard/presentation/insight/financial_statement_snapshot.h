#pragma once

#include "features/commercial/domain/commercial_statement_summary.h"
#include "features/dashboard/domain/portfolio_insight.h"
#include "features/dashboard/presentation/rows/dashboard_row_callbacks.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <vector>

class QPainter;

namespace corvane::dashboard {

// Draws the value bridge of a contract sum, its approved and its pending movement: four bars over
// the zero line, joined by connectors at each level.
class FinancialBridgePainter {
public:
    FinancialBridgePainter(double contract, double approvedMovement, double pendingMovement);

    void paint(QPainter& painter, QSizeF size) const;
    // Whether any value differs from `previous`'s (a value that is not a number always does).
    bool shouldRepaint(const FinancialBridgePainter& previous) const;

private:
    double m_contract;
    double m_approved;
    double m_pending;
};

// One tile under the bridge.
struct BridgeTile {
    QString label;
    double value = 0;
    quint32 colour = 0;
    bool movement = false;
    QString impact;
};

std::vector<BridgeTile> bridgeTiles(double contract, double approvedMovement, double pendingMovement);

// "Commercial value bridge": the header, the 82-pixel drawing and the four tiles.
class FinancialBridgeChart : public QWidget {
    Q_OBJECT

public:
    FinancialBridgeChart(double contract, double approvedMovement, double pendingMovement,
                         QWidget* parent = nullptr);

    // Each tile's label, value and impact as shown, joined by " | ".
    QStringList tileTexts() const;
    QWidget* drawing() const { return m_drawing; }

    static constexpr int kDrawingHeight = 82;

private:
    QWidget* m_drawing = nullptr;
};

// A label and its money on one line over a 9-pixel bar filled to |value| / scale maximum.
class FinancialBarLine : public QWidget {
    Q_OBJECT

public:
    FinancialBarLine(const QString& label, double value, double scaleMaximum, const QColor& colour,
                     QWidget* parent = nullptr);

    QString label() const;
    QString valueText() const;
    double fill() const { return m_fill; }

private:
    double m_fill = 0;
};

// "Financial statement": the live projects' contract sum to potential final account as a value
// bridge, the net invoiced against approved, and the way to the project commercial breakdown. A
// press anywhere opens the breakdown with the card's summaries, also when there are none.
class FinancialStatementSnapshot : public QWidget {
    Q_OBJECT

public:
    FinancialStatementSnapshot(std::vector<commercial::CommercialStatementSummary> summaries, double contract,
                               double approvedMovement, double pendingMovement, bool live,
                               DashboardRouteOpener openRoute, QWidget* parent = nullptr);

    QString pillText() const;
    QString lineText() const;
    FinancialBridgeChart* bridge() const { return m_bridge; }
    FinancialBarLine* invoicedLine() const { return m_invoiced; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::vector<commercial::CommercialStatementSummary> m_summaries;
    DashboardRouteOpener m_openRoute;
    FinancialBridgeChart* m_bridge = nullptr;
    FinancialBarLine* m_invoiced = nullptr;
};

} // namespace corvane::dashboard
