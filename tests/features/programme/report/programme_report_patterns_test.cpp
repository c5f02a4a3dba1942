/*
 * Checks the geometry that programmePatternGeometry returns for a pattern key and a cell size. One
 * test walks a table of keys and compares how many shapes each returned group holds, and the other
 * pins exact coordinates, fill flags and line widths for a few keys. A pattern comes back as a
 * list of groups, each with its own paint, so group order matters as much as the shapes inside.
 */
#include "features/programme/report/programme_report_patterns.h"

#include <gtest/gtest.h>

using namespace corvane::reports;

namespace {
namespace CORVANE_UNIT_ID {

// Adds up all three shape lists, so a case needs one number per group whichever kind of shape the
// pattern draws.
int programmeShapeCount(const ProgrammePatternGroup& group) {
    return static_cast<int>(group.polylines.size() + group.ellipses.size() + group.rectangles.size());
}

TEST(ProgrammePatternGeometry, EachPatternTracesItsSeries) {
    struct Case {
        const char* key;
        double width;
        double height;
        // The length of this list is checked too: {6, 6} means two groups of six shapes, and {}
        // means no group at all.
        QList<int> shapesPerGroup;
    };
    // The last three cases expect no groups: a solid key has no lines to draw, and a zero width or
    // a negative height gives nothing even for a key that otherwise draws.
    const Case cases[] = {
        {"hatched", 10, 11, {6}},     {"cross_hatched", 10, 11, {6, 6}}, {"dotted", 10, 11, {2}},
        {"checkered", 8, 8, {2}},     {"brick", 16, 8, {8}},             {"wood", 12, 11, {3, 2}},
        {"tile", 11, 11, {4}},        {"water", 10, 11, {3}},            {"electric", 12, 11, {2}},
        {"ducting", 8, 11, {5, 2}},   {"vertical", 10, 11, {2}},         {"horizontal", 10, 11, {2}},
        {"solid", 10, 11, {}},        {"hatched", 0, 11, {}},            {"dotted", 10, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const auto groups = programmePatternGeometry(QString::fromUtf8(c.key), c.width, c.height);
        QList<int> counts;
        for (const ProgrammePatternGroup& group : groups)
            counts.append(programmeShapeCount(group));
        EXPECT_EQ(counts, c.shapesPerGroup);
    }
}

TEST(ProgrammePatternGeometry, ShapesStandInPdfSpaceWithTheirOwnPaint) {
    const auto cross = programmePatternGeometry(QStringLiteral("cross_hatched"), 10, 11);
    // The two hatch directions mirror each other over the 11 high cell: one line falls from y = 11
    // to 0, the other rises from 0 to 11. Both start at x = -11, left of the cell.
    EXPECT_EQ(cross[0].polylines[0], QPolygonF({QPointF(-11, 11), QPointF(0, 0)}));
    EXPECT_EQ(cross[1].polylines[0], QPolygonF({QPointF(-11, 0), QPointF(0, 11)}));

    const auto checks = programmePatternGeometry(QStringLiteral("checkered"), 8, 8);
    EXPECT_TRUE(checks[0].filled);
    // Two 4 by 4 squares on one diagonal of the 8 by 8 cell are enough, as the other two quarters
    // stay empty.
    EXPECT_EQ(checks[0].rectangles[0], QRectF(0, 0, 4, 4));
    EXPECT_EQ(checks[0].rectangles[1], QRectF(4, 4, 4, 4));

    const auto dots = programmePatternGeometry(QStringLiteral("dotted"), 10, 11);
    EXPECT_TRUE(dots[0].filled);
    // QPointF compares with a small tolerance, so a computed 7.7 need not match to the last bit.
    EXPECT_EQ(dots[0].ellipses[1].center(), QPointF(3, 7.7));

    const auto wood = programmePatternGeometry(QStringLiteral("wood"), 12, 11);
    EXPECT_DOUBLE_EQ(wood[0].lineWidth, 0.55);
    EXPECT_DOUBLE_EQ(wood[1].lineWidth, 0.5);
    EXPECT_EQ(wood[0].polylines[0].size(), 4);  // from x = 0, then 3.5, 7 and 10.5

    const auto ducting = programmePatternGeometry(QStringLiteral("ducting"), 8, 11);
    EXPECT_DOUBLE_EQ(ducting[1].lineWidth, 0.38);
    EXPECT_EQ(ducting[1].polylines[0], QPolygonF({QPointF(-3, 10.6), QPointF(1.5, 0.4)}));

    const auto bolts = programmePatternGeometry(QStringLiteral("electric"), 12, 11);
    EXPECT_EQ(bolts[0].polylines[1],
              QPolygonF({QPointF(11.5, 0.8), QPointF(15, 5.5), QPointF(12.8, 5.5), QPointF(16.5, 10.2)}));
}

} // namespace CORVANE_UNIT_ID
} // namespace
