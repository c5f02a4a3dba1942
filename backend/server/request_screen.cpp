/*
 * Decides whether a request may go on to a handler and builds the JSON error bodies for those that
 * may not. screenRequest answers nullopt to let a request through, or a finished 400 made by
 * badRequestFor. badRequestFor and refusalBodyFor pick the shape by path prefix in the same order,
 * auth, storage, functions, then the rest, so a change to one surface's shape has to be made in
 * both.
 */
#include "request_screen.h"

#include "http_util.h"

#include <QHttpServerRequest>
#include <QUrl>

namespace corvane::backend {

QHttpServerResponse badRequestFor(const QString& path, const QString& message) {
    const std::string text = message.toStdString();
    if (path.startsWith(QLatin1String("/auth/"))) {
        return jsonResponse(Json{{"code", 400}, {"error_code", "validation_failed"}, {"msg", text}}, 400);
    }
    if (path.startsWith(QLatin1String("/storage/"))) {
        return jsonResponse(Json{{"statusCode", "400"}, {"error", "InvalidRequest"}, {"message", text}}, 400);
    }
    if (path.startsWith(QLatin1String("/functions/"))) {
        return jsonResponse(Json{{"error", text}}, 400);
    }
    return jsonResponse(Json{{"code", "PGRST100"}, {"details", nullptr}, {"hint", nullptr}, {"message", text}}, 400);
}

QByteArray refusalBodyFor(const QString& path, int status) {
    // A status other than 413 or 431 takes the malformed wording. For 413 the body under /storage/
    // carries the string "413", under /auth/ the number.
    const bool tooLarge = status == 413;
    const std::string message = tooLarge ? "Request body too large"
        : status == 431              ? "Request header fields too large"
                                     : "Malformed request";
    Json body;
    if (path.startsWith(QLatin1String("/auth/"))) {
        body = Json{{"code", status}, {"error_code", tooLarge ? "request_too_large" : "validation_failed"}, {"msg", message}};
    } else if (path.startsWith(QLatin1String("/storage/"))) {
        body = Json{{"statusCode", std::to_string(status)},
                    {"error", tooLarge ? "Payload too large" : "InvalidRequest"},
                    {"message", tooLarge ? "The object exceeded the maximum allowed size" : message}};
    } else if (path.startsWith(QLatin1String("/functions/"))) {
        body = Json{{"error", tooLarge ? "The request is too large." : message}};
    } else {
        body = Json{{"code", "PGRST102"}, {"details", nullptr}, {"hint", nullptr}, {"message", message}};
    }
    return json::dumpBytes(body);
}

std::optional<QHttpServerResponse> screenRequest(const QHttpServerRequest& request) {
    const QUrl url = request.url();
    // The text is decoded before the search, so %00 becomes a real zero byte and is found.
    // Decoding runs once: %2500 turns into the characters %00 and passes.
    if (QByteArray::fromPercentEncoding(url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority)).contains('\0')) {
        return badRequestFor(url.path(), QStringLiteral("The request address must not contain a NUL character"));
    }
    return std::nullopt;
}

} // namespace corvane::backend
