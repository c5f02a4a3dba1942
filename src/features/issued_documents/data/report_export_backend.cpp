/*
 * Keeps issued reports in a Supabase table and their PDFs in a storage bucket. An upload stores
 * the PDF first and writes the table row second, so a full row is not written for a PDF that
 * failed to store; when the PDF or the full row layout is not accepted, a smaller metadata row is
 * tried instead. Reads and downloads turn failures into empty results, while an upload lets
 * certain row refusals through to the caller. The set of entry ids in flight is the state shared
 * between overlapping uploads.
 */
#include "features/issued_documents/data/report_export_backend.h"

#include "core/backend/refused_for_good.h"

#include "core/backend/backend_error.h"
#include "features/issued_documents/data/report_export_pending_projects.h"
#include "features/issued_documents/data/report_export_rows.h"

#include <chrono>

namespace corvane::issued_documents {

namespace {

using namespace std::chrono_literals;

const QString kTable = QStringLiteral("report_exports");
const QString kBucket = QStringLiteral("report-exports");
constexpr auto kRowLimit = 5s;
constexpr auto kTransferLimit = 30s;
// Also the end test in loadRows, where a page shorter than this counts as the last. A server that
// capped its pages below this number would end the read after the first one.
constexpr qint64 kPageSize = 500;

// The conflict may show in the status code or just in the wording, so all three places are
// checked. storePdf uses the answer to choose between comparing the stored object and giving up.
bool isExistingObject(const backend::StorageError& error) {
    return error.statusCode() == QLatin1String("409") || error.message().contains(QLatin1String("already exists"), Qt::CaseInsensitive)
           || error.text().contains(QLatin1String("already exists"), Qt::CaseInsensitive);
}

// Takes the entry off the uploads-in-flight set however the upload ends.
class InFlight {
public:
    // The guard shares ownership of the set, so its destructor can still remove the id after the
    // backend object is gone.
    InFlight(std::shared_ptr<QSet<QString>> set, QString id) : m_set(std::move(set)), m_id(std::move(id)) {
        m_set->insert(m_id);
    }
    ~InFlight() { m_set->remove(m_id); }
    // A copy would remove the id when it was destroyed, while the upload was still running.
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;

private:
    std::shared_ptr<QSet<QString>> m_set;
    QString m_id;
};

} // namespace

ReportExportBackend::ReportExportBackend(std::function<backend::SupabaseClient&()> client) : m_client(std::move(client)) {}

// Tries the column lists in turn and moves on to the next only when the error points to an older
// table layout. Any other failure ends in an empty list, so a caller cannot tell an outage from an
// empty register.
QCoro::Task<QList<ReportExportLogEntry>> ReportExportBackend::loadEntries(QString projectId) {
    for (const QString& columns : reportExportColumnLists()) {
        Json rows;
        try {
            rows = co_await loadRows(projectId, columns);
        } catch (const std::exception& error) {
            if (isLegacyReportExportSchemaError(error)) {
                continue;
            }
            co_return QList<ReportExportLogEntry>{};
        } catch (...) {
            co_return QList<ReportExportLogEntry>{};
        }
        QList<ReportExportLogEntry> entries;
        for (const Json& row : rows) {
            // A row that cannot be turned into an entry is left out without failing the rest.
            if (auto entry = entryFromReportExportRow(row)) {
                entries.append(std::move(*entry));
            }
        }
        co_return entries;
    }
    // Reached when each column list was refused as an older layout.
    co_return QList<ReportExportLogEntry>{};
}

// Reads page after page with an inclusive range: rows 0 to 499, then 500 to 999. With 1200 rows
// the third page holds 200 and ends the loop; with exactly 1000 a third, empty page is needed to
// see the end. An error on a later page discards the rows gathered so far, because it leaves
// through the exception.
QCoro::Task<Json> ReportExportBackend::loadRows(QString projectId, QString columns) {
    Json rows = Json::array();
    for (qint64 offset = 0;; offset += kPageSize) {
        const backend::OrderOptions newestFirst{.ascending = false};
        backend::TableQuery query = m_client().from(kTable);
        query.select(columns)
            .eq(QStringLiteral("project_id"), projectId)
            .order(QStringLiteral("generated_at"), newestFirst)
            .range(offset, offset + kPageSize - 1)
            .timeout(kRowLimit);
        const Json page = co_await query.execute();
        if (!page.is_array()) {
            break;
        }
        for (const Json& row : page) {
            rows.push_back(row);
        }
        if (qint64(page.size()) < kPageSize) {
            break;
        }
    }
    co_return rows;
}

// Nothing is awaited between the check and the insertion, so another task on the same thread
// cannot slip in between. The guard lives in the coroutine's frame until saveRemote has returned
// or thrown.
QCoro::Task<std::optional<ReportExportLogEntry>> ReportExportBackend::syncEntry(ReportExportLogEntry entry) {
    if (m_inFlight->contains(entry.id())) {
        co_return std::nullopt;
    }
    const InFlight marked(m_inFlight, entry.id());
    co_return co_await saveRemote(entry);
}

QCoro::Task<std::optional<ReportExportLogEntry>> ReportExportBackend::saveRemote(ReportExportLogEntry entry) {
    if (!isUploadableReportExportEntry(entry) || !entry.hasPdfCopy()) {
        co_return std::nullopt;
    }
    // hasPdfCopy does not settle that the bytes can be had, so they are fetched and checked before
    // anything is sent.
    const auto bytes = entry.pdfBytes();
    if (!bytes || bytes->isEmpty()) {
        co_return std::nullopt;
    }
    const QString path = reportExportObjectPath(entry);
    const std::shared_ptr<backend::ClientCore> core = m_client().core();
    const bool stored = co_await storePdf(core, path, *bytes, entry);
    if (!stored) {
        co_return co_await saveMetadataOnly(core, entry);
    }

    Json row = entry.toDatabaseJson();
    // The entry's recorded size takes precedence; the length of the bytes is used when none is
    // recorded.
    row["file_size_bytes"] = entry.fileSizeBytes().value_or(bytes->size());
    row["storage_path"] = path.toStdString();
    // C++ does not allow co_await inside a catch handler, so the flag carries the case out to the
    // code below.
    bool legacyLayout = false;
    try {
        const QString remoteId = co_await writeRow(core, row, entry.remoteId());
        co_return entry.copyWith({.remoteId = remoteId, .remoteStoragePath = path});
    } catch (const std::exception& error) {
        // Other failures leave the stored PDF in the bucket. A later attempt meets it as an
        // existing object, and storePdf accepts it when it matches the entry.
        if (!isLegacyReportExportSchemaError(error)) {
            throw;
        }
        legacyLayout = true;
    }
    // The full row was refused, so no row would point at the PDF just stored; it is removed before
    // the metadata row is tried.
    if (legacyLayout) {
        try {
            const QStringList paths{path};
            const backend::TransferOptions transfer{.timeout = kTransferLimit};
            const backend::StorageBucket bucket(core, kBucket);
            co_await bucket.remove(paths, transfer);
        } catch (...) {
            // Left in the bucket; the metadata row still registers the entry.
        }
    }
    co_return co_await saveMetadataOnly(core, entry);
}

// Returns true when the bucket holds this entry's PDF at the path, whether from this upload or an
// earlier one. With upsert off, an object already there makes the upload fail instead of being
// replaced, and its content is then downloaded and compared. Failures of either transfer give
// false, which sends saveRemote to the metadata row.
QCoro::Task<bool> ReportExportBackend::storePdf(std::shared_ptr<backend::ClientCore> core, QString path, QByteArray bytes,
                                                ReportExportLogEntry entry) {
    const backend::StorageBucket bucket(core, kBucket);
    const backend::UploadOptions options{.contentType = QStringLiteral("application/pdf"),
                                         .cacheControl = QStringLiteral("3600"),
                                         .upsert = false};
    const backend::TransferOptions transfer{.timeout = kTransferLimit};
    bool exists = false;
    try {
        co_await bucket.upload(path, bytes, options, transfer);
        co_return true;
    } catch (const backend::StorageError& error) {
        exists = isExistingObject(error);
    } catch (...) {
        co_return false;
    }
    if (!exists) {
        co_return false;
    }
    // An earlier attempt stored it: accepted only when it is this entry's PDF.
    try {
        const QByteArray held = co_await bucket.download(path, transfer);
        co_return !held.isEmpty() && entry.matchesPdfBytes(held);
    } catch (...) {
        co_return false;
    }
}

// With a remote id the existing row is updated, so an entry first registered by metadata alone
// gains its full row without a duplicate. single() expects exactly one row back, so an update that
// matches no row fails rather than passing as written.
QCoro::Task<QString> ReportExportBackend::writeRow(std::shared_ptr<backend::ClientCore> core, Json row,
                                                   std::optional<QString> remoteId) {
    backend::TableQuery query(core, kTable, backend::TableQuery::Kind::Table);
    if (remoteId) {
        query.update(row).eq(QStringLiteral("id"), *remoteId);
    } else {
        query.insert(row);
    }
    query.select(QStringLiteral("id")).single().timeout(kRowLimit);
    const Json written = co_await query.execute();
    const auto id = json::trimmedText(json::member(written, "id"));
    if (!id) {
        throw std::runtime_error("The issued document's row came back without an id");
    }
    co_return QString(*id);
}

QCoro::Task<std::optional<ReportExportLogEntry>> ReportExportBackend::saveMetadataOnly(std::shared_ptr<backend::ClientCore> core,
                                                                                    ReportExportLogEntry entry) {
    // Registered already: a further row each pass would only pile up copies of the same metadata.
    if (entry.remoteId()) {
        co_return std::nullopt;
    }
    // workspaceId is dereferenced unchecked: saveRemote has already turned away entries without a
    // workspace, and a new caller must do the same.
    const Json row{{"project_id", entry.projectId().toStdString()},
                   {"workspace_id", entry.workspaceId()->trimmed().toStdString()},
                   {"report_type", entry.reportType().toStdString()},
                   {"storage_path", metadataOnlyStoragePath(entry).toStdString()},
                   {"generated_at", entry.generatedAt().toUtcIsoString().toStdString()}};
    try {
        const QString remoteId = co_await writeRow(core, row, std::nullopt);
        // Just the remote id is added; remoteStoragePath is left as it was, since no PDF was
        // stored for this row.
        co_return entry.copyWith({.remoteId = remoteId});
    } catch (const std::exception& failure) {
        // A row the backend will never take is the caller's to report; anything passing waits
        // for the next attempt.
        if (backend::refusedForGood(failure)) {
            throw;
        }
    } catch (...) {
    }
    co_return std::nullopt;
}

// Every failure gives none, but an empty object comes back as a present, empty array, so callers
// must test for both.
QCoro::Task<std::optional<QByteArray>> ReportExportBackend::downloadPdf(QString storagePath) {
    try {
        const backend::StorageBucket bucket = m_client().storage(kBucket);
        const backend::TransferOptions transfer{.timeout = kTransferLimit};
        const QByteArray bytes = co_await bucket.download(storagePath, transfer);
        co_return std::optional<QByteArray>(bytes);
    } catch (...) {
    }
    co_return std::nullopt;
}

} // namespace corvane::issued_documents
