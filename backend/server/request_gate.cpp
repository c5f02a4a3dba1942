#include "request_gate.h"

#include "request_screen.h"

#include <QTcpSocket>
#include <QTimer>

#include <sys/socket.h>

namespace corvane::backend {
namespace {

constexpr qsizetype kMaxChunkLineBytes = 4096;

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 400: return QByteArrayLiteral("Bad Request");
    case 413: return QByteArrayLiteral("Payload Too Large");
    case 431: return QByteArrayLiteral("Request Header Fields Too Large");
    default: return QByteArrayLiteral("Error");
    }
}

// The path of a request target ("/rest/v1/x?y" or "http://host/rest/v1/x?y").
QString targetPath(const QByteArray& target) {
    QByteArray path = target;
    if (!path.startsWith('/')) {
        const qsizetype scheme = path.indexOf("://");
        const qsizetype slash = scheme < 0 ? -1 : path.indexOf('/', scheme + 3);
        path = slash < 0 ? QByteArray("/") : path.mid(slash);
    }
    const qsizetype query = path.indexOf('?');
    return QString::fromLatin1(query < 0 ? path : path.left(query));
}

} // namespace

void RequestGate::watch(QTcpSocket* socket, BodyLimit limit) {
    new RequestGate(socket, std::move(limit));
}

RequestGate::RequestGate(QTcpSocket* socket, BodyLimit limit)
    : QObject(socket), m_socket(socket), m_limit(std::move(limit)) {
    connect(socket, &QIODevice::readyRead, this, &RequestGate::onReadyRead);
}

void RequestGate::onReadyRead() {
    // A readyRead queued for a connection that has closed since finds nothing to read.
    if (!m_socket || m_refused || !m_socket->isOpen()) {
        return;
    }
    // The HTTP server reads everything available after this slot; what is available now is what
    // neither has seen yet.
    const qint64 available = m_socket->bytesAvailable();
    if (available <= 0) {
        return;
    }
    if (m_state == State::Body && m_remaining >= available) {
        // Inside a body of known length there is nothing to look at.
        m_remaining -= available;
        if (m_remaining == 0) m_state = State::Headers;
        return;
    }
    const QByteArray data = m_socket->peek(available);
    follow(data.constData(), data.size());
}

bool RequestGate::follow(const char* data, qsizetype size) {
    qsizetype at = 0;
    while (at < size) {
        switch (m_state) {
        case State::Headers:
        case State::Trailers: {
            const qsizetype before = m_line.size();
            m_line.append(data + at, size - at);
            qsizetype blank = 0;
            if (m_state == State::Headers) {
                // Empty lines before a request line are allowed and passed over.
                while (m_line.size() >= blank + 2 && m_line[blank] == '\r' && m_line[blank + 1] == '\n') blank += 2;
                m_line.remove(0, blank);
            }
            const qsizetype end = m_line.indexOf("\r\n\r\n", std::max<qsizetype>(0, before - blank - 3));
            if (end < 0) {
                if (m_line.size() > kMaxHeaderBytes) {
                    refuse(431, m_path);
                    return false;
                }
                return true;
            }
            // Bytes of this piece that belong to the block; the rest is the body or the next request.
            const qsizetype taken = end + 4 - (m_line.size() - (size - at));
            at += std::max<qsizetype>(0, taken);
            m_line.truncate(end + 4);
            if (m_state == State::Trailers) {
                m_line.clear();
                m_state = State::Headers;
                continue;
            }
            if (!headersDone()) {
                return false;
            }
            break;
        }
        case State::Body:
        case State::ChunkData: {
            const qint64 step = std::min<qint64>(m_remaining, size - at);
            m_remaining -= step;
            at += step;
            if (m_remaining == 0) {
                m_state = m_state == State::Body ? State::Headers : State::ChunkSize;
            }
            break;
        }
        case State::ChunkSize: {
            const qsizetype newline = QByteArrayView(data + at, size - at).indexOf('\n');
            if (newline < 0) {
                m_line.append(data + at, size - at);
                at = size;
                if (m_line.size() > kMaxChunkLineBytes) {
                    refuse(400, m_path);
                    return false;
                }
                break;
            }
            m_line.append(data + at, newline + 1);
            at += newline + 1;
            if (!chunkSizeDone()) {
                return false;
            }
            break;
        }
        }
    }
    return true;
}

bool RequestGate::headersDone() {
    const QList<QByteArray> lines = m_line.split('\n');
    m_line.clear();
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    const QByteArray method = requestLine.value(0);
    m_path = targetPath(requestLine.value(1));
    qint64 length = 0;
    bool chunked = false;
    bool upgrade = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length") {
            bool ok = false;
            const qint64 given = value.toLongLong(&ok);
            // A length that does not read as one is the HTTP server's to refuse.
            if (ok && given > length) length = given;
        } else if (name == "transfer-encoding") {
            chunked = chunked || value.toLower().contains("chunked");
        } else if (name == "upgrade") {
            upgrade = true;
        }
    }
    if (upgrade) {
        // What follows is a web socket's frames, not HTTP.
        disconnect(m_socket, nullptr, this, nullptr);
        return false;
    }
    m_bodyLimit = m_limit(method, m_path);
    if (chunked) {
        m_bodySeen = 0;
        m_state = State::ChunkSize;
        return true;
    }
    if (length > m_bodyLimit) {
        refuse(413, m_path);
        return false;
    }
    m_remaining = length;
    m_state = length > 0 ? State::Body : State::Headers;
    return true;
}

bool RequestGate::chunkSizeDone() {
    QByteArray line = m_line.trimmed();
    m_line.clear();
    const qsizetype extension = line.indexOf(';');
    if (extension >= 0) line.truncate(extension);
    bool ok = false;
    const qint64 chunk = line.trimmed().toLongLong(&ok, 16);
    if (!ok || chunk < 0) {
        refuse(400, m_path);
        return false;
    }
    if (chunk == 0) {
        // Trailer fields end with an empty line, as a header block does.
        m_line = "\r\n";
        m_state = State::Trailers;
        return true;
    }
    m_bodySeen += chunk;
    if (m_bodySeen > m_bodyLimit) {
        refuse(413, m_path);
        return false;
    }
    m_remaining = chunk + 2;   // the data and the line break after it
    m_state = State::ChunkData;
    return true;
}

void RequestGate::refuse(int status, const QString& path) {
    m_refused = true;
    QTcpSocket* socket = m_socket;
    // The HTTP server reads nothing more of this connection: what it holds of the request is
    // dropped with the connection.
    disconnect(socket, &QIODevice::readyRead, nullptr, nullptr);
    if (socket->isTransactionStarted()) {
        socket->commitTransaction();
    }
    socket->readAll();
    const QByteArray body = refusalBodyFor(path, status);
    socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status)
                  + "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size())
                  + "\r\nConnection: close\r\n\r\n" + body);
    // Closing now would make the system answer what the client still sends with a reset, which
    // may destroy the answer before the client reads it: the sending side is shut once the
    // answer is out, and whatever comes in meanwhile is read and dropped until the client closes
    // or the linger time runs out.
    connect(socket, &QIODevice::readyRead, this, &RequestGate::drain);
    connect(socket, &QIODevice::bytesWritten, this, [this] {
        if (m_socket && m_socket->bytesToWrite() == 0) {
            ::shutdown(int(m_socket->socketDescriptor()), SHUT_WR);
        }
    });
    m_linger = new QTimer(this);
    m_linger->setSingleShot(true);
    connect(m_linger, &QTimer::timeout, this, [this] {
        if (m_socket) m_socket->abort();
    });
    m_linger->start(kLingerMs);
}

void RequestGate::drain() {
    if (m_socket) {
        m_socket->readAll();
    }
}

} // namespace corvane::backend
