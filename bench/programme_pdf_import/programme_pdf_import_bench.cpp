// The programme PDF import against the floor of reading the same pages' text: a generated
// programme of 2,000 activities on about 40 pages, imported in full (both readings, the words'
// boxes, the parses) and read with QtPdf's page text alone. `ratio` is import / bare text.
#include "core/async/run_to_completion.h"
#include "core/platform/pdf_text/qt_pdf_text_reader.h"
#include "features/programme/data/programme_pdf_import_service.h"
#include "support/programme_pdf/sample_programme_pdf.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPdfDocument>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// The document is generated on the first call and kept for the whole run, so both readings get the
// same bytes. main makes that first call before the benchmarks start, which keeps the generating
// out of the import's time.
const QByteArray& programme() {
    static const QByteArray pdf = corvane::testing::programmePdf(corvane::testing::generatedProgrammeRows(2000), 0, 7, false);
    return pdf;
}

// The import is asynchronous, so it is driven to its end here; timing extract alone could stop the
// clock before the tasks exist.
qsizetype importAll() {
    const auto tasks = corvane::async::runToCompletion(
        corvane::programme::ProgrammePdfImportService::extract(programme(), QStringLiteral("programme.pdf"), "bench"),
        std::chrono::minutes(10));
    return tasks.size();
}

qsizetype bareText() {
    // The buffer is declared before the document so that it is destroyed after it, because
    // QPdfDocument reads its pages from the device while it is in use.
    QBuffer buffer;
    buffer.setData(programme());
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    qsizetype characters = 0;
    for (int page = 0; page < document.pageCount(); ++page) {
        characters += document.getAllText(page).text().size();
    }
    return characters;
}

void BM_ImportToBareTextRatio(benchmark::State& state) {
    Clock::duration imported{}, bare{};
    qsizetype tasks = 0;
    for (auto _ : state) {
        auto began = Clock::now();
        tasks = importAll();
        imported += Clock::now() - began;
        began = Clock::now();
        benchmark::DoNotOptimize(bareText());
        bare += Clock::now() - began;
    }
    state.counters["import_ms"] = std::chrono::duration<double, std::milli>(imported).count() / double(state.iterations());
    state.counters["bare_text_ms"] = std::chrono::duration<double, std::milli>(bare).count() / double(state.iterations());
    // The number of tasks found stands beside the times, so a fast import that lost rows shows up
    // as a count far from 2,000.
    state.counters["tasks"] = double(tasks);
    state.counters["ratio"] = double(imported.count()) / double(bare.count());
}

} // namespace

// With one iteration the ratio rests on a single import and a single bare reading.
BENCHMARK(BM_ImportToBareTextRatio)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    programme();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
