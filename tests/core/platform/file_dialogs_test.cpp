/*
 * Drives real file dialogs through the event loop, as a user would with the keyboard. Each test
 * starts a request whose result settles a Completion, waits for the dialog to appear, types into
 * its name field or presses a key, and then waits for the Completion before reading it. The dialog
 * has to be Qt's own widget dialog, because the tests look it up among the application's widgets
 * and reach into its children by object name.
 */
#include "core/platform/qt_file_dialogs.h"

#include "core/async/completion.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

// Looks up to 100 times, 10 ms apart, so for about a second. The wait runs the event loop, which
// lets a dialog that was only requested become visible. The first visible one wins, so just one
// may be open at a time; null means none appeared.
QFileDialog* openDialog() {
    for (int attempt = 0; attempt < 100; ++attempt) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) {
                return dialog;
            }
        }
        QTest::qWait(10);
    }
    return nullptr;
}

// Waits about two seconds at most (200 times 10 ms) and reports the state instead of blocking, so
// a caller can stop with an assertion before it calls get() on an unsettled outcome.
template<typename T>
bool settles(const Completion<T>& outcome) {
    for (int attempt = 0; attempt < 200 && !outcome.isSettled(); ++attempt) {
        QTest::qWait(10);
    }
    return outcome.isSettled();
}

TEST(QtFileSaveDialog, asksForOnePathUnderItsTitleAndConfirmsBeforeReplacing) {
    QTemporaryDir dir;
    QtFileSaveDialog saveDialog;
    Completion<std::optional<QString>> chosen;
    // 300 characters are more than the dialog is given: the name field is expected to hold the
    // first 259 of them.
    const QString longName = QString(300, QLatin1Char('n'));
    detail::settleFrom(saveDialog.chooseSavePath({QStringLiteral("Save PDF"), longName}), chosen);
    QFileDialog* dialog = openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Save PDF"));
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    auto* nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(nameEdit);
    EXPECT_EQ(nameEdit->text(), longName.left(259));

    const QString path = dir.filePath(QStringLiteral("diary.pdf"));
    // A full path replaces the suggested name, so the answer does not depend on the folder the
    // dialog happens to show.
    nameEdit->setText(path);
    QTest::keyClick(nameEdit, Qt::Key_Return);
    ASSERT_TRUE(settles(chosen));
    EXPECT_EQ(chosen.get(), std::optional<QString>(path));
}

TEST(QtFileSaveDialog, cancellingAnswersNothing) {
    QtFileSaveDialog saveDialog;
    Completion<std::optional<QString>> chosen;
    detail::settleFrom(saveDialog.chooseSavePath({QStringLiteral("Save file"), QStringLiteral("log.csv")}), chosen);
    QFileDialog* dialog = openDialog();
    ASSERT_TRUE(dialog);
    // Escape rejects the dialog. The request must still settle, with an empty optional, and not
    // stay pending.
    QTest::keyClick(dialog, Qt::Key_Escape);
    ASSERT_TRUE(settles(chosen));
    EXPECT_EQ(chosen.get(), std::nullopt);
}

TEST(QtFileOpenDialog, aFileOverTheLimitComesBackWithItsSizeAndUnread) {
    QTemporaryDir dir;
    const struct {
        const char* name;
        // The limit set below is 64 bytes and is inclusive: 64 bytes are read in full, while 65
        // still give one entry with name and size 65 but with empty bytes.
        qint64 size;
        bool read;
    } files[] = {{"at-limit.pdf", 64, true}, {"over-limit.pdf", 65, false}};
    for (const auto& file : files) {
        const QString path = dir.filePath(QString::fromLatin1(file.name));
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::WriteOnly));
        written.write(QByteArray(file.size, 'x'));
        // Closing flushes the content to disk; before that the dialog could see a shorter file,
        // and the size checks would mean nothing.
        written.close();

        QtFileOpenDialog openFiles;
        Completion<std::vector<OpenedFile>> chosen;
        FileOpenRequest request{QStringLiteral("Choose PDF"), {QStringLiteral("pdf")}};
        request.maxBytes = 64;
        detail::settleFrom(openFiles.chooseFiles(request), chosen);
        QFileDialog* dialog = openDialog();
        ASSERT_TRUE(dialog) << file.name;
        auto* nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(nameEdit);
        nameEdit->setText(path);
        QTest::keyClick(nameEdit, Qt::Key_Return);
        ASSERT_TRUE(settles(chosen)) << file.name;
        const std::vector<OpenedFile> opened = chosen.get();
        ASSERT_EQ(opened.size(), 1u) << file.name;
        EXPECT_EQ(opened[0].name, QString::fromLatin1(file.name));
        EXPECT_EQ(opened[0].size, file.size) << file.name;
        EXPECT_EQ(opened[0].bytes.size(), file.read ? file.size : 0) << file.name;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
