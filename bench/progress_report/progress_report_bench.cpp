// The cost of gathering a progress report pack, which the options sheet does on every redraw.
// "growth" is the time for 2,000 site records over the time for 200 (about 10 when the work grows
// linearly); "ratio" is the 2,000-record gathering over one pass that reads every record's dates.
#include "features/reports/domain/progress_report_gathering.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace corvane;
using namespace corvane::reports;

namespace {

const QDate kBenchPeriodEnd(2026, 6, 28);
// 27 days before the end gives 1 June, a period of 28 days with both ends counted.
const QDate kBenchPeriodStart = kBenchPeriodEnd.addDays(-27);

DateTime reportBenchDay(int offset) {
    return DateTime::fromDate(kBenchPeriodEnd.addDays(offset));
}

// The entry number picks the type, so it has to lie between 0 and 4. The date goes back up to 119
// days: record 100 with entry 4 gives 128 % 120 = 8 days before the period's end.
Json reportBenchJournalEntry(int record, int entry) {
    const char* types[] = {"contractor", "client", "health-safety-meta", "trade", "client"};
    Json value{{"type", types[entry]},
               {"status", "Open"},
               {"comment", "Checked on the walk-round, return visit booked"},
               {"responder", "Site manager"},
               {"created_at", reportBenchDay(-((record + entry * 7) % 120)).toUtcIsoString().toStdString()}};
    // Only the health and safety entry has a score, from 80 to 99: record 45 gets 85.
    if (entry == 2) {
        value["score"] = 80 + record % 20;
    }
    return value;
}

// Builds the same sources for the same count, with nothing random. Only the site records grow with
// the count; the 60 visits and 365 weather days stay fixed, so their share of the work holds
// "growth" a little under ten even when the rest is linear.
ProgressReportSources reportBenchSources(int recordCount) {
    ProgressReportSources sources;
    sources.project.id = QStringLiteral("p1");
    sources.project.projectName = QStringLiteral("Harbour Flats");
    sources.project.projectStartDate = reportBenchDay(-200);
    sources.project.clientName = QStringLiteral("Harbour Trust");
    const char* categories[] = {"Action", "RFI",           "Site note", "Photo evidence",
                                "H&S",    "Early warning", "Snag"};
    for (int i = 0; i < recordCount; ++i) {
        actions::ProjectActionItem record;
        record.id = QStringLiteral("record-%1").arg(i);
        // The records, visits and weather days all use the id of the project above, so they belong
        // to the one report.
        record.projectId = QStringLiteral("p1");
        record.reference = QStringLiteral("REC-%1").arg(i);
        record.category = QString::fromLatin1(categories[i % 7]);
        record.title = QStringLiteral("Record %1: make good around riser door").arg(i);
        record.details = QStringLiteral("Found on the walk-round; needs a return visit before handover.");
        // The age repeats every 90 records, and ages 0 to 27 fall in the period, so 28 of every 90
        // records are raised within it.
        record.raisedAt = reportBenchDay(-(i % 90));
        record.createdAt = record.raisedAt;
        record.updatedAt = reportBenchDay(-(i % 40));
        if (i % 3 == 0) {
            // Due dates run from 5 days after the period's end back to 14 days before it, so some
            // are still to come and others have passed. Record 0 is due on 3 July.
            record.dueAt = reportBenchDay(-(i % 20) + 5);
        }
        if (i % 4 == 0) {
            // The status and the closing date are set together, so a record without a closing date
            // is never marked closed here.
            record.status = QStringLiteral("Closed");
            record.closedAt = reportBenchDay(-(i % 60));
        }
        record.ownerCompany = QStringLiteral("Acme Ltd");
        record.linkedProgrammeActivity = QStringLiteral("Activity %1").arg(i % 50);
        record.evidenceNote = QStringLiteral("Photo taken from the scaffold");
        record.tags = {QStringLiteral("photo-log"), QStringLiteral("level-%1").arg(i % 12)};
        // One photo is a storage path and the other an image embedded in the text, so the
        // gathering meets both forms. 2,000 records bring 4,000 photos.
        record.photoUrls = {
            QStringLiteral("project-photos/p1/%1-a.jpg").arg(i),
            QStringLiteral("data:image/"
                           "png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+"
                           "M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==")};
        for (int entry = 0; entry < 5; ++entry) {
            record.clientJournal.append(reportBenchJournalEntry(i, entry));
        }
        sources.siteRecords.append(record);
    }
    for (int i = 0; i < 60; ++i) {
        site_visits::SiteVisit visit;
        visit.id = QStringLiteral("visit-%1").arg(i);
        visit.jobId = QStringLiteral("p1");
        // Visits go back in steps of three days, so the first ten, 0 to 27 days before the end,
        // lie in the period.
        visit.visitDate = reportBenchDay(-i * 3);
        visit.notes = QStringLiteral("Tidy site, good progress");
        visit.photos = {QStringLiteral("visits/%1-a.jpg").arg(i), QStringLiteral("visits/%1-b.jpg").arg(i)};
        sources.siteVisits.append(visit);
    }
    for (int i = 0; i < 365; ++i) {
        project_weather::ProjectWeatherDay day;
        day.id = QStringLiteral("weather-%1").arg(i);
        day.projectId = QStringLiteral("p1");
        day.weatherDate = reportBenchDay(-i);
        // Rain cycles through 0 to 10 mm, wind through 0 to 27 mph in threes and the low through
        // -4 to 15 degrees, which puts days on both sides of each threshold set below. Day 9 has
        // 63 % 11 = 8 mm and 27 mph, above both limits, with a low of 5.
        day.rainfallMm = (i * 7) % 11;
        day.windSpeedMph = (i * 3) % 30;
        day.temperatureMinC = (i % 20) - 4;
        day.sourceName = QStringLiteral("Met feed");
        sources.weatherDays.append(day);
    }
    sources.rainThresholdMm = 5;
    sources.windThresholdMph = 25;
    sources.coldThresholdC = 0;
    return sources;
}

// What any gathering must at least do: read every record's dates once.
qint64 readEveryRecordDate(const ProgressReportSources& sources) {
    qint64 sum = 0;
    for (const actions::ProjectActionItem& record : sources.siteRecords) {
        sum += record.raisedAt.date().day() + record.updatedAt.date().day() +
               (record.dueAt ? record.dueAt->date().day() : 0) +
               (record.closedAt ? record.closedAt->date().day() : 0);
    }
    return sum;
}

struct GatheringTimes {
    double gatherMs = 0;
    double floorMs = 0;
};

// Times the plain pass and then the gathering over the same sources. The last instant is taken
// before the pack goes out of scope, so freeing it is not counted.
GatheringTimes timeGathering(const ProgressReportSources& sources, const ProgressReportSheetFields& sheet,
                             const DateTime& now) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    benchmark::DoNotOptimize(readEveryRecordDate(sources));
    const auto read = Clock::now();
    const ProgressReportPack pack = report_gathering::buildReportPack(sources, sheet, QString(), now);
    benchmark::DoNotOptimize(pack.fields().photos.size());
    const auto built = Clock::now();
    // The values are matched to the fields by position: the gathering comes first and the floor
    // second, the reverse of the order they ran in.
    return {std::chrono::duration<double, std::milli>(built - read).count(),
            std::chrono::duration<double, std::milli>(read - start).count()};
}

void gatherProgressReport(benchmark::State& state) {
    // Both sets of sources are built before the loop, so making them is not part of any figure.
    const ProgressReportSources small = reportBenchSources(200);
    const ProgressReportSources large = reportBenchSources(2000);
    ProgressReportSheetFields sheet;
    sheet.reportStartDate = kBenchPeriodStart;
    sheet.reportEndDate = kBenchPeriodEnd;
    // Two dated scores, one to a line. Read day first, 3 and 10 June both lie inside the period.
    sheet.healthSafetyScore = QStringLiteral("Visit 3/6/26 score 92%\nVisit 10/6/26 score 95%");
    const DateTime now = DateTime::fromDate(kBenchPeriodEnd);
    GatheringTimes smallTotal;
    GatheringTimes largeTotal;
    for (auto _ : state) {
        // The small and the large set are timed in the same iteration, so a change in the
        // machine's speed tends to reach both sides of "growth".
        const GatheringTimes smallRun = timeGathering(small, sheet, now);
        const GatheringTimes largeRun = timeGathering(large, sheet, now);
        smallTotal.gatherMs += smallRun.gatherMs;
        smallTotal.floorMs += smallRun.floorMs;
        largeTotal.gatherMs += largeRun.gatherMs;
        largeTotal.floorMs += largeRun.floorMs;
    }
    const double runs = double(state.iterations());
    state.counters["gather_200_ms"] = smallTotal.gatherMs / runs;
    state.counters["gather_2000_ms"] = largeTotal.gatherMs / runs;
    state.counters["floor_2000_ms"] = largeTotal.floorMs / runs;
    // Totals are divided directly, since both cover the same runs: 20 ms in all for the small set
    // and 200 ms for the large one give 10.
    state.counters["growth"] = largeTotal.gatherMs / smallTotal.gatherMs;
    state.counters["ratio"] = largeTotal.gatherMs / largeTotal.floorMs;
}
// The count is fixed at ten, so the times reported are means over ten gatherings of each size.
BENCHMARK(gatherProgressReport)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
