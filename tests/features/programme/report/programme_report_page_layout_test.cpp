/*
 * Checks how the programme is laid out on paper and which rows reach it. A page format, turned to
 * its orientation, gives the timeline width and row counts; the row counts then split the rows
 * into pages. Separate functions choose the rows in the print range, the dates the timeline spans
 * and the rows of the focus lists. Dates are passed in rather than read from the clock, so the
 * results do not depend on the day of the run.
 */
#include "features/programme/report/programme_report_options.h"
#include "features/programme/report/programme_report_page_metrics.h"
#include "features/programme/report/programme_report_rows.h"

#include "programme_report_fixtures.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;
using corvane::testing::programmeReportOptions;
using corvane::testing::programmeRow;

namespace {
namespace CORVANE_UNIT_ID {

// One paper size and orientation with the layout expected from it. The first page may hold fewer
// rows than later ones, so the two counts are kept apart.
struct PageRowsCase {
    ProgrammePageSize size;
    ProgrammePageOrientation orientation;
    double timelineWidth;
    int firstPageRows;
    int otherPageRows;
};

TEST(ProgrammePageMetrics, EachSizeAndOrientationGivesItsTimelineAndRowCounts) {
    // The page width less the timeline is the same in both orientations of a size: 618 points on
    // A1, as 1683.78 - 1065.78 and 2383.94 - 1765.94 both show. A change to a column or margin
    // therefore moves both widths of that size.
    const PageRowsCase cases[] = {
        {ProgrammePageSize::a4, ProgrammePageOrientation::portrait, 225.28, 33, 34},
        {ProgrammePageSize::a4, ProgrammePageOrientation::landscape, 471.89, 16, 18},
        {ProgrammePageSize::a3, ProgrammePageOrientation::portrait, 370.89, 46, 46},
        {ProgrammePageSize::a3, ProgrammePageOrientation::landscape, 719.55, 27, 31},
        {ProgrammePageSize::a1, ProgrammePageOrientation::portrait, 1065.78, 64, 64},
        {ProgrammePageSize::a1, ProgrammePageOrientation::landscape, 1765.94, 57, 59},
    };
    for (const PageRowsCase& page : cases) {
        // The orientation must be applied first, because the metrics are worked out from the width
        // and height they are given.
        const auto format = page.orientation.apply(programmePageFormat(page.size));
        const auto metrics = ProgrammePageMetrics::forFormat(format);
        SCOPED_TRACE(programmePageSizeLabel(page.size).toStdString() + (metrics.isPortrait() ? " portrait" : " landscape"));
        EXPECT_NEAR(metrics.timelineWidth, page.timelineWidth, 0.01);
        EXPECT_EQ(metrics.firstPageRows, page.firstPageRows);
        EXPECT_EQ(metrics.otherPageRows, page.otherPageRows);
    }
}

TEST(ProgrammePageMetrics, A1IsMarginFreeAndOrientationTurnsIt) {
    const pdf::PageFormat a1 = programmePageFormat(ProgrammePageSize::a1);
    EXPECT_NEAR(a1.width, 1683.78, 0.01);
    EXPECT_NEAR(a1.height, 2383.94, 0.01);
    EXPECT_EQ(a1.marginLeft + a1.marginTop + a1.marginRight + a1.marginBottom, 0);
    const pdf::PageFormat landscape = ProgrammePageOrientation(ProgrammePageOrientation::landscape).apply(a1);
    EXPECT_GT(landscape.width, landscape.height);
    // Applying an orientation the page already has changes nothing, so this is not a plain swap of
    // width and height.
    EXPECT_EQ(ProgrammePageOrientation(ProgrammePageOrientation::landscape).apply(landscape), landscape);
    EXPECT_EQ(ProgrammePageOrientation(ProgrammePageOrientation::portrait).apply(landscape), a1);
}

TEST(ProgrammePageMetrics, HiddenColumnsWidenTheTimeline) {
    const auto metrics = ProgrammePageMetrics::forFormat(programmePageFormat(ProgrammePageSize::a3).landscape());
    ProgrammeReportOptions options = programmeReportOptions();
    options.showStartColumn = false;
    options.showFinishColumn = false;
    // The two date columns are 46 points each, and the timeline takes over their room: 719.55 + 92
    // = 811.55.
    EXPECT_NEAR(metrics.timelineWidthFor(options), 811.55, 0.01);
    // What remains is the task column, the duration and two progress columns, 331 points. With the
    // timeline that is 1142.55, the same total as when every column is shown.
    EXPECT_NEAR(metrics.tableColumnsWidthFor(options), 205 + 50 + 2 * 38, 0.01);
}

TEST(ProgrammePageChunks, RowsFillTheFirstPageThenLaterPages) {
    const auto metrics = ProgrammePageMetrics::forFormat(programmePageFormat(ProgrammePageSize::a3).landscape());
    QList<programme::ProgrammeTask> rows;
    for (int i = 0; i < 60; ++i)
        rows.append(programmeRow(QString::number(i)));
    const auto pages = programmePageChunks(rows, metrics);
    // 60 rows are 27 on the first page, 31 on the second and 2 on the last.
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(pages[0].size(), 27);
    EXPECT_EQ(pages[1].size(), 31);
    EXPECT_EQ(pages[2].size(), 2);
    // The ids count from 0, so the second page opens with "27": no row is lost or repeated at the
    // break.
    EXPECT_EQ(pages[1].front().id, QStringLiteral("27"));

    const auto empty = programmePageChunks({}, metrics);
    // No rows still give one empty page, so callers can take the first page without a check.
    ASSERT_EQ(empty.size(), 1);
    EXPECT_TRUE(empty.front().isEmpty());
}

TEST(ProgrammeTasksInRange, PrintRangeAndCompletedRowsDecideWhatIsPrinted) {
    ProgrammeReportOptions options = programmeReportOptions();
    options.printStartDate = QDate(2026, 3, 1);
    options.printEndDate = QDate(2026, 3, 31);
    // The first two rows share a single day with the range, which is enough to keep them. An
    // undated row cannot be placed outside the range, so it is kept as well.
    const QList<programme::ProgrammeTask> rows{
        programmeRow("overlaps start", QDate(2026, 2, 20), QDate(2026, 3, 1)),
        programmeRow("overlaps end", QDate(2026, 3, 31), QDate(2026, 4, 10)),
        programmeRow("before", QDate(2026, 2, 1), QDate(2026, 2, 28)),
        programmeRow("undated"),
        programmeRow("done task", QDate(2026, 3, 2), QDate(2026, 3, 3), 100),
        programmeRow("done section", QDate(2026, 3, 2), QDate(2026, 3, 3), 100, "section"),
    };
    const auto ids = [](const QList<programme::ProgrammeTask>& kept) {
        QStringList names;
        for (const auto& row : kept)
            names.append(row.id);
        return names;
    };
    EXPECT_EQ(ids(programmeTasksInRange(rows, options)),
              QStringList({"overlaps start", "overlaps end", "undated", "done task", "done section"}));
    // This drops the finished task but keeps the finished section.
    options.hideCompletedTasks = true;
    EXPECT_EQ(ids(programmeTasksInRange(rows, options)),
              QStringList({"overlaps start", "overlaps end", "undated", "done section"}));
}

TEST(ProgrammeDateWindow, PrintRangeElseRowSpanElseFourWeeksFromNow) {
    const DateTime now = DateTime::fromDate(QDate(2026, 6, 10));
    ProgrammeReportOptions options = programmeReportOptions();
    const QList<programme::ProgrammeTask> dated{programmeRow("a", QDate(2026, 3, 4), QDate(2026, 3, 9)),
                                                programmeRow("b", QDate(2026, 3, 1), QDate(2026, 3, 5)),
                                                programmeRow("undated")};
    auto window = programmeDateWindow(dated, options, now);
    // The start comes from row "b" and the end from row "a": the window is the earliest start and
    // the latest end, not the dates of one row.
    EXPECT_EQ(window.first, QDate(2026, 3, 1));
    EXPECT_EQ(window.last, QDate(2026, 3, 9));

    window = programmeDateWindow({programmeRow("undated")}, options, now);
    EXPECT_EQ(window.first, QDate(2026, 6, 10));
    // 28 days after 10 June.
    EXPECT_EQ(window.last, QDate(2026, 7, 8));

    options.printStartDate = QDate(2026, 2, 1);
    options.printEndDate = QDate(2026, 2, 2);
    // The print range wins over the rows even though none of them falls inside it.
    window = programmeDateWindow(dated, options, now);
    EXPECT_EQ(window.first, QDate(2026, 2, 1));
    EXPECT_EQ(window.last, QDate(2026, 2, 2));
}

TEST(ProgrammeFocus, OpenRowsFallIntoPastDueLiveAndNextWeek) {
    const QDate today(2026, 5, 12);
    // The rows sit on the edges of the lists: 99% is still open and 100% is not, a start today is
    // live, a start in 7 days is next week's and one in 8 days is in no list. The late section is
    // left out as well.
    const QList<programme::ProgrammeTask> rows{
        programmeRow("late 99", today.addDays(-5), today.addDays(-1), 99),
        programmeRow("late done", today.addDays(-5), today.addDays(-1), 100),
        programmeRow("later end live", today.addDays(-3), today.addDays(9)),
        programmeRow("starts today", today, today.addDays(2)),
        programmeRow("in 7 days", today.addDays(7), today.addDays(9)),
        programmeRow("in 8 days", today.addDays(8), today.addDays(9)),
        programmeRow("late earlier", today.addDays(-9), today.addDays(-4)),
        programmeRow("late section", today.addDays(-9), today.addDays(-4), 0, "section"),
    };
    const ProgrammeFocus focus = programmeFocus(rows, today);
    const auto ids = [](const QList<programme::ProgrammeTask>& list) {
        QStringList names;
        for (const auto& row : list)
            names.append(row.id);
        return names;
    };
    EXPECT_EQ(ids(focus.pastDue), QStringList({"late earlier", "late 99"}));
    // The row that ends sooner comes first although it starts later and stands later in the input,
    // so the list is ordered by end date.
    EXPECT_EQ(ids(focus.liveNow), QStringList({"starts today", "later end live"}));
    EXPECT_EQ(ids(focus.nextSevenDays), QStringList({"in 7 days"}));
}

} // namespace CORVANE_UNIT_ID
} // namespace
