#pragma once

#include "core/backend/http_transport.h"
#include "core/backend/offline_state.h"

#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace corvane::backend {

// What every part of the client shares: where the backend is, its publishable key, the transport
// and the way to the current access token. Queries and buckets hold it by shared pointer, so a
// query built before the client went away still finds it (and then sends with the anon key).
class ClientCore {
public:
    ClientCore(QUrl baseUrl, QString anonKey);

    const QUrl& baseUrl() const { return m_baseUrl; }
    const QString& anonKey() const { return m_anonKey; }
    HttpTransport& transport() { return m_transport; }
    const std::shared_ptr<BackendReachability>& reachability() const { return m_transport.reachability(); }
    // Whether the user is offline: the reachability above, or no network at all (set by the window).
    const std::shared_ptr<OfflineState>& offlineState() const { return m_offlineState; }

    // `path` is appended to the base address ("/rest/v1/projects"); it must be percent-encoded
    // already where it holds names.
    QUrl endpoint(const QString& encodedPath) const;

    // The bearer token for data calls: the session's access token (refreshed first when it has
    // expired) or, signed out, the anon key.
    QCoro::Task<QString> bearerToken();
    void setAccessTokenSource(std::function<QCoro::Task<QString>()> source) { m_tokenSource = std::move(source); }

    // A request with the key headers set ("apikey", "Authorization").
    QCoro::Task<HttpRequest> authorisedRequest(QByteArray method, QUrl url);

private:
    QUrl m_baseUrl;
    QString m_anonKey;
    HttpTransport m_transport;
    std::shared_ptr<OfflineState> m_offlineState;
    std::function<QCoro::Task<QString>()> m_tokenSource;
};

// Percent-encodes each segment of a storage path or a name, keeping the slashes between
// segments.
QString encodePathSegments(const QString& path);

} // namespace corvane::backend
