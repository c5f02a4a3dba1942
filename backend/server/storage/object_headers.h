#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

#include <optional>

class QHttpServerResponse;

namespace corvane::backend::storage {

struct StoredObject;

// An upload's Content-Type as stored: a media type of the `type/subtype` grammar with optional
// `; name=value` parameters, lower-cased type and subtype; none when it is anything else.
std::optional<QByteArray> storableMediaType(const QByteArray& given);

// An upload's cache-control when it can be sent back as a header (visible ASCII and spaces only,
// so no CR, LF or NUL can start a header of its own); none otherwise.
std::optional<QByteArray> storableCacheControl(const QByteArray& given);

// Whether a browser would run the type as a document (HTML, SVG, XML and their relatives).
bool isActiveContent(const QByteArray& mediaType);

// What every download of stored bytes of `mediaType` carries, wherever it is served from:
// nosniff, and for active content a sandboxing policy.
QList<QPair<QByteArray, QByteArray>> downloadSafetyHeaders(const QByteArray& mediaType);

// The type a stored object is sent back as: its stored type when header-safe, else a plain
// octet stream.
QByteArray downloadMediaType(const QByteArray& storedType);

// The reply for a download: the stored type and cache-control (their defaults when a stored value
// is not header-safe), nosniff, and active content only under a sandboxing policy.
QHttpServerResponse objectResponse(const StoredObject& object);

} // namespace corvane::backend::storage
