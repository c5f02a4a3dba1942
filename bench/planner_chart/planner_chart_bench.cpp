// How the programme chart's paint and input hand-over grow with the programme. Counters:
//   paint_<rows>_ms          one paint of the 1280 × 720 view scrolled to the middle (median)
//   ratio                    paint at 5,000 rows / at 50 rows (near 1 when a paint visits only
//                            what it shows)
//   paint_over_floor         paint at 5,000 rows / the same visible bar rectangles and arrow legs
//                            drawn with bare QPainter calls
//   set_inputs_<rows>_ms     setInputs with a new row list at 50, 500 and 5,000 rows
//   set_inputs_ratio         5,000 rows / 500 rows (close to 10 when linear)
#include "features/programme/domain/planner_calendar_settings.h"
#include "features/programme/domain/planner_column_layout.h"
#include "features/programme/presentation/planner_chart/gantt_chart_view.h"
#include "features/programme/presentation/planner_chart/gantt_panel.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <vector>

using namespace corvane::programme;

namespace {

// Generates programmes of chosen sizes, shows each in a real GanttPanel and times its painting and
// its change of inputs. chartAtTwoSizes drives it all: generated inputs go into a ShownChart,
// whose middleViewport picks the area that paintMs renders and floorMs draws by hand, both into
// one shared canvas. Reported times are medians from medianMs. The day width of 28 pixels is
// written out in the generator, in middleViewport and in floorMs, so a change to one must be made
// in all three.
const QDate kOrigin(2026, 1, 5);
const quint32 kTradeColours[] = {0xFF3B82F6, 0xFF10B981, 0xFFF59E0B, 0xFFEF4444, 0xFF8B5CF6, 0xFF0EA5E9, 0xFFB7791F,
                                 0xFF14B8A6, 0xFF2563EB, 0xFFFACC15, 0xFF64748B, 0xFFEC4899, 0xFF84CC16};

// Summaries of 20 rows, chains of linked rows with lags inside each, 5 % cross links, 10 % split
// rows, every pattern, critical rows, shutdowns every five weeks over the whole span.
GanttPanelInputs generatedProgramme(int rows) {
    // Seeding with the row count makes the programme repeatable: the same size gives the same
    // links, progress and splits on every run.
    std::mt19937 random(rows);
    GanttPanelInputs inputs;
    QDate start = kOrigin;
    int summaryId = 0;
    for (int id = 1; id <= rows; ++id) {
        PlannerItem::Fields fields;
        fields.id = id;
        fields.name = QStringLiteral("Activity %1").arg(id);
        fields.trade = QStringLiteral("Trade");
        fields.order = id;
        // The remainder picks both the colour and the bar pattern, so kTradeColours must keep at
        // least 13 entries.
        const int pattern = id % 13;
        fields.color = kTradeColours[pattern];
        fields.pattern = BarPattern(pattern);
        // Rows 1, 21, 41 and so on are summaries, and the rows after each one take its id as their
        // section. A summary doesn't move start on, so its first child begins on the same day.
        if (id % 20 == 1) {
            summaryId = id;
            fields.type = ItemType::section;
            fields.startDate = start;
            fields.endDate = start.addDays(40);
        } else {
            fields.type = id % 37 == 0 ? ItemType::milestone : ItemType::task;
            fields.sectionId = summaryId;
            fields.startDate = start;
            fields.endDate = fields.type == ItemType::milestone ? start : start.addDays(4);
            fields.actual = int(random() % 101);
            fields.critical = id % 4 == 0;
            QList<TaskDependency> links;
            // The first child of a summary gets no chain link, since id - 1 would be the summary
            // itself: row 22 has none, row 23 links to row 22. The link type cycles with id % 4
            // and the lag is 0 to 2.
            if (id % 20 != 2) {
                links.append({id - 1, DependencyType(id % 4), int(random() % 3), std::nullopt, std::nullopt});
            }
            if (id > 30 && random() % 20 == 0) {
                // The target lies between 1 and id - 1, so each link points to an earlier row and
                // the links can't form a cycle.
                links.append({int(1 + random() % (id - 1)), DependencyType::finishStart, 2, std::nullopt, std::nullopt});
            }
            fields.dependencies = links;
            if (random() % 10 == 0) {
                // The two pieces cover days 0 to 1 and 3 to 4 of a five-day task, leaving a gap on
                // day 2.
                fields.segments = {{start, start.addDays(1), QStringLiteral("Dig")},
                                   {start.addDays(3), start.addDays(4), QStringLiteral("Pour")}};
            }
            start = start.addDays(1);
        }
        fields.baselineStartDate = fields.startDate.addDays(-2);
        fields.baselineEndDate = fields.endDate.addDays(-2);
        inputs.rows.append(PlannerItem(fields));
    }
    // With 50 rows, 47 of them move start on, so the limit is day 107 and shutdowns begin on days
    // 20, 55 and 90.
    for (QDate shut = kOrigin.addDays(20); shut < start.addDays(60); shut = shut.addDays(35)) {
        inputs.nonWorkingPeriods.append({shut, shut.addDays(2), QStringLiteral("Shutdown")});
    }
    inputs.nonWorkingDates = nonWorkingDatesOf(inputs.nonWorkingPeriods);
    inputs.dateWindow = {kOrigin, start.addDays(60)};
    inputs.today = kOrigin.addDays(rows / 2);
    inputs.showArrows = true;
    inputs.showBaseline = true;
    inputs.visibleColumns = columnSet(defaultBuildColumns());
    inputs.columnOrder = defaultBuildColumns();
    inputs.dayWidth = 28;
    return inputs;
}

double medianMs(int repetitions, const std::function<void()>& measured) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        const auto start = Clock::now();
        measured();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    // Takes the middle of the sorted times, index 7 of 15 or 4 of 9, so one slow run doesn't shift
    // the result. At least one repetition is needed, as at() throws on an empty list.
    return times.at(times.size() / 2);
}

// The window owns the layout and the panel through Qt's parent links, so panel is a plain pointer
// that is valid only while window lives.
struct ShownChart {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    GanttPanel* panel = nullptr;

    explicit ShownChart(const GanttPanelInputs& inputs) {
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        panel = new GanttPanel(window.get());
        layout->addWidget(panel);
        window->resize(1280 + 846, 1100);
        panel->setInputs(inputs);
        window->show();
        // Lets the pending show and layout events run, so the view has its real size before
        // middleViewport reads it.
        QCoreApplication::processEvents();
    }

    // The 1280 × 720 part of the chart view around its middle, where the view is scrolled to.
    QRect middleViewport() const {
        GanttChartView* view = panel->chartView();
        const int top = std::max(0, view->height() / 2 - 360);
        // For 5,000 rows the wanted left edge is 2500 * 28 - 400 = 69600. It is held to the view's
        // width less 1280 and then to zero, so a view narrower than the viewport starts at 0.
        const int left = std::max(0, std::min(view->width() - 1280, int(panel->inputs().rows.size() / 2 * 28) - 400));
        return QRect(left, top, 1280, 720);
    }
};

double paintMs(ShownChart& chart, const QRect& viewport, QImage& canvas) {
    GanttChartView* view = chart.panel->chartView();
    // A first paint fills the pattern cache and routes the arrows, as the first frame on screen does.
    view->render(&canvas, QPoint(), QRegion(viewport));
    // Reuses the caller's canvas, so allocating the image isn't part of the time.
    return medianMs(15, [&] { view->render(&canvas, QPoint(), QRegion(viewport)); });
}

// The same view drawn as bare shapes: each visible row's bar rectangle, baseline and one arrow leg.
double floorMs(const GanttPanelInputs& inputs, const QRect& viewport, QImage& canvas) {
    return medianMs(15, [&] {
        QPainter painter(&canvas);
        painter.fillRect(canvas.rect(), Qt::white);
        // Moves the origin so that the shapes below can use chart coordinates, although the canvas
        // holds only the viewport.
        painter.translate(-viewport.topLeft());
        // Rows are 56 pixels high and begin 74 pixels down. With a viewport top of 10000, first is
        // 9926 / 56 = 177; the bottom is 10719, so last is 190 + 1 = 191 and 14 rows are drawn.
        // The bounds keep both ends inside the row list.
        const int first = std::max(0, int((viewport.top() - 74) / 56));
        const int last = std::min(int(inputs.rows.size()), int((viewport.bottom() - 74) / 56) + 1);
        for (int index = first; index < last; ++index) {
            const PlannerItem& row = inputs.rows[index];
            const double left = inputs.dateWindow.start.daysTo(row.startDate()) * 28.0;
            // The end date counts as a full day, so a task from day 0 to day 4 is 5 * 28 = 140
            // pixels wide.
            const double width = (row.startDate().daysTo(row.endDate()) + 1) * 28.0;
            const double top = 74 + index * 56.0;
            painter.fillRect(QRectF(left, top + 13, width, 26), QColor::fromRgba(row.color()));
            painter.fillRect(QRectF(left, top + 40, width, 7), QColor(0xCB, 0xD5, 0xE1));
            painter.fillRect(QRectF(left - 10, top - 31, 2, 56), QColor(0xE1, 0x1D, 0x48));
        }
    });
}

void chartAtTwoSizes(benchmark::State& state) {
    for (auto _ : state) {
        QImage canvas(1280, 720, QImage::Format_ARGB32_Premultiplied);
        const GanttPanelInputs small = generatedProgramme(50);
        const GanttPanelInputs large = generatedProgramme(5000);
        ShownChart smallChart(small);
        ShownChart largeChart(large);
        const QRect largeViewport = largeChart.middleViewport();
        const double paintSmall = paintMs(smallChart, smallChart.middleViewport(), canvas);
        const double paintLarge = paintMs(largeChart, largeViewport, canvas);
        const double floor = floorMs(large, largeViewport, canvas);
        state.counters["paint_50_ms"] = paintSmall;
        state.counters["paint_5000_ms"] = paintLarge;
        state.counters["floor_5000_ms"] = floor;
        state.counters["ratio"] = paintLarge / paintSmall;
        state.counters["paint_over_floor"] = paintLarge / floor;

        std::vector<double> setInputs;
        for (const int rows : {50, 500, 5000}) {
            const GanttPanelInputs first = generatedProgramme(rows);
            GanttPanelInputs second = first;
            // Index 1 is row 2, a task at every size. Writing to it detaches second.rows from the
            // list it shares with first, so the panel receives a separate list.
            second.rows[1] = second.rows[1].copyWith({.actual = 51});
            ShownChart chart(first);
            bool flip = false;
            const double ms = medianMs(9, [&] {
                // The chart was built with first, so the timed calls begin with second and then
                // alternate; no call passes the list that is already set.
                chart.panel->setInputs(flip ? first : second);
                flip = !flip;
            });
            state.counters["set_inputs_" + std::to_string(rows) + "_ms"] = ms;
            setInputs.push_back(ms);
        }
        // The times were added in the order 50, 500, 5000, so this divides the 5,000-row time by
        // the 500-row time.
        state.counters["set_inputs_ratio"] = setInputs[2] / setInputs[1];
    }
}

} // namespace

// One iteration is enough because the repeats happen inside medianMs. The benchmark's own time
// also includes building the programmes and windows, so the counters are the figures to read.
BENCHMARK(chartAtTwoSizes)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Runs without a display unless the environment already names a platform. It must come before
    // QApplication, which loads the platform plugin when it is constructed.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
