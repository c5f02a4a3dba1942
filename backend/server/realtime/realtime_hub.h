#pragma once

#include "realtime_engine.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <vector>

class QHttpServer;
class QWebSocket;

namespace corvane::backend {
class ServiceContext;
}

namespace corvane::backend::realtime {

// Postgres changes over the Phoenix channel protocol at /realtime/v1/websocket: clients join
// channels with postgres_changes bindings (event, schema, table, filter) and receive each
// committed change of a published table whose row their token may read.
//
// This side lives on the HTTP thread and only moves text: it accepts sockets, hands each frame
// to the RealtimeEngine on its own thread and writes what the engine sends back.
class RealtimeHub : public QObject {
    Q_OBJECT
public:
    RealtimeHub(ServiceContext& context, QHttpServer& server);
    ~RealtimeHub() override;

private:
    void acceptConnections(QHttpServer& server);
    void carryOut(const std::vector<SocketOrder>& orders);

    ServiceContext& m_context;
    QThread m_thread;
    RealtimeEngine* m_engine = nullptr;
    quint64 m_nextClient = 1;
    QHash<quint64, QPointer<QWebSocket>> m_sockets;
};

} // namespace corvane::backend::realtime
