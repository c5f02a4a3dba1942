// loadReportExportLog of a register of 1,000 entries, each with a 1 MB copy in the copies
// database and a row in the backend, as a multiple of decoding the same list and rows' JSON alone
// ("ratio"); "peak_load_mb" is the growth of the peak resident memory over the loads, which stays
// far below the copies' total ("copies_mb") because copies are read only when asked for.
#include "core/async/run_to_completion.h"
#include "core/storage/app_preferences.h"
#include "core/storage/local_database.h"
#include "features/issued_documents/data/report_export_local_list.h"
#include "features/issued_documents/data/report_export_register.h"
#include "features/issued_documents/data/report_export_rows.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace corvane;
using namespace corvane::issued_documents;

namespace {

// Also the number of entries that each load must return; any other count ends the run with an
// error.
constexpr int kEntries = 1000;
// The filler size of one copy. The short header put in front adds nine bytes, which the copies_mb
// counter leaves out.
constexpr qsizetype kCopyBytes = 1024 * 1024;

// Peak resident memory of the process so far, in MB (VmHWM).
double peakResidentMb() {
    // This is a Linux interface. Where it cannot be read the result is 0, and the growth computed
    // from two such readings is 0 as well.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            // The line has the form "VmHWM: 204800 kB": the label's six characters are cut off,
            // the first word is read as a number, and dividing by 1024 gives 200 MB.
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
        }
    }
    return 0;
}

// Starts a new peak from the memory now in use.
void resetPeak() {
    // On Linux, writing 5 to this file sets the recorded peak back to the current resident size.
    // Without that, the peak reached while the copies were written could hide the growth during
    // the loads. If the file cannot be opened, the old peak stays.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) {
        clear.write("5");
    }
}

// The backend's answer for the project, decoded as the backend remote decodes it.
class RowsReply : public ReportExportRemote {
public:
    explicit RowsReply(QByteArray rows) : m_rows(std::move(rows)) {}
    // Parses the stored text anew at every call, so each load pays for decoding the rows, as the
    // baseline does. The bytes stay in the member for the next pass.
    QCoro::Task<QList<ReportExportLogEntry>> loadEntries(QString) override {
        QList<ReportExportLogEntry> entries;
        for (const Json& row : json::parse(m_rows)) {
            // A row that gives no entry is skipped, so a decoding failure shows up as a wrong
            // count in the check after the load.
            if (auto entry = entryFromReportExportRow(row)) {
                entries.append(std::move(*entry));
            }
        }
        co_return entries;
    }
    // Syncing and downloading answer with nothing at once, so this remote supplies data through
    // loadEntries alone.
    QCoro::Task<std::optional<ReportExportLogEntry>> syncEntry(ReportExportLogEntry) override { co_return std::nullopt; }
    QCoro::Task<std::optional<QByteArray>> downloadPdf(QString) override { co_return std::nullopt; }

private:
    QByteArray m_rows;
};

void loadThousandEntryRegister(benchmark::State& state) {
    QTemporaryDir folder;
    // The data path is changed first, then any open preference store is closed, and only then is
    // the platform set up, so that the settings written below land in the temporary folder.
    qputenv("XDG_DATA_HOME", folder.path().toUtf8());
    closeAppPreferencesForTesting();
    async::runToCompletion(initialiseAppPlatform());

    const QString project = QStringLiteral("0d6f4f0e-8a52-4c55-9d0e-4b1b8c7a1f01");
    // Works on the same folder as the database filled below, so the register finds those copies
    // there.
    const auto copies = reportPdfCopyStoreIn(LocalDatabaseFactory(folder.path()));
    QList<ReportExportLogEntry> entries;
    Json rows = Json::array();
    {
        // The database and store names must be those the copy store uses, or the load would find
        // no copies. The callback creates the store when the database is new. The block's end
        // releases the handle and the large buffer before anything is measured.
        auto database = LocalDatabaseFactory(folder.path()).open(QStringLiteral("corvane-report-export-pdfs"), 1,
                                                                  [](LocalDatabase& db, int, int) {
                                                                      db.createObjectStore(QStringLiteral("pdfs"));
                                                                  });
        QByteArray copy(kCopyBytes, 'x');
        copy.prepend("%PDF-1.7 ");
        // All the writes share one transaction, which avoids a commit for each of the 1,000
        // copies.
        database->transaction([&]() {
            for (int i = 0; i < kEntries; ++i) {
                // Overwrites the eight bytes after the nine-byte header. The numbers 10000000 to
                // 10000999 all have eight digits, so the length never changes while the content of
                // each copy is unique.
                copy.replace(9, 8, QByteArray::number(10000000 + i));
                const ReportExportLogEntry::Issue issue{.projectId = project,
                                                        .workspaceId = QStringLiteral("ws-1"),
                                                        .reportType = QStringLiteral("Photo Log"),
                                                        .title = QStringLiteral("Photo log %1").arg(i),
                                                        .reference = QStringLiteral("PL-%1").arg(i),
                                                        .issuedTo = QStringLiteral("Client Ltd"),
                                                        .fileName = QStringLiteral("Photo log.pdf")};
                // Each entry has its own series key and is number 1 in it, so no entry is a
                // revision of another.
                const ReportRevisionAssignment revision{QStringLiteral("photo log|pl %1").arg(i), 1,
                                                        QStringLiteral("Issue 1"), std::nullopt};
                const auto entry = ReportExportLogEntry::create(issue, copy, revision);
                // The copy is stored as base64 text under the entry's id, which makes it about a
                // third larger than its bytes: some 1.4 MB for each.
                database->put(QStringLiteral("pdfs"), Json(copy.toBase64().toStdString()), entry.id());
                Json row = entry.toDatabaseJson();
                // The backend row gets an id of its own, unlike the local entry's. The check in
                // the loop relies on the load joining both sides, since it expects a remote id and
                // a local copy on one entry.
                row["id"] = QStringLiteral("row-%1").arg(i).toStdString();
                row["storage_path"] = reportExportObjectPath(entry).toStdString();
                rows.push_back(row);
                // The entry goes through its local JSON form and back, so the list holds only what
                // that form keeps.
                entries.append(ReportExportLogEntry::fromJson(entry.toLocalJson()));
            }
        });
    }
    const QString listText = encodeReportExportList(entries);
    // Must be stored before the first load, since the register is given the project id and not the
    // list.
    async::runToCompletion(writeAppSetting(reportExportLogKey(project), listText));
    const QByteArray rowsText = json::dumpBytes(rows);
    // Both structures are dropped once their texts exist, so that their memory does not blur the
    // starting point of the peak measurement.
    entries.clear();
    rows = Json();
    ReportExportRegister reg(copies, std::make_shared<RowsReply>(rowsText));

    using Clock = std::chrono::steady_clock;
    Clock::duration decodeTime{};
    Clock::duration loadTime{};
    // The order matters: the peak is reset after all the preparation, and the starting value is
    // read straight after it.
    resetPeak();
    const double before = peakResidentMb();
    for (auto _ : state) {
        const auto start = Clock::now();
        {
            // The baseline parses the local list and the backend rows without making entries of
            // them. The next clock reading comes after the block, so freeing both trees counts as
            // decoding.
            const Json list = json::parse(listText.toUtf8());
            const Json remote = json::parse(rowsText);
            benchmark::DoNotOptimize(list.size() + remote.size());
        }
        const auto decoded = Clock::now();
        const QList<ReportExportLogEntry> shown = async::runToCompletion(reg.loadReportExportLog(project));
        benchmark::DoNotOptimize(shown.size());
        // Guards against timing a load that silently lost data. The count is tested first, so
        // first() is never called on an empty list; a failed pass adds nothing to the totals.
        if (shown.size() != kEntries || !shown.first().hasPdfCopy() || !shown.first().remoteId()) {
            state.SkipWithError("the register did not load as built");
            break;
        }
        loadTime += Clock::now() - decoded;
        decodeTime += decoded - start;
    }
    state.counters["decode_ms"] = std::chrono::duration<double, std::milli>(decodeTime).count() / double(state.iterations());
    state.counters["load_ms"] = std::chrono::duration<double, std::milli>(loadTime).count() / double(state.iterations());
    // The load parses the same two texts itself, so the part above 1 stands for building and
    // joining entries and for the storage access.
    state.counters["ratio"] = double(loadTime.count()) / double(decodeTime.count());
    // Growth of the highest point over all passes together, not per pass, which is why it is not
    // divided by the iterations.
    state.counters["peak_load_mb"] = peakResidentMb() - before;
    state.counters["copies_mb"] = double(kEntries) * double(kCopyBytes) / (1024.0 * 1024.0);
    // Closes the store while its folder still exists; the temporary folder is removed when the
    // function returns.
    closeAppPreferencesForTesting();
}
BENCHMARK(loadThousandEntryRegister)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    // Nothing is painted here, so the core application is enough and no platform setting is
    // needed.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
