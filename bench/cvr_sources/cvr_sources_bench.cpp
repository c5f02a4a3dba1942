// The cost of following the sources as a multiple of decoding them: the statement text parsed,
// its sources read, the record synchronised (cvr::syncCvrSources) and its accruals brought up to
// date from the programme (cvr::applyAutomaticAccruals), against parsing the statement and the
// programme texts alone ("ratio"). The time per line stays near flat as the record grows.
#include "core/json/json.h"
#include "features/cvr/domain/cvr_source_sync.h"
#include "features/cvr/domain/cvr_work_completed.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

using namespace corvane;
using namespace corvane::cvr;

namespace {

// These sizes do not depend on the record, so the source documents are the same for each benchmark
// argument. With 2,000 tasks over 120 trades, each trade name appears 16 or 17 times in the
// programme.
constexpr int kSourceBenchTrades = 120;
constexpr int kSourceBenchTasks = 2000;
constexpr int kSourceBenchStatementItems = 1000;

// The remainder lets callers pass any non-negative index and still share names: 7 and 127 both
// give "Trade 7 & Co". That is how variations, procurement rows and programme tasks come to refer
// to the same trades.
QString sourceBenchTrade(int index) {
    return QStringLiteral("Trade %1 & Co").arg(index % kSourceBenchTrades);
}

// 300 provisional sums, 600 variations (half approved with a cost trade, some allocated) and 100
// procurement rows, two statements.
std::string sourceBenchStatement() {
    Json document = Json::object();
    Json sums = Json::array();
    Json variations = Json::array();
    Json rows = Json::array();
    for (int index = 0; index < kSourceBenchStatementItems; ++index) {
        // One item in four belongs to the other statement. The record's own id is "main", which
        // leaves 225 of the 300 sums and 450 of the 600 variations under its id.
        const std::string statement = index % 4 == 0 ? "other" : "main";
        if (index < 300) {
            // The rate is text with a thousands comma while "add" is a plain number, so reading
            // the sources meets both forms. The variations mix them in the same way.
            sums.push_back({{"financial_statement_id", statement},
                            {"id", index},
                            {"description", QStringLiteral("Provisional sum %1").arg(index).toStdString()},
                            {"quantity", index % 5 + 1},
                            {"rate", "1,250.50"},
                            {"add", 0}});
        } else if (index < 900) {
            Json variation = {{"financial_statement_id", statement},
                              {"id", QStringLiteral("v%1").arg(index).toStdString()},
                              {"status", index % 2 == 0 ? "approved" : "pending"},
                              {"description", QStringLiteral("Variation %1").arg(index).toStdString()},
                              {"cost_trade", sourceBenchTrade(index + 7).toStdString()},
                              {"add", 1000.25},
                              {"omit", "12.5"},
                              {"client_responded_at", "2026-03-01T10:00:00Z"}};
            if (index % 10 == 0) {
                // The outer braces list the array's elements and the next pair is the single
                // object in it. The target "line-3" exists in each benchmarked record, since the
                // smallest has 50 lines; a size below 4 would leave it pointing at nothing.
                variation["cvr_allocations"] = Json::array(
                    {{{"id", "a"}, {"cvr_line_id", "line-3"}, {"cvr_line_description", "Line 3"}, {"amount", 250}}});
            }
            variations.push_back(variation);
        } else {
            // Rows carry no statement id. Multiplying the index by 3 reaches only 40 of the 120
            // trades, so several rows share a trade, and the order value of 4000.125 includes half
            // a penny.
            rows.push_back({{"id", QStringLiteral("proc-%1").arg(index).toStdString()},
                            {"trade", sourceBenchTrade(index * 3).toStdString()},
                            {"status", index % 3 == 0 ? "orderPlaced" : "quoteReceived"},
                            {"order_value", 4000.125},
                            {"lead_time", 2},
                            {"lead_time_unit", "weeks"}});
        }
    }
    document["provisional_sums"] = sums;
    document["variations"] = variations;
    document["procurement_schedule"] = rows;
    // The name is spelled with "and" where sourceBenchTrade writes "&", so a plain string
    // comparison would not pair the two.
    document["procurement_excluded_trades"] = Json::array({"Trade 5 and Co"});
    return document.dump();
}

QString sourceBenchProgramme() {
    Json tasks = Json::array();
    for (int index = 0; index < kSourceBenchTasks; ++index) {
        // Each fiftieth entry is a section, 40 in all, and "actual" runs from 0 to 100 inclusive.
        // Each seventh entry ends before its start date, so the dates are not all in order.
        tasks.push_back({{"id", index},
                         {"type", index % 50 == 0 ? "section" : "task"},
                         {"trade", sourceBenchTrade(index).toStdString()},
                         {"actual", index % 101},
                         {"startDate", "2026-01-05"},
                         {"endDate", index % 7 == 0 ? "2025-12-01" : "2026-02-20"}});
    }
    return QString::fromStdString(Json{{"version", 1}, {"tasks", tasks}}.dump());
}

CvrRecord sourceBenchRecord(int lines, const Json& statement, const QString& programme) {
    CvrRecord record = CvrRecord::blank(QStringLiteral("main"));
    for (int index = 0; index < lines; ++index) {
        CvrCostLine line;
        line.id = QStringLiteral("line-%1").arg(index);
        line.section = index % 2 == 0 ? CvrSection::subcontractors : CvrSection(index % 7);
        line.description = index % 2 == 0 ? QStringLiteral("Package %1").arg(index) : QStringLiteral("Line %1").arg(index);
        line.originalBudget = CvrMoney::fromPence(100000 + index);
        line.actualCost = CvrMoney::fromPence(20000 + index);
        record.lines.append(line);
    }
    // The steady state of an open page: the sources already followed once.
    syncCvrSources(record, CvrSourceInputs::fromDocuments(statement, record.financialStatementId, programme));
    return record;
}

void sourcesFollowed(benchmark::State& state) {
    const int lines = int(state.range(0));
    const std::string statementText = sourceBenchStatement();
    const QString programme = sourceBenchProgramme();
    const QByteArray programmeBytes = programme.toUtf8();
    const CvrRecord start = sourceBenchRecord(lines, Json::parse(statementText), programme);
    using Clock = std::chrono::steady_clock;
    Clock::duration floorTime{}, syncTime{};
    for (auto _ : state) {
        // Each round works on a fresh copy, because both calls below change the record in place.
        // The copy is made before the clock is first read.
        CvrRecord record = start;
        const auto begin = Clock::now();
        {
            benchmark::DoNotOptimize(Json::parse(statementText).size());
            // The programme is parsed from bytes prepared outside the loop. The other half passes
            // it as a QString to both calls, so whatever decoding they do counts as sync time.
            benchmark::DoNotOptimize(json::tryParse(programmeBytes).size());
        }
        const auto floorDone = Clock::now();
        {
            const Json statement = Json::parse(statementText);
            // The sources come first so that the accruals are worked out on the lines as the sync
            // leaves them.
            syncCvrSources(record, CvrSourceInputs::fromDocuments(statement, record.financialStatementId, programme));
            applyAutomaticAccruals(record, programme);
            benchmark::DoNotOptimize(record.lines.size());
        }
        const auto done = Clock::now();
        floorTime += floorDone - begin;
        syncTime += done - floorDone;
    }
    const double iterations = double(state.iterations());
    // The divisor is the line count after the first sync, not the benchmark argument, because the
    // sync receives the record by reference and can change its lines.
    const double recordLines = double(start.lines.size());
    state.counters["record_lines"] = recordLines;
    // The floor is given per round, not per line, since its two texts have the same length at each
    // record size. The ratio is therefore best compared with earlier runs of the same size; growth
    // shows in sync_ns_per_line.
    state.counters["floor_us"] = std::chrono::duration<double, std::micro>(floorTime).count() / iterations;
    state.counters["sync_ns_per_line"] =
        std::chrono::duration<double, std::nano>(syncTime).count() / iterations / recordLines;
    state.counters["ratio"] = double(syncTime.count()) / double(floorTime.count());
}
BENCHMARK(sourcesFollowed)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
