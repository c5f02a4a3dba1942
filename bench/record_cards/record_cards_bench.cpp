// Building a record document of 500 cards against one of 50: the same ten records (an action with
// a photo, a snag with its plan inset, photos before and after and a sketch, long notes, ...)
// repeated, so every photo after the first round comes from the preparation cache. "ratio" is the
// 500-card time over the 50-card time; about 10 means the build grows linearly.
#include "core/pdf/pdf.h"
#include "features/actions/domain/project_action_item.h"
#include "features/actions/presentation/pdf/action_pdf_report_card.h"

#include <QBuffer>
#include <QDate>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace corvane;
using namespace corvane::actions;

namespace {

using BenchClock = std::chrono::steady_clock;
// A fixed day keeps the cards the same on each run: records due on 1 May are past due and those
// due on 20 May are not.
const QDate kBenchToday(2026, 5, 10);

// Makes a JPEG as a data URL, the text form in which records carry pictures. The seed fixes the
// noise, so equal arguments give equal text.
QString benchPicture(int width, int height, quint32 seed) {
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Squares of 32 pixels alternate between two colours, and the random bits flip just
            // the lowest three bits of each channel. That noise stops the JPEG from shrinking to
            // almost nothing, as a flat pattern would; the alpha byte stays untouched.
            line[x] = ((x / 32 + y / 32) % 2 ? 0xFF3060C0u : 0xFFE0E0E0u) ^ (random.generate() & 0x070707u);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer must be open for writing before the image can be saved into it.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(bytes.toBase64());
}

// Takes the fields by value, so adding the id, project and date leaves the caller's object alone.
ProjectActionItem benchRecord(Json fields, int index) {
    fields["id"] = "r" + std::to_string(index);
    fields["project_id"] = "p1";
    fields["raised_at"] = "2026-05-04T09:15:00";
    return ProjectActionItem::fromJson(fields);
}

// The records are what the cards show; the context holds the drawing that snags refer to and is
// passed along with each card.
struct BenchRecords {
    QList<ProjectActionItem> context;
    QList<ProjectActionItem> records;
};

const BenchRecords& benchRecords() {
    // Built on first use and kept until the process ends, so all documents share the same picture
    // texts. documentMilliseconds asks for it before starting its clock, so this work is never
    // timed.
    static const BenchRecords* built = [] {
        auto* out = new BenchRecords;
        // The one drawing of the context. Its reference has to equal the
        // linked_commercial_reference of the snags below, which ties them to its picture.
        Json drawing{{"id", "d1"}, {"project_id", "p1"}, {"reference", "DRG-001"}, {"title", "Level 1"}};
        drawing["tags"] = Json::array({"snag-drawing"});
        drawing["photo_urls"] = Json::array({benchPicture(1200, 600, 1).toStdString()});
        out->context << ProjectActionItem::fromJson(drawing);

        // These two pictures serve all ten records, so only a few distinct images ever need
        // preparing.
        const std::string photo = benchPicture(480, 360, 2).toStdString();
        const std::string after = benchPicture(400, 300, 3).toStdString();
        // One unbroken word of 2,000 letters: the layout finds no space at which to wrap it.
        const std::string longText(2000, 'x');
        for (int index = 0; index < 10; ++index) {
            // Records 0, 3, 6 and 9 get the long text. Odd records are due before kBenchToday and
            // even ones after it, and the cost runs from 0 to 904.5.
            Json fields{{"reference", "ACT-" + std::to_string(index)}, {"title", "Record " + std::to_string(index)},
                        {"details", index % 3 == 0 ? longText : std::string("Short note.")}, {"owner_name", "Dana"},
                        {"due_at", index % 2 ? "2026-05-01" : "2026-05-20"}, {"cost_impact", index * 100.5}};
            // Even records are snags with a plan position, a completion photo and a sketch; odd
            // ones are plain actions with a photo. Each document therefore mixes tall and short
            // cards half and half.
            if (index % 2 == 0) {
                fields["category"] = "Snag";
                fields["tags"] = Json::array({"snag-list"});
                fields["linked_commercial_reference"] = "DRG-001";
                fields["photo_urls"] = Json::array({photo});
                Json meta{{"type", "snag-meta"}, {"completion_photos", Json::array({after})}};
                // The position is given as fractions; across the five snags x goes 0, 0.2, 0.4,
                // 0.6 and 0.8, so the crops of the plan differ.
                meta["location"] = Json{{"x", 0.1 * index}, {"y", 0.5}};
                meta["sketch_image"] = after;
                fields["client_journal"] = Json::array({meta});
            } else {
                fields["photo_urls"] = Json::array({photo});
            }
            out->records << benchRecord(fields, index);
        }
        return out;
    }();
    return *built;
}

// Times one whole document, from making the cards to the finished bytes, and returns milliseconds.
double documentMilliseconds(int cards) {
    const BenchRecords& records = benchRecords();
    const auto started = BenchClock::now();
    pdf::FlowSection section;
    section.format = pdf::PageFormat::a4().landscape().withMargins(22);
    for (int index = 0; index < cards; ++index) {
        // The index wraps round the ten records, so card 10 shows record 0 again and a document of
        // 500 repeats each record 50 times.
        section.body.push_back(actionPdfReportCard(records.records[index % records.records.size()], records.context, kBenchToday));
    }
    pdf::Document document(QStringLiteral("Record cards"));
    document.addSection(std::move(section));
    const QByteArray bytes = document.build();
    benchmark::DoNotOptimize(bytes.constData());
    return std::chrono::duration<double, std::milli>(BenchClock::now() - started).count();
}

void BM_RecordCards(benchmark::State& state) {
    // Without this run the first 50-card document would pay for preparing the pictures, and the
    // ratio would come out too low.
    documentMilliseconds(10); // fills the preparation cache and the crop memo
    double small = 0;
    double large = 0;
    for (auto _ : state) {
        small += documentMilliseconds(50);
        large += documentMilliseconds(500);
    }
    state.counters["cards_50_ms"] = small / double(state.iterations());
    state.counters["cards_500_ms"] = large / double(state.iterations());
    // Taken from the sums over the same passes: 12 ms and 120 ms give 10. Much above that, the
    // cost per card is rising with the length of the document.
    state.counters["ratio"] = large / small;
}
// A single pass is enough, since it already builds 550 cards.
BENCHMARK(BM_RecordCards)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Set before the application object, which chooses its platform plugin on construction; no
    // display is needed then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
