#include "app_shell/links/launch_channel.h"

#include "app_shell/links/launch_links.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

namespace corvane {

namespace {

// A launch message is one line: the address, or nothing. Anything longer is no launch of ours.
constexpr qint64 kLaunchMessageLimit = kLaunchArgumentLimit + 2;

std::optional<QUrl> launchOfMessage(const QByteArray& line) {
    // The sender read the address from its own arguments; it is read again the same way here, so
    // a stranger on the socket cannot send what a launch could not.
    const QStringList arguments{QString(), QString::fromUtf8(line)};
    return launchAddressFromArguments(arguments);
}

} // namespace

QString LaunchChannel::defaultName() {
    const QString configured = qEnvironmentVariable("CORVANE_LAUNCH_CHANNEL");
    if (!configured.isEmpty()) {
        return configured;
    }
    // The socket lives in the shared temporary folder: the home folder's hash keeps two users apart.
    const QByteArray home = QDir::homePath().toUtf8();
    return QStringLiteral("corvane-launch-")
        + QString::fromLatin1(QCryptographicHash::hash(home, QCryptographicHash::Sha256).toHex().left(16));
}

LaunchChannel::LaunchChannel(QString name, QObject* parent) : QObject(parent), m_name(std::move(name)) {}

LaunchChannel::~LaunchChannel() = default;

bool LaunchChannel::handOver(const QString& name, const std::optional<QUrl>& address, std::chrono::milliseconds patience) {
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(int(patience.count()))) {
        return false;
    }
    QByteArray message = address ? address->toString(QUrl::FullyEncoded).toUtf8() : QByteArray();
    message.append('\n');
    socket.write(message);
    if (!socket.waitForBytesWritten(int(patience.count()))) {
        return false;
    }
    // The window answers once it has the address, so this launch ends only after it was taken.
    if (!socket.waitForReadyRead(int(patience.count()))) {
        return false;
    }
    return socket.readAll().startsWith("ok");
}

bool LaunchChannel::listen() {
    if (m_server) {
        return m_server->isListening();
    }
    // Listening would take the name over from a window that runs (Qt replaces the socket file),
    // so that is asked first. A socket file nobody answers on was left by a window that ended (a
    // crash leaves it): it is removed and the name taken.
    {
        QLocalSocket probe;
        probe.connectToServer(m_name);
        if (probe.waitForConnected(500)) {
            probe.abort();
            return false;
        }
    }
    QLocalServer::removeServer(m_name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        delete m_server;
        m_server = nullptr;
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this]() {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket]() { readFrom(socket); });
            if (socket->bytesAvailable() > 0) {
                readFrom(socket);
            }
        }
    });
    return true;
}

bool LaunchChannel::isListening() const {
    return m_server && m_server->isListening();
}

void LaunchChannel::readFrom(QLocalSocket* socket) {
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kLaunchMessageLimit) {
            socket->abort();
        }
        return;
    }
    const QByteArray line = socket->readLine(kLaunchMessageLimit).trimmed();
    socket->write("ok\n");
    socket->flush();
    socket->disconnectFromServer();
    emit launched(launchOfMessage(line));
}

} // namespace corvane
