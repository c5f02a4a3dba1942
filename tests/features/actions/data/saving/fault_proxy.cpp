/*
 * Parses HTTP requests arriving on a local port, asks the rule what should happen to each, and
 * answers it directly, forwards it to the backend or leaves it hanging. Bytes gather in a
 * Connection per socket; readFrom() cuts out one complete request, forward() sends it on, and
 * answer() writes the reply and then looks for the next request. The busy flag in Connection
 * allows one request at a time per socket, so replies keep the order of requests. Callbacks that
 * run later hold the Connection by shared pointer and the socket by QPointer, as the client may
 * hang up meanwhile.
 */
#include "fault_proxy.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace corvane::testing {

namespace {
namespace CORVANE_UNIT_ID {

// The proxy's own request sets these afresh. Passing on accept-encoding would also turn off Qt's
// automatic decompression, leaving compressed bytes in backendBody, where tests read plain text.
bool skippedRequestHeader(const QByteArray& lowered) {
    return lowered == "host" || lowered == "content-length" || lowered == "connection" || lowered == "keep-alive"
        || lowered == "accept-encoding" || lowered == "transfer-encoding";
}

// The body has been decompressed by the time it is sent on and answer() writes its own length, so
// the backend's encoding and length would no longer describe it.
bool skippedReplyHeader(const QByteArray& lowered) {
    return lowered == "content-length" || lowered == "connection" || lowered == "keep-alive"
        || lowered == "transfer-encoding" || lowered == "content-encoding";
}

// Statuses not listed, such as the 502 sent by forward(), get a filler word; the phrase has no
// meaning in HTTP.
QByteArray reasonFor(int status) {
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 406: return "Not Acceptable";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

} // namespace CORVANE_UNIT_ID
using namespace CORVANE_UNIT_ID;
} // namespace

// The name must be followed by the query or the end: "project" does not match
// "/rest/v1/project_action_items".
bool FaultProxy::Request::isTable(const char* table) const {
    const QByteArray prefix = QByteArray("/rest/v1/") + table;
    return target == prefix || target.startsWith(prefix + '?');
}

FaultProxy::FaultProxy(QUrl backend, QObject* parent) : QObject(parent), m_backend(std::move(backend)) {
    // With no port given the system picks a free one, which url() reports, so several proxies can
    // run side by side.
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this]() {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            auto connection = std::make_shared<Connection>();
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, connection]() { readFrom(socket, connection); });
            // Deleting the socket clears the QPointers held by pending callbacks, which is how
            // they learn that the client has gone.
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString FaultProxy::url() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

void FaultProxy::readFrom(QTcpSocket* socket, std::shared_ptr<Connection> state) {
    Connection& connection = *state;
    connection.buffer.append(socket->readAll());
    // Bytes that arrive while a request is being handled stay in the buffer; answer() comes back
    // for them.
    if (connection.busy) {
        return;
    }
    const qsizetype headEnd = connection.buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        return;
    }
    const QList<QByteArray> lines = connection.buffer.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    QList<QPair<QByteArray, QByteArray>> headers;
    // Stays 0 without a Content-Length header, so such a request is taken to have no body.
    qsizetype contentLength = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) {
            continue;
        }
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name.toLower() == "content-length") {
            contentLength = value.toLongLong();
        }
        headers.append({name, value});
    }
    // With the head ending at 100 and a body of 50, 154 bytes are needed, counting the four of the
    // blank line. Until then nothing is consumed and the head is parsed again on the next arrival.
    if (connection.buffer.size() < headEnd + 4 + contentLength) {
        return;
    }
    Exchange exchange;
    exchange.request.method = requestLine.value(0);
    exchange.request.target = requestLine.value(1);
    exchange.request.body = connection.buffer.mid(headEnd + 4, contentLength);
    // Removes just this request, since the buffer may already hold the start of the next.
    connection.buffer.remove(0, headEnd + 4 + contentLength);
    connection.busy = true;
    ++m_requests;

    exchange.fault = m_rule ? m_rule(exchange.request) : Fault::None;
    if (exchange.fault == Fault::Unavailable) {
        answer(socket, state, exchange, 503, {}, R"({"message":"Service Unavailable"})");
        return;
    }
    if (exchange.fault == Fault::Refuse) {
        answer(socket, state, exchange, 400, {},
               R"({"code":"23514","message":"new row violates check constraint","details":null,"hint":null})");
        return;
    }

    if (exchange.fault == Fault::Silence) {
        // The connection stays busy: the client gives up on it by its own time limit.
        ++m_silenced;
        return;
    }

    if (exchange.fault == Fault::Delay) {
        // If the client hangs up during the delay, the request never reaches the backend.
        QPointer<QTcpSocket> later(socket);
        QTimer::singleShot(m_delayMs, this, [this, later, state, exchange, headers]() {
            if (later) {
                forward(later, state, exchange, headers);
            }
        });
        return;
    }
    forward(socket, state, exchange, headers);
}

void FaultProxy::forward(QTcpSocket* socket, std::shared_ptr<Connection> state, Exchange exchange,
                         const QList<QPair<QByteArray, QByteArray>>& headers) {
    // The target is joined in its encoded form so that escaped characters in filters reach the
    // backend as sent. It begins with a slash, hence the one stripped from the base.
    QNetworkRequest forwarded(QUrl::fromEncoded(m_backend.toString(QUrl::StripTrailingSlash).toUtf8() + exchange.request.target));
    for (const auto& [name, value] : headers) {
        if (!skippedRequestHeader(name.toLower())) {
            forwarded.setRawHeader(name, value);
        }
    }
    QNetworkReply* reply = m_manager.sendCustomRequest(forwarded, exchange.request.method, exchange.request.body);
    QPointer<QTcpSocket> target(socket);
    connect(reply, &QNetworkReply::finished, this, [this, reply, target, state, exchange]() mutable {
        reply->deleteLater();
        // Stays 0 when no HTTP answer came, for instance when the backend is not running; the
        // client then gets a 502.
        exchange.backendStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        exchange.backendBody = reply->readAll();
        // The backend may have done the work, but with no client left nothing is answered and the
        // observer is not told.
        if (!target) {
            return;
        }
        if (exchange.backendStatus == 0) {
            answer(target, state, exchange, 502, {}, R"({"message":"Bad Gateway"})");
            return;
        }
        // Comes after the status and body are stored, so the observer sees what the backend really
        // did although the client sees a 503.
        if (exchange.fault == Fault::LoseReply) {
            answer(target, state, exchange, 503, {}, R"({"message":"Service Unavailable"})");
            return;
        }
        QList<QPair<QByteArray, QByteArray>> replyHeaders;
        for (const auto& [name, value] : reply->rawHeaderPairs()) {
            if (!skippedReplyHeader(name.toLower())) {
                replyHeaders.append({name, value});
            }
        }
        QByteArray body = exchange.backendBody;
        if (m_rewrite) {
            // Only the body sent to the client changes; the exchange keeps the backend's own for
            // the observer.
            if (std::optional<QByteArray> replaced = m_rewrite(exchange.request, exchange.backendBody)) {
                body = *replaced;
            }
        }
        answer(target, state, exchange, exchange.backendStatus, replyHeaders, body);
    });
}

void FaultProxy::answer(QTcpSocket* socket, std::shared_ptr<Connection> connection, Exchange exchange, int status,
                        const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& body) {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonFor(status) + "\r\n";
    bool typed = false;
    for (const auto& [name, value] : headers) {
        typed = typed || name.toLower() == "content-type";
        head += name + ": " + value + "\r\n";
    }
    if (!typed) {
        head += "Content-Type: application/json\r\n";
    }
    head += "Connection: keep-alive\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n";
    socket->write(head + body);
    if (m_observer) {
        m_observer(exchange);
    }
    // Must be cleared before readFrom() is called, which would otherwise return at once and leave
    // a waiting request unanswered.
    connection->busy = false;
    if (!connection->buffer.isEmpty()) {
        readFrom(socket, connection);
    }
}

} // namespace corvane::testing
