#pragma once

// One more service of the local backend, on the running one's database, data folder (keys and
// outbox) and operator, with settings of its own: a journey that needs the backend as a deployment
// sets it up (a web origin of its own) runs against it and leaves the shared service as it is.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <memory>

namespace corvane::testing {

class BackendInstance {
public:
    // `settings` adds to (or replaces) the environment the service reads (CORVANE_WEB_ORIGIN...).
    explicit BackendInstance(const QProcessEnvironment& settings);
    ~BackendInstance();
    BackendInstance(const BackendInstance&) = delete;
    BackendInstance& operator=(const BackendInstance&) = delete;

    // Its address once it answers; "" when it did not start.
    const QString& url() const { return m_url; }
    QString log();

private:
    std::unique_ptr<QProcess> m_process;
    QString m_url;
    QByteArray m_log;
};

} // namespace corvane::testing
