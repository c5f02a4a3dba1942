// The shapes the photo mark-up draws with: smoothing, the freehand path, arrow heads, dimension
// caps and labels, and the phone canvas height.
#include "features/mobile/domain/photo_markup_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

// Each coordinate gets its own EXPECT, so one wrong point reports both values, and the tolerance
// of 1e-9 absorbs floating-point rounding in expected values such as 0.52 * 25.6.
void expectNear(const QPointF& actual, const QPointF& expected, const char* what) {
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9) << what;
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9) << what;
}

TEST(PhotoMarkupGeometryTest, smoothingMovesOnlyInnerPointsInOnePass) {
    const QList<QPointF> two{{0, 0}, {10, 10}};
    EXPECT_EQ(smoothedPhotoMarkupPoints(two), two) << "two points are drawn as they are";
    EXPECT_EQ(smoothedPhotoMarkupPoints({}), QList<QPointF>{});

    // The inner point takes 0.2 of each neighbour and 0.6 of itself: y = 0.2 * 0 + 0.6 * 20 + 0.2
    // * 0 = 12, while x = 0 + 6 + 4 stays at 10.
    const QList<QPointF> three{{0, 0}, {10, 20}, {20, 0}};
    const QList<QPointF> smoothed = smoothedPhotoMarkupPoints(three);
    ASSERT_EQ(smoothed.size(), 3);
    expectNear(smoothed[0], {0, 0}, "first kept");
    expectNear(smoothed[1], {10, 12}, "0.2 / 0.6 / 0.2 of the three");
    expectNear(smoothed[2], {20, 0}, "last kept");

    // Each inner point from the unsmoothed neighbours, not from the one already moved.
    const QList<QPointF> four = smoothedPhotoMarkupPoints({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    // From the original points, the third is (0.2 * 10 + 0.6 * 10 + 0, 0 + 6 + 2) = (8, 8).
    // Smoothing in place would feed it the moved second point (8, 2) and give (7.6, 8.4), so the
    // input must stay unchanged during the pass.
    expectNear(four[1], {8, 2}, "second");
    expectNear(four[2], {8, 8}, "third");
}

TEST(PhotoMarkupGeometryTest, theFreehandPathCurvesThroughMidpoints) {
    // Three points give two curves. Each has a segment's first point as its control and that
    // segment's midpoint as its end, so the last curve stops at (10, 5), halfway to the last
    // point.
    const QList<PhotoMarkupCurve> curves = photoMarkupCurves({{0, 0}, {10, 0}, {10, 10}});
    ASSERT_EQ(curves.size(), 2);
    expectNear(curves[0].control, {0, 0}, "first control");
    expectNear(curves[0].end, {5, 0}, "first midpoint");
    expectNear(curves[1].control, {10, 0}, "second control");
    expectNear(curves[1].end, {10, 5}, "second midpoint");
    EXPECT_TRUE(photoMarkupCurves({{1, 1}}).isEmpty());
}

TEST(PhotoMarkupGeometryTest, arrowHeadsGrowWithTheWeightWithinTheirBounds) {
    struct Case {
        double width;
        double length;
    };
    // The length is 3.2 times the width, held between 16 and 34: width 2 gives 6.4 and is raised
    // to 16, 5 lands exactly on 16, 8 gives 25.6, and 12 gives 38.4 and is cut to 34.
    const Case cases[] = {{2, 16}, {5, 16}, {8, 25.6}, {12, 34}, {16, 34}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_NEAR(photoMarkupArrowHeadLength(c.width), c.length, 1e-9);
        const auto head = photoMarkupArrowHead({0, 0}, {100, 0}, c.width);
        ASSERT_TRUE(head);
        // Both arms start at the tip and end at the base, 0.52 L either side of the line.
        expectNear(head->first.p1(), {100, 0}, "tip");
        expectNear(head->first.p2(), {100 - c.length, 0.52 * c.length}, "one arm");
        expectNear(head->second.p2(), {100 - c.length, -0.52 * c.length}, "other arm");
    }
    // A 3-4-5 line has the unit direction (0.6, 0.8) and the normal (-0.8, 0.6), so swapped axes
    // or a wrong sign show up here, which the level line above could partly hide.
    const auto slanted = photoMarkupArrowHead({0, 0}, {30, 40}, 8);
    ASSERT_TRUE(slanted);
    expectNear(slanted->first.p2(), QPointF(30, 40) - QPointF(0.6, 0.8) * 25.6 + QPointF(-0.8, 0.6) * (0.52 * 25.6), "slanted");
    // A line of no length has no direction to build the arms from, so the result is empty and
    // callers must test it before reading the arms.
    EXPECT_FALSE(photoMarkupArrowHead({5, 5}, {5, 5}, 8)) << "no head on a line of no length";
}

TEST(PhotoMarkupGeometryTest, dimensionCapsCrossBothEnds) {
    // Each cap runs 14 to either side of its end, at right angles to the line: 10 - 14 = -4 and 10
    // + 14 = 24, which makes 28 in all.
    const auto caps = photoMarkupDimensionCaps({10, 10}, {110, 10});
    ASSERT_TRUE(caps);
    expectNear(caps->first.p1(), {10, -4}, "start cap");
    expectNear(caps->first.p2(), {10, 24}, "start cap");
    expectNear(caps->second.p1(), {110, -4}, "end cap");
    expectNear(caps->second.p2(), {110, 24}, "end cap");
    EXPECT_NEAR(caps->first.length(), 28, 1e-9);
    EXPECT_FALSE(photoMarkupDimensionCaps({3, 3}, {3, 3}));
}

TEST(PhotoMarkupGeometryTest, labelsSitLevelOnTheMidpointWithTextColourByLuminance) {
    // The midpoint is (50, 30), and taking off half the text size puts the text at (30, 20). The
    // box adds 8 at each side and 5 above and below, hence 22, 15, 56 and 30. The slope of the
    // line plays no part.
    const PhotoMarkupLabelPlacement place = photoMarkupLabelPlacement({0, 0}, {100, 60}, QSizeF(40, 20));
    expectNear(place.textTopLeft, {30, 20}, "text centred on the midpoint");
    EXPECT_EQ(place.box, QRectF(22, 15, 56, 30));
    // A line of no length still centres its label on its one point.
    EXPECT_EQ(photoMarkupLabelPlacement({50, 50}, {50, 50}, QSizeF(20, 10)).box, QRectF(32, 40, 36, 20));

    EXPECT_TRUE(photoMarkupLabelTextIsBlack(1.0)) << "white stroke";
    EXPECT_FALSE(photoMarkupLabelTextIsBlack(0.55));
    EXPECT_FALSE(photoMarkupLabelTextIsBlack(0.18)) << "red stroke";
}

TEST(PhotoMarkupGeometryTest, phoneCanvasHeightsFollowTheRatioWithinTheScreenCap) {
    struct Case {
        const char* name;
        double ratio;
        double screen;
        double expected;
    };
    const Case cases[] = {
        {"blank sketch page", 1000.0 / 1400.0, 1000, 560},
        {"portrait capped by 0.64 of the screen", 0.71, 800, 512},
        {"near square", 0.82, 1000, 460},
        {"just under landscape", 1.149, 1000, 460},
        {"landscape", 1.15, 1000, 340},
        {"default ratio", 1.6, 1000, 340},
        {"a short screen", 1.6, 300, 192},
        {"at least 240 on a middling screen", 1.6, 500, 320},
    };
    // Each expected height is the smaller of the height for the ratio and 0.64 of the screen:
    // ratio 1.6 asks for 340, but a screen of 500 allows only 320 and one of 300 only 192. The
    // rows 1.149 and 1.15 pin the edge where 460 drops to 340.
    for (const Case& c : cases) {
        EXPECT_NEAR(photoMarkupCanvasHeight(c.ratio, c.screen), c.expected, 1e-9) << c.name;
    }
}

TEST(PhotoMarkupGeometryTest, aCopyHasItsOwnPoints) {
    PhotoMarkupStroke stroke;
    stroke.points = {{1, 1}, {2, 2}};
    stroke.label = QStringLiteral("2no.");
    PhotoMarkupStroke copy = stroke.copy();
    // Appending to the copy must leave the source at two points, so a change to one stroke cannot
    // reach the other through a shared list.
    copy.points << QPointF(3, 3);
    EXPECT_EQ(stroke.points.size(), 2);
    EXPECT_EQ(copy.label, stroke.label);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
