// Build time of the client progress report for a minimal pack, a typical four-week pack (40
// tasks, 30 photos, 60 records) and a large one (1,000 table rows, 200 photos). Each is set
// beside the bare engine laying out the same rows as plain tables ("ratio": report / bare);
// "us_per_row" tells how the build grows with the rows.
#include "core/pdf/pdf.h"
#include "features/reports/data/progress_report_pdf_service.h"
#include "features/reports/data/progress_report_pdf_texts.h"
#include "features/reports/data/progress_report_pdf_fixture.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::reports::testing;

namespace {

// Sizes of one synthetic pack. Tasks and photos map one to one to fields of the pack, while
// records are shared out between RFIs and actions by benchFields.
struct BenchPack {
    int tasks;
    int photos;
    int records;
};

// BM_ProgressReportPdf picks an entry by its index, so the order here must match the Arg values at
// the registration. The first entry adds nothing to the minimal fixture, which shows the fixed
// cost of the document.
const BenchPack kPacks[] = {{0, 0, 0}, {40, 30, 60}, {200, 200, 860}};

// Fills the minimal fixture up to the asked size. Every value derives from the loop index and
// fixed dates, so each run lays out the same content.
ProgressReportPackFields benchFields(const BenchPack& size) {
    ProgressReportPackFields fields = minimalProgressFields();
    fields.executiveSummary = QStringLiteral("Frame complete to level three; roofing starts next week.");
    for (int index = 0; index < size.tasks; ++index) {
        // Starts wrap after 40 days, from 16 February to 27 March 2026, so the tasks spread over
        // past, current and coming dates however many there are.
        const QDate start = QDate(2026, 2, 16).addDays(index % 40);
        // Every third task is complete and the rest stand at 40%: of 40 tasks, indexes 0, 3, ...
        // 39 give 14 complete ones.
        fields.tasks.append(progressPdfTask(QStringLiteral("Activity %1").arg(index + 1), start, start.addDays(7), index % 3 == 0 ? 100 : 40));
    }
    // The picture is encoded once and its bytes go into every photo, so the photo count grows
    // without any more encoding work here.
    const QByteArray picture = progressPdfPng(320, 200, QColor(0x33, 0x66, 0x99));
    for (int index = 0; index < size.photos; ++index) {
        fields.photos.append({DateTime::fromDate(QDate(2026, 3, 2).addDays(index % 14)), QStringLiteral("Photo %1").arg(index + 1),
                              QStringLiteral("Level %1").arg(index % 4), picture});
    }
    // Every third record becomes an RFI and the others actions: 60 records give 20 RFIs and 40
    // actions, 860 give 287 and 573.
    for (int index = 0; index < size.records; ++index) {
        ProgressReportTextItem item = progressPdfItem(QStringLiteral("ACT-%1").arg(index + 1),
                                                      QStringLiteral("Action %1 on the north elevation").arg(index + 1),
                                                      QDate(2026, 3, 1).addDays(index % 20));
        // bareTables dereferences the notes without a check, so each record has to carry some.
        item.notes = QStringLiteral("Awaiting the client's answer");
        (index % 3 == 0 ? fields.rfiItems : fields.actionItems).append(item);
    }
    return fields;
}

// The same rows as plain tables of the engine, without the report around them.
QByteArray bareTables(const ProgressReportPack& pack) {
    // Rows of all six lists are gathered first and laid out as one table. A task that belongs to
    // several of the pack's lists gives one row for each, just as tableRows counts it.
    std::vector<pdf::TableRow> rows;
    // Each cell is size 8 text with a margin of 6 at the sides and 5 above and below.
    const auto cell = [](const QString& text) { return pdf::paddingBox(pdf::text(text, pdf::TextStyle{}.withSize(8)), QMarginsF(6, 5, 6, 5)); };
    for (const QList<programme::ProgrammeTask>& list : {pack.completedThisPeriod(), pack.liveTasks(), pack.nextSevenDays(), pack.pastDueTasks()}) {
        for (const programme::ProgrammeTask& task : list) {
            // The start and end dates are dereferenced unchecked, which relies on benchFields
            // giving both to every task.
            rows.push_back({{cell(task.taskName), cell(QStringLiteral("Not set")), cell(progress_pdf::dateText(*task.startDate)),
                             cell(progress_pdf::dateText(*task.endDate)), cell(QString::number(task.progressPercentage) + u'%')}});
        }
    }
    for (const QList<ProgressReportTextItem>& list : {pack.openRfiItems(), pack.openActionItems()}) {
        for (const ProgressReportTextItem& item : list) {
            rows.push_back({{cell(item.reference), cell(item.title), cell(QStringLiteral("Open")), cell(progress_pdf::dateText(*item.dueDate)),
                             cell(QStringLiteral("-")), cell(*item.notes)}});
        }
    }
    pdf::FlowSection section;
    section.format = pdf::PageFormat::a4().withMargins(34, 34, 34, 42);
    // Six columns suit the widest rows, those of the records; task rows bring five cells.
    std::vector<pdf::Sizing> columns(6, pdf::Sizing::flex());
    section.body.push_back(pdf::table(columns, std::nullopt, std::move(rows)));
    pdf::Document document;
    document.addSection(std::move(section));
    return document.build(corvanePdfTheme());
}

// Must sum the same six lists that bareTables walks, or the per-row figure would no longer
// describe the rows being compared.
qsizetype tableRows(const ProgressReportPack& pack) {
    return pack.completedThisPeriod().size() + pack.liveTasks().size() + pack.nextSevenDays().size() + pack.pastDueTasks().size() +
           pack.openRfiItems().size() + pack.openActionItems().size();
}

void BM_ProgressReportPdf(benchmark::State& state) {
    // The pack is made before the loop, so building the fixture is in neither time.
    const ProgressReportPack pack(benchFields(kPacks[state.range(0)]));
    using Clock = std::chrono::steady_clock;
    Clock::duration reportTime{};
    Clock::duration bareTime{};
    qsizetype reportBytes = 0;
    for (auto _ : state) {
        // One clock reading ends the report's span and starts the bare one. Both are added to
        // their totals before the counters' other work, and the two byte arrays are freed only at
        // the end of the pass, outside both spans.
        const Clock::time_point start = Clock::now();
        const QByteArray report = buildProgressReportPdfBytes(pack);
        const Clock::time_point middle = Clock::now();
        const QByteArray bare = bareTables(pack);
        bareTime += Clock::now() - middle;
        reportTime += middle - start;
        reportBytes = report.size();
        // Handing the result's address to the library stops the optimiser from dropping a build
        // whose output is otherwise unused.
        benchmark::DoNotOptimize(report.constData());
        benchmark::DoNotOptimize(bare.constData());
    }
    const double iterations = static_cast<double>(state.iterations());
    // At least one row is assumed so that an empty pack does not divide by zero; the table_rows
    // counter still shows the true count.
    const auto rows = static_cast<double>(std::max<qsizetype>(1, tableRows(pack)));
    state.counters["table_rows"] = static_cast<double>(tableRows(pack));
    state.counters["build_ms"] = std::chrono::duration<double, std::milli>(reportTime).count() / iterations;
    state.counters["bare_ms"] = std::chrono::duration<double, std::milli>(bareTime).count() / iterations;
    state.counters["pdf_kB"] = static_cast<double>(reportBytes) / 1024.0;
    // The whole build is spread over the rows, fixed parts and photos included, so small packs
    // read high. A build of 50 ms with 1,000 rows gives 50 us per row.
    state.counters["us_per_row"] = std::chrono::duration<double, std::micro>(reportTime).count() / iterations / rows;
    // The totals cover the same passes, so no division by the iterations is needed. The floor of
    // one clock tick keeps the divisor above zero.
    state.counters["ratio"] = static_cast<double>(reportTime.count()) / static_cast<double>(std::max<Clock::rep>(1, bareTime.count()));
}
// The arguments are indexes into kPacks, not sizes. The fixed count of three passes replaces the
// library's own search for a long enough run.
BENCHMARK(BM_ProgressReportPdf)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    // Qt reads the platform name when the application object is constructed, so this has to come
    // first. The offscreen platform lets the bench run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
