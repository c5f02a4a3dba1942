#pragma once

// A fault layer in front of the real local backend: every HTTP request of a client pointed at
// url() is passed on to the backend unless the rule says otherwise, so tests can make the network
// fail in the ways the record store must survive (a gateway answering 503, an answer lost after
// the backend did the work, a refusal) while the data still lives in the real service.

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QTcpSocket;

namespace corvane::testing {

class FaultProxy : public QObject {
public:
    enum class Fault {
        None,
        // 503 without passing the request on.
        Unavailable,
        // Passed on; the backend's answer is replaced by a 503, as when a gateway loses it.
        LoseReply,
        // 400 with a constraint error, without passing the request on.
        Refuse,
        // Passed on after the proxy's delay, as a slow backend answers.
        Delay,
        // Never passed on nor answered, the connection left open, as a network that drops
        // requests without refusing them.
        Silence,
    };

    struct Request {
        QByteArray method;
        // Path and query as sent ("/rest/v1/project_action_items?id=eq.1").
        QByteArray target;
        QByteArray body;

        bool isTable(const char* table) const;
        bool isStorage() const { return target.startsWith("/storage/v1/"); }
    };

    // What the client was answered.
    struct Exchange {
        Request request;
        Fault fault = Fault::None;
        // The backend's own status and body (0 and empty when it was not asked).
        int backendStatus = 0;
        QByteArray backendBody;
    };

    explicit FaultProxy(QUrl backend, QObject* parent = nullptr);

    QString url() const;
    // Asked for every request before it is passed on.
    void setRule(std::function<Fault(const Request&)> rule) { m_rule = std::move(rule); }
    // Told of every answered request.
    void setObserver(std::function<void(const Exchange&)> observer) { m_observer = std::move(observer); }
    // Asked for every answer the backend gave: a body returned replaces the backend's (its status
    // and headers kept), as a backend of another version or a broken one might answer.
    void setRewrite(std::function<std::optional<QByteArray>(const Request&, const QByteArray&)> rewrite) {
        m_rewrite = std::move(rewrite);
    }
    int requestCount() const { return m_requests; }
    // Requests the rule silenced so far.
    int silencedCount() const { return m_silenced; }
    // How long a request the rule delays waits before it is passed on (400 ms unless set).
    void setDelay(int milliseconds) { m_delayMs = milliseconds; }

private:
    struct Connection {
        QByteArray buffer;
        bool busy = false;
    };

    void readFrom(QTcpSocket* socket, std::shared_ptr<Connection> connection);
    void forward(QTcpSocket* socket, std::shared_ptr<Connection> connection, Exchange exchange,
                 const QList<QPair<QByteArray, QByteArray>>& headers);
    void answer(QTcpSocket* socket, std::shared_ptr<Connection> connection, Exchange exchange, int status,
                const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& body);

    QUrl m_backend;
    QTcpServer m_server;
    QNetworkAccessManager m_manager;
    std::function<Fault(const Request&)> m_rule;
    std::function<void(const Exchange&)> m_observer;
    std::function<std::optional<QByteArray>(const Request&, const QByteArray&)> m_rewrite;
    int m_requests = 0;
    int m_silenced = 0;
    int m_delayMs = 400;
};

} // namespace corvane::testing
