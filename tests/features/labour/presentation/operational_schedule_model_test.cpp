// What the operational labour schedule shows, read from its table model and figures: weekday
// texts, an empty model, and one planned week.
#include "features/labour/presentation/operational_labour_schedule/operational_days_text.h"
#include "features/labour/presentation/operational_labour_schedule/operational_schedule_model.h"

#include <gtest/gtest.h>

namespace corvane::labour {
namespace {
namespace CORVANE_UNIT_ID {

using namespace Qt::Literals::StringLiterals;

// Takes ISO text such as "2024-03-04"; text that does not parse gives an invalid QDate rather than
// an error.
QDate day(const char* iso) {
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

TEST(OperationalDaysText, namesTheThreeRunsAndSpellsOtherDaysAsInitials) {
    // Days are numbered from 1 for Monday to 7 for Sunday. The set sorts them, so {5, 1, 3} still
    // reads M · W · F. Tuesday and Thursday share the initial T, and Saturday and Sunday share S,
    // so the text alone does not identify a day.
    const struct {
        const char* name;
        std::set<int> days;
        QString shown;
    } cases[] = {
        {"Tuesday and Thursday", {2, 4}, u"T · T"_s},
        {"Monday, Wednesday and Friday", {5, 1, 3}, u"M · W · F"_s},
        {"the weekend", {6, 7}, u"S · S"_s},
        {"every day", {1, 2, 3, 4, 5, 6, 7}, u"MON–SUN"_s},
        {"Monday to Saturday", {1, 2, 3, 4, 5, 6}, u"MON–SAT"_s},
        {"Monday to Friday", {1, 2, 3, 4, 5}, u"MON–FRI"_s},
        {"Tuesday to Saturday is no named run", {2, 3, 4, 5, 6}, u"T · W · T · F · S"_s},
        {"no day", {}, QString()},
    };
    // The case name is added to a failure, because the loop reports the same source line for each
    // case.
    for (const auto& c : cases) {
        EXPECT_EQ(daysText(c.days), c.shown) << c.name;
    }
}

TEST(OperationalScheduleModel, aModelWithoutLabourTypesCountsOnlyTheWeeksAndTheirWorkingDays) {
    LabourProgrammeCalendar calendar;
    // Only the first of the two weeks gets an entry, so the sum below covers both a week the
    // calendar knows, with 6 days, and one it lacks, with 5.
    calendar.workingDaysByWeek[day("2024-03-04")] = {1, 2, 3, 4, 5, 6};
    const std::vector<QDate> weeks = {day("2024-03-04"), day("2024-03-11")};
    const ProjectLabourModel model(u"p"_s, {});

    const OperationalScheduleFigures figures = operationalScheduleFigures(model, calendar, weeks);
    EXPECT_EQ(figures.labourTypes, 0);
    EXPECT_EQ(figures.labourWeeks, 2);
    EXPECT_EQ(figures.plannedWorkingDays, 6 + 5) << "the week the calendar lacks counts Monday to Friday";
    EXPECT_EQ(figures.operativeDays, 0);
    EXPECT_EQ(figures.weekendDays, 0);

    OperationalScheduleTableModel table;
    table.setSchedule(model.roles, weeks);
    EXPECT_EQ(table.rowCount(), 0);
    // One column for the labour type comes before the two weeks, so week i sits in column i + 1.
    // The columns exist even with no rows.
    ASSERT_EQ(table.columnCount(), 3);
    EXPECT_EQ(table.headerData(0, Qt::Horizontal).toString(), u"LABOUR TYPE"_s);
    EXPECT_EQ(table.headerData(1, Qt::Horizontal).toString(), u"W/C 4 Mar"_s);
    EXPECT_EQ(table.headerData(2, Qt::Horizontal, OperationalScheduleTableModel::YearRole).toString(),
              u"2024"_s);
    // The period ends on the Sunday of the last week: 11 March plus 6 days is 17 March. With no
    // weeks there is no period, and the text is empty.
    EXPECT_EQ(operationalSchedulePeriod(weeks), u"4 Mar 2024 to 17 Mar 2024"_s);
    EXPECT_EQ(operationalSchedulePeriod({}), QString());
}

TEST(OperationalScheduleModel, threeOperativesMondayToSaturdayShowInTheirCellAndCountEighteenDays) {
    LabourRolePlan joiner(u"joiner"_s, u"Joiner"_s);
    joiner.weeks[u"2024-03-11"_s] = LabourWeekPlan{day("2024-03-11"), 3, {1, 2, 3, 4, 5, 6}};
    // A week outside the shown ones still counts in the role's and the view's operative days.
    joiner.weeks[u"2024-06-03"_s] = LabourWeekPlan{day("2024-06-03"), 1, {6, 7}};
    // The Labourer has no weeks at all but still takes a row and counts as a labour type.
    const ProjectLabourModel model(u"p"_s, {joiner, LabourRolePlan(u"labourer"_s, u"Labourer"_s)});
    const std::vector<QDate> weeks = {day("2024-03-04"), day("2024-03-11")};

    OperationalScheduleTableModel table;
    table.setSchedule(model.roles, weeks);
    ASSERT_EQ(table.rowCount(), 2);
    // Row 0 is the Joiner, and column 2 is the second week, after the label column and the week of
    // 4 March.
    const QModelIndex planned = table.index(0, 2);
    EXPECT_EQ(table.data(planned).toString(), u"3"_s);
    EXPECT_EQ(table.data(planned, OperationalScheduleTableModel::QuantityRole).toInt(), 3);
    EXPECT_EQ(table.data(planned, OperationalScheduleTableModel::DaysTextRole).toString(), u"MON–SAT"_s);
    EXPECT_EQ(table.data(planned, OperationalScheduleTableModel::WeekStartRole).toDate(), day("2024-03-11"));
    // The same role in a week without a plan: the cell shows no text instead of "0", while its
    // quantity reads as 0.
    const QModelIndex empty = table.index(0, 1);
    EXPECT_EQ(table.data(empty).toString(), QString());
    EXPECT_EQ(table.data(empty, OperationalScheduleTableModel::QuantityRole).toInt(), 0);
    EXPECT_EQ(table.data(empty, OperationalScheduleTableModel::DaysTextRole).toString(), u"MON–FRI"_s)
        << "an unplanned week reads as Monday to Friday";
    EXPECT_EQ(table.data(table.index(0, 0)).toString(), u"Joiner"_s);
    // 3 operatives for 6 days make 18, and 1 operative for 2 days in June adds 2, giving 20
    // although June has no column.
    EXPECT_EQ(table.data(table.index(0, 0), OperationalScheduleTableModel::OperativeDaysTextRole).toString(),
              u"20 operative days"_s);
    EXPECT_EQ(table.data(table.index(1, 0), OperationalScheduleTableModel::OperativeDaysTextRole).toString(),
              u"0 operative days"_s);

    const OperationalScheduleFigures figures =
        operationalScheduleFigures(model, LabourProgrammeCalendar{}, weeks);
    EXPECT_EQ(figures.labourTypes, 2);
    EXPECT_EQ(figures.operativeDays, 18 + 2);
    // Weekend days are counted per operative: 3 on the one planned Saturday, plus 1 operative on
    // both days of the June weekend.
    EXPECT_EQ(figures.weekendDays, 3 + 2);
    // Working days are counted per shown week and not per operative. The calendar is empty, so the
    // unplanned first week falls back to 5 days and the second takes the 6 its role plans; the
    // June week adds nothing here.
    EXPECT_EQ(figures.plannedWorkingDays, 5 + 6) << "the planned week works the days its roles plan";
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::labour
