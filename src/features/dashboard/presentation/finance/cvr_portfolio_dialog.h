#pragma once

#include "features/dashboard/domain/period_commercial_row.h"
#include "features/dashboard/domain/profitability_figures.h"
#include "features/dashboard/presentation/finance/finance_dialog_frame.h"
#include "features/dashboard/presentation/rows/dashboard_row_callbacks.h"

#include <QList>

#include <vector>

namespace corvane::dashboard {

// One project of the profitability breakdown: the tone dot, name, agreed value and cost, and
// profit and margin at the right. A press opens the project's CVR. Named "cvrPortfolioEntry".
class CvrPortfolioEntryRow : public FinanceDialogProjectRow {
    Q_OBJECT

public:
    CvrPortfolioEntryRow(CvrPortfolioEntry entry, QWidget* parent = nullptr);

    const CvrPortfolioEntry& entry() const { return m_entry; }
    QString detailText() const;
    QString figuresText() const;

private:
    CvrPortfolioEntry m_entry;
};

// "Project profitability breakdown": at most 1020 × 720, one entry per reporting row in the order
// given; an entry closes the dialog and goes to "/projects/<id>/cvr".
class CvrPortfolioDialog : public FinanceDialogFrame {
    Q_OBJECT

public:
    CvrPortfolioDialog(const std::vector<PeriodCommercialRow>& reportingRows, DashboardRouteOpener openRoute,
                       QWidget* parent);

    QList<CvrPortfolioEntryRow*> entries() const;

private:
    void openEntry(const QString& projectId);

    DashboardRouteOpener m_openRoute;
    QWidget* m_list = nullptr;
};

// Opens the breakdown as a modal dialog over `parent`'s window; it deletes itself once closed.
CvrPortfolioDialog* showCvrPortfolioDialog(QWidget* parent,
                                           const std::vector<PeriodCommercialRow>& reportingRows,
                                           DashboardRouteOpener openRoute);

} // namespace corvane::dashboard
