/*
 * Checks the pieces of the timeline header: the choice of scale for a window, the cutting of that
 * window into labelled segments, the project week numbers and the position of the today line.
 * Windows include both their first and last day, and positions are the day offset times the width
 * of one day. Labels come in a full and a compact form, chosen by the leading flag.
 */
#include "features/programme/report/programme_report_timeline.h"

#include <gtest/gtest.h>

using namespace corvane::reports;

namespace {
namespace CORVANE_UNIT_ID {

TEST(ProgrammeTimelineScale, FinestScaleThatFitsTheWindow) {
    using Scale = ProgrammeTimelineScale;
    struct Case {
        double width;
        int days;
        Scale expected;
    };
    // The pairs 70/71, 210/211, 420/421, 1095/1096 and 2190/2191 hold the last day count of one
    // scale and the first of the next. The limit is not one fixed day width: 71 days over 719.55
    // give about 10.1 points a day and already need weeks, while 28 days over 225.28 give about
    // 8.0 and still show days.
    const Case cases[] = {
        {719.55, 70, Scale::day},        {719.55, 71, Scale::week},       {719.55, 210, Scale::week},
        {719.55, 211, Scale::fortnight}, {719.55, 420, Scale::fortnight}, {719.55, 421, Scale::month},
        {719.55, 1095, Scale::month},    {719.55, 1096, Scale::quarter},  {719.55, 2190, Scale::quarter},
        {719.55, 2191, Scale::year},     {225.28, 28, Scale::day},        {225.28, 42, Scale::week},
        {225.28, 210, Scale::fortnight}, {225.28, 365, Scale::month},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " over " + std::to_string(c.days) + " days");
        EXPECT_EQ(programmeTimelineScale(c.days, c.width), c.expected);
    }
    EXPECT_EQ(programmeMajorTimelineScale(Scale::fortnight), Scale::month);
    EXPECT_EQ(programmeMajorTimelineScale(Scale::quarter), Scale::year);
}

TEST(ProgrammeTimelineSegments, AWeekCutAtTheWindowKeepsItsMondayLabel) {
    const QDate wednesday(2026, 3, 4);
    const QDate last(2026, 3, 17);
    const double width = 140;  // 10 points a day
    // The window holds 14 days. Wednesday to Sunday is 5 days or 50 points, the next full week 70,
    // and the last Monday and Tuesday 20. The first label still names Monday 2 March, which lies
    // before the window.
    const auto full = programmeTimelineSegments(false, wednesday, last, ProgrammeTimelineScale::week, wednesday, width);
    ASSERT_EQ(full.size(), 3);
    EXPECT_EQ(full[0].label, QStringLiteral("W1 | 2 Mar"));
    EXPECT_DOUBLE_EQ(full[0].left, 0);
    EXPECT_DOUBLE_EQ(full[0].width, 50);
    EXPECT_EQ(full[1].label, QStringLiteral("W2 | 9 Mar"));
    EXPECT_DOUBLE_EQ(full[1].left, 50);
    EXPECT_DOUBLE_EQ(full[1].width, 70);
    EXPECT_DOUBLE_EQ(full[2].width, 20);
    const auto compact = programmeTimelineSegments(true, wednesday, last, ProgrammeTimelineScale::week, wednesday, width);
    EXPECT_EQ(compact[2].label, QStringLiteral("W3"));
}

TEST(ProgrammeTimelineSegments, LabelsOfEachScale) {
    const QDate sunday(2026, 3, 1);
    using Scale = ProgrammeTimelineScale;
    // The full day label is the weekday letter and the compact one the day of the month.
    EXPECT_EQ(programmeTimelineLabel(false, sunday, Scale::day, sunday), QStringLiteral("S"));
    EXPECT_EQ(programmeTimelineLabel(true, sunday, Scale::day, sunday), QStringLiteral("1"));
    EXPECT_EQ(programmeTimelineLabel(false, sunday, Scale::month, sunday), QStringLiteral("Mar 2026"));
    EXPECT_EQ(programmeTimelineLabel(true, sunday, Scale::month, sunday), QStringLiteral("Mar"));
    EXPECT_EQ(programmeTimelineLabel(false, QDate(2026, 9, 1), Scale::month, sunday), QStringLiteral("Sep 2026"));
    EXPECT_EQ(programmeTimelineLabel(false, QDate(2026, 7, 1), Scale::quarter, sunday), QStringLiteral("Q3 2026"));
    EXPECT_EQ(programmeTimelineLabel(true, QDate(2026, 10, 1), Scale::quarter, sunday), QStringLiteral("Q4"));
    EXPECT_EQ(programmeTimelineLabel(true, QDate(2027, 1, 1), Scale::year, sunday), QStringLiteral("2027"));

    // From 10 February to 2 July is 143 days, so a width of 143 gives one point a day. The third
    // quarter has only 1 and 2 July in the window, hence a width of 2.
    const auto quarters = programmeTimelineSegments(true, QDate(2026, 2, 10), QDate(2026, 7, 2), Scale::quarter,
                                                    sunday, 143);
    ASSERT_EQ(quarters.size(), 3);
    EXPECT_EQ(quarters[0].label, QStringLiteral("Q1"));
    EXPECT_EQ(quarters[2].label, QStringLiteral("Q3"));
    EXPECT_DOUBLE_EQ(quarters[2].width, 2);
}

TEST(ProgrammeProjectWeekLabel, CountsFromTheStartOnSiteWeekWithoutW0) {
    // Weeks run from Monday to Sunday, so a start on Thursday 5 March makes 2 to 8 March W1. The
    // Sunday before belongs to W-1, as the count steps from 1 to -1, and 22 February falls one
    // week earlier still.
    const QDate thursday(2026, 3, 5);
    EXPECT_EQ(programmeProjectWeekLabel(QDate(2026, 3, 2), thursday), QStringLiteral("W1"));
    EXPECT_EQ(programmeProjectWeekLabel(QDate(2026, 3, 8), thursday), QStringLiteral("W1"));
    EXPECT_EQ(programmeProjectWeekLabel(QDate(2026, 3, 9), thursday), QStringLiteral("W2"));
    EXPECT_EQ(programmeProjectWeekLabel(QDate(2026, 3, 1), thursday), QStringLiteral("W-1"));
    EXPECT_EQ(programmeProjectWeekLabel(QDate(2026, 2, 22), thursday), QStringLiteral("W-2"));
}

TEST(ProgrammeTodayLine, DrawnOnlyInsideTheWindow) {
    const QDate first(2026, 3, 1);
    // The line stands in the middle of its day: 3 March is offset 2 of 10 days, so (2 + 0.5) * 10
    // = 25. The last day gives 95.
    EXPECT_DOUBLE_EQ(programmeTodayLineX(10, first, QDate(2026, 3, 3), 100).value(), 25);
    EXPECT_DOUBLE_EQ(programmeTodayLineX(10, first, QDate(2026, 3, 10), 100).value(), 95);
    // Offsets 10 and -1 are the nearest days outside the window, and both give no position instead
    // of one clamped to the edge.
    EXPECT_FALSE(programmeTodayLineX(10, first, QDate(2026, 3, 11), 100));
    EXPECT_FALSE(programmeTodayLineX(10, first, QDate(2026, 2, 28), 100));
}

} // namespace CORVANE_UNIT_ID
} // namespace
