// The cost of the statement model's round trip, fromJson + toJson + dump, as a multiple of
// parsing and dumping the same text ("ratio"), with the time per line at each size, which stays
// flat while the cost grows linearly.
#include "core/json/json.h"
#include "features/commercial/domain/commercial_statement.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

using namespace corvane;

namespace {

// Even entries speak for the contractor and odd ones for the client. The minute is 10 + entry, so
// entry 2 is stamped 10:12; past entry 49 the text would no longer be a valid time.
Json benchJournalEntry(int line, int entry) {
    return {{"role", entry % 2 ? "client" : "contractor"},
            {"status", entry % 2 ? "Approved" : "Contractor comment"},
            {"comment", "Reply " + std::to_string(entry) + " on line " + std::to_string(line)},
            {"responder", entry % 2 ? "J Smith" : "Contractor"},
            {"signature", ""},
            {"created_at", "2026-03-04T10:" + std::to_string(10 + entry) + ":00.000Z"},
            {"rejected_value_note", ""}};
}

// Builds one full line, with its journal, breakdown and attachment lists, so that the model has
// many keys to map for each line. The modulo choices vary the texts while keeping the document
// identical from run to run.
Json benchLine(int index) {
    Json journal = Json::array();
    // Three entries give the order contractor, client, contractor.
    for (int entry = 0; entry < 3; ++entry) {
        journal.push_back(benchJournalEntry(index, entry));
    }
    // The id needs a 64-bit integer. Quantities and amounts are texts, among them "1,000" with its
    // separator and "12 x 450" as an expression, so the model receives them as typed rather than
    // as numbers.
    Json line = {{"id", 1741084200000000 + index},
                 {"item", std::to_string(index + 1)},
                 {"description", "Variation " + std::to_string(index) + ": additional steel to grid C"},
                 {"requested_by", "Client QS"},
                 {"requested_date", "04/03/2026"},
                 {"cost_trade", "Steelwork"},
                 {"cvr_allocations", Json::array()},
                 {"bq_ref", "V-" + std::to_string(index)},
                 {"quantity", "12"},
                 {"unit", "item"},
                 {"rate", "450"},
                 {"omit", index % 3 ? "" : "1,000"},
                 {"add", "12 x 450"},
                 {"comments", "Priced from the February quotation"},
                 {"status", index % 2 ? "Approved" : "Pending"},
                 {"client_comment", ""},
                 {"client_status", index % 4 ? "" : "Approved"},
                 {"client_responder", ""},
                 {"client_signature", ""},
                 {"client_responded_at", ""},
                 {"contractor_updated_at", "2026-03-04T10:30:00.000Z"},
                 {"eot_requested_days", ""},
                 {"eot_agreed_days", ""}};
    for (const char* key : {"breakdown_materials", "breakdown_labour", "breakdown_plant", "breakdown_subcontractors",
                            "breakdown_overheads_profit", "breakdown_other", "breakdown_notes", "breakdown_issued_at"}) {
        line[key] = "";
    }
    // Json::array keeps this a list holding one object; the braces alone would describe the object
    // itself.
    line["breakdown_items"] = Json::array({{{"id", "1"},
                                            {"category", "Labour"},
                                            {"description", "Fixers"},
                                            {"quantity", "3 x 8"},
                                            {"unit", "hours"},
                                            {"rate", "45"}}});
    line["breakdown_attachments"] = Json::array();
    line["external_breakdown_attachments"] = Json::array();
    line["approval_evidence_attachments"] = Json::array();
    line["photo_urls"] = Json::array({"project/photos/" + std::to_string(index) + ".jpg"});
    // The journal is not used again here, so it is moved in rather than copied.
    line["communication_journal"] = std::move(journal);
    line["financial_statement_id"] = "main-works";
    return line;
}

std::string benchDocumentText(int lines) {
    Json provisional = Json::array();
    Json variations = Json::array();
    // The conditional yields a reference to one of the two arrays, so push_back changes the array
    // itself. Every fifth line is a provisional sum: 50 lines split into 10 and 40.
    for (int index = 0; index < lines; ++index) {
        (index % 5 == 0 ? provisional : variations).push_back(benchLine(index));
    }
    Json document = {{"vat_rate", "20"},
                     {"valuation_invoice_entries",
                      Json::array({{{"id", 1}, {"description", "Valuation 1"}, {"value", "12,500"}}})},
                     {"provisional_sums", std::move(provisional)},
                     {"variations", std::move(variations)}};
    // In the written form, so the floor and the model dump texts of one size.
    return commercial::CommercialStatement::fromJson(document).toJson().dump();
}

// The text is made once, before the loop, so neither timing includes building it.
void statementRoundTrip(benchmark::State& state) {
    const int lines = int(state.range(0));
    const std::string text = benchDocumentText(lines);
    using Clock = std::chrono::steady_clock;
    Clock::duration floorTime{}, modelTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        // The parsed tree is a temporary that dies at the end of this statement, so its release is
        // part of the floor.
        const std::string floorText = Json::parse(text).dump();
        benchmark::DoNotOptimize(floorText.size());
        // Ends the floor and starts the model's time with one reading.
        const auto modelStart = Clock::now();
        // The model's side parses the text too, so its time contains the floor's kind of work. If
        // the floor took 10 ms and this side 25 ms, the ratio would be 2.5, with roughly 1.5 of it
        // spent in fromJson and toJson.
        commercial::CommercialStatement statement = commercial::CommercialStatement::fromJson(Json::parse(text));
        const std::string written = statement.toJson().dump();
        benchmark::DoNotOptimize(written.size());
        // Read while the statement and both texts are still alive, so their destruction is outside
        // both sums.
        const auto done = Clock::now();
        floorTime += modelStart - start;
        modelTime += done - modelStart;
    }
    const double iterations = double(state.iterations());
    // Turns a summed time into microseconds per line of one pass: 10 ms over 2 iterations of 500
    // lines is 10,000 / 2 / 500 = 10.
    const auto microsPerLine = [&](Clock::duration time) {
        return std::chrono::duration<double, std::micro>(time).count() / iterations / lines;
    };
    state.counters["floor_us_per_line"] = microsPerLine(floorTime);
    state.counters["model_us_per_line"] = microsPerLine(modelTime);
    // Both sums cover the same iterations, so the count cancels out and needs no division.
    state.counters["ratio"] = double(modelTime.count()) / double(floorTime.count());
}
// Each size is ten times the one before, so a cost that is not linear shows as a rising time per
// line.
BENCHMARK(statementRoundTrip)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
