#pragma once

// A backend service of the test's own: the same corvane-backend program the local backend runs,
// over the same database, data folder and keys, but on a port of its own, so a test can stop it
// and start it again (as a backend going away and coming back) while every other test keeps the
// shared one. Users, tokens and rows of BackendFixture work against it unchanged.

#include <QProcess>
#include <QString>

#include <memory>

namespace corvane::testing {

class BackendProcess {
public:
    BackendProcess();
    ~BackendProcess();
    BackendProcess(const BackendProcess&) = delete;
    BackendProcess& operator=(const BackendProcess&) = delete;

    // Starts the service and waits (at most 30 s) until it answers its health check.
    bool start();
    // Ends the service at once (SIGKILL, as a crash or a pulled cable would) and waits for it.
    void stop();
    bool isRunning() const;

    // "http://127.0.0.1:<port>", the same while stopped and after a restart.
    QString url() const;
    quint16 port() const { return m_port; }

private:
    bool answersHealth() const;

    quint16 m_port = 0;
    std::unique_ptr<QProcess> m_process;
};

} // namespace corvane::testing
