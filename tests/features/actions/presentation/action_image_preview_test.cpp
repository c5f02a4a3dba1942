/*
 * Opens the two picture previews over a shown window and drives them with wheel, mouse and key
 * events, checking size, zoom limits, panning and closing. The kLooks table holds what differs
 * between them, so tests of shared behaviour loop over it and the others pick one entry by index.
 * The fixture's open shows the preview and hands back its dialog, and part finds widgets inside it
 * by object name. A Completion tells when the record preview's task has ended, and tests wait for
 * it after closing the dialog.
 */
#include "features/actions/presentation/action_image_preview.h"

#include "core/async/completion.h"
#include "core/async/run_to_completion.h"
#include "core/input/photos/preparation/test_pictures.h"
#include "core/theme/corvane_theme.h"
#include "features/actions/presentation/zoomable_image_view.h"
#include "support/screenshot.h"
#include "support/widget_lookup.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace corvane::actions {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::waitFor;
using corvane::testing::waitForDialog;

// Turns the mouse wheel over the middle of the view, `notches` steps away from the user (zoom in)
// or towards them when negative.
void turnWheel(QWidget* view, int notches) {
    // The centre is taken once, so the view must already have its final size.
    const QPointF centre(view->width() / 2.0, view->height() / 2.0);
    for (int i = 0; i < std::abs(notches); ++i) {
        // An angle delta of 120 is one notch of an ordinary wheel. sendEvent delivers at once and
        // takes no ownership, so the event can live on the stack and the zoom can be read right
        // after the call.
        QWheelEvent wheel(centre, view->mapToGlobal(centre), QPoint(), QPoint(0, notches > 0 ? 120 : -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &wheel);
    }
}

QByteArray drawingBytes() {
    // A drawing-like picture: white sheet, dark frame and a few blocks of colour.
    QImage image(1600, 1000, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the sheet is filled before the blocks are copied in.
    image.fill(Qt::white);
    const QImage blocks = corvane::testing::blockPicture(1400, 800, 5, 100);
    for (int y = 0; y < blocks.height(); ++y) {
        for (int x = 0; x < blocks.width(); ++x) {
            // The offset of 100 centres the 1400 by 800 blocks on the 1600 by 1000 sheet and
            // leaves a white margin of 100 on each side.
            image.setPixel(100 + x, 100 + y, blocks.pixel(x, y));
        }
    }
    return corvane::testing::encoded(image, "PNG");
}

// What sets one preview apart from the other. The prefix starts the object names of the parts
// inside the dialog, while the dialog has its own full name.
struct Look {
    const char* name;
    const char* dialog;
    const char* prefix;
    // Size the dialog takes when the window has room for it. A smaller window gives a smaller
    // dialog.
    QSize limit;
    double minimumZoom;
    double maximumZoom;
};

// The order matters, because tests name kLooks[0] for the record preview and kLooks[1] for the
// client preview.
const Look kLooks[] = {
    {"record preview", "actionImagePreviewDialog", "actionImagePreview", {980, 760}, 0.7, 4.0},
    {"client preview", "clientPhotoPreviewDialog", "clientPhotoPreview", {1100, 780}, 0.8, 5.0},
};

class ActionImagePreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        CorvaneTheme::apply(&m_window, CorvaneTheme::dark());
        // Large enough not to shrink either preview: less the margins of 80 and 48 it leaves 1320
        // by 952, above both limits.
        m_window.resize(1400, 1000);
        m_window.show();
    }

    // Opens the look's preview of the drawing; the record preview's task settles `closed`.
    QDialog* open(const Look& look, Completion<void>& closed, const QString& title = QStringLiteral("Level 2 plan")) {
        // Both sides are wrapped because comparing two plain char pointers would compare
        // addresses, not text.
        if (QLatin1String(look.dialog) == QLatin1String("actionImagePreviewDialog")) {
            // The task is started and not awaited here, since it finishes only once the dialog has
            // closed and the test still has to use that dialog.
            detail::settleFrom(showActionImagePreview(&m_window, drawingBytes(), title), closed);
        } else {
            showClientPhotoPreview(&m_window, drawingBytes(), title);
            // The client preview gives back no task to follow, so the completion is settled at
            // once. For this look a later wait on it proves nothing, and the visibility check does
            // the waiting.
            closed.setValue();
        }
        return waitForDialog(&m_window, look.dialog);
    }

    // Joins prefix and suffix, so "Close" in the client preview looks up
    // "clientPhotoPreviewClose". The result is null when no child of type T has that name.
    template<typename T>
    static T* part(QDialog* dialog, const Look& look, const char* name) {
        return dialog->findChild<T*>(QLatin1String(look.prefix) + QLatin1String(name));
    }

    QWidget m_window;
};

TEST_F(ActionImagePreviewTest, eachPreviewOpensAtItsLimitWithItsTitleAndZoomRange) {
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.name);
        Completion<void> closed;
        QDialog* dialog = open(look, closed);
        ASSERT_TRUE(dialog);
        // Turns null when the dialog is deleted, which lets the wait after closing accept a dialog
        // that is either gone or merely hidden.
        const QPointer<QDialog> shown(dialog);
        EXPECT_TRUE(dialog->isModal());
        EXPECT_EQ(dialog->size(), look.limit);
        auto* title = part<QLabel>(dialog, look, "Title");
        ASSERT_TRUE(title);
        EXPECT_EQ(corvane::testing::shownText(title), QStringLiteral("Level 2 plan"));
        EXPECT_TRUE(title->font().bold());

        auto* view = part<ZoomableImageView>(dialog, look, "Image");
        ASSERT_TRUE(view);
        EXPECT_EQ(view->image().size(), QSize(1600, 1000));
        // Fitted inside the view: as wide as it, centred top to bottom.
        EXPECT_NEAR(view->imageRect().width(), view->width(), 1.0);
        // The picture's shape is 1.6 to 1, wider than both dialogs (980 by 760 is about 1.29, 1100
        // by 780 about 1.41), so the width sets the fit and the spare room lies above and below.
        EXPECT_NEAR(view->imageRect().center().y(), view->height() / 2.0, 1.0);
        // Far more notches than the range needs, so the zoom must stop at its upper bound. The 80
        // back have to cross the whole range and then push against the lower one.
        turnWheel(view, 40);
        EXPECT_DOUBLE_EQ(view->zoom(), look.maximumZoom);
        turnWheel(view, -80);
        EXPECT_DOUBLE_EQ(view->zoom(), look.minimumZoom);
        EXPECT_EQ(view->grab().toImage().pixelColor(2, 2), QColor(Qt::white));

        QTest::mouseClick(part<QPushButton>(dialog, look, "Close"), Qt::LeftButton);
        EXPECT_TRUE(waitFor([&] { return !shown || !shown->isVisible(); }));
        EXPECT_TRUE(waitFor([&] { return closed.isSettled(); }));
    }
}

TEST_F(ActionImagePreviewTest, theRecordPreviewCompletesOnlyWhenClosed) {
    Completion<void> closed;
    QDialog* dialog = open(kLooks[0], closed);
    ASSERT_TRUE(dialog);
    // Gives the event loop time to run, so a task that finished without waiting for the dialog
    // would show up here.
    QTest::qWait(50);
    EXPECT_FALSE(closed.isSettled());
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_TRUE(waitFor([&] { return closed.isSettled(); }));
    // Deleted once its task has seen it close.
    EXPECT_TRUE(waitFor([&] { return !m_window.findChild<QDialog*>(QStringLiteral("actionImagePreviewDialog")); }));
}

TEST_F(ActionImagePreviewTest, theClientPreviewHasADividerAndClosesItselfAway) {
    // Already settled when open returns, so this test watches for the dialog object to disappear
    // instead.
    Completion<void> opened;
    QDialog* dialog = open(kLooks[1], opened);
    ASSERT_TRUE(dialog);
    auto* divider = part<QWidget>(dialog, kLooks[1], "Divider");
    ASSERT_TRUE(divider);
    EXPECT_EQ(divider->height(), 1);
    QTest::mouseClick(part<QPushButton>(dialog, kLooks[1], "Close"), Qt::LeftButton);
    // A hidden dialog would still be found by name, so this passes only once it has been deleted.
    EXPECT_TRUE(waitFor([&] { return !m_window.findChild<QDialog*>(QStringLiteral("clientPhotoPreviewDialog")); }));
}

TEST_F(ActionImagePreviewTest, aSmallWindowGetsASmallerPreview) {
    m_window.resize(900, 600);
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.name);
        Completion<void> closed;
        QDialog* dialog = open(look, closed);
        ASSERT_TRUE(dialog);
        // The margins are 80 across and 48 down, giving 820 by 552, which is below both limits.
        EXPECT_EQ(dialog->size(), QSize(900 - 80, 600 - 48));
        const QPointer<QDialog> shown(dialog);
        QTest::mouseClick(part<QPushButton>(dialog, look, "Close"), Qt::LeftButton);
        EXPECT_TRUE(waitFor([&] { return closed.isSettled() && (!shown || !shown->isVisible()); }));
    }
}

TEST_F(ActionImagePreviewTest, dragsPanAZoomedPictureButNotPastItsEdges) {
    Completion<void> closed;
    QDialog* dialog = open(kLooks[0], closed);
    ASSERT_TRUE(dialog);
    auto* view = part<ZoomableImageView>(dialog, kLooks[0], "Image");
    // Zooming in first makes the picture wider than the view. At the fitted size there would be
    // nothing to pan sideways.
    turnWheel(view, 10);
    const QRectF before = view->imageRect();
    const QPoint from(view->width() / 2, view->height() / 2);
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(view, from + QPoint(120, 0));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, from + QPoint(120, 0));
    // The picture follows the pointer one to one, so a drag of 120 shifts its left edge by 120.
    EXPECT_NEAR(view->imageRect().left() - before.left(), 120.0, 1.0);
    // Repeated drags ask for up to 6000 pixels both ways. The picture has to stop once its top
    // left corner meets the view's, leaving no gap there.
    for (int i = 0; i < 20; ++i) {
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(view, from + QPoint(300, 300));
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, from + QPoint(300, 300));
    }
    EXPECT_NEAR(view->imageRect().left(), 0.0, 1.0);
    EXPECT_NEAR(view->imageRect().top(), 0.0, 1.0);
    QTest::mouseClick(part<QPushButton>(dialog, kLooks[0], "Close"), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return closed.isSettled(); }));
}

TEST_F(ActionImagePreviewTest, screenshotsOfBothPreviews) {
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.name);
        Completion<void> closed;
        QDialog* dialog = open(look, closed, QStringLiteral("Snag SG-007 · Level 2 plan"));
        ASSERT_TRUE(dialog);
        QTest::qWait(50);
        // The prefix differs between the looks, which keeps the two screenshots apart.
        const QString path = corvane::testing::saveScreenshotOver(&m_window, dialog, QString::fromLatin1(look.prefix));
        EXPECT_TRUE(QImage(path).size().isValid()) << path.toStdString();
        const QPointer<QDialog> shown(dialog);
        QTest::mouseClick(part<QPushButton>(dialog, look, "Close"), Qt::LeftButton);
        EXPECT_TRUE(waitFor([&] { return closed.isSettled() && (!shown || !shown->isVisible()); }));
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::actions
