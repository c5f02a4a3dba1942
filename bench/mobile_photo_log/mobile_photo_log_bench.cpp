// The photo log's grouping work: for 200 visit reports (two a day, one in four with a photo
// snapshot) the photos of each report and the day groups of the photos no report claims, over
// 500 and over 5,000 photo entries. "ratio" is the 5,000-entry work over one pass that reads each
// entry's record tags; "growth" is the 5,000-entry work over the 500-entry work (linear in the
// entries: about 10; every report still looks at every entry).
#include "features/mobile/domain/mobile_photo_log.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace corvane;
using namespace corvane::mobile;

namespace {

const DateTime kFirstDay = DateTime::parse(QStringLiteral("2025-01-06T00:00:00")).value();

DateTime onDay(int day, int hour, int minute = 0) {
    return kFirstDay.addSeconds(qint64(day) * 86400 + hour * 3600 + minute * 60);
}

QList<actions::ProjectActionItem> benchReports(int count) {
    QList<actions::ProjectActionItem> reports;
    for (int i = 0; i < count; ++i) {
        actions::ProjectActionItem report;
        report.id = QStringLiteral("report-%1").arg(i);
        report.category = QStringLiteral("Site meeting report");
        report.tags = {QStringLiteral("mobile"), QStringLiteral("site-report")};
        report.raisedAt = onDay(i / 2, i % 2 == 0 ? 9 : 14);
        report.createdAt = report.raisedAt;
        if (i % 4 == 3) {
            Json ids = Json::array();
            for (int n = 0; n < 10; ++n) {
                ids.push_back(QStringLiteral("photo-%1").arg(i * 12 + n).toStdString());
            }
            report.clientJournal << Json{{"type", "site-report-photo-snapshot"}, {"photo_record_ids", ids}};
        }
        reports << report;
    }
    return reports;
}

// Two photos a record, spread over the reports' days; one record in three tagged to a report.
QList<MobilePhotoLogEntry> benchEntries(int entryCount, int reportCount) {
    QList<actions::ProjectActionItem> records;
    const int days = reportCount / 2 + 10;
    for (int i = 0; i < entryCount / 2; ++i) {
        actions::ProjectActionItem record;
        record.id = QStringLiteral("photo-%1").arg(i);
        record.category = QStringLiteral("Photo evidence");
        record.tags = {QStringLiteral("mobile"), QStringLiteral("photo-log"), QStringLiteral("photo-session:%1").arg(i / 5)};
        if (i % 3 == 0) {
            record.tags << QStringLiteral("site-report:report-%1").arg(i % reportCount);
        }
        record.createdAt = onDay(i % days, 7 + i % 12, i % 60);
        record.raisedAt = record.createdAt;
        record.photoUrls = {QStringLiteral("data:image/jpeg;base64,AAAA"), QStringLiteral("data:image/jpeg;base64,BBBB")};
        records << record;
    }
    return photoLogEntries(records);
}

// What any grouping must at least do: read every entry's record tags once.
qint64 readEveryTag(const QList<MobilePhotoLogEntry>& entries) {
    qint64 sum = 0;
    for (const MobilePhotoLogEntry& entry : entries) {
        for (const QString& tag : entry.item.tags) {
            sum += tag.size() + (tag.startsWith(u"site-report:") ? 1 : 0);
        }
    }
    return sum;
}

double groupingMs(const QList<actions::ProjectActionItem>& reports, const QList<MobilePhotoLogEntry>& entries) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    qsizetype claimed = 0;
    for (const actions::ProjectActionItem& report : reports) {
        claimed += photoEntriesForReport(report, entries, reports).size();
    }
    const QList<MobilePhotoReportGroup> days = photoDateGroupsWithoutReport(reports, entries);
    benchmark::DoNotOptimize(claimed + days.size());
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double floorMs(const QList<MobilePhotoLogEntry>& entries) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    benchmark::DoNotOptimize(readEveryTag(entries));
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void groupVisitPhotos(benchmark::State& state) {
    const QList<actions::ProjectActionItem> reports = benchReports(200);
    const QList<MobilePhotoLogEntry> small = benchEntries(500, 200);
    const QList<MobilePhotoLogEntry> large = benchEntries(5000, 200);
    double smallMs = 0;
    double largeMs = 0;
    double largeFloorMs = 0;
    for (auto _ : state) {
        smallMs += groupingMs(reports, small);
        largeMs += groupingMs(reports, large);
        largeFloorMs += floorMs(large);
    }
    const double runs = double(state.iterations());
    state.counters["group_500_ms"] = smallMs / runs;
    state.counters["group_5000_ms"] = largeMs / runs;
    state.counters["floor_5000_ms"] = largeFloorMs / runs;
    state.counters["growth"] = largeMs / smallMs;
    state.counters["ratio"] = largeMs / largeFloorMs;
}
BENCHMARK(groupVisitPhotos)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
