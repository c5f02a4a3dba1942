/*
 * Drives the photo markup dialog as a user would, with mouse and key events on widgets found by
 * object name, and checks the strokes it holds, the buttons it enables and the picture it answers.
 * Most tests open a dialog over a themed window, drag across the canvas to add strokes, then save
 * and decode the resulting data URL to probe single pixels. Drag points are canvas coordinates
 * while the saved picture is 2.5 times larger, so points are scaled before a pixel is read. In
 * dimension mode a drag is followed by a question for its label, which has to be answered before
 * the stroke counts.
 */
#include "features/actions/presentation/desktop_photo_markup_dialog.h"

#include "core/async/completion.h"
#include "core/async/run_to_completion.h"
#include "core/input/photos/preparation/test_pictures.h"
#include "core/theme/corvane_theme.h"
#include "support/screenshot.h"
#include "support/widget_lookup.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace corvane::actions {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::dataUrl;
using corvane::testing::encoded;
using corvane::testing::waitFor;

// Pixels of the saved picture per canvas pixel: a canvas 500 high is saved 1250 high.
constexpr double kScale = 2.5;

// One flat colour in a lossless format, so a pixel inside the picture that comes back different
// was drawn over by the dialog. The fill is needed because a new QImage starts with undefined
// pixels.
QString pictureOf(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return dataUrl(encoded(image, "PNG"));
}

::testing::AssertionResult near(const QColor& actual, const QColor& expected, int tolerance = 10) {
    // Red, green and blue are compared one by one and alpha is left out. With the default
    // tolerance of 10, an expected red of 0xE1 (225) accepts 215 to 235.
    if (std::abs(actual.red() - expected.red()) <= tolerance && std::abs(actual.green() - expected.green()) <= tolerance &&
        std::abs(actual.blue() - expected.blue()) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual.name().toStdString() << " is not " << expected.name().toStdString();
}

class DesktopPhotoMarkupTest : public ::testing::Test {
protected:
    void SetUp() override {
        CorvaneTheme::apply(&m_window, CorvaneTheme::dark());
        // Larger than the 1040 by 820 that the first test sets as the dialog's upper limits.
        m_window.resize(1400, 1000);
        m_window.show();
    }

    // The dialog is shown without blocking, so the test itself can send the events. The fixture
    // owns it and the returned pointer is borrowed. With an empty renderer the dialog draws the
    // saved picture itself; a test passes its own to control the outcome.
    DesktopPhotoMarkupDialog* open(const QString& picture, DesktopPhotoMarkupDialog::Renderer renderer = {}) {
        auto* dialog = new DesktopPhotoMarkupDialog(picture, QStringLiteral("Mark up evidence"), &m_window, std::move(renderer));
        m_dialogs.emplace_back(dialog);
        dialog->show();
        // Callers read canvas sizes and send mouse events straight away, so the window has to be
        // on screen first.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        return dialog;
    }

    // Mouse points in the tests are relative to this widget, and the saved picture covers exactly
    // its area.
    static QWidget* canvas(QDialog* dialog) { return dialog->findChild<QWidget*>(QStringLiteral("markupCanvas")); }
    static QPushButton* button(QDialog* dialog, const QString& name) { return dialog->findChild<QPushButton*>(name); }
    // Sends a real press and release instead of calling click(), so a disabled button ignores it;
    // the undo test relies on that.
    static void click(QDialog* dialog, const QString& name) { QTest::mouseClick(button(dialog, name), Qt::LeftButton); }

    // A drag across the canvas through `points`.
    static void drag(QDialog* dialog, const QList<QPoint>& points) {
        QWidget* surface = canvas(dialog);
        QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, points.first());
        // Starts at the second point, so a list of one point is a press and release without a
        // move, which is a plain click. The list needs at least one point for first() and last().
        for (qsizetype i = 1; i < points.size(); ++i) {
            QTest::mouseMove(surface, points[i]);
        }
        QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, points.last());
    }

    // Answers the dimension question with `label`, or cancels it when null.
    static void answerLabel(QDialog* dialog, const char* label) {
        QDialog* question = corvane::testing::waitForDialog(dialog, "dimensionLabelDialog");
        // ASSERT leaves only this helper; the calling test carries on after it.
        ASSERT_TRUE(question);
        // Null and blank differ: null presses cancel, while "   " is typed in and confirmed with
        // the add button.
        if (!label) {
            QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("dimensionLabelCancel")), Qt::LeftButton);
            return;
        }
        auto* field = question->findChild<QLineEdit*>(QStringLiteral("dimensionLabelField"));
        EXPECT_EQ(field->placeholderText(), QStringLiteral("e.g. 2.5m, 10m2, 2no."));
        QTest::keyClicks(field, QString::fromUtf8(label));
        QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("dimensionLabelAdd")), Qt::LeftButton);
        waitFor([&] { return !question->isVisible(); });
    }

    // Saves and returns the picture answered.
    static QImage saved(DesktopPhotoMarkupDialog* dialog) {
        click(dialog, QStringLiteral("markupSave"));
        const QString prefix = QStringLiteral("data:image/png;base64,");
        if (!dialog->result() || !dialog->result()->startsWith(prefix)) {
            // ASSERT needs a function returning void, so the failure is recorded by hand and a
            // null image goes back; callers check isNull() before probing pixels.
            ADD_FAILURE() << "no picture saved";
            return {};
        }
        EXPECT_FALSE(dialog->isVisible());
        // The prefix is 22 characters long, and what follows it is the Base64 text of the PNG.
        return QImage::fromData(QByteArray::fromBase64(dialog->result()->mid(prefix.size()).toLatin1()), "PNG");
    }

    // Rounds to the nearest saved pixel: {250, 150} is read at {625, 375}. The point has to lie
    // inside the canvas.
    static QColor at(const QImage& png, QPointF logical) { return png.pixelColor((logical * kScale).toPoint()); }

    QWidget m_window;
    // Declared after the window, so the dialogs are destroyed before it. The other way round, a
    // window that is their parent would delete them first and these pointers would delete them
    // again.
    std::vector<std::unique_ptr<DesktopPhotoMarkupDialog>> m_dialogs;
};

TEST_F(DesktopPhotoMarkupTest, theCanvasHeightFollowsThePicturesShape) {
    const struct {
        const char* name;
        QString picture;
        int height;
        bool canSave;
    } cases[] = {
        {"square", pictureOf(400, 400, Qt::gray), 500, true},
        {"portrait", pictureOf(300, 400, Qt::gray), 560, true},
        {"wide", pictureOf(600, 400, Qt::gray), 430, true},
        {"undecodable", QStringLiteral("data:image/png;base64,bm90IGEgcGljdHVyZQ=="), 430, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DesktopPhotoMarkupDialog* dialog = open(c.picture);
        EXPECT_LE(dialog->width(), 1040);
        EXPECT_LE(dialog->height(), 820);
        EXPECT_EQ(canvas(dialog)->height(), c.height);
        EXPECT_EQ(button(dialog, QStringLiteral("markupSave"))->isEnabled(), c.canSave);
        EXPECT_EQ(button(dialog, QStringLiteral("markupSave"))->text(), QStringLiteral("Save sketch"));
        // Closed but still owned by the fixture, so the next case has the screen to itself.
        dialog->close();
    }
}

TEST_F(DesktopPhotoMarkupTest, clicksLeaveNothingAndHighlightersLieUnderPenStrokes) {
    DesktopPhotoMarkupDialog* dialog = open(pictureOf(400, 400, Qt::white));
    drag(dialog, {{200, 100}});
    EXPECT_TRUE(dialog->strokes().isEmpty());
    drag(dialog, {{100, 200}, {200, 200}, {300, 200}, {400, 200}});
    click(dialog, QStringLiteral("markupColour3"));
    click(dialog, QStringLiteral("markupMode_highlighter"));
    // Drawn after the pen stroke and crossing it at {250, 200}; painting in order of input would
    // put the blue tint over the red there.
    drag(dialog, {{250, 120}, {250, 200}, {250, 280}});
    ASSERT_EQ(dialog->strokes().size(), 2);
    // The list keeps the order of input, pen first. Only the painting puts the highlighter
    // underneath.
    EXPECT_EQ(dialog->strokes()[0].width, 5);
    EXPECT_EQ(dialog->strokes()[1].width, 20);
    const QImage png = saved(dialog);
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.size(), canvas(dialog)->size() * kScale);
    // Where they cross the red pen shows; elsewhere the highlighter tints the white picture.
    EXPECT_TRUE(near(at(png, {250, 200}), QColor(0xE1, 0x1D, 0x48)));
    // On the highlighter, 50 above the pen line. White has a red of 255 and the blue one of 0x25
    // (37), so a value between 150 and 240 shows a translucent layer: neither missing nor opaque.
    const QColor tint = at(png, {250, 150});
    EXPECT_LT(tint.red(), 240);
    EXPECT_GT(tint.red(), 150);
}

TEST_F(DesktopPhotoMarkupTest, undoRedoAndClearFollowTheirLists) {
    DesktopPhotoMarkupDialog* dialog = open(pictureOf(400, 400, Qt::white));
    EXPECT_FALSE(button(dialog, QStringLiteral("markupUndo"))->isEnabled());
    drag(dialog, {{100, 100}, {150, 150}});
    drag(dialog, {{100, 300}, {150, 350}});
    // Clear is not a step that undo can take back: both lists are empty afterwards and both
    // buttons disabled.
    click(dialog, QStringLiteral("markupClear"));
    EXPECT_TRUE(dialog->strokes().isEmpty());
    EXPECT_FALSE(button(dialog, QStringLiteral("markupUndo"))->isEnabled());
    EXPECT_FALSE(button(dialog, QStringLiteral("markupRedo"))->isEnabled());
    // The button is disabled, so this click has to change nothing.
    click(dialog, QStringLiteral("markupUndo"));
    EXPECT_TRUE(dialog->strokes().isEmpty() && dialog->redoStrokes().isEmpty());

    drag(dialog, {{100, 100}, {150, 150}});
    drag(dialog, {{200, 100}, {250, 150}});
    click(dialog, QStringLiteral("markupUndo"));
    EXPECT_EQ(dialog->strokes().size(), 1);
    EXPECT_EQ(dialog->redoStrokes().size(), 1);
    click(dialog, QStringLiteral("markupRedo"));
    EXPECT_EQ(dialog->strokes().size(), 2);
    // Leaves one stroke and one to redo. The new drag makes two strokes again and drops the redo
    // entry, since it belonged to a course of drawing that has been left.
    click(dialog, QStringLiteral("markupUndo"));
    drag(dialog, {{300, 100}, {350, 150}});
    EXPECT_TRUE(dialog->redoStrokes().isEmpty());
    EXPECT_FALSE(button(dialog, QStringLiteral("markupRedo"))->isEnabled());
    // Escape mid-drag drops the stroke and keeps the dialog.
    QTest::mousePress(canvas(dialog), Qt::LeftButton, Qt::NoModifier, {100, 200});
    QTest::mouseMove(canvas(dialog), {150, 250});
    // By default Escape rejects a QDialog, so the dialog has to take the key itself while a drag
    // is running. The release that follows must not add the stroke after all.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTest::mouseRelease(canvas(dialog), Qt::LeftButton, Qt::NoModifier, {150, 250});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->strokes().size(), 2);
}

TEST_F(DesktopPhotoMarkupTest, dimensionsNeedALabelAndShowItReadably) {
    // Mid grey, so white, black and blue marks all stand out from the picture.
    DesktopPhotoMarkupDialog* dialog = open(pictureOf(400, 400, QColor(0x80, 0x80, 0x80)));
    click(dialog, QStringLiteral("markupMode_dimension"));
    drag(dialog, {{60, 60}, {200, 60}});
    answerLabel(dialog, nullptr);
    drag(dialog, {{60, 60}, {200, 60}});
    // Spaces alone count as no label, so this stroke is dropped just like the cancelled one.
    answerLabel(dialog, "   ");
    EXPECT_TRUE(dialog->strokes().isEmpty());

    click(dialog, QStringLiteral("markupColour5")); // white
    // Only the two ends are kept, {100, 150} and {500, 150}; the label box sits at their middle,
    // {300, 150}.
    drag(dialog, {{100, 150}, {200, 150}, {500, 150}});
    answerLabel(dialog, " 10m2 ");
    click(dialog, QStringLiteral("markupColour3")); // blue
    drag(dialog, {{100, 300}, {500, 300}});
    answerLabel(dialog, "2no.");
    // A dimension of no length: pressed, moved away and back.
    drag(dialog, {{600, 420}, {620, 440}, {600, 420}});
    // The question still comes although both ends are the same point: moving away is what sets
    // this apart from a plain click.
    answerLabel(dialog, "2.5m");
    ASSERT_EQ(dialog->strokes().size(), 3);
    EXPECT_EQ(dialog->strokes()[0].label, QStringLiteral("10m2"));
    EXPECT_EQ(dialog->strokes()[0].points.size(), 2);

    const QImage png = saved(dialog);
    ASSERT_FALSE(png.isNull());
    // Where the letters fall exactly depends on the font, so this scans 33 by 13 points around the
    // centre for the darkest or lightest grey. The starting values 256 and -1 lie outside qGray's
    // range of 0 to 255, so the first sample replaces them.
    const auto extreme = [&](QPointF centre, bool darkest) {
        int best = darkest ? 256 : -1;
        for (int dy = -6; dy <= 6; ++dy) {
            for (int dx = -16; dx <= 16; ++dx) {
                const int value = qGray(png.pixel(((centre + QPointF(dx, dy)) * kScale).toPoint()));
                best = darkest ? std::min(best, value) : std::max(best, value);
            }
        }
        return best;
    };
    // White line: white box, black text. Blue line: blue box, white text.
    EXPECT_TRUE(near(at(png, {300 - 22, 150 - 12}), Qt::white, 4));
    EXPECT_LT(extreme({300, 150}, true), 40);
    EXPECT_TRUE(near(at(png, {300 - 18, 300 - 12}), QColor(0x25, 0x63, 0xEB), 4));
    // The blue has a grey value of 98 and the background 128, so anything above 230 can only come
    // from the text.
    EXPECT_GT(extreme({300, 300}, false), 230);
    // Ticks stand across the ends of a line with length...
    EXPECT_TRUE(near(at(png, {500, 300 - 12}), QColor(0x25, 0x63, 0xEB), 4));
    // ...and not around one without: only its label box is drawn.
    for (const QPointF offset : {QPointF(0, -24), QPointF(0, 24), QPointF(-60, 0), QPointF(60, 0), QPointF(-20, -20),
                                 QPointF(20, 20)}) {
        EXPECT_TRUE(near(at(png, QPointF(600, 420) + offset), QColor(0x80, 0x80, 0x80), 4));
    }
    EXPECT_TRUE(near(at(png, {600 - 18, 420 - 12}), QColor(0x25, 0x63, 0xEB), 4));
}

TEST_F(DesktopPhotoMarkupTest, theSavedPictureKeepsItsMarginsAndNeverTheGrid) {
    DesktopPhotoMarkupDialog* dialog = open(pictureOf(400, 400, QColor(0x10, 0x80, 0x40)));
    // The grid must be showing before the save, or its absence from the picture would prove
    // nothing.
    ASSERT_TRUE(dialog->findChild<QWidget*>(QStringLiteral("markupGrid"))->isVisible());
    EXPECT_EQ(button(dialog, QStringLiteral("markupGridButton"))->toolTip(), QStringLiteral("Hide drawing grid"));
    const QSize canvasSize = canvas(dialog)->size();
    const QImage png = saved(dialog);
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.size(), canvasSize * kScale);
    // The square picture sits in the middle of the wide canvas; white on either side, where the
    // grid's lines (every 24 px) would show.
    EXPECT_EQ(at(png, {48, 100}), QColor(Qt::white));
    // Scales to 120.5 and rounds to pixel 121, one beside the 120 of the probe above, so a thin
    // line at 48 is not missed by rounding.
    EXPECT_EQ(at(png, {48.2, 48.2}), QColor(Qt::white));
    // 240 is ten times 24, so a grid line would cross the picture here too.
    EXPECT_TRUE(near(at(png, {canvasSize.width() / 2.0, 240}), QColor(0x10, 0x80, 0x40), 3));
}

TEST_F(DesktopPhotoMarkupTest, aFailedRenderKeepsTheDialogAndItsStrokes) {
    int renders = 0;
    // Takes the place of the drawing step and fails with nullopt. The count shows that one click
    // on save asks for one render, without a retry.
    DesktopPhotoMarkupDialog* dialog = open(pictureOf(400, 400, Qt::white), [&](QWidget*) -> std::optional<QByteArray> {
        ++renders;
        return std::nullopt;
    });
    drag(dialog, {{100, 100}, {200, 200}});
    click(dialog, QStringLiteral("markupSave"));
    EXPECT_EQ(renders, 1);
    EXPECT_TRUE(dialog->isVisible());
    // The saving state has to end on failure too, with both buttons usable again, so the user can
    // retry or leave without losing strokes.
    EXPECT_FALSE(dialog->isSaving());
    EXPECT_EQ(dialog->result(), std::nullopt);
    EXPECT_EQ(dialog->strokes().size(), 1);
    EXPECT_TRUE(button(dialog, QStringLiteral("markupSave"))->isEnabled());
    EXPECT_TRUE(button(dialog, QStringLiteral("markupCancel"))->isEnabled());
}

TEST_F(DesktopPhotoMarkupTest, cancellingAnswersNothing) {
    Completion<std::optional<QString>> answer;
    // The outcome goes into `answer` while the test carries on, since the dialog has to be
    // cancelled from here.
    detail::settleFrom(showDesktopPhotoMarkup(&m_window, pictureOf(300, 200, Qt::white), QStringLiteral("Survey sketch")),
                       answer);
    QDialog* dialog = corvane::testing::waitForDialog(&m_window, "desktopPhotoMarkupDialog");
    ASSERT_TRUE(dialog);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("markupCancel")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return answer.isSettled(); }));
    // Settled with nullopt, which is different from never having been answered.
    EXPECT_EQ(answer.get(), std::nullopt);
}

TEST_F(DesktopPhotoMarkupTest, screenshotWithAStrokeOfEveryMode) {
    DesktopPhotoMarkupDialog* dialog = open(pictureOf(1200, 800, QColor(0xE8, 0xEC, 0xF2)));
    drag(dialog, {{80, 80}, {140, 120}, {220, 90}, {300, 160}});
    click(dialog, QStringLiteral("markupMode_highlighter"));
    click(dialog, QStringLiteral("markupColour1"));
    drag(dialog, {{120, 250}, {400, 250}});
    click(dialog, QStringLiteral("markupMode_line"));
    click(dialog, QStringLiteral("markupColour2"));
    drag(dialog, {{500, 80}, {800, 300}});
    click(dialog, QStringLiteral("markupMode_dimension"));
    click(dialog, QStringLiteral("markupColour3"));
    drag(dialog, {{450, 360}, {900, 360}});
    answerLabel(dialog, "4.2m");
    // One stroke for each of pen, highlighter, line and dimension; the last counts only because
    // its label was given.
    EXPECT_EQ(dialog->strokes().size(), 4);
    // Gives pending repaints 30 ms to run before the capture.
    QTest::qWait(30);
    const QString path = corvane::testing::saveScreenshotOver(&m_window, dialog, QStringLiteral("desktopPhotoMarkup"));
    EXPECT_FALSE(QImage(path).isNull()) << path.toStdString();
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::actions
