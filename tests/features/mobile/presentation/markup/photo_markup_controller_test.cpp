// The mark-up sheet's rules driven without a window: one pointer at a time, strokes finished,
// labelled, undone, redone and cleared, and the save with its render step.
#include "features/mobile/presentation/markup/photo_markup_controller.h"

#include "core/async/completion.h"
#include "core/input/photos/preparation/test_pictures.h"
#include "features/actions/media/inline_image_bytes.h"
#include "features/mobile/domain/mobile_photo_references.h"

#include <QImage>

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

// The default 400 x 300 picture is there for tests that only need something decodable. Tests that
// check proportions pass their own sizes.
QString photoSource(int width = 400, int height = 300) {
    return corvane::testing::dataUrl(corvane::testing::markedJpeg(width, height), "jpeg");
}

// Answers the label prompts from a queue; none once it is empty.
struct Answers {
    // A queued nullopt stands for a prompt the user dismissed, and an empty queue gives the same
    // answer. Only asked can tell a prompt that was dismissed from one that never opened.
    std::deque<std::optional<QString>> queue;
    int asked = 0;
    // The closure keeps a pointer to this object, so an Answers has to outlive every prompt the
    // controller may still open. Its coroutine never suspends, so the answer is ready by the time
    // the call returns and the tests need no event loop.
    PhotoMarkupController::LabelPrompt prompt() {
        return [this]() -> QCoro::Task<std::optional<QString>> {
            ++asked;
            std::optional<QString> answer;
            if (!queue.empty()) {
                answer = queue.front();
                queue.pop_front();
            }
            co_return answer;
        };
    }
};

// The fill matters because a new QImage starts with undefined pixels. The result plays the part of
// what a render step hands back.
QByteArray pngOf(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return corvane::testing::encoded(image, "PNG");
}

// The first point goes down, the others are moves, and the lift carries no position. The list must
// hold at least one point because begin() is read unconditionally; with exactly one point the loop
// never runs and the gesture is a tap.
void drag(PhotoMarkupController& controller, int pointer, std::initializer_list<QPointF> points) {
    auto it = points.begin();
    controller.pointerDown(pointer, *it);
    for (++it; it != points.end(); ++it) {
        controller.pointerMove(pointer, *it);
    }
    controller.pointerUp(pointer);
}

// The first drag is undone so that redo holds one stroke before the tap. A tap has a single point
// and is thrown away, so it must not empty redo the way a kept stroke does.
TEST(PhotoMarkupControllerTest, aTapLeavesNoStrokeAndKeepsRedo) {
    PhotoMarkupController controller(photoSource());
    drag(controller, 1, {{10, 10}, {40, 40}});
    controller.undoStroke();
    ASSERT_EQ(controller.redoStrokes().size(), 1);
    drag(controller, 1, {{20, 20}});
    EXPECT_TRUE(controller.strokes().isEmpty());
    EXPECT_EQ(controller.redoStrokes().size(), 1);
    EXPECT_FALSE(controller.activeStroke());
    EXPECT_TRUE(controller.canRedo());
}

// Pointer 1 owns the stroke until it lifts. The down, move and up of pointer 2 must leave the
// points at {10, 10}, and pointer 1 then carries on to {30, 10} as if nothing had happened.
TEST(PhotoMarkupControllerTest, aSecondPointerIsIgnoredWhileOneDraws) {
    PhotoMarkupController controller(photoSource());
    controller.pointerDown(1, {10, 10});
    controller.pointerDown(2, {100, 100});
    controller.pointerMove(2, {120, 120});
    controller.pointerUp(2);
    ASSERT_TRUE(controller.activeStroke()) << "lifting the second finger does not finish the stroke";
    EXPECT_EQ(controller.activeStroke()->points, (QList<QPointF>{{10, 10}}));
    controller.pointerMove(1, {30, 10});
    controller.pointerUp(1);
    ASSERT_EQ(controller.strokes().size(), 1);
    EXPECT_EQ(controller.strokes()[0].points, (QList<QPointF>{{10, 10}, {30, 10}}));
    EXPECT_FALSE(controller.activePointer());
}

// The tool, colour and weight are changed between the down and the first move, so a controller
// that read them at any later moment would give the stroke the new values. The colour and width of
// 5 checked below are the ones a new controller starts with.
TEST(PhotoMarkupControllerTest, strokesTakeTheirToolColourAndWeightWhenTheyStart) {
    PhotoMarkupController controller(photoSource());
    controller.setMode(PhotoMarkupMode::Line);
    controller.pointerDown(1, {0, 0});
    controller.setMode(PhotoMarkupMode::Freehand);
    controller.setColour(QColor::fromRgba(0xFF2563EB));
    controller.setStrokeWidth(12);
    controller.pointerMove(1, {10, 10});
    controller.pointerMove(1, {20, 5});
    controller.pointerUp(1);
    ASSERT_EQ(controller.strokes().size(), 1);
    const PhotoMarkupStroke& line = controller.strokes()[0];
    EXPECT_EQ(line.mode, PhotoMarkupMode::Line);
    EXPECT_EQ(line.colour, QColor::fromRgba(0xFFE11D48));
    EXPECT_EQ(line.width, 5);
    // A line holds two points whatever the number of moves: {10, 10} is replaced by {20, 5}, not
    // followed by it.
    EXPECT_EQ(line.points, (QList<QPointF>{{0, 0}, {20, 5}})) << "a line ends where the pointer was last moved";

    controller.setMode(PhotoMarkupMode::Highlighter);
    // Distance is measured from the last point kept. {0.5, 0.5} lies about 0.71 from the start and
    // is dropped, {1, 1} lies about 1.41 from the start and is kept. Measured from the dropped
    // point it would be only 0.71 away and would be lost too.
    drag(controller, 1, {{0, 0}, {0.5, 0.5}, {1, 1}, {5, 5}});
    ASSERT_EQ(controller.strokes().size(), 2);
    const PhotoMarkupStroke& shade = controller.strokes()[1];
    // The weight set during the previous stroke is still 12, and 4 x 12 gives 48.
    EXPECT_EQ(shade.width, 48) << "four times the weight";
    EXPECT_EQ(shade.points, (QList<QPointF>{{0, 0}, {1, 1}, {5, 5}})) << "points closer than 1.25 are not kept";
}

TEST(PhotoMarkupControllerTest, dimensionStrokesKeepOnlyATrimmedAnswer) {
    struct Case {
        const char* name;
        std::optional<QString> answer;
        std::optional<QString> label;
    };
    const Case cases[] = {
        {"cancelled or dismissed", std::nullopt, std::nullopt},
        {"spaces", QStringLiteral("   "), std::nullopt},
        {"trimmed", QStringLiteral("  2.5m  "), QStringLiteral("2.5m")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhotoMarkupController controller(photoSource());
        // A stroke is drawn and undone before the prompt is set, in the starting mode, which asks
        // for no label. Redo then holds one entry, which shows whether the dimension stroke was
        // kept (redo emptied) or dropped (redo untouched).
        drag(controller, 1, {{0, 0}, {50, 0}});
        controller.undoStroke();
        Answers answers;
        answers.queue.push_back(c.answer);
        controller.setLabelPrompt(answers.prompt());
        controller.setMode(PhotoMarkupMode::Dimension);
        drag(controller, 1, {{0, 0}, {80, 40}});
        // The prompt has already been answered inside pointerUp, so the labelling state and the
        // pending stroke are gone without any waiting.
        EXPECT_EQ(answers.asked, 1);
        EXPECT_FALSE(controller.isLabelling());
        EXPECT_FALSE(controller.pendingStroke());
        if (c.label) {
            ASSERT_EQ(controller.strokes().size(), 1);
            EXPECT_EQ(controller.strokes()[0].label, c.label);
            EXPECT_TRUE(controller.redoStrokes().isEmpty());
        } else {
            EXPECT_TRUE(controller.strokes().isEmpty());
            EXPECT_EQ(controller.redoStrokes().size(), 1) << "a dropped stroke leaves redo as it was";
        }
    }
}

TEST(PhotoMarkupControllerTest, whileALabelIsAskedNothingElseStarts) {
    PhotoMarkupController controller(photoSource());
    // The prompt captures a copy of this completion, yet setValue on the test's own object wakes
    // it, so copies share one result. That lets the test hold the label prompt open for as long as
    // it needs.
    Completion<std::optional<QString>> answer;
    controller.setLabelPrompt([answer]() -> QCoro::Task<std::optional<QString>> {
        std::optional<QString> text = co_await answer;
        co_return text;
    });
    controller.setMode(PhotoMarkupMode::Dimension);
    drag(controller, 1, {{0, 0}, {60, 0}});
    ASSERT_TRUE(controller.isLabelling());
    EXPECT_TRUE(controller.pendingStroke()) << "the stroke stays visible while it is labelled";
    EXPECT_EQ(controller.saveLabel(), QStringLiteral("Adding..."));
    EXPECT_FALSE(controller.canSave());
    EXPECT_FALSE(controller.canUndo());
    // A pointer going down during labelling must be refused, or a second stroke would begin while
    // the first is neither committed nor dropped.
    controller.pointerDown(2, {5, 5});
    EXPECT_FALSE(controller.activeStroke());
    // The waiting prompt and the controller behind it resume inside setValue, which is why the
    // stroke can be checked on the next line.
    answer.setValue(QStringLiteral("3no."));
    ASSERT_EQ(controller.strokes().size(), 1);
    EXPECT_EQ(controller.strokes()[0].label, QStringLiteral("3no."));
    EXPECT_EQ(controller.saveLabel(), QStringLiteral("Save mark-up"));
}

TEST(PhotoMarkupControllerTest, aNewStrokeEmptiesRedoAndClearCannotBeUndone) {
    PhotoMarkupController controller(photoSource());
    drag(controller, 1, {{0, 0}, {10, 0}});
    drag(controller, 1, {{0, 10}, {10, 10}});
    controller.undoStroke();
    EXPECT_EQ(controller.strokes().size(), 1);
    EXPECT_EQ(controller.redoStrokes().size(), 1);
    controller.redoStroke();
    EXPECT_EQ(controller.strokes().size(), 2);
    controller.undoStroke();
    // With the second stroke undone, redo holds one entry again. Drawing a third stroke commits it
    // and empties redo, since the undone stroke no longer follows from what is on the picture.
    drag(controller, 1, {{0, 20}, {10, 20}});
    EXPECT_TRUE(controller.redoStrokes().isEmpty());
    EXPECT_FALSE(controller.canRedo());

    // One more undo leaves a stroke in each list, so the clear has both strokes and redo to empty.
    controller.undoStroke();
    controller.clearStrokes();
    EXPECT_TRUE(controller.strokes().isEmpty());
    EXPECT_TRUE(controller.redoStrokes().isEmpty());
    EXPECT_FALSE(controller.canUndo());
    EXPECT_FALSE(controller.canRedo());
    EXPECT_FALSE(controller.canClear());
}

TEST(PhotoMarkupControllerTest, savingWhileDrawingFinishesTheStrokeAndItsLabelFirst) {
    PhotoMarkupController controller(photoSource());
    Answers answers;
    answers.queue.push_back(QStringLiteral(" 10m2 "));
    controller.setLabelPrompt(answers.prompt());
    int rendered = 0;
    // The checks inside the render step pin the order of a save: the open stroke is finished, its
    // label is asked for, it is committed, and only then does rendering start with the saving flag
    // up.
    controller.setRenderStep([&rendered, &controller]() -> QCoro::Task<std::optional<QByteArray>> {
        ++rendered;
        EXPECT_TRUE(controller.isSaving());
        EXPECT_EQ(controller.saveLabel(), QStringLiteral("Saving..."));
        EXPECT_EQ(controller.strokes().size(), 1) << "the stroke is committed before the render";
        co_return pngOf(900, 1150);
    });
    std::optional<QString> reference;
    // The connection has to exist before saveMarkup, because with prompts and renders that never
    // suspend the signal is emitted before that call returns.
    QObject::connect(&controller, &PhotoMarkupController::saved, [&](const QString& saved) { reference = saved; });
    controller.setMode(PhotoMarkupMode::Dimension);
    controller.pointerDown(1, {0, 0});
    controller.pointerMove(1, {100, 0});
    controller.saveMarkup();
    EXPECT_EQ(answers.asked, 1);
    EXPECT_EQ(rendered, 1);
    ASSERT_TRUE(reference);
    EXPECT_TRUE(reference->startsWith(QStringLiteral("data:image/jpeg;base64,")));
    // The longer side is brought down from 1150 to 1024, and the width follows: 900 x 1024 / 1150
    // is about 801.4, stored as 801.
    EXPECT_EQ(QImage::fromData(*bytesFromImageSource(*reference)).size(), QSize(801, 1024))
        << "900 x 1150 is stored reduced to a height of 1024";
    EXPECT_EQ(controller.strokes()[0].label, QStringLiteral("10m2"));
    EXPECT_FALSE(controller.isSaving());
}

TEST(PhotoMarkupControllerTest, aFailedRenderKeepsTheStrokesAndSaysSo) {
    for (const bool throws : {true, false}) {
        SCOPED_TRACE(throws ? "the render throws" : "the render gives nothing");
        PhotoMarkupController controller(photoSource());
        // The co_return makes this lambda a coroutine, so the throw is kept in its task and
        // reaches the controller where it awaits the render, not where it calls the step. Both
        // kinds of failure must end in one message.
        controller.setRenderStep([throws]() -> QCoro::Task<std::optional<QByteArray>> {
            if (throws) {
                throw std::runtime_error("no surface");
            }
            co_return std::nullopt;
        });
        QStringList failures;
        bool saved = false;
        QObject::connect(&controller, &PhotoMarkupController::saveFailed, [&](const QString& message) { failures << message; });
        QObject::connect(&controller, &PhotoMarkupController::saved, [&](const QString&) { saved = true; });
        drag(controller, 1, {{0, 0}, {10, 10}});
        controller.saveMarkup();
        EXPECT_FALSE(saved);
        EXPECT_EQ(failures, QStringList{QStringLiteral("The mark-up could not be saved. Please try again.")});
        EXPECT_FALSE(controller.isSaving());
        EXPECT_EQ(controller.strokes().size(), 1);
        // The failed save has to leave the sheet ready for another try with the same strokes.
        EXPECT_TRUE(controller.canSave());
    }
}

TEST(PhotoMarkupControllerTest, closingDuringASaveReturnsNothing) {
    PhotoMarkupController controller(photoSource());
    Completion<std::optional<QByteArray>> rendering;
    controller.setRenderStep([rendering]() -> QCoro::Task<std::optional<QByteArray>> {
        std::optional<QByteArray> png = co_await rendering;
        co_return png;
    });
    bool saved = false;
    QObject::connect(&controller, &PhotoMarkupController::saved, [&](const QString&) { saved = true; });
    drag(controller, 1, {{0, 0}, {10, 10}});
    controller.saveMarkup();
    ASSERT_TRUE(controller.isSaving());
    controller.close();
    // The render delivers a valid picture after the close, so only the close can be the reason
    // that no saved signal follows.
    rendering.setValue(pngOf(100, 100));
    EXPECT_FALSE(saved);
}

TEST(PhotoMarkupControllerTest, anUndecodableSourceTakesNoInputAndCannotBeSaved) {
    // The first source has a data URL header but contains an asterisk, which is not in the base64
    // alphabet. The second has no header at all. Neither gives a picture, so input is refused and
    // the ratio falls back to 1.6.
    for (const QString& source : {QStringLiteral("data:image/png;base64,not*base64"), QStringLiteral("bm90IGFuIGltYWdl")}) {
        PhotoMarkupController controller(source);
        EXPECT_FALSE(controller.bytes());
        controller.pointerDown(1, {1, 1});
        EXPECT_FALSE(controller.activeStroke());
        EXPECT_FALSE(controller.canSave());
        EXPECT_EQ(controller.aspectRatio(), 1.6);
    }
    // Bare base64 of a real picture is a source like any other.
    const QString bare = photoSource().mid(photoSource().indexOf(u',') + 1);
    EXPECT_TRUE(PhotoMarkupController(bare).canSave());
}

TEST(PhotoMarkupControllerTest, canvasHeightsFollowTheSourcesProportions) {
    EXPECT_NEAR(PhotoMarkupController::imageAspectRatio(actions::blankSketchDataUrl()), 1000.0 / 1400.0, 1e-9);
    const PhotoMarkupController sketch(actions::blankSketchDataUrl());
    // Height grows as the picture gets narrower: on a screen of 1000, ratios of 1.6, 1 and about
    // 0.71 give 340, 460 and 560. On a screen of 800 the cap is 0.64 x 800 = 512, which is below
    // 560 and so wins.
    EXPECT_EQ(sketch.phoneCanvasHeight(1000), 560);
    EXPECT_EQ(sketch.phoneCanvasHeight(800), 512) << "kept within 0.64 of the screen";
    EXPECT_EQ(PhotoMarkupController(photoSource(400, 400)).phoneCanvasHeight(1000), 460);
    EXPECT_EQ(PhotoMarkupController(QStringLiteral("junk")).phoneCanvasHeight(1000), 340) << "the default ratio 1.6";
    // The stored proportions count, not the orientation tag.
    const QString turned = corvane::testing::dataUrl(
        corvane::testing::withOrientation(corvane::testing::markedJpeg(400, 200), 6), "jpeg");
    // The stored 400 x 200 gives 2.0. Applying the tag's quarter turn would swap the sides and
    // give 0.5.
    EXPECT_NEAR(PhotoMarkupController::imageAspectRatio(turned), 2.0, 1e-9);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
