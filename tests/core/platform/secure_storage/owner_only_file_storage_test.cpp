/*
 * Checks where stored values end up, with which file permissions, and when a fallback takes over.
 * The tests write through the storage's asynchronous calls, then look at the file system directly
 * through pathFor, so they see the file itself and not only what the storage reports. The last
 * test joins a keyring held in memory with a file storage and follows one key from the first to
 * the second.
 */
#include "core/platform/secure_storage/secure_storage.h"

#include "core/async/run_to_completion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

template<typename T>
T finish(QCoro::Task<T> task) {
    return async::runToCompletion(std::move(task), std::chrono::seconds(10));
}

// Keeps only the permission bits. A failed stat gives -1, which equals no real mode, so a missing
// file cannot pass a comparison.
int modeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

// Restores the process's umask however the test ends.
struct Umask {
    explicit Umask(mode_t mask) : previous(::umask(mask)) {}
    ~Umask() { ::umask(previous); }
    mode_t previous;
};

TEST(OwnerOnlyFileStorage, aValueIsKeptInAFileOnlyItsOwnerMayReadWhateverTheUmaskAndGoesWhenRemoved) {
    QTemporaryDir folder;
    // A mask of 0 takes no permission away from new files, so the 0600 expected below has to come
    // from the storage itself. The mask belongs to the whole process, which is why it is put back.
    const Umask open(0);
    // The test does not create the "data" folder, so the first write must work without it being
    // there. Reading before that gives no value and no error.
    OwnerOnlyFileStorage storage(folder.filePath(QStringLiteral("data")));
    const QString path = storage.pathFor(QStringLiteral("corvane.auth.session.v1"));
    EXPECT_EQ(finish(storage.read(QStringLiteral("corvane.auth.session.v1"))), std::nullopt);

    finish(storage.write(QStringLiteral("corvane.auth.session.v1"), QStringLiteral("{\"access_token\":\"a\"}")));
    EXPECT_EQ(modeOf(path), 0600);
    EXPECT_EQ(finish(storage.read(QStringLiteral("corvane.auth.session.v1"))), QStringLiteral("{\"access_token\":\"a\"}"));
    // Replaced whole: nothing of the old value, and no half-written file beside it.
    finish(storage.write(QStringLiteral("corvane.auth.session.v1"), QStringLiteral("b")));
    EXPECT_EQ(finish(storage.read(QStringLiteral("corvane.auth.session.v1"))), QStringLiteral("b"));
    EXPECT_EQ(modeOf(path), 0600);
    EXPECT_EQ(QDir(folder.filePath(QStringLiteral("data"))).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});

    finish(storage.remove(QStringLiteral("corvane.auth.session.v1")));
    EXPECT_FALSE(QFile::exists(path));
    // Removing a key that is already gone must finish without throwing.
    finish(storage.remove(QStringLiteral("corvane.auth.session.v1")));
}

TEST(OwnerOnlyFileStorage, aFileOthersCouldReadIsNotTrustedAndAKeyNeverLeavesTheFolder) {
    QTemporaryDir folder;
    OwnerOnlyFileStorage storage(folder.path());
    finish(storage.write(QStringLiteral("corvane.auth.session.v1"), QStringLiteral("secret")));
    const QString path = storage.pathFor(QStringLiteral("corvane.auth.session.v1"));
    // 0644 lets group and others read the file. Its content is unchanged, yet the value must now
    // be treated as absent.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    EXPECT_EQ(finish(storage.read(QStringLiteral("corvane.auth.session.v1"))), std::nullopt);

    // A key with path separators and ".." must still map to a file directly inside the storage
    // folder.
    EXPECT_EQ(QFileInfo(storage.pathFor(QStringLiteral("../../etc/x"))).absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
}

TEST(KeyringOrFileStorage, theKeyringIsUsedWhileItWorksAndTheFileFromItsFirstFailureOn) {
    QTemporaryDir folder;
    auto keyring = std::make_shared<MemorySecureStorage>();
    auto file = std::make_shared<OwnerOnlyFileStorage>(folder.path());
    // The order matters: the keyring is tried first and the file is the fallback. The test keeps
    // its own handles to both to see which one received a value.
    KeyringOrFileStorage storage(keyring, file);
    finish(storage.write(QStringLiteral("k"), QStringLiteral("in keyring")));
    EXPECT_EQ(keyring->values().at(QStringLiteral("k")), QStringLiteral("in keyring"));
    EXPECT_FALSE(QFile::exists(file->pathFor(QStringLiteral("k"))));
    EXPECT_FALSE(storage.usesFile());

    // From here the failing write is redirected to the file and usesFile turns true. The keyring
    // was given "in keyring" earlier, so reading "in file" shows that the older value is not
    // returned, and the removal must reach the file too.
    keyring->setFailing(true);
    finish(storage.write(QStringLiteral("k"), QStringLiteral("in file")));
    EXPECT_TRUE(storage.usesFile());
    EXPECT_EQ(finish(file->read(QStringLiteral("k"))), QStringLiteral("in file"));
    EXPECT_EQ(finish(storage.read(QStringLiteral("k"))), QStringLiteral("in file"));
    finish(storage.remove(QStringLiteral("k")));
    EXPECT_FALSE(QFile::exists(file->pathFor(QStringLiteral("k"))));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
