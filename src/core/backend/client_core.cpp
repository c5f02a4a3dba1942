#include "core/backend/client_core.h"

#include <QStringList>

namespace corvane::backend {

ClientCore::ClientCore(QUrl baseUrl, QString anonKey)
    : m_baseUrl(std::move(baseUrl)), m_anonKey(std::move(anonKey)), m_offlineState(std::make_shared<OfflineState>(m_transport.reachability())) {
    QString path = m_baseUrl.path();
    while (path.endsWith(QLatin1Char('/'))) {
        path.chop(1);
    }
    m_baseUrl.setPath(path);
}

QUrl ClientCore::endpoint(const QString& encodedPath) const {
    QUrl url = m_baseUrl;
    url.setPath(m_baseUrl.path(QUrl::FullyEncoded) + encodedPath, QUrl::StrictMode);
    return url;
}

QCoro::Task<QString> ClientCore::bearerToken() {
    if (m_tokenSource) {
        const QString token = co_await m_tokenSource();
        if (!token.isEmpty()) {
            co_return token;
        }
    }
    // A copy, never the member itself: the coroutine library moves out of any non-const lvalue
    // handed to co_return, which would leave the client without its key for every later call.
    QString key = m_anonKey;
    co_return key;
}

QCoro::Task<HttpRequest> ClientCore::authorisedRequest(QByteArray method, QUrl url) {
    HttpRequest request;
    request.method = std::move(method);
    request.url = std::move(url);
    request.setHeader("apikey", m_anonKey.toUtf8());
    const QString token = co_await bearerToken();
    request.setHeader("Authorization", "Bearer " + token.toUtf8());
    co_return request;
}

QString encodePathSegments(const QString& path) {
    QStringList segments;
    for (const QString& segment : path.split(QLatin1Char('/'))) {
        segments << QString::fromLatin1(QUrl::toPercentEncoding(segment));
    }
    return segments.join(QLatin1Char('/'));
}

} // namespace corvane::backend
