/*
 * Bridges WebSockets on the HTTP thread to a RealtimeEngine running on its own thread. Incoming
 * text goes to the engine as queued calls tagged with a client number, and the engine's orders
 * come back as queued calls that find the socket by that number. The socket map is therefore
 * touched on the hub's thread alone and needs no lock. Change capture and LISTEN are set up first,
 * then the engine thread starts, and only then are sockets accepted.
 */
#include "realtime_hub.h"

#include "realtime_schema.h"

#include "route_module.h"
#include "service_context.h"
#include "service_schema.h"

#include <QDebug>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QUrlQuery>
#include <QWebSocket>

namespace corvane::backend::realtime {
namespace {

// 1,048,576 bytes, set below for both single frames and whole messages, so splitting a message
// into frames does not get around it.
constexpr qint64 kLargestFrame = 1024 * 1024;
const QString kSocketPath = QStringLiteral("/realtime/v1/websocket");

// Collects the differing bits of every byte pair instead of stopping at the first mismatch, so the
// time taken does not tell where the keys differ. For 'a' and 'c', 0x61 ^ 0x63 leaves 0x02 set,
// and no later pair can clear it. Unequal lengths return at once.
bool constantTimeEquals(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) {
        return false;
    }
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return difference == 0;
}

} // namespace

RealtimeHub::RealtimeHub(ServiceContext& context, QHttpServer& server) : QObject(&server), m_context(context) {
    // The capture and the listener are set up before the service answers anything, so no change
    // committed from then on is missed.
    std::unique_ptr<PgConnection> listener;
    try {
        // Must come first: this script creates the function called next.
        applyServiceSchema(m_context.database(), "realtime", kRealtimeSchemaSql);
        // Tables published since the last start get their capture.
        m_context.database().exec("SELECT corvane_internal.realtime_sync_triggers()");
        listener = m_context.openConnection();
        listener->exec("LISTEN corvane_realtime");
    } catch (const PgError& error) {
        qCritical().noquote() << "realtime: cannot listen for changes:" << error.message();
        // A connection that opened but failed at LISTEN must not reach the engine, which expects
        // it to be listening already.
        listener.reset();
    }
    // The engine gets no parent, because Qt refuses to move an object that has one to another
    // thread.
    m_engine = new RealtimeEngine(m_context, std::move(listener), [this](std::vector<SocketOrder> orders) {
        QMetaObject::invokeMethod(this, [this, orders = std::move(orders)] { carryOut(orders); }, Qt::QueuedConnection);
    });
    m_engine->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_engine, &QObject::deleteLater);
    m_thread.setObjectName(QStringLiteral("realtime"));
    m_thread.start();
    // Queued ahead of any socket's calls, so start() runs on the engine's thread before the first
    // opened().
    QMetaObject::invokeMethod(m_engine, [engine = m_engine] { engine->start(); }, Qt::QueuedConnection);
    acceptConnections(server);
}

RealtimeHub::~RealtimeHub() {
    // Ending the event loop emits finished, which deletes the engine; the wait keeps m_thread from
    // being destroyed while still running.
    m_thread.quit();
    m_thread.wait();
}

void RealtimeHub::acceptConnections(QHttpServer& server) {
    connect(&server, &QAbstractHttpServer::newWebSocketConnection, this, [this, &server] {
        // Drains the queue, since several connections may be waiting by the time the signal is
        // handled.
        while (server.hasPendingWebSocketConnections()) {
            std::unique_ptr<QWebSocket> socket = server.nextPendingWebSocketConnection();
            QWebSocket* raw = socket.release();
            raw->setParent(this);
            raw->setMaxAllowedIncomingMessageSize(kLargestFrame);
            raw->setMaxAllowedIncomingFrameSize(kLargestFrame);
            const QUrl url = raw->requestUrl();
            const QString key = QUrlQuery(url).queryItemValue(QStringLiteral("apikey"), QUrl::FullyDecoded);
            const bool knownKey = constantTimeEquals(key.toUtf8(), m_context.config().anonKey)
                || constantTimeEquals(key.toUtf8(), m_context.config().serviceKey);
            // A refused socket gets no client number, so the engine never hears of it.
            if (url.path() != kSocketPath || !knownKey) {
                raw->close(QWebSocketProtocol::CloseCodePolicyViolated,
                           knownKey ? QStringLiteral("Not found") : QStringLiteral("Invalid API key"));
                raw->deleteLater();
                continue;
            }
            // Numbers are not reused, so a late order for a closed socket cannot reach a newer
            // one.
            const quint64 client = m_nextClient++;
            m_sockets.insert(client, raw);
            RealtimeEngine* engine = m_engine;
            QMetaObject::invokeMethod(engine, [engine, client, key] { engine->opened(client, key); }, Qt::QueuedConnection);
            connect(raw, &QWebSocket::textMessageReceived, this, [engine, client](const QString& text) {
                QMetaObject::invokeMethod(engine, [engine, client, text] { engine->received(client, text); }, Qt::QueuedConnection);
            });
            connect(raw, &QWebSocket::binaryMessageReceived, this, [raw](const QByteArray&) {
                raw->close(QWebSocketProtocol::CloseCodeDatatypeNotSupported, QStringLiteral("Text frames only"));
            });
            connect(raw, &QWebSocket::disconnected, this, [this, engine, client, raw] {
                // Orders still queued for this client now find no socket and are dropped.
                m_sockets.remove(client);
                QMetaObject::invokeMethod(engine, [engine, client] { engine->closed(client); }, Qt::QueuedConnection);
                raw->deleteLater();
            });
        }
    });
}

void RealtimeHub::carryOut(const std::vector<SocketOrder>& orders) {
    for (const SocketOrder& order : orders) {
        // Null for an unknown number as well as for a socket already destroyed.
        const QPointer<QWebSocket> socket = m_sockets.value(order.client);
        if (!socket) {
            continue;
        }
        if (order.closeCode != 0) {
            socket->close(static_cast<QWebSocketProtocol::CloseCode>(order.closeCode), order.text);
        } else {
            socket->sendTextMessage(order.text);
        }
    }
}

namespace {

void registerRealtimeRoutes(QHttpServer& server, ServiceContext& context) {
    // The server hands an upgrade request to the socket side only when a route claims its path;
    // the claim writes nothing, so the handshake answers instead.
    server.route(kSocketPath, [](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
        if (request.value("upgrade").compare("websocket", Qt::CaseInsensitive) != 0) {
            responder.write(QByteArrayLiteral("{\"message\":\"Upgrade to a WebSocket\"}"), "application/json",
                            QHttpServerResponder::StatusCode::UpgradeRequired);
        }
    });
    // The constructor makes the server its parent, which deletes the hub.
    new RealtimeHub(context, server);
}

} // namespace

CORVANE_BACKEND_ROUTE_MODULE(realtime, registerRealtimeRoutes);

} // namespace corvane::backend::realtime
