#pragma once

#include "features/dashboard/domain/financial_period_figures.h"
#include "features/dashboard/domain/period_commercial_row.h"
#include "features/dashboard/domain/reporting_period.h"
#include "features/dashboard/presentation/rows/dashboard_row_callbacks.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <vector>

class QGridLayout;
class QLabel;
class QPushButton;

namespace corvane {
class FlowLayout;
class ProviderContainer;
} // namespace corvane

namespace corvane::dashboard {

class FinancialFlowMetrics;
class FinancialOutgoingsTable;

struct FinancialPeriodPanelInputs {
    std::optional<ReportingPeriod> period;
    // One per project shown, in the dashboard's order.
    std::vector<PeriodCommercialRow> rows;
    std::optional<QString> workspaceId;
    std::function<void()> clearPeriod;
    std::function<void()> pickPeriod;
};

// "Financial Period": the company admin's statement of the reporting period. The income, the CVR
// outgoings and the forecast profit and margin of the rows, the way to the project breakdown, the
// branded PDF and the workbook, and the period's own controls. It derives every figure from its
// inputs; `container` (which must outlive it) serves the backend client and the account managers.
class DashboardFinancialPeriodPanel : public QWidget {
    Q_OBJECT

public:
    DashboardFinancialPeriodPanel(FinancialPeriodPanelInputs inputs, ProviderContainer& container,
                                  DashboardRouteOpener openRoute, QWidget* parent = nullptr);

    const FinancialPeriodFigures& figures() const { return m_figures; }
    QLabel* periodLine() const { return m_periodLine; }
    QLabel* coverageLine() const { return m_coverage; }
    QPushButton* breakdownButton() const { return m_breakdown; }
    QPushButton* pdfButton() const { return m_pdf; }
    QPushButton* excelButton() const { return m_excel; }
    // None without a period.
    QPushButton* clearButton() const { return m_clear; }
    QPushButton* pickButton() const { return m_pick; }
    FinancialFlowMetrics* headlineMetrics() const { return m_headline; }
    FinancialFlowMetrics* incomeMetrics() const { return m_income; }
    FinancialOutgoingsTable* outgoingsTable() const { return m_outgoings; }
    // None without a period.
    QLabel* closingNote() const { return m_note; }
    // Whether the heading and the controls stand side by side.
    bool controlsBesideHeading() const { return m_beside; }

    // The panel's inner width from which the controls stand beside the heading.
    static constexpr int kBesideWidth = 1100;
    static constexpr int kInset = 18;
    // What the panel's frame takes of its width: the inset and a pixel of shadow room each side.
    static constexpr int kFrameRoom = 2 * kInset + 2;

    // The exports, as the buttons run them; each reports its own outcome in a snack bar.
    QCoro::Task<void> exportPdf();
    QCoro::Task<void> exportExcel();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrangeHeading();

    FinancialPeriodPanelInputs m_inputs;
    ProviderContainer& m_container;
    DashboardRouteOpener m_openRoute;
    FinancialPeriodFigures m_figures;
    QGridLayout* m_heading = nullptr;
    QWidget* m_headingBlock = nullptr;
    QWidget* m_controls = nullptr;
    QLabel* m_periodLine = nullptr;
    QLabel* m_coverage = nullptr;
    QPushButton* m_breakdown = nullptr;
    QPushButton* m_pdf = nullptr;
    QPushButton* m_excel = nullptr;
    QPushButton* m_clear = nullptr;
    QPushButton* m_pick = nullptr;
    FinancialFlowMetrics* m_headline = nullptr;
    FinancialFlowMetrics* m_income = nullptr;
    FinancialOutgoingsTable* m_outgoings = nullptr;
    QLabel* m_note = nullptr;
    bool m_beside = false;
    bool m_arranged = false;
};

// "Full portfolio · all dates", else the period's dates; then " · n project(s) shown".
QString financialPeriodPanelLine(const std::optional<ReportingPeriod>& period, int rows);

} // namespace corvane::dashboard
