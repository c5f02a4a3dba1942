// The programme write-back of one closing save (the work between reading and storing the
// document): 20 moves, each with follow-on rows, and 50 actuals written into documents of 250 and
// 1,000 rows, decoded before and encoded after as the save does. "ratio" is that for 1,000 rows
// over decoding and encoding the document alone; "growth" is 1,000 rows over 250 (about 4 when
// the write-back grows with the rows).
#include "features/mobile/domain/mobile_programme_adjustments.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace corvane;
using namespace corvane::mobile;

namespace {

// Rows in chains of ten, every row linked to the one before within its chain.
QString benchDocument(int rows) {
    Json tasks = Json::array();
    const QDate first(2026, 1, 5);
    for (int i = 0; i < rows; ++i) {
        // benchMoves repeats this start rule and the six-day length to fill in its old dates, so
        // change them together.
        const QDate start = first.addDays(i % 200);
        Json row{{"id", "row-" + std::to_string(i)},
                 {"type", "task"},
                 {"name", "Activity " + std::to_string(i)},
                 {"trade", "Trade " + std::to_string(i % 12)},
                 {"startDate", start.toString(Qt::ISODate).toStdString() + "T00:00:00.000"},
                 {"endDate", start.addDays(6).toString(Qt::ISODate).toStdString() + "T00:00:00.000"},
                 {"actual", i % 101},
                 {"color", 0x6C63FF},
                 {"baselineStartDate", start.toString(Qt::ISODate).toStdString() + "T00:00:00.000"},
                 {"notes", "Planner note " + std::to_string(i)}};
        // Rows 0, 10, 20 and so on head a chain and have no link; row 7 links to row 6, but row 10
        // does not link to row 9.
        if (i % 10 != 0) {
            row["dependencies"] = Json::array(
                {Json{{"predecessorId", "row-" + std::to_string(i - 1)}, {"type", "finish_start"}}});
        }
        tasks.push_back(row);
    }
    // Always 100 earlier moves, whatever the row count, so this part of the document does not grow
    // and pulls "growth" slightly below 4.
    Json movements = Json::array();
    for (int i = 0; i < 100; ++i) {
        movements.push_back(
            Json{{"id", "move-" + std::to_string(i)}, {"taskId", i}, {"reason", "Earlier move"}});
    }
    return json::dump(
        Json{{"version", 3}, {"workingWeekDays", 5}, {"tasks", tasks}, {"programmeMovements", movements}});
}

// Gives 20 moves at either size, each with nine follow-on rows, so they name 200 rows in both
// documents; what grows is the document around them.
QList<MobileProgrammeDateAdjustment> benchMoves(int rows) {
    QList<MobileProgrammeDateAdjustment> moves;
    const int chains = rows / 10;
    for (int i = 0; i < 20; ++i) {
        // Spreads the moves over the chains, always landing on a chain's head. With 1,000 rows,
        // move 3 takes 3 * 100 / 20 = 15, so row-150; with 250 rows, move 4 takes 4 * 25 / 20 = 5,
        // so row-50. Under 200 rows there are fewer than 20 chains and moves would share a head.
        const int head = (i * chains / 20) * 10;
        MobileProgrammeDateAdjustment move;
        move.taskId = QStringLiteral("row-%1").arg(head);
        move.taskName = QStringLiteral("Activity %1").arg(head);
        move.trade = QStringLiteral("Trade");
        // Has to equal the row's date in the document: row-950 gives 950 % 200 = 150 days, so 4
        // June 2026.
        move.oldStart = QDate(2026, 1, 5).addDays(head % 200);
        move.oldEnd = move.oldStart.addDays(6);
        move.newStart = move.oldStart.addDays(3);
        move.newEnd = move.oldEnd.addDays(3);
        move.reason = QStringLiteral("Late delivery");
        move.responsibility = QStringLiteral("Supplier");
        move.adjustedAt = DateTime::parse(QStringLiteral("2026-03-04T09:05:00")).value();
        move.moveSuccessors = true;
        // The rest of the head's chain, in link order: row-150 brings row-151 to row-159.
        for (int k = head + 1; k < head + 10; ++k) {
            move.successorIds << QStringLiteral("row-%1").arg(k);
        }
        moves << move;
    }
    return moves;
}

// Ids go from row-0 to row-245, so one set fits both documents. The value differs from what the
// rows hold, except in row-55, which already has 55.
QHash<QString, int> benchActuals() {
    QHash<QString, int> actuals;
    for (int i = 0; i < 50; ++i) {
        actuals.insert(QStringLiteral("row-%1").arg(i * 5), 55);
    }
    return actuals;
}

template <typename F> double timedMs(F&& work) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Decodes afresh on each call because the update changes the document in place; reusing it would
// write the moves onto rows already moved. Returning the encoded size gives the caller a result
// that depends on the whole round trip.
qsizetype writeBack(const QString& text, const QHash<QString, int>& actuals,
                    const QList<MobileProgrammeDateAdjustment>& moves) {
    Json document = json::parse(text);
    writeProgrammeUpdateIntoDocument(document, actuals, moves);
    return json::dump(document).size();
}

void programmeWriteBack(benchmark::State& state) {
    const QString few = benchDocument(250);
    const QString many = benchDocument(1000);
    // Heads depend on the row count, so each document needs its own list: row-950 does not exist
    // among 250 rows.
    const QList<MobileProgrammeDateAdjustment> fewMoves = benchMoves(250);
    const QList<MobileProgrammeDateAdjustment> manyMoves = benchMoves(1000);
    const QHash<QString, int> actuals = benchActuals();
    double fewMs = 0;
    double manyMs = 0;
    double floorMs = 0;
    for (auto _ : state) {
        fewMs += timedMs([&] { benchmark::DoNotOptimize(writeBack(few, actuals, fewMoves)); });
        manyMs += timedMs([&] { benchmark::DoNotOptimize(writeBack(many, actuals, manyMoves)); });
        // The same decoding and encoding without the update, so the amount by which "ratio"
        // exceeds 1 is the share added by the write-back.
        floorMs += timedMs([&] { benchmark::DoNotOptimize(json::dump(json::parse(many)).size()); });
    }
    const double runs = double(state.iterations());
    state.counters["write_250_ms"] = fewMs / runs;
    state.counters["write_1000_ms"] = manyMs / runs;
    state.counters["round_trip_1000_ms"] = floorMs / runs;
    state.counters["growth"] = manyMs / fewMs;
    state.counters["ratio"] = manyMs / floorMs;
}
BENCHMARK(programmeWriteBack)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

// Qt reads the arguments first, then the benchmark library takes its own flags; Initialize has to
// come before the run for those flags to count.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
