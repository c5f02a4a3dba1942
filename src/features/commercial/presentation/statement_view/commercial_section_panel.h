#pragma once

#include "features/commercial/domain/commercial_statement.h"
#include "features/commercial/domain/statement_figures.h"
#include "features/commercial/presentation/statement_view/statement_grid_rows.h"
#include "features/commercial/presentation/statement_view/statement_row_operations.h"
#include "features/variations/data/variation_resource_estimate.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace corvane {
class SidewaysScrollArea;
}

namespace corvane::commercial {

class StatementDataRow;
class StatementTotalsRow;

// One register of the statement: its heading with the omit, add and net pills and the add
// button, then the grid of its lines. The grid's columns never narrow past what their figures
// need: in a narrow window the grid scrolls sideways instead. Rows are kept by line id across redraws, so a row and the
// text in its cells stay with their line when lines come and go around it.
class CommercialSectionPanel : public QWidget {
    Q_OBJECT

public:
    struct Definition {
        CommercialSectionType section;
        QString title;
        QColor accent;
        QString addLabel;
    };

    CommercialSectionPanel(Definition definition, StatementRowOperations operations, QWidget* parent = nullptr);

    // `onAdd` empty disables the add button.
    void update(const QString& subtitle, const CommercialLines& lines, const SectionTotals& totals,
                const variations::VariationResourceEstimates& estimates, std::function<void()> onAdd);

    QLabel* subtitleLabel() const { return m_subtitle; }
    QPushButton* addButton() const { return m_add; }
    StatementTotalsRow* totalsRow() const { return m_totals; }
    // The rows in their shown order.
    std::vector<StatementDataRow*> rows() const;
    StatementDataRow* row(qint64 lineId) const;
    QLabel* pill(const QString& label) const;
    QScrollArea* gridScroll() const;
    const StatementColumnWidths& columnWidths() const { return m_widths; }

private:
    StatementColumnWidths leastColumnWidths(const CommercialLines& lines) const;
    void layOutColumns();

    Definition m_definition;
    StatementRowOperations m_operations;
    std::function<void()> m_onAdd;
    QLabel* m_subtitle;
    QPushButton* m_add;
    std::map<QString, QLabel*> m_pills;
    QWidget* m_headerRow;
    QWidget* m_grid;
    SidewaysScrollArea* m_scroll;
    StatementColumnWidths m_least = kStatementColumnLeast;
    StatementColumnWidths m_widths{};
    QVBoxLayout* m_rowsLayout;
    StatementTotalsRow* m_totals;
    std::map<qint64, StatementDataRow*> m_rows;
    std::vector<qint64> m_order;
};

} // namespace corvane::commercial
