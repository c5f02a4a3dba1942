// Building the Design Management Register of 250, 1,000 and 4,000 records, each with long notes
// (so every record block runs to continued pieces), against the floor: the bare engine laying out
// one plain table of the same cell texts on the same pages. "ratio" is the registers' summed time
// over the floors' summed time; "growth" is the 4,000-record register over the 1,000-record one,
// about 4 when the build grows in line with the records.
#include "core/pdf/pdf.h"
#include "features/design/domain/design_record.h"
#include "features/design_review/data/design_register_pdf_service.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace corvane;
using namespace corvane::design;

namespace {

using BenchClock = std::chrono::steady_clock;

// The id matches the projectId that benchRecords writes into every record, so the two have to
// change together.
projects::Project benchProject() {
    projects::Project project;
    project.id = QStringLiteral("p1");
    project.projectName = QStringLiteral("Quayside Library");
    project.jobNumber = QStringLiteral("J-2201");
    return project;
}

// Every field is derived from the index, so repeated runs lay out the same register and a larger
// register begins with the records of a smaller one. The stage and status lists must not be empty,
// because their sizes serve as divisors.
QList<DesignRecord> benchRecords(int count) {
    const QList<DesignStage> stages = allDesignStages();
    const QList<DesignRecordStatus> statuses = allDesignRecordStatuses();
    QString notes;
    // Fourteen lines of about 80 characters give each record some 1,100 characters of notes.
    for (int line = 0; line < 14; ++line) {
        notes += QStringLiteral(
                     "Comment %1: coordination of services through the riser agreed with the engineer.\n")
                     .arg(line);
    }
    QList<DesignRecord> records;
    for (int index = 0; index < count; ++index) {
        DesignRecord record;
        record.id = QStringLiteral("r-%1").arg(index);
        record.projectId = QStringLiteral("p1");
        record.title = QStringLiteral("Deliverable %1 – façade and structure interface").arg(index);
        record.kind = DesignRecordKind::Deliverable;
        record.owner = QStringLiteral("Engineer %1").arg(index % 17);
        record.reference = QStringLiteral("DR-%1").arg(index);
        record.revision = QStringLiteral("P%1").arg(index % 5);
        // Records 0, 9, 18 and so on keep the stage of a fresh DesignRecord, so the build by stage
        // also meets records that were given none.
        if (index % 9 != 0) {
            record.ribaStage = stages[index % stages.size()];
        }
        record.status = statuses[index % statuses.size()];
        // Dates run over 400 days: record 399 falls on 9 February 2026 and record 400 is back at 6
        // January 2025.
        record.dueDate = QDate(2025, 1, 6).addDays(index % 400);
        // Every seventh record repeats the long notes here, which is the only way they reach a
        // cell of the floor table.
        record.currentUpdate =
            index % 7 == 0 ? notes : QStringLiteral("Awaiting comments from the structural engineer.");
        record.notes = notes;
        records << record;
    }
    return records;
}

QByteArray floorDocument(const QList<DesignRecord>& records) {
    // An empty text becomes a dash, so a record without a due date still fills its cell.
    const auto cell = [](const QString& text) {
        return pdf::paddingBox(
            pdf::text(text.isEmpty() ? QStringLiteral("-") : text, pdf::TextStyle{.size = 8}),
            QMarginsF(7, 5, 7, 5));
    };
    std::vector<pdf::TableRow> rows;
    int number = 0;
    for (const DesignRecord& record : records) {
        pdf::TableRow row;
        row.cells = {
            cell(QString::number(++number)),
            cell(record.title + QLatin1Char('\n') + designRecordKindLabel(record.kind)),
            cell(record.owner),
            cell(record.reference + QLatin1Char(' ') + record.revision),
            cell(record.dueDate ? record.dueDate->toString(QStringLiteral("dd/MM/yyyy")) : QString()),
            cell(designRecordStatusLabel(record.status)),
            cell(record.currentUpdate)};
        rows.push_back(std::move(row));
    }
    std::vector<pdf::Sizing> columns;
    // The seven shares pair by position with the seven cells of each row above, so a new cell
    // needs a share here too.
    for (double share : {0.5, 3.4, 1.5, 1.5, 1.0, 1.2, 2.8}) {
        columns.push_back(pdf::Sizing::flex(share));
    }
    pdf::FlowSection section;
    section.format = pdf::PageFormat::a4().landscape().withMargins(28);
    section.body = {pdf::table(std::move(columns), std::nullopt, std::move(rows))};
    pdf::Document document(QStringLiteral("Floor"));
    document.addSection(std::move(section));
    return document.build();
}

// Takes the second clock reading while the bytes are still alive, so releasing the document is not
// counted. DoNotOptimize keeps the compiler from dropping a result that nobody reads.
template <typename Build> double milliseconds(Build build) {
    const auto started = BenchClock::now();
    const QByteArray bytes = build();
    benchmark::DoNotOptimize(bytes.constData());
    return std::chrono::duration<double, std::milli>(BenchClock::now() - started).count();
}

void BM_DesignRegisterPdf(benchmark::State& state) {
    const projects::Project project = benchProject();
    programme::ProgrammeTitleDefaults defaults;
    defaults.companyName = QStringLiteral("Harbour & Vale Builders");
    DesignRegisterPdfOptions options;
    options.combined = true;
    options.groupByStage = true;
    options.reportTitle = QStringLiteral("Design Management Register");
    // The order matters: the growth counter below reads positions 1 and 2 as 1,000 and 4,000
    // records, and the timing arrays have one slot for each size.
    const int sizes[] = {250, 1000, 4000};
    std::vector<QList<DesignRecord>> registers;
    for (int size : sizes) {
        registers.push_back(benchRecords(size));
    }
    const DesignRegisterPdfService service;
    // The time is thrown away. Without this build the font loading would fall on the first
    // register measured, the smallest one.
    milliseconds(
        [&] { return service.buildNow(defaults, project, registers[0], options); }); // loads the fonts
    double document[3] = {};
    double floor[3] = {};
    // Register and floor are timed back to back from the same records, and the records are made
    // before the loop, so their making is in neither sum.
    for (auto _ : state) {
        for (size_t index = 0; index < registers.size(); ++index) {
            document[index] +=
                milliseconds([&] { return service.buildNow(defaults, project, registers[index], options); });
            floor[index] += milliseconds([&] { return floorDocument(registers[index]); });
        }
    }
    double documents = 0;
    double floors = 0;
    for (size_t index = 0; index < registers.size(); ++index) {
        state.counters["records_" + std::to_string(sizes[index]) + "_ms"] =
            document[index] / double(state.iterations());
        state.counters["floor_" + std::to_string(sizes[index]) + "_ms"] =
            floor[index] / double(state.iterations());
        documents += document[index];
        floors += floor[index];
    }
    // Dividing sums lets the large register weigh most: 10, 40 and 160 ms over 5, 20 and 80 ms
    // give 210 / 105 = 2.
    state.counters["ratio"] = documents / floors;
    state.counters["growth"] = document[2] / document[1];
}
BENCHMARK(BM_DesignRegisterPdf)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The platform is picked while QGuiApplication is constructed, so this has to come first;
    // offscreen lets the benchmark run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
