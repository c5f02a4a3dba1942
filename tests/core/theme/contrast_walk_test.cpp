// The walk fails the running test on each unreadable text of a window it reads, naming the
// window, the text and its contrast, and keeps the window's picture.
#include "support/contrast_walk.h"
#include "support/screenshot.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

TEST(ContrastWalk, aDialogHiddenWithAnUnreadableTextFailsTheRunningTestNamingItAndKeepsItsPicture) {
    // With the walk off, hiding the dialog would report nothing and the count below would fail for
    // no fault of the walk.
    if (!testing::contrastWalkInstalled()) {
        GTEST_SKIP() << "the contrast walk is off in this run";
    }
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("faintDialog"));
    dialog.setStyleSheet(QStringLiteral("QDialog { background: #7a7a7a; }"));
    auto* label = new QLabel(QStringLiteral("Faint words"), &dialog);
    label->setStyleSheet(QStringLiteral("color: #8a8a8a; background: transparent;"));
    (new QVBoxLayout(&dialog))->addWidget(label);
    dialog.resize(320, 120);
    dialog.show();
    // The name is made of the suite, the test and the window's class, so renaming this test means
    // changing this text as well.
    const QString picture = testing::screenshotPath(QStringLiteral(
        "contrast-walk-ContrastWalk-aDialogHiddenWithAnUnreadableTextFailsTheRunningTestNamingItAndKeepsItsPicture-QDialog"));
    // A picture left by an earlier run would satisfy the last check.
    QFile::remove(picture);

    ::testing::TestPartResultArray failures;
    {
        // While this object lives, failures raised on this thread go into the array and do not
        // fail this test. The scope ends right after hide so that the checks below report normally
        // again.
        const ::testing::ScopedFakeTestPartResultReporter intercept(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        dialog.hide();
    }
    ASSERT_EQ(failures.size(), 1);
    // The text stops at "1." so that the decimals of the contrast are left open.
    EXPECT_THAT(failures.GetTestPartResult(0).message(),
                ::testing::HasSubstr("unreadable text in QDialog \"faintDialog\": QLabel \"Faint words\" 1."));
    EXPECT_TRUE(QFileInfo::exists(picture));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
