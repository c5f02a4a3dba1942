// Sharing one file where the desktop has no share facility: it is offered for saving instead.
#include "core/async/run_to_completion.h"
#include "core/platform/share/share_services.h"
#include "support/platform/fake_file_dialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace corvane;

// Runs the sheet twice against a fake save dialog: first with a path as the answer, where the
// exact bytes must arrive on disk, then with none, which stands for a cancel.
TEST(DesktopShareSheet, aSharedFileIsSavedWhereTheUserChoosesAndACancelIsNoFailure) {
    // Declared first and therefore destroyed last, after the sheet and the folder.
    corvane::testing::InstalledDialogs uninstall;
    const std::shared_ptr<corvane::testing::FakeFileSaveDialog> dialog = corvane::testing::FakeFileSaveDialog::install();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("pack.zip"));
    // The answer must be in place before sharing starts, since the sheet asks for it during the
    // call.
    dialog->answer(path);
    DesktopShareSheet sheet;
    // The \x04 escape ends at the z, which is no hex digit; a letter from a to f there would
    // become part of the escape.
    async::runToCompletion(sheet.shareFile(QByteArrayLiteral("PK\x03\x04zip"), QStringLiteral("Harbour Road - Week 12 - Progress Report.zip"),
                                           QStringLiteral("application/zip"), QStringLiteral("Subject"), QStringLiteral("Text"), QRect()),
                           std::chrono::seconds(10));
    ASSERT_EQ(dialog->requests().size(), 1u);
    EXPECT_EQ(dialog->requests()[0].suggestedName, QStringLiteral("Harbour Road - Week 12 - Progress Report.zip"));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArrayLiteral("PK\x03\x04zip"));

    // No path means the user cancelled: the call must end normally, and the second request shows
    // that the dialog was asked again.
    dialog->answer(std::nullopt);
    EXPECT_NO_THROW(async::runToCompletion(sheet.shareFile(QByteArrayLiteral("PK"), QStringLiteral("other.zip"), QStringLiteral("application/zip"),
                                                           QString(), QString(), QRect()),
                                           std::chrono::seconds(10)));
    EXPECT_EQ(dialog->requests().size(), 2u);
}
