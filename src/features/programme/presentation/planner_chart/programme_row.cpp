/*
 * Shows one programme item as a row of cells and turns what the user does in them into signals;
 * the row does not change the item itself. setInputs stores the new state, then creates, replaces,
 * places and refreshes the cells, so one widget can be given another item later. makeContent
 * builds a cell's control and connects it, and updateContent fills it from the stored inputs. An
 * edit goes out as a changed copy of the item through edit(), and the row shows it once setInputs
 * brings it back. paintEvent draws the background and the rules around the cells.
 */
#include "features/programme/presentation/planner_chart/programme_row.h"

#include "features/programme/domain/planner_colour_rules.h"
#include "features/programme/domain/planner_working_days.h"
#include "features/programme/presentation/planner_chart/date_input.h"
#include "features/programme/presentation/planner_chart/duration_input.h"
#include "features/programme/presentation/planner_chart/gantt_layout.h"
#include "features/programme/presentation/planner_chart/inline_text_field.h"
#include "features/programme/presentation/planner_chart/planner_chart_theme.h"
#include "features/programme/presentation/planner_chart/planner_selects.h"
#include "features/programme/presentation/planner_chart/programme_row_rules.h"
#include "features/programme/presentation/planner_chart/row_actions.h"
#include "features/programme/presentation/planner_chart/row_cell_controls.h"
#include "features/programme/presentation/planner_chart/row_drag_handle.h"
#include "features/programme/presentation/planner_chart/summary_selection_cell.h"
#include "features/programme/presentation/planner_chart/trade_select.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace corvane::programme {

namespace {

constexpr quint32 kActivityRule = 0xFFE9EDF5;
constexpr quint32 kRowRightRule = 0xFFDDE3EE;
constexpr quint32 kCellRule = 0xFFF0F2F7;

// Cells whose content sits in a 34 px box with 6 px clear at each side.
bool isBoxedCell(PlannerColumn column, bool summary) {
    // On a summary row these columns hold a muted label or the selection cell, which take the full
    // width.
    if (summary) {
        return false;
    }
    return column == PlannerColumn::type || column == PlannerColumn::summary || column == PlannerColumn::trade;
}

// Summary rows leave the dates, duration, progress and status empty. A new column counts as having
// content unless it is listed here, so makeContent needs a case for it.
bool hasContent(PlannerColumn column, bool summary) {
    if (!summary) {
        return true;
    }
    switch (column) {
    case PlannerColumn::start:
    case PlannerColumn::finish:
    case PlannerColumn::duration:
    case PlannerColumn::progress:
    case PlannerColumn::status:
        return false;
    default:
        return true;
    }
}

// Built afresh for each refresh. The name may wrap to two lines, and the transparent fill lets the
// row's background through, so selection and summary colours show behind the text.
InlineTextFieldInputs nameFieldInputs(const PlannerItem& row) {
    const bool summary = row.type() == ItemType::section;
    InlineTextFieldInputs inputs;
    inputs.initialText = row.name();
    inputs.hint = summary ? QStringLiteral("Summary name") : QStringLiteral("Task name");
    inputs.bold = summary;
    inputs.enabled = true;
    inputs.commitOnFocusLoss = true;
    inputs.maxLines = 2;
    inputs.fill = QColor(Qt::transparent);
    inputs.restingBorder = QColor(Qt::transparent);
    return inputs;
}

} // namespace

ProgrammeRow::ProgrammeRow(QWidget* parent) : QWidget(parent) {
    setFixedHeight(int(chart_theme::kRowHeight));
    // Qt does not clear the area before painting, so paintEvent has to fill the whole row itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool ProgrammeRow::isActiveSummary() const {
    return isSummary() && m_inputs.selectedSummaryId == m_inputs.row.id();
}

quint32 ProgrammeRow::background() const {
    return programmeRowBackground(m_inputs.row, m_inputs.index, m_inputs.selected, isActiveSummary());
}

// Gives null for a column never shown, a hidden one and a cell left empty on a summary row.
// isHidden tells whether the frame itself was hidden, so the answer holds even before the row is
// on screen.
QWidget* ProgrammeRow::cellContent(PlannerColumn column) const {
    const auto found = m_cells.constFind(column);
    if (found == m_cells.constEnd() || found->frame->isHidden()) {
        return nullptr;
    }
    return found->content;
}

// True while the user is in the middle of something in this row. Focus alone does not settle it: a
// control may be asking in a window of its own, or a drag may be running, while the focus is
// elsewhere. A new control that can ask or drag needs its own check here.
bool ProgrammeRow::isBusy() const {
    const QWidget* focused = QApplication::focusWidget();
    if (focused && isAncestorOf(focused)) {
        return true;
    }
    for (const DateInput* date : findChildren<DateInput*>()) {
        if (date->isAsking()) {
            return true;
        }
    }
    for (const TradeSelect* trade : findChildren<TradeSelect*>()) {
        if (trade->isAsking()) {
            return true;
        }
    }
    for (const SummarySelectionCell* summary : findChildren<SummarySelectionCell*>()) {
        if (summary->isAsking()) {
            return true;
        }
    }
    for (const RowDragHandle* handle : findChildren<RowDragHandle*>()) {
        if (handle->isDragging()) {
            return true;
        }
    }
    return false;
}

void ProgrammeRow::setInputs(const ProgrammeRowInputs& inputs, const GanttLayout& layout) {
    m_inputs = inputs;
    const PlannerItem& row = m_inputs.row;
    // A spare row taking another programme row starts its typed fields afresh.
    const bool rebound = m_shownRowId != row.id();
    // Stored after the comparison above. When a widget that showed row 4 is given row 9, the name
    // and duration fields are told to restart, even if both rows have the same name.
    m_shownRowId = row.id();
    const bool summary = isSummary();
    setObjectName(QStringLiteral("programme-row-%1").arg(row.id()));
    // Worked out before the cells are refreshed, since the progress and status cells both read it.
    // A summary has neither cell, so 0 will do.
    m_planned = summary ? 0 : plannedProgressFor(row, m_inputs.today, m_inputs.calendar);
    setFixedWidth(int(std::lround(layout.totalWidth())));

    // Only the cells of hidden columns are hidden: hiding the cell being typed in would take its
    // focus away.
    for (auto it = m_cells.begin(); it != m_cells.end(); ++it) {
        if (!layout.isVisible(it.key())) {
            it->frame->hide();
        }
    }
    // Collected again from the visible columns; paintEvent draws one rule for each entry.
    m_cellRights.clear();
    for (const PlannerColumn column : layout.columns()) {
        Cell& cell = m_cells[column];
        // The frame is made once and kept. What sits in it may be replaced when the row changes
        // between summary and activity.
        if (!cell.frame) {
            cell.frame = new QWidget(this);
            cell.frame->setObjectName(QStringLiteral("programme-cell-") + storedName(column));
            auto* frameLayout = new QVBoxLayout(cell.frame);
            frameLayout->setContentsMargins(0, 0, 0, 0);
        }
        // Several columns use different classes for summaries and activities. updateContent casts
        // by the row's kind, so content of the other kind has to go before it runs.
        if (cell.content && cell.forSummary != summary) {
            cell.content->hide();
            // The change may come from a signal of this very control, such as a type select
            // turning the row into a summary. Deleting it at once would destroy it while it is
            // still sending, so it is hidden now and deleted later.
            cell.content->deleteLater();
            cell.content = nullptr;
        }
        if (!cell.content && hasContent(column, summary)) {
            cell.content = makeContent(column, cell.frame);
            cell.forSummary = summary;
            auto* frameLayout = static_cast<QVBoxLayout*>(cell.frame->layout());
            // The margins are set again with new content, as the same frame may go from a boxed
            // control to a full-width label.
            frameLayout->setContentsMargins(isBoxedCell(column, summary) ? 6 : 0, 0, isBoxedCell(column, summary) ? 6 : 0, 0);
            frameLayout->addWidget(cell.content, 0, Qt::AlignVCenter);
        }
        cell.forSummary = summary;
        const int left = int(std::lround(layout.left(column)));
        // Both edges are rounded from exact positions instead of rounding the width, so neighbours
        // meet without gaps. A left of 100.4 and a width of 50.3 give edges 100 and 151; the frame
        // is 50 px wide, pixel 150 is left for the rule, and the next cell starts at 151.
        const int right = int(std::lround(layout.left(column) + layout.width(column)));
        // One pixel kept for the cell's right rule.
        cell.frame->setGeometry(left, 0, std::max(0, right - left - 1), height());
        // Brings back a frame that was hidden while its column was hidden.
        cell.frame->show();
        m_cellRights.append(right);
        if (cell.content) {
            updateContent(column, cell.content, rebound);
        }
    }
    update();
}

// Builds the control for a column and connects it once. The handlers read row() when a signal
// arrives and do not keep the item they were built with, so a widget given another item edits the
// one it shows now. Values are not filled in here, apart from the name field's first inputs;
// updateContent does that straight after.
QWidget* ProgrammeRow::makeContent(PlannerColumn column, QWidget* frame) {
    const bool summary = isSummary();
    switch (column) {
    case PlannerColumn::type: {
        if (summary) {
            return new MutedCell(QStringLiteral("Section"), frame);
        }
        auto* select = new TypeSelect(frame);
        connect(select, &TypeSelect::typeChosen, this, [this](ItemType type) { edit(withChosenType(row(), type)); });
        return select;
    }
    case PlannerColumn::summary: {
        if (summary) {
            auto* cell = new SummarySelectionCell(frame);
            connect(cell, &SummarySelectionCell::selectRequested, this, [this] {
                // Selecting the summary that is already active asks for no selection, so the same
                // control turns it on and off.
                emit selectSummaryRequested(isActiveSummary() ? std::nullopt : std::optional<int>(row().id()));
            });
            connect(cell, &SummarySelectionCell::colourChosen, this, [this](quint32 colour) {
                PlannerItemChanges changes;
                changes.color = colour;
                edit(row().copyWith(changes));
            });
            return cell;
        }
        auto* select = new SectionSelect(frame);
        connect(select, &SectionSelect::sectionChosen, this, [this](const std::optional<int>& sectionId) {
            // The item is copied before the first signal: its receiver may hand this row new
            // inputs, and row() would then no longer be the item the user chose for.
            const PlannerItem current = row();
            emit selectSummaryRequested(sectionId);
            PlannerItemChanges changes;
            changes.sectionId = sectionId;
            edit(current.copyWith(changes));
        });
        return select;
    }
    case PlannerColumn::task: {
        auto* field = new InlineTextField(nameFieldInputs(row()), frame);
        field->setObjectName(QStringLiteral("programme-row-name"));
        // Typing is what edits the name; committed is not connected. Emptying a placeholder name
        // when the field takes the focus therefore leaves the stored item alone.
        connect(field, &InlineTextField::textEdited, this, [this](const QString& text) {
            PlannerItemChanges changes;
            changes.name = text;
            edit(row().copyWith(changes));
        });
        return field;
    }
    case PlannerColumn::trade: {
        if (summary) {
            return new MutedCell(QStringLiteral("Summary"), frame);
        }
        auto* select = new TradeSelect(frame);
        connect(select, &TradeSelect::tradeChosen, this, [this](const QString& trade) {
            PlannerItemChanges changes;
            changes.trade = trade;
            edit(row().copyWith(changes));
        });
        connect(select, &TradeSelect::addTradeRequested, this, &ProgrammeRow::openTradeKeyRequested);
        return select;
    }
    case PlannerColumn::start: {
        auto* input = new DateInput(frame);
        input->setObjectName(QStringLiteral("programme-row-start"));
        connect(input, &DateInput::dateChosen, this,
                [this](const QDate& date) { edit(withPickedStart(row(), date, m_inputs.calendar)); });
        return input;
    }
    case PlannerColumn::finish: {
        auto* input = new DateInput(frame);
        input->setObjectName(QStringLiteral("programme-row-finish"));
        connect(input, &DateInput::dateChosen, this, [this](const QDate& date) {
            // A picked finish can yield no edited item, in which case nothing is sent.
            if (const auto edited = withPickedFinish(row(), date, m_inputs.calendar)) {
                edit(*edited);
            }
        });
        return input;
    }
    case PlannerColumn::duration: {
        auto* input = new DurationInput(frame);
        connect(input, &DurationInput::durationEntered, this,
                [this](int days) { edit(withTypedDuration(row(), days, m_inputs.calendar)); });
        return input;
    }
    case PlannerColumn::progress: {
        auto* controls = new ProgressControls(frame);
        connect(controls, &ProgressControls::progressChanged, this, [this](int actual) {
            PlannerItemChanges changes;
            changes.actual = actual;
            edit(row().copyWith(changes));
        });
        return controls;
    }
    case PlannerColumn::status:
        return new StatusPill(frame);
    case PlannerColumn::actions: {
        if (summary) {
            // Summaries get collapsing where activities get linking and splitting, so the two
            // kinds of row use separate classes.
            auto* actions = new SummaryRowActions(frame);
            connect(actions, &SummaryRowActions::moveRequested, this, [this](int rows) { emit moveRowByRequested(row(), rows); });
            connect(actions, &SummaryRowActions::toggleCollapsedRequested, this,
                    [this] { emit toggleSummaryCollapsedRequested(row().id()); });
            connect(actions, &SummaryRowActions::addBelowRequested, this, [this] { emit addTaskBelowRequested(row()); });
            connect(actions, &SummaryRowActions::deleteRequested, this, [this] { emit deleteTaskRequested(row()); });
            return actions;
        }
        auto* actions = new RowActions(frame);
        connect(actions, &RowActions::moveRequested, this, [this](int rows) { emit moveRowByRequested(row(), rows); });
        connect(actions, &RowActions::addBelowRequested, this, [this] { emit addTaskBelowRequested(row()); });
        connect(actions, &RowActions::dependencyRequested, this, [this] {
            // Links are edited whenever the row has some, link mode or not; otherwise the State
            // starts link mode, or ends it when it is on.
            if (!row().dependencies().isEmpty()) {
                emit editDependenciesRequested(row());
            } else {
                emit startDependencyLinkingRequested(row());
            }
        });
        connect(actions, &RowActions::splitRequested, this, [this] { emit splitTaskRequested(row()); });
        connect(actions, &RowActions::deleteRequested, this, [this] { emit deleteTaskRequested(row()); });
        return actions;
    }
    }
    return nullptr;
}

// Pushes the stored inputs into a control made by makeContent. The casts are unchecked and rely on
// setInputs having matched the content to the row's kind. Columns that are empty on a summary row
// do not get here, since setInputs skips cells without content.
void ProgrammeRow::updateContent(PlannerColumn column, QWidget* content, bool rebound) {
    const PlannerItem& row = m_inputs.row;
    const bool summary = isSummary();
    const bool milestone = row.type() == ItemType::milestone;
    const PlannerCalendarSettings& calendar = m_inputs.calendar;
    switch (column) {
    case PlannerColumn::type:
        if (!summary) {
            static_cast<TypeSelect*>(content)->setType(row.type());
        }
        break;
    case PlannerColumn::summary:
        if (summary) {
            static_cast<SummarySelectionCell*>(content)->setSummary(isActiveSummary(), row.color());
        } else {
            // Passed on as the shared list: a changed copy made here would make the select rebuild
            // its entries on each refresh.
            static_cast<SectionSelect*>(content)->setSections(m_inputs.sections, row.sectionId());
        }
        break;
    case PlannerColumn::task:
        // Fresh inputs reach the field even while the user types in it; the field itself keeps a
        // focused text.
        static_cast<InlineTextField*>(content)->setInputs(nameFieldInputs(row), rebound);
        break;
    case PlannerColumn::trade:
        if (!summary) {
            static_cast<TradeSelect*>(content)->setTrades(m_inputs.trades, row.trade());
        }
        break;
    case PlannerColumn::start:
        static_cast<DateInput*>(content)->setDate(row.startDate(), true);
        break;
    case PlannerColumn::finish:
        static_cast<DateInput*>(content)->setDate(row.endDate(), !milestone);
        break;
    case PlannerColumn::duration:
        // The last flag but one is true for a row that is neither a milestone nor split into
        // segments; the very last restarts the field for another item.
        static_cast<DurationInput*>(content)->setDuration(
            programmeDurationFor(row, calendar.workingWeekDays, calendar.extraWorkingDates, calendar.nonWorkingDates,
                                 calendar.workBankHolidays),
            calendar.workingWeekDays, !milestone && row.segments().isEmpty(), rebound);
        break;
    case PlannerColumn::progress:
        static_cast<ProgressControls*>(content)->setProgress(row.actual(), m_planned);
        break;
    case PlannerColumn::status:
        // Uses the same planned value as the progress controls, so the pill and the figures rest
        // on one calculation.
        static_cast<StatusPill*>(content)->setStatus(activityStatus(row.actual(), m_planned));
        break;
    case PlannerColumn::actions:
        if (summary) {
            static_cast<SummaryRowActions*>(content)->setCollapsed(m_inputs.collapsed);
        } else {
            // The values go by position: a plain task, has dependencies, has segments, link mode.
            // The first three are all booleans, so swapping them would still compile.
            static_cast<RowActions*>(content)->setState(
                {row.type() == ItemType::task, !row.dependencies().isEmpty(), !row.segments().isEmpty(), m_inputs.linkMode});
        }
        break;
    }
}

// Later fills cover earlier ones: background, cell rules, then the summary's borders and stripe or
// the activity's bottom line, and last the row's right rule.
void ProgrammeRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const PlannerItem& row = m_inputs.row;
    painter.fillRect(rect(), QColor::fromRgba(background()));
    for (const int right : std::as_const(m_cellRights)) {
        // A right edge of 151 draws at pixel 150, the one the cell's frame left free. A frame
        // covering it would hide the rule, as child widgets paint over their parent.
        painter.fillRect(QRect(right - 1, 0, 1, height()), QColor::fromRgba(kCellRule));
    }
    if (isSummary()) {
        const QColor border = QColor::fromRgba(sectionBorderColor(row.color()));
        // Needed for the 1.2 px borders: in a row 56 px high the lower one runs from 54.8 to 56,
        // one full pixel and a faint one above it.
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.fillRect(QRectF(0, 0, width(), 1.2), border);
        painter.fillRect(QRectF(0, height() - 1.2, width(), 1.2), border);
        // Painted after the borders, so the 6 px stripe runs unbroken from top to bottom.
        painter.fillRect(QRectF(0, 0, 6, height()), QColor::fromRgba(summaryStripeColour(row, isActiveSummary())));
    } else {
        painter.fillRect(QRect(0, height() - 1, width(), 1), QColor::fromRgba(kActivityRule));
    }
    painter.fillRect(QRect(width() - 1, 0, 1, height()), QColor::fromRgba(kRowRightRule));
}

// Gets presses on the row's bare parts and those its child controls let through. The base handler
// is not called, so a press stays accepted and does not travel on to the parent, whichever button
// it was.
void ProgrammeRow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit selectItemRequested(m_inputs.row);
    }
}

} // namespace corvane::programme
