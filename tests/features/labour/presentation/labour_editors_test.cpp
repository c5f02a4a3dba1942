// The editors of the labour model page used as a user would, offscreen: the week editor's field,
// chips and summary and what a saved week writes, the labour type dialog, and the number formats.
#include "features/labour/presentation/labour_dialogs.h"
#include "features/labour/presentation/labour_formatting.h"
#include "features/labour/presentation/labour_panels.h"

#include "core/async/run_to_completion.h"
#include "support/layout_fit.h"
#include "support/screenshot.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace corvane::labour {
namespace {
namespace CORVANE_UNIT_ID {

using namespace Qt::Literals::StringLiterals;
using corvane::testing::clippedOnTheRight;
using corvane::testing::saveScreenshot;
using corvane::testing::squashedOrCutOffBelow;
using corvane::testing::waitFor;

// Waits for a visible top-level dialog of that name and gives null if none appeared in time, so
// callers check the result before using it. Visibility is part of the match so that a hidden
// dialog with the same name, such as one left by an earlier case, is not picked up.
QDialog* openDialog(const char* name) {
    QDialog* found = nullptr;
    waitFor([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->objectName() == QString::fromUtf8(name) &&
                                                               dialog->isVisible()) {
                found = dialog;
            }
        }
        return found != nullptr;
    });
    return found;
}

// Gives null when the dialog has no such child. Most callers use the result at once, so a renamed
// widget stops the test there; the check on the Delete button relies on the null.
template <typename T> T* child(QDialog* dialog, const QString& name) {
    return dialog->findChild<T*>(name);
}

// Saves what the user sees and checks all of it can be read.
void lookAt(QDialog* dialog, const char* name) {
    // Pending layout and paint events run first, since the picture and the checks below depend on
    // final sizes. The picture is saved before the checks, so a failure has an image to go with
    // it.
    QApplication::processEvents();
    saveScreenshot(dialog, QString::fromUtf8(name));
    EXPECT_EQ(clippedOnTheRight(dialog).join(u"; "_s).toStdString(), "") << name;
    EXPECT_EQ(squashedOrCutOffBelow(dialog).join(u"; "_s).toStdString(), "") << name;
}

// Opens the week editor, lets `act` use it, and gives what it ended with.
std::optional<LabourWeekEdit> useWeekEditor(LabourWeekEdit start, const std::function<void(QDialog*)>& act,
                                            QString* title = nullptr) {
    // The window is the dialog's parent and has to outlive it, so it is declared before the task
    // and stays in scope until the answer is in.
    QWidget window;
    // The task begins running when it is called, up to its first wait. That is what puts the
    // dialog on screen although nothing has awaited the task yet, and why the dialog can be looked
    // for next.
    QCoro::Task<std::optional<LabourWeekEdit>> asking = askLabourWeek(&window, u"Joiner · w/c 4 Mar 2024"_s, false, start);
    QDialog* dialog = openDialog("labourWeekDialog");
    if (!dialog) {
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // added by hand. It also tells this empty result from the one a cancelled editor gives.
        ADD_FAILURE() << "no week editor";
        return std::nullopt;
    }
    if (title) {
        *title = child<QLabel>(dialog, u"labourWeekTitle"_s)->text();
    }
    EXPECT_EQ(dialog->width(), 520);
    // The callback must end by saving or cancelling. If it left the dialog open, the task would
    // have no answer and the wait below would run into its 30 second limit.
    act(dialog);
    return async::runToCompletion(std::move(asking), std::chrono::seconds(30));
}

TEST(LabourWeekEditor, theSummaryFollowsTheFieldAndChipsAndSaveWritesTheWeek) {
    const struct {
        const char* name;
        LabourWeekEdit start;
        const char* typed;
        std::vector<int> toggled;
        const char* summary;
        // What the model holds afterwards, which can differ from what the editor showed: 1200
        // operatives are previewed as 6000 operative days but stored as 999. No value means the
        // week is gone from the map.
        std::optional<LabourWeekPlan> stored;
        const char* screenshot = nullptr;
    } cases[] = {
        {"more than 999 shows as typed and is stored as 999",
         {2, {1, 2, 3, 4, 5}},
         "1200",
         {},
         "1200 operatives × 5 days = 6000 operative days",
         LabourWeekPlan{QDate(2024, 3, 4), 999, {1, 2, 3, 4, 5}}},
        {"a cleared field removes the week",
         {2, {1, 2, 3, 4, 5}},
         "",
         {},
         "No allowance this week.",
         std::nullopt},
        {"no day at all is allowed",
         {2, {1, 2}},
         "2",
         {1, 2},
         "2 operatives × 0 days = 0 operative days",
         LabourWeekPlan{QDate(2024, 3, 4), 2, {}}},
        {"one operative on one day reads in the singular",
         {2, {1, 2}},
         "1",
         {2},
         "1 operative × 1 day = 1 operative day",
         LabourWeekPlan{QDate(2024, 3, 4), 1, {1}}},
        {"a Saturday added",
         {0, {1, 2, 3, 4, 5}},
         "3",
         {6},
         "3 operatives × 6 days = 18 operative days",
         LabourWeekPlan{QDate(2024, 3, 4), 3, {1, 2, 3, 4, 5, 6}},
         "labour-week-editor"},
    };
    for (const auto& c : cases) {
        const std::optional<LabourWeekEdit> saved = useWeekEditor(c.start, [&](QDialog* dialog) {
            auto* field = child<QLineEdit>(dialog, u"labourWeekOperatives"_s);
            // setText replaces the whole content, so the starting quantity does not mix with the
            // typed one.
            field->setText(QString::fromUtf8(c.typed));
            for (int day : c.toggled) {
                // A click flips a day and does not simply set it. Starting from {1, 2}, clicking 1
                // and 2 leaves no day, while clicking 6 on a Monday to Friday week makes six days
                // and 3 × 6 = 18.
                child<QPushButton>(dialog, u"labourWeekDay%1"_s.arg(day))->click();
            }
            EXPECT_EQ(child<QLabel>(dialog, u"labourWeekSummary"_s)->text(), QString::fromUtf8(c.summary)) << c.name;
            if (c.screenshot) {
                lookAt(dialog, c.screenshot);
            }
            child<QPushButton>(dialog, u"labourWeekSave"_s)->click();
        });
        // A cleared field still answers with an edit; no value would mean cancelled. Taking the
        // week out is left to applyLabourWeekEdit, so the result has to exist here in all the
        // cases.
        ASSERT_TRUE(saved.has_value()) << c.name;
        ProjectLabourModel model(u"p"_s, {LabourRolePlan(u"r"_s, u"Joiner"_s)});
        // The edited week is already planned, so the cleared case has something to remove and the
        // others must replace it. The second week is there to show that the edit touches its own
        // week alone.
        model.roles[0].weeks[u"2024-03-04"_s] = {QDate(2024, 3, 4), 2, {1, 2, 3, 4, 5}};
        model.roles[0].weeks[u"2024-03-11"_s] = {QDate(2024, 3, 11), 1, {1}};
        // With just the statement id given, the edit goes to the role's ordinary weeks, unlike the
        // target in the overrun test.
        applyLabourWeekEdit(model, u"r"_s, QDate(2024, 3, 4), *saved, LabourWeekTarget{u"project-statement"_s});
        const LabourWeekMap& weeks = model.roles[0].weeks;
        EXPECT_EQ(weeks.contains(u"2024-03-04"_s), c.stored.has_value()) << c.name;
        if (c.stored) {
            EXPECT_EQ(weeks.at(u"2024-03-04"_s), *c.stored) << c.name;
        }
        EXPECT_TRUE(weeks.contains(u"2024-03-11"_s)) << c.name << ": the role's other weeks stay";
    }
}

// "-2" was previewed as "-10 operative days" and then dropped on save, "2.5" taken as no one: each
// is refused where it was typed, Save keeps the dialog open, and the summary keeps the last count.
TEST(LabourWeekEditor, operativesThatAreNoWholeNumberAreRefusedAndNothingIsSaved) {
    for (const char* typed : {"-2", "2.5", "two"}) {
        QWidget window;
        QCoro::Task<std::optional<LabourWeekEdit>> asking =
            askLabourWeek(&window, u"Joiner · w/c 4 Mar 2024"_s, false, LabourWeekEdit{2, {1, 2, 3, 4, 5}});
        QDialog* dialog = openDialog("labourWeekDialog");
        ASSERT_NE(dialog, nullptr);
        auto* field = child<QLineEdit>(dialog, u"labourWeekOperatives"_s);
        // Selecting all and then pressing keys replaces the text the way a user would, so whatever
        // the field does with single key presses is exercised too, which setText would skip.
        field->selectAll();
        QTest::keyClicks(field, QString::fromUtf8(typed));
        EXPECT_EQ(child<QLabel>(dialog, u"labourWeekSummary"_s)->text(), u"2 operatives × 5 days = 10 operative days"_s)
            << typed;
        EXPECT_FALSE(child<QLabel>(dialog, u"labourWeekError"_s)->isHidden()) << typed;
        EXPECT_EQ(child<QLabel>(dialog, u"labourWeekError"_s)->text(), u"Enter a whole number of operatives, for example 3"_s);
        child<QPushButton>(dialog, u"labourWeekSave"_s)->click();
        EXPECT_TRUE(dialog->isVisible()) << typed << ": refused, the dialog stays";
        if (std::string_view(typed) == "-2") {
            lookAt(dialog, "labour-week-editor-refused");
        }
        field->selectAll();
        // The same dialog carries on after the refusal: a valid number hides the message as it is
        // typed, and Save then completes the task that was still waiting.
        QTest::keyClicks(field, u"4"_s);
        EXPECT_TRUE(child<QLabel>(dialog, u"labourWeekError"_s)->isHidden());
        child<QPushButton>(dialog, u"labourWeekSave"_s)->click();
        const std::optional<LabourWeekEdit> saved = async::runToCompletion(std::move(asking), std::chrono::seconds(30));
        ASSERT_TRUE(saved.has_value()) << typed;
        EXPECT_EQ(saved->quantity, 4);
    }
}

TEST(LabourWeekEditor, anEmptyWeekProposesTheCalendarsDaysAndCancelChangesNothing) {
    // A six-day calendar with one task from 4 to 15 March 2024, which covers two weeks and leaves
    // January 2025 without any working days.
    const LabourProgrammeCalendar calendar = LabourProgrammeCalendar::fromStateJson(
        uR"({"workingWeekDays": 6, "tasks":[{"startDate":"2024-03-04","endDate":"2024-03-15"}]})"_s);
    // A proposal has three sources: an empty week takes the calendar's days, an empty week the
    // calendar does not reach takes Monday to Friday, and a planned week keeps its own days even
    // when they are just Saturday and Sunday.
    const LabourWeekEdit proposed = startingLabourWeekEdit(LabourWeekPlan::empty(QDate(2024, 3, 4)), calendar, QDate(2024, 3, 4));
    EXPECT_EQ(proposed, (LabourWeekEdit{0, calendar.workingDaysForWeek(QDate(2024, 3, 4))}));
    EXPECT_EQ(startingLabourWeekEdit(LabourWeekPlan::empty(QDate(2025, 1, 6)), calendar, QDate(2025, 1, 6)),
              (LabourWeekEdit{0, {1, 2, 3, 4, 5}}))
        << "a week the calendar has no days for";
    EXPECT_EQ(startingLabourWeekEdit({QDate(2024, 3, 4), 2, {6, 7}}, calendar, QDate(2024, 3, 4)), (LabourWeekEdit{2, {6, 7}}));

    QString title;
    const std::optional<LabourWeekEdit> cancelled = useWeekEditor(
        proposed,
        [](QDialog* dialog) {
            // A quantity of 0 is shown as an empty field, so the user can type a number without
            // first deleting a zero.
            EXPECT_TRUE(child<QLineEdit>(dialog, u"labourWeekOperatives"_s)->text().isEmpty());
            EXPECT_EQ(child<QLabel>(dialog, u"labourWeekNote"_s)->text(),
                      u"Choose any days required for this labour budget, including weekends. This does not change the "
                      "programme calendar."_s);
            child<QPushButton>(dialog, u"labourWeekCancel"_s)->click();
        },
        &title);
    EXPECT_FALSE(cancelled.has_value());
    EXPECT_EQ(title, u"Joiner · w/c 4 Mar 2024"_s);
    EXPECT_EQ(labourWeekTitle(u"Joiner"_s, QDate(2024, 3, 4), true), u"Overrun forecast · Joiner · w/c 4 Mar 2024"_s);
}

TEST(LabourWeekEditor, anOverrunWeekGoesToTheOverrunWeeksAndIsMarkedReviewed) {
    {
        QWidget window;
        const QString title = labourWeekTitle(u"Joiner"_s, QDate(2024, 3, 11), true);
        QCoro::Task<std::optional<LabourWeekEdit>> asking =
            askLabourWeek(&window, title, true, {3, {1, 2, 3, 4, 5}});
        QDialog* dialog = openDialog("labourWeekDialog");
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(child<QLabel>(dialog, u"labourWeekTitle"_s)->text(),
                  u"Overrun forecast · Joiner · w/c 11 Mar 2024"_s);
        EXPECT_EQ(
            child<QLabel>(dialog, u"labourWeekNote"_s)->text(),
            u"Accepted additional labour changes the forecast cost to complete. The original CVR baseline is "
            "unchanged."_s);
        // Reads the chip's real painted colour, 6 px in from the left at mid height, near the edge
        // and so clear of the centred label. Comparing colours catches a style that fails to show
        // the chosen state, which the button's own state would not reveal.
        const auto fillOf = [dialog](int day) {
            QPushButton* chip = child<QPushButton>(dialog, u"labourWeekDay%1"_s.arg(day));
            return chip->grab().toImage().pixelColor(6, chip->height() / 2);
        };
        EXPECT_NE(fillOf(1), fillOf(6)) << "a chosen day looks other than one left out";
        lookAt(dialog, "labour-week-editor-overrun");
        child<QPushButton>(dialog, u"labourWeekCancel"_s)->click();
        EXPECT_FALSE(async::runToCompletion(std::move(asking), std::chrono::seconds(30)).has_value());
    }
    LabourRolePlan joiner(u"r"_s, u"Joiner"_s);
    // The ordinary plan already holds the same quantity and days for 11 March. Accepting the
    // forecast unchanged must still write an extension week, not be passed over as no change.
    joiner.weeks[u"2024-03-11"_s] = {QDate(2024, 3, 11), 3, {1, 2, 3, 4, 5}};
    joiner.commercialWeeks[u"fs"_s] = {};
    ProjectLabourModel model(u"p"_s, {joiner});
    // The baseline ends on 4 March, so the edited week of 11 March is the first one beyond it.
    model.commercialBaselineEnds[u"fs"_s] = u"2024-03-04"_s;
    applyLabourWeekEdit(model, u"r"_s, QDate(2024, 3, 11), {3, {1, 2, 3, 4, 5}}, LabourWeekTarget{u"fs"_s, true, true, {}});
    EXPECT_EQ(model.roles[0].commercialExtensionWeeks[u"fs"_s].at(u"2024-03-11"_s).quantity, 3);
    // The commercial baseline must stay as it was, so the accepted week may not appear among the
    // commercial weeks.
    EXPECT_FALSE(model.roles[0].commercialWeeks[u"fs"_s].contains(u"2024-03-11"_s));
    // The review is filed under statement, role and week joined by bars, and its value records the
    // quantity and the days. A later plan with other numbers would therefore give a different text
    // from the one reviewed.
    EXPECT_EQ(model.extensionReviews.at(u"fs|r|2024-03-11"_s), u"3:1,2,3,4,5"_s);
}

TEST(LabourTypeDialog, answersWithTheTrimmedNameDeleteOrNothing) {
    const struct {
        const char* name;
        bool offerDelete;
        const char* typed;
        // Null stands for pressing Enter in the field instead of clicking a button.
        const char* button;
        // Three outcomes have to stay apart: no value for cancel, a special answer for delete, and
        // otherwise the trimmed name. A blank name comes back as an empty string, so the caller
        // has to deal with it and must not take it for a cancel.
        std::optional<QString> answer;
        const char* screenshot = nullptr;
    } cases[] = {
        {"save", false, "  Scaffolder ", "labourTypeSave", u"Scaffolder"_s, "labour-type-dialog-add"},
        {"enter", false, "Joiner", nullptr, u"Joiner"_s},
        {"blank", false, "   ", "labourTypeSave", u""_s},
        {"cancel", false, "Joiner", "labourTypeCancel", std::nullopt},
        {"delete", true, "Joiner", "labourTypeDelete", kLabourTypeDeleteAnswer, "labour-type-dialog-edit"},
    };
    for (const auto& c : cases) {
        QWidget window;
        QCoro::Task<std::optional<QString>> asking =
            c.offerDelete ? askLabourTypeName(&window, u"Edit labour type"_s, u"Joiner"_s, true)
                          : askLabourTypeName(&window, u"Add labour type"_s, QString(), false);
        QDialog* dialog = openDialog("labourTypeDialog");
        ASSERT_NE(dialog, nullptr) << c.name;
        // The Delete button is not created at all when deleting is not offered, so null is the
        // expected result for a new labour type.
        const QPushButton* remove = child<QPushButton>(dialog, u"labourTypeDelete"_s);
        EXPECT_EQ(remove != nullptr, c.offerDelete) << c.name;
        EXPECT_TRUE(!remove || !remove->icon().isNull()) << c.name << ": Delete has its icon";
        auto* field = child<QLineEdit>(dialog, u"labourTypeField"_s);
        EXPECT_EQ(field->text(), c.offerDelete ? u"Joiner"_s : QString()) << c.name;
        field->setText(QString::fromUtf8(c.typed));
        if (c.screenshot) {
            lookAt(dialog, c.screenshot);
        }
        if (c.button) {
            child<QPushButton>(dialog, QString::fromUtf8(c.button))->click();
        } else {
            // Emits the field's own signal, which is what the dialog listens to for Enter, so no
            // focus or active window is needed offscreen.
            emit field->returnPressed();
        }
        EXPECT_EQ(async::runToCompletion(std::move(asking), std::chrono::seconds(30)), c.answer) << c.name;
    }
}

TEST(LabourRatesDialog, convertsBetweenHourAndDayRatesAndRefusesHoursOutOfRange) {
    const struct {
        const char* name;
        // The first two values are the hourly rate and the hours in a day. The third is not edited
        // in these cases and must come back as it went in, as the 75 in the first one does.
        LabourRoleCosting opened;
        std::function<void(QDialog*)> act;
        const char* dayCost;
        const char* hourCost;
        std::optional<LabourRoleCosting> saved;
        const char* screenshot = nullptr;
    } cases[] = {
        {"8 hours at a day rate of 200",
         {0, 8, 75},
         [](QDialog* dialog) {
             // The unit is chosen before the cost is typed, because switching converts what the
             // field holds. Here 200 a day over 8 hours is stored as £25 an hour: the saved rate
             // is hourly whichever unit was used to enter it.
             child<QPushButton>(dialog, u"labourRatesPerDay"_s)->click();
             child<QLineEdit>(dialog, u"labourRatesCost"_s)->setText(u"200"_s);
         },
         "£200.00 / day",
         "8 hours × £25.00 / hour",
         LabourRoleCosting{25, 8, 75},
         "labour-rates-dialog-day"},
        {"25 an hour turned into a day rate",
         {25, 8, 0},
         [](QDialog* dialog) {
             child<QPushButton>(dialog, u"labourRatesPerDay"_s)->click();
             // Switching the unit rewrites the field so that the cost keeps its worth: £25 × 8
             // hours shows as 200, and saving gives the same £25 back.
             EXPECT_EQ(child<QLineEdit>(dialog, u"labourRatesCost"_s)->text(), u"200"_s);
             EXPECT_EQ(child<QLabel>(dialog, u"labourRatesCostLabel"_s)->text(), u"Cost per operative day"_s);
         },
         "£200.00 / day",
         "8 hours × £25.00 / hour",
         LabourRoleCosting{25, 8, 0}},
        {"24 hours taken",
         {10, 8, 0},
         [](QDialog* dialog) { child<QLineEdit>(dialog, u"labourRatesHours"_s)->setText(u"24"_s); },
         "£240.00 / day",
         "24 hours × £10.00 / hour",
         LabourRoleCosting{10, 24, 0},
         "labour-rates-dialog-hour"},
        {"a typed pound sign and thousands commas",
         {10, 8, 0},
         [](QDialog* dialog) {
             QLineEdit* cost = child<QLineEdit>(dialog, u"labourRatesCost"_s);
             cost->selectAll();
             // Typed key by key, so the pound sign has to get through the field as well as the
             // parser: £42.50 × 8 = £340.
             QTest::keyClicks(cost, u"£42.50"_s);
         },
         "£340.00 / day",
         "8 hours × £42.50 / hour",
         LabourRoleCosting{42.5, 8, 0}},
        {"a day rate over a thousand",
         {10, 8, 0},
         [](QDialog* dialog) {
             child<QPushButton>(dialog, u"labourRatesPerDay"_s)->click();
             // The comma must be read as a thousands separator: 1,200 ÷ 8 = £150 an hour. Stopping
             // at the comma would give a day rate of £1.
             child<QLineEdit>(dialog, u"labourRatesCost"_s)->setText(u"£1,200"_s);
         },
         "£1,200.00 / day",
         "8 hours × £150.00 / hour",
         LabourRoleCosting{150, 8, 0}},
    };
    for (const auto& c : cases) {
        QWidget window;
        QCoro::Task<std::optional<LabourRoleCosting>> asking = askLabourRates(&window, u"Joiner"_s, c.opened);
        QDialog* dialog = openDialog("labourRatesDialog");
        ASSERT_NE(dialog, nullptr) << c.name;
        EXPECT_EQ(child<QLabel>(dialog, u"labourRatesTitle"_s)->text(), u"Joiner · budget rates"_s);
        c.act(dialog);
        // Both costs are read before saving, so the live preview is tested apart from the stored
        // result.
        EXPECT_EQ(child<QLabel>(dialog, u"labourRatesDayCost"_s)->text(), QString::fromUtf8(c.dayCost)) << c.name;
        EXPECT_EQ(child<QLabel>(dialog, u"labourRatesHourCost"_s)->text(), QString::fromUtf8(c.hourCost)) << c.name;
        if (c.screenshot) {
            lookAt(dialog, c.screenshot);
        }
        child<QPushButton>(dialog, u"labourRatesSave"_s)->click();
        EXPECT_EQ(async::runToCompletion(std::move(asking), std::chrono::seconds(30)), c.saved) << c.name;
    }

    // Hours out of range, and a cost with letters in it (never read as 0 or 12,450.75).
    const struct {
        const char* hours;
        // Each pair has one bad value and one good one, so the refusal can come from just that
        // field. Zero hours must be refused too, since a day rate is divided by the hours.
        const char* cost;
    } refusals[] = {{"24.5", "10"}, {"0", "10"}, {"8", "12,450.75abc"}, {"8", "ten"}};
    for (const auto& refusal : refusals) {
        const char* hours = refusal.hours;
        QWidget window;
        QCoro::Task<std::optional<LabourRoleCosting>> asking = askLabourRates(&window, u"Joiner"_s, {10, 8, 0});
        QDialog* dialog = openDialog("labourRatesDialog");
        ASSERT_NE(dialog, nullptr);
        child<QLineEdit>(dialog, u"labourRatesHours"_s)->setText(QString::fromUtf8(hours));
        child<QLineEdit>(dialog, u"labourRatesCost"_s)->setText(QString::fromUtf8(refusal.cost));
        child<QPushButton>(dialog, u"labourRatesSave"_s)->click();
        EXPECT_TRUE(dialog->isVisible()) << hours << " " << refusal.cost << ": refused, the dialog stays";
        EXPECT_FALSE(child<QLabel>(dialog, u"labourRatesError"_s)->isHidden()) << hours << " " << refusal.cost;
        // The error message has just appeared and takes room of its own, so the layout has to
        // settle before the summary's height is measured.
        QApplication::processEvents();
        const QWidget* summary = child<QWidget>(dialog, u"labourRatesSummary"_s);
        EXPECT_GE(summary->height(), summary->minimumSizeHint().height())
            << hours << ": the summary is not squeezed";
        if (std::string_view(hours) == "24.5") {
            lookAt(dialog, "labour-rates-dialog-refused");
        }
        // A refused save leaves the task waiting, so the dialog is cancelled to end it. The empty
        // answer also confirms that nothing of the refused input was saved.
        child<QPushButton>(dialog, u"labourRatesCancel"_s)->click();
        EXPECT_FALSE(async::runToCompletion(std::move(asking), std::chrono::seconds(30)).has_value());
    }
}

TEST(LabourRemovalConfirmation, answersTrueOnlyOnConfirm) {
    for (const char* button : {"labourRemovalConfirm", "labourRemovalCancel"}) {
        QWidget window;
        QCoro::Task<bool> asking = confirmLabourRemoval(&window, u"Delete actual labour entry?"_s, u"Remove A. Smith?"_s);
        QDialog* dialog = openDialog("labourRemovalDialog");
        ASSERT_NE(dialog, nullptr);
        child<QPushButton>(dialog, QString::fromUtf8(button))->click();
        // Cancelling answers false, not an empty value, so a caller can delete on a plain true.
        EXPECT_EQ(async::runToCompletion(std::move(asking), std::chrono::seconds(30)),
                  std::string_view(button) == "labourRemovalConfirm");
    }
}

TEST(LabourPanels, theHeadingMovesItsActionUnderBelow600AndTilesShowWhatTheyHold) {
    LabourTableHeading heading(u"Weekly plan"_s, u"Operatives per week"_s, new QPushButton(u"Add labour type"_s));
    heading.resize(800, 80);
    heading.show();
    EXPECT_TRUE(heading.actionBeside());
    // One pixel under the limit of 600, so the test fails if the breakpoint moves down.
    heading.resize(599, 120);
    QApplication::processEvents();
    EXPECT_FALSE(heading.actionBeside());

    const LabourMetric metric(u"\u00A3"_s, u"Future forecast"_s, u"£800.00"_s, u"Planned weeks still to come."_s);
    EXPECT_EQ(metric.toolTip(), u"Future forecast\nPlanned weeks still to come."_s);
    EXPECT_GE(metric.minimumWidth(), 190);

    int picked = 0;
    LabourWeekPicker picker(u"Week commencing"_s, QDate(2025, 3, 3), [&picked] { ++picked; });
    EXPECT_EQ(picker.findChild<QLabel*>(u"labourWeekPickerWeek"_s)->text(), u"3 March 2025"_s);
    EXPECT_NE(picker.findChild<QLabel*>(u"labourWeekPickerEdit"_s), nullptr);
    // A release of the left button inside the picker is enough to count as a pick; no press is
    // sent before it.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&picker, &release);
    EXPECT_EQ(picked, 1);
    // Leaving out the callback is what locks the picker: it then shows the locked mark where the
    // other one has its edit mark.
    const LabourWeekPicker locked(u"Future week commencing"_s, QDate(2025, 3, 3));
    EXPECT_NE(locked.findChild<QLabel*>(u"labourWeekPickerLocked"_s), nullptr);

    // The field keeps the comma in its starting text, so reading the number is the job of whoever
    // parses it.
    const LabourDialogField rate(u"Hourly cost rate"_s, u"1,000"_s, std::nullopt, true, u"£"_s);
    EXPECT_EQ(rate.text(), u"1,000"_s) << "nothing typed is filtered";
    EXPECT_EQ(rate.field()->placeholderText(), u"Hourly cost rate"_s);
}

TEST(LabourFormats, moneyDecimalsAndTypedNumbers) {
    EXPECT_EQ(labourMoney(1234.5), u"£1,234.50"_s);
    EXPECT_EQ(labourMoney(-12), u"-£12.00"_s);
    EXPECT_EQ(labourMoney(0), u"£0.00"_s);
    // Two decimals are shown when there is a fraction and none for a whole number, so 37.5 becomes
    // 37.50 but 40 stays 40.
    EXPECT_EQ(labourDecimalText(37.5), u"37.50"_s);
    EXPECT_EQ(labourDecimalText(40), u"40"_s);
    EXPECT_EQ(parseLabourNumber(u" 1,250.75 "_s), 1250.75);
    // Text that is no number reads as 0, the same as an empty field. A caller that has to tell bad
    // input from a real zero must check the text itself.
    EXPECT_EQ(parseLabourNumber(u"abc"_s), 0);
    EXPECT_EQ(parseLabourNumber(u""_s), 0);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::labour
