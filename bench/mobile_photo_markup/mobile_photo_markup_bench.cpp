// The mark-up painter's freehand strokes: one stroke of 1,000 and one of 10,000 points painted on
// a 1080 x 1080 image, against the same points drawn as a plain polyline with the same pen.
// "ratio" is the 10,000-point paint over its polyline; "growth" is the 10,000-point paint over the
// 1,000-point paint (about 10 when the work is linear in the points).
#include "features/mobile/presentation/markup/photo_markup_painter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

using namespace corvane;
using namespace corvane::mobile;

namespace {

PhotoMarkupStroke benchStroke(int points) {
    PhotoMarkupStroke stroke;
    stroke.colour = QColor::fromRgba(0xFFE11D48);
    stroke.width = 5;
    for (int i = 0; i < points; ++i) {
        const double t = double(i) / points;
        stroke.points << QPointF(540 + 480 * std::cos(t * 37) * t, 540 + 480 * std::sin(t * 41) * t);
    }
    return stroke;
}

double paintMs(const PhotoMarkupStroke& stroke, QImage& target) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    QPainter painter(&target);
    const PhotoMarkupPainter layer({stroke}, std::nullopt, std::nullopt);
    layer.paint(painter, QSizeF(target.size()));
    painter.end();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double polylineMs(const PhotoMarkupStroke& stroke, QImage& target) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    QPainter painter(&target);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(stroke.colour, stroke.width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.drawPolyline(stroke.points.constData(), int(stroke.points.size()));
    painter.end();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void paintFreehand(benchmark::State& state) {
    const PhotoMarkupStroke small = benchStroke(1000);
    const PhotoMarkupStroke large = benchStroke(10000);
    QImage target(1080, 1080, QImage::Format_ARGB32_Premultiplied);
    double smallMs = 0;
    double largeMs = 0;
    double floorMs = 0;
    for (auto _ : state) {
        target.fill(Qt::white);
        smallMs += paintMs(small, target);
        target.fill(Qt::white);
        largeMs += paintMs(large, target);
        target.fill(Qt::white);
        floorMs += polylineMs(large, target);
    }
    const double runs = double(state.iterations());
    state.counters["paint_1000_ms"] = smallMs / runs;
    state.counters["paint_10000_ms"] = largeMs / runs;
    state.counters["polyline_10000_ms"] = floorMs / runs;
    state.counters["ratio"] = largeMs / floorMs;
    state.counters["growth"] = largeMs / smallMs;
}
BENCHMARK(paintFreehand)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
