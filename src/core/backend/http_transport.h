#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace corvane::backend {

class BackendReachability;

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

struct HttpRequest {
    QByteArray method = "GET";
    QUrl url;
    HttpHeaders headers;
    QByteArray body;
    // None: only the network's own limits apply.
    std::optional<std::chrono::milliseconds> timeout;

    void setHeader(const QByteArray& name, const QByteArray& value);
};

struct HttpReply {
    int status = 0;
    HttpHeaders headers;
    QByteArray body;

    bool isSuccess() const { return status >= 200 && status < 300; }
    // The first header of that name (case-insensitive), or empty.
    QByteArray header(const QByteArray& name) const;
};

// Sends requests and returns any reply that came back, whatever its status; a request that got
// no reply throws NetworkError, and one that outlived its time-out is aborted and throws
// TimeoutError. Time-outs run on Clock::instance().
class HttpTransport {
public:
    HttpTransport();
    ~HttpTransport();
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    QCoro::Task<HttpReply> send(HttpRequest request);

    // What the replies (and the missing ones) say of the backend's presence.
    const std::shared_ptr<BackendReachability>& reachability() const { return m_reachability; }

    // "GET /rest/v1/projects" (no query, which may hold tokens): names a request in errors.
    static QString describe(const QByteArray& method, const QUrl& url);

private:
    QNetworkAccessManager* m_manager;
    std::shared_ptr<BackendReachability> m_reachability;
};

} // namespace corvane::backend
