// Building the photo log of 40 and 400 photos and the progress meeting of 30 and 300 records
// against their floors: the bare engine laying out the same pictures, already prepared, and the
// same texts on the same pages. The documents decode and prepare every 3 MB photo in each build,
// as they do for a user. "ratio" and "meeting_ratio" are each document's summed time over its
// floor's; "growth" and "meeting_growth" the larger document over the smaller one, about 10 when
// the build grows linearly.
#include "core/async/run_to_completion.h"
#include "core/pdf/pdf.h"
#include "features/actions/domain/project_action_item.h"
#include "features/actions/presentation/pdf/shared_project_record_pdfs/photo_log_pdf.h"
#include "features/actions/presentation/pdf/shared_project_record_pdfs/progress_meeting_pdf.h"
#include "features/actions/presentation/pdf/shared_project_record_pdfs/record_pdf_image_bytes.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace corvane;
using namespace corvane::actions;

namespace {

using BenchClock = std::chrono::steady_clock;

// A prefix, a number and a suffix as the JSON text of a field (GCC 12 warns falsely on "..." +
// std::to_string in optimised builds).
std::string recordBenchText(const char* prefix, int number, const char* suffix = "") {
    return QStringLiteral("%1%2%3").arg(QLatin1String(prefix)).arg(number).arg(QLatin1String(suffix)).toStdString();
}


// A noisy 2800 × 2100 camera-like photo of about 3 MB.
QString cameraPhoto(quint32 seed) {
    QImage image(2800, 2100, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            line[x] = ((x / 64 + y / 64) % 2 ? 0xFF6080A0u : 0xFFC0B090u) ^ (random.generate() & 0x3F3F3Fu);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 92);
    return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(bytes.toBase64());
}

const QStringList& cameraPhotos() {
    static const QStringList photos{cameraPhoto(1), cameraPhoto(2)};
    return photos;
}

projects::Project recordBenchProject() {
    projects::Project project;
    project.id = QStringLiteral("p1");
    project.projectName = QStringLiteral("Riverside Depot");
    project.clientName = QStringLiteral("Harbour Estates");
    project.siteAddress = QStringLiteral("4 River Road, Leeds");
    return project;
}

// Site records over ten days, one photo each, a note on every other one.
QList<ProjectActionItem> photoRecords(int count) {
    const char* categories[] = {"Site note", "RFI", "Client decision", "Variation", "Photo evidence"};
    QList<ProjectActionItem> records;
    for (int index = 0; index < count; ++index) {
        const std::string day = recordBenchText("2026-04-", 10 + index % 10);
        Json fields{{"id", recordBenchText("r", index)},
                    {"project_id", "p1"},
                    {"reference", recordBenchText("ACT-", index + 1)},
                    {"title", recordBenchText("Record ", index, ": make good around the riser")},
                    {"details", "Agreed on site with the trades; to be closed before the next visit."},
                    {"category", categories[index % 5]},
                    {"owner_name", index % 3 ? "Dana" : "Steel Frame Ltd"},
                    {"raised_at", day + "T09:00:00"},
                    {"created_at", day + "T09:00:00Z"},
                    {"photo_urls", Json::array({cameraPhotos()[index % 2].toStdString()})}};
        if (index % 2 == 0) {
            fields["evidence_note"] = "Photo taken from the north door.";
        }
        records << ProjectActionItem::fromJson(fields);
    }
    return records;
}

// The records' pictures prepared once, and their texts, laid out plainly on A4 portrait pages.
struct RecordFloor {
    QList<QImage> pictures;
    QList<ProjectActionItem> records;
};

RecordFloor recordFloor(const QList<ProjectActionItem>& records, bool compact) {
    RecordFloor floor{{}, records};
    for (const ProjectActionItem& record : records) {
        const std::optional<QByteArray> bytes = recordPdfImageBytes(record.photoUrls.value(0), compact);
        floor.pictures << (bytes ? QImage::fromData(*bytes) : QImage());
    }
    return floor;
}

QByteArray floorDocument(const RecordFloor& floor) {
    pdf::FlowSection section;
    section.format = pdf::PageFormat::a4().withMargins(36, 34, 36, 38);
    for (qsizetype index = 0; index < floor.records.size(); ++index) {
        const ProjectActionItem& record = floor.records[index];
        section.body.push_back(pdf::text(record.displayReference() + QStringLiteral(" ") + record.title, pdf::TextStyle{.size = 11}));
        section.body.push_back(pdf::text(record.details.value_or(QString()), pdf::TextStyle{.size = 8.5}));
        section.body.push_back(pdf::image(floor.pictures[index], pdf::ImageFit::Contain, std::nullopt, 132));
        section.body.push_back(pdf::text(record.evidenceNote.value_or(QString()), pdf::TextStyle{.size = 8.5}));
    }
    pdf::Document document(QStringLiteral("Floor"));
    document.addSection(std::move(section));
    return document.build();
}

template <typename Build> double recordMilliseconds(Build build) {
    const auto started = BenchClock::now();
    const QByteArray bytes = build();
    benchmark::DoNotOptimize(bytes.constData());
    return std::chrono::duration<double, std::milli>(BenchClock::now() - started).count();
}

QByteArray photoLog(const QList<ProjectActionItem>& records) {
    return async::runToCompletion(buildSharedPhotoLogPdf({}, {}, recordBenchProject(), records), std::chrono::minutes(20));
}

QByteArray meeting(const QList<ProjectActionItem>& records) {
    return async::runToCompletion(buildSharedProgressMeetingPdf(records, {}, recordBenchProject(), records), std::chrono::minutes(20));
}

void BM_SharedRecordPdfs(benchmark::State& state) {
    const QList<ProjectActionItem> logs[] = {photoRecords(40), photoRecords(400)};
    const QList<ProjectActionItem> meetings[] = {photoRecords(30), photoRecords(300)};
    const RecordFloor logFloors[] = {recordFloor(logs[0], true), recordFloor(logs[1], true)};
    const RecordFloor meetingFloors[] = {recordFloor(meetings[0], false), recordFloor(meetings[1], false)};
    photoLog(logs[0].mid(0, 2)); // loads the fonts
    double log[2] = {};
    double logFloor[2] = {};
    double minutes[2] = {};
    double minutesFloor[2] = {};
    for (auto _ : state) {
        for (int size = 0; size < 2; ++size) {
            log[size] += recordMilliseconds([&] { return photoLog(logs[size]); });
            logFloor[size] += recordMilliseconds([&] { return floorDocument(logFloors[size]); });
            minutes[size] += recordMilliseconds([&] { return meeting(meetings[size]); });
            minutesFloor[size] += recordMilliseconds([&] { return floorDocument(meetingFloors[size]); });
        }
    }
    const double runs = double(state.iterations());
    state.counters["photos_40_ms"] = log[0] / runs;
    state.counters["photos_400_ms"] = log[1] / runs;
    state.counters["photo_floor_400_ms"] = logFloor[1] / runs;
    state.counters["meeting_30_ms"] = minutes[0] / runs;
    state.counters["meeting_300_ms"] = minutes[1] / runs;
    state.counters["meeting_floor_300_ms"] = minutesFloor[1] / runs;
    state.counters["ratio"] = (log[0] + log[1]) / (logFloor[0] + logFloor[1]);
    state.counters["meeting_ratio"] = (minutes[0] + minutes[1]) / (minutesFloor[0] + minutesFloor[1]);
    state.counters["growth"] = log[1] / log[0];
    state.counters["meeting_growth"] = minutes[1] / minutes[0];
}
BENCHMARK(BM_SharedRecordPdfs)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
