// The mark-up sheet as a user meets it: opened over a phone or tablet window, drawn on with the
// mouse in each tool, a measure labelled in its dialog, saved, cancelled, and a broken picture.
#include "features/mobile/presentation/markup/mobile_photo_markup_sheet.h"

#include "core/input/photos/preparation/test_pictures.h"
#include "core/input/sketch_grid_guide.h"
#include "features/mobile/domain/mobile_photo_references.h"
#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::saveScreenshotOver;
using corvane::testing::waitFor;

// Shows a real window and waits until it is exposed, so the sheet has something to open over and
// mouse events have somewhere to land. The check is an EXPECT because the fatal ASSERT macros only
// compile in functions that return void.
std::unique_ptr<QWidget> hostWindow(int width, int height) {
    auto host = std::make_unique<QWidget>();
    host->setObjectName(QStringLiteral("host"));
    // The id selector keeps the dark background on the host alone; a bare QWidget rule would also
    // restyle the child widgets.
    host->setStyleSheet(QStringLiteral("QWidget#host { background: #1E293B; }"));
    host->resize(width, height);
    host->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    QApplication::processEvents();
    return host;
}

// A landscape photo of two halves, grey-blue, so the strokes and white bands stand out.
QString landscapePhoto() { return corvane::testing::dataUrl(corvane::testing::markedJpeg(1200, 600), "jpeg"); }

// State of one opened sheet, shared between the test and the coroutine that awaits its result. The
// coroutine writes through a plain pointer, so the object has to stay at one address and outlive
// it; this is why it is handed round in a unique_ptr.
struct OpenSheet {
    bool finished = false;
    // Empty while the sheet is open and also after a cancel, so only finished tells the two apart.
    std::optional<QString> result;
    QCoro::Task<void> task;
    QDialog* dialog = nullptr;
    MobilePhotoMarkupSheet* sheet = nullptr;
};

// Starts the sheet without blocking, then finds its dialog by object name. The name depends on the
// window: the 390 wide phone gets mobileBottomSheet, the tablets mobilePhotoMarkupDialog. If no
// dialog appears, sheet stays null, which the tests assert on before going further.
std::unique_ptr<OpenSheet> openOver(QWidget* host, const QString& source, const char* dialogName) {
    auto open = std::make_unique<OpenSheet>();
    OpenSheet* raw = open.get();
    // Everything is passed as a parameter and nothing is captured. Parameters are copied into the
    // coroutine frame, whereas captures would live in the temporary lambda, which is gone once
    // this statement ends while the coroutine is still suspended.
    open->task = [](QWidget* context, QString image, OpenSheet* state) -> QCoro::Task<void> {
        state->result = co_await showMobilePhotoMarkupSheet(context, image);
        // Set after the result, so a test that waits for finished can read the result at once.
        state->finished = true;
    }(host, source, raw);
    open->dialog = corvane::testing::waitForDialog(host, dialogName);
    if (open->dialog) {
        QApplication::processEvents();
        open->sheet = open->dialog->findChild<MobilePhotoMarkupSheet*>();
    }
    return open;
}

// The default type matches tool buttons and push buttons alike; other widgets need their type
// spelled out. Returns null when no descendant has both the name and the type.
template<typename T = QAbstractButton>
T* named(QWidget* root, const char* name) {
    return root->findChild<T*>(QString::fromLatin1(name));
}

// Plays one stroke with the left button: press on the first point, move through the rest, release
// on the last. Points are in the canvas's own coordinates, and the list must not be empty.
void dragOn(QWidget* canvas, QList<QPoint> points) {
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, points.first());
    for (qsizetype i = 1; i < points.size(); ++i) {
        QTest::mouseMove(canvas, points[i]);
    }
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, points.last());
    QApplication::processEvents();
}

TEST(MobilePhotoMarkupSheetTest, aUserDrawsWithEachToolAndSavesACompactPhoto) {
    auto host = hostWindow(390, 844);
    auto open = openOver(host.get(), landscapePhoto(), "mobileBottomSheet");
    ASSERT_TRUE(open->sheet);
    MobilePhotoMarkupSheet* sheet = open->sheet;
    EXPECT_FALSE(sheet->isTablet());
    QWidget* canvas = sheet->canvasArea();
    EXPECT_EQ(sheet->canvasFrame()->height(), 340) << "a landscape photo's canvas";
    // Kept to convert canvas coordinates into pixels of the screen grab and of the saved picture
    // further down.
    const QSize area = canvas->size();

    // Highlighter across the middle in amber, then a red line down through it.
    QTest::mouseClick(named(sheet, "photoMarkupHighlighter"), Qt::LeftButton);
    QTest::mouseClick(named(sheet, "photoMarkupColour-F59E0B"), Qt::LeftButton);
    dragOn(canvas, {QPoint(40, 170), QPoint(120, 170), QPoint(200, 170), QPoint(300, 170)});
    QTest::mouseClick(named(sheet, "photoMarkupColour-E11D48"), Qt::LeftButton);
    QTest::mouseClick(named(sheet, "photoMarkupLine"), Qt::LeftButton);
    // Runs down x = 150 from y = 120 to 220, so it crosses the highlighter stroke at (150, 170),
    // the point sampled in the saved picture.
    dragOn(canvas, {QPoint(150, 120), QPoint(150, 200), QPoint(150, 220)});
    QTest::mouseClick(named(sheet, "photoMarkupDraw"), Qt::LeftButton);
    dragOn(canvas, {QPoint(60, 130), QPoint(80, 140), QPoint(100, 135), QPoint(120, 150)});
    QTest::mouseClick(named(sheet, "photoMarkupArrow"), Qt::LeftButton);
    dragOn(canvas, {QPoint(250, 130), QPoint(300, 200)});
    QTest::mouseClick(named(sheet, "photoMarkupMeasure"), Qt::LeftButton);
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(60, 210));
    QTest::mouseMove(canvas, QPoint(220, 210));
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(220, 210));

    // Releasing a measure asks for its label first. Until that dialog is answered the save button
    // is disabled and reads "Adding...", so a photo can't be saved with a measure half made.
    QDialog* label = corvane::testing::waitForDialog(host.get(), "dimensionLabelDialog");
    ASSERT_TRUE(label);
    auto* save = named<MobilePrimaryButton>(sheet, "photoMarkupSave");
    EXPECT_EQ(save->text(), QStringLiteral("Adding..."));
    EXPECT_FALSE(save->isEnabled());
    auto* field = named<QLineEdit>(label, "dimensionLabelField");
    EXPECT_EQ(field->placeholderText(), QStringLiteral("e.g. 2.5m, 10m2, 2no."));
    // The surrounding spaces are typed on purpose: the stored label must come out trimmed to
    // "2.5m".
    QTest::keyClicks(field, QStringLiteral("  2.5m "));
    saveScreenshotOver(host.get(), label, QStringLiteral("mobile-markup-label-dialog"));
    QTest::mouseClick(named<QPushButton>(label, "dimensionLabelAdd"), Qt::LeftButton);
    // Five strokes are the highlighter, line, freehand, arrow and measure. The measure joins the
    // list only some time after Add is clicked, hence the wait.
    ASSERT_TRUE(waitFor([&] { return sheet->controller()->strokes().size() == 5; }));
    EXPECT_EQ(sheet->controller()->strokes().last().label, QStringLiteral("2.5m"));
    EXPECT_TRUE(named(sheet, "photoMarkupUndo")->isEnabled());
    EXPECT_TRUE(sheet->controller()->showsGrid());
    QApplication::processEvents();
    saveScreenshotOver(host.get(), open->dialog, QStringLiteral("mobile-markup-phone"));

    // The grid shows on the canvas as drawn on screen, in the white band above the photo.
    const QImage onScreen = sheet->canvasFrame()->grab().toImage();
    const int gridRow = 24;
    // The grab is in device pixels, so logical positions are scaled by the grab's size over the
    // canvas size, multiplying first to keep integer division exact enough. At a ratio of 1 this
    // probes x = 13, at a ratio of 2 x = 23. A green value under 253 means something darker than
    // plain white was drawn there.
    const int probeX = 10 * onScreen.width() / area.width() + 3;
    EXPECT_LT(qGreen(onScreen.pixel(probeX, gridRow * onScreen.height() / area.height())), 253)
        << "the guide grid is on screen";

    QTest::mouseClick(save, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return open->finished; }));
    ASSERT_TRUE(open->result);
    const QImage saved = QImage::fromData(*bytesFromImageSource(*open->result));
    ASSERT_FALSE(saved.isNull());
    EXPECT_LE(std::max(saved.width(), saved.height()), 1024);
    // Even a canvas as wide as the 390 window would give 975 pixels, inside the 1024 limit checked
    // above.
    EXPECT_EQ(saved.size(), area * 2.5) << "rendered at 2.5 pixels a logical pixel, small enough to keep";
    const double scale = double(saved.width()) / area.width();
    // Takes canvas coordinates, so the checks can reuse the numbers of the drags: at a scale of
    // 2.5, (150, 170) reads pixel (375, 425).
    auto at = [&](int x, int y) { return saved.pixelColor(int(x * scale), int(y * scale)); };
    const QColor crossing = at(150, 170);
    EXPECT_GT(crossing.red(), 190) << "the red line lies over the highlighter";
    EXPECT_LT(crossing.green(), 80);
    // On the highlighter stroke but clear of the line at x = 150. It is compared with a bare spot
    // of the photo above all strokes, since the shade lets the photo through and has no fixed
    // colour.
    const QColor shaded = at(220, 170);
    const QColor photo = at(200, 110);
    EXPECT_GT(shaded.red(), photo.red() + 25) << "the amber shade over the photo";
    EXPECT_LT(shaded.blue(), photo.blue() - 25);
    // The photo is twice as wide as high, so at 390 wide or less it takes at most 195 of the
    // canvas's 340 rows. The rest is split into the white bands, where rows 10 and 24 fall.
    const QColor band = at(10, 10);
    EXPECT_GE(band.green(), 250) << "the white band above the photo";
    // The same row that showed the guide on screen, so a grid leaking into the export would be
    // caught here.
    EXPECT_GE(at(10, gridRow).green(), 250) << "the saved picture holds no grid line";
    EXPECT_GE(at(100, area.height() - 10).blue(), 250) << "the white band below the photo";
}

TEST(MobilePhotoMarkupSheetTest, tabletsPutTheToolsBesideTheCanvasOnlyWhenWideAndLandscape) {
    struct Case {
        const char* name;
        int width;
        int height;
        bool side;
    };
    const Case cases[] = {{"mobile-markup-tablet-portrait", 820, 1180, false}, {"mobile-markup-tablet-landscape", 1280, 800, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto host = hostWindow(c.width, c.height);
        auto open = openOver(host.get(), landscapePhoto(), "mobilePhotoMarkupDialog");
        ASSERT_TRUE(open->sheet);
        EXPECT_TRUE(open->sheet->isTablet());
        const QWidget* panel = open->dialog->findChild<QWidget*>(QStringLiteral("corvaneModalSheetPanel"));
        ASSERT_TRUE(panel);
        EXPECT_EQ(open->dialog->size(), host->size()) << "the dialog lies over the window";
        // For the 820 by 1180 window this expects a panel at (12, 12) measuring 796 by 1156.
        EXPECT_EQ(panel->geometry(), open->dialog->rect().adjusted(12, 12, -12, -12)) << "12 inside the window";
        ASSERT_TRUE(waitFor([&] { return open->sheet->hasSideToolBar() == c.side; }));
        QApplication::processEvents();
        QWidget* toolBar = named<QWidget>(open->sheet, "photoMarkupToolBar");
        // Both rectangles are mapped into the sheet's coordinates, because positions relative to
        // different parents can't be compared.
        const QRect canvas(open->sheet->canvasFrame()->mapTo(open->sheet, QPoint(0, 0)), open->sheet->canvasFrame()->size());
        const QRect tools(toolBar->mapTo(open->sheet, QPoint(0, 0)), toolBar->size());
        if (c.side) {
            // QRect's right() is the last column inside the rectangle, so a toolbar touching the
            // canvas passes too. The same goes for bottom() in the stacked case.
            EXPECT_GE(tools.left(), canvas.right());
            EXPECT_EQ(toolBar->width(), 280);
        } else {
            EXPECT_GE(tools.top(), canvas.bottom());
        }
        saveScreenshotOver(host.get(), open->dialog, QString::fromLatin1(c.name));
        // Each sheet is closed and its coroutine finished before the loop destroys the state and
        // the window it uses.
        QTest::mouseClick(named<QPushButton>(open->sheet, "photoMarkupCancel"), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return open->finished; }));
        EXPECT_FALSE(open->result) << "Cancel returns nothing";
    }
}

TEST(MobilePhotoMarkupSheetTest, aBrokenPictureShowsItsIconAndCannotBeDrawnOnOrSaved) {
    auto host = hostWindow(390, 844);
    auto open = openOver(host.get(), QStringLiteral("data:image/png;base64,bm90IGFuIGltYWdl"), "mobileBottomSheet");
    ASSERT_TRUE(open->sheet);
    // A full drag with no tool chosen first; it must leave no stroke behind, as there is no
    // picture to draw on.
    dragOn(open->sheet->canvasArea(), {QPoint(20, 20), QPoint(120, 120)});
    EXPECT_TRUE(open->sheet->controller()->strokes().isEmpty());
    EXPECT_FALSE(named(open->sheet, "photoMarkupSave")->isEnabled());
    saveScreenshotOver(host.get(), open->dialog, QStringLiteral("mobile-markup-broken"));
    // Escape has to end the coroutine just as Cancel does, with an empty result.
    QTest::keyClick(open->dialog, Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return open->finished; }));
    EXPECT_FALSE(open->result);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
