// The site app's programme rows read from the programme document (the work once the document's
// text is in hand) for 500 and 2,000 rows. "ratio" is the 2,000-row reading over decoding the
// same text alone; "growth" is 2,000 rows over 500 (about 4 when the reading grows with the rows).
#include "features/mobile/domain/mobile_programme.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace corvane;
using namespace corvane::mobile;

namespace {

// A planner's document: a section every 20 rows, split bars on every tenth row, links to the row
// before, and the calendar keys with a shut-down period.
QString benchProgramme(int rows) {
    // An explicit array keeps "tasks" a list even for zero rows, where a default Json would be
    // null.
    Json tasks = Json::array();
    const QDate first(2026, 1, 5);
    for (int i = 0; i < rows; ++i) {
        // The section goes in before its rows and comes on top of the row count: 500 rows make 525
        // entries and 2,000 make 2,100, so the sizes stay four to one.
        if (i % 20 == 0) {
            tasks.push_back(Json{{"id", "section-" + std::to_string(i)},
                                 {"type", "section"},
                                 {"name", "Block " + std::to_string(i / 20)}});
        }
        // Starts advance a day per row and wrap after 300, so row 300 starts on 5 January again.
        // The end falls 4 to 13 days later.
        const QDate start = first.addDays(i % 300);
        const QDate end = start.addDays(4 + i % 10);
        // Integer division puts row 47 in section-40. The "actual" value stays within 0 to 100, so
        // row 15 gets 105 % 101 = 4.
        Json row{{"id", "row-" + std::to_string(i)},
                 {"type", i % 50 == 0 ? "milestone" : "task"},
                 {"name", "Activity " + std::to_string(i)},
                 {"sectionId", "section-" + std::to_string(i / 20 * 20)},
                 {"trade", "Trade " + std::to_string(i % 12)},
                 {"startDate", start.toString(Qt::ISODate).toStdString() + "T00:00:00.000"},
                 {"endDate", end.toString(Qt::ISODate).toStdString() + "T00:00:00.000"},
                 {"actual", (i * 7) % 101},
                 {"color", 0x6C63FF + i},
                 {"critical", i % 3 == 0},
                 {"notes", "Planner note for activity " + std::to_string(i)}};
        if (i > 0) {
            // Links join all rows into one chain, across sections and across the wrap of the
            // dates; the dates are not worked out from the links.
            row["dependencies"] = Json::array({Json{{"predecessorId", "row-" + std::to_string(i - 1)},
                                                    {"type", "finish_start"},
                                                    {"lagDays", 0}}});
        }
        // These rows always last four days, so the two bars leave one day free: row 10 gets 15 to
        // 16 and 18 to 19 January. This must follow the building of the row, whose outer dates it
        // copies, time part included; the inner dates are bare.
        if (i % 10 == 0) {
            row["segments"] =
                Json::array({Json{{"startDate", row["startDate"]},
                                  {"endDate", start.addDays(1).toString(Qt::ISODate).toStdString()}},
                             Json{{"startDate", start.addDays(3).toString(Qt::ISODate).toStdString()},
                                  {"endDate", row["endDate"]}}});
        }
        tasks.push_back(row);
    }
    // The latest row ends on 13 November 2026, so the shut-down period is there to be read but no
    // row crosses it.
    const Json document{{"version", 1},
                        {"workingWeekDays", 5},
                        {"workBankHolidays", false},
                        {"nonWorkingPeriods", Json::array({Json{{"startDate", "2026-12-21"},
                                                                {"endDate", "2027-01-02"},
                                                                {"reason", "Shut-down"}}})},
                        {"tasks", tasks},
                        {"programmeMovements", Json::array()}};
    return json::dump(document);
}

// Only the call is timed, so the callable must use its own result, or the compiler may drop the
// work.
template <typename F> double timedMs(F&& work) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void programmeRows(benchmark::State& state) {
    const QString few = benchProgramme(500);
    const QString many = benchProgramme(2000);
    // A fixed moment keeps runs comparable from day to day. It lies among the rows' dates: row 100
    // starts on this day, with others before and after.
    const DateTime now = DateTime::parse(QStringLiteral("2026-04-15T10:00:00")).value();
    double fewMs = 0;
    double manyMs = 0;
    double floorMs = 0;
    for (auto _ : state) {
        fewMs +=
            timedMs([&] { benchmark::DoNotOptimize(mobileProgrammeTasksFromStateJson(few, now).size()); });
        manyMs +=
            timedMs([&] { benchmark::DoNotOptimize(mobileProgrammeTasksFromStateJson(many, now).size()); });
        // The parsed document is a temporary, so freeing it is timed too, just as freeing the task
        // results is above.
        floorMs += timedMs([&] { benchmark::DoNotOptimize(json::parse(many).size()); });
    }
    const double runs = double(state.iterations());
    state.counters["rows_500_ms"] = fewMs / runs;
    state.counters["rows_2000_ms"] = manyMs / runs;
    state.counters["decode_2000_ms"] = floorMs / runs;
    state.counters["growth"] = manyMs / fewMs;
    state.counters["ratio"] = manyMs / floorMs;
}
// The count is fixed at five, so each average and ratio rests on five passes.
BENCHMARK(programmeRows)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

// The application object is a local of main, so it exists before the benchmarks run and outlives
// them.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
