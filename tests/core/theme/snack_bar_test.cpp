// A message shown over another takes its place on screen at once; the one it replaced is deleted
// only on a later turn of the event loop, so what the tests read is the bar still shown.
#include "core/theme/corvane_snack_bar.h"

#include "support/widget_lookup.h"

#include <QFrame>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

using testing::snackBarText;

TEST(SnackBar, aMessageShownOverAnotherIsTheOneReadBeforeTheOtherIsDeleted) {
    QWidget page;
    page.resize(480, 320);
    page.show();
    showCorvaneSnackBar(&page, QStringLiteral("The labour model could not be saved."));
    showCorvaneSnackBar(&page, QStringLiteral("The PDF could not be created. The labour model could not be saved."));

    const QList<QFrame*> bars = page.findChildren<QFrame*>(QStringLiteral("snackBar"), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(bars.size(), 2) << "the replaced bar waits for its deletion";
    EXPECT_EQ(std::count_if(bars.cbegin(), bars.cend(), [](const QFrame* bar) { return bar->isVisible(); }), 1);
    EXPECT_EQ(snackBarText(&page), QStringLiteral("The PDF could not be created. The labour model could not be saved."));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
