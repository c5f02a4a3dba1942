/*
 * Starts one more backend process on a loopback port and keeps it for the life of the object. The
 * constructor builds the child's environment, then makes up to three attempts to start it, and
 * sets m_url only after the process has printed its listening line and its health address has
 * answered. m_log gathers the output of all attempts, so log() can also tell why a start failed.
 * The destructor ends the process.
 */
#include "journeys/support/backend_instance.h"

#include "backend/mail_support/outbox_reader.h"
#include "backend/support/shared_service_settings.h"
#include "support/wait_for.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>

namespace corvane::testing {
namespace {

// Port 0 lets the system choose. The probe closes on return, which frees the port for the service
// to bind.
quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Blocks in an event loop of its own until the reply finishes. The transfer timeout finishes a
// reply that hangs, so the loop ends in that case too. An HTTP error status also sets error() and
// counts as no answer.
bool answers(const QString& url) {
    static QNetworkAccessManager* manager = new QNetworkAccessManager(QCoreApplication::instance());
    QNetworkRequest request(QUrl(url + QStringLiteral("/health")));
    request.setTransferTimeout(2000);
    QNetworkReply* reply = manager->get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const bool ok = reply->error() == QNetworkReply::NoError;
    reply->deleteLater();
    return ok;
}

} // namespace

BackendInstance::BackendInstance(const QProcessEnvironment& settings) {
    // The running service's data folder holds the outbox the tests read.
    const QString data = QDir(outboxFolder() + QStringLiteral("/..")).absolutePath();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    useRunningServiceSettings(environment, data);
    // Removed before the caller's settings go in: an inherited value must not reach the service,
    // while one given in `settings` does.
    environment.remove(QStringLiteral("CORVANE_WEB_ORIGIN"));
    environment.remove(QStringLiteral("CORVANE_BACKEND_PUBLIC_URL"));
    for (const QString& key : settings.keys()) {
        environment.insert(key, settings.value(key));
    }
    // The port is free when asked, but another test may take it before the service listens: the
    // service then ends at start, or (worse) what answers there is someone else's. Only the
    // service's own word that it listens counts, and a taken port is tried again with another.
    for (int attempt = 0; attempt < 3 && m_url.isEmpty(); ++attempt) {
        const quint16 port = freePort();
        m_process = std::make_unique<QProcess>();
        m_process->setProcessEnvironment(environment);
        m_process->setProcessChannelMode(QProcess::MergedChannels);
        m_process->start(QStringLiteral(CORVANE_BACKEND_PROGRAM),
                         {QStringLiteral("--data"), data, QStringLiteral("--port"), QString::number(port),
                          QStringLiteral("--database-url-file"), data + QStringLiteral("/database-url")});
        const QString url = QStringLiteral("http://127.0.0.1:%1").arg(port);
        // The port is part of the awaited line because m_log still holds the output of earlier
        // attempts.
        const QByteArray listening = QByteArrayLiteral("corvane-backend: listening on ") + url.toUtf8();
        m_process->waitForStarted(10000);
        // A process that ends early also ends this wait, so a taken port does not cost the full 30
        // seconds. The state is therefore checked again below.
        const bool started = waitFor([&] {
            m_log += m_process->readAll();
            return m_process->state() == QProcess::NotRunning || m_log.contains(listening);
        }, 30000);
        if (started && m_process->state() == QProcess::Running && m_log.contains(listening) &&
            waitFor([&] { return answers(url); }, 30000)) {
            m_url = url;
        } else if (m_process->state() != QProcess::NotRunning) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
    }
}

BackendInstance::~BackendInstance() {
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(10000)) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
    }
}

QString BackendInstance::log() {
    // After failed attempts m_process is still the last one tried, so its remaining output can be
    // read here.
    if (m_process) {
        m_log += m_process->readAll();
    }
    return QString::fromUtf8(m_log);
}

} // namespace corvane::testing
