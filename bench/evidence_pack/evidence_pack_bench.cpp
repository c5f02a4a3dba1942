// The project evidence pack as a project's site records grow: RFIs, actions, snags, potential
// events and diaries with details, owners, photos and journal entries. Timed at 200 and 2,000
// records and against the bare engine laying out the same cell texts as one plain table.
#include "core/pdf/pdf.h"
#include "features/reports/data/project_evidence_report_pdf.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace corvane;
using actions::ProjectActionItem;

namespace {

using BenchClock = std::chrono::steady_clock;

double millisecondsSince(BenchClock::time_point started) {
    return std::chrono::duration<double, std::milli>(BenchClock::now() - started).count();
}

// A fixed UTC start keeps the records, and so the work measured, the same on every day and in
// every time zone.
const QDateTime kStart(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC);

// Builds the records from their index alone, so the 200 records of the small pack are also the
// first 200 of the large one.
reports::ProjectEvidenceReportInputs packInputs(int count) {
    static const QStringList kinds{QStringLiteral("RFI"), QStringLiteral("Action"), QStringLiteral("Snag"), QStringLiteral("Early warning"),
                                   QStringLiteral("Daily Diary")};
    reports::ProjectEvidenceReportInputs inputs;
    inputs.project.id = QStringLiteral("p1");
    inputs.project.projectName = QStringLiteral("Bench Depot");
    inputs.project.projectStartDate = DateTime::fromQDateTime(kStart);
    inputs.project.proposedHandoverDate = DateTime::fromQDateTime(kStart.addDays(180));
    for (int index = 0; index < count; ++index) {
        ProjectActionItem item;
        item.id = QStringLiteral("r%1").arg(index);
        item.projectId = QStringLiteral("p1");
        // The kinds take turns, so any five neighbouring records hold one of each and both packs
        // have the same mix.
        item.category = kinds[index % kinds.size()];
        item.reference = QStringLiteral("REF-%1").arg(index);
        item.title = QStringLiteral("Record %1 on the east elevation").arg(index);
        item.details = QStringLiteral("Record %1: scaffold ties checked, membrane lapped at the ridge and the gutter line set out again "
                                      "after the survey of the north corner.")
                           .arg(index);
        item.ownerName = QStringLiteral("Groundworks");
        // A remainder of zero means closed: records 0, 3, 6 and so on, a third of the pack.
        item.status = index % 3 ? QStringLiteral("Open") : QStringLiteral("Closed");
        // Records are raised an hour apart. Record 1999 lands on 24 May 2026 at 15:00, well inside
        // the 180 days of the project. The product is an int, which holds up to an index of about
        // 596,000.
        item.raisedAt = DateTime::fromQDateTime(kStart.addSecs(index * 3600));
        item.dueAt = DateTime::fromQDateTime(kStart.addDays(index % 40));
        // Snags are the records whose index leaves 2 when divided by 5; they alone get the tag.
        if (item.category == QLatin1String("Snag")) {
            item.tags = {QStringLiteral("snag-list")};
        }
        if (index % 4 == 0) {
            item.photoUrls = {QStringLiteral("https://files.example.test/%1.jpg").arg(index)};
        }
        // One journal entry for each record, dated two days after it is due: record 45 is due on 7
        // March and answered on 9 March.
        item.clientJournal = {Json{{"type", "client"}, {"status", "Answered"}, {"comment", "Noted on site"},
                                   {"created_at", DateTime::fromQDateTime(kStart.addDays(index % 40 + 2)).toUtcIsoString().toStdString()}}};
        item.createdAt = item.raisedAt;
        item.updatedAt = item.raisedAt;
        inputs.siteRecords.append(item);
    }
    return inputs;
}

// The elapsed time is computed before the bytes are released, so the figure covers the build but
// not the freeing of its result.
double packMilliseconds(const reports::ProjectEvidenceReportInputs& inputs) {
    const auto started = BenchClock::now();
    const QByteArray bytes = reports::buildAdjudicationEvidenceReportPdf(inputs);
    benchmark::DoNotOptimize(bytes.constData());
    return millisecondsSince(started);
}

// The same records' texts as the rows of one table with the engine's defaults.
double bareTableMilliseconds(const reports::ProjectEvidenceReportInputs& inputs) {
    // The clock starts before the cell texts are made, so formatting the dates and finding the
    // owners count towards the floor as they do in a build from raw records.
    const auto started = BenchClock::now();
    std::vector<pdf::TableRow> rows;
    for (const auto& record : inputs.siteRecords) {
        pdf::Nodes cells;
        // Eight texts in a fixed order, one for each of the eight equal columns below; adding a
        // text means raising that count. Missing details become an empty string, so the row keeps
        // its length.
        for (const QString& text : {reports::adjudicationDateTime(record.raisedAt), record.displayReference(), record.category, record.title,
                                    record.status, reports::adjudicationActionOwner(record), reports::adjudicationDate(record.dueAt),
                                    record.details.value_or(QString())}) {
            cells.push_back(pdf::text(text, pdf::TextStyle{.size = 7}));
        }
        rows.push_back(pdf::TableRow{std::move(cells), std::nullopt, true});
    }
    std::vector<pdf::Sizing> columns(8, pdf::Sizing::flex());
    pdf::FlowSection section;
    section.format = pdf::PageFormat::a4().landscape().withMargins(24);
    section.body.push_back(pdf::table(std::move(columns), std::nullopt, std::move(rows)));
    pdf::Document document(QStringLiteral("Bare table"));
    document.addSection(std::move(section));
    const QByteArray bytes = document.build();
    benchmark::DoNotOptimize(bytes.constData());
    return millisecondsSince(started);
}

// Makes both inputs before the loop, so only layout is timed. Each iteration runs the small pack,
// the large pack and the bare table one after another, which exposes all three to similar
// conditions on the machine.
void BM_EvidencePack(benchmark::State& state) {
    const auto small = packInputs(200);
    const auto large = packInputs(2000);
    // Loads the fonts and lets the allocator reach the larger build's size.
    packMilliseconds(large);
    double smallMs = 0;
    double largeMs = 0;
    double bareMs = 0;
    for (auto _ : state) {
        smallMs += packMilliseconds(small);
        largeMs += packMilliseconds(large);
        bareMs += bareTableMilliseconds(large);
    }
    const double runs = double(state.iterations());
    state.counters["records_200_ms"] = smallMs / runs;
    state.counters["records_2000_ms"] = largeMs / runs;
    state.counters["bare_2000_ms"] = bareMs / runs;
    // Ten times the records should take about ten times as long when the build is linear; a fixed
    // cost shared by both packs pulls the figure lower.
    state.counters["growth"] = largeMs / smallMs;
    // Both sides use the 2,000 records, so this is the cost of the pack's own layout over that of
    // a plain table.
    state.counters["ratio"] = largeMs / bareMs;
}
// The fixed count means each printed time is the mean of two builds.
BENCHMARK(BM_EvidencePack)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Must be set before QGuiApplication is constructed, because the platform is chosen there;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
