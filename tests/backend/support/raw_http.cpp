/*
 * Writes HTTP/1.1 requests as plain bytes and reads the answers from a bare TCP socket, so a test
 * controls what goes over the wire. A request is built first and then exchanged on a connection of
 * its own. Both steps take the address from the shared settings, whose URL has to name its port,
 * as QUrl::port() gives -1 without one.
 */
#include "raw_http.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QUrl>

namespace corvane::testing {
namespace {

// The answer's length once its head is complete: its Content-Length, or -1 while unknown.
qint64 expectedLength(const QByteArray& head) {
    for (const QByteArray& line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length") {
            return line.mid(colon + 1).trimmed().toLongLong();
        }
    }
    // Without a Content-Length the answer counts as complete after its head, and its body is left
    // empty.
    return 0;
}

} // namespace

QByteArray rawRequest(const QByteArray& method, const QString& path, const HeaderList& headers, const QByteArray& body,
                      qint64 declaredLength) {
    const auto& env = BackendEnvironment::get();
    const QUrl base(env.url);
    QByteArray request = method + ' ' + path.toUtf8() + " HTTP/1.1\r\nHost: " + base.host().toUtf8() + ':'
        + QByteArray::number(base.port()) + "\r\napikey: " + env.anonKey + "\r\n";
    for (const auto& [name, value] : headers) request += name + ": " + value + "\r\n";
    // A chunked request carries no Content-Length, and its body must already be in chunk form.
    // Otherwise body "abc" with declaredLength 10 announces 10 bytes and sends 3, leaving the
    // server to wait for 7.
    bool chunked = false;
    for (const auto& [name, value] : headers) chunked = chunked || name.toLower() == "transfer-encoding";
    if (!chunked) {
        request += "Content-Length: " + QByteArray::number(declaredLength >= 0 ? declaredLength : body.size()) + "\r\n";
    }
    return request + "\r\n" + body;
}

RawResponse exchangeRaw(const QByteArray& request, int timeoutMs, const QHostAddress& source, int closeWaitMs) {
    const QUrl base(BackendEnvironment::get().url);
    QTcpSocket socket;
    if (!source.isNull()) {
        // Binding before connecting is what sets the address the server sees.
        socket.bind(source);
    }
    socket.connectToHost(base.host(), quint16(base.port()));
    RawResponse response;
    if (!socket.waitForConnected(timeoutMs)) {
        return response;
    }
    socket.write(request);
    QByteArray received;
    QElapsedTimer clock;
    clock.start();
    qsizetype headEnd = -1;
    while (clock.elapsed() < timeoutMs) {
        socket.waitForReadyRead(50);
        received += socket.readAll();
        if (headEnd < 0) headEnd = received.indexOf("\r\n\r\n");
        // The 4 is the blank line's "\r\n\r\n": a head of 100 bytes with Content-Length 20 is
        // complete at 124. The closed state is checked after reading, so the last bytes are not
        // lost.
        if (headEnd >= 0 && received.size() >= headEnd + 4 + expectedLength(received.left(headEnd))) break;
        if (socket.state() == QAbstractSocket::UnconnectedState) break;
    }
    if (headEnd < 0) {
        return response;
    }
    response.head = received.left(headEnd);
    response.body = received.mid(headEnd + 4, expectedLength(response.head));
    response.status = response.head.split(' ').value(1).toInt();
    QElapsedTimer waiting;
    waiting.start();
    // Waiting on the socket is also how Qt notices the close; data that still arrives is dropped.
    while (socket.state() != QAbstractSocket::UnconnectedState && waiting.elapsed() < closeWaitMs) {
        socket.waitForReadyRead(50);
        socket.readAll();
    }
    response.closedByServer = socket.state() == QAbstractSocket::UnconnectedState;
    return response;
}

QHostAddress freshLoopbackSource() {
    QRandomGenerator* random = QRandomGenerator::global();
    return QHostAddress(QStringLiteral("127.%1.%2.%3")
                            .arg(1 + random->bounded(254))
                            .arg(random->bounded(256))
                            .arg(1 + random->bounded(254)));
}

} // namespace corvane::testing
