// Building the photo log of 40 and 400 photos and the progress meeting of 30 and 300 records
// against their floors: the bare engine laying out the same pictures, already prepared, and the
// same texts on the same pages. The documents decode and prepare every 3 MB photo in each build,
// as they do for a user. "ratio" and "meeting_ratio" are each document's summed time over its
// floor's; "growth" and "meeting_growth" the larger document over the smaller one, about 10 when
// the build grows linearly. "peak_growth" is the peak resident memory of a build of 400 photos
// over that of 40, the larger of the photo log's and the meeting's, each build in a process of
// its own (this program run again with "--peak") writing its document into a file page by page:
// near 1 when the photos are held as files, decoded one at a time and the pages not kept.
#include "core/async/run_to_completion.h"
#include "core/pdf/pdf.h"
#include "features/actions/domain/project_action_item.h"
#include "features/actions/presentation/pdf/shared_project_record_pdfs/photo_log_pdf.h"
#include "features/actions/presentation/pdf/shared_project_record_pdfs/progress_meeting_pdf.h"
#include "features/actions/presentation/pdf/shared_project_record_pdfs/record_pdf_image_bytes.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryFile>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <cstring>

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
                    {"created_at", day + "T09:00:00Z"}};
        if (index % 2 == 0) {
            fields["evidence_note"] = "Photo taken from the north door.";
        }
        records << ProjectActionItem::fromJson(fields);
        // The records share the two photos' texts, as records already loaded hold theirs: what a
        // build holds beyond them is the build's own.
        records.last().photoUrls = {cameraPhotos()[index % 2]};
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

// The process's peak resident memory since the last reset, in MB (VmHWM).
double peakResidentMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    return 0;
}

// The peak from here on starts at what the process holds now (the inputs made).
void resetPeakResident() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) {
        clear.write("5");
    }
}

// Run in a process of its own: one document of `photos` photos written into a file, then its
// peak printed.
int buildForPeak(const char* document, int photos) {
    const QList<ProjectActionItem> records = photoRecords(photos);
    photoLog(records.mid(0, 2)); // loads the fonts
    QTemporaryFile file;
    if (!file.open()) {
        return 1;
    }
    resetPeakResident();
    const pdf::Document built = std::strcmp(document, "meeting") == 0
                                    ? sharedProgressMeetingDocument(records, {}, recordBenchProject(), records)
                                    : sharedPhotoLogDocument({}, {}, recordBenchProject(), records);
    built.write(file, corvanePdfTheme());
    std::printf("%.1f\n", peakResidentMegabytes());
    std::fprintf(stderr, "document of %.1f MB\n", double(file.size()) / (1024 * 1024));
    return file.size() == 0 ? 1 : 0;
}

double peakOfBuild(const char* document, int photos) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--peak"), QString::fromLatin1(document), QString::number(photos)});
    if (!child.waitForFinished(20 * 60 * 1000) || child.exitCode() != 0) {
        return 0;
    }
    return child.readAllStandardOutput().trimmed().toDouble();
}

template <typename Build> double floorMilliseconds(const QList<ProjectActionItem>& records, bool compact, Build build) {
    const RecordFloor floor = recordFloor(records, compact); // made and let go at each size
    return recordMilliseconds([&] { return build(floor); });
}

void BM_SharedRecordPdfs(benchmark::State& state) {
    const QList<ProjectActionItem> logs[] = {photoRecords(40), photoRecords(400)};
    const QList<ProjectActionItem> meetings[] = {photoRecords(30), photoRecords(300)};
    photoLog(logs[0].mid(0, 2)); // loads the fonts
    double log[2] = {};
    double logFloor[2] = {};
    double minutes[2] = {};
    double minutesFloor[2] = {};
    for (auto _ : state) {
        for (int size = 0; size < 2; ++size) {
            log[size] += recordMilliseconds([&] { return photoLog(logs[size]); });
            logFloor[size] += floorMilliseconds(logs[size], true, floorDocument);
            minutes[size] += recordMilliseconds([&] { return meeting(meetings[size]); });
            minutesFloor[size] += floorMilliseconds(meetings[size], false, floorDocument);
        }
    }
    const double logPeak[2] = {peakOfBuild("photo_log", 40), peakOfBuild("photo_log", 400)};
    const double meetingPeak[2] = {peakOfBuild("meeting", 40), peakOfBuild("meeting", 400)};
    if (logPeak[0] <= 0 || logPeak[1] <= 0 || meetingPeak[0] <= 0 || meetingPeak[1] <= 0) {
        state.SkipWithError("a build measured for its peak memory failed");
        return;
    }
    state.counters["photo_log_peak_40_mb"] = logPeak[0];
    state.counters["photo_log_peak_400_mb"] = logPeak[1];
    state.counters["meeting_peak_40_mb"] = meetingPeak[0];
    state.counters["meeting_peak_400_mb"] = meetingPeak[1];
    state.counters["peak_growth"] = std::max(logPeak[1] / logPeak[0], meetingPeak[1] / meetingPeak[0]);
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
    if (argc == 4 && std::strcmp(argv[1], "--peak") == 0) {
        return buildForPeak(argv[2], std::atoi(argv[3]));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
