#pragma once

#include "features/commercial/domain/commercial_statement_summary.h"
#include "features/dashboard/presentation/finance/finance_dialog_frame.h"
#include "features/dashboard/presentation/rows/dashboard_row_callbacks.h"

#include <QList>
#include <QStringList>

#include <vector>

namespace corvane::dashboard {

// One project of the commercial breakdown; a press opens its commercial page. Named
// "financialBreakdownRow".
class FinancialBreakdownRow : public FinanceDialogProjectRow {
    Q_OBJECT

public:
    FinancialBreakdownRow(const commercial::CommercialStatementSummary& summary, QWidget* parent = nullptr);

    // Project, Contract, Approved, Pending, Potential and Source as shown.
    QStringList cells() const { return m_cells; }

private:
    QStringList m_cells;
};

// "Project commercial breakdown": the portfolio's totals as four pills and one row per summary,
// grouped by its status; at most 980 × 680, 28 in. A row closes the dialog and goes to the
// project's commercial page with the dashboard's way back to this dialog.
class FinancialBreakdownDialog : public FinanceDialogFrame {
    Q_OBJECT

public:
    FinancialBreakdownDialog(std::vector<commercial::CommercialStatementSummary> summaries,
                             DashboardRouteOpener openRoute, QWidget* parent);

    // "Contract: …" and the three others, in order.
    QStringList pillTexts() const;
    // The status headers' labels, in order.
    QStringList groupLabels() const;
    QList<FinancialBreakdownRow*> rows() const;

private:
    void openRow(const QString& projectId);

    DashboardRouteOpener m_openRoute;
    QWidget* m_list = nullptr;
};

// Shows the dialog over `parent`'s window and returns at once; it deletes itself once closed.
FinancialBreakdownDialog*
showFinancialBreakdownDialog(QWidget* parent, std::vector<commercial::CommercialStatementSummary> summaries,
                             DashboardRouteOpener openRoute);

} // namespace corvane::dashboard
