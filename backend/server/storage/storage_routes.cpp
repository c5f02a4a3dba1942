// /storage/v1: upload, upsert, download (by the caller's rights, public or signed), remove, list
// and signed URLs, answering as the hosted storage service does.
#include "multipart_body.h"
#include "object_headers.h"
#include "object_name.h"
#include "storage_error.h"
#include "storage_service.h"

#include "auth/api_key.h"
#include "http_error.h"
#include "http_util.h"
#include "pg.h"
#include "request_dispatcher.h"
#include "request_json.h"
#include "route_module.h"
#include "service_context.h"

#include <QDebug>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QUrl>

namespace corvane::backend::storage {
namespace {

using Method = QHttpServerRequest::Method;

// The path after /storage/v1/, split into segments each decoded once, so an encoded "/" or "%"
// inside a name stays what the client meant.
QStringList pathSegments(const QHttpServerRequest& request) {
    // Splitting the still-encoded path means only literal slashes separate segments:
    // object/b/a%2Fc gives "object", "b" and "a/c". A second decoding would corrupt names, as
    // "%2541" must end as "%41" and not "A".
    QString raw = request.url().path(QUrl::FullyEncoded);
    raw.remove(0, QStringLiteral("/storage/v1/").size());
    QStringList segments;
    for (const QString& piece : raw.split(QLatin1Char('/'))) {
        segments << QUrl::fromPercentEncoding(piece.toUtf8());
    }
    return segments;
}

// The first pair with this key wins; a missing key gives an empty string, the same as an empty
// value.
QString queryValue(const QHttpServerRequest& request, const QString& key) {
    for (const auto& [name, value] : queryPairs(request)) {
        if (name == key) {
            return value;
        }
    }
    return {};
}

Json jsonBody(const QHttpServerRequest& request) {
    const QByteArray raw = request.body().trimmed();
    // A request with no body counts as {}, so each route falls back to its own defaults: list
    // pages from the start, while signing refuses the missing expiresIn.
    if (raw.isEmpty()) {
        return Json::object();
    }
    RequestJson parsed = parseRequestJson(raw);
    if (parsed.brokeALimit()) {
        throw StorageError(400, QStringLiteral("InvalidRequest"), parsed.details());
    }
    if (!parsed.value || !parsed.value->is_object()) {
        throw StorageError(400, QStringLiteral("InvalidRequest"), QStringLiteral("The body is not valid JSON"));
    }
    return std::move(*parsed.value);
}

// Nearly every route that acts for a caller comes through here before touching the service.
// requireApiKey stays outside the try, so an ApiKeyError reaches guarded unchanged and becomes a
// 401, while a failed authentication is reworded as a 403.
RequestAuth caller(ServiceContext& context, const QHttpServerRequest& request) {
    requireApiKey(context, request);
    try {
        return context.authenticate(request);
    } catch (const HttpError& error) {
        throw StorageError(403, QStringLiteral("Unauthorized"), error.message());
    }
}

QHttpServerResponse handleUpload(ServiceContext& context, const QHttpServerRequest& request, const QString& bucket,
                                 const QString& name, bool isPut) {
    StorageService& service = StorageService::instance(context);
    const RequestAuth auth = caller(context, request);
    // Refuse before parsing: a body over the limit is never stored, whatever its form.
    if (request.body().size() > service.uploadLimit() + 64 * 1024) {
        throw StorageError(413, QStringLiteral("Payload too large"), QStringLiteral("The object exceeded the maximum allowed size"));
    }
    Upload upload;
    upload.bucket = bucket;
    upload.name = name;
    // PUT replaces an existing object in every case, POST only when x-upsert says true, in any
    // letter case.
    upload.upsert = isPut || header(request, "x-upsert").trimmed().toLower() == "true";
    const QByteArray contentType = header(request, "Content-Type");
    if (const auto file = parseMultipartUpload(contentType, request.body())) {
        upload.content = file->content;
        upload.contentType = file->contentType;
        upload.cacheControl = file->cacheControl;
    } else if (contentType.trimmed().toLower().startsWith("multipart/form-data")) {
        throw StorageError(400, QStringLiteral("InvalidRequest"), QStringLiteral("The multipart body is malformed"));
    } else {
        upload.content = request.body();
        upload.contentType = contentType;
        upload.cacheControl = header(request, "cache-control");
    }
    return jsonResponse(service.upload(auth, upload));
}

// Picks the route from the decoded segments and the method. The reserved words in second place are
// tested before the plain bucket routes, so GET object/public/a/b reads b from bucket a, not a/b
// from a bucket called public. Refusals leave as exceptions that guarded turns into replies.
QHttpServerResponse dispatch(ServiceContext& context, const QHttpServerRequest& request) {
    StorageService& service = StorageService::instance(context);
    const QStringList segments = pathSegments(request);
    const Method method = request.method();
    if (segments.size() < 2 || segments.first() != QLatin1String("object")) {
        throw StorageError(404, QStringLiteral("not_found"), QStringLiteral("Route not found"));
    }
    const QString second = segments.at(1);
    // Both helpers tolerate short paths by giving an empty string, which the service then refuses
    // as an unknown bucket or an invalid key.
    auto bucketAt = [&](int index) { return index < segments.size() ? segments.at(index) : QString(); };
    auto nameFrom = [&](int index) { return segments.mid(index).join(QLatin1Char('/')); };

    if (second == QLatin1String("public") && method == Method::Get) {
        const Bucket bucket = service.bucket(bucketAt(2));
        // No caller is authenticated on this route, so this flag is the only gate in front of
        // downloadUnchecked and has to be tested first.
        if (!bucket.isPublic) {
            throw StorageError::notFound();
        }
        return objectResponse(service.downloadUnchecked(bucket.id, nameFrom(3)));
    }
    if (second == QLatin1String("sign")) {
        if (method == Method::Get) {
            // The token in the query stands in for the caller here, so neither an API key nor a
            // login is asked for.
            return objectResponse(service.downloadSigned(bucketAt(2), nameFrom(3), queryValue(request, QStringLiteral("token")).toUtf8()));
        }
        if (method == Method::Post) {
            const RequestAuth auth = caller(context, request);
            const Json body = jsonBody(request);
            const qint64 expiresIn = json::wholeNumber(json::member(body, "expiresIn")).value_or(0);
            // Checked once before the batch, so a bad lifetime fails the whole request instead of
            // being repeated as an error for each path. An absent expiresIn has become 0 and is
            // refused here.
            StorageService::checkSignedLifetime(expiresIn);
            if (segments.size() == 3) {
                // Several paths at once: each answers for itself.
                Json answers = Json::array();
                for (const QString& name : json::textList(json::member(body, "paths"))) {
                    try {
                        answers.push_back(Json{{"error", nullptr}, {"path", name.toStdString()},
                                               {"signedURL", service.signedPath(auth, bucketAt(2), name, expiresIn).toStdString()}});
                    } catch (const StorageError& error) {
                        answers.push_back(Json{{"error", error.message().toStdString()}, {"path", name.toStdString()},
                                               {"signedURL", nullptr}});
                    }
                }
                return jsonResponse(answers);
            }
            return jsonResponse(Json{{"signedURL", service.signedPath(auth, bucketAt(2), nameFrom(3), expiresIn).toStdString()}});
        }
    }
    if (second == QLatin1String("list") && method == Method::Post) {
        const RequestAuth auth = caller(context, request);
        return jsonResponse(service.list(auth, bucketAt(2), jsonBody(request)));
    }
    if (second == QLatin1String("authenticated") && method == Method::Get) {
        const RequestAuth auth = caller(context, request);
        return objectResponse(service.download(auth, bucketAt(2), nameFrom(3)));
    }

    const QString bucket = second;
    const QString name = nameFrom(2);
    if (segments.size() == 2 && method == Method::Delete) {
        const RequestAuth auth = caller(context, request);
        const Json body = jsonBody(request);
        if (!json::member(body, "prefixes").is_array()) {
            throw StorageError(400, QStringLiteral("InvalidRequest"), QStringLiteral("prefixes must be a list of object names"));
        }
        QStringList names;
        for (const Json& item : body["prefixes"]) {
            // An item that is not text becomes an empty name. The service refuses that before
            // deleting anything, so one bad item stops the whole list.
            names << json::text(item).value_or(QString());
        }
        return jsonResponse(service.remove(auth, bucket, names));
    }
    // What is left needs an object name, so POST object/photos without one ends here.
    if (segments.size() < 3) {
        throw StorageError(404, QStringLiteral("not_found"), QStringLiteral("Route not found"));
    }
    switch (method) {
    case Method::Post:
        return handleUpload(context, request, bucket, name, false);
    case Method::Put:
        return handleUpload(context, request, bucket, name, true);
    case Method::Get:
        return objectResponse(service.download(caller(context, request), bucket, name));
    case Method::Delete: {
        const Json removed = service.remove(caller(context, request), bucket, {name});
        // The service returns the rows it really deleted. None means the name is missing or the
        // caller may not delete it, and both answer 404; the list form above returns an empty
        // array instead.
        if (removed.empty()) {
            throw StorageError::notFound();
        }
        return jsonResponse(Json{{"message", "Successfully deleted"}});
    }
    default:
        throw StorageError(405, QStringLiteral("MethodNotAllowed"), QStringLiteral("Method not allowed"));
    }
}

// Turns each exception derived from std::exception into a JSON reply. StorageError is such a type
// itself, so its handler must stay ahead of the general one or every refusal would become a 500.
QHttpServerResponse guarded(ServiceContext& context, const QHttpServerRequest& request) {
    try {
        return dispatch(context, request);
    } catch (const StorageError& error) {
        return jsonResponse(error.body(), error.status());
    } catch (const ApiKeyError& error) {
        return jsonResponse(error.body(), 401);
    } catch (const PgError& error) {
        // The database's own text goes to the log only; the client gets a fixed message. What
        // arrives here are errors the service did not map to a refusal, for example from a
        // download or a listing.
        qWarning().noquote() << "storage: database error" << error.sqlState() << error.message();
        return jsonResponse(StorageError(500, QStringLiteral("DatabaseError"), QStringLiteral("Database error")).body(), 500);
    } catch (const std::exception& error) {
        qWarning().noquote() << "storage: failure" << error.what();
        return jsonResponse(StorageError(500, QStringLiteral("InternalError"), QStringLiteral("Internal error")).body(), 500);
    }
}

void registerStorageRoutes(RequestDispatcher& server, ServiceContext& context) {
    // The context is captured by reference and must outlive the server's routes. The matched part
    // of the URL is ignored because pathSegments reads the encoded path from the request itself.
    server.route(QStringLiteral("/storage/v1/<arg>"), [&context](const QUrl&, const QHttpServerRequest& request) {
        return guarded(context, request);
    });
}

} // namespace

CORVANE_BACKEND_ROUTE_MODULE(storage, registerStorageRoutes);

} // namespace corvane::backend::storage
