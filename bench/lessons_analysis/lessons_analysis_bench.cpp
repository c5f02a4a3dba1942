// The close-out analysis of 500 site records with 50 variations and of 5,000 with 500, against one
// pass that only reads each record's category (the floor). Variation linking looks keys up in maps
// built once, so the work stays linear in records plus variations. Counters:
//   analysis_<n>_ms   the analysis of n records (median)
//   floor_5000_ms     the category pass over 5,000 records (median)
//   growth            5,000 records / 500 (about 10 when linear)
//   ratio             5,000-record analysis / the floor
#include "features/reports/data/lessons_analysis.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

using namespace corvane;
using namespace corvane::reports;

namespace {

using LessonsBenchClock = std::chrono::steady_clock;
// Records take these in turn, so one in five is an RFI, the category that the floor pass counts.
const char* const kLessonsBenchCategories[] = {"RFI", "Action", "Snag", "Daily Site Diary", "Note"};

QList<actions::ProjectActionItem> benchRecords(int count) {
    QList<actions::ProjectActionItem> records;
    const DateTime first = DateTime::fromDate(QDate(2025, 1, 6));
    for (int index = 0; index < count; ++index) {
        actions::ProjectActionItem record;
        record.id = QStringLiteral("r%1").arg(index);
        record.projectId = QStringLiteral("p1");
        record.category = QString::fromLatin1(kLessonsBenchCategories[index % 5]);
        record.reference = QStringLiteral("REF-%1").arg(index);
        // The double space matters: variation titles are written "record 5 TITLE", so a title
        // differs from its variation's in both case and spacing.
        record.title = QStringLiteral("Record  %1 title").arg(index);
        // Records are raised an hour apart, so 5,000 of them span about 208 days.
        record.raisedAt = first.addSeconds(qint64(index) * 3600);
        if (index % 3 == 0) {
            // Only multiples of 3 get here, so the delay is 0, 3, 6 or 9 days: record 3 closes
            // after three days, record 12 at the moment it was raised.
            record.closedAt = record.raisedAt.addSeconds(86400 * (index % 12));
            record.status = QStringLiteral("Closed");
        }
        // Record 4 gives "Client" and record 5 gives "Party 5", so the values repeat across many
        // records.
        record.riskAllocation =
            index % 4 == 0 ? QStringLiteral("Client") : QStringLiteral("Party %1").arg(index % 11);
        records << record;
    }
    return records;
}

// The second argument is the size of the record list the variations point into. It must be above
// zero because it is used as a modulus.
QList<variations::VariationLog> benchVariations(int count, int records) {
    QList<variations::VariationLog> logs;
    for (int index = 0; index < count; ++index) {
        variations::VariationLog log;
        log.id = QStringLiteral("v%1").arg(index);
        // Steps of 7 reach record 343 of 500 and record 3,493 of 5,000 at the sizes used here, so
        // each variation names a different, existing record.
        log.title = QStringLiteral("record %1 TITLE").arg((index * 7) % records);
        log.reference = QStringLiteral("VO-%1").arg(index);
        // Even variations also carry a reference, in lower case where the records have "REF-". It
        // may point to another record than the title does: variation 10 has title 70 and ref-30.
        // Odd ones have only the title.
        log.sourceReference = index % 2 == 0
                                  ? std::optional(QStringLiteral("ref-%1").arg((index * 3) % records))
                                  : std::nullopt;
        log.submittedDate = DateTime::fromDate(QDate(2025, 3, 1).addDays(index % 90));
        logs << log;
    }
    return logs;
}

QList<programme::ProgrammeTask> benchTasks(int count) {
    QList<programme::ProgrammeTask> tasks;
    for (int index = 0; index < count; ++index) {
        programme::ProgrammeTask task;
        task.id = QString::number(index);
        task.taskName = QStringLiteral("Task %1").arg(index);
        // The two percentages drift apart in both directions: task 20 has 20 planned and 60 done,
        // task 40 has 40 planned and 20 done.
        task.plannedProgressPercentage = index % 100;
        task.progressPercentage = (index * 3) % 100;
        tasks << task;
    }
    return tasks;
}

// Runs the work the given number of times and returns the middle time, which a single slow run
// hardly moves. It needs at least one repetition: with none, at() throws on the empty list.
double medianMs(int repetitions, const std::function<void()>& measured) {
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        const auto start = LessonsBenchClock::now();
        measured();
        times.push_back(std::chrono::duration<double, std::milli>(LessonsBenchClock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    // Needs the sorted order. Seven runs give index 3 and five give index 2; an even number would
    // give the upper of the two middle times.
    return times.at(times.size() / 2);
}

void analysisAtTwoSizes(benchmark::State& state) {
    // A fixed date instead of the current time, so the analysis gets the same input on every run.
    const DateTime generatedAt = DateTime::fromDate(QDate(2025, 9, 1));
    for (auto _ : state) {
        // All inputs are built before the first measurement, so none of their cost enters the
        // medians.
        const auto small = benchRecords(500);
        const auto large = benchRecords(5000);
        const auto fewVariations = benchVariations(50, 500);
        const auto manyVariations = benchVariations(500, 5000);
        const auto tasks = benchTasks(200);
        // Times the whole life of an analysis: construction, reading the recommendations and
        // destruction, as the object ends with the call. Tasks and the date are the same at both
        // sizes; only records and variations grow.
        const auto analyse = [&](const QList<actions::ProjectActionItem>& records,
                                 const QList<variations::VariationLog>& logs) {
            const LessonsAnalysis analysis(records, generatedAt, {}, {}, tasks, logs);
            benchmark::DoNotOptimize(analysis.recommendations().size());
        };
        const double smallMs = medianMs(7, [&] { analyse(small, fewVariations); });
        const double largeMs = medianMs(5, [&] { analyse(large, manyVariations); });
        // The floor visits the same 5,000 records but does no more than normalise and compare the
        // category; 1,000 of them match.
        const double floorMs = medianMs(5, [&] {
            int rfis = 0;
            for (const auto& record : large) {
                rfis += record.category.trimmed().toLower() == QStringLiteral("rfi") ? 1 : 0;
            }
            benchmark::DoNotOptimize(rfis);
        });
        state.counters["analysis_500_ms"] = smallMs;
        state.counters["analysis_5000_ms"] = largeMs;
        state.counters["floor_5000_ms"] = floorMs;
        // The input grows tenfold: 2 ms for the small analysis and 20 ms for the large one would
        // give 10.
        state.counters["growth"] = largeMs / smallMs;
        state.counters["ratio"] = largeMs / floorMs;
    }
}

} // namespace

// One iteration is enough because the body repeats its own measurements. Another would only
// overwrite the counters.
BENCHMARK(analysisAtTwoSizes)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
