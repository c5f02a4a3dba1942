#pragma once

#include "core/json/json.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace corvane::backend {
class ServiceContext;
struct RequestAuth;
}

namespace corvane::backend::storage {

struct Bucket {
    QString id;
    bool isPublic = false;
    std::optional<qint64> fileSizeLimit;
    QStringList allowedMimeTypes;
};

struct StoredObject {
    QString id;
    QByteArray content;
    QByteArray contentType;
    QByteArray cacheControl;
    QByteArray eTag;
};

struct Upload {
    QString bucket;
    QString name;
    QByteArray content;
    QByteArray contentType;
    QByteArray cacheControl;   // "3600" or "max-age=3600"; empty for the default
    bool upsert = false;
};

// Buckets and objects: metadata rows in storage.objects (whose row rules decide every caller's
// access), bytes in files under <data>/storage named by generated version ids, so an object's name
// never becomes a path on disk. Throws StorageError for refusals.
class StorageService {
public:
    explicit StorageService(ServiceContext& context);
    static StorageService& instance(ServiceContext& context);

    // CORVANE_STORAGE_MAX_BYTES (default 50 MiB), lowered per bucket by its file_size_limit.
    qint64 uploadLimit() const { return m_uploadLimit; }

    Bucket bucket(const QString& id);
    // {"Key", "Id"}; refuses an existing name unless `upload.upsert`.
    Json upload(const RequestAuth& caller, const Upload& upload);
    StoredObject download(const RequestAuth& caller, const QString& bucket, const QString& name);
    // Ignores row rules: public buckets, signed URLs and the service's own readers.
    StoredObject downloadUnchecked(const QString& bucket, const QString& name);
    // The objects removed (those of `names` the caller may delete).
    Json remove(const RequestAuth& caller, const QString& bucket, const QStringList& names);
    Json list(const RequestAuth& caller, const QString& bucket, const Json& options);

    // "/object/sign/<bucket>/<name>?token=..." for an object the caller may read, valid for
    // `expiresIn` seconds.
    // A signed address opens its object for whoever holds it, whatever became of its signer's
    // membership since: it lives a week at most.
    static constexpr qint64 kLongestSignedSeconds = 7LL * 24 * 3600;
    // Throws StorageError 400 unless 0 < expiresIn <= kLongestSignedSeconds.
    static void checkSignedLifetime(qint64 expiresIn);
    QString signedPath(const RequestAuth& caller, const QString& bucket, const QString& name, qint64 expiresIn);
    // The same without a caller check (edge functions that have checked access themselves).
    QString signedPathUnchecked(const QString& bucket, const QString& name, qint64 expiresIn);
    // The object a signed path's token admits; throws StorageError when it is forged, expired or
    // made for another object.
    StoredObject downloadSigned(const QString& bucket, const QString& name, const QByteArray& token);

private:
    QString filePath(const QString& version) const;
    StoredObject readFile(const QString& id, const QString& version, const Json& metadata) const;

    ServiceContext& m_context;
    QString m_folder;
    qint64 m_uploadLimit;
};

} // namespace corvane::backend::storage
