// The cost of a procurement save's snapshot as a multiple of decoding and encoding its document:
// the rows reconciled and written, the hidden trades sorted and the placed orders posted into
// three open CVR records of 1,000 lines (cvr::buildProcurementSaveSnapshot), then the text
// encoded, against parsing the stored text and encoding it again alone ("ratio"). The time per
// row stays near flat as the schedule grows.
#include "core/json/json.h"
#include "features/cvr/domain/cvr_procurement_posting.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

using namespace corvane;
using namespace corvane::cvr;
using commercial::ProcurementQuoteStatus;
using commercial::ProcurementScheduleRow;
using commercial::ProcurementTradeStart;

namespace {

constexpr int kSaveBenchTrades = 150;
constexpr int kSaveBenchLines = 1000;

// Names wrap after 150, so index 150 gives "Package 0 & Co" again and larger schedules put more
// rows on the same trades instead of adding new ones.
QString saveBenchTrade(int index) {
    return QStringLiteral("Package %1 & Co").arg(index % kSaveBenchTrades);
}

QList<ProcurementScheduleRow> saveBenchRows(int count) {
    QList<ProcurementScheduleRow> rows;
    const DateTime start = *DateTime::parse(QStringLiteral("2026-06-01T00:00:00"));
    for (int index = 0; index < count; ++index) {
        ProcurementScheduleRow row = ProcurementScheduleRow::blank(start, saveBenchTrade(index));
        row.companyName = QStringLiteral("Supplier %1 Ltd").arg(index);
        row.leadTime = index % 9;
        // The cast takes the status values 0 to 4 in turn, so row 7 gets value 2. The enum has to
        // keep five consecutive values from zero for this to hold.
        row.status = ProcurementQuoteStatus(index % 5);
        // 1000.125 is 100,012.5 pence and .125 is exact in binary, so each value sits on a half
        // penny and any conversion to whole pence has to round.
        row.orderValue = 1000.125 + index;
        // One row in seven is already linked to a cost line. The remainders 3 and kSaveBenchLines
        // match the ids made in saveBenchDocument, so each link points at a line that exists: row
        // 1001 links to fs-2 and line-1.
        if (index % 7 == 0) {
            row.cvrFinancialStatementId = QStringLiteral("fs-%1").arg(index % 3);
            row.cvrLineId = QStringLiteral("line-%1").arg(index % kSaveBenchLines);
        }
        rows.append(row);
    }
    return rows;
}

Json saveBenchDocument(const QList<ProcurementScheduleRow>& rows) {
    Json records = Json::array();
    for (int statement = 0; statement < 3; ++statement) {
        CvrRecord record = CvrRecord::blank(QStringLiteral("fs-%1").arg(statement));
        for (int index = 0; index < kSaveBenchLines; ++index) {
            CvrCostLine line;
            line.id = QStringLiteral("line-%1").arg(index);
            line.section = index % 2 == 0 ? CvrSection::subcontractors : CvrSection(index % 7);
            line.description = saveBenchTrade(index);
            line.sourceKey = index % 4 == 0 ? std::optional<QString>(QStringLiteral("trade:package %1 and co").arg(index))
                                            : std::nullopt;
            line.sourceManaged = line.sourceKey.has_value();
            line.actualCost = CvrMoney::fromPence(20000 + index);
            record.lines.append(line);
        }
        records.push_back(record.toJson());
    }
    Json schedule = Json::array();
    for (const ProcurementScheduleRow& row : rows) {
        schedule.push_back(row.toJson());
    }
    return Json{{"financial_statements", Json::array({Json{{"id", "fs-0"}, {"name", "Main works"}}})},
                {"cvr_records", records},
                {"procurement_schedule", schedule},
                {"procurement_excluded_trades", Json::array({"package 5 and co"})}};
}

void procurementSaveSnapshot(benchmark::State& state) {
    const QList<ProcurementScheduleRow> rows = saveBenchRows(int(state.range(0)));
    const Json document = saveBenchDocument(rows);
    const std::string text = document.dump();
    // Only even-numbered trades get a start date, 75 of the 150, so the rows of odd trades have no
    // entry in this list.
    QList<ProcurementTradeStart> starts;
    for (int index = 0; index < kSaveBenchTrades; index += 2) {
        starts.append({commercial::normaliseProcurementTrade(saveBenchTrade(index)),
                       *DateTime::parse(QStringLiteral("2026-06-01T00:00:00"))});
    }
    // This is the trade the document lists as excluded, written in the same form; the two have to
    // stay equal.
    const std::set<QString> hidden{QStringLiteral("package 5 and co")};
    const DateTime now = *DateTime::parse(QStringLiteral("2026-04-01T08:00:00Z"));
    using Clock = std::chrono::steady_clock;
    // The braces start both totals at zero; a duration declared without them holds an
    // indeterminate value.
    Clock::duration floorTime{}, snapshotTime{};
    for (auto _ : state) {
        const auto begin = Clock::now();
        benchmark::DoNotOptimize(Json::parse(text).dump().size());
        const auto floorDone = Clock::now();
        // Both halves run in the same pass, so a slow spell of the machine tends to weigh on both
        // sides of the ratio.
        const ProcurementSaveSnapshot snapshot = buildProcurementSaveSnapshot(document, hidden, starts, rows, now);
        benchmark::DoNotOptimize(json::dump(snapshot.document).size());
        const auto done = Clock::now();
        floorTime += floorDone - begin;
        snapshotTime += done - floorDone;
    }
    const double iterations = double(state.iterations());
    state.counters["floor_us"] = std::chrono::duration<double, std::micro>(floorTime).count() / iterations;
    state.counters["snapshot_ns_per_row"] =
        std::chrono::duration<double, std::nano>(snapshotTime).count() / iterations / double(rows.size());
    // Both totals cover the same iterations, so the count cancels out: 300 ms over 100 ms gives 3.
    state.counters["ratio"] = double(snapshotTime.count()) / double(floorTime.count());
}
BENCHMARK(procurementSaveSnapshot)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
