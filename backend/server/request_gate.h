#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QTcpSocket;
class QTimer;

namespace corvane::backend {

// Follows the framing of the requests on one connection, ahead of the HTTP server that parses
// them, and refuses a request whose body is over its limit as soon as its headers say so: the
// server would otherwise read the whole body into memory before any handler could answer 413.
// A chunked body is refused once its chunks pass the limit, a header block over
// kMaxHeaderBytes with 431. The refusal has the surface's own shape and closes the connection
// after the client has had the answer (what it still sends is read and dropped for a while).
class RequestGate : public QObject {
public:
    static constexpr qsizetype kMaxHeaderBytes = 64 * 1024;
    static constexpr int kLingerMs = 5000;

    // The largest body a request to `path` with `method` may carry.
    using BodyLimit = std::function<qint64(const QByteArray& method, const QString& path)>;

    // Watches `socket` for as long as it carries HTTP requests (it stops at an upgrade to a web
    // socket). Call before the HTTP server connects to the socket, so the gate sees each piece
    // of data first.
    static void watch(QTcpSocket* socket, BodyLimit limit);

private:
    enum class State { Headers, Body, ChunkSize, ChunkData, Trailers };

    RequestGate(QTcpSocket* socket, BodyLimit limit);
    void onReadyRead();
    // Follows `data` through the framing; false when the request was refused.
    bool follow(const char* data, qsizetype size);
    bool headersDone();
    bool chunkSizeDone();
    void refuse(int status, const QString& path);
    void drain();

    QPointer<QTcpSocket> m_socket;
    BodyLimit m_limit;
    State m_state = State::Headers;
    QByteArray m_line;        // the header block or chunk line read so far
    QString m_path;           // of the request being read
    qint64 m_bodyLimit = 0;
    qint64 m_remaining = 0;   // body or chunk bytes still to come
    qint64 m_bodySeen = 0;    // chunked body bytes so far
    bool m_refused = false;
    QTimer* m_linger = nullptr;
};

} // namespace corvane::backend
