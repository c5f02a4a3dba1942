#pragma once

#include <QHttpServerResponse>

#include <optional>

class QHttpServerRequest;

namespace corvane::backend {

// The checks every request passes before a handler sees it: a NUL anywhere in the decoded path or
// query is refused with 400 (PostgreSQL would cut the value short there after the service had
// checked all of it). The answer has the shape of the surface the path names.
std::optional<QHttpServerResponse> screenRequest(const QHttpServerRequest& request);

// A 400 answer for `path`'s surface: auth {"code", "error_code", "msg"}, storage {"statusCode",
// "error", "message"}, functions {"error"}, otherwise PostgREST's {"code", "details", "hint",
// "message"}.
QHttpServerResponse badRequestFor(const QString& path, const QString& message);

// The body of a refusal written before any handler ran (413 too large, 431 headers too large,
// 400 malformed framing), in the shape of `path`'s surface.
QByteArray refusalBodyFor(const QString& path, int status);

} // namespace corvane::backend
