// The twelve-week window and a row's bar inside it at 1,200 px: window, clipping, widths,
// variance in days, markers, cover segments and the tooltip.
#include "features/master_programme/domain/master_programme_timeline.h"

#include "core/time/calendar.h"
#include "features/master_programme/domain/master_programme_row.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::master_programme;

namespace {
namespace CORVANE_UNIT_ID {

// At this width one week is 100 px and one day is 1200 / 84, about 14.29 px. The round pixel
// numbers expected below follow from that scale, so changing the width means working them out
// again.
constexpr double kWidth = 1200;
// A Monday, and day 0 for every offset passed to day(). It is also the report date that rowOf
// gives to reported rows.
const QDate kMonday(2026, 12, 14);

// The tests fill this by position, as in {start, end, projected, actual}, so the order of the
// fields matters. A row counts as reported unless a test clears the flag.
struct RowSpec {
    QDate start;
    QDate end;
    std::optional<int> projected;
    std::optional<int> actual;
    bool reported = true;
    QString siteManager;
    QList<SiteManagerCoverPeriod> cover;
};

MasterProgrammeProjectRow rowOf(const RowSpec& spec) {
    MasterProgrammeProjectRow::Values values;
    values.project.id = QStringLiteral("p1");
    values.project.projectName = QStringLiteral("Harbour Works");
    // An empty name leaves the project's manager unset instead of storing an empty string, which
    // is what the "Not assigned" case relies on.
    if (!spec.siteManager.isEmpty()) {
        values.project.siteManagerName = spec.siteManager;
    }
    values.startDate = spec.start;
    values.endDate = spec.end;
    values.projectedProgress = spec.projected;
    values.actualProgress = spec.actual;
    if (spec.reported) {
        values.lastReportedAt = DateTime::fromDate(kMonday);
    }
    values.siteManagerCoverPeriods = spec.cover;
    return MasterProgrammeProjectRow(values);
}

// Negative offsets fall before the window. day(83) is the last Sunday inside it, and day(84) would
// be the first day outside.
QDate day(int offset) {
    return calendar::addDays(kMonday, offset);
}

TEST(MasterProgrammeTimeline, AWednesdayStartOpensOnItsMondayForTwelveWeeks) {
    const TimelineWindow window = TimelineWindow::fromStart(QDate(2026, 12, 16));
    EXPECT_EQ(window.start, kMonday);
    // The end date is inclusive: 12 weeks are 84 days, so the last one is day 83. The last week
    // heading belongs to day 11 * 7 = 77.
    EXPECT_EQ(window.end, day(83));
    EXPECT_EQ(window.weeks().size(), 12);
    EXPECT_EQ(window.weeks().last(), day(77));
    EXPECT_EQ(timelineWeekHeading(window.weeks().first()), QStringLiteral("w/c 14 Dec"));
    // Monday to Sunday counts both ends, so the span is seven days: 7 * 1200 / 84 = 100 px.
    EXPECT_DOUBLE_EQ(window.spanWidth(day(0), day(6), kWidth), 100.0);
}

TEST(MasterProgrammeTimeline, PositionsClampOutsideTheWindowAndSpansCoverTheirLastDay) {
    const TimelineWindow window = TimelineWindow::fromStart(kMonday);
    EXPECT_DOUBLE_EQ(window.position(day(-5), kWidth), 0.0);
    EXPECT_DOUBLE_EQ(window.position(day(200), kWidth), kWidth);
    // A span that starts and ends on the same day is one day wide, not zero.
    EXPECT_NEAR(window.spanWidth(day(10), day(10), kWidth), kWidth / 84, 1e-9);
    // Both ends lie past the window and clamp to its right edge, which leaves no width. The
    // expected value is the one-pixel minimum.
    EXPECT_DOUBLE_EQ(window.spanWidth(day(100), day(120), kWidth), 1.0);
}

TEST(MasterProgrammeTimeline, BarsAreClippedToTheWindowAndHeldToEightPixels) {
    const TimelineWindow window = TimelineWindow::fromStart(kMonday);
    // Started two weeks before, ends on the Sunday of the fourth week: 4/12 from the left edge.
    const GanttBarGeometry clipped = ganttBarGeometry(rowOf({day(-14), day(27)}), window, {}, kWidth, kMonday);
    // Only days 0 to 27 are in view: 28 of 84 days, or 400 of 1200 px. The two weeks before the
    // window add nothing to the width.
    EXPECT_TRUE(clipped.shown);
    EXPECT_DOUBLE_EQ(clipped.left, 0.0);
    EXPECT_DOUBLE_EQ(clipped.width, 400.0);

    // Neither row touches the window: one starts after day 83, the other ends on the day before
    // day 0.
    EXPECT_FALSE(ganttBarGeometry(rowOf({day(90), day(120)}), window, {}, kWidth, kMonday).shown);
    EXPECT_FALSE(ganttBarGeometry(rowOf({day(-30), day(-1)}), window, {}, kWidth, kMonday).shown);

    // One day is about 14.29 px here, above the eight-pixel minimum, so the width stays as
    // calculated. At 300 px a day is only about 3.57 px and is raised to 8.
    const GanttBarGeometry oneDay = ganttBarGeometry(rowOf({day(20), day(20)}), window, {}, kWidth, kMonday);
    EXPECT_NEAR(oneDay.width, 1200.0 / 84, 1e-9);
    const GanttBarGeometry narrow = ganttBarGeometry(rowOf({day(20), day(20)}), window, {}, 300, kMonday);
    EXPECT_DOUBLE_EQ(narrow.width, 8.0);
    // On the last day just 3.57 px remain before the right edge. The room left wins over the
    // minimum, since an 8 px bar would run out of the window.
    const GanttBarGeometry lastDay = ganttBarGeometry(rowOf({day(83), day(83)}), window, {}, 300, kMonday);
    EXPECT_NEAR(lastDay.width, 300.0 / 84, 1e-9);
}

TEST(MasterProgrammeTimeline, VarianceTurnsIntoDaysAwayFromZeroAndAtLeastOne) {
    struct Case {
        int spanDays;
        int points;
        int days;
    };
    // Fractions move away from zero: 29 * 5 / 100 is 1.45 and gives 2, and the negative case
    // mirrors it with -2. One point on 19 days is 0.19 and still gives a full day, while zero
    // points stay at 0.
    const Case cases[] = {{99, -10, -10}, {19, 1, 1}, {19, -1, -1}, {0, 0, 0}, {9, 5, 1}, {29, 5, 2}, {29, -5, -2}};
    for (const Case& c : cases) {
        // The streamed values name the failing case, as all cases share this one line.
        EXPECT_EQ(ganttDayVariance(c.spanDays, c.points), c.days) << c.spanDays << " " << c.points;
    }
}

TEST(MasterProgrammeTimeline, BehindRowsPlaceTheBandFromTheProgressPointToToday) {
    const TimelineWindow window = TimelineWindow::fromStart(kMonday);
    // Counting both ends the row lasts 40 + 59 + 1 = 100 days, so one point of progress equals one
    // day. 40 actual against 50 projected is therefore ten points and ten days behind.
    const MasterProgrammeProjectRow row = rowOf({day(-40), day(59), 50, 40});
    const QDate today = day(20);
    const GanttBarGeometry bar = ganttBarGeometry(row, window, {}, kWidth, today);
    EXPECT_EQ(bar.variancePoints, -10);
    EXPECT_EQ(bar.varianceDays, -10);
    // This has to be an ASSERT: the lines below dereference the markers, and an EXPECT would carry
    // on with an empty optional.
    ASSERT_TRUE(bar.markers);
    EXPECT_NEAR(bar.markers->nowX, window.position(today, kWidth), 1e-9);
    // Today is day 20 and the variance is -10 days, which puts the progress point at day 10. The
    // band fills the ten days between them, about 142.86 px.
    EXPECT_NEAR(bar.markers->progressX, window.position(day(10), kWidth), 1e-9);
    EXPECT_NEAR(bar.markers->bandLeft, bar.markers->progressX, 1e-9);
    EXPECT_NEAR(bar.markers->bandWidth, 10 * kWidth / 84, 1e-9);
    // The progress text has to stay the last line of the tooltip, because the test takes whatever
    // follows the final line break.
    EXPECT_EQ(ganttBarToolTip(row, bar).split(QLatin1Char('\n')).last(),
              QStringLiteral("Progress: 50% projected | 40% actual | -10% (10 days behind)"));

    const GanttBarGeometry ahead = ganttBarGeometry(rowOf({day(0), day(19), 50, 51}), window, {}, kWidth, today);
    // The row passed here is still the one that is ten points behind, so the expected ending can
    // only come from the bar's own variance. It also checks the singular "day".
    EXPECT_TRUE(ganttBarToolTip(row, ahead).endsWith(QStringLiteral("+1% (1 day ahead)")));
}

TEST(MasterProgrammeTimeline, WithoutAReportTimeThereAreNoMarkersButTheNumbersStay) {
    const TimelineWindow window = TimelineWindow::fromStart(kMonday);
    // Both percentages are set and day 5 lies inside the bar, so the missing report time is the
    // only thing that can remove the markers.
    RowSpec spec{day(0), day(30), 50, 40};
    spec.reported = false;
    const MasterProgrammeProjectRow row = rowOf(spec);
    const GanttBarGeometry bar = ganttBarGeometry(row, window, {}, kWidth, day(5));
    EXPECT_FALSE(bar.markers);
    EXPECT_TRUE(ganttBarToolTip(row, bar).contains(QStringLiteral("50% projected | 40% actual")));

    // The reverse case: this row has a report time but no actual figure, and the tooltip then
    // replaces the whole progress text.
    const MasterProgrammeProjectRow noActual = rowOf({day(0), day(30), 50, std::nullopt});
    EXPECT_TRUE(ganttBarToolTip(noActual, ganttBarGeometry(noActual, window, {}, kWidth, day(5)))
                    .endsWith(QStringLiteral("Progress: No report issued")));
}

TEST(MasterProgrammeTimeline, CoverInViewGivesSegmentsAndJoinedNames) {
    const TimelineWindow window = TimelineWindow::fromStart(kMonday);
    // Cy's cover lies beyond both the row's end on day 55 and the window's end on day 83, so it
    // gives neither a segment nor a name.
    const QList<SiteManagerCoverPeriod> cover{{QStringLiteral("Ann"), day(0), day(13)},
                                              {QStringLiteral("Bob"), day(21), day(40)},
                                              {QStringLiteral("Ann"), day(41), day(50)},
                                              {QStringLiteral("Cy"), day(100), day(120)}};
    const MasterProgrammeProjectRow row = rowOf({day(-7), day(55)});
    const GanttBarGeometry bar = ganttBarGeometry(row, window, cover, kWidth, day(1));
    // Ann covers two separate periods but is named once, while each of her periods keeps its own
    // segment.
    EXPECT_EQ(bar.siteManagerLabel, QStringLiteral("Ann / Bob"));
    ASSERT_EQ(bar.segments.size(), 3);
    // Ann's days 0 to 13 are 14 days, or 200 px, and Bob starts at 21 * 1200 / 84 = 300 px. The
    // bar itself is clipped to start at 0.
    EXPECT_DOUBLE_EQ(bar.segments[0].x, 0.0);
    EXPECT_DOUBLE_EQ(bar.segments[0].width, 200.0);
    EXPECT_DOUBLE_EQ(bar.segments[1].x, 300.0);

    // Neither the project nor the cover list names anyone, so both the label and the tooltip use
    // the fallback text.
    const MasterProgrammeProjectRow nobody = rowOf({day(0), day(10)});
    const GanttBarGeometry unassigned = ganttBarGeometry(nobody, window, {}, kWidth, day(1));
    EXPECT_EQ(unassigned.siteManagerLabel, QStringLiteral("Not assigned"));
    EXPECT_TRUE(ganttBarToolTip(nobody, unassigned).contains(QStringLiteral("Site Manager: Not assigned")));
}

} // namespace CORVANE_UNIT_ID
} // namespace
