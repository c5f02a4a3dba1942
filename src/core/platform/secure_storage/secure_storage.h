#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <map>
#include <memory>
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

// Keeps each value in a file of its own in `folder` ("<key>.secret"), which only this user may read
// or write (mode 0600), replaced whole on every change (written beside it, flushed, then renamed
// over it) and deleted when the value is removed. Used where the platform has no secret store, so
// a kept session survives a restart.
class OwnerOnlyFileStorage final : public SecureStorage {
public:
    explicit OwnerOnlyFileStorage(QString folder);

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;

    // The file that holds `key`'s value.
    QString pathFor(const QString& key) const;
    // The application's data folder.
    static QString defaultFolder();

private:
    std::optional<QString> load(const QString& path) const;
    void save(const QString& path, const QByteArray& text) const;

    QString m_folder;
};

// The platform's secret store while it can be used; from its first failure on, the owner-only
// file.
class KeyringOrFileStorage final : public SecureStorage {
public:
    KeyringOrFileStorage(std::shared_ptr<SecureStorage> keyring, std::shared_ptr<SecureStorage> file);

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;

    bool usesFile() const { return m_useFile; }

private:
    std::shared_ptr<SecureStorage> m_keyring;
    std::shared_ptr<SecureStorage> m_file;
    bool m_useFile = false;
};

} // namespace corvane
