// The cost of the typed CVR record as a multiple of the bare JSON work under it: a stored record
// parsed, read (fromJson), written (toJson) and dumped, against the same text parsed and dumped by
// nlohmann alone ("ratio"); the time per line at each size stays flat while the growth is linear.
// And 100,000 money texts read as pence against nlohmann parsing the same texts as JSON numbers
// ("pence_ratio").
#include "core/json/json.h"
#include "core/money/cvr_money.h"
#include "features/cvr/domain/cvr_record.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

using namespace corvane;
using namespace corvane::cvr;

namespace {

CvrMoney benchPence(qint64 pence) {
    return CvrMoney::fromPence(pence);
}

// Everything in the record is derived from the index, so the same count gives the same record on
// each run. The nested data grows with the count too: each line has one change entry and two cost
// entries, and one line in ten starts a transfer and a contra charge. Without that proportion, the
// time per line could not be compared between sizes.
CvrRecord recordOfLines(int count) {
    CvrRecord record = CvrRecord::blank(QStringLiteral("fs-bench"));
    record.periodEnding = QDate(2026, 3, 31);
    record.updatedAt = DateTime::parse(QStringLiteral("2026-04-01T08:30:00.000Z"));
    const DateTime created = DateTime::parse(QStringLiteral("2026-03-10T14:00:00.250Z")).value();
    for (int index = 0; index < count; ++index) {
        CvrCostLine line;
        line.id = QStringLiteral("cvr-1767225600000000-%1").arg(index);
        line.section = CvrSection(index % 7);
        line.description = QStringLiteral("Cost line %1").arg(index);
        line.reference = QStringLiteral("R%1").arg(index);
        if (index % 3 == 0) {
            line.sourceKey = QStringLiteral("trade:trade %1").arg(index);
            line.sourceManaged = true;
        }
        line.clientValue = benchPence(150000 + index);
        line.originalBudget = benchPence(120000 + index * 7);
        line.approvedChanges = benchPence(1300);
        line.committedCost = benchPence(90000);
        line.actualCost = benchPence(10000 + index);
        line.accruedCost = benchPence(-5000);
        line.forecastToComplete = benchPence(30012);
        // The single entry has the same 1300 pence as approvedChanges above, so the line's total
        // and its history agree.
        line.approvedChangeEntries.append(
            {.id = line.id + QStringLiteral("-ac"),
             .date = QDate(2026, 3, 3),
             .description = QStringLiteral("Flashing"),
             .amount = benchPence(1300),
             .sourceKey = QStringLiteral("variation:fs-bench:v-%1").arg(index)});
        for (int entry = 0; entry < 2; ++entry) {
            line.costEntries.append({.id = line.id + QStringLiteral("-ce%1").arg(entry),
                                     .date = QDate(2026, 3, 5 + entry),
                                     .amount = benchPence(5000 + entry),
                                     .supplier = QStringLiteral("Supplier %1").arg(entry),
                                     .reference = QStringLiteral("INV-%1").arg(index)});
        }
        record.lines.append(line);
    }
    // The bound is on index + 1 because the pair is a line and the one after it. With 100 lines
    // the last pair is 90 and 91, which makes ten transfers and ten contra charges; with a count
    // of 0 or 1 there are none.
    for (int index = 0; index + 1 < count; index += 10) {
        const QString from = record.lines[index].id;
        const QString to = record.lines[index + 1].id;
        record.transfers.append(
            CvrBudgetTransfer{CvrTransfer{QStringLiteral("bt-%1").arg(index), from, to, benchPence(1235),
                                          created, QStringLiteral("move")}});
        record.contraCharges.append({.id = QStringLiteral("cc-%1").arg(index),
                                     .responsibleLineId = to,
                                     .affectedLineId = from,
                                     .amount = benchPence(750),
                                     .status = CvrContraChargeStatus::agreed,
                                     .createdAt = created});
    }
    return record;
}

void recordReadAndWritten(benchmark::State& state) {
    const int count = int(state.range(0));
    // The text comes from toJson itself, so fromJson is given the layout that its counterpart
    // writes. Building and dumping the record happens before the loop and is not timed.
    const std::string text = json::dumpBytes(recordOfLines(count).toJson()).toStdString();
    using Clock = std::chrono::steady_clock;
    Clock::duration floorTime{}, recordTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        {
            // The parsed document lives in its own block, so freeing it falls before the next
            // clock reading. The record below is scoped the same way, which keeps destruction on
            // both sides of the ratio.
            const Json parsed = Json::parse(text);
            benchmark::DoNotOptimize(parsed.dump().size());
        }
        const auto floorDone = Clock::now();
        {
            // This half parses the text again, so the floor's work is contained in it. A floor of
            // 20 ms and a record time of 50 ms give a ratio of 2.5, of which roughly 1 is plain
            // JSON work.
            const CvrRecord record = CvrRecord::fromJson(Json::parse(text));
            benchmark::DoNotOptimize(record.toJson().dump().size());
        }
        const auto done = Clock::now();
        floorTime += floorDone - start;
        recordTime += done - floorDone;
    }
    const double iterations = double(state.iterations());
    // Totals are divided by the rounds and then by the lines: 50 ms over 10 rounds of 1,000 lines
    // is 5,000 ns per line.
    const auto nanosPerLine = [&](Clock::duration time) {
        return std::chrono::duration<double, std::nano>(time).count() / iterations / count;
    };
    state.counters["floor_ns_per_line"] = nanosPerLine(floorTime);
    state.counters["record_ns_per_line"] = nanosPerLine(recordTime);
    state.counters["ratio"] = double(recordTime.count()) / double(floorTime.count());
}
BENCHMARK(recordReadAndWritten)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void moneyTextsReadAsPence(benchmark::State& state) {
    constexpr int kTexts = 100'000;
    // Each shape has to be a valid JSON number, and stay one with a digit added, because
    // Json::parse throws on anything else. Signs, exponents, whole numbers and fractions of a
    // penny are all represented.
    const char* shapes[] = {"1234.56", "-12.345", "0.005",     "1.5e-2",
                            "250000",  "99.99",   "3.14159e2", "-0.0049"};
    std::vector<std::string> plain;
    std::vector<QString> texts;
    for (int index = 0; index < kTexts; ++index) {
        // Two texts in three get a digit added, which varies them beyond the eight shapes. Index 1
        // turns "-12.345" into "-12.3451", index 11 turns "1.5e-2" into "1.5e-21", and index 0
        // leaves "1234.56" as it is.
        plain.push_back(std::string(shapes[index % 8]) + (index % 3 == 0 ? "" : std::to_string(index % 10)));
        // The same text is kept in both string types ahead of the loop, so neither side pays for a
        // conversion while the clock runs.
        texts.push_back(QString::fromStdString(plain.back()));
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration floorTime{}, penceTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        double floor = 0;
        for (const std::string& text : plain) {
            floor += Json::parse(text).get<double>();
        }
        benchmark::DoNotOptimize(floor);
        const auto floorDone = Clock::now();
        // The sum only gives the results a use, so the calls cannot be dropped. It is not meant to
        // equal the floor's sum, which adds the numbers as written, not in pence.
        qint64 pence = 0;
        for (const QString& text : texts) {
            pence += cvrPenceFromString(text);
        }
        benchmark::DoNotOptimize(pence);
        const auto done = Clock::now();
        floorTime += floorDone - start;
        penceTime += done - floorDone;
    }
    const double calls = double(state.iterations()) * kTexts;
    state.counters["floor_ns_per_call"] = std::chrono::duration<double, std::nano>(floorTime).count() / calls;
    state.counters["pence_ns_per_call"] = std::chrono::duration<double, std::nano>(penceTime).count() / calls;
    state.counters["pence_ratio"] = double(penceTime.count()) / double(floorTime.count());
}
BENCHMARK(moneyTextsReadAsPence)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
