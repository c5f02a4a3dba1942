/*
 * Publishes a set of report PDFs as one pack that a client can open through a link carrying a
 * token. The pack row is inserted first, because the share token returned with it is part of each
 * PDF's object path; the PDFs are then uploaded and recorded one at a time. Table and bucket share
 * no transaction, so a failure part-way is undone by a clean-up step that works from the list of
 * paths uploaded so far. The link and path builders are plain functions that need no connection.
 */
#include "features/reports/data/client_report_pack_repository.h"

#include "core/backend/storage_bucket.h"
#include "core/backend/table_query.h"
#include "core/json/json.h"

#include <QUrlQuery>

#include <chrono>
#include <exception>
#include <stdexcept>

namespace corvane::reports {
namespace {

using namespace std::chrono_literals;

const QString kPacksTable = QStringLiteral("client_report_packs");
const QString kPackFilesTable = QStringLiteral("client_report_pack_files");

Json packRow(const QList<ClientReportPackFile>& files, const QString& projectId, const QString& workspaceId,
             const QString& siteReportId, const QString& title, const QString& weekLabel) {
    // Starts as an explicit array so that the column receives a JSON array whatever the number of
    // files; the keys keep the order of the file list.
    Json keys = Json::array();
    for (const ClientReportPackFile& file : files) {
        keys.push_back(file.reportKey.toStdString());
    }
    return Json{{"project_id", projectId.toStdString()},
                {"workspace_id", workspaceId.toStdString()},
                {"site_report_id", siteReportId.toStdString()},
                {"title", title.toStdString()},
                {"week_label", weekLabel.toStdString()},
                {"selected_reports", std::move(keys)}};
}

// Removes what a failed pack wrote: its PDFs in one call, then its row (the file rows go with
// it). The row goes even when the PDFs could not be removed; the first clean-up failure is thrown.
QCoro::Task<void> removePartialPack(std::shared_ptr<backend::ClientCore> core, QString packId, QStringList writtenPaths) {
    std::exception_ptr failure;
    // Nothing is listed when the first upload itself failed, and the bucket is then not called at
    // all.
    if (!writtenPaths.isEmpty()) {
        try {
            const backend::StorageBucket bucket(core, QString::fromLatin1(kClientReportPacksBucket));
            const backend::TransferOptions transfer{};
            co_await bucket.remove(writtenPaths, transfer);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    try {
        backend::TableQuery deletePack(core, kPacksTable, backend::TableQuery::Kind::Table);
        deletePack.remove().eq(QStringLiteral("id"), packId);
        co_await deletePack.execute();
    } catch (...) {
        if (!failure) {
            failure = std::current_exception();
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace

ClientReportPackRepository::ClientReportPackRepository(std::function<backend::SupabaseClient&()> client)
    : m_client(std::move(client)) {}

QCoro::Task<ClientReportPackResult> ClientReportPackRepository::createPack(QList<ClientReportPackFile> files, QString projectId,
                                                                          QString siteReportId, QString title, QString weekLabel,
                                                                          QString workspaceId) const {
    if (files.isEmpty()) {
        throw std::runtime_error("Select at least one report for the client pack.");
    }
    // The steps keep the connection they started with: this object may be gone before they end.
    const std::shared_ptr<backend::ClientCore> core = m_client().core();
    // This insert stands outside the try block: if it throws, the failure goes straight to the
    // caller and no clean-up is attempted.
    backend::TableQuery insertPack(core, kPacksTable, backend::TableQuery::Kind::Table);
    insertPack.insert(packRow(files, projectId, workspaceId, siteReportId, title, weekLabel))
        .select(QStringLiteral("id, share_token"))
        .single();
    const Json inserted = co_await insertPack.execute();
    const QString packId = json::textOr(json::member(inserted, "id"));
    const QString token = json::textOr(json::member(inserted, "share_token"));

    QStringList writtenPaths;
    // C++ does not allow co_await inside a catch handler, so the failure is stored here and the
    // awaited clean-up runs after the handler has ended.
    std::exception_ptr failure;
    try {
        // Checked inside the try block so that a row with an id but no token is still deleted.
        if (packId.isEmpty() || token.isEmpty()) {
            throw std::runtime_error("The client report pack came back without its id or share token.");
        }
        const backend::StorageBucket bucket(core, QString::fromLatin1(kClientReportPacksBucket));
        // Without upsert, storage refuses a path that is already taken, so a report key repeated
        // within one pack fails the pack instead of replacing the earlier PDF.
        const backend::UploadOptions options{.contentType = QStringLiteral("application/pdf"),
                                             .cacheControl = QStringLiteral("3600"),
                                             .upsert = false};
        const backend::TransferOptions transfer{};
        for (const ClientReportPackFile& file : files) {
            const QString path = clientReportPackObjectPath(projectId, token, file.reportKey);
            co_await bucket.upload(path, file.bytes, options, transfer);
            // Listed straight after the upload and before the file row is inserted, so that a
            // failing row insert still gets this PDF removed.
            writtenPaths.append(path);
            const Json fileRow{{"pack_id", packId.toStdString()},
                               {"report_key", file.reportKey.toStdString()},
                               {"title", file.title.toStdString()},
                               {"file_name", file.fileName.toStdString()},
                               {"storage_path", path.toStdString()}};
            backend::TableQuery insertFile(core, kPackFilesTable, backend::TableQuery::Kind::Table);
            insertFile.insert(fileRow);
            co_await insertFile.execute();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // With no id there is no row to address, and the check at the top of the try block stopped
        // the work before any upload.
        if (!packId.isEmpty()) {
            co_await removePartialPack(core, packId, writtenPaths);
        }
        // Reached when the clean-up did not throw, so the caller sees the failure that stopped the
        // pack.
        std::rethrow_exception(failure);
    }
    co_return ClientReportPackResult{token};
}

QCoro::Task<bool> ClientReportPackRepository::isAvailable() const {
    try {
        // Inside the try block, so failing to obtain a client also answers false.
        const std::shared_ptr<backend::ClientCore> core = m_client().core();
        backend::TableQuery probe(core, kPacksTable, backend::TableQuery::Kind::Table);
        probe.select(QStringLiteral("id")).limit(1).timeout(3s);
        // The result is not read: an empty table that answers still counts as available.
        co_await probe.execute();
        co_return true;
    } catch (...) {
        co_return false;
    }
}

// Trailing slashes are cut so that exactly one separates base and path. The token is
// percent-encoded, so "a+b" travels as "a%2Bb" and cannot be read as "a b". Strict mode yields an
// invalid URL for malformed text rather than a corrected one.
QUrl clientReportPackLink(const QUrl& backendBase, const QString& shareToken) {
    QString base = backendBase.toString(QUrl::FullyEncoded);
    while (base.endsWith(QLatin1Char('/'))) {
        base.chop(1);
    }
    return QUrl(base + QStringLiteral("/functions/v1/client-report-pack?token=") +
                    QString::fromLatin1(QUrl::toPercentEncoding(shareToken)),
                QUrl::StrictMode);
}

// Project "p1", token "t9" and key "cost" give "p1/t9/cost.pdf". The same string is uploaded to
// and stored as storage_path, so both must come from here.
QString clientReportPackObjectPath(const QString& projectId, const QString& shareToken, const QString& reportKey) {
    return projectId + QLatin1Char('/') + shareToken + QLatin1Char('/') + reportKey + QStringLiteral(".pdf");
}

} // namespace corvane::reports
