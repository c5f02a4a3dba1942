/*
 * Runs the download functions against a fake save dialog and checks both what the dialog was asked
 * and what ended up on disk. A test queues the dialog's answers first, a path or nothing for a
 * cancel, then runs the download to completion and reads the file back from a temporary folder.
 * The dialog's list of requests grows with each download, so its last entry belongs to the latest
 * one.
 */
#include "core/files/download_file.h"

#include "core/async/run_to_completion.h"
#include "support/platform/fake_file_dialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

using testing::FakeFileSaveDialog;

// A file that can't be opened gives the same empty result as an empty file, so tests that care
// about the difference also ask QFile::exists.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class DownloadFile : public ::testing::Test {
protected:
    testing::InstalledDialogs uninstall;
    std::shared_ptr<FakeFileSaveDialog> dialog = FakeFileSaveDialog::install();
    QTemporaryDir dir;
};

TEST_F(DownloadFile, suggestsTheLastPathSegmentUnderATitleForItsType) {
    struct Case {
        // The suggestion is whatever follows the last slash or backslash, so "a/b\register.csv"
        // gives "register.csv" and "exports/" gives an empty name. The type is compared with its
        // case: "APPLICATION/PDF" gets the general title.
        const char* name;
        QString fileName;
        QString mimeType;
        QString title;
        QString suggestion;
    } cases[] = {
        {"forward slash folder", "exports/site-diary.pdf", "application/pdf", "Save PDF", "site-diary.pdf"},
        {"backslash folders", "C:\\Users\\site\\cvr.xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
         "Save file", "cvr.xlsx"},
        {"both separators", "a/b\\register.csv", "text/csv;charset=utf-8", "Save file", "register.csv"},
        {"pdf type in capitals", "report.pdf", "APPLICATION/PDF", "Save file", "report.pdf"},
        {"trailing separator", "exports/", "application/pdf", "Save PDF", ""},
    };
    for (const auto& c : cases) {
        async::runToCompletion(downloadBinaryFile("x", c.fileName, c.mimeType));
        // Stops the test here if no request was made, since back() on an empty list is undefined.
        ASSERT_FALSE(dialog->requests().empty()) << c.name;
        EXPECT_EQ(dialog->requests().back().title, c.title) << c.name;
        EXPECT_EQ(dialog->requests().back().suggestedName, c.suggestion) << c.name;
    }
}

TEST_F(DownloadFile, cancellingWritesNothingAndCompletesWithoutError) {
    dialog->answer(std::nullopt);
    EXPECT_NO_THROW(async::runToCompletion(downloadBinaryFile("%PDF-1.4", "report.pdf", "application/pdf")));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(DownloadFile, theAnswerTellsAWrittenFileFromACancelledDialog) {
    const QString path = dir.filePath("cvr.xlsx");
    // Answers are used up in the order queued: the first download is cancelled, the second gets
    // the path.
    dialog->answer(std::nullopt);
    dialog->answer(path);
    EXPECT_FALSE(async::runToCompletion(downloadBinaryFileWritten("PK", "cvr.xlsx", "application/zip")));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(async::runToCompletion(downloadBinaryFileWritten("PK", "cvr.xlsx", "application/zip")));
    EXPECT_EQ(readAll(path), QByteArray("PK"));
}

TEST_F(DownloadFile, anExistingLongerFileHoldsExactlyTheNewBytes) {
    const QString path = dir.filePath("statement.pdf");
    {
        // The inner scope closes the file, so all 4096 old bytes are on disk before the download
        // replaces them.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(4096, 'o'));
    }
    dialog->answer(path);
    async::runToCompletion(downloadBinaryFile("new", "statement.pdf", "application/pdf"));
    EXPECT_EQ(readAll(path), QByteArray("new"));

    // No bytes is still a save: the file must exist with size 0 and not keep the "new" from the
    // previous step.
    dialog->answer(path);
    async::runToCompletion(downloadBinaryFile(QByteArray(), "statement.pdf", "application/pdf"));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(QFile(path).size(), 0);
}

TEST_F(DownloadFile, textIsSavedAsUtf8WithoutByteOrderMarkUnderTheFileTitle) {
    const QString path = dir.filePath("log.csv");
    dialog->answer(path);
    async::runToCompletion(downloadTextFile(QStringLiteral("Item,Cost\nSkip – 6 yard,£240"), "exports/log.csv"));
    EXPECT_EQ(dialog->requests().back().title, QStringLiteral("Save file"));
    EXPECT_EQ(dialog->requests().back().suggestedName, QStringLiteral("log.csv"));
    const QByteArray bytes = readAll(path);
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    // The literal is split after \xA3 because a hex escape takes in every hex digit that follows,
    // and "240" would become part of it.
    EXPECT_EQ(bytes, QByteArray("Item,Cost\nSkip \xE2\x80\x93 6 yard,\xC2\xA3" "240"));
}

TEST_F(DownloadFile, aFailedWriteReachesTheCallerAndLeavesNothingBehind) {
    // The parent folder doesn't exist, so the file can't be created and the error has to travel
    // through the task to the caller.
    const QString path = dir.filePath("missing-folder/report.pdf");
    dialog->answer(path);
    EXPECT_THROW(async::runToCompletion(downloadBinaryFile("%PDF-1.4", "report.pdf", "application/pdf")), std::runtime_error);
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
