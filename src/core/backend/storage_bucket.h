#pragma once

#include "core/backend/client_core.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

namespace corvane::backend {

struct UploadOptions {
    QString contentType = QStringLiteral("application/octet-stream");
    // Seconds, sent as "max-age=<seconds>".
    QString cacheControl = QStringLiteral("3600");
    // Replace an existing file instead of failing.
    bool upsert = false;
};

struct TransferOptions {
    std::optional<std::chrono::milliseconds> timeout;
};

// The files of one storage bucket. Paths are relative to the bucket ("<project>/photo.jpg").
// Refusals throw StorageError (its statusCode() "404" for a missing file).
class StorageBucket {
public:
    StorageBucket(std::shared_ptr<ClientCore> core, QString bucketId);

    const QString& id() const { return m_bucketId; }

    // Returns the stored key ("<bucket>/<path>").
    QCoro::Task<QString> upload(QString path, QByteArray bytes, UploadOptions options = {}, TransferOptions transfer = {}) const;
    QCoro::Task<QByteArray> download(QString path, TransferOptions transfer = {}) const;
    // Removes the files; returns the paths the service says it removed.
    QCoro::Task<QStringList> remove(QStringList paths, TransferOptions transfer = {}) const;
    // An address that reads the file without a session until `expiresIn` has passed.
    QCoro::Task<QUrl> createSignedUrl(QString path, std::chrono::seconds expiresIn, TransferOptions transfer = {}) const;
    // The address of a file in a public bucket (no request is made).
    QUrl getPublicUrl(const QString& path) const;

private:
    QString objectPath(const QString& prefix, const QString& path) const;

    std::shared_ptr<ClientCore> m_core;
    QString m_bucketId;
};

} // namespace corvane::backend
