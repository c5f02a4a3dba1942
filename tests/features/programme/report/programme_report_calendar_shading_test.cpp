/*
 * Checks the two kinds of calendar shading: the fill of a single day, chosen from its date and the
 * options, and the blocks that cover shut-down periods across the rows. A day without a fill is an
 * ordinary working day, told apart from a coloured one by an empty optional.
 */
#include "features/programme/report/programme_report_calendar_shading.h"

#include "programme_report_fixtures.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;
using corvane::testing::programmeReportOptions;

namespace {
namespace CORVANE_UNIT_ID {

TEST(ProgrammeCalendarShading, ExtraWorkingDaysThenBankHolidaysThenTheWorkingWeek) {
    const QDate monday(2026, 3, 2);
    const QDate saturday(2026, 3, 7);
    const QDate sunday(2026, 3, 8);
    const QDate christmas(2026, 12, 25);
    ProgrammeReportOptions options = programmeReportOptions();
    // Christmas Day keeps its holiday fill below even with bank holidays worked.
    options.workBankHolidays = true;
    // This is a Saturday, so its green fill shows that an extra working date is looked at before
    // the working week.
    options.extraWorkingDates = {QDate(2026, 3, 14)};
    struct Case {
        int workingWeekDays;
        QDate date;
        std::optional<QString> fill;
    };
    const Case cases[] = {
        {5, monday, std::nullopt},
        {5, saturday, QStringLiteral("#F3F6FA")},
        {5, QDate(2026, 3, 14), QStringLiteral("#E4FCEF")},
        {5, christmas, QStringLiteral("#FFF3D7")},
        {6, saturday, std::nullopt},
        {6, sunday, QStringLiteral("#F3F6FA")},
        {7, sunday, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        options.workingWeekDays = c.workingWeekDays;
        EXPECT_EQ(programmeCalendarDayFill(c.date, options), c.fill);
    }
}

TEST(ProgrammeCalendarShading, ShutDownBlocksCoverTheirDaysOverEveryRow) {
    const QDate first(2026, 3, 1);
    const QDate last(2026, 3, 10);
    const QList<programme::ProgrammeNonWorkingPeriod> periods{
        {QDate(2026, 2, 1), QDate(2026, 4, 1), "Shutdown"},
        {QDate(2026, 5, 1), QDate(2026, 5, 2), "Outside"},
        {QDate(2026, 3, 9), QDate(2026, 3, 20), "Late"},
    };
    // Ten days over 100 points make 10 points a day, and three rows of 18.5 make 55.5. The period
    // in May misses the window and gives no block.
    const auto blocks = programmeNonWorkingBlocks(first, last, periods, 3, 100, 50, 18.5);
    ASSERT_EQ(blocks.size(), 2);
    EXPECT_EQ(blocks[0].area, QRectF(50, 0, 100, 55.5));
    EXPECT_EQ(blocks[0].gridLines.size(), 10 + 4);
    // Grid lines leave out the left offset of 50 that the area carries. The first ends at 9.65 +
    // 0.35 = 10, the first day's right edge; day lines come before row lines.
    EXPECT_EQ(blocks[0].gridLines[0], QRectF(9.65, 0, 0.35, 55.5));
    EXPECT_EQ(blocks[0].gridLines.last(), QRectF(0, 55.15, 100, 0.35));
    // Cut to 9 and 10 March: eight days in, 50 + 8 * 10 = 130, and two days wide.
    EXPECT_EQ(blocks[1].area, QRectF(130, 0, 20, 55.5));
    EXPECT_TRUE(programmeNonWorkingBlocks(first, last, periods, 0, 100, 50, 18.5).isEmpty());
}

} // namespace CORVANE_UNIT_ID
} // namespace
