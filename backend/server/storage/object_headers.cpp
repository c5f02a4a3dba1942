/*
 * Decides which media types and cache settings may go out as response headers, and builds the
 * download response from them. The storable functions return nothing for values they refuse, and
 * downloads then fall back to the defaults below. objectResponse settles the media type first,
 * since the protective headers depend on it.
 */
#include "object_headers.h"

#include "storage_service.h"

#include <QHttpServerResponse>
#include <QRegularExpression>

namespace corvane::backend::storage {
namespace {

constexpr char kDefaultType[] = "application/octet-stream";
constexpr char kDefaultCacheControl[] = "max-age=3600";

bool isVisibleText(const QByteArray& value) {
    // Bytes from 0x80 up fail whether char is signed (negative, so below 0x20) or unsigned (above
    // 0x7F). An empty value passes.
    return std::all_of(value.begin(), value.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

} // namespace

std::optional<QByteArray> storableMediaType(const QByteArray& given) {
    // RFC 9110 tokens; a parameter value is a token or a quoted string without escapes.
    static const QRegularExpression grammar(QStringLiteral(
        "^([!#$%&'*+.^_`|~0-9A-Za-z-]+)/([!#$%&'*+.^_`|~0-9A-Za-z-]+)"
        "((?:[ \\t]*;[ \\t]*[!#$%&'*+.^_`|~0-9A-Za-z-]+=(?:[!#$%&'*+.^_`|~0-9A-Za-z-]+|\"[^\"\\\\\\x00-\\x1F\\x7F]*\"))*)[ \\t]*$"));
    const QByteArray value = given.trimmed();
    if (value.size() > 255 || !isVisibleText(value)) {
        return std::nullopt;
    }
    const auto match = grammar.match(QString::fromLatin1(value));
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    // Type and subtype are lowered and parameters kept as given: Text/HTML; charset=UTF-8 becomes
    // text/html; charset=UTF-8.
    return (match.captured(1).toLower() + QLatin1Char('/') + match.captured(2).toLower() + match.captured(3)).toLatin1();
}

std::optional<QByteArray> storableCacheControl(const QByteArray& given) {
    const QByteArray value = given.trimmed();
    if (value.size() > 255 || !isVisibleText(value)) {
        return std::nullopt;
    }
    return value;
}

bool isActiveContent(const QByteArray& mediaType) {
    // Parameters are cut off first, so image/svg+xml; charset=utf-8 still matches. The suffix test
    // catches other XML types such as application/atom+xml.
    const QByteArray bare = mediaType.split(';').first().trimmed().toLower();
    return bare == "text/html" || bare == "application/xhtml+xml" || bare == "image/svg+xml" || bare == "text/xml"
        || bare == "application/xml" || bare == "text/xsl" || bare.endsWith("+xml");
}

QList<QPair<QByteArray, QByteArray>> downloadSafetyHeaders(const QByteArray& mediaType) {
    QList<QPair<QByteArray, QByteArray>> headers = {{"X-Content-Type-Options", "nosniff"}};
    if (isActiveContent(mediaType)) {
        // Shown, if at all, as an inert document of no origin: no scripts, nothing loaded, so an
        // uploaded page never acts with the API origin's rights.
        headers.append(qMakePair(QByteArrayLiteral("Content-Security-Policy"), QByteArrayLiteral("sandbox; default-src 'none'")));
    }
    return headers;
}

QByteArray downloadMediaType(const QByteArray& storedType) {
    // Values stored before uploads were checked are not trusted either.
    return storableMediaType(storedType).value_or(kDefaultType);
}

QHttpServerResponse objectResponse(const StoredObject& object) {
    const QByteArray type = downloadMediaType(object.contentType);
    QHttpServerResponse response(type, object.content);
    response.setHeader("Cache-Control", storableCacheControl(object.cacheControl).value_or(kDefaultCacheControl));
    // Chosen from the type being sent, not the stored one: a refused stored type goes out as
    // application/octet-stream and gets nosniff alone.
    for (const auto& [name, value] : downloadSafetyHeaders(type)) {
        response.setHeader(name, value);
    }
    // The separate empty test is needed because isVisibleText accepts an empty value.
    if (!object.eTag.isEmpty() && isVisibleText(object.eTag)) {
        response.setHeader("ETag", object.eTag);
    }
    return response;
}

} // namespace corvane::backend::storage
