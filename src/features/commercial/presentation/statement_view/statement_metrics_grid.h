#pragma once

#include "features/commercial/presentation/statement_view/statement_view_model.h"

#include <QWidget>

#include <vector>

class QGridLayout;
class QLabel;

namespace corvane::commercial {

// The four headline figures: one row when wider than 1180 px, else two per row, 14 px apart.
// The cards follow the portal theme.
class StatementMetricsGrid : public QWidget {
    Q_OBJECT

public:
    explicit StatementMetricsGrid(QWidget* parent = nullptr);
    void setMetrics(const std::vector<MetricData>& metrics);
    int columns() const { return m_columns; }
    // The value and caption labels of the card of that label.
    QLabel* value(const QString& label) const;
    QLabel* caption(const QString& label) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Card {
        QWidget* frame;
        QLabel* label;
        QLabel* value;
        QLabel* caption;
        QWidget* bar;
    };
    void arrange();
    void applyTheme();
    const Card* card(const QString& label) const;

    QGridLayout* m_grid;
    std::vector<Card> m_cards;
    std::vector<MetricData> m_metrics;
    int m_columns = 0;
};

} // namespace corvane::commercial
