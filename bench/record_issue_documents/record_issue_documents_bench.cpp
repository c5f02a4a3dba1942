// Two documents that grow with a project's history: the daily site diary (one panel per day,
// three photos each, from the preparation cache after the first build) and the client issue
// register (one card per issued document). Each is timed at two sizes and against the bare
// engine laying out the same texts as plain paragraphs.
#include "core/pdf/pdf.h"
#include "features/actions/domain/daily_diary_meta.h"
#include "features/actions/presentation/pdf/daily_site_diary/daily_site_diary_pdf.h"
#include "features/reports/presentation/pdf/client_issue_register_pdf.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>

#include <qcoro/qcorotask.h>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace corvane;

namespace {

using BenchClock = std::chrono::steady_clock;

// Every timing function below ends with this. It reads the clock when called, so the document has
// to be complete by then.
double millisecondsSince(BenchClock::time_point started) {
    return std::chrono::duration<double, std::milli>(BenchClock::now() - started).count();
}

// Draws a 1200 by 900 picture and returns it as a JPEG data URL. The seed is the only difference
// between photos, and it changes the noise and so the encoded text.
QString benchPhoto(quint32 seed) {
    QImage image(1200, 900, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Two colours in squares of 40 pixels, with random changes to the lowest three bits of
            // each channel. The noise gives the JPEG a more photo-like size than flat squares
            // would, and the alpha byte is left as it is.
            line[x] = ((x / 40 + y / 40) % 2 ? 0xFF2F7F6Fu : 0xFFE8E4D8u) ^ (random.generate() & 0x070707u);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(bytes.toBase64());
}

QList<actions::ProjectActionItem> diaryRecords(int days) {
    // Encoded at the first call and reused by later ones, so the small and the large diary show
    // the very same three pictures. Sixty days make 180 photo places but only three images to
    // prepare.
    static const QStringList photos{benchPhoto(1), benchPhoto(2), benchPhoto(3)};
    QList<actions::ProjectActionItem> records;
    // One record per consecutive day from 2 March 2026; with 60 days the last is 30 April.
    for (int day = 0; day < days; ++day) {
        actions::ProjectActionItem item;
        item.id = QStringLiteral("d%1").arg(day);
        item.projectId = QStringLiteral("p1");
        item.raisedAt = DateTime::fromQDateTime(QDateTime(QDate(2026, 3, 2).addDays(day), QTime(8, 30), Qt::UTC));
        item.raisedBy = QStringLiteral("Site Manager");
        item.photoUrls = photos;
        actions::DailyDiaryAnswers answers;
        // Every prompt is answered, so each day's panel is full and the text grows strictly with
        // the number of days.
        for (const actions::DailyDiaryPrompt& prompt : actions::dailyDiaryPrompts()) {
            answers.insert(prompt.key, QStringLiteral("Day %1: %2 noted on the east elevation and the ground floor corridor.")
                                           .arg(day + 1)
                                           .arg(prompt.label));
        }
        // The answers are stored in the journal entry, from which diaryTexts reads them back
        // through dailyDiaryAnswers.
        item.clientJournal = {actions::dailyDiaryMetaEntry(QStringLiteral("Daily Site Diary"), item.raisedAt.date(), answers)};
        records << item;
    }
    return records;
}

// The project and the options are prepared before the clock starts, so only the build of the diary
// is timed.
double diaryMilliseconds(const QList<actions::ProjectActionItem>& records) {
    projects::Project project;
    project.projectName = QStringLiteral("Bench Depot");
    const actions::DailySiteDiaryPdfOptions options{.includePhotos = true, .pdfDefaults = programme::ProgrammeTitleDefaults{}};
    const auto started = BenchClock::now();
    // The builder is a coroutine; waitFor blocks here until it has finished, so the whole build
    // falls inside the measured time.
    const QByteArray bytes = QCoro::waitFor(actions::buildProjectDailySiteDiaryPdf(records, project, QStringLiteral("Daily Site Diary Report"), options));
    benchmark::DoNotOptimize(bytes.constData());
    return millisecondsSince(started);
}

// The same texts as plain paragraphs in one flowing section.
double bareTextsMilliseconds(const QStringList& texts) {
    // The clock starts before the paragraphs are made, because the report builders are timed with
    // their own content creation too.
    const auto started = BenchClock::now();
    pdf::FlowSection section;
    section.format = pdf::PageFormat::a4().withMargins(28);
    for (const QString& text : texts) {
        section.body.push_back(pdf::text(text, pdf::TextStyle{.size = 8}));
    }
    pdf::Document document(QStringLiteral("Bare texts"));
    document.addSection(std::move(section));
    const QByteArray bytes = document.build();
    benchmark::DoNotOptimize(bytes.constData());
    return millisecondsSince(started);
}

// Lists what the bare document has to show for the same records: one date line per day, then a
// label and an answer for each prompt. Photos are left out, so the bare time covers text alone.
QStringList diaryTexts(const QList<actions::ProjectActionItem>& records) {
    QStringList texts;
    for (const actions::ProjectActionItem& record : records) {
        texts << record.raisedAt.date().toString(QStringLiteral("dddd dd MMMM yyyy"));
        const actions::DailyDiaryAnswers answers = actions::dailyDiaryAnswers(record);
        for (const actions::DailyDiaryPrompt& prompt : actions::dailyDiaryPrompts()) {
            texts << prompt.label << answers.value(prompt.key);
        }
    }
    return texts;
}

// Makes issued entries in groups of three that share a reference and count up their revisions.
// Index 7, for example, is the second revision of PR 2, since 7 / 3 is 2 and 7 % 3 + 1 is 2.
QList<issued_documents::ReportExportLogEntry> registerEntries(int count) {
    QList<issued_documents::ReportExportLogEntry> entries;
    const QDateTime first(QDate(2025, 1, 6), QTime(9, 0), Qt::UTC);
    // Counts down, so the list comes out with the newest issue first.
    for (int index = count - 1; index >= 0; --index) {
        const QString reference = QStringLiteral("PR %1").arg(index / 3);
        // Entries are made by decoding JSON. Times lie five hours apart, so 1,000 entries span
        // 4,995 hours, about 208 days; the index is widened to 64 bits before the multiplication.
        entries << issued_documents::ReportExportLogEntry::fromJson(
            Json{{"id", QStringLiteral("e%1").arg(index).toStdString()},
                 {"projectId", "p1"},
                 {"reportType", "Progress Report"},
                 {"title", QStringLiteral("Progress report %1").arg(index / 3).toStdString()},
                 {"reference", reference.toStdString()},
                 {"issuedTo", "Client Ltd"},
                 {"issuedBy", "Site Manager"},
                 {"issueStatus", "Issued"},
                 {"revisionSequence", index % 3 + 1},
                 {"fileName", QStringLiteral("progress-%1.pdf").arg(index).toStdString()},
                 {"fileSizeBytes", 150000 + index},
                 {"fileSha256", "a1b2c3d4e5f60718293a4b5c6d7e8f90a1b2c3d4e5f60718293a4b5c6d7e8f90"},
                 {"generatedAt",
                  first.addSecs(qint64(index) * 5 * 3600).toString(Qt::ISODateWithMs).toStdString()}});
    }
    return entries;
}

// Nine texts per entry, so 1,000 entries become 9,000 bare paragraphs. An absent recipient or
// issuer turns into an empty paragraph, which keeps that count fixed.
QStringList registerTexts(const QList<issued_documents::ReportExportLogEntry>& entries) {
    QStringList texts;
    for (const issued_documents::ReportExportLogEntry& entry : entries) {
        // The hash is dereferenced unchecked, so this function suits only entries that have one,
        // as those from registerEntries do.
        texts << entry.title() << entry.fileName() << entry.reportType() << entry.reference() << entry.issueStatus() << entry.revisionLabel()
              << entry.issuedTo().value_or(QString()) << entry.issuedBy().value_or(QString()) << *entry.fileSha256();
    }
    return texts;
}

// Times the build of the register alone; entries and project are ready before the clock starts.
double registerMilliseconds(const QList<issued_documents::ReportExportLogEntry>& entries) {
    projects::Project project;
    project.projectName = QStringLiteral("Bench Depot");
    const auto started = BenchClock::now();
    const QByteArray bytes = reports::buildClientIssueRegisterPdf({}, entries, project);
    benchmark::DoNotOptimize(bytes.constData());
    return millisecondsSince(started);
}

void BM_DailySiteDiary(benchmark::State& state) {
    // The larger diary has ten times the days of the smaller, so its growth figure can be read
    // against 10.
    const QList<actions::ProjectActionItem> small = diaryRecords(6);
    const QList<actions::ProjectActionItem> large = diaryRecords(60);
    // Collected once before the loop, so the bare time holds no reading of answers.
    const QStringList largeTexts = diaryTexts(large);
    // Fills the photo preparation cache and lets the allocator reach the larger build's size, so
    // both are timed in the steady state a busy desktop session runs in.
    diaryMilliseconds(large);
    double smallMs = 0;
    double largeMs = 0;
    double bareMs = 0;
    for (auto _ : state) {
        // All three builds run in each pass, so a slow spell of the machine is less likely to fall
        // on just one of them over several passes.
        smallMs += diaryMilliseconds(small);
        largeMs += diaryMilliseconds(large);
        bareMs += bareTextsMilliseconds(largeTexts);
    }
    state.counters["days_6_ms"] = smallMs / double(state.iterations());
    state.counters["days_60_ms"] = largeMs / double(state.iterations());
    state.counters["bare_60_ms"] = bareMs / double(state.iterations());
    // Below 10 when part of the cost is fixed, near 10 when the cost follows the days, and above
    // it when each added day costs more than the last.
    state.counters["diary_growth"] = largeMs / smallMs;
    // Compares the large diary with its texts alone, so panels and photos both count towards the
    // excess. A diary of 300 ms over bare texts of 100 ms gives 3.
    state.counters["diary_ratio"] = largeMs / bareMs;
}
BENCHMARK(BM_DailySiteDiary)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ClientIssueRegister(benchmark::State& state) {
    // Sizes again differ by a factor of ten, here 100 and 1,000 issued documents.
    const QList<issued_documents::ReportExportLogEntry> small = registerEntries(100);
    const QList<issued_documents::ReportExportLogEntry> large = registerEntries(1000);
    const QStringList largeTexts = registerTexts(large);
    // An untimed build of the larger size, so that the small register, which comes first in the
    // loop, does not carry the costs of a cold start.
    registerMilliseconds(large);
    double smallMs = 0;
    double largeMs = 0;
    double bareMs = 0;
    for (auto _ : state) {
        smallMs += registerMilliseconds(small);
        largeMs += registerMilliseconds(large);
        bareMs += bareTextsMilliseconds(largeTexts);
    }
    state.counters["issues_100_ms"] = smallMs / double(state.iterations());
    state.counters["issues_1000_ms"] = largeMs / double(state.iterations());
    state.counters["bare_1000_ms"] = bareMs / double(state.iterations());
    // Read like the diary's growth: 10 means that each card costs the same in both sizes.
    state.counters["register_growth"] = largeMs / smallMs;
    // The bare side sets the nine texts of each entry as paragraphs, so what exceeds 1 is the
    // price of the cards and everything else the register adds.
    state.counters["register_ratio"] = largeMs / bareMs;
}
BENCHMARK(BM_ClientIssueRegister)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Has to precede the application object, which loads the platform plugin; with offscreen the
    // documents build without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
