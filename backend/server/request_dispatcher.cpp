#include "request_dispatcher.h"

#include "request_screen.h"

#include <QDebug>
#include <QPointer>
#include <QTcpSocket>
#include <QThread>

#include <algorithm>
#include <memory>
#include <optional>

namespace corvane::backend {
namespace {

// One request handed to a worker. Lives until its answer is written on the HTTP thread.
struct PendingRequest {
    const QHttpServerRequest* request = nullptr;
    std::unique_ptr<QHttpServerResponder> responder;
    QPointer<QTcpSocket> socket;
    std::function<QHttpServerResponse(const QHttpServerRequest&)> work;
    std::optional<QHttpServerResponse> response;
};

QHttpServerResponse unexpectedFailure() {
    return QHttpServerResponse(QByteArrayLiteral("application/json; charset=utf-8"),
                               QByteArrayLiteral("{\"code\":\"PGRST000\",\"details\":null,\"hint\":null,"
                                                 "\"message\":\"Unexpected server error\"}"),
                               QHttpServerResponse::StatusCode::InternalServerError);
}

QHttpServerResponse answer(PendingRequest& pending) {
    try {
        return pending.work(*pending.request);
    } catch (const std::exception& error) {
        qWarning().noquote() << "request failed:" << error.what();
    } catch (...) {
        qWarning("request failed");
    }
    return unexpectedFailure();
}

// On the HTTP thread: writes the answer and gives the connection back to the server.
void finish(PendingRequest& pending) {
    QTcpSocket* socket = pending.socket;
    if (!socket) {
        // The server is going away with its connections; nothing can be written.
        (void)pending.responder.release();
        return;
    }
    socket->blockSignals(false);
    const bool hungUp = socket->state() == QAbstractSocket::UnconnectedState;
    if (!hungUp) {
        pending.response->write(std::move(*pending.responder));
    }
    pending.responder.reset();
    if (hungUp) {
        // The hang-up was held back while the worker read the request; the server frees the
        // request and the socket on it.
        emit socket->disconnected();
        return;
    }
    if (socket->bytesAvailable() > 0) {
        // A request that came in behind this one waited in the socket's buffer.
        QMetaObject::invokeMethod(socket, &QAbstractSocket::readyRead, Qt::QueuedConnection);
    }
}

// Bulk requests may take a core each while they run: they are given half the workers, and never
// every core of the machine, so everyday requests always find one.
int bulkWorkerCount(int workers) {
    return std::max(1, std::min(workers / 2, QThread::idealThreadCount() - 1));
}

} // namespace

RequestDispatcher::RequestDispatcher(QHttpServer& server, int workers)
    : m_server(server), m_pool(workers), m_bulkPool(bulkWorkerCount(workers)) {}

void RequestDispatcher::dispatch(const QHttpServerRequest& request, QHttpServerResponder&& responder, Work work) {
    if (std::optional<QHttpServerResponse> refused = screenRequest(request)) {
        refused->write(std::move(responder));
        return;
    }
    QTcpSocket* socket = responder.socket();
    // The server keeps one request object per connection: it parses the connection's next request
    // into it on readyRead and frees it on disconnected. Holding the socket's signals back while a
    // worker reads the request keeps the object whole until the answer is written.
    socket->blockSignals(true);
    auto pending = std::make_shared<PendingRequest>();
    pending->request = &request;
    pending->responder = std::make_unique<QHttpServerResponder>(std::move(responder));
    pending->socket = socket;
    pending->work = std::move(work);
    QHttpServer* server = &m_server;
    RequestPool& pool = request.body().size() > kBulkBodyBytes ? m_bulkPool : m_pool;
    std::string owner = m_owner ? m_owner(request) : std::string();
    pool.submit(std::move(owner), [pending, server]() mutable {
        pending->response.emplace(answer(*pending));
        // Only the HTTP thread touches the socket and the responder.
        QMetaObject::invokeMethod(server, [done = std::move(pending)] { finish(*done); }, Qt::QueuedConnection);
    });
}

} // namespace corvane::backend
