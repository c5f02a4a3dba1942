#pragma once

#include "features/commercial/presentation/statement_view/current_valuation_entry_row.h"
#include "features/commercial/presentation/statement_view/pending_variations_panel.h"
#include "features/commercial/presentation/statement_view/statement_row_operations.h"
#include "features/commercial/presentation/statement_view/statement_view_model.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace corvane::commercial {

class CommercialSectionPanel;
class FundingPackagesPanel;
class GrandTotalsPanel;
class StatementMetricsGrid;

// Every change the statement view can ask of its page. An operation left empty belongs to a
// feature not yet built: its controls are disabled.
struct CommercialStatementViewOperations {
    std::function<void(std::optional<QString>)> selectStatement;
    std::function<void()> addAllowanceLine;
    std::function<void()> addVariationLine;
    PendingVariationsPanel::Operations pendingVariations;
    StatementRowOperations rows;
    std::function<void(const QString&)> setVatRate;
    std::function<void()> addValuationEntry;
    CurrentValuationEntryRow::Operations valuationEntry;
    std::function<void()> addFinancialStatement;
    std::function<void(const ProjectFinancialStatement&)> editFinancialStatement;
};

// The body of the Financial Statement page: funding packages, headline figures, the two
// registers, the site variations waiting to be taken in, the valuation schedule and the account
// reconciliation, for one named statement or the combined project.
//
// It keeps no copy of the statement: the page calls update() after every change, and the view
// brings what it shows up to date, keeping its rows and fields (and a caret being typed at).
class CommercialStatementView : public QWidget {
    Q_OBJECT

public:
    explicit CommercialStatementView(CommercialStatementViewOperations operations, QWidget* parent = nullptr);
    void update(const StatementViewInputs& inputs);

    const StatementViewModel& model() const { return m_model; }
    QLabel* introLine() const { return m_introLine; }
    FundingPackagesPanel* fundingPackages() const { return m_funding; }
    StatementMetricsGrid* metrics() const { return m_metrics; }
    CommercialSectionPanel* allowancesRegister() const { return m_allowances; }
    CommercialSectionPanel* changeControlRegister() const { return m_changeControl; }
    PendingVariationsPanel* pendingVariations() const { return m_pending; }
    GrandTotalsPanel* grandTotals() const { return m_totals; }

private:
    CommercialStatementViewOperations m_operations;
    StatementViewModel m_model;
    QLabel* m_introLine;
    FundingPackagesPanel* m_funding;
    StatementMetricsGrid* m_metrics;
    CommercialSectionPanel* m_allowances;
    PendingVariationsPanel* m_pending;
    CommercialSectionPanel* m_changeControl;
    GrandTotalsPanel* m_totals;
};

} // namespace corvane::commercial
