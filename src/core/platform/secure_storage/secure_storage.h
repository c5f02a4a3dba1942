#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <map>
#include <optional>
#include <stdexcept>

namespace corvane {

// Raised when the platform's secret store cannot be used (none installed, locked, refused).
class SecureStorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A small store for secrets (auth tokens), kept out of the preferences file. Values are text.
class SecureStorage {
public:
    virtual ~SecureStorage() = default;
    // The stored value, or none when nothing is stored under `key`.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<void> write(QString key, QString value) = 0;
    // Removing a missing key is no error.
    virtual QCoro::Task<void> remove(QString key) = 0;
};

// Keeps secrets in memory for the life of the object: the fallback where no secret store exists
// (the user signs in again after a restart) and the store tests use. `failing` makes every call
// throw SecureStorageError, as a machine without a secret service does.
class MemorySecureStorage final : public SecureStorage {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;

    void setFailing(bool failing) { m_failing = failing; }
    // Direct access for tests.
    const std::map<QString, QString>& values() const { return m_values; }

private:
    void throwIfFailing() const;

    std::map<QString, QString> m_values;
    bool m_failing = false;
};

// The platform's secret store through QtKeychain, under one service name.
class KeychainSecureStorage final : public SecureStorage {
public:
    explicit KeychainSecureStorage(QString service = QStringLiteral("Corvane"));

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;

private:
    QString m_service;
};

} // namespace corvane
