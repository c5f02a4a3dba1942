// The planner's own dialogs on a planner page against the local backend, driven as the user
// drives them: the calendar dialogs, the start-on-site chooser, "Save trade key" and "Restart
// this programme?".
#include "features/programme/presentation/programme_planner_page.h"

#include "planner_session.h"

#include "core/navigation/page_navigator.h"
#include "support/screenshot.h"
#include "support/widget_lookup.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::programme::testing;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Stands on the planner's route and keeps where the page sent the user.
class PlannerRoutes final : public PageNavigator {
public:
    explicit PlannerRoutes(QString location) : m_location(std::move(location)) {}
    // Only records the target: location() keeps returning the planner's route, so the page does
    // not see itself as having moved. The second argument is dropped.
    void go(const QString& location, std::any) override { visited.append(location); }
    // There is no page behind this one, so going back is refused, in line with canPop.
    bool pop() override { return false; }
    bool canPop() const override { return false; }
    QString location() const override { return m_location; }

    // Targets in the order they were requested; an empty list shows that the page sent the user
    // nowhere.
    QList<QString> visited;

private:
    QString m_location;
};

// The owner's planner page on a stored programme, in a shown window.
struct PlannerWindow {
    // Puts the programme in the backend first and builds the page afterwards, so that the page
    // loads it as a user would find it. amend may change the stored JSON, for instance to add
    // shutdowns, before it is written. The page may still be loading when this returns, so tests
    // call ready() first.
    PlannerWindow(const ProgrammeDevice& device, const QList<PlannerItem>& rows,
                  const std::function<void(Json&)>& amend = {})
        : project(device.project(QStringLiteral("Harbour View"))), routes(programmeBuilderRoute(project)) {
        Json document = documentOf(rows);
        if (amend) {
            amend(document);
        }
        device.storeRow(project, document);
        // The container is set up for the device's owner before the page is built on it.
        readAsDeviceUser(container, device, device.owner);
        const ProgrammePlannerPageArguments arguments = savedProgrammeArguments(device, project, QStringLiteral("Harbour View"));
        // The window is the page's parent and also takes it as its central widget, so it would
        // delete the page in its own destructor if nothing did so earlier.
        page = new ProgrammePlannerPage(container, &routes, arguments, {}, &window);
        window.setCentralWidget(page);
        window.resize(1200, 800);
        window.show();
    }
    // Runs before the members are destroyed, so the page goes while the container and routes it
    // was given still exist. Deleting it also takes it out of the window, which therefore does not
    // delete it again; if it is already gone the QPointer is null and this does nothing.
    ~PlannerWindow() { delete page; }

    ProgrammePlannerPageState& state() { return page->state(); }
    // False when loading does not finish in time, so callers assert it.
    bool ready() { return waitFor([&] { return !state().loadingProgramme(); }); }
    QString snackBar() { return snackBarText(&window); }
    // The shown dialog of that name, the newest when an earlier one lingers hidden.
    QDialog* dialog(const QString& name) {
        QDialog* found = nullptr;
        waitFor([&] {
            for (QDialog* shown : window.findChildren<QDialog*>(name)) {
                // There is no break, so a later visible match replaces an earlier one. This
                // matters when a test opens the same dialog twice.
                if (shown->isVisible()) {
                    found = shown;
                }
            }
            // If nothing becomes visible the result stays null, which callers check before using
            // it.
            return found != nullptr;
        }, 3000);
        return found;
    }
    // Looks for QAbstractButton, so push buttons and tool buttons are both found. It has to stay
    // void, because a fatal gtest assertion returns from the function it stands in.
    void click(QWidget* root, const QString& name) {
        auto* button = root->findChild<QAbstractButton*>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Confirms `date` in the shown date picker.
    void pick(QDialog* picker, const QDate& date) {
        ASSERT_NE(picker, nullptr);
        picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"))->setSelectedDate(date);
        click(picker, QStringLiteral("datePickerConfirm"));
        // A closed picker may be hidden or already deleted; the QPointer turns null in the second
        // case, so both end the wait. Without the wait, the next dialog() call for the same name
        // could return this picker instead of the one that follows.
        const QPointer<QDialog> gone(picker);
        waitFor([&] { return !gone || !gone->isVisible(); });
    }
    static QString helpOf(QDialog* picker) { return picker->findChild<QLabel*>(QStringLiteral("datePickerHelp"))->text(); }
    static QCalendarWidget* calendarOf(QDialog* picker) {
        return picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"));
    }
    // Collects the texts of the labels that share a name, one per list entry. Hidden labels are
    // skipped, so an entry that was hidden but not yet deleted does not count.
    static QStringList texts(QWidget* root, const QString& name) {
        QStringList shown;
        for (const QLabel* label : root->findChildren<QLabel*>(name)) {
            if (label->isVisibleTo(root)) {
                shown.append(label->text());
            }
        }
        return shown;
    }
    // Runs the event loop until the coroutine has finished, so that the state can be compared
    // afterwards. The task is taken by reference and stays with the test.
    void run(QCoro::Task<void>& task) { ASSERT_TRUE(waitFor([&] { return task.isReady(); })); }

    // Members are initialised in this order, and routes is built from project, so project has to
    // stay ahead of it. Destruction runs the other way, which takes the window down before routes
    // and container.
    QString project;
    ProviderContainer container;
    PlannerRoutes routes;
    QMainWindow window;
    // Becomes null by itself when the page is deleted.
    QPointer<ProgrammePlannerPage> page;
};

// A Monday, and the start of the "Start on Site" row below.
const QDate kStartOnSite(2026, 3, 2);

// The dates are chosen for the tests: "Frame" starts exactly one week after "Start on Site", which
// gives the anchor test its shift, and "Groundworks" starts on Monday 18 May, the day that the
// shutdown test closes.
QList<PlannerItem> siteProgramme() {
    return {summaryRow(1, QStringLiteral("Construction"), 0, kStartOnSite),
            taskRow(2, QStringLiteral("Start on Site"), kStartOnSite, QDate(2026, 3, 6), 1, 1),
            taskRow(3, QStringLiteral("Frame"), QDate(2026, 3, 9), QDate(2026, 3, 13), 2, 1),
            taskRow(4, QStringLiteral("Groundworks"), QDate(2026, 5, 18), QDate(2026, 5, 22), 3, 1)};
}

// Builds one stored shutdown. Dates are written as ISO text, as in the stored document.
Json period(const char* start, const char* end, const char* reason) {
    return Json{{"startDate", start}, {"endDate", end}, {"reason", reason}};
}

// Adds two shutdowns through the dialogs and saves once. The changes gather in the dialog and
// reach the programme together: sorted periods, worked dates that still apply, refitted rows, one
// undo step and a message.
TEST(PlannerCalendarDialogs, aShutdownAddedThroughBothPickersIsSortedTrimmedAndSavedAsOneRefittedChange) {
    ProgrammeDevice device;
    PlannerWindow planner(device, siteProgramme(), [](Json& document) {
        document["nonWorkingPeriods"] = Json::array({period("2026-08-03", "2026-08-07", "Summer shutdown")});
        // Out of order on purpose, and 26 December will fall inside the Christmas shutdown added
        // below while 14 March stays outside it.
        document["extraWorkingDates"] = Json::array({"2026-12-26", "2026-03-14"});
    });
    ASSERT_TRUE(planner.ready());
    // Counted before the dialog opens, so the later check measures only what this save adds.
    const qsizetype undoSteps = planner.state().undoHistory().size();

    // The call returns while the dialog is still open; the task is kept so that run can wait for
    // the work that follows Save.
    QCoro::Task<void> managing = planner.state().manageNonWorkingDays();
    QDialog* dialog = planner.dialog(QStringLiteral("nonWorkingPeriodsDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("calendarDialogTitle"))->text(), QStringLiteral("No working days"));
    EXPECT_EQ(PlannerWindow::texts(dialog, QStringLiteral("shutdownReason")), QStringList{QStringLiteral("Summer shutdown")});
    EXPECT_EQ(PlannerWindow::texts(dialog, QStringLiteral("shutdownDates")),
              QStringList{QStringLiteral("3 Aug 2026 \u2013 7 Aug 2026")});
    // Both buttons have to stay at least 44 high.
    for (const char* name : {"addShutdownPeriod", "shutdownSave"}) {
        EXPECT_GE(dialog->findChild<QPushButton*>(QString::fromLatin1(name))->height(), 44) << name;
    }

    // A Christmas shutdown: the final-day picker starts on the first day and cannot go before it.
    planner.click(dialog, QStringLiteral("addShutdownPeriod"));
    QDialog* picker = planner.dialog(QStringLiteral("corvaneDatePicker"));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(PlannerWindow::helpOf(picker), QStringLiteral("Select first no-working day"));
    // The first picker opens on the start-on-site date, not on or after the shutdown already
    // listed.
    EXPECT_EQ(PlannerWindow::calendarOf(picker)->selectedDate(), kStartOnSite);
    EXPECT_EQ(PlannerWindow::calendarOf(picker)->minimumDate(), QDate(2000, 1, 1));
    EXPECT_EQ(PlannerWindow::calendarOf(picker)->maximumDate(), QDate(2100, 1, 1));
    EXPECT_EQ(picker->findChild<QLabel*>(QStringLiteral("datePickerHelp"))->palette().color(QPalette::WindowText),
              QColor(Qt::black))
        << "the picker in the light look of every picker";
    planner.pick(picker, QDate(2026, 12, 21));
    picker = planner.dialog(QStringLiteral("corvaneDatePicker"));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(PlannerWindow::helpOf(picker), QStringLiteral("Select final no-working day"));
    EXPECT_EQ(PlannerWindow::calendarOf(picker)->selectedDate(), QDate(2026, 12, 21));
    EXPECT_EQ(PlannerWindow::calendarOf(picker)->minimumDate(), QDate(2026, 12, 21));
    // QCalendarWidget keeps its selection within the minimum, so asking for 18 December leaves a
    // date no earlier than the 21st.
    PlannerWindow::calendarOf(picker)->setSelectedDate(QDate(2026, 12, 18));
    EXPECT_GE(PlannerWindow::calendarOf(picker)->selectedDate(), QDate(2026, 12, 21));
    // The final day lies in the next year, so the period has to carry full dates across the year
    // end.
    planner.pick(picker, QDate(2027, 1, 1));

    // The reason: Enter on blanks leaves the question open; the typed reason is kept trimmed.
    QDialog* reason = planner.dialog(QStringLiteral("shutdownReasonDialog"));
    ASSERT_NE(reason, nullptr);
    auto* field = reason->findChild<QLineEdit*>(QStringLiteral("shutdownReasonField"));
    EXPECT_EQ(field->placeholderText(), QStringLiteral("Example: Christmas Break"));
    EXPECT_TRUE(waitFor([&] { return QApplication::focusWidget() == field; }, 2000));
    QTest::keyClicks(field, QStringLiteral("   "));
    QTest::keyClick(field, Qt::Key_Return);
    // That nothing happens cannot be polled for, so the event loop runs briefly to give a wrongly
    // accepted Enter time to close the dialog.
    QTest::qWait(50);
    EXPECT_TRUE(reason->isVisible());
    // The button has to apply the same rule as Enter.
    planner.click(reason, QStringLiteral("shutdownReasonAdd"));
    QTest::qWait(50);
    EXPECT_TRUE(reason->isVisible());
    // Removes the earlier blanks so that the spaces around the reason are exactly those typed
    // next.
    field->clear();
    QTest::keyClicks(field, QStringLiteral("  Christmas Break  "));
    saveScreenshotOver(&planner.window, reason, QStringLiteral("planner_shutdown_reason_dialog"));
    QTest::keyClick(field, Qt::Key_Return);
    // The new entry appears after the reason dialog has closed, and the steps below need it in the
    // list.
    ASSERT_TRUE(waitFor([&] { return PlannerWindow::texts(dialog, QStringLiteral("shutdownReason")).size() == 2; }));

    // A one-day closure earlier than the listed ones goes first.
    planner.click(dialog, QStringLiteral("addShutdownPeriod"));
    // The same day in both pickers is allowed and makes a one-day period. pick waits for each
    // picker to close, so the second call finds the final-day picker.
    planner.pick(planner.dialog(QStringLiteral("corvaneDatePicker")), QDate(2026, 5, 18));
    planner.pick(planner.dialog(QStringLiteral("corvaneDatePicker")), QDate(2026, 5, 18));
    reason = planner.dialog(QStringLiteral("shutdownReasonDialog"));
    ASSERT_NE(reason, nullptr);
    QTest::keyClicks(reason->findChild<QLineEdit*>(QStringLiteral("shutdownReasonField")), QStringLiteral("Site access closed"));
    planner.click(reason, QStringLiteral("shutdownReasonAdd"));
    ASSERT_TRUE(waitFor([&] { return PlannerWindow::texts(dialog, QStringLiteral("shutdownReason")).size() == 3; }));
    // Added last but listed first, because entries are ordered by date: May, August, December.
    EXPECT_EQ(PlannerWindow::texts(dialog, QStringLiteral("shutdownReason")),
              (QStringList{QStringLiteral("Site access closed"), QStringLiteral("Summer shutdown"), QStringLiteral("Christmas Break")}));
    EXPECT_EQ(PlannerWindow::texts(dialog, QStringLiteral("shutdownDates")).first(),
              QStringLiteral("18 May 2026 \u2013 18 May 2026"));
    // The dialog works on its own list, so the document still has only the summer shutdown.
    EXPECT_TRUE(planner.state().document().nonWorkingPeriods.size() == 1) << "nothing changes before saving";
    saveScreenshotOver(&planner.window, dialog, QStringLiteral("planner_no_working_days_dialog"));

    // Only after run has returned are the document, rows and undo history read, as the save
    // continues after the click.
    planner.click(dialog, QStringLiteral("shutdownSave"));
    planner.run(managing);
    const ProgrammeStateDocument& document = planner.state().document();
    EXPECT_EQ(document.nonWorkingPeriods,
              (QList<NonWorkingPeriod>{{QDate(2026, 5, 18), QDate(2026, 5, 18), QStringLiteral("Site access closed")},
                                       {QDate(2026, 8, 3), QDate(2026, 8, 7), QStringLiteral("Summer shutdown")},
                                       {QDate(2026, 12, 21), QDate(2027, 1, 1), QStringLiteral("Christmas Break")}}));
    // 26 December lies between 21 December and 1 January, so the shutdown overrides it; 14 March
    // is in no period and stays.
    EXPECT_EQ(document.extraWorkingDates.values(), QList<QDate>{QDate(2026, 3, 14)}) << "the worked Boxing Day is shut now";
    // Its first day, Monday 18 May, is now closed, so the row starts on the next working day,
    // Tuesday the 19th.
    EXPECT_EQ(rowNamed(planner.state(), QStringLiteral("Groundworks"))->startDate(), QDate(2026, 5, 19)) << "refitted";
    // Two periods added, one worked date dropped and a row moved still make a single step to undo.
    EXPECT_EQ(planner.state().undoHistory().size(), undoSteps + 1);
    // The message is polled, since it may appear a little after the task is ready.
    EXPECT_TRUE(waitFor([&] {
        return planner.snackBar() == QStringLiteral("Programme calendar updated. Shutdown dates are excluded from working durations.");
    })) << planner.snackBar().toStdString();
}

// Goes through the dialog twice on one planner: the first visit must leave no trace, so that the
// second starts again with both stored periods and can clear them.
TEST(PlannerCalendarDialogs, cancellingChangesNothingAndRemovingEveryPeriodClearsTheShutdowns) {
    ProgrammeDevice device;
    PlannerWindow planner(device, siteProgramme(), [](Json& document) {
        document["nonWorkingPeriods"] = Json::array({period("2026-08-03", "2026-08-07", "Summer shutdown"),
                                                     period("2026-04-06", "2026-04-10", "Easter")});
    });
    ASSERT_TRUE(planner.ready());
    // The whole state as text, so that a change anywhere in it would show up, not just one in the
    // shutdowns.
    const QString before = planner.state().programmeStateText();

    // Stored order on opening; removed entries and a dismissed picker are dropped with "Cancel".
    QCoro::Task<void> cancelled = planner.state().manageNonWorkingDays();
    QDialog* dialog = planner.dialog(QStringLiteral("nonWorkingPeriodsDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(PlannerWindow::texts(dialog, QStringLiteral("shutdownReason")),
              (QStringList{QStringLiteral("Summer shutdown"), QStringLiteral("Easter")}));
    planner.click(dialog, QStringLiteral("addShutdownPeriod"));
    QDialog* picker = planner.dialog(QStringLiteral("corvaneDatePicker"));
    ASSERT_NE(picker, nullptr);
    planner.click(picker, QStringLiteral("datePickerCancel"));
    // The remove buttons of all entries share this name, so the click takes the first one found.
    // The test therefore checks how many entries are left and not which ones.
    planner.click(dialog, QStringLiteral("removeShutdownPeriod"));
    ASSERT_TRUE(waitFor([&] { return PlannerWindow::texts(dialog, QStringLiteral("shutdownReason")).size() == 1; }));
    planner.click(dialog, QStringLiteral("shutdownCancel"));
    planner.run(cancelled);
    EXPECT_EQ(planner.state().programmeStateText(), before);
    EXPECT_TRUE(planner.state().undoHistory().isEmpty());
    // Cancelling shows no message either.
    EXPECT_EQ(planner.snackBar(), QString());

    QCoro::Task<void> cleared = planner.state().manageNonWorkingDays();
    dialog = planner.dialog(QStringLiteral("nonWorkingPeriodsDialog"));
    ASSERT_NE(dialog, nullptr);
    // Counts down from the two stored periods. Waiting for the shorter list before the next click
    // keeps that click from hitting an entry already on its way out.
    for (int left = 2; left > 0; --left) {
        planner.click(dialog, QStringLiteral("removeShutdownPeriod"));
        ASSERT_TRUE(waitFor([&] { return PlannerWindow::texts(dialog, QStringLiteral("shutdownReason")).size() == left - 1; }));
    }
    // The notice takes the place of the entries once the list is empty.
    EXPECT_EQ(PlannerWindow::texts(dialog, QStringLiteral("noShutdownPeriods")),
              QStringList{QStringLiteral("No shutdown periods have been added.")});
    planner.click(dialog, QStringLiteral("shutdownSave"));
    planner.run(cleared);
    EXPECT_TRUE(planner.state().document().nonWorkingPeriods.isEmpty());
    // The cancelled visit recorded nothing, so this one step covers both removals.
    EXPECT_EQ(planner.state().undoHistory().size(), 1);
    // Saving an empty list has its own message, different from the one for added shutdowns.
    EXPECT_TRUE(waitFor([&] { return planner.snackBar() == QStringLiteral("No-working periods cleared."); }))
        << planner.snackBar().toStdString();
}

// Two visits again: the first ends with the dates it began with, the second replaces them. They
// show that the undo history follows real changes and not presses of Save.
TEST(PlannerCalendarDialogs, theWorkedDatesPickerOpensOnTheLatestDateAndADateAddedTwiceIsOneChip) {
    ProgrammeDevice device;
    PlannerWindow planner(device, siteProgramme(),
                          [](Json& document) { document["extraWorkingDates"] = Json::array({"2026-03-14", "2026-03-07"}); });
    ASSERT_TRUE(planner.ready());
    const QString before = planner.state().programmeStateText();

    QCoro::Task<void> unchanged = planner.state().manageExtraWorkingDates();
    QDialog* dialog = planner.dialog(QStringLiteral("extraWorkingDatesDialog"));
    ASSERT_NE(dialog, nullptr);
    // Shown in date order, although 14 March is stored first.
    EXPECT_EQ(PlannerWindow::texts(dialog, QStringLiteral("workedDateText")),
              (QStringList{QStringLiteral("07/03/26"), QStringLiteral("14/03/26")}));
    planner.click(dialog, QStringLiteral("addWorkedDate"));
    QDialog* picker = planner.dialog(QStringLiteral("corvaneDatePicker"));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(PlannerWindow::helpOf(picker), QStringLiteral("Choose an individual working date"));
    // The picker starts from the latest listed date, 14 March, and not from the start-on-site date
    // that it falls back to when the list is empty.
    EXPECT_EQ(PlannerWindow::calendarOf(picker)->selectedDate(), QDate(2026, 3, 14));
    // This picker reaches back to 2020, not to 2000 like the shutdown pickers.
    EXPECT_EQ(PlannerWindow::calendarOf(picker)->minimumDate(), QDate(2020, 1, 1));
    // 7 March is already listed, so picking it again must not add a chip.
    planner.pick(picker, QDate(2026, 3, 7));
    // The count is expected to stay the same, so there is no change to wait for; the pause lets a
    // wrong third chip appear.
    QTest::qWait(50);
    EXPECT_EQ(PlannerWindow::texts(dialog, QStringLiteral("workedDateText")).size(), 2);
    saveScreenshotOver(&planner.window, dialog, QStringLiteral("planner_individual_working_dates_dialog"));
    planner.click(dialog, QStringLiteral("workedDatesSave"));
    planner.run(unchanged);
    // Equal text means that opening, picking a duplicate and saving did not even rewrite the
    // stored order of the dates.
    EXPECT_EQ(planner.state().programmeStateText(), before);
    EXPECT_TRUE(planner.state().undoHistory().isEmpty()) << "saving unchanged records no undo step";

    // With every date removed the picker opens on the start-on-site date.
    QCoro::Task<void> replaced = planner.state().manageExtraWorkingDates();
    dialog = planner.dialog(QStringLiteral("extraWorkingDatesDialog"));
    ASSERT_NE(dialog, nullptr);
    // As with the shutdowns, each removal is waited for before the next click.
    for (int left = 2; left > 0; --left) {
        planner.click(dialog, QStringLiteral("removeWorkedDate"));
        ASSERT_TRUE(waitFor([&] { return PlannerWindow::texts(dialog, QStringLiteral("workedDateText")).size() == left - 1; }));
    }
    EXPECT_EQ(PlannerWindow::texts(dialog, QStringLiteral("noWorkedDates")),
              QStringList{QStringLiteral("No individual weekend or holiday dates are enabled.")});
    planner.click(dialog, QStringLiteral("addWorkedDate"));
    picker = planner.dialog(QStringLiteral("corvaneDatePicker"));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(PlannerWindow::calendarOf(picker)->selectedDate(), kStartOnSite);
    // A Saturday, so a date that is worked only because it is listed here.
    planner.pick(picker, QDate(2026, 3, 21));
    // Compares the whole list, so it also confirms that neither removed date has come back.
    ASSERT_TRUE(waitFor([&] {
        return PlannerWindow::texts(dialog, QStringLiteral("workedDateText")) == QStringList{QStringLiteral("21/03/26")};
    }));
    planner.click(dialog, QStringLiteral("workedDatesSave"));
    planner.run(replaced);
    EXPECT_EQ(planner.state().document().extraWorkingDates.values(), QList<QDate>{QDate(2026, 3, 21)});
    // Two removals and one addition were saved together, and the unchanged save before them added
    // nothing, hence one step.
    EXPECT_EQ(planner.state().undoHistory().size(), 1);
    EXPECT_EQ(planner.snackBar(), QString()) << "the worked dates are saved without a message";
}

// The chooser holds a row and a date. Saving moves the programme by the distance between the row's
// own start and that date, so choosing another row shifts everything even when the date is left
// alone.
TEST(PlannerStartOnSiteChooser, anotherRowKeepingTheDateMovesTheProgrammeSoTheRowLandsOnIt) {
    ProgrammeDevice device;
    // Row 2, "Start on Site", is the anchor at first, so the chooser opens with it ticked.
    PlannerWindow planner(device, siteProgramme(), [](Json& document) { document["startOnSiteAnchorItemId"] = 2; });
    ASSERT_TRUE(planner.ready());
    const QString before = planner.state().programmeStateText();

    // A new date picked, then "Cancel": nothing changes.
    QCoro::Task<void> cancelled = planner.state().chooseStartOnSiteAnchor();
    QDialog* dialog = planner.dialog(QStringLiteral("startOnSiteAnchorDialog"));
    ASSERT_NE(dialog, nullptr);
    auto* dateButton = dialog->findChild<QPushButton*>(QStringLiteral("anchorDateButton"));
    EXPECT_EQ(dateButton->text(), QStringLiteral("Start on Site: 02/03/26"));
    // This label is not created for this programme, so the lookup gives null.
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("anchorDialogMasterText")), nullptr);
    EXPECT_EQ(PlannerWindow::texts(dialog, QStringLiteral("anchorChoiceName")),
              (QStringList{QStringLiteral("Construction"), QStringLiteral("Start on Site"), QStringLiteral("Frame"),
                           QStringLiteral("Groundworks")}));
    // Only the first three details are compared; the row for "Groundworks" is left out.
    EXPECT_EQ(PlannerWindow::texts(dialog, QStringLiteral("anchorChoiceDetail")).mid(0, 3),
              (QStringList{QStringLiteral("Summary \u00B7 02/03/26"), QStringLiteral("Activity \u00B7 02/03/26"),
                           QStringLiteral("Activity \u00B7 09/03/26")}));
    // The number in the name is the row's id, so anchorChoice2 is the row stored as the anchor
    // above.
    EXPECT_TRUE(dialog->findChild<QWidget*>(QStringLiteral("anchorChoice2"))->findChild<QRadioButton*>()->isChecked());
    planner.click(dialog, QStringLiteral("anchorDateButton"));
    QDialog* picker = planner.dialog(QStringLiteral("corvaneDatePicker"));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(PlannerWindow::helpOf(picker), QStringLiteral("Choose the new Start on Site date"));
    EXPECT_EQ(PlannerWindow::calendarOf(picker)->selectedDate(), kStartOnSite);
    planner.pick(picker, QDate(2026, 3, 16));
    // The same button is reused with a new text, so the pointer taken before the picker opened
    // still serves. The text can be read at once because pick has waited for the picker to close.
    EXPECT_EQ(dateButton->text(), QStringLiteral("Start on Site: 16/03/26"));
    planner.click(dialog, QStringLiteral("anchorCancel"));
    planner.run(cancelled);
    EXPECT_EQ(planner.state().programmeStateText(), before);

    // "Frame" chosen, the shown date kept: the programme moves a week earlier.
    QCoro::Task<void> chosen = planner.state().chooseStartOnSiteAnchor();
    dialog = planner.dialog(QStringLiteral("startOnSiteAnchorDialog"));
    ASSERT_NE(dialog, nullptr);
    auto* frame = dialog->findChild<QWidget*>(QStringLiteral("anchorChoice3"));
    // Clicks the middle of the whole entry instead of its radio button, so the entry itself has to
    // react. The empty braces mean that no modifier key is held.
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(frame->width() / 2, frame->height() / 2));
    EXPECT_TRUE(frame->findChild<QRadioButton*>()->isChecked());
    // The entries act as one group: ticking "Frame" must untick the previous anchor.
    EXPECT_FALSE(dialog->findChild<QWidget*>(QStringLiteral("anchorChoice2"))->findChild<QRadioButton*>()->isChecked());
    // The date stays at 2 March and does not jump to the start of "Frame" on 9 March; that
    // difference is what moves the programme. It also shows that the 16 March picked earlier went
    // with "Cancel".
    EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("anchorDateButton"))->text(),
              QStringLiteral("Start on Site: 02/03/26"));
    saveScreenshotOver(&planner.window, dialog, QStringLiteral("planner_start_on_site_chooser"));
    planner.click(dialog, QStringLiteral("anchorUse"));
    planner.run(chosen);
    EXPECT_EQ(planner.state().document().startOnSiteAnchorItemId, 3);
    // "Frame" goes from 9 to 2 March, a shift of 7 days back, and the same shift takes "Start on
    // Site" from 2 March to 23 February.
    EXPECT_EQ(rowNamed(planner.state(), QStringLiteral("Frame"))->startDate(), kStartOnSite);
    EXPECT_EQ(rowNamed(planner.state(), QStringLiteral("Start on Site"))->startDate(), QDate(2026, 2, 23));
    EXPECT_TRUE(waitFor([&] { return planner.snackBar() == QStringLiteral("Start on Site is anchored to \u201CFrame\u201D."); }))
        << planner.snackBar().toStdString();
}

// Runs four kinds of outcome on one planner: no answer, a scope chosen, an editor cancelled and a
// restart kept and then confirmed. The confirmed restart comes last because it removes the stored
// programme that the earlier steps need.
TEST(PlannerQuestions, restartAndTradeKeyAskWithTheirOwnButtons) {
    ProgrammeDevice device;
    PlannerWindow planner(device, siteProgramme());
    ASSERT_TRUE(planner.ready());

    QCoro::Task<void> notSaved = planner.state().chooseTradeKeySaveScope();
    QDialog* scope = planner.dialog(QStringLiteral("tradeKeyScopeDialog"));
    ASSERT_NE(scope, nullptr);
    EXPECT_EQ(scope->findChild<QLabel*>(QStringLiteral("tradeKeyScopeDialogTitle"))->text(), QStringLiteral("Save trade key"));
    EXPECT_EQ(scope->findChild<QLabel*>(QStringLiteral("tradeKeyScopeDialogMessage"))->text(),
              QStringLiteral("Where should these trade key changes apply?"));
    QStringList buttons;
    // Gathers every push button in the dialog, so an extra, missing or reordered one fails the
    // comparison.
    for (const QPushButton* button : scope->findChildren<QPushButton*>()) {
        buttons.append(button->text());
    }
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("Cancel"), QStringLiteral("This project only"),
                                    QStringLiteral("Standard for future projects")}));
    saveScreenshotOver(&planner.window, scope, QStringLiteral("planner_save_trade_key_dialog"));
    planner.click(scope, QStringLiteral("tradeKeyScopeCancel"));
    planner.run(notSaved);
    EXPECT_EQ(planner.snackBar(), QString()) << "\"Cancel\" answers nothing";

    // Opens the question again. The earlier dialog may still exist hidden, and dialog() passes
    // over it.
    QCoro::Task<void> projectOnly = planner.state().chooseTradeKeySaveScope();
    planner.click(planner.dialog(QStringLiteral("tradeKeyScopeDialog")), QStringLiteral("tradeKeyScopeProject"));
    planner.run(projectOnly);
    // The message shows that the project scope was taken, as it says that the company standard is
    // unchanged.
    EXPECT_TRUE(waitFor([&] {
        return planner.snackBar() == QStringLiteral("Trade key saved for this project only. The company standard is unchanged.");
    })) << planner.snackBar().toStdString();

    // "Cancel" in "Task dependencies" changes nothing.
    const QString before = planner.state().programmeStateText();
    // The row is dereferenced straight away, so the programme must hold one named "Frame".
    QCoro::Task<void> links = planner.state().editDependencies(*rowNamed(planner.state(), QStringLiteral("Frame")));
    planner.click(planner.dialog(QStringLiteral("taskDependenciesDialog")), QStringLiteral("taskDependenciesCancel"));
    planner.run(links);
    EXPECT_EQ(planner.state().programmeStateText(), before);

    QCoro::Task<void> kept = planner.state().restartProgramme();
    QDialog* restart = planner.dialog(QStringLiteral("restartProgrammeDialog"));
    ASSERT_NE(restart, nullptr);
    EXPECT_EQ(restart->findChild<QLabel*>(QStringLiteral("restartProgrammeDialogTitle"))->text(),
              QStringLiteral("Restart this programme?"));
    EXPECT_EQ(restart->findChild<QLabel*>(QStringLiteral("restartProgrammeDialogMessage"))->text(),
              QStringLiteral("This removes the current programme and returns to programme setup so you can build a fresh "
                             "programme or import a new PDF. The project record, tender history and labour model remain "
                             "unchanged."));
    EXPECT_EQ(restart->findChild<QPushButton*>(QStringLiteral("restartProgrammeKeep"))->text(),
              QStringLiteral("Keep current programme"));
    EXPECT_EQ(restart->findChild<QPushButton*>(QStringLiteral("restartProgrammeConfirm"))->text(),
              QStringLiteral("Restart programme"));
    saveScreenshotOver(&planner.window, restart, QStringLiteral("planner_restart_programme_dialog"));
    // Declining has to leave all three places alone: the route, the stored row and the state in
    // memory, each checked below.
    planner.click(restart, QStringLiteral("restartProgrammeKeep"));
    planner.run(kept);
    EXPECT_TRUE(planner.routes.visited.isEmpty());
    EXPECT_FALSE(device.row(planner.project).is_null());
    EXPECT_EQ(planner.state().programmeStateText(), before);

    QCoro::Task<void> restarted = planner.state().restartProgramme();
    planner.click(planner.dialog(QStringLiteral("restartProgrammeDialog")), QStringLiteral("restartProgrammeConfirm"));
    planner.run(restarted);
    // Exactly one move, to the programme setup of the same project. The earlier "Keep" added none,
    // so the list holds nothing else.
    EXPECT_EQ(planner.routes.visited, QList<QString>{QStringLiteral("/projects/") + planner.project + QStringLiteral("/programme")});
    // The stored row is polled and not read once, so the check does not depend on the removal
    // being complete by the time the task is ready.
    EXPECT_TRUE(waitFor([&] { return device.row(planner.project).is_null(); }));
}

} // namespace CORVANE_UNIT_ID
} // namespace
