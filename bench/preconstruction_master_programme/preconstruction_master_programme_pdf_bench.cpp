// The pre-construction master programme document of n tenders (eight estimators and some
// unallocated, bars over the ten weeks), against the same 300 rows' eight texts laid out as one
// bare core/pdf table flowing over A3 landscape pages. Counters:
//   programme_<n>_ms   the document of n tenders (median)
//   bare_300_ms        the bare table of the 300 rows (median)
//   growth             300 tenders / 30 (linear: about 10)
//   ratio              300 tenders / the bare table of them
#include "features/preconstruction/data/preconstruction_master_programme_pdf_service.h"

#include "core/async/run_to_completion.h"
#include "core/pdf/pdf.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

using namespace corvane;
using namespace corvane::preconstruction;

namespace {

using ProgrammePdfBenchClock = std::chrono::steady_clock;

// Builds rows from the index alone. The first 30 of the 300 rows are the same as the 30-row set,
// so the two documents differ in length and not in the kind of row.
QList<PreconstructionProgrammeRow> programmeBenchRows(int count) {
    QList<PreconstructionProgrammeRow> rows;
    for (int index = 0; index < count; ++index) {
        PreconstructionProgrammeRow row;
        row.id = QStringLiteral("t%1").arg(index);
        row.tenderName = QStringLiteral("Tender %1 for the %2 scheme").arg(index).arg(index % 7 ? "offices" : "school");
        row.scopeSummary = QStringLiteral("Design and build, phase %1").arg(index % 4 + 1);
        row.statusLabel = index % 3 ? QStringLiteral("Estimating") : QStringLiteral("Tender received");
        row.tenderValue = 250000.0 + (index % 40) * 175000.0;
        // Each ninth row stays without an estimator: 4 of 30 rows and 34 of 300. The bare table
        // prints those as Unallocated.
        if (index % 9 != 0) {
            row.leadEstimator = QStringLiteral("Estimator %1").arg(index % 8);
        }
        // 13 and 90 share no factor, so any 90 consecutive rows cover each day from 16 March to 13
        // June 2026 once. Row 7 gives 91 % 90 = 1, which is 17 March.
        row.tenderReturnAt = QDateTime(QDate(2026, 3, 16).addDays((index * 13) % 90), QTime(12, 0));
        // The span from receipt to return equals durationWeeks on the next line; row 11 is
        // received 84 days before its return and lasts 12 weeks. Keep the two expressions in step.
        row.receivedAt = row.tenderReturnAt.addDays(-7 * (1 + index % 12));
        row.durationWeeks = 1 + index % 12;
        if (index % 5 == 0) {
            row.proposedStartDate = QDate(2026, 9, 1);
        }
        rows.append(row);
    }
    return rows;
}

// Starts the build and waits for it with a limit of 120 seconds. The service is made afresh per
// call, so its construction is timed too. The fixed date and time passed in keep the input
// independent of the day of the run.
QByteArray programmeBenchDocument(const QList<PreconstructionProgrammeRow>& rows) {
    PreconstructionMasterProgrammePdfService service;
    return async::runToCompletion(service.build(std::nullopt, QStringLiteral("Harbour Build Ltd"), rows,
                                                QDateTime(QDate(2026, 3, 18), QTime(9, 0))),
                                  std::chrono::seconds(120));
}

QByteArray programmeBenchBareTable(const QList<PreconstructionProgrammeRow>& rows) {
    using namespace corvane::pdf;
    std::vector<Sizing> columns;
    // One width for each of the eight values listed in the row loop, in the same order.
    for (double width : {180.0, 66.0, 82.0, 72.0, 36.0, 39.0, 35.0, 35.0}) {
        columns.push_back(Sizing::fixed(width));
    }
    std::vector<TableRow> body;
    const TextStyle style = TextStyle{}.withSize(6.7);
    for (const PreconstructionProgrammeRow& row : rows) {
        TableRow line;
        // The braced list works only while its entries are all QString; a bare literal among them
        // would not compile. The line break in the first entry puts the scope under the tender
        // name, which is why cells are allowed two lines.
        for (const QString& value :
             {row.tenderName + QLatin1Char('\n') + row.scopeSummary, row.statusLabel,
              PreconstructionMasterProgrammePdfService::programmePdfMoney(row.tenderValue),
              row.leadEstimator.value_or(QStringLiteral("Unallocated")), QString::number(row.durationWeeks) + u'w',
              row.tenderReturnAt.date().toString(QStringLiteral("dd/MM/yy")), QStringLiteral("Not set"),
              QStringLiteral("Not set")}) {
            line.cells.push_back(text(value, style, TextOptions{.maxLines = 2}));
        }
        body.push_back(std::move(line));
    }
    FlowSection section;
    section.format = PageFormat::a3().landscape().withMargins(24, 20, 24, 18);
    section.body.push_back(table(std::move(columns), std::nullopt, std::move(body)));
    Document document;
    document.addSection(std::move(section));
    return document.build();
}

// Times each run separately and returns the middle one, so a single slow run, such as a first one
// that loads something, does not set the result. Five runs give the third smallest; an even count
// gives the upper of the middle two. Zero repetitions would make at() throw.
double programmeBenchMedianMs(int repetitions, const std::function<void()>& measured) {
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        const auto start = ProgrammePdfBenchClock::now();
        measured();
        times.push_back(std::chrono::duration<double, std::milli>(ProgrammePdfBenchClock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

void preconstructionProgrammeDocuments(benchmark::State& state) {
    const QList<PreconstructionProgrammeRow> few = programmeBenchRows(30);
    const QList<PreconstructionProgrammeRow> many = programmeBenchRows(300);
    for (auto _ : state) {
        // The small document goes first and with more repetitions, so one-off start-up costs land
        // in one of its five runs and drop out of the median.
        const double fewMs = programmeBenchMedianMs(5, [&] { benchmark::DoNotOptimize(programmeBenchDocument(few).size()); });
        const double manyMs = programmeBenchMedianMs(3, [&] { benchmark::DoNotOptimize(programmeBenchDocument(many).size()); });
        const double bareMs = programmeBenchMedianMs(3, [&] { benchmark::DoNotOptimize(programmeBenchBareTable(many).size()); });
        state.counters["programme_30_ms"] = fewMs;
        state.counters["programme_300_ms"] = manyMs;
        state.counters["bare_300_ms"] = bareMs;
        state.counters["growth"] = manyMs / fewMs;
        state.counters["ratio"] = manyMs / bareMs;
    }
}

} // namespace

// A single iteration is enough because the repeats happen inside the median helper. The counters
// are assigned, not added up, so further iterations would merely overwrite them.
BENCHMARK(preconstructionProgrammeDocuments)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // A platform chosen by the caller is kept; offscreen is the fallback. The choice has to be
    // made before the application is constructed, because Qt reads the variable then.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
