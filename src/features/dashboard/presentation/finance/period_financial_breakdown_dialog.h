#pragma once

#include "features/dashboard/domain/period_commercial_row.h"
#include "features/dashboard/domain/reporting_period.h"
#include "features/dashboard/presentation/finance/finance_dialog_frame.h"
#include "features/dashboard/presentation/rows/dashboard_row_callbacks.h"

#include <QList>
#include <QStringList>

#include <optional>
#include <vector>

class QScrollArea;

namespace corvane::dashboard {

// One project's line of the period breakdown; a press opens it. Named "periodBreakdownRow".
class PeriodBreakdownRow : public FinanceDialogProjectRow {
    Q_OBJECT

public:
    PeriodBreakdownRow(const PeriodCommercialRow& row, QWidget* parent = nullptr);

    // The cells as shown, the project cell's two lines joined by a line break.
    QStringList cells() const { return m_cells; }

private:
    QStringList m_cells;
};

// "Financial period breakdown": the dark card of at most 1560 × 720, 28 in from the window, with
// one line per row of the panel sorted by the project's start date, on a 2100-pixel table that
// scrolls sideways. A line closes the dialog and goes to the project's commercial page.
class PeriodFinancialBreakdownDialog : public FinanceDialogFrame {
    Q_OBJECT

public:
    PeriodFinancialBreakdownDialog(std::vector<PeriodCommercialRow> rows,
                                   std::optional<ReportingPeriod> period, DashboardRouteOpener openRoute,
                                   QWidget* parent);

    QList<PeriodBreakdownRow*> rows() const;
    QString subtitle() const;
    QScrollArea* tableScroll() const { return m_tableScroll; }

    static constexpr int kTableWidth = 2100;

private:
    void openRow(const QString& projectId);

    DashboardRouteOpener m_openRoute;
    QScrollArea* m_tableScroll = nullptr;
    QWidget* m_list = nullptr;
};

// `cell` in a holder `width` wide: the breakdown tables' fixed columns, whatever size the cell
// gives itself.
QWidget* fixedBreakdownCell(QWidget* cell, int width, QWidget* parent);

// "All project dates", else the period's dates; then " · values apportioned by live calendar days".
QString periodBreakdownSubtitle(const std::optional<ReportingPeriod>& period);

// Opens the breakdown as a modal dialog over `parent`'s window and returns at once; it deletes
// itself once closed.
PeriodFinancialBreakdownDialog* showPeriodFinancialBreakdownDialog(QWidget* parent,
                                                                   std::vector<PeriodCommercialRow> rows,
                                                                   std::optional<ReportingPeriod> period,
                                                                   DashboardRouteOpener openRoute);

} // namespace corvane::dashboard
