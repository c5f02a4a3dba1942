// How the client snag list PDF grows with the list, and what it costs beside the section report's
// register body of the same records. Each snag has a photo of its own and a place on one of four
// drawings; every build after the first takes pictures from the preparation caches. Counters:
//   snag_<n>_ms       the snag list document of n snags (median)
//   register_400_ms   the register body of the same 400 records in the same page frame (median)
//   growth            400 snags / 40 (about 10 when linear)
//   ratio             400-snag list / 400-record register (the floor)
#include "core/input/photos/preparation/test_pictures.h"
#include "core/pdf/pdf.h"
#include "features/actions/presentation/pdf/action_register_pdf.h"
#include "features/actions/presentation/pdf/action_register_pdf_body.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

using namespace corvane;
using namespace corvane::actions;

namespace {

using SnagBenchClock = std::chrono::steady_clock;
// Fixed, so each run sees the same due dates around it: benchSnags spreads them over 1 to 28 March
// 2026, some before this day and some after.
const QDate kSnagBenchToday(2026, 3, 10);

// `fields` is the inside of a JSON object without its braces. It can't be empty, as the shared
// part before it ends in a comma, and its text goes in unescaped, so it must already be valid
// JSON.
ProjectActionItem benchRecord(const QString& fields) {
    Json map = json::parse(QStringLiteral(R"({"project_id":"p1","raised_at":"2026-03-01T09:00:00",)"
                                          R"("updated_at":"2026-03-01T09:00:00Z","created_at":"2026-03-01T08:00:00Z",)") +
                           fields + QLatin1Char('}'));
    return ProjectActionItem::fromJson(map);
}

// The ids DRG-1 to DRG-4 must stay in step with the drawing_id that benchSnags writes, or the
// snags point at no drawing.
QList<ProjectActionItem> benchDrawings() {
    QList<ProjectActionItem> drawings;
    for (int floor = 1; floor <= 4; ++floor) {
        const QString picture = testing::dataUrl(testing::encoded(testing::blockPicture(2400, 1600, floor, 40), "JPEG", 85), "jpeg");
        drawings << benchRecord(QStringLiteral(R"("id":"DRG-%1","reference":"DRG-%1","category":"Project drawing",)"
                                               R"("tags":["snag-drawing"],"status":"Closed","title":"Level %1 plan","photo_urls":["%2"])")
                                    .arg(floor)
                                    .arg(picture));
    }
    return drawings;
}

// Everything in a record follows from its index, so benchSnags(40) gives the same records as the
// first 40 of benchSnags(400).
QList<ProjectActionItem> benchSnags(int count) {
    QList<ProjectActionItem> snags;
    for (int index = 1; index <= count; ++index) {
        const QString photo = testing::dataUrl(testing::encoded(testing::blockPicture(320, 240, 1000 + index, 16), "JPEG", 85), "jpeg");
        // The remainders have different divisors, so the fields vary out of step. Index 40 is due
        // on the 13th (40 % 28 + 1), in Room 5, with Trade 5, on DRG-1, at x 3/20 = 0.15 and y
        // 2/14. Both coordinates stay strictly between 0 and 1. The photo goes in before %6 to %8
        // are filled, so its text must hold no such marker.
        snags << benchRecord(
            QStringLiteral(R"("id":"s%1","reference":"SG-%1","category":"Snag","tags":["snag-list"],"due_at":"2026-03-%2T00:00:00",)"
                           R"("title":"Snag %1 in Room %3","details":"Make good item %1","owner_name":"Trade %4","photo_urls":["%5"],)"
                           R"("client_journal":[{"type":"snag-meta","drawing_id":"DRG-%6","location_x":%7,"location_y":%8}])")
                .arg(index)
                .arg(index % 28 + 1, 2, 10, QLatin1Char('0'))
                .arg(index % 12 + 1)
                .arg(index % 6 + 1)
                .arg(photo)
                .arg(index % 4 + 1)
                .arg((index % 19 + 1) / 20.0)
                .arg((index % 13 + 1) / 14.0));
    }
    return snags;
}

// Takes the middle of the sorted times: index 2 of 5, index 1 of 3. An even count would give the
// upper of the two middle times, and zero repetitions makes at() throw.
double medianMs(int repetitions, const std::function<void()>& measured) {
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        const auto start = SnagBenchClock::now();
        measured();
        times.push_back(std::chrono::duration<double, std::milli>(SnagBenchClock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

// The builder is a coroutine; waitFor runs an event loop until it finishes, so this needs the
// application object that main creates.
QByteArray snagListDocument(const QList<ProjectActionItem>& drawings, const QList<ProjectActionItem>& snags) {
    QCoro::Task<QByteArray> building =
        buildActionRegisterPdf({}, drawings, snags, projects::Project{}, QStringLiteral("Level 2 snag list"), false, kSnagBenchToday);
    return QCoro::waitFor(std::move(building));
}

// Built directly, with no coroutine to wait for. The body takes the records before the drawings,
// the reverse of buildActionRegisterPdf; both lists have the same type, so the compiler won't
// catch a swap.
QByteArray registerDocument(const QList<ProjectActionItem>& drawings, const QList<ProjectActionItem>& records) {
    pdf::FlowSection section;
    section.format = pdf::PageFormat::a4().landscape().withMargins(22);
    section.body = actionRegisterPdfBody(records, drawings, true, kSnagBenchToday);
    pdf::Document document(QStringLiteral("Register"));
    document.addSection(std::move(section));
    return document.build();
}

void snagListAtTwoSizes(benchmark::State& state) {
    for (auto _ : state) {
        const QList<ProjectActionItem> drawings = benchDrawings();
        const QList<ProjectActionItem> small = benchSnags(40);
        // Holds the 40 small records too, so building this list first also meets each photo the
        // small list uses.
        const QList<ProjectActionItem> large = benchSnags(400);
        // One build of each fills the picture caches, as the first export of a session does.
        benchmark::DoNotOptimize(snagListDocument(drawings, large).size());
        benchmark::DoNotOptimize(registerDocument(drawings, large).size());
        const double smallMs = medianMs(5, [&] { benchmark::DoNotOptimize(snagListDocument(drawings, small).size()); });
        const double largeMs = medianMs(3, [&] { benchmark::DoNotOptimize(snagListDocument(drawings, large).size()); });
        const double floorMs = medianMs(3, [&] { benchmark::DoNotOptimize(registerDocument(drawings, large).size()); });
        state.counters["snag_40_ms"] = smallMs;
        state.counters["snag_400_ms"] = largeMs;
        state.counters["register_400_ms"] = floorMs;
        state.counters["growth"] = largeMs / smallMs;
        state.counters["ratio"] = largeMs / floorMs;
    }
}

} // namespace

// One iteration is enough, as medianMs repeats the builds itself. The time the library prints for
// it also covers making the pictures and the first builds, so read the counters instead.
BENCHMARK(snagListAtTwoSizes)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Must come before the QGuiApplication, which picks its platform plugin as it is constructed.
    // A platform that is already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Qt takes its own options out of argv here, before the benchmark library parses the rest.
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
