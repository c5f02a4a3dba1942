// The cost of building and sorting a project's potential delay signals, as a multiple of one pass
// that reads every input's dates and texts once ("ratio"), at 2,000 and 20,000 site records beside
// the same other inputs. Site records cost more than the floor's read of them, so the ratio moves
// with the mix; "us_per_input" stays about level when the work grows linearly.
#include "features/delay_logs/domain/potential_delay_signal.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace corvane;
using namespace corvane::delay_logs;

namespace {

// A fixed day instead of the real one, so the same signals come out whenever the bench is run.
const QDate kBenchToday(2026, 6, 10);

// Each list feeds one signal builder; the settings go to the weather builder alone and keep their
// defaults.
struct DelaySignalInputs {
    QList<actions::ProjectActionItem> records;
    QList<programme::ProgrammeTask> rows;
    QList<programme::ProgrammeMovement> movements;
    QList<progress::ProgressUpdate> updates;
    QList<site_visits::SiteVisit> visits;
    QList<WeatherDayReading> weather;
    projects::ProjectContractSettings settings;
};

// Negative offsets lie in the past: -9 gives 1 June 2026.
DateTime benchDay(int offset) { return DateTime::fromDate(kBenchToday.addDays(offset)); }

// Only the site records follow the count. The other lists always add 1000 + 500 + 100 + 200 + 365
// = 2,165 inputs, so the two sizes come to 4,165 and 22,165 inputs, not a clean tenfold step.
DelaySignalInputs delaySignalInputs(int recordCount) {
    DelaySignalInputs inputs;
    const char* categories[] = {"Action", "RFI", "Variation", "Weather", "Client decision", "Delay risk", "Snag"};
    for (int i = 0; i < recordCount; ++i) {
        actions::ProjectActionItem item;
        item.id = QStringLiteral("record-%1").arg(i);
        item.projectId = QStringLiteral("p1");
        item.reference = QStringLiteral("ACT-%1").arg(i);
        item.category = QString::fromLatin1(categories[i % 7]);
        item.title = QStringLiteral("Record %1: make good around riser door").arg(i);
        item.details = QStringLiteral("Found on the walk-round; needs a return visit before handover.");
        item.raisedAt = benchDay(-(i % 90));
        // Every third record has a due date, from 14 days before today to 5 days after. Record 18
        // gets -18 + 5 = -13, which is 28 May; the rest have none.
        if (i % 3 == 0) {
            item.dueAt = benchDay(-(i % 20) + 5);
        }
        item.delayDaysClaimed = i % 11 == 0 ? 2 : 0;
        item.requiresClientResponse = i % 5 == 0;
        item.tags = {QStringLiteral("level-%1").arg(i % 12)};
        inputs.records.append(item);
    }
    for (int i = 0; i < 1000; ++i) {
        programme::ProgrammeTask row;
        row.id = QString::number(i);
        row.taskName = QStringLiteral("Activity %1").arg(i);
        // Each row lasts 30 days and the window slides over 90 rows. Row 0 runs from 11 April to
        // 11 May; the first 30 rows of each 90 end before today, and as i % 100 never reaches 100
        // none of them is complete.
        row.startDate = benchDay(-60 + i % 90);
        row.endDate = benchDay(-30 + i % 90);
        row.progressPercentage = i % 100;
        row.isCritical = i % 4 == 0;
        inputs.rows.append(row);
    }
    for (int i = 0; i < 500; ++i) {
        programme::ProgrammeMovement movement;
        movement.id = QString::number(i);
        movement.taskId = i;
        movement.taskName = QStringLiteral("Activity %1").arg(i);
        // The minus binds before the remainder, and C++ keeps the sign of the left side, so -45 %
        // 40 is -5. The old start is therefore today or up to 39 days earlier.
        movement.oldStartDate = kBenchToday.addDays(-i % 40);
        movement.newStartDate = movement.oldStartDate.addDays(i % 3);
        movement.oldEndDate = kBenchToday.addDays(i % 40);
        // Finishes move by -2 to 2 days, so earlier, unchanged and later ones all occur. The delta
        // fields below repeat these expressions and must be changed with them: movement 4 goes
        // from 14 to 16 June and has a finish delta of 2.
        movement.newEndDate = movement.oldEndDate.addDays(i % 5 - 2);
        movement.startDeltaDays = i % 3;
        movement.finishDeltaDays = i % 5 - 2;
        movement.reason = i % 2 ? QStringLiteral("Late steel") : QString();
        // Steps back by whole hours in microseconds, at most 96 of them; the product needs 64
        // bits.
        movement.changedAt = DateTime::fromMicroseconds(1780000000000000LL - qint64(i % 97) * 3600000000LL, true);
        inputs.movements.append(movement);
    }
    for (int i = 0; i < 100; ++i) {
        progress::ProgressUpdate update;
        update.progressPercentage = i;
        update.issuesRisks = i % 2 ? std::optional(QStringLiteral("Scaffold late")) : std::nullopt;
        update.summary = QStringLiteral("Week %1").arg(i);
        update.createdAt = benchDay(-i * 7);
        inputs.updates.append(update);
    }
    for (int i = 0; i < 200; ++i) {
        site_visits::SiteVisit visit;
        visit.visitDate = benchDay(-i);
        // Visits 0, 3, 6 and so on await access, 67 of the 200; the others report good progress.
        visit.notes = i % 3 ? QStringLiteral("Tidy site, good progress") : QStringLiteral("Awaiting access to level 2");
        visit.labourNotes = QStringLiteral("Full gang");
        inputs.visits.append(visit);
    }
    for (int i = 0; i < 365; ++i) {
        WeatherDayReading day;
        day.weatherDate = benchDay(-i);
        // The remainders give rain from 0 to 10 mm, wind from 0 to 29 mph and lows from -4 to 15
        // degrees, so the days vary around the contract limits without any random input.
        day.rainfallMm = (i * 7) % 11;
        day.windSpeedMph = (i * 3) % 30;
        day.temperatureMinC = (i % 20) - 4;
        day.sourceName = QStringLiteral("Met feed");
        inputs.weather.append(day);
    }
    return inputs;
}

// One read of each input's dates and texts: what any builder must at least touch.
qint64 readEveryInputOnce(const DelaySignalInputs& inputs) {
    // The sum has no meaning of its own. It makes each read count towards a result, so the
    // compiler cannot drop the reads.
    qint64 sum = 0;
    for (const actions::ProjectActionItem& item : inputs.records) {
        sum += item.title.size() + item.category.size() + item.details.value_or(QString()).size() +
               item.raisedAt.microsecondsSinceEpoch() % 7 + (item.dueAt ? item.dueAt->date().day() : 0);
    }
    for (const programme::ProgrammeTask& row : inputs.rows) {
        // Both dates are read without a check, as are the visit texts and dates further down, so
        // delaySignalInputs must go on setting them for every entry.
        sum += row.taskName.size() + row.endDate->date().day() + row.startDate->date().day();
    }
    for (const programme::ProgrammeMovement& movement : inputs.movements) {
        sum += movement.taskName.size() + movement.reason.size() + movement.changedAt.date().day() + movement.newEndDate.day();
    }
    for (const progress::ProgressUpdate& update : inputs.updates) {
        sum += update.issuesRisks.value_or(QString()).size() + update.createdAt->date().day();
    }
    for (const site_visits::SiteVisit& visit : inputs.visits) {
        sum += visit.notes->size() + visit.labourNotes->size() + visit.visitDate->date().day();
    }
    for (const WeatherDayReading& day : inputs.weather) {
        sum += day.sourceName.size() + day.weatherDate.date().day();
    }
    return sum;
}

// Gathers the output of all six builders in one list and sorts it once at the end; anything
// appended after the sort would be out of order.
QList<PotentialDelaySignal> allDelaySignals(const DelaySignalInputs& inputs) {
    QList<PotentialDelaySignal> all = signalsFromActions(inputs.records, kBenchToday);
    all.append(signalsFromProgramme(inputs.rows, kBenchToday));
    all.append(signalsFromProgrammeMovements(inputs.movements));
    all.append(signalsFromProgress(inputs.updates));
    all.append(signalsFromSiteVisits(inputs.visits));
    all.append(signalsFromWeather(inputs.weather, inputs.settings));
    sortPotentialDelaySignals(all);
    return all;
}

void buildDelaySignals(benchmark::State& state) {
    const DelaySignalInputs inputs = delaySignalInputs(int(state.range(0)));
    using Clock = std::chrono::steady_clock;
    Clock::duration floorTime{};
    Clock::duration signalTime{};
    qint64 signalCount = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(readEveryInputOnce(inputs));
        const auto read = Clock::now();
        const QList<PotentialDelaySignal> built = allDelaySignals(inputs);
        benchmark::DoNotOptimize(built.size());
        // Overwritten, not added up: the inputs and the day are fixed, so each pass gives the same
        // count.
        signalCount = built.size();
        floorTime += read - start;
        // The clock is read while the list is still alive, so freeing the signals is not measured.
        signalTime += Clock::now() - read;
    }
    state.counters["floor_ms"] = std::chrono::duration<double, std::milli>(floorTime).count() / double(state.iterations());
    state.counters["signals_ms"] = std::chrono::duration<double, std::milli>(signalTime).count() / double(state.iterations());
    state.counters["signals"] = double(signalCount);
    // Level between the two sizes when the work grows linearly with the inputs.
    const qsizetype inputCount = inputs.records.size() + inputs.rows.size() + inputs.movements.size() +
                                 inputs.updates.size() + inputs.visits.size() + inputs.weather.size();
    // At 4,165 inputs, 8.33 ms per pass comes to 2 us per input.
    state.counters["us_per_input"] =
        std::chrono::duration<double, std::micro>(signalTime).count() / double(state.iterations()) / double(inputCount);
    state.counters["ratio"] = double(signalTime.count()) / double(floorTime.count());
}
BENCHMARK(buildDelaySignals)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
