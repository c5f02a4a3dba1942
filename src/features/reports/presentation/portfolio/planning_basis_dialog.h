#pragma once

#include "features/reports/domain/portfolio/planning_basis_entries.h"
#include "features/reports/domain/portfolio/reporting_period.h"

#include <QDialog>
#include <QList>

#include <optional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace corvane::reports {

// "Report planning basis": edits a copy of the page's planning basis and closes with success
// only when "Apply settings" finds every entry valid; acceptedBasis() then holds what was read.
// Object names: "planningTurnover", "planningMargin", "planningMonth" (with the property
// "monthIndex"), "planningMonthLabel", "phasingAllocated", "planningError", "planningCancel",
// "planningApply".
class PlanningBasisDialog : public QDialog {
    Q_OBJECT

public:
    PlanningBasisDialog(const PortfolioPlanningBasis& basis, const ReportingPeriod& period, QWidget* parent = nullptr);

    const std::optional<PortfolioPlanningBasis>& acceptedBasis() const { return m_accepted; }
    // Four month fields a row, or three when less than 620 px is offered.
    int monthColumns() const { return m_columns; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void apply();
    void updateAllocated();
    void arrangeMonths();
    PlanningBasisEntries entries() const;

    QLineEdit* m_turnover = nullptr;
    QLineEdit* m_margin = nullptr;
    QList<QLineEdit*> m_months;
    QList<QWidget*> m_monthFields;
    QWidget* m_monthGrid = nullptr;
    QGridLayout* m_monthLayout = nullptr;
    QLabel* m_allocated = nullptr;
    QLabel* m_error = nullptr;
    int m_columns = 0;
    std::optional<PortfolioPlanningBasis> m_accepted;
};

} // namespace corvane::reports
