// Building the portfolio management report for 500 and 5,000 period tenders against the floor:
// the bare engine laying out one plain table of the same register rows on landscape pages.
// "ratio" is the reports' summed time over the floors' summed time; "growth" is the 5,000-tender
// report over the 500-tender one, about 10 when the build grows linearly.
#include "core/pdf/pdf.h"
#include "features/reports/data/portfolio_pdf/preconstruction_report_figures.h"
#include "features/reports/data/portfolio_pdf/preconstruction_report_pdf_service.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace corvane;
using namespace corvane::reports;

namespace {

using BenchClock = std::chrono::steady_clock;
using preconstruction::PreconstructionReportOptions;
using preconstruction::PreconstructionTenderSummary;

// The period is the calendar year in which benchTenders puts each return date, so the two must be
// changed together. The twelve phasing values add up to 100.
PreconstructionReportOptions benchOptions() {
    PreconstructionReportOptions options;
    options.companyName = QStringLiteral("Harbour Build Ltd");
    options.periodStart = QDate(2025, 1, 1);
    options.periodEnd = QDate(2025, 12, 31);
    options.turnoverTarget = 26000000;
    options.grossMarginTarget = 19;
    options.monthlyPhasing = {7, 7, 9, 8, 9, 9, 8, 5, 10, 10, 10, 8};
    return options;
}

// Makes a register that depends only on the count. Each row gets an estimator, which floorDocument
// relies on when it dereferences that field.
QList<PreconstructionTenderSummary> benchTenders(int count) {
    const char* statuses[] = {"estimating", "submitted", "won", "lost", "received", "withdrawn"};
    QList<PreconstructionTenderSummary> tenders;
    for (int index = 0; index < count; ++index) {
        PreconstructionTenderSummary tender;
        tender.id = QString::number(index);
        tender.name = QStringLiteral("Tender %1 refurbishment and extension").arg(index);
        tender.client = QStringLiteral("Client %1").arg(index % 40);
        // The multiplier scatters the values: index 300 gives 2,375,700, which wraps to 375,700
        // and makes 415,700. The product is an int, so indexes must stay at or below 271,181.
        tender.value = 40000 + (index * 7919) % 2000000;
        tender.status = QString::fromLatin1(statuses[index % 6]);
        tender.returnDate = DateTime::fromDate(QDate(2025, 1, 1).addDays(index % 365));
        tender.estimator = QStringLiteral("Estimator %1").arg(index % 12);
        tender.workstream = QStringLiteral("Workstream %1").arg(index % 9);
        tender.region = QStringLiteral("Region %1").arg(index % 5);
        tender.tenderMargin = 8 + index % 10;
        tenders.append(tender);
    }
    return tenders;
}

// Lays out the same rows with the bare engine. The text formatting and cell building happen in
// here too, so they count towards the floor's time as well as the layout.
QByteArray floorDocument(const QList<PreconstructionTenderSummary>& tenders) {
    using namespace report_figures;
    const auto cell = [](const QString& text) {
        return pdf::paddingBox(pdf::text(text, pdf::TextStyle{.size = 7}), QMarginsF(3, 2, 3, 2));
    };
    std::vector<pdf::TableRow> rows;
    for (const PreconstructionTenderSummary& tender : tenders) {
        pdf::TableRow row;
        // Eleven cells, matching the eleven flexible columns made below; add or remove a column in
        // both places.
        row.cells = {cell(tender.name),
                     cell(tender.client),
                     cell(shortDate(tender.returnDate)),
                     cell(statusLabel(tender.status)),
                     cell(money(tender.value)),
                     cell(oneDecimal(tender.tenderMargin)),
                     cell(*tender.estimator),
                     cell(tender.workstream),
                     cell(tender.region),
                     cell(label(tender.bidGateStatus)),
                     cell(QStringLiteral("-"))};
        rows.push_back(std::move(row));
    }
    std::vector<pdf::Sizing> columns(11, pdf::Sizing::flex());
    pdf::FlowSection section;
    section.format = pdf::PageFormat::a4().landscape().withMargins(30, 30, 30, 28);
    section.body = {pdf::table(std::move(columns), std::nullopt, std::move(rows))};
    pdf::Document document(QStringLiteral("Floor"));
    document.addSection(std::move(section));
    return document.build();
}

// Runs the build once and stops the clock while the bytes still exist, so freeing them is left
// out. The result has to convert to QByteArray, and handing its data pointer to DoNotOptimize
// keeps the work from being dropped.
template <typename Build> double milliseconds(Build build) {
    const auto started = BenchClock::now();
    const QByteArray bytes = build();
    benchmark::DoNotOptimize(bytes.constData());
    return std::chrono::duration<double, std::milli>(BenchClock::now() - started).count();
}

// The registers are made before the timed loop. Position in sizes, registers and the three total
// arrays is the same index, 0 for 500 tenders and 1 for 5,000.
void BM_PortfolioReportPdf(benchmark::State& state) {
    const PreconstructionReportOptions options = benchOptions();
    const int sizes[] = {500, 5000};
    std::vector<QList<PreconstructionTenderSummary>> registers;
    for (int size : sizes) {
        registers.push_back(benchTenders(size));
    }
    // The result is thrown away. Without this run the one-off font loading would fall on the first
    // 500-tender report, raising the ratio and lowering the growth.
    milliseconds([&] {
        return PreconstructionReportPdfService::buildNow({}, options, {}, registers[0]);
    }); // loads the fonts
    double document[2] = {};
    double floor[2] = {};
    double figures[2] = {};
    for (auto _ : state) {
        for (size_t index = 0; index < registers.size(); ++index) {
            document[index] += milliseconds(
                [&] { return PreconstructionReportPdfService::buildNow({}, options, {}, registers[index]); });
            floor[index] += milliseconds([&] { return floorDocument(registers[index]); });
            // Takes the same arguments as the report build, but times the computation of the
            // figures alone.
            figures[index] += milliseconds([&] {
                const report_figures::Figures f =
                    report_figures::computeFigures({}, options, {}, registers[index]);
                // Turning one figure into bytes gives milliseconds the type it needs and makes the
                // computed result used.
                return QByteArray::number(f.opportunityValue);
            });
        }
    }
    // Summing before dividing weights the ratio by time, so the large size counts most. Reports of
    // 40 and 400 ms over floors of 20 and 250 ms give 440 / 270, about 1.63, not the 1.8 that
    // averaging the two ratios would give.
    double documents = 0;
    double floors = 0;
    for (size_t index = 0; index < registers.size(); ++index) {
        state.counters["tenders_" + std::to_string(sizes[index]) + "_ms"] =
            document[index] / double(state.iterations());
        state.counters["floor_" + std::to_string(sizes[index]) + "_ms"] =
            floor[index] / double(state.iterations());
        state.counters["figures_" + std::to_string(sizes[index]) + "_ms"] =
            figures[index] / double(state.iterations());
        documents += document[index];
        floors += floor[index];
    }
    state.counters["ratio"] = documents / floors;
    state.counters["growth"] = document[1] / document[0];
}
// One iteration means each counter rests on a single build of each size, with no median to smooth
// it.
BENCHMARK(BM_PortfolioReportPdf)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Set before the application object is constructed, since Qt picks its platform plugin there.
    // This replaces any value already in the environment, so the run needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
