// The "Where should this project start?" chooser in low windows, used as a person would: every
// position is reachable and Cancel stays in view and closes it.
#include "features/dashboard/presentation/page/new_project_destination.h"

#include "core/theme/corvane_theme.h"
#include "support/layout_fit.h"
#include "support/screenshot.h"
#include "support/wait_for.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace corvane::dashboard {
namespace {
namespace CORVANE_UNIT_ID {

using testing::waitFor;

TEST(NewProjectDestinationChooser, inALowWindowThePositionsScrollAndCancelStaysInView) {
    // A 1280x720 screen less the title and menu bars, and the full screen.
    for (const QSize size : {QSize(1280, 600), QSize(1280, 720), QSize(1440, 900)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        QWidget window;
        CorvaneTheme::apply(&window, CorvaneTheme::dark());
        window.resize(size);
        window.show();
        auto* dialog = new NewProjectDestinationDialog(false, &window);
        dialog->open();
        ASSERT_TRUE(waitFor([&] { return dialog->isVisible() && dialog->card()->height() > 0; }));
        QTest::qWait(20);
        testing::saveScreenshotOver(&window, dialog, QStringLiteral("new-project-destination-%1x%2").arg(size.width()).arg(size.height()));

        auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("newProjectDestinationCancel"));
        ASSERT_TRUE(cancel);
        const QRect cancelInCard(cancel->mapTo(dialog->card(), QPoint(0, 0)), cancel->size());
        EXPECT_TRUE(dialog->card()->rect().contains(cancelInCard)) << "Cancel is inside the card";
        EXPECT_LE(dialog->card()->geometry().bottom(), dialog->height()) << "the card is inside the window";
        const QStringList faults = testing::squashedOrCutOffBelow(dialog->card());
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();

        // The last position is reached by scrolling the list.
        const QList<QPushButton*> tiles = dialog->findChildren<QPushButton*>(QStringLiteral("newProjectDestinationTile"));
        ASSERT_EQ(tiles.size(), 7);
        dialog->tiles()->ensureWidgetVisible(tiles.last(), 0, 0);
        const QRect last(tiles.last()->mapTo(dialog->tiles()->viewport(), QPoint(0, 0)), tiles.last()->size());
        EXPECT_TRUE(dialog->tiles()->viewport()->rect().contains(last)) << "Completed can be scrolled to";

        QTest::mouseClick(cancel, Qt::LeftButton);
        EXPECT_TRUE(waitFor([&] { return !dialog->isVisible(); }));
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        delete dialog;
    }
}

// The chooser is a window of its own over the page; where the system composes no see-through
// windows its unpainted ground shows black, so it draws the page under its shade itself.
TEST(NewProjectDestinationChooser, theShadeShowsThePageUnderItDimmedNotABlackGround) {
    QWidget window;
    CorvaneTheme::apply(&window, CorvaneTheme::dark());
    window.setStyleSheet(QStringLiteral("background: #FFFFFF;"));
    window.resize(1280, 720);
    window.show();
    auto* dialog = new NewProjectDestinationDialog(false, &window);
    dialog->open();
    ASSERT_TRUE(waitFor([&] { return dialog->isVisible() && dialog->card()->height() > 0; }));
    const QImage shown = dialog->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QColor beside = shown.pixelColor(5, 5); // beside the card, over the page
    EXPECT_EQ(beside.alpha(), 255);
    EXPECT_GT(beside.red(), 80) << "the white page shows through the shade";
    EXPECT_LT(beside.red(), 200) << "and is dimmed";
    delete dialog;
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::dashboard
