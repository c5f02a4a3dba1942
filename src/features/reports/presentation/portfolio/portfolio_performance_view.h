#pragma once

#include "features/reports/domain/portfolio/portfolio_performance_figures.h"

#include <QWidget>

namespace corvane::reports {

// The ten sections of the portfolio performance report, computed when built from the data, the
// period and the planning basis; it loads nothing and changes nothing. The page builds a new one
// for every change.
class PortfolioPerformanceView : public QWidget {
    Q_OBJECT

public:
    PortfolioPerformanceView(const PortfolioPerformanceData& data, const ReportingPeriod& period,
                             const PortfolioPlanningBasis& basis, QWidget* parent = nullptr);

    const PortfolioPerformanceFigures& figures() const { return m_figures; }

private:
    PortfolioPerformanceFigures m_figures;
};

} // namespace corvane::reports
