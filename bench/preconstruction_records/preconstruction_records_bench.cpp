// The pre-construction page's load of n tender and n lead rows: the JSON the backend answers parsed,
// each row mapped into its record (tenders with their lead embedded), the leads sorted by tender
// receipt and searched for "hot", against parsing the same JSON alone (the floor). Counters:
//   records_<n>_ms   parse, map, sort and search of n tenders and n leads (median)
//   parse_5000_ms    parsing the 5,000-row answers alone (median)
//   ratio            5,000-row load / its parse alone
//   growth           5,000 rows / 500 (about 10 when linear; a little over with the sort)
#include "features/preconstruction/domain/lead_action_journal_entry.h"
#include "features/preconstruction/domain/lead_record.h"
#include "features/preconstruction/domain/tender_record.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

using namespace corvane;
using namespace corvane::preconstruction;

namespace {

using PreconBenchClock = std::chrono::steady_clock;
// The row builders index these two lists with % 6 and % 5, so the divisors must follow the
// lengths: a shorter list would be read past its end, a longer one would have entries that never
// appear.
const char* const kPreconBenchStatuses[] = {"approved_to_contact", "estimating", "submitted", "won", "lost", "withdrawn"};
const char* const kPreconBenchStages[] = {"discovered", "qualified", "contacted", "won", "submitted"};

// Makes a repeatable id from a kind, 1 for leads and 2 for tenders, and the row index: (2, 17)
// gives 00000002-0000-4000-8000-000000000017. The text takes 36 characters and a terminator, which
// fits the 40-byte buffer for the small indexes used here.
std::string preconBenchUuid(int kind, int index) {
    char text[40];
    std::snprintf(text, sizeof text, "%08x-0000-4000-8000-%012d", kind, index);
    return text;
}

// Builds one lead row as the backend would answer it. The number in the name is scattered but does
// not repeat below index 100,000: index 1 is Lead 7919 Clinic, index 2 is Lead 15838 yard. Three
// rows in four carry notes containing the searched word, and the fourth has a null there.
Json preconBenchLead(int index) {
    Json lead{{"id", preconBenchUuid(1, index)},
              {"canonical_name", "Lead " + std::to_string((index * 7919) % 100000) + (index % 2 ? " Clinic" : " yard")},
              {"client_name", "Client " + std::to_string(index % 97)},
              {"sector", index % 3 ? "Healthcare" : "Education"},
              {"project_type", "New build"},
              {"region", "North West"},
              {"address", std::to_string(index) + " High Street"},
              {"estimated_value", 250000.0 + (index % 40) * 125000.0},
              {"stage", kPreconBenchStages[index % 5]},
              {"origin", "manual_client"},
              {"lead_notes", index % 4 ? Json("Spoke to the client; a hot prospect for the spring") : Json(nullptr)},
              {"lead_contact_name", "Contact " + std::to_string(index)},
              {"lead_contact_email", "contact" + std::to_string(index) + "@example.com"},
              {"next_action", "Call back"},
              {"updated_at", "2026-03-0" + std::to_string(1 + index % 9) + "T09:30:00.000000+00:00"}};
    if (index % 3 != 0) {
        // Month and day both follow from the last digit of the index, so there are just ten
        // different dates and many leads share one. Index 7 gives 2026-06-17. Each third row has
        // no such key at all.
        lead["expected_tender_at"] = "2026-0" + std::to_string(4 + index % 5) + "-1" + std::to_string(index % 10) + "T12:00:00+00:00";
    }
    if (index % 5 == 0) {
        lead["expected_start"] = "2026-09-01";
    }
    return lead;
}

// Builds one tender row with its whole lead embedded. The opportunity id is the id of the lead
// with the same index, so the link, the embedded lead and the separate lead row agree.
Json preconBenchTender(int index) {
    Json tender{{"id", preconBenchUuid(2, index)},
                {"opportunity_id", preconBenchUuid(1, index)},
                {"tender_name", "Tender " + std::to_string(index)},
                {"status", kPreconBenchStatuses[index % 6]},
                {"tender_value", 500000.0 + index * 10.5},
                {"tender_margin", 0.08},
                {"progress", 0.4 + (index % 5) * 0.1},
                {"tender_return_at", "2026-05-1" + std::to_string(index % 10) + "T12:00:00+00:00"},
                {"bid_gate_status", index % 2 ? "approved" : "pending"},
                {"lead_estimator_name", "Estimator " + std::to_string(index % 12)},
                {"team_member_count", index % 6},
                {"initial_site_visit_status", index % 3 ? "completed" : "pending"},
                {"workflow_exceptions", Json{{"step:isv:status", "na"}, {"step:isv:note", "Client supplied"}, {"bid_decision_pack", "sent"}}},
                {"intelligence_opportunities", preconBenchLead(index)}};
    // Position 2 in the status list is "submitted", so exactly those tenders carry a submission
    // time. Reordering the list means changing this test.
    if (index % 6 == 2) {
        tender["submitted_at"] = "2026-05-10T16:00:00+00:00";
    }
    return tender;
}

// The answers are kept as text so that each timed load has to start by parsing them.
struct PreconBenchAnswers {
    std::string tenders;
    std::string leads;
};

// Each lead ends up in both texts, once inside its tender and once as a row of its own. Building
// and writing the JSON takes place before any timing.
PreconBenchAnswers preconBenchAnswers(int count) {
    Json tenders = Json::array();
    Json leads = Json::array();
    for (int index = 0; index < count; ++index) {
        tenders.push_back(preconBenchTender(index));
        leads.push_back(preconBenchLead(index));
    }
    return {tenders.dump(), leads.dump()};
}

// Sorts the separate run times and returns the middle one: the fourth of seven, the third of five.
// It needs at least one repetition, as at() throws on an empty list.
double preconBenchMedianMs(int repetitions, const std::function<void()>& measured) {
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        const auto start = PreconBenchClock::now();
        measured();
        times.push_back(std::chrono::duration<double, std::milli>(PreconBenchClock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

// Runs the whole load once, from text to search count. The records and parsed JSON are destroyed
// before it returns, so the caller's timing includes freeing them.
void loadRecords(const PreconBenchAnswers& answers, const DateTime& now) {
    const Json tenderRows = Json::parse(answers.tenders);
    const Json leadRows = Json::parse(answers.leads);
    std::vector<TenderRecord> tenders;
    tenders.reserve(tenderRows.size());
    for (const Json& row : tenderRows) {
        tenders.push_back(tenderFromDatabase(row, now));
    }
    LeadMaps maps;
    QList<IntelligenceOpportunity> leads;
    leads.reserve(qsizetype(leadRows.size()));
    for (const Json& row : leadRows) {
        const ManualLead read = manualLeadFromDatabase(row, now);
        // Each lead also adds its part to the shared maps. The sort and the search below read
        // those maps, so this loop must finish before either begins.
        read.applyTo(maps);
        leads.append(read.lead);
    }
    std::sort(leads.begin(), leads.end(), [&maps](const IntelligenceOpportunity& a, const IntelligenceOpportunity& b) {
        // The comparison returns a signed result, and testing it for below zero makes equal leads
        // compare as not less, which std::sort requires. Equal leads may end up in any order; the
        // count below does not depend on it.
        return compareLeadsByTenderReceipt(a, b, maps) < 0;
    });
    const LeadJournal journal;
    const LeadContext context{maps, journal, now};
    int found = 0;
    for (const IntelligenceOpportunity& lead : leads) {
        // The search text is built anew for each lead, so that cost is part of the measure. The
        // match is case-sensitive.
        found += leadSearchText(lead, context).contains(QStringLiteral("hot")) ? 1 : 0;
    }
    benchmark::DoNotOptimize(tenders.size());
    benchmark::DoNotOptimize(found);
}

void preconstructionRecordsAtTwoSizes(benchmark::State& state) {
    // A fixed present moment, so the mapping gets the same input whatever day the benchmark runs.
    const DateTime now = DateTime::fromDate(QDate(2026, 4, 1));
    const PreconBenchAnswers small = preconBenchAnswers(500);
    const PreconBenchAnswers large = preconBenchAnswers(5000);
    for (auto _ : state) {
        const double smallMs = preconBenchMedianMs(7, [&] { loadRecords(small, now); });
        const double largeMs = preconBenchMedianMs(5, [&] { loadRecords(large, now); });
        // Parses the same two large texts that loadRecords parses and also frees the results
        // inside the timing. A load of 120 ms over a parse of 80 ms gives a ratio of 1.5, meaning
        // that mapping, sorting and searching add half the parse time again.
        const double parseMs = preconBenchMedianMs(5, [&] {
            const Json tenders = Json::parse(large.tenders);
            const Json leads = Json::parse(large.leads);
            benchmark::DoNotOptimize(tenders.size() + leads.size());
        });
        state.counters["records_500_ms"] = smallMs;
        state.counters["records_5000_ms"] = largeMs;
        state.counters["parse_5000_ms"] = parseMs;
        state.counters["ratio"] = largeMs / parseMs;
        state.counters["growth"] = largeMs / smallMs;
    }
}

} // namespace

// The loop body runs once, since the medians already repeat the work, and the counters hold that
// one pass.
BENCHMARK(preconstructionRecordsAtTwoSizes)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
