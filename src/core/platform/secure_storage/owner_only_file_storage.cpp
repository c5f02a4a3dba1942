/*
 * Keeps secrets in files that belong to one user, and puts such a store behind a keyring as its
 * fallback. The file store turns a key into a path and runs blocking POSIX calls inside its
 * coroutines, so nothing is suspended while a file is read or replaced. The fallback store tries
 * the keyring until its first SecureStorageError, then sets a flag that stays set for the life of
 * the object and sends every later call to the file store. The flag is kept in memory, so a new
 * object tries the keyring again.
 */
#include "core/platform/secure_storage/secure_storage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

namespace {

// Reads errno, so it must be called before any other call that could change it.
SecureStorageError fileError(const QString& what, const QString& path) {
    return SecureStorageError(QStringLiteral("The file %1 could not be %2: %3")
                                  .arg(path, what, QString::fromLocal8Bit(std::strerror(errno)))
                                  .toStdString());
}

} // namespace

OwnerOnlyFileStorage::OwnerOnlyFileStorage(QString folder) : m_folder(std::move(folder)) {}

QString OwnerOnlyFileStorage::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString OwnerOnlyFileStorage::pathFor(const QString& key) const {
    // Keys are the application's own names; anything else in one is kept out of the path.
    QString name;
    // The key "auth/token" gives "auth_token.secret"; the check against 128 also turns letters
    // outside ASCII into "_".
    for (const QChar c : key) {
        name += (c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('.') || c == QLatin1Char('-') ? c : QLatin1Char('_');
    }
    return QDir(m_folder).filePath(name + QStringLiteral(".secret"));
}

std::optional<QString> OwnerOnlyFileStorage::load(const QString& path) const {
    QFile file(path);
    if (!file.exists()) {
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw SecureStorageError(QStringLiteral("The file %1 could not be read").arg(path).toStdString());
    }
    // A file others could read is not trusted to have stayed private.
    const QFileDevice::Permissions open = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    // Mode 0640 sets ReadGroup and so counts as no value, while 0600 passes. The next save
    // replaces such a file with an owner-only one.
    if (file.permissions() & open) {
        return std::nullopt;
    }
    return QString::fromUtf8(file.readAll());
}

void OwnerOnlyFileStorage::save(const QString& path, const QByteArray& text) const {
    // The result is not looked at here: a folder that could not be made shows up as a failed open
    // below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temporary = target + ".new";
    // Made owner-only from its first byte, whatever the umask, and renamed over the old file only
    // once complete on disk: a crash leaves the old file or the new one, never a part.
    ::unlink(temporary.constData());
    // O_EXCL insists on a new file, which is why a leftover from an interrupted save is unlinked
    // first.
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        throw fileError(QStringLiteral("written"), path);
    }
    bool written = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    qsizetype done = 0;
    while (written && done < text.size()) {
        // A write may take fewer bytes than asked: of 10 bytes with 4 taken, the next call starts
        // at 4 and asks for 6.
        const ssize_t step = ::write(fd, text.constData() + done, size_t(text.size() - done));
        if (step < 0 && errno == EINTR) {
            continue;
        }
        written = step > 0;
        done += written ? step : 0;
    }
    written = written && ::fsync(fd) == 0;
    // close stands first in the condition so that the descriptor is released after a failed write
    // too.
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.constData(), target.constData()) != 0) {
        // Built before the unlink, which could overwrite the errno it reports.
        const SecureStorageError error = fileError(QStringLiteral("written"), path);
        ::unlink(temporary.constData());
        throw error;
    }
}

QCoro::Task<std::optional<QString>> OwnerOnlyFileStorage::read(QString key) {
    co_return load(pathFor(key));
}

QCoro::Task<void> OwnerOnlyFileStorage::write(QString key, QString value) {
    save(pathFor(key), value.toUtf8());
    co_return;
}

QCoro::Task<void> OwnerOnlyFileStorage::remove(QString key) {
    const QString path = pathFor(key);
    // A file that is already gone counts as removed.
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT) {
        throw fileError(QStringLiteral("removed"), path);
    }
    co_return;
}

KeyringOrFileStorage::KeyringOrFileStorage(std::shared_ptr<SecureStorage> keyring, std::shared_ptr<SecureStorage> file)
    : m_keyring(std::move(keyring)), m_file(std::move(file)) {}

QCoro::Task<std::optional<QString>> KeyringOrFileStorage::read(QString key) {
    if (!m_useFile) {
        try {
            co_return co_await m_keyring->read(key);
        } catch (const SecureStorageError&) {
            // A handler cannot contain co_await, so it only sets the flag and control falls
            // through to the file store below.
            m_useFile = true;
        }
    }
    co_return co_await m_file->read(key);
}

QCoro::Task<void> KeyringOrFileStorage::write(QString key, QString value) {
    if (!m_useFile) {
        try {
            // Passed as copies, not moved, because the file store needs both again if this fails.
            co_await m_keyring->write(key, value);
            co_return;
        } catch (const SecureStorageError&) {
            m_useFile = true;
        }
    }
    co_await m_file->write(key, value);
}

QCoro::Task<void> KeyringOrFileStorage::remove(QString key) {
    if (!m_useFile) {
        try {
            co_await m_keyring->remove(key);
            co_return;
        } catch (const SecureStorageError&) {
            m_useFile = true;
        }
    }
    co_await m_file->remove(key);
}

} // namespace corvane
