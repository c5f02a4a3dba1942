// The cost of exact statement figures as a multiple of the cheapest possible reading: each money
// text parsed as a double and summed ("totals_ratio", "summary_ratio"), and the time per line at
// each size, which stays flat while the growth is linear.
#include "core/json/json.h"
#include "core/text/number_text.h"
#include "features/commercial/domain/commercial_statement_summary.h"
#include "features/commercial/domain/statement_figures.h"
#include "features/commercial/domain/statement_money.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

using namespace corvane;

namespace {

// Amounts are kept as the text a user would type, because reading that text is part of the cost
// being measured.
struct TextLine {
    QString status;
    QString clientStatus;
    QString omit;
    QString add;
};

std::vector<TextLine> textLines(int count) {
    const char* statuses[] = {"Approved", "Pending", "agreed", "Rejected", "Needs clarification"};
    const char* clientStatuses[] = {"", "", "Approved", "", "Disputed"};
    const char* amounts[] = {"12 x 450", "1,234.56", "£250.50", "200 + 350", "0.10"};
    std::vector<TextLine> lines;
    for (int i = 0; i < count; ++i) {
        lines.push_back({QString::fromUtf8(statuses[i % 5]), QString::fromUtf8(clientStatuses[i % 5]),
                         i % 3 == 0 ? QString::fromUtf8(amounts[(i + 2) % 5]) : QString(),
                         QString::fromUtf8(amounts[i % 5])});
    }
    return lines;
}

Json documentOf(const std::vector<TextLine>& lines) {
    Json provisional = Json::array();
    Json variations = Json::array();
    for (size_t i = 0; i < lines.size(); ++i) {
        Json line = {
            {"status", lines[i].status.toStdString()},
            {"client_status", lines[i].clientStatus.toStdString()},
            {"omit", lines[i].omit.toStdString()},
            {"add", lines[i].add.toStdString()},
            {"client_responded_at",
             QStringLiteral("2026-03-04T10:%1:00Z").arg(i % 60, 2, 10, QLatin1Char('0')).toStdString()}};
        (i % 4 == 0 ? provisional : variations).push_back(std::move(line));
    }
    // The rate is the same 20 that the totals path parses from text, so both paths work with one
    // VAT rate.
    return {{"provisional_sums", provisional}, {"variations", variations}, {"vat_rate", "20"}};
}

void statementFigures(benchmark::State& state) {
    const int count = int(state.range(0));
    // Lines, document and project are all prepared before the loop, so none of the three times
    // includes building them.
    const std::vector<TextLine> lines = textLines(count);
    const std::optional<Json> document = documentOf(lines);
    projects::Project project;
    project.purchaseOrderValue = qint64(250000);
    using Clock = std::chrono::steady_clock;
    Clock::duration floorTime{}, totalsTime{}, summaryTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        double floor = 0;
        for (const TextLine& line : lines) {
            // A text without a decimal value counts as 0, so this sum is no statement total. It
            // only stands for the least work that reading every amount can take.
            floor += text::parseDecimal(line.omit).value_or(0) + text::parseDecimal(line.add).value_or(0);
        }
        benchmark::DoNotOptimize(floor);
        const auto totalsStart = Clock::now();
        // The vector is filled anew in each iteration, so its allocation and the reading of every
        // line belong to the totals time.
        std::vector<commercial::LineFigures> figures;
        figures.reserve(lines.size());
        for (const TextLine& line : lines) {
            figures.push_back(
                commercial::pageLineFigures(line.status, line.clientStatus, line.omit, line.add));
        }
        // All the line figures go into the section totals and into both movements, without the
        // split by section that the document has. Designated initialisers must follow the order in
        // which the struct declares its members.
        const commercial::CommercialTotals totals{
            .contractSum = commercial::contractSum(project),
            .provisionalTotals = commercial::SectionTotals::from(figures),
            .vatRate = commercial::parseMoney(QStringLiteral("20")),
            .pendingMovement = commercial::pendingMovement(figures),
            .approvedMovement = commercial::approvedMovement(figures),
        };
        benchmark::DoNotOptimize(totals.grossTotal());
        const auto summaryStart = Clock::now();
        // This path starts from the JSON document, so its time includes getting the lines out of
        // it, whereas the totals path reads the prepared strings directly.
        const commercial::CommercialStatementSummary summary =
            commercial::CommercialStatementSummary::fromProjectAndJson(project, document);
        benchmark::DoNotOptimize(summary.potentialFinalAccount());
        const auto done = Clock::now();
        // Each clock reading ends one part and begins the next, so the three sums cover the floor,
        // the totals and the summary without overlapping.
        floorTime += totalsStart - start;
        totalsTime += summaryStart - totalsStart;
        summaryTime += done - summaryStart;
    }
    const double iterations = double(state.iterations());
    // Divides by the iterations and then by the lines: 2 ms over 10 iterations of 100 lines is
    // 2,000 ns per line.
    const auto nanosPerLine = [&](Clock::duration time) {
        return std::chrono::duration<double, std::nano>(time).count() / iterations / count;
    };
    state.counters["floor_ns_per_line"] = nanosPerLine(floorTime);
    state.counters["totals_ns_per_line"] = nanosPerLine(totalsTime);
    state.counters["summary_ns_per_line"] = nanosPerLine(summaryTime);
    // Both ratios divide by the floor time of the same iterations, so the averaging cancels out.
    state.counters["totals_ratio"] = double(totalsTime.count()) / double(floorTime.count());
    state.counters["summary_ratio"] = double(summaryTime.count()) / double(floorTime.count());
}
// Each size is ten times the one before, so growth faster than linear shows up as a rising time
// per line. No iteration count is fixed, which leaves the choice to the library.
BENCHMARK(statementFigures)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
