/*
 * Stores, fetches and deletes correspondence PDFs in one storage bucket. The batch upload builds
 * on the single upload and keeps a running list of what it has stored, which is what it hands to
 * the deletion when a file fails or the caller gives up.
 */
#include "features/delay_logs/data/project_event_correspondence_repository.h"

#include "core/backend/storage_bucket.h"
#include "core/backend/supabase_client.h"
#include "core/text/safe_file_name.h"
#include "core/async/tasks.h"
#include "core/time/clock.h"

#include <exception>

namespace corvane::delay_logs {

namespace {

// Asked for anew by each operation, so no client or bucket is held between calls.
backend::StorageBucket correspondenceBucket() {
    return backend::supabase().storage(QString::fromLatin1(kCorrespondenceBucket));
}

} // namespace

QString ProjectEventCorrespondenceRepository::safeFileName(const QString& fileName) {
    return safeFileNamePart(fileName, QStringLiteral("contract-correspondence.pdf"));
}

QCoro::Task<QString> ProjectEventCorrespondenceRepository::uploadPdf(QByteArray bytes, QString segment, QString fileName,
                                                                       QString projectId) const {
    const qint64 stamp = Clock::instance().nowUtc().microsecondsSinceEpoch();
    // Project "p1", segment "e7" and "Notice 4.pdf" give "p1/e7/1700000000000000-Notice-4.pdf" at
    // that microsecond. The four texts go in through one arg call, so a "%1" inside one of them is
    // not replaced in turn.
    const QString path = QStringLiteral("%1/%2/%3-%4").arg(projectId, segment, QString::number(stamp), safeFileName(fileName));
    backend::UploadOptions options;
    options.contentType = QStringLiteral("application/pdf");
    options.cacheControl = QStringLiteral("3600");
    // Should two uploads ever meet on one path, the second fails instead of replacing the first.
    options.upsert = false;
    const backend::StorageBucket bucket = correspondenceBucket();
    co_await bucket.upload(path, std::move(bytes), options);
    co_return path;
}

QCoro::Task<QByteArray> ProjectEventCorrespondenceRepository::downloadPdf(QString storagePath) const {
    const backend::StorageBucket bucket = correspondenceBucket();
    co_return co_await bucket.download(std::move(storagePath));
}

QCoro::Task<void> ProjectEventCorrespondenceRepository::deleteFiles(QStringList storagePaths) const {
    QStringList kept;
    for (const QString& path : storagePaths) {
        if (!path.trimmed().isEmpty()) {
            kept.append(path);
        }
    }
    if (kept.isEmpty()) {
        co_return;
    }
    const backend::StorageBucket bucket = correspondenceBucket();
    co_await bucket.remove(std::move(kept));
}

QCoro::Task<std::optional<QList<ProjectEventAttachment>>> ProjectEventCorrespondenceRepository::uploadPdfBatch(
    std::vector<OpenedFile> files, QString segment, QString projectId, std::function<bool()> keepGoing) const {
    QList<ProjectEventAttachment> stored;
    const auto storedPaths = [&stored] {
        QStringList paths;
        for (const ProjectEventAttachment& attachment : stored) {
            paths.append(attachment.storagePath);
        }
        return paths;
    };
    for (OpenedFile& file : files) {
        // Skips the keepGoing question too. When no file has contents the result is an empty list,
        // not nullopt, which stands for a pick that was given up.
        if (file.bytes.isEmpty()) {
            continue;
        }
        try {
            const QString path = co_await uploadPdf(file.bytes, segment, file.name, projectId);
            ProjectEventAttachment attachment;
            attachment.fileName = file.name;
            attachment.storagePath = path;
            attachment.uploadedAt = Clock::instance().now();
            stored.append(attachment);
        } catch (const std::exception&) {
            // The deletion is detached because a coroutine cannot await inside a catch handler.
            // The paths are copied out first, since the list of stored files dies with this frame.
            fireAndForget(deleteUnkeptFiles(storedPaths()));
            throw;
        }
        // Asked after each stored file, the last included, so the file just stored is among those
        // deleted.
        if (keepGoing && !keepGoing()) {
            fireAndForget(deleteUnkeptFiles(storedPaths()));
            co_return std::nullopt;
        }
    }
    const std::optional<QList<ProjectEventAttachment>> batch = stored;
    co_return batch;
}

QCoro::Task<void> ProjectEventCorrespondenceRepository::deleteUnkeptFiles(QStringList storagePaths) {
    try {
        // Makes its own store, so a detached run does not depend on the object that started it.
        const ProjectEventCorrespondenceRepository store;
        co_await store.deleteFiles(std::move(storagePaths));
    } catch (...) {
    }
}

} // namespace corvane::delay_logs
