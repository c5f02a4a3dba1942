/*
 * Shows a fixed set of rows in a GanttPanel with no planner state behind it, and logs the requests
 * the panel emits. The inputs come from gridProgramme, go into the panel when GridWindow is built,
 * and can be altered by a test before that. Nothing here answers a request, so an edit shows up in
 * the recorded lists and the inputs stay as they were given.
 */
#pragma once

#include "features/programme/domain/planner_column_layout.h"
#include "features/programme/domain/trade_style.h"
#include "features/programme/presentation/planner_chart/gantt_panel.h"
#include "features/programme/presentation/planner_chart/programme_row.h"
#include "features/programme/presentation/planner_chart/programme_row_grid.h"

#include <QCoreApplication>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

// A small programme in the row grid with every column shown, and what the grid asked for.
namespace corvane::programme::testing {

// The other dates of the programme are chosen around this Monday, so moving it alone would break
// their weekdays and the split of row 4.
inline const QDate kGridMonday(2026, 3, 16);

inline PlannerItem gridRow(int id, const QString& name, ItemType type, QDate start, QDate end,
                           std::optional<int> sectionId, const QString& trade, int actual = 0,
                           quint32 colour = 0xFF78350F) {
    PlannerItem::Fields fields;
    fields.id = id;
    fields.name = name;
    fields.trade = trade;
    fields.type = type;
    fields.startDate = start;
    fields.endDate = end;
    // The id doubles as the order, so rows listed by rising id are also in rising order.
    fields.order = id;
    fields.actual = actual;
    fields.color = colour;
    fields.sectionId = sectionId;
    return PlannerItem(fields);
}

// Serves both as the set of visible columns and as their order from left to right, so the position
// in this list matters.
inline QList<PlannerColumn> everyColumn() {
    return {PlannerColumn::type,     PlannerColumn::summary,  PlannerColumn::task,   PlannerColumn::trade,
            PlannerColumn::start,    PlannerColumn::duration, PlannerColumn::finish, PlannerColumn::progress,
            PlannerColumn::status,   PlannerColumn::actions};
}

// 1 "Groundworks" (summary, pastel blue, active); 2 "Excavate" Mon 16 to Fri 20 March; 3 the
// milestone "Slab poured" at 100 %; 4 "Frame", split, linked to 2; 5 a new task under a summary
// that is gone, with a trade outside the key; 6 "Fit out" (summary, not a pastel, collapsed).
inline GanttPanelInputs gridProgramme(PlannerMode mode = PlannerMode::build) {
    GanttPanelInputs inputs;
    // Positions count here: the sections below are picked by index, so a row inserted before "Fit
    // out" means changing those indices too.
    inputs.rows = {
        gridRow(1, QStringLiteral("Groundworks"), ItemType::section, kGridMonday, QDate(2026, 3, 27), std::nullopt,
                QString(), 0, 0xFFDBEAFE),
        gridRow(2, QStringLiteral("Excavate"), ItemType::task, kGridMonday, QDate(2026, 3, 20), 1,
                QStringLiteral("Groundworks")),
        gridRow(3, QStringLiteral("Slab poured"), ItemType::milestone, QDate(2026, 3, 20), QDate(2026, 3, 20), 1,
                QStringLiteral("Milestone"), 100),
        gridRow(4, QStringLiteral("Frame"), ItemType::task, kGridMonday, QDate(2026, 3, 20), 1,
                QStringLiteral("Structural Steel"), 40)
            .copyWith({.segments = QList<TaskSegment>{{kGridMonday, QDate(2026, 3, 17), QStringLiteral("Dig")},
                                                       {QDate(2026, 3, 19), QDate(2026, 3, 20), QString()}},
                       .dependencies = QList<TaskDependency>{{2, DependencyType::finishStart, 0, {}, {}}}}),
        gridRow(5, QStringLiteral("New task - type here"), ItemType::task, QDate(2026, 3, 23), QDate(2026, 3, 24), 99,
                QStringLiteral("Painting")),
        gridRow(6, QStringLiteral("Fit out"), ItemType::section, QDate(2026, 3, 23), QDate(2026, 3, 27), std::nullopt,
                QString(), 0, 0xFF123456),
    };
    // Copies of rows 1 and 6. Id 99, which row 5 names as its summary, is deliberately absent from
    // them.
    inputs.sections = {inputs.rows[0], inputs.rows[5]};
    inputs.trades = defaultTradeKey();
    inputs.trades.append({QStringLiteral("Electrical testing"), 0xFFEAB308, BarPattern::electric});
    // Three weeks from Monday to the Friday of the third, 19 calendar days with both ends counted,
    // which holds every row.
    inputs.dateWindow = {kGridMonday, QDate(2026, 4, 3)};
    // A Wednesday, inside "Excavate" and in the gap of "Frame", whose parts cover 16 to 17 and 19
    // to 20 March.
    inputs.today = QDate(2026, 3, 18);
    // None of the rows has 6 as its summary, so collapsing it hides no activity of this programme.
    inputs.collapsedSummaryIds = {6};
    inputs.mode = mode;
    // Progress mode brings its own column list. In both branches the set and the order come from
    // the same list, so no column is visible without a place.
    if (mode == PlannerMode::progress) {
        inputs.visibleColumns = columnSet(progressModeColumns());
        inputs.columnOrder = progressModeColumns();
    } else {
        inputs.visibleColumns = columnSet(everyColumn());
        inputs.columnOrder = everyColumn();
    }
    inputs.selectedSummaryId = 1;
    return inputs;
}

// Every request the grid made, in order.
struct GridRequests {
    // Updates keep the whole row, since the edited values are what a test checks; most other lists
    // need only the id. Order holds within one list, not between two lists.
    QList<PlannerItem> updates;
    // Row id first, then the number of rows to move by, with its sign.
    QList<std::pair<int, int>> rowMoves;
    QList<int> addsBelow;
    QList<int> deletes;
    QList<int> dependencyEdits;
    QList<int> linkStarts;
    QList<int> splits;
    QList<int> selections;
    // An empty entry is a request too: the panel asked for no summary to be selected.
    QList<std::optional<int>> summarySelections;
    QList<int> collapseToggles;
    int tradeKeyOpenings = 0;

    // Call it once per panel, because a second call connects again and logs each request twice.
    // The handlers capture this, so the recorder must not be moved or copied afterwards.
    void recordFrom(GanttPanel* panel) {
        QObject::connect(panel, &GanttPanel::updateTaskRequested, [this](const PlannerItem& row) { updates.append(row); });
        QObject::connect(panel, &GanttPanel::moveRowByRequested,
                         [this](const PlannerItem& row, int delta) { rowMoves.append({row.id(), delta}); });
        QObject::connect(panel, &GanttPanel::addTaskBelowRequested, [this](const PlannerItem& row) { addsBelow.append(row.id()); });
        QObject::connect(panel, &GanttPanel::deleteTaskRequested, [this](const PlannerItem& row) { deletes.append(row.id()); });
        QObject::connect(panel, &GanttPanel::editDependenciesRequested,
                         [this](const PlannerItem& row) { dependencyEdits.append(row.id()); });
        QObject::connect(panel, &GanttPanel::startDependencyLinkingRequested,
                         [this](const PlannerItem& row) { linkStarts.append(row.id()); });
        QObject::connect(panel, &GanttPanel::splitTaskRequested, [this](const PlannerItem& row) { splits.append(row.id()); });
        QObject::connect(panel, &GanttPanel::selectItemRequested, [this](const PlannerItem& row) { selections.append(row.id()); });
        QObject::connect(panel, &GanttPanel::selectSummaryRequested,
                         [this](const std::optional<int>& id) { summarySelections.append(id); });
        QObject::connect(panel, &GanttPanel::toggleSummaryCollapsedRequested, [this](int id) { collapseToggles.append(id); });
        QObject::connect(panel, &GanttPanel::openTradeKeyRequested, [this] { ++tradeKeyOpenings; });
    }
};

// The panel alone in a window, as the planner page places it, its requests recorded.
struct GridWindow {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    GanttPanel* panel = nullptr;
    GridRequests requests;

    explicit GridWindow(const GanttPanelInputs& inputs, QSize size = QSize(2200, 900)) {
        auto* layout = new QVBoxLayout(window.get());
        // Without margins the panel gets the full window size, so the size passed in is the size
        // under test.
        layout->setContentsMargins(0, 0, 0, 0);
        panel = new GanttPanel(window.get());
        layout->addWidget(panel);
        window->resize(size);
        // Filled before the recorder is connected, so anything emitted while the inputs are first
        // set stays out of the lists.
        panel->setInputs(inputs);
        requests.recordFrom(panel);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Lets events still queued after showing and activating the window run before the test
        // sends its own input.
        QCoreApplication::processEvents();
    }

    ProgrammeRow* row(int id) const { return panel->rowGrid()->rowWidget(id); }
    // A missing row fails the test and gives null. A cell whose content is not a T gives null
    // without a failure, so callers check the pointer before using it.
    template <typename T> T* cell(int id, PlannerColumn column) const {
        ProgrammeRow* shown = row(id);
        EXPECT_NE(shown, nullptr) << "row " << id;
        return shown ? qobject_cast<T*>(shown->cellContent(column)) : nullptr;
    }
};

} // namespace corvane::programme::testing
