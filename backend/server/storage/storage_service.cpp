/*
 * Keeps each object's bytes in a file named by a generated version and its metadata in a
 * storage.objects row whose version column points at that file. Methods that take a caller run
 * their object SQL in a transaction under that caller's role, so the database decides what is
 * visible; the unchecked ones rely on the code calling them. The order of steps protects the link
 * between row and file: a file is written before its row and deleted only after the row has let go
 * of it. Refusals are thrown as StorageError.
 */
#include "storage_service.h"

#include "object_headers.h"

#include "object_name.h"
#include "storage_error.h"

#include "jwt.h"
#include "pg.h"
#include "service_context.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QUrl>
#include <QUuid>

#include <algorithm>
#include <map>

namespace corvane::backend::storage {
namespace {


StorageError invalidName(const QString& name) {
    return StorageError(400, QStringLiteral("InvalidKey"), QStringLiteral("Invalid key: %1").arg(name));
}

void checkName(const QString& name) {
    if (!isValidObjectName(name)) {
        throw invalidName(name);
    }
}

// Database refusals in the words of the hosted service.
StorageError storageErrorFrom(const PgError& error) {
    // Unique violation, which a plain upload of an existing name runs into.
    if (error.sqlState() == QLatin1String("23505")) {
        return StorageError(409, QStringLiteral("Duplicate"), QStringLiteral("The resource already exists"));
    }
    if (error.sqlState() == QLatin1String("42501")) {
        return StorageError(403, QStringLiteral("Unauthorized"), QStringLiteral("new row violates row-level security policy"));
    }
    // Class 22 covers bad data, such as 22P02 when a caller's sub claim is not a UUID and fails
    // the owner cast.
    if (error.sqlState().startsWith(QLatin1String("22"))) {
        return StorageError(400, QStringLiteral("InvalidRequest"), error.message());
    }
    // An unmapped error is thrown on as the PgError itself, so the callers' "throw
    // storageErrorFrom(error)" never gets a value to throw and the route layer answers 500.
    throw error;
}

// A bare number is taken as seconds: "60" becomes "max-age=60", "no-cache" stays as it is, and an
// empty value gets the one-hour default.
QByteArray cacheControlHeader(const QByteArray& given) {
    const QByteArray value = given.trimmed();
    if (value.isEmpty()) {
        return "max-age=3600";
    }
    bool numeric = false;
    value.toLongLong(&numeric);
    return numeric ? "max-age=" + value : value;
}

QString versionFileName(const QString& version) {
    // Versions are generated UUIDs; anything else is never turned into a path.
    return QUuid::fromString(version).isNull() ? QString() : version;
}

} // namespace

StorageService::StorageService(ServiceContext& context)
    : m_context(context), m_folder(QDir(context.config().dataDir).filePath(QStringLiteral("storage"))) {
    // Read once here, so the limit holds for the life of the service.
    m_uploadLimit = context.config().maxUploadBytes;
    QDir().mkpath(m_folder);
}

// The first call builds the one shared service and binds it to that context, which must therefore
// outlive it; the argument of later calls is not used.
StorageService& StorageService::instance(ServiceContext& context) {
    static StorageService service(context);
    return service;
}

// Gives an empty path for a version that is not a UUID. Callers must test for that: reading treats
// it as not found, and deleting skips it.
QString StorageService::filePath(const QString& version) const {
    const QString name = versionFileName(version);
    return name.isEmpty() ? QString() : QDir(m_folder).filePath(name);
}

// Looks the bucket up on the service's own database access, not in the caller's role, so it tells
// only whether the bucket exists. The other methods often call it just for the 404 it throws. A
// malformed id gets the same answer as an unknown one.
Bucket StorageService::bucket(const QString& id) {
    if (!isValidBucketId(id)) {
        throw StorageError(404, QStringLiteral("Bucket not found"), QStringLiteral("Bucket not found"));
    }
    const PgResult found = m_context.database().exec(
        "SELECT id, coalesce(public, false), file_size_limit, coalesce(array_to_json(allowed_mime_types)::text, '[]')"
        " FROM storage.buckets WHERE id = $1",
        {id.toUtf8()});
    if (found.rows() == 0) {
        throw StorageError(404, QStringLiteral("Bucket not found"), QStringLiteral("Bucket not found"));
    }
    Bucket bucket;
    bucket.id = found.text(0, 0);
    bucket.isPublic = found.value(0, 1) == "t";
    // A null limit leaves fileSizeLimit unset, which upload reads as "use the server's limit";
    // turning it into 0 would refuse every non-empty file.
    if (!found.isNull(0, 2)) {
        bucket.fileSizeLimit = found.value(0, 2).toLongLong();
    }
    // A null column arrives as "[]" and gives an empty list, which upload takes as every type
    // allowed.
    bucket.allowedMimeTypes = json::textList(json::tryParse(found.value(0, 3)));
    return bucket;
}

StoredObject StorageService::readFile(const QString& id, const QString& version, const Json& metadata) const {
    const QString path = filePath(version);
    QFile file(path);
    // A row whose file cannot be opened answers like a missing object. This can happen in normal
    // use, when an upsert or a removal deletes the file after the row was read.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        throw StorageError::notFound();
    }
    StoredObject object;
    object.id = id;
    object.content = file.readAll();
    object.contentType = json::textOr(json::member(metadata, "mimetype"), QStringLiteral("application/octet-stream")).toUtf8();
    object.cacheControl = json::textOr(json::member(metadata, "cacheControl"), QStringLiteral("max-age=3600")).toUtf8();
    object.eTag = json::textOr(json::member(metadata, "eTag")).toUtf8();
    return object;
}

// Validates everything first, then writes the file, then the row, and last deletes the file an
// upsert replaced. If the row fails, the new file is removed and the earlier version stays
// readable.
Json StorageService::upload(const RequestAuth& caller, const Upload& upload) {
    const Bucket target = bucket(upload.bucket);
    checkName(upload.name);
    // The smaller limit wins: with 50 MB for the server, a bucket set to 10 MB allows 10, while
    // one set to 100 MB, or to nothing, allows 50.
    const qint64 limit = std::min(m_uploadLimit, target.fileSizeLimit.value_or(m_uploadLimit));
    if (upload.content.size() > limit) {
        throw StorageError(413, QStringLiteral("Payload too large"),
                           QStringLiteral("The object exceeded the maximum allowed size"));
    }
    // Both come back as headers of every download, so only header-safe values are kept.
    QByteArray contentType = "application/octet-stream";
    // A missing type keeps the octet-stream default, while one that is present but malformed is
    // refused rather than replaced.
    if (!upload.contentType.trimmed().isEmpty()) {
        const std::optional<QByteArray> mediaType = storableMediaType(upload.contentType);
        if (!mediaType) {
            throw StorageError(400, QStringLiteral("InvalidRequest"), QStringLiteral("Invalid Content-Type"));
        }
        contentType = *mediaType;
    }
    if (!storableCacheControl(upload.cacheControl)) {
        throw StorageError(400, QStringLiteral("InvalidRequest"), QStringLiteral("Invalid cacheControl"));
    }
    if (!target.allowedMimeTypes.isEmpty()) {
        // Parameters do not count for the bucket's list: "text/plain; charset=utf-8" is compared
        // as "text/plain".
        const QString bare = QString::fromUtf8(contentType.split(';').first().trimmed().toLower());
        const bool allowed = std::any_of(target.allowedMimeTypes.begin(), target.allowedMimeTypes.end(),
                                         [&bare](const QString& pattern) {
                                             const QString p = pattern.toLower();
                                             return p == bare || (p.endsWith(QLatin1String("/*"))
                                                                  && bare.startsWith(p.chopped(1)));
                                         });
        if (!allowed) {
            throw StorageError(415, QStringLiteral("invalid_mime_type"),
                               QStringLiteral("mime type %1 is not supported").arg(bare));
        }
    }

    // The bytes land under a fresh version name first; the row that points at them commits after.
    const QString version = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString path = filePath(version);
    {
        QSaveFile file(path);
        // QSaveFile writes to a temporary file and puts it in place on commit, so a short write or
        // a full disk leaves nothing under the version's name.
        if (!file.open(QIODevice::WriteOnly) || file.write(upload.content) != upload.content.size() || !file.commit()) {
            throw std::runtime_error("the object could not be written to disk");
        }
    }
    const QString eTag = QStringLiteral("\"%1\"").arg(
        QString::fromLatin1(QCryptographicHash::hash(upload.content, QCryptographicHash::Md5).toHex()));
    // readFile looks up eTag, mimetype and cacheControl under these same keys; renaming one here
    // would make downloads fall back to the defaults.
    const Json metadata = {{"eTag", eTag.toStdString()},
                           {"size", upload.content.size()},
                           {"mimetype", contentType.toStdString()},
                           {"cacheControl", cacheControlHeader(upload.cacheControl).toStdString()},
                           {"lastModified", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString()},
                           {"contentLength", upload.content.size()},
                           {"httpStatusCode", 200}};
    const QString owner = json::textOr(json::member(caller.claims, "sub"));
    QString id;
    QString replacedVersion;
    try {
        m_context.inRoleTransaction(caller, [&](PgConnection& db) {
            // A caller without a sub claim is stored with a null owner, since an empty string
            // would fail the uuid cast.
            const PgParams params = {upload.bucket.toUtf8(), upload.name.toUtf8(),
                                     owner.isEmpty() ? PgParam() : PgParam(owner.toUtf8()),
                                     json::dumpBytes(metadata), version.toUtf8()};
            if (upload.upsert) {
                // The lock keeps a concurrent upsert of the same row from changing its version
                // before this transaction ends. Without it two uploads could both note the same
                // old version, and the file of the one overwritten in between would never be
                // deleted.
                const PgResult previous = db.exec(
                    "SELECT version FROM storage.objects WHERE bucket_id = $1 AND name = $2 FOR UPDATE",
                    {upload.bucket.toUtf8(), upload.name.toUtf8()});
                if (previous.rows() > 0) {
                    replacedVersion = previous.text(0, 0);
                }
                // On conflict the existing row keeps its id and only its contents move to the new
                // version, so the Id returned stays the same across replacements.
                const PgResult stored = db.exec(
                    "INSERT INTO storage.objects (bucket_id, name, owner, metadata, version)"
                    " VALUES ($1, $2, $3::uuid, $4::jsonb, $5)"
                    " ON CONFLICT (bucket_id, name) DO UPDATE SET owner = EXCLUDED.owner,"
                    " metadata = EXCLUDED.metadata, version = EXCLUDED.version, updated_at = now()"
                    " RETURNING id::text",
                    params);
                id = stored.text(0, 0);
            } else {
                // With no conflict clause an existing name raises 23505, which becomes the 409
                // Duplicate reply.
                const PgResult stored = db.exec(
                    "INSERT INTO storage.objects (bucket_id, name, owner, metadata, version)"
                    " VALUES ($1, $2, $3::uuid, $4::jsonb, $5) RETURNING id::text",
                    params);
                id = stored.text(0, 0);
            }
        });
    } catch (const PgError& error) {
        // No row points at the new file now, so it would stay on disk for good.
        QFile::remove(path);
        throw storageErrorFrom(error);
    } catch (...) {
        QFile::remove(path);
        throw;
    }
    // Deleting the old file waits until the transaction is over; done earlier, a failed update
    // would leave the old row without its bytes.
    if (!replacedVersion.isEmpty() && replacedVersion != version) {
        const QString old = filePath(replacedVersion);
        if (!old.isEmpty()) {
            QFile::remove(old);
        }
    }
    return Json{{"Key", (upload.bucket + QLatin1Char('/') + upload.name).toStdString()}, {"Id", id.toStdString()}};
}

// The row is read in the caller's role, so an object the caller may not see gives the same 404 as
// one that does not exist. The file is read after the transaction, which is not held open for the
// disk.
StoredObject StorageService::download(const RequestAuth& caller, const QString& bucketId, const QString& name) {
    bucket(bucketId);
    checkName(name);
    QString id;
    QString version;
    Json metadata;
    m_context.inRoleTransaction(caller, [&](PgConnection& db) {
        const PgResult found = db.exec(
            "SELECT id::text, version, metadata::text FROM storage.objects WHERE bucket_id = $1 AND name = $2",
            {bucketId.toUtf8(), name.toUtf8()});
        if (found.rows() == 0) {
            throw StorageError::notFound();
        }
        id = found.text(0, 0);
        version = found.text(0, 1);
        metadata = json::tryParse(found.value(0, 2));
    });
    return readFile(id, version, metadata);
}

// Asks nothing about rights, so whoever calls it must have settled them: the public route checks
// the bucket's flag, and downloadSigned checks the token.
StoredObject StorageService::downloadUnchecked(const QString& bucketId, const QString& name) {
    bucket(bucketId);
    checkName(name);
    const PgResult found = m_context.database().exec(
        "SELECT id::text, version, metadata::text FROM storage.objects WHERE bucket_id = $1 AND name = $2",
        {bucketId.toUtf8(), name.toUtf8()});
    if (found.rows() == 0) {
        throw StorageError::notFound();
    }
    return readFile(found.text(0, 0), found.text(0, 1), json::tryParse(found.value(0, 2)));
}

Json StorageService::remove(const RequestAuth& caller, const QString& bucketId, const QStringList& names) {
    bucket(bucketId);
    // All names are checked before the delete, so one invalid name refuses the request with
    // nothing removed.
    for (const QString& name : names) {
        checkName(name);
    }
    Json removed = Json::array();
    QStringList versions;
    Json wanted = Json::array();
    for (const QString& name : names) {
        wanted.push_back(name.toStdString());
    }
    try {
        m_context.inRoleTransaction(caller, [&](PgConnection& db) {
            // The names travel as one JSON array parameter that the query unpacks. A name given
            // twice still deletes one row, and a name that matches nothing is simply absent from
            // the result.
            const PgResult rows = db.exec(
                "DELETE FROM storage.objects WHERE bucket_id = $1 AND name = ANY (SELECT json_array_elements_text($2::json))"
                " RETURNING json_build_object('bucket_id', bucket_id, 'name', name, 'owner', owner, 'id', id,"
                " 'updated_at', updated_at, 'created_at', created_at, 'last_accessed_at', last_accessed_at,"
                " 'metadata', metadata)::text, version",
                {bucketId.toUtf8(), json::dumpBytes(wanted)});
            for (int row = 0; row < rows.rows(); ++row) {
                removed.push_back(json::parse(rows.value(row, 0)));
                versions << rows.text(row, 1);
            }
        });
    } catch (const PgError& error) {
        throw storageErrorFrom(error);
    }
    // Files go only after the rows are gone; if the transaction fails, no row is left pointing at
    // a deleted file.
    for (const QString& version : versions) {
        const QString path = filePath(version);
        if (!path.isEmpty()) {
            QFile::remove(path);
        }
    }
    return removed;
}

// Shows one level below the prefix, the way a folder view does. Folders have no rows of their own;
// they are derived from the slashes in object names.
Json StorageService::list(const RequestAuth& caller, const QString& bucketId, const Json& options) {
    bucket(bucketId);
    const QString prefix = folderPrefix(json::textOr(json::member(options, "prefix")));
    // The trailing slash is cut for the check because a valid name cannot end in one: "a/b/" is
    // tested as "a/b".
    if (!prefix.isEmpty() && !isValidObjectName(prefix.chopped(1))) {
        throw invalidName(prefix);
    }
    // Out-of-range values are pulled in rather than refused: a limit of 50000 becomes 10000, and a
    // negative limit or offset becomes 0.
    const qint64 limit = std::clamp<qint64>(json::wholeNumber(json::member(options, "limit")).value_or(100), 0, 10000);
    const qint64 offset = std::max<qint64>(json::wholeNumber(json::member(options, "offset")).value_or(0), 0);
    const QString search = json::textOr(json::member(options, "search")).toLower();
    const Json sortBy = json::object(json::member(options, "sortBy"));
    const bool descending = json::textOr(json::member(sortBy, "order")).toLower() == QLatin1String("desc");

    // Folders first, then files, each by name, as the hosted listing orders them.
    std::map<QString, Json> folders;
    std::map<QString, Json> files;
    m_context.inRoleTransaction(caller, [&](PgConnection& db) {
        // Comparing with left() instead of LIKE keeps "%" and "_" in a prefix as ordinary
        // characters. An empty prefix matches every object in the bucket.
        const PgResult rows = db.exec(
            "SELECT name, json_build_object('id', id, 'updated_at', updated_at, 'created_at', created_at,"
            " 'last_accessed_at', last_accessed_at, 'metadata', metadata)::text"
            " FROM storage.objects WHERE bucket_id = $1 AND left(name, length($2)) = $2",
            {bucketId.toUtf8(), prefix.toUtf8()});
        for (int row = 0; row < rows.rows(); ++row) {
            // With prefix "a/", the name "a/b/c.txt" leaves "b/c.txt" and yields the folder "b",
            // while "a/d.txt" yields the file "d.txt".
            const QString rest = rows.text(row, 0).mid(prefix.size());
            const qsizetype slash = rest.indexOf(QLatin1Char('/'));
            const QString entry = slash < 0 ? rest : rest.left(slash);
            // The search looks at the entry on this level only, so a match deeper inside a folder
            // does not bring the folder up.
            if (!search.isEmpty() && !entry.toLower().contains(search)) {
                continue;
            }
            if (slash >= 0) {
                // emplace keeps the first entry, so a folder holding many objects is listed once.
                folders.emplace(entry, Json{{"name", entry.toStdString()}, {"id", nullptr}, {"updated_at", nullptr},
                                            {"created_at", nullptr}, {"last_accessed_at", nullptr},
                                            {"metadata", nullptr}});
            } else {
                Json item = {{"name", entry.toStdString()}};
                item.update(json::parse(rows.value(row, 1)));
                files.emplace(entry, item);
            }
        }
    });
    Json all = Json::array();
    auto append = [&all](const std::map<QString, Json>& entries, bool reverse) {
        if (reverse) {
            for (auto it = entries.rbegin(); it != entries.rend(); ++it) all.push_back(it->second);
        } else {
            for (const auto& [name, item] : entries) all.push_back(item);
        }
    };
    // Descending order reverses each group by itself; folders still come before files.
    append(folders, descending);
    append(files, descending);
    Json page = Json::array();
    // Paging counts entries after the grouping, not objects. With two folders and three files,
    // offset 1 and limit 2 give the second folder and the first file.
    for (qint64 i = offset; i < qint64(all.size()) && i < offset + limit; ++i) {
        page.push_back(all[size_t(i)]);
    }
    return page;
}

// Accepts 1 up to and including kLongestSignedSeconds, the same bound downloadSigned applies to
// the token's own times.
void StorageService::checkSignedLifetime(qint64 expiresIn) {
    if (expiresIn <= 0 || expiresIn > kLongestSignedSeconds) {
        throw StorageError(400, QStringLiteral("InvalidRequest"),
                           QStringLiteral("expiresIn must be a number of seconds from 1 to %1").arg(kLongestSignedSeconds));
    }
}

// Signs without asking whether the object exists or who wants it; signedPath does both first. The
// result starts at /object, so the client has to put the service's base path in front.
QString StorageService::signedPathUnchecked(const QString& bucketId, const QString& name, qint64 expiresIn) {
    checkName(name);
    checkSignedLifetime(expiresIn);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // The token holds the plain, unencoded "bucket/name", because downloadSigned compares it with
    // the path after decoding.
    const QByteArray token = m_context.signToken(
        Json{{"url", (bucketId + QLatin1Char('/') + name).toStdString()}, {"iat", now}, {"exp", now + expiresIn}});
    QString encodedName;
    // Each segment is encoded alone so the separators stay slashes: "a b/c.txt" becomes
    // "a%20b/c.txt".
    for (const QString& segment : name.split(QLatin1Char('/'))) {
        if (!encodedName.isEmpty()) encodedName += QLatin1Char('/');
        encodedName += QString::fromLatin1(QUrl::toPercentEncoding(segment));
    }
    return QStringLiteral("/object/sign/%1/%2?token=%3")
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(bucketId)), encodedName, QString::fromLatin1(token));
}

QString StorageService::signedPath(const RequestAuth& caller, const QString& bucketId, const QString& name, qint64 expiresIn) {
    bucket(bucketId);
    checkName(name);
    // The lookup runs in the caller's role, so callers can sign only what they can read
    // themselves. Later downloads do not repeat it: the address works for anyone holding it until
    // it expires.
    m_context.inRoleTransaction(caller, [&](PgConnection& db) {
        if (db.exec("SELECT 1 FROM storage.objects WHERE bucket_id = $1 AND name = $2",
                    {bucketId.toUtf8(), name.toUtf8()}).rows() == 0) {
            throw StorageError::notFound();
        }
    });
    return signedPathUnchecked(bucketId, name, expiresIn);
}

StoredObject StorageService::downloadSigned(const QString& bucketId, const QString& name, const QByteArray& token) {
    Json claims;
    try {
        claims = m_context.verifyToken(token);
    } catch (const JwtError& error) {
        throw StorageError(400, QStringLiteral("InvalidJWT"),
                           error.kind() == JwtError::Kind::Expired ? QStringLiteral("jwt expired")
                                                                   : QStringLiteral("invalid signature"));
    }
    // Ties the token to one object, so one signed for b/a.txt cannot fetch b/c.txt.
    if (json::textOr(json::member(claims, "url")) != bucketId + QLatin1Char('/') + name) {
        throw StorageError(400, QStringLiteral("InvalidSignature"), QStringLiteral("The url do not match the signature"));
    }
    // Addresses signed for longer, before the week's limit, count as expired.
    const std::optional<qint64> issued = json::wholeNumber(json::member(claims, "iat"));
    const std::optional<qint64> expires = json::wholeNumber(json::member(claims, "exp"));
    // verifyToken has already dealt with a token past its end; this looks at the span it was
    // signed for. A token lacking either time cannot be measured and is refused too.
    if (!issued || !expires || *expires - *issued > kLongestSignedSeconds) {
        throw StorageError(400, QStringLiteral("InvalidJWT"), QStringLiteral("jwt expired"));
    }
    // The token has replaced the caller's rights by now, which is why the unchecked read is used.
    return downloadUnchecked(bucketId, name);
}

} // namespace corvane::backend::storage
