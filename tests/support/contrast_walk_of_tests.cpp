#include "support/contrast_walk.h"

#include "support/screenshot.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace corvane::testing {

void installContrastWalkOfTests() {
    ContrastWalkReporter reporter;
    // Windows hidden outside a test (the program's own start and end) belong to none.
    reporter.measuring = [] {
        return ::testing::UnitTest::GetInstance()->current_test_info() != nullptr;
    };
    reporter.unreadable = [](QWidget* window, const QStringList& found, const QImage& picture) {
        for (const QString& line : found) {
            ADD_FAILURE() << line.toStdString();
        }
        // The window as measured, to look at beside the failure.
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const QString name =
            QStringLiteral("contrast-walk-%1-%2-%3")
                .arg(QString::fromLatin1(test->test_suite_name()), QString::fromLatin1(test->name()),
                     QString::fromLatin1(window->metaObject()->className()));
        picture.save(screenshotPath(name));
    };
    installContrastWalk(std::move(reporter));
}

} // namespace corvane::testing
