/*
 * Runs a separate corvane-backend as a child process that a test can kill and start again. The
 * port is picked once, at construction, so the URL stays the same over restarts. Starting finds
 * the shared backend's data folder, launches the program on it and polls the health endpoint until
 * it answers; stopping kills the process and forgets it, after which it can be started anew.
 */
#include "backend/support/backend_process.h"

#include "backend/support/shared_service_settings.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <gtest/gtest.h>

namespace corvane::testing {

namespace {

// The shared local backend's data folder: where its mail outbox is, else beside the test binaries.
QString sharedDataFolder() {
    // The folder is the parent of the named file: /tmp/b/outbox gives /tmp/b. start() needs a
    // database-url file in it.
    const QString outbox = qEnvironmentVariable("CORVANE_MAIL_OUTBOX");
    if (!outbox.isEmpty()) {
        return QFileInfo(outbox).absolutePath();
    }
    const QString envFile = qEnvironmentVariable("CORVANE_BACKEND_ENV_FILE");
    if (!envFile.isEmpty()) {
        return QFileInfo(envFile).absolutePath();
    }
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../backend-data"));
}

// Listening without a port number lets the system choose a free one. The probe closes on return,
// so the port is not reserved and another program may take it before start(). Gives 0 when
// listening fails.
quint16 freePort() {
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost) ? probe.serverPort() : 0;
}

} // namespace

BackendProcess::BackendProcess() : m_port(freePort()) {}

BackendProcess::~BackendProcess() {
    stop();
}

QString BackendProcess::url() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

bool BackendProcess::isRunning() const {
    return m_process && m_process->state() != QProcess::NotRunning;
}

// One attempt, bounded to 1 s for connecting and 2 s for reading, so a service that accepts but
// stays silent cannot hold up the polling in start(). Reading ends at the first line break, since
// the status line is enough.
bool BackendProcess::answersHealth() const {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, m_port);
    if (!socket.waitForConnected(1000)) {
        return false;
    }
    socket.write("GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    QByteArray reply;
    QDeadlineTimer deadline(2000);
    while (!deadline.hasExpired() && !reply.contains("\r\n") && socket.waitForReadyRead(int(deadline.remainingTime()))) {
        reply += socket.readAll();
    }
    return reply.startsWith("HTTP/1.1 200") || reply.startsWith("HTTP/1.0 200");
}

bool BackendProcess::start() {
    if (isRunning()) {
        return true;
    }
    const QString data = sharedDataFolder();
    const QString program = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("corvane-backend"));
    if (!QFileInfo(program).isExecutable() || !QFileInfo::exists(QDir(data).filePath(QStringLiteral("database-url")))) {
        ADD_FAILURE() << "no corvane-backend at " << program.toStdString() << " or no local backend data in " << data.toStdString()
                      << " (scripts/backend start)";
        return false;
    }
    m_process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Has to come before setProcessEnvironment(), which takes a copy.
    useRunningServiceSettings(environment, data);
    m_process->setProcessEnvironment(environment);
    // The service's errors show up in the test's own output, while its standard output is
    // discarded instead of piling up in QProcess's buffer.
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process->setStandardOutputFile(QProcess::nullDevice());
    // No migrations: the shared backend has applied them to the same database.
    m_process->start(program, {QStringLiteral("--data"), data, QStringLiteral("--port"), QString::number(m_port),
                               QStringLiteral("--database-url-file"), QDir(data).filePath(QStringLiteral("database-url")),
                               QStringLiteral("--workers"), QStringLiteral("2")});
    if (!m_process->waitForStarted(10000)) {
        ADD_FAILURE() << "corvane-backend did not start";
        return false;
    }
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        if (m_process->state() == QProcess::NotRunning) {
            ADD_FAILURE() << "corvane-backend ended at start (port " << m_port << " taken?)";
            return false;
        }
        if (answersHealth()) {
            return true;
        }
        QThread::msleep(50);
    }
    ADD_FAILURE() << "corvane-backend did not answer on port " << m_port;
    return false;
}

void BackendProcess::stop() {
    if (!m_process) {
        return;
    }
    if (m_process->state() != QProcess::NotRunning) {
        // The service gets no chance to clean up. Waiting for its end lets the system release the
        // port before a following start() uses it again.
        m_process->kill();
        m_process->waitForFinished(10000);
    }
    m_process.reset();
}

} // namespace corvane::testing
