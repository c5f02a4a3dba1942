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

std::optional<QHttpServerResponse> screenRequest(const QHttpServerRequest& request) {
    const QUrl url = request.url();
    if (QByteArray::fromPercentEncoding(url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority)).contains('\0')) {
        return badRequestFor(url.path(), QStringLiteral("The request address must not contain a NUL character"));
    }
    return std::nullopt;
}

} // namespace corvane::backend
