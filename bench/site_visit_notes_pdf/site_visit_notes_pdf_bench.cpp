// The site notes of one visit as its records grow: every kind of the document's body, owner
// actions with due dates and notes, a tenth of them carried in from earlier visits. Timed at 60
// and 600 records and against the bare engine laying out the same texts as plain paragraphs.
#include "core/pdf/pdf.h"
#include "features/reports/domain/site_visit_notes_content.h"
#include "features/reports/domain/site_visit_records.h"
#include "features/reports/presentation/pdf/site_visit_notes_pdf.h"

#include <QGuiApplication>

#include <qcoro/qcorotask.h>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace corvane;
using actions::ProjectActionItem;

namespace {

using BenchClock = std::chrono::steady_clock;

// The steady clock never goes backwards, so a change of system time during a build cannot distort
// the result.
double millisecondsSince(BenchClock::time_point started) {
    return std::chrono::duration<double, std::milli>(BenchClock::now() - started).count();
}

// Every due and raised time is an offset from this fixed UTC moment, so the generated records are
// the same on each run and in each time zone.
const QDateTime kVisitTime(QDate(2026, 5, 1), QTime(9, 0), Qt::UTC);

// The id is the same literal that visitRecords passes to siteReportTagFor; change both together,
// or the own records' tags will name another visit.
ProjectActionItem benchVisit() {
    ProjectActionItem visit;
    visit.id = QStringLiteral("visit");
    visit.projectId = QStringLiteral("p1");
    visit.title = QStringLiteral("Week 12 - Roof strip and scaffold");
    visit.category = QStringLiteral("Site meeting report");
    visit.tags = {QStringLiteral("site-report")};
    visit.raisedBy = QStringLiteral("Site Manager");
    visit.raisedAt = DateTime::fromQDateTime(kVisitTime);
    visit.createdAt = visit.raisedAt;
    return visit;
}

// Kept as two lists because the notes builder takes them as separate arguments.
struct VisitRecords {
    QList<ProjectActionItem> own;
    QList<ProjectActionItem> carried;
};

// Derives every field from the index, so a size always gives the same records: 60 gives 54 own and
// 6 carried, 600 gives 540 and 60.
VisitRecords visitRecords(int count) {
    static const QStringList kinds{QStringLiteral("Action"),        QStringLiteral("Site note"), QStringLiteral("RFI"),
                                   QStringLiteral("Variation"),     QStringLiteral("Weather"),  QStringLiteral("Health & Safety"),
                                   QStringLiteral("Early warning")};
    // Four owners against seven kinds share no factor, so each kind meets each owner within 28
    // records.
    static const QStringList owners{QStringLiteral("Groundworks"), QStringLiteral("Electrical"), QStringLiteral("Roofing"), QString()};
    VisitRecords records;
    for (int index = 0; index < count; ++index) {
        ProjectActionItem item;
        item.id = QStringLiteral("r%1").arg(index);
        item.projectId = QStringLiteral("p1");
        item.category = kinds[index % kinds.size()];
        item.title = QStringLiteral("Record %1 on the east elevation").arg(index);
        item.details = QStringLiteral("Record %1: scaffold ties checked, membrane lapped at the ridge and the gutter line set out "
                                      "again after the survey of the north corner.")
                           .arg(index);
        item.ownerName = owners[index % owners.size()];
        item.status = index % 5 ? QStringLiteral("Open") : QStringLiteral("Closed");
        // The remainder is taken first, so due dates run from ten days before the visit (index 0)
        // to nineteen days after it (index 29), then repeat.
        item.dueAt = DateTime::fromQDateTime(kVisitTime.addDays(index % 30 - 10));
        // Indexes 9, 19, 29 and so on are carried. They leave a remainder of 4 when divided by 5,
        // so a carried record is never Closed.
        const bool carried = index % 10 == 9;
        // Only own records carry the visit's tag; a carried one has none.
        item.tags = carried ? QStringList{} : QStringList{reports::siteReportTagFor(QStringLiteral("visit"))};
        // Carried records are raised fourteen days before the visit. The extra minute per index
        // gives each record in a list its own time, and 599 minutes after 09:00 is 18:59, so even
        // the larger size stays within one day.
        item.raisedAt = DateTime::fromQDateTime(kVisitTime.addDays(carried ? -14 : 0).addSecs(index * 60));
        item.createdAt = item.raisedAt;
        (carried ? records.carried : records.own) << item;
    }
    return records;
}

double notesMilliseconds(const VisitRecords& records, const ProjectActionItem& visit) {
    projects::Project project;
    project.projectName = QStringLiteral("Bench Depot");
    const auto started = BenchClock::now();
    // waitFor runs an event loop until the task finishes, so the application made in main must
    // exist by now. The carried and own lists have the same type, so swapping them would still
    // compile.
    const QByteArray bytes = QCoro::waitFor(
        reports::buildSharedSiteVisitNotesPdf(records.carried, programme::ProgrammeTitleDefaults{}, records.own, project, visit));
    benchmark::DoNotOptimize(bytes.constData());
    return millisecondsSince(started);
}

// Gives six texts for each record, 3,600 for the larger size, carried records first. A missing due
// date or details still adds an empty text, so the count per record holds.
QStringList notesTexts(const VisitRecords& records) {
    QStringList texts;
    for (const QList<ProjectActionItem>* list : {&records.carried, &records.own}) {
        for (const ProjectActionItem& record : *list) {
            const QString due = record.dueAt ? record.dueAt->date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
            texts << record.title << record.category << reports::siteNotesOwnerName(record) << record.status << due
                  << record.details.value_or(QString());
        }
    }
    return texts;
}

// The same texts as plain paragraphs in one flowing section.
double bareNotesTextsMilliseconds(const QStringList& texts) {
    // The clock starts before the paragraphs are made, so the bare time covers building the
    // section as well as laying it out and writing it.
    const auto started = BenchClock::now();
    pdf::FlowSection section;
    section.format = pdf::PageFormat::a4().withMargins(36);
    for (const QString& text : texts) {
        section.body.push_back(pdf::text(text, pdf::TextStyle{.size = 8}));
    }
    pdf::Document document(QStringLiteral("Bare texts"));
    document.addSection(std::move(section));
    const QByteArray bytes = document.build();
    benchmark::DoNotOptimize(bytes.constData());
    return millisecondsSince(started);
}

// The records and the bare texts are made before the loop, so neither is part of a timed build.
void BM_SiteVisitNotesPdf(benchmark::State& state) {
    const ProjectActionItem visit = benchVisit();
    const VisitRecords small = visitRecords(60);
    const VisitRecords large = visitRecords(600);
    const QStringList largeTexts = notesTexts(large);
    // Loads the fonts and lets the allocator reach the larger build's size.
    notesMilliseconds(large, visit);
    double smallMs = 0;
    double largeMs = 0;
    double bareMs = 0;
    for (auto _ : state) {
        smallMs += notesMilliseconds(small, visit);
        largeMs += notesMilliseconds(large, visit);
        bareMs += bareNotesTextsMilliseconds(largeTexts);
    }
    const double runs = double(state.iterations());
    state.counters["records_60_ms"] = smallMs / runs;
    state.counters["records_600_ms"] = largeMs / runs;
    state.counters["bare_600_ms"] = bareMs / runs;
    // The larger size has ten times the records, so linear growth gives about 10: 12 ms and 120
    // ms, for example.
    state.counters["growth"] = largeMs / smallMs;
    // Compares the larger build alone with the bare layout, since the bare texts come from the 600
    // records only.
    state.counters["ratio"] = largeMs / bareMs;
}
BENCHMARK(BM_SiteVisitNotesPdf)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Must be set before the application is constructed, because Qt picks its platform plugin
    // there; offscreen lets the program run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Stays alive until main returns, since the builds need it for fonts and the event loop. It
    // takes its own options out of argc and argv before the benchmark library reads the rest.
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
