/*
 * Reads headers and query pairs from Qt's server requests and builds the replies. Error and Json
 * replies both pass through the byte-array jsonResponse, which sets the content type.
 */
#include "http_util.h"

#include "http_error.h"

#include <QHttpServerRequest>
#include <QUrl>

namespace corvane::backend {

// The first match wins when a header is repeated; an absent header and an empty one both give an
// empty array.
QByteArray header(const QHttpServerRequest& request, const QByteArray& name) {
    for (const auto& [key, value] : request.headers()) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

QList<QPair<QString, QString>> queryPairs(const QHttpServerRequest& request) {
    QList<QPair<QString, QString>> pairs;
    // Stays percent-encoded until split, so a %26 inside a value does not start a new pair.
    // Repeated keys are kept, in order.
    const QByteArray query = request.url().query(QUrl::FullyEncoded).toUtf8();
    for (QByteArray part : query.split('&')) {
        if (part.isEmpty()) {
            continue;
        }
        // Done before decoding so that an encoded plus survives: "a+b%2Bc" becomes "a b+c".
        part.replace('+', ' ');
        // Splits at the first equals sign: "x=a=b" gives "x" and "a=b", and a bare "x" gets an
        // empty value.
        const qsizetype equals = part.indexOf('=');
        const QByteArray key = equals < 0 ? part : part.left(equals);
        const QByteArray value = equals < 0 ? QByteArray() : part.mid(equals + 1);
        pairs.append({QString::fromUtf8(QByteArray::fromPercentEncoding(key)),
                      QString::fromUtf8(QByteArray::fromPercentEncoding(value))});
    }
    return pairs;
}

QHttpServerResponse jsonResponse(const QByteArray& body, int status) {
    return QHttpServerResponse(QByteArrayLiteral("application/json; charset=utf-8"), body,
                               static_cast<QHttpServerResponse::StatusCode>(status));
}

QHttpServerResponse jsonResponse(const Json& body, int status) {
    return jsonResponse(json::dumpBytes(body), status);
}

QHttpServerResponse errorResponse(const HttpError& error) {
    return jsonResponse(error.body(), error.status());
}

QHttpServerResponse emptyResponse(int status) {
    return QHttpServerResponse(static_cast<QHttpServerResponse::StatusCode>(status));
}

} // namespace corvane::backend
