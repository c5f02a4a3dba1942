#pragma once

#include "features/dashboard/domain/commercial_portfolio_summary.h"
#include "features/dashboard/domain/reporting_period.h"
#include "features/dashboard/presentation/content/portfolio_summary_decoration.h"
#include "features/dashboard/presentation/rows/dashboard_row_callbacks.h"
#include "features/preconstruction/domain/preconstruction_tender_summary.h"

#include <QList>
#include <QWidget>

#include <optional>

class QGridLayout;
class QLabel;
class QPushButton;

namespace corvane::dashboard {

class PortfolioSummaryMetric;

struct AdminPortfolioPerformanceInputs {
    // Empty for a member who cannot manage pre-construction.
    QList<preconstruction::PreconstructionTenderSummary> tenders;
    CommercialPortfolioSummary commercial;
    std::optional<ReportingPeriod> period;
};

// "Portfolio Performance": the admins' four headline figures of the reporting period and the way
// to the full page. It only reads its inputs; today comes from the clock at every redraw.
class AdminPortfolioPerformanceSummary : public PortfolioSummaryCard {
    Q_OBJECT

public:
    AdminPortfolioPerformanceSummary(AdminPortfolioPerformanceInputs inputs, DashboardRouteOpener openRoute,
                                     QWidget* parent = nullptr);

    void setInputs(AdminPortfolioPerformanceInputs inputs);
    void redraw();

    QList<PortfolioSummaryMetric*> tiles() const { return m_tiles; }
    QPushButton* openButton() const { return m_open; }
    QLabel* periodLabel() const { return m_periodLabel; }
    // Whether the button stands at the title row's right end, and the tiles in one row.
    bool buttonBesideTitle() const { return m_buttonBeside; }
    int tilesPerRow() const { return m_tilesPerRow; }

    static constexpr int kInset = 18;
    static constexpr int kHeaderOneRowWidth = 850;
    static constexpr int kTilesOneRowWidth = 900;
    static constexpr int kTileGap = 10;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void arrange();

    AdminPortfolioPerformanceInputs m_inputs;
    DashboardRouteOpener m_openRoute;
    QGridLayout* m_header = nullptr;
    QWidget* m_titleBlock = nullptr;
    QLabel* m_badge = nullptr;
    QLabel* m_periodLabel = nullptr;
    QPushButton* m_open = nullptr;
    QGridLayout* m_tileGrid = nullptr;
    QList<PortfolioSummaryMetric*> m_tiles;
    bool m_buttonBeside = true;
    int m_tilesPerRow = 4;
};

} // namespace corvane::dashboard
