/*
 * Draws one cost line in two widgets: a frozen cell with the description and delete button, and a
 * row with the figure and notes cells. Both find the line by id in the record whenever they need
 * it instead of holding a pointer to it. In the row, redraw asks for the column descriptions,
 * reuses or replaces the cell widgets and fills them; a typed value goes the other way, through an
 * edit function into the line and then to the changed handler. The handlers are neither copied nor
 * owned, so they must outlive both widgets.
 */
#include "features/cvr/presentation/table/cvr_line_row.h"

#include "features/cvr/domain/cvr_work_completed.h"
#include "features/cvr/presentation/table/cvr_line_edits.h"
#include "features/cvr/presentation/table/cvr_line_figures.h"
#include "features/cvr/presentation/table/cvr_table_cells.h"
#include "features/cvr/presentation/table/cvr_table_layout.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace corvane::cvr {

namespace {

constexpr int kDescriptionFieldWidth = 240;
constexpr int kDeleteButtonWidth = 50;

QString deleteHoverText(bool sourceManaged) {
    return sourceManaged ? QStringLiteral("Remove this linked line from this CVR")
                         : QStringLiteral("Delete this cost line");
}

// Indexes start at 0, so the one equal to the number of figure columns is the column just after
// them, the notes.
int columnCellWidth(int index, int columnWidth) {
    return index == kCvrFigureColumns ? kCvrNotesColumnWidth : columnWidth;
}

} // namespace

// The pointer leads into the record's own list and may dangle once lines are added or removed, so
// use it at once and don't store it. Null means that no line has this id.
CvrCostLine* cvrFindLine(CvrRecord& record, const QString& lineId) {
    for (CvrCostLine& line : record.lines) {
        if (line.id == lineId) {
            return &line;
        }
    }
    return nullptr;
}

CvrFrozenLineCell::CvrFrozenLineCell(const CvrLineRowInputs& inputs, const CvrLineRowHandlers* handlers,
                                     QWidget* parent)
    : QWidget(parent)
    , m_handlers(handlers)
    , m_lineId(inputs.lineId)
    , m_delete(new QToolButton(this)) {
    setObjectName(QStringLiteral("cvr-frozen-line-") + inputs.lineId);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 0, 10, 0);
    layout->setSpacing(0);
    const CvrCostLine* line = cvrFindLine(*inputs.record, inputs.lineId);
    const QString description = line ? line->description : QString();
    m_linked = line && line->sourceManaged;
    // A description that still equals the placeholder is passed as empty, so the field shows its
    // hint instead of real text to be deleted first. The text and the linked mark are set only
    // here; redraw leaves them alone.
    m_description = new TextCell(kDescriptionFieldWidth, description == inputs.newItemPlaceholder ? QString() : description,
                                 QStringLiteral("description-") + inputs.lineId, inputs.newItemPlaceholder,
                                 line && CvrLineKind::of(*line).provisional,
                                 m_linked ? QStringLiteral("\u221E") : QString(), this);
    layout->addWidget(m_description);
    m_delete->setObjectName(QStringLiteral("deleteLine"));
    m_delete->setFixedWidth(kDeleteButtonWidth);
    m_delete->setAutoRaise(true);
    m_delete->setIcon(glyphIcon(QStringLiteral("\u2715"), QColor(0xFFC62828)));
    layout->addWidget(m_delete);
    layout->addStretch();
    connect(m_description, &TextCell::textChanged, this, [this](const QString& text) {
        // Handlers may be left unset, and calling an empty std::function throws.
        if (m_handlers->descriptionChanged) {
            m_handlers->descriptionChanged(m_lineId, text);
        }
    });
    connect(m_delete, &QToolButton::clicked, this, [this] {
        if (m_handlers->removeLine) {
            m_handlers->removeLine(m_lineId);
        }
    });
    redraw(inputs);
}

// The size is set before the lookup, so the cell keeps its place even if its line is gone. The
// description text isn't rewritten, so a redraw can't disturb what is being typed.
void CvrFrozenLineCell::redraw(const CvrLineRowInputs& inputs) {
    setFixedSize(kCvrDescriptionColumnWidth - 1, inputs.rowHeight);
    const CvrCostLine* line = cvrFindLine(*inputs.record, inputs.lineId);
    if (!line) {
        return;
    }
    m_description->setReadOnly(CvrLineKind::of(*line).provisional);
    m_description->field()->setPlaceholderText(inputs.newItemPlaceholder);
    m_delete->setToolTip(deleteHoverText(line->sourceManaged));
}

CvrLineRow::CvrLineRow(const CvrLineRowInputs& inputs, const CvrLineRowHandlers* handlers, QWidget* parent)
    : QWidget(parent)
    , m_handlers(handlers)
    , m_inputs(inputs) {
    setObjectName(QStringLiteral("cvr-figures-line-") + inputs.lineId);
    // A plain QWidget subclass paints style sheet borders only with this attribute. The object
    // name in the selector keeps the border off the child cells.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#cvr-figures-line-%1 { border-bottom: 1px solid #E2E8F0; }").arg(inputs.lineId));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->setSpacing(0);
    // The stretch goes in before any cell; redraw inserts cells by index, which keeps them to its
    // left and packed to the left edge.
    layout->addStretch();
    redraw(inputs);
}

CvrCostLine* CvrLineRow::line() const { return m_inputs.record ? cvrFindLine(*m_inputs.record, m_inputs.lineId) : nullptr; }

// The inputs are stored first because line(), makeCell and showCell all read them from the member.
// If the line is gone, the old cells stay as they were.
void CvrLineRow::redraw(const CvrLineRowInputs& inputs) {
    m_inputs = inputs;
    CvrCostLine* current = line();
    if (!current) {
        return;
    }
    // Must come before the columns are worked out, since they read the line's accrual and
    // forecast.
    applyCvrWorkCompletedForecast(*current, inputs.percentage);
    setFixedHeight(inputs.rowHeight);
    const QList<CvrColumnCell> columns =
        cvrLineColumns(*inputs.record, *current, inputs.percentage, inputs.sources, inputs.costedSourceKeys);
    auto* layout = static_cast<QHBoxLayout*>(this->layout());
    for (int index = 0; index < columns.size(); ++index) {
        // A cell is replaced only when its column changes type, for example cost to date going
        // from costHistory to readMoney when the line becomes labour-linked. Otherwise the widget
        // is reused, so a field being edited keeps its focus and cursor.
        if (index < m_cells.size() && m_types[index] != columns[index].type) {
            layout->removeWidget(m_cells[index]);
            m_cells[index]->hide();
            // Deletion waits for the event loop because a redraw may be running inside a signal of
            // this very cell; hiding it keeps it out of sight until then.
            m_cells[index]->deleteLater();
            m_cells[index] = makeCell(index, columns[index]);
            layout->insertWidget(index, m_cells[index]);
            m_types[index] = columns[index].type;
        } else if (index >= m_cells.size()) {
            // The cells, types and taps grow together, so one index is valid in all three lists.
            m_cells << makeCell(index, columns[index]);
            m_types << columns[index].type;
            m_taps << CvrLineTap::none;
            layout->insertWidget(index, m_cells[index]);
        }
        // Updated on each pass, because a reused cell can change its target: the tap lambdas look
        // it up at the moment of the tap.
        m_taps[index] = columns[index].tap;
        showCell(index, columns[index]);
    }
}

// Creates the widget and wires its signals once. Client income and text cells receive their value
// only here, as showCell later changes just their width.
QWidget* CvrLineRow::makeCell(int index, const CvrColumnCell& column) {
    const int width = columnCellWidth(index, m_inputs.columnWidth);
    switch (column.type) {
    case CvrCellType::clientIncome: {
        auto* cell = new ClientIncomeCell(width, m_inputs.lineId, column.amount, this);
        connect(cell, &ClientIncomeCell::amountTyped, this,
                [this](CvrMoney amount) { edited([&](CvrCostLine& line) { setCvrLineClientIncome(line, amount); }); });
        return cell;
    }
    case CvrCellType::money: {
        auto* cell = new MoneyCell(width, column.amount, this);
        cell->field()->setObjectName(QStringLiteral("baseline-") + m_inputs.lineId);
        connect(cell, &MoneyCell::amountTyped, this, [this](CvrMoney amount) {
            // The percentage is read when the edit happens, so the connection made at creation
            // still uses the latest inputs.
            edited([&](CvrCostLine& line) { setCvrLineBaselineBudget(line, amount, m_inputs.percentage); });
        });
        return cell;
    }
    case CvrCellType::accrual: {
        auto* cell = new AutomatedAccrualCell(
            width, m_inputs.lineId,
            {column.amount, column.automatic, column.suggestion, column.explanation, column.restorable}, this);
        connect(cell, &AutomatedAccrualCell::amountTyped, this,
                [this](CvrMoney amount) { edited([&](CvrCostLine& line) { typeCvrLineAccrual(line, amount); }); });
        connect(cell, &AutomatedAccrualCell::restoreRequested, this, [this] {
            // The percentage may have gone since the cell was drawn, and without one there is no
            // suggestion to go back to.
            if (m_inputs.percentage) {
                edited([&](CvrCostLine& line) { restoreCvrLineAccrual(line, *m_inputs.percentage); });
            }
        });
        return cell;
    }
    case CvrCellType::readMoney: {
        auto* cell = new ReadMoneyCell(width, this);
        // The index is captured by value. For an index outside the list, value() returns a default
        // CvrLineTap, which is none, so nothing opens.
        connect(cell, &ReadMoneyCell::tapped, this, [this, index] { tap(m_taps.value(index)); });
        return cell;
    }
    case CvrCellType::readText: return new ReadTextCell(width, this);
    case CvrCellType::costHistory:
    case CvrCellType::changeHistory:
    case CvrCellType::clientVariation: {
        HistoryButtonCell* cell = nullptr;
        if (column.type == CvrCellType::costHistory) {
            cell = new CostHistoryCell(width, this);
        } else if (column.type == CvrCellType::changeHistory) {
            cell = new ChangeHistoryCell(width, this);
        } else {
            cell = new ClientVariationCell(width, this);
        }
        connect(cell, &HistoryButtonCell::tapped, this, [this, index] { tap(m_taps.value(index)); });
        return cell;
    }
    case CvrCellType::text: {
        auto* cell = new TextCell(width, column.text, column.fieldKey, QString(), false, QString(), this);
        connect(cell, &TextCell::textChanged, this,
                [this](const QString& text) { edited([&](CvrCostLine& line) { setCvrLineNotes(line, text); }); });
        return cell;
    }
    }
    // Reached only by a value outside the enum; callers can still rely on getting a widget.
    return new QWidget(this);
}

// The casts hold only because redraw has already swapped any cell whose type differs from its
// column, so call this after that step.
void CvrLineRow::showCell(int index, const CvrColumnCell& column) {
    const int width = columnCellWidth(index, m_inputs.columnWidth);
    QWidget* widget = m_cells[index];
    switch (column.type) {
    case CvrCellType::clientIncome: static_cast<ClientIncomeCell*>(widget)->setCellWidth(width); break;
    case CvrCellType::money: {
        auto* cell = static_cast<MoneyCell*>(widget);
        cell->setCellWidth(width);
        cell->redraw(column.amount);
        break;
    }
    case CvrCellType::accrual: {
        auto* cell = static_cast<AutomatedAccrualCell*>(widget);
        cell->setCellWidth(width);
        cell->redraw({column.amount, column.automatic, column.suggestion, column.explanation, column.restorable});
        break;
    }
    case CvrCellType::readMoney: {
        auto* cell = static_cast<ReadMoneyCell*>(widget);
        cell->setCellWidth(width);
        cell->display(column.amount, column.signColoured, column.detail, column.tap != CvrLineTap::none,
                      column.hoverText, column.calculation);
        break;
    }
    case CvrCellType::readText: {
        auto* cell = static_cast<ReadTextCell*>(widget);
        cell->setCellWidth(width);
        cell->display(column.text, column.calculation);
        break;
    }
    case CvrCellType::costHistory: {
        auto* cell = static_cast<CostHistoryCell*>(widget);
        cell->setCellWidth(width);
        cell->display(column.amount, column.entryCount);
        break;
    }
    case CvrCellType::changeHistory: {
        auto* cell = static_cast<ChangeHistoryCell*>(widget);
        cell->setCellWidth(width);
        cell->display(column.amount, column.entryCount, column.uncostedCount, column.uncostedTotal);
        break;
    }
    case CvrCellType::clientVariation: {
        auto* cell = static_cast<ClientVariationCell*>(widget);
        cell->setCellWidth(width);
        // This cell reads the line itself, because its column description carries no variation
        // entries.
        if (const CvrCostLine* current = line()) {
            cell->display(m_inputs.sources, current->clientVariationEntries);
        }
        break;
    }
    case CvrCellType::text: static_cast<TextCell*>(widget)->setCellWidth(width); break;
    }
}

// The edit is finished before the handler is told, so the handler sees the new values. The line
// pointer isn't used after that call, since a handler that changes the list of lines could leave
// it dangling.
void CvrLineRow::edited(const std::function<void(CvrCostLine&)>& edit) {
    CvrCostLine* current = line();
    if (!current) {
        return;
    }
    edit(*current);
    if (m_handlers->changed) {
        m_handlers->changed();
    }
}

void CvrLineRow::tap(CvrLineTap tap) {
    const std::function<void(const QString&)>* handler = nullptr;
    switch (tap) {
    case CvrLineTap::none: return;
    case CvrLineTap::costHistory: handler = &m_handlers->openCostHistory; break;
    case CvrLineTap::approvedChanges: handler = &m_handlers->openApprovedChanges; break;
    case CvrLineTap::clientVariations: handler = &m_handlers->openClientVariations; break;
    }
    // Tests both the pointer and the function behind it, as a handler may be unset.
    if (handler && *handler) {
        (*handler)(m_inputs.lineId);
    }
}

} // namespace corvane::cvr
