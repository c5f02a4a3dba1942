// A snag's plan inset: the drawing's PNG data URL decoded, the part around the pin cut out,
// resized and encoded as a JPEG. "ratio" is the inset of a 3200 x 2263 drawing over decoding that
// PNG alone (the floor: the drawing must be read whole); "growth" is the inset of the 3200 x 2263
// drawing over one of 1600 x 1131, a quarter of the area (decoding grows with the area: about 4;
// the cut-out and its encoding stay the same size).
#include "features/mobile/domain/mobile_plan_snapshot.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace corvane;
using namespace corvane::mobile;

namespace {

// A drawing-like sheet: white paper with a grid of thin lines and room outlines.
QByteArray drawingPng(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(QColor(60, 60, 60), 2));
    for (int x = 0; x < width; x += 80) {
        painter.drawLine(x, 0, x, height);
    }
    for (int y = 0; y < height; y += 80) {
        painter.drawLine(0, y, width, y);
    }
    painter.setPen(QPen(Qt::black, 5));
    for (int room = 0; room < 40; ++room) {
        painter.drawRect((room * 173) % (width - 300), (room * 97) % (height - 200), 280, 190);
    }
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

actions::ProjectActionItem drawingRecord(const QByteArray& png) {
    actions::ProjectActionItem drawing;
    drawing.id = QStringLiteral("dwg-1");
    drawing.category = QStringLiteral("Project drawing");
    drawing.photoUrls = {QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64())};
    return drawing;
}

double insetMs(const actions::ProjectActionItem& drawing) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const std::optional<MobileSnagPlanSnapshot> inset = mobileSnagPlanSnapshot(drawing, QPointF(0.37, 0.58));
    benchmark::DoNotOptimize(inset ? inset->image.size() : 0);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double decodeMs(const QByteArray& png) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const QImage image = QImage::fromData(png, "PNG");
    benchmark::DoNotOptimize(image.width());
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void planInset(benchmark::State& state) {
    const QByteArray large = drawingPng(3200, 2263);
    const QByteArray small = drawingPng(1600, 1131);
    const actions::ProjectActionItem largeDrawing = drawingRecord(large);
    const actions::ProjectActionItem smallDrawing = drawingRecord(small);
    if (!mobileSnagPlanSnapshot(largeDrawing, QPointF(0.37, 0.58))) {
        state.SkipWithError("no inset was made");
        return;
    }
    double largeMs = 0;
    double smallMs = 0;
    double floorMs = 0;
    for (auto _ : state) {
        largeMs += insetMs(largeDrawing);
        smallMs += insetMs(smallDrawing);
        floorMs += decodeMs(large);
    }
    const double runs = double(state.iterations());
    state.counters["inset_3200_ms"] = largeMs / runs;
    state.counters["inset_1600_ms"] = smallMs / runs;
    state.counters["decode_3200_ms"] = floorMs / runs;
    state.counters["ratio"] = largeMs / floorMs;
    state.counters["growth"] = largeMs / smallMs;
}
BENCHMARK(planInset)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
