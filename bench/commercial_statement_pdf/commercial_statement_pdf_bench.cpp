// Building the issued financial statement of 20, 200 and 2,000 variation lines against the floor:
// the bare engine laying out one plain table of the same rows and texts on the same pages.
// "ratio" is the statements' summed time over the floors' summed time; "growth" is the 2,000-line
// statement over the 200-line one, about 10 when the build grows linearly.
#include "core/pdf/pdf.h"
#include "features/commercial/domain/commercial_journal_texts.h"
#include "features/commercial/domain/statement_figures.h"
#include "features/commercial/domain/statement_money.h"
#include "features/commercial/presentation/pdf/commercial_statement_pdf.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace corvane;
using namespace corvane::commercial;

namespace {

using BenchClock = std::chrono::steady_clock;

projects::Project benchProject() {
    projects::Project project;
    project.id = QStringLiteral("p1");
    project.projectName = QStringLiteral("Riverside Depot");
    project.clientName = QStringLiteral("Harbour Estates");
    project.purchaseOrderValue = 250000.0;
    return project;
}

// Builds the statement through fromJson, as a stored document would be read, so the line objects
// come from the model's own reader. Ids start at 1, and the four statuses repeat in turn.
CommercialStatement benchStatement(int lines) {
    Json variations = Json::array();
    const char* statuses[] = {"Approved", "Pending", "Rejected", "Client review"};
    for (int index = 0; index < lines; ++index) {
        // The money sits in "add" alone, with the rate left blank: index 7 gives "107.50".
        variations.push_back(Json{{"id", index + 1},
                                  {"item", "V" + std::to_string(index + 1)},
                                  {"description", "Variation " + std::to_string(index) + ": additional works instructed on site"},
                                  {"requested_by", "Site manager"},
                                  {"requested_date", "03/04/26"},
                                  {"quantity", "1"},
                                  {"unit", "item"},
                                  {"rate", ""},
                                  {"add", std::to_string(100 + index) + ".50"},
                                  {"status", statuses[index % 4]},
                                  {"comments", "Priced from the framework schedule."}});
    }
    return CommercialStatement::fromJson(Json{{"vat_rate", "20"}, {"variations", variations}});
}

// Lays out the statement's variation lines as a single table. It calls the same text helpers for
// description, money, status and comments, so the floor also pays for making the texts, and the
// ratio measures what the issued document adds around them.
QByteArray floorDocument(const CommercialStatement& statement) {
    // A text that is blank after trimming is drawn as "-", so an empty field still lays out a
    // glyph; any other text goes in untrimmed.
    const auto cell = [](const QString& text) {
        return pdf::paddingBox(pdf::text(text.trimmed().isEmpty() ? QStringLiteral("-") : text, pdf::TextStyle{.size = 7.5}),
                               QMarginsF(4, 4, 4, 4));
    };
    std::vector<pdf::TableRow> rows;
    for (const std::shared_ptr<CommercialLine>& line : statement.variations) {
        pdf::TableRow row;
        // Ten cells, in the order of the ten column shares below. Adding or removing one means
        // changing both lists.
        row.cells = {cell(line->item), cell(descriptionWithRequest(*line, true)), cell(line->bqRef), cell(line->quantity),
                     cell(line->unit), cell(moneyText(parseMoney(line->rate))), cell(moneyText(parseMoney(line->omit))),
                     cell(moneyText(parseMoney(line->add))), cell(commercialLineStatus(line->status, line->clientStatus)),
                     cell(commentsWithClientResponse(*line))};
        rows.push_back(std::move(row));
    }
    std::vector<pdf::Sizing> columns;
    for (double share : {0.55, 2.2, 0.8, 0.6, 0.7, 0.9, 0.9, 0.9, 1.1, 1.8}) {
        columns.push_back(pdf::Sizing::flex(share));
    }
    pdf::FlowSection section;
    section.format = pdf::PageFormat::a4().landscape().withMargins(22);
    section.body = {pdf::table(std::move(columns), std::nullopt, std::move(rows))};
    pdf::Document document(QStringLiteral("Floor"));
    // The section is moved into the document, so everything it holds must be set before this call.
    document.addSection(std::move(section));
    return document.build();
}

// Times one call of build and returns milliseconds. The clock is read again before the bytes are
// destroyed, so freeing the document is not counted.
template <typename Build> double milliseconds(Build build) {
    const auto started = BenchClock::now();
    const QByteArray bytes = build();
    benchmark::DoNotOptimize(bytes.constData());
    return std::chrono::duration<double, std::milli>(BenchClock::now() - started).count();
}

void BM_CommercialStatementPdf(benchmark::State& state) {
    const projects::Project project = benchProject();
    const programme::ProgrammeTitleDefaults defaults;
    const int sizes[] = {20, 200, 2000};
    std::vector<CommercialStatement> statements;
    for (int size : sizes) {
        statements.push_back(benchStatement(size));
    }
    // The returned time is dropped, so the cost of first use stays out of the 20-line figure,
    // which is small enough to be distorted by it.
    milliseconds([&] { return buildCommercialStatementPdf(false, defaults, project, statements[0]); }); // loads the fonts
    // Slots follow the order of sizes: 0 is 20 lines, 1 is 200 and 2 is 2,000.
    double document[3] = {};
    double floor[3] = {};
    for (auto _ : state) {
        for (size_t index = 0; index < statements.size(); ++index) {
            // Each statement is built right before its floor, so both sides of a pair run under
            // similar conditions.
            document[index] += milliseconds([&] { return buildCommercialStatementPdf(false, defaults, project, statements[index]); });
            floor[index] += milliseconds([&] { return floorDocument(statements[index]); });
        }
    }
    double documents = 0;
    double floors = 0;
    for (size_t index = 0; index < statements.size(); ++index) {
        state.counters["lines_" + std::to_string(sizes[index]) + "_ms"] = document[index] / double(state.iterations());
        state.counters["floor_" + std::to_string(sizes[index]) + "_ms"] = floor[index] / double(state.iterations());
        // Summing before dividing weights the ratio towards the slow sizes. With documents of 4,
        // 20 and 200 ms over floors of 1, 10 and 100 ms it is 224 / 111, about 2.0, although the
        // smallest pair alone gives 4.
        documents += document[index];
        floors += floor[index];
    }
    state.counters["ratio"] = documents / floors;
    // Relies on the slot order: 2,000 lines over 200. The iteration count cancels, as both are
    // sums over the same passes.
    state.counters["growth"] = document[2] / document[1];
}
// One iteration already covers all three sizes, so the sums equal the single measurements.
BENCHMARK(BM_CommercialStatementPdf)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Must come before the application object, which picks its platform plugin on construction;
    // offscreen lets the benchmark run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's font handling needs a QGuiApplication, which BENCHMARK_MAIN would not create. Qt takes
    // the arguments it knows out of argv first and leaves the rest for the benchmark library.
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
