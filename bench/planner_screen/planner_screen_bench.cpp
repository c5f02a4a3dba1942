// How the planner screen's drawing grows from a 200-row to a 2,000-row programme. Counters:
//   first_draw_<rows>_ms   the screen built over the loaded State, laid out and drawn once
//   repaint_<rows>_ms      the shown screen drawn again (median)
//   drag_frame_<rows>_ms   one frame of a bar drag: the pointer crosses a day width, the bar and
//                          its own links move, the screen is drawn (median); the State changes
//                          only at the drop
//   <measure>_ratio        2,000 rows against 200 (near 1 when only what shows is drawn; up to 10
//                          for the work every row takes)
//   drag_over_repaint      a drag frame against a repaint of the same screen, 2,000 rows (near 1
//                          when a drag moves only what it drags)
#include "../programme_planner/realistic_programme.h"

#include "features/programme/presentation/planner_chart/gantt_chart_view.h"
#include "features/programme/presentation/planner_chart/gantt_panel.h"
#include "features/programme/presentation/planner_screen.h"
#include "features/programme/presentation/programme_planner_page_state.h"

#include "core/time/clock.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::programme::bench;

namespace {

using Stopwatch = std::chrono::steady_clock;

double msSince(Stopwatch::time_point start) {
    return std::chrono::duration<double, std::milli>(Stopwatch::now() - start).count();
}

double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

// A day before the generated programmes start, so a drag moves a bar without asking for a reason.
class BeforeSiteClock final : public Clock {
public:
    DateTime now() const override { return DateTime::parse(QStringLiteral("2025-12-01T09:00:00")).value(); }
    std::unique_ptr<ScheduledCall> schedule(std::chrono::milliseconds delay, std::function<void()> callback) override {
        return m_system.schedule(delay, std::move(callback));
    }

private:
    SystemClock m_system;
};

struct ShownScreen {
    BeforeSiteClock clock;
    ProgrammePlannerPageState state;
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    PlannerScreen* screen = nullptr;
    QImage canvas{1920, 1080, QImage::Format_ARGB32_Premultiplied};
    double firstDrawMs = 0;

    explicit ShownScreen(const QString& text)
        : state({QStringLiteral("p-1"), QStringLiteral("Bench"), std::nullopt, std::nullopt},
                ProgrammePlannerServices{.clock = &clock}) {
        const auto decoded = decodeProgrammeState(text);
        state.rebuild([&] { state.applyProgrammeState(*decoded); });
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        window->resize(1920, 1080);
        const auto start = Stopwatch::now();
        screen = new PlannerScreen(state, {}, window.get());
        layout->addWidget(screen);
        QObject::connect(&state, &ProgrammePlannerPageState::changed, screen, [this] { screen->refresh(); });
        window->show();
        draw();
        firstDrawMs = msSince(start);
    }
    // What a frame puts on screen: pending layout first, then the whole window painted.
    void draw() {
        QCoreApplication::sendPostedEvents();
        window->render(&canvas);
    }
    GanttChartView* chart() const { return screen->ganttPanel()->chartView(); }
    QPointF barCentre(const PlannerItem& row) const {
        const auto rect =
            chart()->elementRect(QStringLiteral("programme-bar-%1-").arg(row.id()) + row.startDate().toString(Qt::ISODate));
        return rect.value_or(QRectF()).center();
    }
    void mouse(QEvent::Type type, const QPointF& at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, chart()->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(chart(), &event);
    }
};

struct Measures {
    double firstDraw = 0;
    double repaint = 0;
    double dragFrame = 0;
};

Measures measure(int rows, int frames) {
    ShownScreen shown(realisticProgramme(rows));
    Measures measures;
    measures.firstDraw = shown.firstDrawMs;
    std::vector<double> repaints;
    for (int i = 0; i < frames; ++i) {
        const auto start = Stopwatch::now();
        shown.draw();
        repaints.push_back(msSince(start));
    }
    measures.repaint = median(repaints);

    // The first activity, at the head of its summary's chain, dragged a day further each frame.
    const PlannerItem dragged = shown.state.tasks().at(1);
    const QPointF pressed = shown.barCentre(dragged);
    const double dayWidth = shown.screen->ganttPanel()->inputs().dayWidth;
    shown.mouse(QEvent::MouseButtonPress, pressed, Qt::LeftButton);
    std::vector<double> dragFrames;
    for (int i = 1; i <= frames; ++i) {
        const auto start = Stopwatch::now();
        shown.mouse(QEvent::MouseMove, pressed + QPointF(i * dayWidth, 0), Qt::LeftButton);
        shown.draw();
        dragFrames.push_back(msSince(start));
    }
    shown.mouse(QEvent::MouseButtonRelease, pressed + QPointF(frames * dayWidth, 0), Qt::NoButton);
    if (shown.state.tasks().at(1).startDate() == dragged.startDate()) {
        qFatal("planner_screen_bench: the drag moved nothing");
    }
    measures.dragFrame = median(dragFrames);
    return measures;
}

void plannerScreenAtTwoSizes(benchmark::State& state) {
    for (auto _ : state) {
        const Measures small = measure(200, 15);
        const Measures large = measure(2000, 15);
        const auto report = [&](const char* name, double a, double b) {
            state.counters[std::string(name) + "_200_ms"] = a;
            state.counters[std::string(name) + "_2000_ms"] = b;
            state.counters[std::string(name) + "_ratio"] = b / a;
        };
        report("first_draw", small.firstDraw, large.firstDraw);
        report("repaint", small.repaint, large.repaint);
        report("drag_frame", small.dragFrame, large.dragFrame);
        state.counters["drag_over_repaint"] = large.dragFrame / large.repaint;
    }
}

} // namespace

BENCHMARK(plannerScreenAtTwoSizes)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
