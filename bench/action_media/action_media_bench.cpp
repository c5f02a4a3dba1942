// What the picture memos save, as ratios of a first build to a repeated one:
// "inset_ratio": plan insets for 200 snags on one 4000 x 3000 drawing (decode once, 200 crops)
// against the same insets again (memo look-ups); "bytes_ratio": decoding a 3 MB image data URL
// against asking for it again (digest and look-up).
#include "features/actions/domain/project_action_item.h"
#include "features/actions/media/inline_image_bytes.h"
#include "features/actions/media/snag_plan_inset.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace corvane;
using namespace corvane::actions;

namespace {

constexpr int kSnags = 200;
using Clock = std::chrono::steady_clock;

// A drawing-sized JPEG with enough detail to cost what a real scan costs; `seed` makes each one
// new to the memos.
QString drawingDataUrl(int width, int height, quint32 seed, int quality) {
    // Only every eighth line gets random pixels and the rest stay white: 375 noisy lines in a
    // picture 3,000 high. The same seed, size and quality give the same pixels to encode.
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    image.fill(Qt::white);
    for (int y = 0; y < height; y += 8) {
        // Format_RGB32 stores each pixel as one 32-bit QRgb, which is what makes this cast valid.
        // Another image format would need a different pixel type here.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            line[x] = random.generate() | 0xFF000000u;
        }
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", quality);
    // Base64 is plain ASCII, so the Latin-1 conversion keeps every character.
    return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(jpeg.toBase64());
}

QList<ProjectActionItem> projectWithSnags(const QString& drawingUrl) {
    QList<ProjectActionItem> items;
    // The drawing must stay the first item, because insetsFor starts at index 1 to pass over it.
    // The snags refer to it by its reference, DRG-001, so that text has to match in both places.
    Json drawing = Json{{"id", "drawing-1"}, {"project_id", "p1"}, {"reference", "DRG-001"},
                        {"title", "Ground floor"}, {"tags", Json::array({"snag-drawing"})}};
    drawing["photo_urls"] = Json::array({drawingUrl.toStdString()});
    items.append(ProjectActionItem::fromJson(drawing));
    for (int i = 0; i < kSnags; ++i) {
        // Places the snags on a grid of 20 columns by 10 rows, as fractions of the drawing. The
        // row uses integer division: i = 45 is column 5 of row 2, so x = 0.27 and y = 0.23. The
        // last row has y = 0.93, and more than 200 snags would push y above 1.
        Json meta = Json{{"type", "snag-meta"}, {"location_x", (i % 20) / 20.0 + 0.02}, {"location_y", (i / 20) / 10.0 + 0.03}};
        Json snag = Json{{"id", QStringLiteral("snag-%1").arg(i).toStdString()}, {"project_id", "p1"},
                         {"reference", QStringLiteral("SG-%1").arg(i + 1, 3, 10, QLatin1Char('0')).toStdString()},
                         {"category", "Snag"}, {"tags", Json::array({"snag-list"})},
                         {"linked_commercial_reference", "DRG-001"}};
        snag["client_journal"] = Json::array({meta});
        items.append(ProjectActionItem::fromJson(snag));
    }
    return items;
}

// Times one pass over all snags, in milliseconds. The whole list goes along with each snag because
// the linked drawing is an item in it.
double insetsFor(const QList<ProjectActionItem>& items) {
    const auto start = Clock::now();
    for (qsizetype i = 1; i < items.size(); ++i) {
        benchmark::DoNotOptimize(snagPlanInsetFor(items[i], items));
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void planInsetsForTwoHundredSnags(benchmark::State& state) {
    double first = 0;
    double second = 0;
    quint32 seed = 1;
    for (auto _ : state) {
        // A new seed per iteration gives a drawing the memo has not met, so the first pass has to
        // decode it. With a constant seed, later iterations would find their insets ready and the
        // ratio would shrink. Drawing and encoding happen outside both sums, though the library's
        // own printed time includes them.
        const QList<ProjectActionItem> items = projectWithSnags(drawingDataUrl(4000, 3000, seed++, 80));
        first += insetsFor(items);
        // The second pass must use the same list straight after the first, since it measures the
        // look-ups that the first pass made possible.
        second += insetsFor(items);
    }
    state.counters["first_ms"] = first / double(state.iterations());
    state.counters["again_ms"] = second / double(state.iterations());
    state.counters["inset_ratio"] = first / second;
}
BENCHMARK(planInsetsForTwoHundredSnags)->Unit(benchmark::kMillisecond)->Iterations(3);

void inlineBytesOfAThreeMegabyteDataUrl(benchmark::State& state) {
    double first = 0;
    double again = 0;
    quint32 seed = 100;
    for (auto _ : state) {
        // About 3 MB of text: a 2.25 MB picture in Base64.
        const QString text = drawingDataUrl(1700, 1275, seed++, 97);
        const auto start = Clock::now();
        // The first call meets a text with a new seed and has to decode it. The call after it gets
        // the identical text, so its time is that of the digest and the look-up.
        benchmark::DoNotOptimize(inlineImageBytes(text));
        const auto decoded = Clock::now();
        benchmark::DoNotOptimize(inlineImageBytes(text));
        const auto cached = Clock::now();
        first += std::chrono::duration<double, std::milli>(decoded - start).count();
        again += std::chrono::duration<double, std::milli>(cached - decoded).count();
        // The text is ASCII, so its character count equals its size in bytes: 3,000,000 characters
        // show as 3.0. The counter is overwritten each time and reports the last iteration.
        state.counters["text_mb"] = text.size() / 1e6;
    }
    state.counters["first_ms"] = first / double(state.iterations());
    state.counters["again_ms"] = again / double(state.iterations());
    state.counters["bytes_ratio"] = first / again;
}
BENCHMARK(inlineBytesOfAThreeMegabyteDataUrl)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    // A platform chosen in the environment is kept, and offscreen is used only when none is set.
    // The check has to come before the application object, which reads the variable.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
