// How the programme row grid's input hand-over grows with the programme, every column shown and
// the grid scrolled to the middle. Counters:
//   grid_<rows>_ms        the grid binding its rows to new inputs at that scroll offset (median)
//   grid_ratio            at 5,000 rows / at 50 rows (near 1 when only the rows in view are built)
//   built_rows_<rows>     row widgets that exist after the pass
//   set_inputs_<rows>_ms  the panel's whole setInputs and layout pass at 50, 500 and 5,000 rows
//   data_ratio            setInputs less the grid's pass, 5,000 rows / 500 rows (close to 10 when
//                         the data pass grows linearly)
#include "features/programme/domain/planner_column_layout.h"
#include "features/programme/domain/trade_style.h"
#include "features/programme/presentation/planner_chart/gantt_panel.h"
#include "features/programme/presentation/planner_chart/programme_row.h"
#include "features/programme/presentation/planner_chart/programme_row_grid.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

using namespace corvane::programme;

namespace {

const QDate kStart(2026, 1, 5);

// Summaries of 20 rows, tasks of a week each a day apart, a milestone now and then.
GanttPanelInputs generatedRows(int count) {
    GanttPanelInputs inputs;
    int summaryId = 0;
    QDate start = kStart;
    for (int id = 1; id <= count; ++id) {
        PlannerItem::Fields fields;
        fields.id = id;
        fields.name = QStringLiteral("Activity %1").arg(id);
        fields.order = id;
        fields.color = summaryPastelPalette()[id % 12];
        if (id % 20 == 1) {
            summaryId = id;
            fields.type = ItemType::section;
            fields.startDate = start;
            fields.endDate = start.addDays(30);
        } else {
            fields.type = id % 37 == 0 ? ItemType::milestone : ItemType::task;
            fields.trade = defaultTradeKey()[id % defaultTradeKey().size()].name;
            fields.sectionId = summaryId;
            fields.startDate = start;
            fields.endDate = fields.type == ItemType::milestone ? start : start.addDays(6);
            fields.actual = (id * 7) % 101;
            start = start.addDays(1);
        }
        inputs.rows.append(PlannerItem(fields));
        if (fields.type == ItemType::section) {
            inputs.sections.append(inputs.rows.last());
        }
    }
    inputs.trades = defaultTradeKey();
    inputs.dateWindow = {kStart, start.addDays(14)};
    inputs.today = kStart.addDays(count / 2);
    const QList<PlannerColumn> every = {PlannerColumn::type,  PlannerColumn::summary,  PlannerColumn::task,
                                        PlannerColumn::trade, PlannerColumn::start,    PlannerColumn::duration,
                                        PlannerColumn::finish, PlannerColumn::progress, PlannerColumn::status,
                                        PlannerColumn::actions};
    inputs.visibleColumns = columnSet(every);
    inputs.columnOrder = every;
    return inputs;
}

double medianMs(int repetitions, const std::function<void()>& measured) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        const auto begin = Clock::now();
        measured();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

// The panel shown 1280 px tall, scrolled to the middle of its rows.
struct ShownGrid {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    GanttPanel* panel = nullptr;

    explicit ShownGrid(const GanttPanelInputs& inputs) {
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        panel = new GanttPanel(window.get());
        layout->addWidget(panel);
        window->resize(2400, 1280);
        panel->setInputs(inputs);
        window->show();
        QCoreApplication::processEvents();
        QScrollBar* vertical = panel->verticalPosition();
        vertical->setValue(vertical->maximum() / 2);
        QCoreApplication::processEvents();
    }
};

struct Measured {
    double gridMs = 0;
    double setInputsMs = 0;
    int builtRows = 0;
};

Measured measure(int rows) {
    const GanttPanelInputs first = generatedRows(rows);
    GanttPanelInputs second = first;
    // The change lands on a row in view, as an edit in the grid does.
    const int middle = rows / 2;
    second.rows[middle] = second.rows[middle].copyWith({.actual = 51});
    ShownGrid grid(first);
    bool flip = false;
    Measured measured;
    measured.setInputsMs = medianMs(15, [&] {
        grid.panel->setInputs(flip ? first : second);
        flip = !flip;
    });
    measured.gridMs = medianMs(15, [&] { grid.panel->rowGrid()->refresh(); });
    measured.builtRows = int(grid.panel->rowStack()->findChildren<ProgrammeRow*>().size());
    return measured;
}

void rowGridAtThreeSizes(benchmark::State& state) {
    for (auto _ : state) {
        const Measured small = measure(50);
        const Measured medium = measure(500);
        const Measured large = measure(5000);
        state.counters["grid_50_ms"] = small.gridMs;
        state.counters["grid_5000_ms"] = large.gridMs;
        state.counters["grid_ratio"] = large.gridMs / small.gridMs;
        state.counters["built_rows_50"] = small.builtRows;
        state.counters["built_rows_5000"] = large.builtRows;
        state.counters["set_inputs_50_ms"] = small.setInputsMs;
        state.counters["set_inputs_500_ms"] = medium.setInputsMs;
        state.counters["set_inputs_5000_ms"] = large.setInputsMs;
        state.counters["data_ratio"] =
            std::max(0.0, large.setInputsMs - large.gridMs) / std::max(1e-6, medium.setInputsMs - medium.gridMs);
    }
}

} // namespace

BENCHMARK(rowGridAtThreeSizes)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
