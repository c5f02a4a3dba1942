// The commercial labour view as its surveyor uses it, against the local backend: the actual
// labour log and its week choice, the costs and forecast, the extra future labour, the statement
// row, the proposed additional weeks and switching statements. "Today" is Wednesday 6 May 2026.
#include "commercial_labour_test_page.h"

#include "core/theme/text_scale.h"
#include "features/cvr/domain/cvr_record.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

namespace corvane::labour::testing {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;
using corvane::testing::saveScreenshot;
using corvane::testing::saveScreenshotOver;
using corvane::testing::waitFor;

// Both dates are Mondays, as week keys need; the past week lies two weeks before the current one,
// so the log has a gap between them.
const QDate kThisWeek(2026, 5, 4);
const QDate kPastWeek(2026, 4, 20);

// Gives an empty text when the dialog has no week label, so a missing picker fails the comparison
// instead of crashing the test.
QString weekShownIn(QDialog* dialog) {
    auto* label = dialog->findChild<QLabel*>(u"labourWeekPickerWeek"_s);
    return label ? label->text() : QString();
}

// Google Test builds a new fixture for each test, so no log, plan or week choice carries over. A
// test prepares its seed first and then hands it to open().
class CommercialLabourControlTest : public ::testing::Test {
protected:
    CommercialLabourTestPage m_page;
};

TEST_F(CommercialLabourControlTest, anEmptyLogOffersThisWeekAndAddsOnTheWeekShown) {
    m_page.open();
    EXPECT_EQ(m_page.summary(), u"0 entries · £0.00"_s);
    // The current week is offered although nothing is logged in it, and the choice starts there.
    EXPECT_EQ(m_page.weekOptions(), (QStringList{u"4 May 2026 · This week"_s, u"All weeks"_s}));
    EXPECT_TRUE(m_page.texts().contains(u"No actual labour is logged for the selected week."_s));
    saveScreenshot(m_page.window(), u"commercial_labour_control_1600"_s);

    m_page.click(u"commercialAddActualLabour"_s);
    QDialog* dialog = shownDialog(u"actualLabourDialog"_s);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->width(), 620);
    EXPECT_EQ(dialog->findChild<QLabel*>(u"actualLabourTitle"_s)->text(), u"Add actual labour"_s);
    EXPECT_EQ(weekShownIn(dialog), u"4 May 2026"_s);
    EXPECT_FALSE(dialog->findChild<QWidget*>(u"actualLabourAgency"_s)->isVisibleTo(dialog)) << "no agency switch for new labour";
    saveScreenshotOver(m_page.window(), dialog, u"commercial_labour_actual_dialog"_s);
    clickIn(dialog, u"actualLabourCancel"_s);
    // The same dialog name is looked up again further down, so the first one has to be gone before
    // the next click.
    ASSERT_TRUE(waitFor([&] { return !dialog->isVisible(); }));

    m_page.choose(u"commercialActualWeekChoice"_s, u"All weeks"_s);
    // All weeks is held as no key at all, which the editor must then replace with a real week.
    EXPECT_FALSE(m_page.controller().actualWeekKey().has_value());
    EXPECT_EQ(m_page.summary(), u"0 entries · £0.00"_s);
    EXPECT_TRUE(m_page.texts().contains(u"No actual labour is logged for the selected week."_s));
    m_page.click(u"commercialAddActualLabour"_s);
    dialog = shownDialog(u"actualLabourDialog"_s);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(weekShownIn(dialog), u"4 May 2026"_s) << "all weeks shown: the editor starts on this week";
    clickIn(dialog, u"actualLabourCancel"_s);
    // Both dialogs were cancelled, so neither may have left an entry behind.
    EXPECT_TRUE(m_page.model().actualEntries.empty());
}

// 7.5 hours at 18.333 come to 137.4975, shown as £137.50. The rate appears as £18.33, but the cost
// is worked out from the full rate: 7.5 × 18.33 would give £137.48.
TEST_F(CommercialLabourControlTest, theLogSumsTheWeekShownWhileCostsToDateCountEveryWeek) {
    CommercialLabourSeed seed;
    seed.model.actualEntries = {actualEntry(u"e-past"_s, kPastWeek, 7.5, 18.333), actualEntry(u"e-now"_s, kThisWeek, 7.5, 18.333)};
    m_page.open(seed);
    EXPECT_EQ(m_page.weekOptions(), (QStringList{u"4 May 2026 · This week"_s, u"20 Apr 2026"_s, u"All weeks"_s}));
    EXPECT_EQ(m_page.summary(), u"1 entry · £137.50"_s);
    ASSERT_EQ(m_page.control().figures().actualRows.size(), 1u);
    EXPECT_EQ(m_page.control().figures().actualRows[0].cells,
              (QStringList{u"4 May 2026"_s, u"Joiner"_s, u"Sam"_s, u"Direct labour"_s, u"7.50"_s, u"£18.33"_s, u"£137.50"_s}));
    // The summary beside the log covers one week, while this figure already includes the entry of
    // 20 April: 137.50 + 137.50.
    EXPECT_EQ(m_page.metric(u"commercialMetricCostsToDate"_s), u"£275.00"_s);

    m_page.choose(u"commercialActualWeekChoice"_s, u"All weeks"_s);
    EXPECT_EQ(m_page.summary(), u"2 entries · £275.00"_s);
    EXPECT_EQ(m_page.control().figures().actualRows[0].entryId, u"e-now"_s) << "newest week first";
    EXPECT_EQ(m_page.metric(u"commercialMetricCostsToDate"_s), u"£275.00"_s);

    m_page.choose(u"commercialActualWeekChoice"_s, u"20 Apr 2026"_s);
    EXPECT_EQ(m_page.summary(), u"1 entry · £137.50"_s);
    EXPECT_EQ(m_page.metric(u"commercialMetricCostsToDate"_s), u"£275.00"_s) << "the week choice moves no cost";
    m_page.click(u"commercialAddActualLabour"_s);
    QDialog* dialog = shownDialog(u"actualLabourDialog"_s);
    ASSERT_TRUE(dialog);
    // With a past week chosen, a new entry starts on that week and not on the current one.
    EXPECT_EQ(weekShownIn(dialog), u"20 April 2026"_s);
    clickIn(dialog, u"actualLabourCancel"_s);
}

// The past week is offered because it holds an entry. When that entry goes, its option goes too,
// and the view has to fall back to a week that still exists in the list.
TEST_F(CommercialLabourControlTest, deletingTheLastEntryOfAShownPastWeekShowsThisWeek) {
    CommercialLabourSeed seed;
    seed.model.actualEntries = {actualEntry(u"e-past"_s, kPastWeek, 7.5, 18.333)};
    m_page.open(seed);
    m_page.choose(u"commercialActualWeekChoice"_s, u"20 Apr 2026"_s);

    m_page.click(u"commercialDeleteActual-e-past"_s);
    QDialog* confirm = shownDialog(u"labourRemovalDialog"_s);
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->findChild<QLabel*>(u"labourRemovalMessage"_s)->text(), u"Remove Sam · Joiner · £137.50?"_s);
    saveScreenshotOver(m_page.window(), confirm, u"commercial_labour_delete_actual"_s);
    // Rejecting takes the path of a dialog closed without an answer, as opposed to the confirm
    // button used below.
    confirm->reject();
    ASSERT_TRUE(waitFor([&] { return !confirm->isVisible(); }));
    EXPECT_EQ(m_page.model().actualEntries.size(), 1u) << "a dismissed confirmation removes nothing";

    m_page.click(u"commercialDeleteActual-e-past"_s);
    confirm = shownDialog(u"labourRemovalDialog"_s);
    ASSERT_TRUE(confirm);
    clickIn(confirm, u"labourRemovalConfirm"_s);
    EXPECT_TRUE(m_page.model().actualEntries.empty());
    // The list is rebuilt from the entries that are left, so 20 April no longer appears.
    EXPECT_EQ(m_page.weekOptions(), (QStringList{u"4 May 2026 · This week"_s, u"All weeks"_s}));
    EXPECT_EQ(m_page.find<QComboBox>(u"commercialActualWeekChoice"_s)->currentText(), u"4 May 2026 · This week"_s);
    // The box shows this week while the controller still holds the key of 20 April. Code that
    // needs the week on screen cannot take it from this key alone.
    EXPECT_EQ(m_page.controller().actualWeekKey(), std::optional<QString>(u"2026-04-20"_s)) << "the choice itself stays";
    EXPECT_FALSE(m_page.controller().isSaved());
}

// Two operatives for five days at £160 a day make £1,600.00, which feeds the budget and the
// forecast alike. The table below the plan lists extra labour alone and so stays empty until an
// override is saved.
TEST_F(CommercialLabourControlTest, aPlannedWeekRaisesOnlyTheForecastWhileExtraLabourAddsARow) {
    CommercialLabourSeed seed;
    seed.model.roles[0].commercialWeeks[kTestStatement][u"2026-05-18"_s] = {QDate(2026, 5, 18), 2, {1, 2, 3, 4, 5}};
    m_page.open(seed);
    EXPECT_EQ(m_page.metric(u"commercialMetricFutureForecast"_s), u"£1,600.00"_s);
    EXPECT_EQ(m_page.metric(u"commercialMetricBudget"_s), u"£1,600.00"_s);
    EXPECT_TRUE(m_page.control().figures().forecastRows.empty());
    EXPECT_TRUE(m_page.texts().contains(
        u"No additional future labour has been added. The weekly plan above supplies the base forecast."_s));

    m_page.click(u"commercialAddFutureLabour"_s);
    QDialog* dialog = shownDialog(u"forecastLabourDialog"_s);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->findChild<QLabel*>(u"forecastLabourTitle"_s)->text(), u"Add extra forecast labour"_s);
    // Extra forecast labour starts on the week after the current one, unlike actual labour, which
    // starts on this week.
    EXPECT_EQ(weekShownIn(dialog), u"11 May 2026"_s);
    EXPECT_TRUE(dialog->findChild<QWidget*>(u"labourWeekPickerEdit"_s)) << "a new entry picks its week";
    saveScreenshotOver(m_page.window(), dialog, u"commercial_labour_forecast_dialog"_s);
    chooseIn(dialog, u"forecastLabourTrade"_s, u"Joiner"_s);
    typeInto(dialog, u"forecastLabourRate"_s, u"15"_s);
    clickIn(dialog, u"forecastLabourSave"_s);

    // Asserted because the row is read by index next. The number of operatives and the hours were
    // not typed, so 1 and 40 are the dialog's own values, and 40 × £15.00 gives £600.00.
    ASSERT_EQ(m_page.control().figures().forecastRows.size(), 1u);
    EXPECT_EQ(m_page.control().figures().forecastRows[0].cells,
              (QStringList{u"11 May 2026"_s, u"Joiner"_s, u"Manual override"_s, u"1"_s, u"40"_s, u"£15.00"_s, u"£600.00"_s}));
    // The base plan and the extra labour are added: £1,600.00 + £600.00.
    EXPECT_EQ(m_page.metric(u"commercialMetricFutureForecast"_s), u"£2,200.00"_s);
    EXPECT_EQ(m_page.find<QPushButton>(u"commercialDeleteForecast-0"_s)->toolTip(), u"Delete extra forecast"_s);
    ASSERT_EQ(m_page.model().forecastOverrides.size(), 1u);
    EXPECT_FALSE(m_page.model().forecastOverrides[0].sourceRoleId.has_value()) << "extra labour names no role";
    // The tooltip spells out the sum behind the figure; nothing is logged here, so the costs to
    // date are £0.00 and the final cost equals the future forecast.
    auto* tooltip = m_page.find<QWidget>(u"commercialMetricForecastFinal"_s);
    EXPECT_TRUE(tooltip->toolTip().contains(
        u"£0.00 costs to date + £2,200.00 future forecast = £2,200.00 forecast final cost. This is the labour value sent to "
        "the live CVR."_s));
}

// The row is tested alone, at the limit and one pixel below it.
TEST_F(CommercialLabourControlTest, theBudgetStandsBesideTheStatementChoiceFrom760Pixels) {
    CommercialStatementRow row(new QLabel(u"choice"_s), new QLabel(u"metric"_s));
    row.resize(760, 80);
    row.show();
    // Lets waiting layout events run before the arrangement is read; the same is needed after the
    // second resize.
    QApplication::processEvents();
    EXPECT_TRUE(row.metricBeside());
    row.resize(759, 80);
    QApplication::processEvents();
    EXPECT_FALSE(row.metricBeside());
}

// The statement's baseline ends on 25 May and the team plan has a week on 1 June, beyond that end.
// Such a week is not added to the commercial plan by itself but is put forward for a decision.
TEST_F(CommercialLabourControlTest, decliningTheOnlyProposalRemovesThePanel) {
    CommercialLabourSeed seed;
    seed.model.commercialBaselineEnds[kTestStatement] = u"2026-05-25"_s;
    seed.model.roles[0].weeks[u"2026-06-01"_s] = {QDate(2026, 6, 1), 2, {1, 2, 3, 4, 5}};
    m_page.open(seed);
    ASSERT_TRUE(m_page.find<QWidget>(u"commercialProposals"_s));
    ASSERT_EQ(m_page.control().figures().proposals.size(), 1u);
    EXPECT_EQ(m_page.control().figures().proposals[0].title, u"Joiner · w/c 1 Jun 2026"_s);
    // 2 × 5 operative days at £160 a day.
    EXPECT_EQ(m_page.control().figures().proposals[0].detail, u"2 operatives × 5 days · £1,600.00"_s);

    m_page.click(u"commercialProposalDecline-0"_s);
    QApplication::processEvents();
    // The panel is looked up again after the events have run, since the rebuild may have removed
    // it; both a missing panel and a hidden one satisfy the check.
    EXPECT_FALSE(m_page.find<QWidget>(u"commercialProposals"_s) &&
                 m_page.find<QWidget>(u"commercialProposals"_s)->isVisibleTo(m_page.window()));
    EXPECT_TRUE(m_page.control().figures().proposals.empty());
    // The refusal is recorded in the model, which leaves something to save.
    EXPECT_EQ(m_page.model().extensionReviews.size(), 1u);
    EXPECT_FALSE(m_page.controller().isSaved());
}

// Runs the editors in turn on one page: the rates, a cell of the plan, then a proposal. The edit
// of 18 May comes before the acceptance so that the budget has a known value for the last check.
TEST_F(CommercialLabourControlTest, thePlansCellsAndProposalsOpenThePagesWeekAndRatesEditors) {
    CommercialLabourSeed seed;
    seed.model.commercialBaselineEnds[kTestStatement] = u"2026-05-25"_s;
    seed.model.roles[0].weeks[u"2026-06-01"_s] = {QDate(2026, 6, 1), 2, {1, 2, 3, 4, 5}};
    m_page.open(seed);

    m_page.click(u"commercialPlanEditRates-role-joiner"_s);
    QDialog* rates = shownDialog(u"labourRatesDialog"_s);
    ASSERT_TRUE(rates);
    saveScreenshotOver(m_page.window(), rates, u"commercial_labour_rates_dialog"_s);
    rates->reject();
    ASSERT_TRUE(waitFor([&] { return !rates->isVisible(); }));

    // A cell is named after the role's id and the Monday of its week.
    auto* cell = m_page.find<QWidget>(u"commercial-week-role-joiner-2026-05-18"_s);
    ASSERT_TRUE(cell);
    auto* area = m_page.find<QScrollArea>(u"commercial-labour-weeks"_s);
    // The cell sits in a scroll area and is brought into view before the mouse click is sent to
    // it.
    area->ensureWidgetVisible(cell);
    QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(30, 30));
    QDialog* week = shownDialog(u"labourWeekDialog"_s);
    ASSERT_TRUE(week);
    saveScreenshotOver(m_page.window(), week, u"commercial_labour_week_dialog"_s);
    typeInto(week, u"labourWeekOperatives"_s, u"3"_s);
    clickIn(week, u"labourWeekSave"_s);
    // The save is waited for, and the loop ends when the week has reached the plan, so the lookup
    // on the next line finds it.
    ASSERT_TRUE(waitFor([&] { return m_page.model().roles[0].commercialPlan(kTestStatement).contains(u"2026-05-18"_s); }));
    EXPECT_EQ(m_page.model().roles[0].commercialPlan(kTestStatement).at(u"2026-05-18"_s).quantity, 3);
    // 3 operatives × 5 days at £160 a day. The £1,600.00 of the proposed week of 1 June is not
    // part of it.
    EXPECT_EQ(m_page.metric(u"commercialMetricBudget"_s), u"£2,400.00"_s);
    EXPECT_TRUE(m_page.texts().contains(u"3 operatives"_s));

    m_page.click(u"commercialProposalAccept-0"_s);
    week = shownDialog(u"labourWeekDialog"_s);
    ASSERT_TRUE(week);
    // The editor opens with the 2 operatives planned for 1 June, not with the 3 just saved for
    // another week.
    EXPECT_EQ(week->findChild<QLineEdit*>(u"labourWeekOperatives"_s)->text(), u"2"_s) << "the proposal's week";
    clickIn(week, u"labourWeekSave"_s);
    ASSERT_TRUE(waitFor([&] { return m_page.control().figures().proposals.empty(); }));
    // The accepted week is stored with the statement's extension weeks, apart from its commercial
    // plan; that separation keeps the budget at £2,400.00 below.
    EXPECT_NE(m_page.model().roles[0].extensionWeek(kTestStatement, u"2026-06-01"_s), nullptr);
    EXPECT_EQ(m_page.metric(u"commercialMetricBudget"_s), u"£2,400.00"_s) << "accepted weeks change the forecast only";
}

// Opening the page works on the first statement and leaves the second alone. The second gets its
// plan and its imported entry when it is chosen, which counts as an unsaved change.
TEST_F(CommercialLabourControlTest, choosingAStatementPreparesItsPlanAndImportsTheTeamPlan) {
    CommercialLabourSeed seed;
    seed.model.roles[0].costings[u"fs-b"_s] = {20, 8, 0};
    seed.model.roles[0].weeks[u"2026-05-18"_s] = {QDate(2026, 5, 18), 1, {1, 2, 3, 4, 5}};
    seed.statement = Json{{"financial_statements", Json::array({Json{{"id", "fs-a"}, {"name", "Main works"}},
                                                                 Json{{"id", "fs-b"}, {"name", "Variations"}}})}};
    // Answers for whichever site is asked about, so the assignment matches the page's own project.
    // It places one operative in the current week on Monday and Tuesday.
    seed.teamSheetAssignments = [](const QString& site) {
        return Json::array({Json{{"weekStart", "2026-05-04"},
                                 {"projectId", site.toStdString()},
                                 {"operativeId", "op-1"},
                                 {"operativeName", "Ali"},
                                 {"jobDescription", "Joiner"},
                                 {"days", Json::array({1, 2})},
                                 {"shift", "day"}}});
    };
    m_page.open(seed);
    EXPECT_EQ(m_page.controller().shownStatementId(), u"fs-a"_s);
    // Counts from the current model at each call, so the same helper serves before and after the
    // switch.
    const auto entriesOf = [&](const QString& statementId) {
        return std::count_if(m_page.model().actualEntries.cbegin(), m_page.model().actualEntries.cend(),
                             [&](const LabourActualEntry& entry) { return entry.statementId == statementId; });
    };
    EXPECT_EQ(entriesOf(u"fs-a"_s), 1) << "the first statement imports this week's allocation as it loads";
    EXPECT_EQ(entriesOf(u"fs-b"_s), 0);
    // Saved first, so that the unsaved state found after the switch can come from nothing but the
    // switch.
    corvane::testing::awaitTask(m_page.controller().save());
    ASSERT_TRUE(m_page.controller().isSaved());

    m_page.choose(u"commercialStatementChoice"_s, u"Variations"_s);
    EXPECT_EQ(m_page.controller().shownStatementId(), u"fs-b"_s);
    EXPECT_EQ(entriesOf(u"fs-b"_s), 1);
    EXPECT_TRUE(m_page.model().roles[0].commercialWeeks.contains(u"fs-b"_s)) << "the statement's plan is prepared";
    EXPECT_FALSE(m_page.controller().isSaved()) << "what the switch changed is saved";
    // The imported entry counts as an entry but adds no cost.
    EXPECT_EQ(m_page.summary(), u"1 entry · £0.00"_s);
    EXPECT_EQ(m_page.find<QComboBox>(u"commercialStatementChoice"_s)->currentText(), u"Variations"_s);

    // The revision is noted before the repeated choice. Equal numbers afterwards show that the
    // model was not touched at all, which the count of entries alone could not prove.
    const int revision = m_page.controller().revision();
    m_page.choose(u"commercialStatementChoice"_s, u"Variations"_s);
    EXPECT_EQ(entriesOf(u"fs-b"_s), 1) << "choosing the statement shown again imports nothing twice";
    EXPECT_EQ(m_page.controller().revision(), revision);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::labour::testing

namespace corvane::labour::testing {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;
using corvane::testing::waitFor;

// The labour line of the first stored CVR record, as "actual / forecast to complete".
QString storedLabourLine(const Json& document) {
    // Expects at least one stored record and stops at its first labour line. A missing cost reads
    // as 0. QString::number writes whole amounts without decimals, so 160.0 becomes 160, and it
    // keeps six significant digits, enough for the sums used here.
    for (const Json& line : document["cvr_records"][0].value("lines", Json::array())) {
        if (line.value("section", "") == "labour") {
            return QString::number(line.value("actual_cost", 0.0)) + u" / "_s +
                   QString::number(line.value("forecast_to_complete", 0.0));
        }
    }
    // A text of its own keeps a missing line apart from a line whose costs are zero.
    return u"no labour line"_s;
}

// Follows two edits from the dialogs to the stored document. The clock is moved by hand, so the
// wait before saving can be checked to the millisecond without real time passing.
TEST(CommercialLabourSaveTest, anEntryAndAnOverrideReachTheOpenCvrRecord700msAfterTheLastEdit) {
    CommercialLabourTestPage page;
    CommercialLabourSeed seed;
    LabourRolePlan& joiner = seed.model.roles[0];
    // Replaces the seeded costings and plans as a whole, leaving fs-a as the one statement with
    // figures: one operative for five days at 8 hours and £20.
    joiner.costings = {{u"fs-a"_s, {20, 8, 0}}};
    joiner.commercialWeeks = {{u"fs-a"_s, {{u"2026-05-18"_s, {QDate(2026, 5, 18), 1, {1, 2, 3, 4, 5}}}}}};
    seed.model.commercialBaselineEnds = {{u"fs-a"_s, u"2026-06-01"_s}};
    // The record belongs to the same statement as the labour and ends its period on 31 May, after
    // today's date.
    cvr::CvrRecord record = cvr::CvrRecord::blank(u"fs-a"_s);
    record.periodEnding = QDate(2026, 5, 31);
    seed.statement = Json{{"financial_statements", Json::array({Json{{"id", "fs-a"}, {"name", "Main works"}}})},
                          {"cvr_records", Json::array({record.toJson()})}};
    page.open(seed);
    // Moves the clock first and then runs the event loop, so that timers which have come due can
    // act before the next check.
    const auto pass = [&](std::chrono::milliseconds time) {
        page.company().clock.advance(time);
        QApplication::processEvents();
    };
    // Both conditions are needed: a save that is still waiting is not running yet, and a running
    // one is no longer waiting.
    const auto settled = [&] { return !page.controller().isSaving() && !page.controller().hasPendingSave(); };
    // Lets a save caused by opening the page finish first; otherwise it could be mistaken for the
    // one measured below.
    pass(700ms);
    ASSERT_TRUE(waitFor(settled));

    page.click(u"commercialAddActualLabour"_s);
    QDialog* dialog = shownDialog(u"actualLabourDialog"_s);
    ASSERT_TRUE(dialog);
    chooseIn(dialog, u"actualLabourTrade"_s, u"Joiner"_s);
    typeInto(dialog, u"actualLabourOperative"_s, u"Sam Reid"_s);
    typeInto(dialog, u"actualLabourHours"_s, u"8"_s);
    typeInto(dialog, u"actualLabourRate"_s, u"20"_s);
    clickIn(dialog, u"actualLabourSave"_s);
    // Part of the wait passes between the two edits. If it were counted from the first edit, the
    // save would start 400 ms after the second, and the check at 699 ms would fail.
    pass(300ms);
    page.click(u"commercialAddFutureLabour"_s);
    dialog = shownDialog(u"forecastLabourDialog"_s);
    ASSERT_TRUE(dialog);
    chooseIn(dialog, u"forecastLabourTrade"_s, u"Joiner"_s);
    typeInto(dialog, u"forecastLabourRate"_s, u"15"_s);
    clickIn(dialog, u"forecastLabourSave"_s);
    // Costs to date are 8 × £20. The forecast is the planned week, 5 × 8 × £20 = £800, plus the
    // extra 40 × £15 = £600.
    EXPECT_EQ(page.metric(u"commercialMetricCostsToDate"_s), u"£160.00"_s);
    EXPECT_EQ(page.metric(u"commercialMetricFutureForecast"_s), u"£1,400.00"_s);

    pass(699ms);
    EXPECT_FALSE(page.controller().isSaving()) << "700 ms have not passed since the last edit";
    // Completes exactly 700 ms since the forecast dialog was saved.
    pass(1ms);
    EXPECT_TRUE(page.controller().isSaving());
    ASSERT_TRUE(waitFor(settled));
    EXPECT_TRUE(page.controller().isSaved());
    // Read from the backend's document rather than the page, so the two figures must have
    // travelled with the save into the CVR record's labour line.
    EXPECT_EQ(storedLabourLine(page.company().storedDocument(page.site())), u"160 / 1400"_s);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::labour::testing
