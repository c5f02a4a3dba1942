/*
 * Implements the secret store twice: in a map in memory, and through QtKeychain jobs. Each
 * keychain operation creates a job, holds it in a JobPointer, awaits runJob and only then looks at
 * the job's error and data. runJob does not report failure itself, so its callers must check the
 * error.
 */
#include "core/platform/secure_storage/secure_storage.h"

#include <qt6keychain/keychain.h>

#include "core/async/completion.h"

#include <memory>

namespace corvane {

namespace {

// The coroutine may resume from inside the job's own finished signal, where a plain delete would
// destroy the object still emitting; deleteLater waits for the event loop.
struct LaterDelete {
    void operator()(QObject* object) const { object->deleteLater(); }
};
template<typename T>
using JobPointer = std::unique_ptr<T, LaterDelete>;

// Runs a keychain job to its end; the caller owns the job.
QCoro::Task<void> runJob(QKeychain::Job* job) {
    // A QtKeychain job deletes itself after finishing by default, which would clash with the owner
    // and with reading its result.
    job->setAutoDelete(false);
    // Connected before the start, so a job that finishes at once is not missed.
    Completion<void> finished;
    QObject::connect(job, &QKeychain::Job::finished, job, [finished]() { finished.setValue(); });
    job->start();
    co_await finished;
}

SecureStorageError keychainError(const QKeychain::Job* job) {
    return SecureStorageError(QStringLiteral("The secure store could not be used: %1").arg(job->errorString()).toStdString());
}

} // namespace

// Called first in each operation, so a failing store leaves the values unchanged.
void MemorySecureStorage::throwIfFailing() const {
    if (m_failing) {
        throw SecureStorageError("The secure store could not be used: no secret service is available");
    }
}

QCoro::Task<std::optional<QString>> MemorySecureStorage::read(QString key) {
    throwIfFailing();
    const auto found = m_values.find(key);
    co_return found == m_values.end() ? std::nullopt : std::optional<QString>(found->second);
}

QCoro::Task<void> MemorySecureStorage::write(QString key, QString value) {
    throwIfFailing();
    m_values[key] = value;
    co_return;
}

QCoro::Task<void> MemorySecureStorage::remove(QString key) {
    throwIfFailing();
    m_values.erase(key);
    co_return;
}

KeychainSecureStorage::KeychainSecureStorage(QString service) : m_service(std::move(service)) {}

QCoro::Task<std::optional<QString>> KeychainSecureStorage::read(QString key) {
    JobPointer<QKeychain::ReadPasswordJob> owner(new QKeychain::ReadPasswordJob(m_service));
    auto* job = owner.get();
    job->setKey(key);
    co_await runJob(job);
    // Tested before the general check, as a missing entry is also an error code and would
    // otherwise throw.
    if (job->error() == QKeychain::EntryNotFound) {
        co_return std::nullopt;
    }
    if (job->error() != QKeychain::NoError) {
        throw keychainError(job);
    }
    co_return job->textData();
}

QCoro::Task<void> KeychainSecureStorage::write(QString key, QString value) {
    JobPointer<QKeychain::WritePasswordJob> owner(new QKeychain::WritePasswordJob(m_service));
    auto* job = owner.get();
    job->setKey(key);
    job->setTextData(value);
    co_await runJob(job);
    if (job->error() != QKeychain::NoError) {
        throw keychainError(job);
    }
}

QCoro::Task<void> KeychainSecureStorage::remove(QString key) {
    JobPointer<QKeychain::DeletePasswordJob> owner(new QKeychain::DeletePasswordJob(m_service));
    auto* job = owner.get();
    job->setKey(key);
    co_await runJob(job);
    // A missing entry is accepted, which keeps removal repeatable.
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound) {
        throw keychainError(job);
    }
}

} // namespace corvane
