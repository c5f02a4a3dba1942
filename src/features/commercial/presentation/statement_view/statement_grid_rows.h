#pragma once

#include "features/commercial/domain/statement_figures.h"
#include "features/commercial/domain/statement_line_operations.h"
#include "features/commercial/presentation/statement_view/statement_row_operations.h"
#include "features/variations/data/variation_resource_estimate.h"

#include <QWidget>

#include <array>
#include <optional>
#include <vector>

class QBoxLayout;
class QLabel;
class QToolButton;

namespace corvane::commercial {

class FittedGridLabel;

class CalculatedValueCell;
class CommercialCommentsCell;
class DescriptionRequestCell;
class GridEditCell;
class StatusCell;

// The width shares of the grid's twelve columns, the same in every row so the columns line up:
// Item, Description, B/Q Ref, QTY, Unit, Rate, Value, Omit, Add, Comments, Status, actions.
inline constexpr std::array<int, 12> kStatementColumnFlex{5, 22, 7, 6, 6, 8, 10, 8, 8, 17, 9, 4};
using StatementColumnWidths = std::array<int, 12>;
// The least width of each column at which its cells read whole with their usual texts; the
// figure columns are widened further to the figures a register holds.
inline constexpr StatementColumnWidths kStatementColumnLeast{44, 190, 64, 60, 60, 96, 110, 96, 96, 170, 110, 36};
// The widths of the columns across `width` pixels: each column its share, but none under its
// `least`. When the least widths add up to more than `width`, every column takes its least and
// the grid is wider than `width` (it scrolls sideways).
StatementColumnWidths statementColumnWidths(int width, const StatementColumnWidths& least);
// Gives the cells of a grid row, in their order, the widths of the columns each spans.
void setStatementCellWidths(QWidget* row, const StatementColumnWidths& widths, const std::vector<int>& spans);
// The column spans of the totals row's five cells.
const std::vector<int>& statementTotalsSpans();

// The dark column header row.
QWidget* statementHeaderRow();

// The register's last row: "SUB TOTALS", its omit and add totals and the net movement.
class StatementTotalsRow : public QWidget {
    Q_OBJECT

public:
    explicit StatementTotalsRow(QWidget* parent = nullptr);
    void setTotals(const SectionTotals& totals);
    FittedGridLabel* omitTotal() const { return m_omit; }
    FittedGridLabel* addTotal() const { return m_add; }
    FittedGridLabel* netMovement() const { return m_net; }

private:
    FittedGridLabel* m_omit;
    FittedGridLabel* m_add;
    FittedGridLabel* m_net;
};

// One line of a register. The row stays with its line (by register and id) across redraws;
// setLine() brings its cells up to date without disturbing a field being typed in.
class StatementDataRow : public QWidget {
    Q_OBJECT

public:
    StatementDataRow(CommercialSectionType section, qint64 lineId, const StatementRowOperations& operations,
                     QWidget* parent = nullptr);
    // `estimate`: the line's internal site estimate, or none.
    void setLine(const CommercialLine& line, const variations::VariationResourceEstimate* estimate);

    qint64 lineId() const { return m_lineId; }
    GridEditCell* editCell(const QString& field) const;
    DescriptionRequestCell* descriptionCell() const { return m_description; }
    CalculatedValueCell* valueCell() const { return m_value; }
    CommercialCommentsCell* commentsCell() const { return m_comments; }
    StatusCell* statusCell() const { return m_status; }
    QToolButton* breakdownButton() const { return m_breakdown; }
    QToolButton* estimateButton() const { return m_estimate; }
    QToolButton* evidenceButton() const { return m_evidence; }
    QToolButton* deleteButton() const { return m_delete; }
    QLabel* estimateBadge() const { return m_estimateBadge; }
    QLabel* evidenceBadge() const { return m_evidenceBadge; }

private:
    void change(std::function<void(CommercialLine&)> apply);
    GridEditCell* addEditCell(QBoxLayout* row, int column, const QString& name, const QString& hint,
                              QString CommercialLine::*field);

    CommercialSectionType m_section;
    qint64 m_lineId;
    StatementRowOperations m_operations;
    std::vector<std::pair<QString, GridEditCell*>> m_editCells;
    std::vector<std::pair<GridEditCell*, QString CommercialLine::*>> m_editFields;
    DescriptionRequestCell* m_description = nullptr;
    CalculatedValueCell* m_value = nullptr;
    CommercialCommentsCell* m_comments = nullptr;
    StatusCell* m_status = nullptr;
    QToolButton* m_breakdown = nullptr;
    QToolButton* m_estimate = nullptr;
    QToolButton* m_evidence = nullptr;
    QToolButton* m_delete = nullptr;
    QLabel* m_estimateBadge = nullptr;
    QLabel* m_evidenceBadge = nullptr;
};

} // namespace corvane::commercial
