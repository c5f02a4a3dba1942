// The commercial weekly plan's figures for each kind of week (overrun, empty, unpriced, past,
// current, future), the team plan's booked days, the baseline totals, and the table as a user
// sees and taps it. "Today" is Wednesday 6 May 2026.
#include "features/labour/presentation/commercial_labour_weekly_plan/commercial_labour_weekly_plan.h"

#include "core/theme/text_scale.h"
#include "core/theme/corvane_theme.h"
#include "support/contrast.h"
#include "support/fake_clock.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTest>

#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace corvane::labour {
namespace {
namespace CORVANE_UNIT_ID {

using namespace Qt::Literals::StringLiterals;

// Costings, commercial weeks and baseline ends are all looked up by this id, so a fixture that
// wrote under another one would leave the figures with nothing to read.
const QString kStatement = u"fs-main"_s;
// All four dates are Mondays, as week keys are the week's first day. Against Wednesday 6 May 2026
// they fall two weeks back, in the current week, two weeks ahead and four weeks ahead. kOverrun is
// an overrun only where a test ends the baseline before it.
const QDate kPast(2026, 4, 20);
const QDate kThisWeek(2026, 5, 4);
const QDate kFuture(2026, 5, 18);
const QDate kOverrun(2026, 6, 1);

// At the default rate one operative day costs 8 × £20 = £160, the base of the sums below. The
// empty map gives the statement a commercial plan with no week in it.
LabourRolePlan joiner(double rate = 20) {
    LabourRolePlan role(u"role-joiner"_s, u"Joiner"_s);
    role.costings[kStatement] = {rate, 8, 0};
    role.commercialWeeks[kStatement] = {};
    return role;
}

// Budgets one week, replacing what the role held for it. The date goes in twice, as key and as
// value, and both come from the same argument so they cannot disagree. With the default days one
// operative costs 1 × 5 × 8 × £20 = £800.
void plan(LabourRolePlan& role, const QDate& week, int operatives, std::set<int> days = {1, 2, 3, 4, 5}) {
    role.commercialWeeks[kStatement][labourWeekKey(week)] = {week, operatives, std::move(days)};
}

// An entry costs hours × rate, so 40 hours at £20 is £800, exactly one planned operative's week.
// The source role id ties it to the role from joiner(). The id is made from the week, so two
// entries for one week would share it.
LabourActualEntry actual(const QDate& week, double hours, double rate) {
    LabourActualEntry entry;
    entry.id = u"entry-"_s + labourWeekKey(week);
    entry.statementId = kStatement;
    entry.weekStart = week;
    entry.tradeName = u"Joiner"_s;
    entry.operativeName = u"Sam"_s;
    entry.hours = hours;
    entry.hourlyRate = rate;
    entry.sourceRoleId = u"role-joiner"_s;
    return entry;
}

// Books an operative in the week of kPast, whatever the test, so a cell for another week has no
// booking to count. The default project matches the id the models are built with, and the
// operative's id doubles as the name.
team_sheet::TeamSheetAssignment booking(const QString& operative, std::set<int> days,
                                        const QString& job = u"Joiner"_s,
                                        const QString& project = u"site"_s) {
    team_sheet::TeamSheetAssignment::Values values;
    values.weekStart = kPast;
    values.projectId = project;
    values.operativeId = operative;
    values.operativeName = operative;
    values.jobDescription = job;
    values.days = std::move(days);
    return team_sheet::TeamSheetAssignment(values);
}

class CommercialLabourWeeklyPlanTest : public ::testing::Test {
protected:
    // Asks for a single week, so the first cell of the first role is the one wanted. The model
    // must hold exactly one role: the size check reports a mismatch but does not stop the front()
    // calls after it.
    CommercialPlanCell cellOf(const ProjectLabourModel& model, const QDate& week,
                              const QList<team_sheet::TeamSheetAssignment>& assignments = {}) {
        const CommercialLabourPlanFigures figures = commercialLabourPlanFigures(model, kStatement, {week}, assignments);
        EXPECT_EQ(figures.roles.size(), 1u);
        return figures.roles.front().cells.front();
    }

    // The figures are given no date for today, so this clock settles which weeks are past, current
    // or future. As a fixture member it is in place before a test body starts and lasts until the
    // body ends.
    corvane::testing::FakeClock m_clock{DateTime::parse(u"2026-05-06T10:00:00"_s).value()};
};

TEST_F(CommercialLabourWeeklyPlanTest, eachKindOfWeekReadsItsLinesAndTone) {
    struct Case {
        const char* name;
        // Changes a fresh model holding one unplanned joiner, so a case states just what sets it
        // apart.
        std::function<void(ProjectLabourModel&)> set;
        QDate week;
        QStringList lines;
        CommercialPlanTone tone;
    };
    const Case cases[] = {
        {"a future overrun week without a commercial entry",
         [](ProjectLabourModel& model) {
             // Ending the baseline at 18 May puts 1 June beyond it. The extension week then
             // forecasts 2 × 5 × 8 × £20 = £1,600 against a budget of nothing, which makes it over
             // budget although no actual has been recorded.
             model.commercialBaselineEnds[kStatement] = labourWeekKey(kFuture);
             model.roles[0].commercialExtensionWeeks[kStatement][labourWeekKey(kOverrun)] = {kOverrun, 2, {1, 2, 3, 4, 5}};
         },
         kOverrun,
         {u"2 operatives · overrun"_s, u"5 days · 10 person-days"_s, u"Original budget £0.00"_s, u"Booked 0 / 10 days"_s,
          u"Forecast £1,600.00"_s, u"Forecast over budget"_s},
         CommercialPlanTone::Red},
        {"one operative", [](ProjectLabourModel& model) { plan(model.roles[0], kFuture, 1); }, kFuture,
         {u"1 operative"_s, u"5 days · 5 person-days"_s, u"Budget £800.00"_s, u"Booked 0 / 5 days"_s, u"Forecast £800.00"_s,
          u"Forecast on budget"_s},
         CommercialPlanTone::Green},
        {"a week nobody planned", [](ProjectLabourModel&) {}, kFuture,
         {u"0 operatives"_s, u"5 days · 0 person-days"_s, u"Budget £0.00"_s, u"Booked 0 / 0 days"_s, u"Forecast £0.00"_s,
          u"Forecast on budget"_s},
         CommercialPlanTone::Green},
        {"operatives without a rate, whatever the actuals",
         [](ProjectLabourModel& model) {
             // Without a rate the ten planned person-days are worth £0, and the £200 of actuals
             // would read as overspent against that. The missing rate has to win, so the tone is
             // amber and not red.
             model.roles[0].costings[kStatement].hourlyRate = 0;
             plan(model.roles[0], kPast, 2);
             model.actualEntries.push_back(actual(kPast, 10, 20));
         },
         kPast,
         {u"2 operatives"_s, u"5 days · 10 person-days"_s, u"Budget £0.00"_s, u"Booked 0 / 10 days"_s, u"Actual £200.00"_s,
          u"Enter hours / rate"_s},
         CommercialPlanTone::Amber},
        {"a past week without actuals", [](ProjectLabourModel& model) { plan(model.roles[0], kPast, 1); }, kPast,
         {u"1 operative"_s, u"5 days · 5 person-days"_s, u"Budget £800.00"_s, u"Booked 0 / 5 days"_s, u"Actual £0.00"_s,
          u"Awaiting actuals"_s},
         CommercialPlanTone::Amber},
        {"a past week spent to its budget",
         [](ProjectLabourModel& model) {
             plan(model.roles[0], kPast, 1);
             // 40 hours × £20 = £800 meets the budget to the penny, which pins the boundary:
             // spending equal to the budget is still green.
             model.actualEntries.push_back(actual(kPast, 40, 20));
         },
         kPast,
         {u"1 operative"_s, u"5 days · 5 person-days"_s, u"Budget £800.00"_s, u"Booked 0 / 5 days"_s, u"Actual £800.00"_s,
          u"On budget"_s},
         CommercialPlanTone::Green},
        {"this week spent to its budget",
         [](ProjectLabourModel& model) {
             // The same £800 against £800 as in the past week, but the status differs because this
             // week has not ended: it reads as budget remaining, not as on budget.
             plan(model.roles[0], kThisWeek, 1);
             model.actualEntries.push_back(actual(kThisWeek, 40, 20));
         },
         kThisWeek,
         {u"1 operative"_s, u"5 days · 5 person-days"_s, u"Budget £800.00"_s, u"Booked 0 / 5 days"_s, u"Actual £800.00"_s,
          u"Budget remaining"_s},
         CommercialPlanTone::Green},
        {"a past week over its budget",
         [](ProjectLabourModel& model) {
             plan(model.roles[0], kPast, 1);
             // One hour more than planned, 41 × £20 = £820, is enough to turn the cell red.
             model.actualEntries.push_back(actual(kPast, 41, 20));
         },
         kPast,
         {u"1 operative"_s, u"5 days · 5 person-days"_s, u"Budget £800.00"_s, u"Booked 0 / 5 days"_s, u"Actual £820.00"_s,
          u"Over budget"_s},
         CommercialPlanTone::Red},
    };
    for (const Case& c : cases) {
        ProjectLabourModel model(u"site"_s, {joiner()});
        c.set(model);
        const CommercialPlanCell cell = cellOf(model, c.week);
        // Comparing the six lines as one list keeps their order under test and shows the whole
        // cell when one of them is wrong.
        EXPECT_EQ((QStringList{cell.operativesLine, cell.daysLine, cell.budgetLine, cell.bookedLine, cell.costLine,
                               cell.statusLine}),
                  c.lines)
            << c.name;
        EXPECT_EQ(cell.tone, c.tone) << c.name;
        // The key joins role id and week. The table gives its cell widgets object names of the
        // same form, which is how the tapping test finds one.
        EXPECT_EQ(cell.key, u"commercial-week-role-joiner-"_s + labourWeekKey(c.week)) << c.name;
    }
}

// A booked day is a distinct pair of operative and day. Two bookings of op-1 on day 1 count 1,
// while op-1 and op-2 on day 1 count 2. The trade is matched without regard to case or surrounding
// spaces, as " JOINER " shows.
TEST_F(CommercialLabourWeeklyPlanTest, bookedDaysCountEachOperativeOncePerDayOfTheRolesTrade) {
    struct Case {
        const char* name;
        int operatives;
        QList<team_sheet::TeamSheetAssignment> assignments;
        int booked;
        bool alert;
    };
    const Case cases[] = {
        {"one operative booked twice on the same day", 1,
         {booking(u"op-1"_s, {1}), booking(u"op-1"_s, {1}, u" JOINER "_s)}, 1, false},
        {"two operatives on the same day", 1, {booking(u"op-1"_s, {1}), booking(u"op-2"_s, {1})}, 2, false},
        {"more days than planned", 1,
         {booking(u"op-1"_s, {1, 2, 3, 4, 5}), booking(u"op-2"_s, {1})}, 6, true},
        {"exactly the planned days", 1, {booking(u"op-1"_s, {1, 2, 3, 4, 5})}, 5, false},
        {"another trade and another project do not count", 1,
         {booking(u"op-1"_s, {1}, u"Labourer"_s), booking(u"op-2"_s, {1}, u"Joiner"_s, u"other-site"_s)}, 0, false},
    };
    for (const Case& c : cases) {
        ProjectLabourModel model(u"site"_s, {joiner()});
        // One operative over the default five days plans 5 person-days. Booking 5 raises no alert
        // and booking 6 does, so the limit itself is allowed.
        plan(model.roles[0], kPast, c.operatives);
        const CommercialPlanCell cell = cellOf(model, kPast, c.assignments);
        EXPECT_EQ(cell.bookedDays, c.booked) << c.name;
        EXPECT_EQ(cell.bookedOverPlan, c.alert) << c.name;
    }
}

TEST_F(CommercialLabourWeeklyPlanTest, baselineTotalsAddCommercialBudgetsOnlyAndNoRolesShowZero) {
    ProjectLabourModel model(u"site"_s, {joiner()});
    LabourRolePlan labourer(u"role-labourer"_s, u"Labourer"_s);
    // £12.50 × 8 hours gives the £100.00 a day expected in the rates line. This role starts
    // without a commercial plan; plan() creates one when it writes the first week.
    labourer.costings[kStatement] = {12.5, 8, 0};
    model.roles.push_back(labourer);
    plan(model.roles[0], kFuture, 2);
    plan(model.roles[1], kFuture, 1, {1, 2});
    model.commercialBaselineEnds[kStatement] = labourWeekKey(kFuture);
    // These three operatives would add 3 × 5 × 8 × £20 = £2,400 if extension weeks counted as
    // budget. Both the week's baseline total and the role's total must leave them out.
    model.roles[0].commercialExtensionWeeks[kStatement][labourWeekKey(kOverrun)] = {kOverrun, 3, {1, 2, 3, 4, 5}};

    const CommercialLabourPlanFigures figures =
        commercialLabourPlanFigures(model, kStatement, {kFuture, kOverrun}, {});
    ASSERT_EQ(figures.weeks.size(), 2u);
    EXPECT_EQ(figures.weeks[0].baselineTotalText, u"£1,800.00"_s) << "2 × 5 × 8 × £20 + 1 × 2 × 8 × £12.50";
    EXPECT_EQ(figures.weeks[1].baselineTotalText, u"£0.00"_s) << "overrun labour only";
    EXPECT_EQ(figures.weeks[0].heading, u"W/C 18 May"_s);
    EXPECT_EQ(figures.weeks[0].year, u"2026"_s);
    EXPECT_EQ(figures.roles[0].totalBudgetLine, u"Total budget £1,600.00"_s) << "overrun weeks are no budget";
    EXPECT_EQ(figures.roles[1].ratesLine, u"£100.00/day · £12.50/hour"_s);

    // Without roles the weeks still come back, one for each date asked for, so the table can draw
    // its headings and a zero total.
    const CommercialLabourPlanFigures empty =
        commercialLabourPlanFigures(ProjectLabourModel(u"site"_s, {}), kStatement, {kPast, kFuture}, {});
    EXPECT_TRUE(empty.roles.empty());
    ASSERT_EQ(empty.weeks.size(), 2u);
    for (const CommercialPlanWeek& week : empty.weeks) {
        EXPECT_EQ(week.baselineTotalText, u"£0.00"_s);
    }
    EXPECT_EQ(commercialPlanMoney(-1234.5), u"-£1,234.50"_s);
}

// Collects labels at any depth, including those scrolled out of sight, so a week need not be in
// view for its texts to be found.
QStringList textsOf(QWidget* widget) {
    QStringList texts;
    for (const QLabel* label : widget->findChildren<QLabel*>()) {
        texts << label->text();
    }
    return texts;
}

TEST_F(CommercialLabourWeeklyPlanTest, theTableShowsFrozenRolesBesideScrollingWeeksAndOpensTheTappedWeek) {
    ProjectLabourModel model(u"site"_s, {joiner()});
    plan(model.roles[0], kFuture, 2);
    std::vector<QDate> weeks;
    // Twelve weeks from 20 April put kFuture at index 4, since 20 April plus 28 days is 18 May.
    for (int index = 0; index < 12; ++index) {
        weeks.push_back(kPast.addDays(7 * index));
    }
    // The three records sit outside the loop and gather the taps of all the scales, so one tap per
    // scale must leave three entries in each.
    std::vector<std::pair<QString, QDate>> opened;
    QStringList ratesOpened;
    int added = 0;
    for (const double scale : {1.0, 1.5, 3.0}) {
        // The scale is set before the table is built, so the table is constructed and laid out at
        // that size.
        setTextScaleFactor(scale);
        CommercialLabourWeeklyPlan::Actions actions;
        actions.editWeek = [&](const QString& roleId, const QDate& week) { opened.emplace_back(roleId, week); };
        actions.editRates = [&](const QString& roleId) { ratesOpened << roleId; };
        actions.addRole = [&] { ++added; };
        CommercialLabourWeeklyPlan table(model, kStatement, weeks, {}, actions);
        table.resize(1200, 600);
        table.show();
        QApplication::processEvents();
        // Row heights follow the text scale up to double and then stop: a cell is 164, 246 and 328
        // px high at 1.0, 1.5 and 3.0. The widths checked here stay the same at each scale.
        const double rows = std::min(scale, 2.0);
        auto* frozen = table.findChild<QWidget*>(u"commercial-labour-frozen-trades"_s);
        auto* area = table.findChild<QScrollArea*>(u"commercial-labour-weeks"_s);
        ASSERT_TRUE(frozen && area);
        EXPECT_EQ(frozen->width(), 280);
        EXPECT_GT(area->widget()->width(), area->viewport()->width()) << "twelve weeks of 204 px scroll sideways";
        auto* cell = table.findChild<QWidget*>(u"commercial-week-role-joiner-2026-05-18"_s);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->width(), 204);
        EXPECT_EQ(cell->height(), qRound(164 * rows)) << scale;
        EXPECT_EQ(table.findChild<QWidget*>(u"commercialPlanFrozenHeader"_s)->height(), qRound(64 * rows)) << scale;
        const QStringList texts = textsOf(&table);
        for (const QString& shown : {u"IN-HOUSE LABOUR"_s, u"BASELINE TOTAL"_s, u"Joiner"_s, u"Total budget £1,600.00"_s,
                                     u"£160.00/day · £20.00/hour"_s, u"W/C 18 May"_s, u"2 operatives"_s}) {
            EXPECT_TRUE(texts.contains(shown)) << shown.toStdString();
        }
        if (scale == 1.5) {
            corvane::testing::saveScreenshot(&table, u"commercial_labour_weekly_plan_scale_150"_s);
        }
        // Four columns of 204 px come before this one, so it begins at about 816 px and runs past
        // the edge of the area left beside the 280 px frozen column. It is scrolled into view
        // before it is tapped.
        area->ensureWidgetVisible(cell);
        QApplication::processEvents();
        QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseClick(table.findChild<QWidget*>(u"commercialPlanEditRates-role-joiner"_s), Qt::LeftButton);
        QTest::mouseClick(table.findChild<QWidget*>(u"commercialPlanAddRole"_s), Qt::LeftButton);
    }
    // The factor belongs to no single table and would carry over into later tests if it were not
    // put back.
    setTextScaleFactor(1);
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], std::make_pair(u"role-joiner"_s, kFuture));
    EXPECT_EQ(ratesOpened, (QStringList{u"role-joiner"_s, u"role-joiner"_s, u"role-joiner"_s}));
    EXPECT_EQ(added, 3);
}

// In the dark portal the role's white block keeps its rate button readable, not pale as if off.
TEST_F(CommercialLabourWeeklyPlanTest, theRateButtonReadsOnItsWhiteBlockInTheDarkPortal) {
    ProjectLabourModel model(u"site"_s, {joiner()});
    plan(model.roles[0], kFuture, 2);
    QWidget host;
    // The theme goes on the host before the table is made as its child, so the table is built
    // inside a dark parent. No actions are passed because nothing is tapped here.
    CorvaneTheme::apply(&host, CorvaneTheme::dark());
    auto* layout = new QVBoxLayout(&host);
    auto* table = new CommercialLabourWeeklyPlan(model, kStatement, {kPast, kFuture}, {}, {}, &host);
    layout->addWidget(table);
    host.resize(1200, 600);
    host.show();
    QApplication::processEvents();
    auto* rates = table->findChild<QWidget*>(u"commercialPlanEditRates-role-joiner"_s);
    ASSERT_NE(rates, nullptr);
    // A disabled button may be pale by design, so the contrast check means something only once the
    // button is known to be enabled.
    EXPECT_TRUE(rates->isEnabled());
    EXPECT_EQ(corvane::testing::unreadableTexts(rates, u"commercial_labour_weekly_plan_dark"_s), "");
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::labour
