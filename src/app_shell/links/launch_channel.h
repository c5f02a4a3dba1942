#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

class QLocalServer;
class QLocalSocket;

namespace corvane {

// The running window's ear for later launches: a second start of the application (a review
// link opened from a mail while Corvane is open) hands its launch address over a local socket
// that only this user may reach, and then ends, so the address opens in the window already there.
class LaunchChannel : public QObject {
    Q_OBJECT

public:
    // One name per user; CORVANE_LAUNCH_CHANNEL replaces it (tests, two builds side by side).
    static QString defaultName();

    explicit LaunchChannel(QString name, QObject* parent = nullptr);
    ~LaunchChannel() override;

    // Gives `address` (none: only "come to the front") to a running window listening on `name`.
    // False when no window listens there or it did not take the address in time.
    static bool handOver(const QString& name, const std::optional<QUrl>& address,
                         std::chrono::milliseconds patience = std::chrono::seconds(3));

    // Starts listening; a socket left behind by a window that ended is replaced. False when the
    // name cannot be taken.
    bool listen();
    bool isListening() const;
    const QString& name() const { return m_name; }

signals:
    // A later launch's address; none when it was started without one.
    void launched(std::optional<QUrl> address);

private:
    void readFrom(QLocalSocket* socket);

    QString m_name;
    QLocalServer* m_server = nullptr;
};

} // namespace corvane
