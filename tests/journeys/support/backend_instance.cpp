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

quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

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
    environment.remove(QStringLiteral("CORVANE_WEB_ORIGIN"));
    environment.remove(QStringLiteral("CORVANE_BACKEND_PUBLIC_URL"));
    for (const QString& key : settings.keys()) {
        environment.insert(key, settings.value(key));
    }
    const quint16 port = freePort();
    m_process = std::make_unique<QProcess>();
    m_process->setProcessEnvironment(environment);
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_process->start(QStringLiteral(CORVANE_BACKEND_PROGRAM),
                     {QStringLiteral("--data"), data, QStringLiteral("--port"), QString::number(port),
                      QStringLiteral("--database-url-file"), data + QStringLiteral("/database-url")});
    const QString url = QStringLiteral("http://127.0.0.1:%1").arg(port);
    m_process->waitForStarted(10000);
    if (waitFor([&] { return m_process->state() == QProcess::NotRunning || answers(url); }, 30000) &&
        m_process->state() == QProcess::Running) {
        m_url = url;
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
    if (m_process) {
        m_log += m_process->readAll();
    }
    return QString::fromUtf8(m_log);
}

} // namespace corvane::testing
