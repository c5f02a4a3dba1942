/*
 * Turns file operations on one bucket into storage requests and reads the replies. The four
 * transfers follow the same path: objectPath() forms the address, the shared core supplies an
 * authorised request, the transport sends it, and a reply without success becomes a StorageError
 * built from its status and body. Only then is the reply read, since an error body has another
 * form. getPublicUrl() stops after the address and sends nothing.
 */
#include "core/backend/storage_bucket.h"

#include "core/backend/backend_error.h"
#include "core/json/json.h"

namespace corvane::backend {

namespace {

// Drops the slashes at both ends but keeps inner ones, so "//a/b/" becomes "a/b" and "/" becomes
// empty.
QString trimmedPath(QString path) {
    while (path.startsWith(QLatin1Char('/'))) {
        path.remove(0, 1);
    }
    while (path.endsWith(QLatin1Char('/'))) {
        path.chop(1);
    }
    return path;
}

} // namespace

StorageBucket::StorageBucket(std::shared_ptr<ClientCore> core, QString bucketId) : m_core(std::move(core)), m_bucketId(std::move(bucketId)) {}

// Bucket and path are encoded here, while the prefix goes in as written and must already be fit
// for an address. Prefix "object", bucket "photos" and path "/a/b.jpg" give
// "/storage/v1/object/photos/a/b.jpg". An empty path yields the address of the bucket itself,
// which remove() relies on.
QString StorageBucket::objectPath(const QString& prefix, const QString& path) const {
    QString result = QStringLiteral("/storage/v1/") + prefix + QLatin1Char('/') + encodePathSegments(m_bucketId);
    const QString clean = trimmedPath(path);
    if (!clean.isEmpty()) {
        result += QLatin1Char('/') + encodePathSegments(clean);
    }
    return result;
}

QCoro::Task<QString> StorageBucket::upload(QString path, QByteArray bytes, UploadOptions options, TransferOptions transfer) const {
    auto core = m_core;
    HttpRequest request = co_await core->authorisedRequest("POST", core->endpoint(objectPath(QStringLiteral("object"), path)));
    request.setHeader("Content-Type", options.contentType.toUtf8());
    // The option is inserted as it stands, so it has to be a bare number: the default gives
    // "max-age=3600".
    request.setHeader("Cache-Control", "max-age=" + options.cacheControl.toUtf8());
    request.setHeader("x-upsert", options.upsert ? "true" : "false");
    request.body = std::move(bytes);
    request.timeout = transfer.timeout;
    const HttpReply reply = co_await core->transport().send(std::move(request));
    if (!reply.isSuccess()) {
        throw StorageError::fromReply(reply.status, reply.body);
    }
    const QString key = json::textOr(json::member(json::tryParse(reply.body), "Key"));
    // A reply without a usable key still counts as stored; the key is then put together from the
    // trimmed path that was sent.
    co_return key.isEmpty() ? m_bucketId + QLatin1Char('/') + trimmedPath(path) : key;
}

QCoro::Task<QByteArray> StorageBucket::download(QString path, TransferOptions transfer) const {
    // This copy lives in the coroutine frame and keeps the core alive across both suspensions.
    auto core = m_core;
    HttpRequest request = co_await core->authorisedRequest("GET", core->endpoint(objectPath(QStringLiteral("object"), path)));
    request.timeout = transfer.timeout;
    HttpReply reply = co_await core->transport().send(std::move(request));
    if (!reply.isSuccess()) {
        throw StorageError::fromReply(reply.status, reply.body);
    }
    co_return std::move(reply.body);
}

QCoro::Task<QStringList> StorageBucket::remove(QStringList paths, TransferOptions transfer) const {
    auto core = m_core;
    // The empty path addresses the bucket; the files to remove travel in the body instead.
    HttpRequest request = co_await core->authorisedRequest("DELETE", core->endpoint(objectPath(QStringLiteral("object"), {})));
    Json prefixes = Json::array();
    for (const QString& path : paths) {
        // Trimmed like the paths in objectPath(), so the same spelling finds the same file, but
        // not percent-encoded, because these are JSON strings.
        prefixes.push_back(trimmedPath(path).toStdString());
    }
    request.setHeader("Content-Type", "application/json");
    request.body = json::dumpBytes(Json{{"prefixes", prefixes}});
    request.timeout = transfer.timeout;
    const HttpReply reply = co_await core->transport().send(std::move(request));
    if (!reply.isSuccess()) {
        throw StorageError::fromReply(reply.status, reply.body);
    }
    QStringList removed;
    for (const Json& item : json::array(json::tryParse(reply.body))) {
        // Entries without a text name are skipped, so the list can be shorter than the one asked
        // for.
        if (auto name = json::text(json::member(item, "name"))) {
            removed << *name;
        }
    }
    co_return removed;
}

QCoro::Task<QUrl> StorageBucket::createSignedUrl(QString path, std::chrono::seconds expiresIn, TransferOptions transfer) const {
    auto core = m_core;
    HttpRequest request = co_await core->authorisedRequest("POST", core->endpoint(objectPath(QStringLiteral("object/sign"), path)));
    request.setHeader("Content-Type", "application/json");
    request.body = json::dumpBytes(Json{{"expiresIn", expiresIn.count()}});
    request.timeout = transfer.timeout;
    const HttpReply reply = co_await core->transport().send(std::move(request));
    if (!reply.isSuccess()) {
        throw StorageError::fromReply(reply.status, reply.body);
    }
    const Json parsed = json::tryParse(reply.body);
    QString signedPath = json::textOr(json::member(parsed, "signedURL"));
    if (signedPath.isEmpty()) {
        // The reply's field is accepted in either spelling.
        signedPath = json::textOr(json::member(parsed, "signedUrl"));
    }
    if (signedPath.isEmpty()) {
        throw StorageError(reply.status, QString::number(reply.status), QStringLiteral("invalid_reply"),
                           QStringLiteral("The storage service answered without a signed address."));
    }
    // A complete address is returned unchanged. A relative one gets the base address and the
    // service root: "object/sign/b/a.jpg?token=t" ends up under
    // "/storage/v1/object/sign/b/a.jpg?token=t".
    if (signedPath.startsWith(QLatin1String("http://")) || signedPath.startsWith(QLatin1String("https://"))) {
        co_return QUrl(signedPath);
    }
    if (!signedPath.startsWith(QLatin1Char('/'))) {
        signedPath.prepend(QLatin1Char('/'));
    }
    co_return QUrl(core->baseUrl().toString() + QStringLiteral("/storage/v1") + signedPath);
}

// Nothing is asked of the service, so an address comes back even for a file that does not exist.
QUrl StorageBucket::getPublicUrl(const QString& path) const {
    return m_core->endpoint(objectPath(QStringLiteral("object/public"), path));
}

} // namespace corvane::backend
