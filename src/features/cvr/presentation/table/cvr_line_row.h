#pragma once

#include "features/cvr/domain/cvr_record.h"
#include "features/cvr/domain/cvr_statement_sources.h"
#include "features/cvr/presentation/table/cvr_line_columns.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <set>

class QToolButton;

// The two halves of one cost line: its frozen description cell and its figure row. Both are kept
// by the section panel per line id across redraws, so the text fields inside keep their text and
// focus while lines are added, removed or moved.
namespace corvane::cvr {

class TextCell;

struct CvrLineRowHandlers {
    std::function<void()> changed;
    std::function<void(const QString& lineId, const QString& text)> descriptionChanged;
    std::function<void(const QString& lineId)> removeLine;
    std::function<void(const QString& lineId)> openCostHistory;
    std::function<void(const QString& lineId)> openApprovedChanges;
    std::function<void(const QString& lineId)> openClientVariations;
};

// What one redraw of a line is given.
struct CvrLineRowInputs {
    // The record the row edits in place; the line is found in it by id.
    CvrRecord* record = nullptr;
    QString lineId;
    // The section's placeholder for a new line, shown as an empty description.
    QString newItemPlaceholder;
    int columnWidth = 0;
    int rowHeight = 80;
    std::optional<double> percentage;
    QList<CvrApprovedVariationSource> sources;
    std::set<QString> costedSourceKeys;
};

// The frozen description cell: "cvr-frozen-line-" + line id.
class CvrFrozenLineCell : public QWidget {
    Q_OBJECT

public:
    CvrFrozenLineCell(const CvrLineRowInputs& inputs, const CvrLineRowHandlers* handlers, QWidget* parent = nullptr);

    void redraw(const CvrLineRowInputs& inputs);
    TextCell* descriptionCell() const { return m_description; }
    QToolButton* deleteButton() const { return m_delete; }

private:
    const CvrLineRowHandlers* m_handlers;
    QString m_lineId;
    TextCell* m_description = nullptr;
    QToolButton* m_delete;
    bool m_linked = false;
};

// The figure row: "cvr-figures-line-" + line id, thirteen figure cells and notes.
class CvrLineRow : public QWidget {
    Q_OBJECT

public:
    CvrLineRow(const CvrLineRowInputs& inputs, const CvrLineRowHandlers* handlers, QWidget* parent = nullptr);

    // Refreshes the line's automatic accrual and forecast in the record, then shows it.
    void redraw(const CvrLineRowInputs& inputs);
    // The cell of column `index` (0 to 13).
    QWidget* cell(int index) const { return m_cells.value(index); }

private:
    CvrCostLine* line() const;
    QWidget* makeCell(int index, const CvrColumnCell& column);
    void showCell(int index, const CvrColumnCell& column);
    void edited(const std::function<void(CvrCostLine&)>& edit);
    void tap(CvrLineTap tap);

    const CvrLineRowHandlers* m_handlers;
    CvrLineRowInputs m_inputs;
    QList<QWidget*> m_cells;
    QList<CvrCellType> m_types;
    QList<CvrLineTap> m_taps;
};

// The record's first line with the id; null when there is none.
CvrCostLine* cvrFindLine(CvrRecord& record, const QString& lineId);

} // namespace corvane::cvr
