// The planner ribbon as a user meets it: every control asking for its planner operation, the
// enabled rules over a real planner State, the top row's wide and narrow layouts, the Columns
// menu, the Start on Site picker and the delayed hover help.
#include "features/programme/presentation/planner_panels/planner_toolbar.h"

#include "core/theme/corvane_theme.h"
#include "features/programme/presentation/planner_fixtures.h"
#include "support/screenshot.h"
#include "support/wait_for.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace corvane::programme {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::waitFor;
using testing::PlannerHarness;
using testing::summaryRow;
using testing::taskRow;

// Reads the State once and hands back plain values, so the toolbar knows nothing of later changes
// until this is called again. PlannerRibbon calls it at the end of its set-up and again on each
// `changed`.
PlannerToolbarInputs toolbarInputsOf(const ProgrammePlannerPageState& state) {
    const ProgrammeStateDocument& document = state.document();
    PlannerToolbarInputs inputs;
    inputs.tradeOptions = state.tradeOptions();
    inputs.settingsOpen = state.programmeSettingsVisible();
    inputs.tradeFilter = state.activeTradeFilter();
    inputs.summaryFilterOptions = state.summaryFilterOptions();
    inputs.summaryFilter = state.summaryFilterValue();
    // The one input that stays live: the function holds `state` by reference and looks a label up
    // when it is called. The State must therefore outlive whatever keeps these inputs.
    inputs.summaryFilterLabel = [&state](int id) {
        return state.summaryFilterLabel(id);
    };
    inputs.startOnSiteDate = state.startOnSiteDate();
    // A fixed text, not read from the State, so no test here can learn from it which row is the
    // start-on-site row.
    inputs.startOnSiteRowLabel = QStringLiteral("Choose SOS row");
    inputs.workingWeekDays = document.workingWeekDays;
    inputs.workBankHolidays = document.workBankHolidays;
    inputs.showCritical = document.showCritical;
    inputs.showBaseline = document.showBaseline;
    inputs.mode = document.plannerMode;
    inputs.compactTimeline = document.compactTimeline;
    inputs.showTradeKey = state.tradeKeyVisible();
    inputs.visibleColumns = document.visibleColumns.asSet();
    // Undo availability is derived from the history alone: an empty history gives false, one entry
    // is enough for true.
    inputs.undoAvailable = !state.undoHistory().isEmpty();
    return inputs;
}

// The ribbon of a planner State, wired to the State's operations and rebuilt on its changes.
struct PlannerRibbon {
    // Declared before `window`, so it is destroyed after it. The toolbar goes with the window
    // while the State its handlers refer to still exists; swapping the two members would reverse
    // that.
    PlannerHarness planner;
    QWidget window;
    // Owned by `window` as its child, so it is never deleted here.
    PlannerToolbar* toolbar = nullptr;

    // Wires only some of the toolbar's signals to the State. Planner mode, critical, baseline,
    // compact, sort, export, bank holidays and working week are left unwired, so a click on one of
    // those can be seen by a spy but leaves the State as it was. Tests below lean on this
    // difference.
    explicit PlannerRibbon(QList<PlannerItem> rows, int width = 1280)
        : planner(std::move(rows)) {
        auto* layout = new QVBoxLayout(&window);
        toolbar = new PlannerToolbar(&window);
        layout->addWidget(toolbar);
        // The stretch takes the spare height, which keeps the ribbon at the top of the 400 px
        // window and leaves empty ground below it for the hover tests.
        layout->addStretch(1);
        ProgrammePlannerPageState& state = planner.state;
        QObject::connect(toolbar, &PlannerToolbar::addTaskRequested, &state, [&state] { state.addTask(); });
        QObject::connect(toolbar, &PlannerToolbar::addSectionRequested, &state,
                         [&state] { state.addSection(); });
        QObject::connect(toolbar, &PlannerToolbar::undoLastProgrammeChangeRequested, &state,
                         [&state] { state.undoLastProgrammeChange(); });
        QObject::connect(toolbar, &PlannerToolbar::setSummaryFilterRequested, &state,
                         [&state](int id) { state.setSummaryFilter(id); });
        QObject::connect(toolbar, &PlannerToolbar::setSelectedTradeRequested, &state,
                         [&state](const QString& trade) { state.setSelectedTrade(trade); });
        QObject::connect(toolbar, &PlannerToolbar::toggleColumnRequested, &state,
                         [&state](PlannerColumn column) { state.toggleColumn(column); });
        QObject::connect(toolbar, &PlannerToolbar::resetColumnsRequested, &state,
                         [&state] { state.resetColumns(); });
        QObject::connect(toolbar, &PlannerToolbar::setProgrammeSettingsVisibleRequested, &state,
                         [&state](bool visible) { state.setProgrammeSettingsVisible(visible); });
        QObject::connect(toolbar, &PlannerToolbar::setTradeKeyVisibleRequested, &state,
                         [&state](bool visible) { state.setTradeKeyVisible(visible); });
        QObject::connect(toolbar, &PlannerToolbar::shiftProgrammeStartRequested, &state,
                         [&state](const QDate& date) { state.shiftProgrammeStart(date); });
        // Closes the loop: a click sends a signal, the State changes, and the toolbar gets fresh
        // inputs. The toolbar is the context object, so the connection ends with it.
        QObject::connect(&state, &ProgrammePlannerPageState::changed, toolbar,
                         [this] { toolbar->setInputs(toolbarInputsOf(planner.state)); });
        // The connection above covers later changes only, so the first inputs are given by hand
        // before the window is shown.
        toolbar->setInputs(toolbarInputsOf(state));
        window.resize(width, 400);
        window.show();
        // An EXPECT because GoogleTest's fatal ASSERT macros return from the function and cannot
        // be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Finds a control by its exact visible text. Hidden widgets are skipped, so nullptr means "not
    // on show", which some tests assert on purpose. With the default type it matches push buttons
    // and tool buttons alike. Look a control up again after a State change instead of keeping the
    // pointer, since new inputs may rebuild the ribbon.
    template <typename T = QAbstractButton> T* control(const QString& text) const {
        for (T* found : toolbar->findChildren<T*>()) {
            if (found->isVisible() && found->text() == text) {
                return found;
            }
        }
        return nullptr;
    }
    // The same search by object name, for controls whose text varies or that have none, such as
    // the combo boxes. The type has no default and must be named by the caller.
    template <typename T> T* named(const QString& name) const {
        for (T* found : toolbar->findChildren<T*>(name)) {
            if (found->isVisible()) {
                return found;
            }
        }
        return nullptr;
    }
    // Runs the event loop for 20 ms, so that posted work such as layout requests is done before
    // geometry or controls are read.
    void settle() const { QTest::qWait(20); }
};

// 2 March 2026, a Monday, so adding 4 days gives Friday the 6th and adding 7 gives the next
// Monday, the 9th.
const QDate kMonday(2026, 3, 2);

// Two summaries, each followed by one task: Roof from 2 to 6 March, Kitchens from 9 to 11 March.
// Id 1 for Shell matters, because the summary filter is expected to send that id.
QList<PlannerItem> twoSummaries() {
    return {summaryRow(1, QStringLiteral("Shell"), 0),
            taskRow(2, QStringLiteral("Roof"), kMonday, kMonday.addDays(4), 1, 1),
            summaryRow(3, QStringLiteral("Fit out"), 2),
            taskRow(4, QStringLiteral("Kitchens"), kMonday.addDays(7), kMonday.addDays(9), 3, 3,
                    QStringLiteral("Kitchens"))};
}

// Clicks each button in one long-lived ribbon, so the cases are not independent: a wired action
// changes the State that the next case meets.
TEST(PlannerToolbar, everyControlAsksForItsAction) {
    PlannerRibbon ribbon(twoSummaries());
    const ProgrammeStateDocument& document = ribbon.planner.state.document();
    // Signals are kept as SIGNAL() strings so that one table can hold signals with different
    // parameter types, which pointers to members could not do in a single field.
    struct Case {
        QString control;
        const char* signal;
        QVariant argument; // none for an action without a value
    };
    // The expected values are worked out here, before any click. A toggle must ask for the
    // opposite of the present value: with `showCritical` false, the Critical button has to send
    // true. Programme settings expects false because the band starts open, and Trade key expects
    // true because the key starts hidden. Progress can come first since its signal is unwired and
    // the ribbon stays in its present mode.
    const QList<Case> cases = {
        {"Progress", SIGNAL(setPlannerModeRequested(PlannerMode)),
         QVariant::fromValue(PlannerMode::progress)},
        {"Add activity", SIGNAL(addTaskRequested()), {}},
        {"Summary", SIGNAL(addSectionRequested()), {}},
        {"Hide tools", SIGNAL(hideToolsRequested()), {}},
        {"Programme settings", SIGNAL(setProgrammeSettingsVisibleRequested(bool)), false},
        {"Export PDF", SIGNAL(showPrintPreviewRequested()), {}},
        {"Critical", SIGNAL(setShowCriticalRequested(bool)), !document.showCritical},
        {"Baseline", SIGNAL(setShowBaselineRequested(bool)), !document.showBaseline},
        {"Compact", SIGNAL(setCompactTimelineRequested(bool)), !document.compactTimeline},
        {"Undo", SIGNAL(undoLastProgrammeChangeRequested()), {}},
        {"Sort dates", SIGNAL(sortProgrammeByDateRequested()), {}},
        {"Trade key", SIGNAL(setTradeKeyVisibleRequested(bool)), true},
        {"Set SOS row", SIGNAL(chooseStartOnSiteAnchorRequested()), {}},
        {"Work holidays", SIGNAL(setWorkBankHolidaysRequested(bool)), !document.workBankHolidays},
        {"Working dates", SIGNAL(manageExtraWorkingDatesRequested()), {}},
        {"Non-working dates", SIGNAL(manageNonWorkingDaysRequested()), {}},
        {"Restart programme", SIGNAL(restartProgrammeRequested()), {}},
    };
    // A change first, so that Undo is offered.
    ribbon.planner.state.sortProgrammeByDate();
    // Adding a section is a change that fills the history: enabledRulesFollowThePlanner sees Undo
    // become enabled after just this.
    ribbon.planner.state.addSection();
    ribbon.settle();
    for (const Case& c : cases) {
        // A new spy for each case, so the count below covers this click only and not the signals
        // of earlier cases.
        QSignalSpy spy(ribbon.toolbar, c.signal);
        QAbstractButton* button = ribbon.control(c.control);
        ASSERT_NE(button, nullptr) << c.control.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        // Exactly one signal: none means a dead button, two a doubled connection. It has to be
        // fatal, because the next check reads the first recorded signal.
        ASSERT_EQ(spy.size(), 1) << c.control.toStdString();
        // An invalid QVariant marks an action without a value, so there is no argument to compare.
        if (c.argument.isValid()) {
            EXPECT_EQ(spy.first().first(), c.argument) << c.control.toStdString();
        }
        ribbon.settle();
        // The ribbon is rebuilt from the State; the settings band must stay for the next cases.
        if (!ribbon.planner.state.programmeSettingsVisible()) {
            // Needed once the Programme settings case has closed the band through its wired
            // signal. With the band closed, Restart programme has no visible button and its case
            // would fail at the lookup.
            ribbon.planner.state.setProgrammeSettingsVisible(true);
            ribbon.settle();
        }
    }
    EXPECT_EQ(ribbon.named<QPushButton>(QStringLiteral("programme-hide-tools"))->text(), "Hide tools");
    EXPECT_EQ(ribbon.named<QPushButton>(QStringLiteral("restart-programme"))->text(), "Restart programme");

    struct SelectCase {
        QString select;
        const char* signal;
        QVariant argument;
    };
    // One step down from the present choice gives each expected value. The summary filter goes
    // from "All sections" to Shell and sends 1, the row's id; the working week goes from 5 to 6
    // days and sends the number of days, not the position in the list.
    for (const SelectCase& c :
         QList<SelectCase>{{"programme-trade-filter", SIGNAL(setSelectedTradeRequested(QString)),
                            QStringLiteral("Joinery")},
                           {"programme-summary-filter", SIGNAL(setSummaryFilterRequested(int)), 1},
                           {"programme-working-week", SIGNAL(setWorkingWeekDaysRequested(int)), 6}}) {
        QSignalSpy spy(ribbon.toolbar, c.signal);
        auto* select = ribbon.named<QComboBox>(c.select);
        ASSERT_NE(select, nullptr) << c.select.toStdString();
        // Down on a closed combo box picks the next entry without opening the list, so one key
        // press should make one request.
        QTest::keyClick(select, Qt::Key_Down);
        ASSERT_EQ(spy.size(), 1) << c.select.toStdString();
        EXPECT_EQ(spy.first().first(), c.argument) << c.select.toStdString();
        ribbon.settle();
    }
    // The request for 6 days is not wired to the State, so the document still says 5 and the
    // select has to show 5 again rather than keep the user's pick.
    EXPECT_EQ(ribbon.named<QComboBox>(QStringLiteral("programme-working-week"))->currentText(), "5 day week")
        << "the select shows what it is given";
    QStringList weeks;
    auto* week = ribbon.named<QComboBox>(QStringLiteral("programme-working-week"));
    for (int i = 0; i < week->count(); ++i) {
        weeks.append(week->itemText(i));
    }
    EXPECT_EQ(weeks, (QStringList{"5 day week", "6 day week", "7 day week"}));
    // The opposite case to the working week: this filter is wired, so the State holds id 1 and the
    // rebuilt select names that row.
    EXPECT_EQ(ribbon.named<QComboBox>(QStringLiteral("programme-summary-filter"))->currentText(), "Shell")
        << "the State took the summary filter";
}

// Starts from a single task with no summary and no history, then adds a section and undoes it, so
// both rules are seen to switch on and off again.
TEST(PlannerToolbar, enabledRulesFollowThePlanner) {
    PlannerRibbon ribbon({taskRow(2, QStringLiteral("Roof"), kMonday, kMonday.addDays(4), 0)});
    auto* summaryFilter = ribbon.named<QComboBox>(QStringLiteral("programme-summary-filter"));
    EXPECT_FALSE(summaryFilter->isEnabled()) << "no summaries";
    EXPECT_EQ(summaryFilter->currentText(), "All sections");
    EXPECT_FALSE(ribbon.control(QStringLiteral("Undo"))->isEnabled()) << "no history";

    // One click moves both rules: the new section is a summary to filter by and also an entry in
    // the history. The single undo further down takes both away.
    QTest::mouseClick(ribbon.control(QStringLiteral("Summary")), Qt::LeftButton);
    ribbon.settle();
    EXPECT_TRUE(ribbon.named<QComboBox>(QStringLiteral("programme-summary-filter"))->isEnabled());
    EXPECT_TRUE(ribbon.control(QStringLiteral("Undo"))->isEnabled());
    QTest::mouseClick(ribbon.control(QStringLiteral("Undo")), Qt::LeftButton);
    ribbon.settle();
    EXPECT_FALSE(ribbon.control(QStringLiteral("Undo"))->isEnabled());
    EXPECT_FALSE(ribbon.named<QComboBox>(QStringLiteral("programme-summary-filter"))->isEnabled());

    // The button text carries the start date as day, month and two-digit year after two spaces: 2
    // March 2026 gives "SOS  02/03/26".
    EXPECT_NE(ribbon.control(QStringLiteral("SOS  02/03/26")), nullptr);
    // The band is open at the start, so this one click closes it.
    QTest::mouseClick(ribbon.control(QStringLiteral("Programme settings")), Qt::LeftButton);
    ribbon.settle();
    EXPECT_EQ(ribbon.control(QStringLiteral("Restart programme")), nullptr) << "settings band closed";
}

// Checks both sides of the limit, 1000 and 999 px. The limit applies to the row's own width, not
// to the window's, hence the helper below.
TEST(PlannerToolbar, topRowIsOneLineFrom1000Px) {
    PlannerRibbon ribbon({taskRow(2, QStringLiteral("Roof"), kMonday, kMonday.addDays(4), 0)});
    ribbon.planner.state.setProgrammeSettingsVisible(false);
    ribbon.settle();
    // Gives the row an exact width by changing the window by the difference. If the window is 1280
    // and the row in it 1260, a target of 1000 makes the window 1280 + 1000 - 1260 = 1020. The row
    // is looked up again afterwards, as the resize may have replaced it.
    const auto rowWidthFor = [&](int rowWidth) {
        QWidget* row = ribbon.named<QWidget>(QStringLiteral("ribbon-top-row"));
        ribbon.window.resize(ribbon.window.width() + rowWidth - row->width(), 400);
        ribbon.settle();
        return ribbon.named<QWidget>(QStringLiteral("ribbon-top-row"));
    };
    QWidget* row = rowWidthFor(1000);
    // Fatal, because the positions below say nothing about the limit if the row did not land on it
    // exactly.
    ASSERT_EQ(row->width(), 1000);
    QAbstractButton* exportPdf = ribbon.control(QStringLiteral("Export PDF"));
    QAbstractButton* summary = ribbon.control(QStringLiteral("Summary"));
    QAbstractButton* hide = ribbon.control(QStringLiteral("Hide tools"));
    // QRect::right() is the last pixel inside the rectangle, so 1 is added to get the edge: a
    // button at x 900 and 100 wide has right() 999 and ends at 1000.
    EXPECT_EQ(exportPdf->geometry().right() + 1, 1000) << "the right controls sit at the right edge";
    // A gap of more than 100 px shows that the spare width lies between the left and right groups.
    EXPECT_GT(hide->x(), summary->geometry().right() + 100);

    // One pixel less has to change the layout. The three buttons are fetched again, since those of
    // the wide row may be gone.
    row = rowWidthFor(999);
    ASSERT_EQ(row->width(), 999);
    exportPdf = ribbon.control(QStringLiteral("Export PDF"));
    summary = ribbon.control(QStringLiteral("Summary"));
    hide = ribbon.control(QStringLiteral("Hide tools"));
    // 1 turns right() into the edge and 8 is the spacing: if Summary has right() 299, Hide tools
    // starts at 308.
    EXPECT_EQ(hide->x(), summary->geometry().right() + 1 + 8) << "one run, 8 px apart";
    EXPECT_LT(exportPdf->geometry().right() + 1, 999);
    // The same y shows that at 999 px the run still fits on one line; only the stretch between the
    // groups is gone.
    EXPECT_EQ(exportPdf->y(), summary->y());
}

TEST(PlannerToolbar, columnsMenuFollowsTheVisibleColumns) {
    PlannerRibbon ribbon(twoSummaries());
    // The lists of checked entries below include Trade, so this starting point is checked first.
    ASSERT_TRUE(ribbon.planner.state.document().visibleColumns.asSet().contains(PlannerColumn::trade));
    // Schedules the action before clicking, because an open menu can run its own event loop and
    // keep the click from returning until it closes. The timer then fires inside that loop. The
    // lambda refers to locals of this frame, so the wait after the click must stay. If the menu is
    // not found, the ASSERT leaves only the lambda, `acted` stays false and the wait runs out.
    const auto openMenuAndThen = [&](const std::function<void(QMenu&)>& act) {
        bool acted = false;
        QTimer::singleShot(50, [&] {
            auto* menu = ribbon.named<QMenu>(QStringLiteral("programme-columns-menu"));
            ASSERT_NE(menu, nullptr);
            act(*menu);
            acted = true;
            // Choosing an entry may already have closed the menu. If it is still open it is closed
            // here, so that a click held by the menu can return.
            if (menu->isVisible()) {
                menu->close();
            }
        });
        QTest::mouseClick(ribbon.named<QToolButton>(QStringLiteral("programme-columns")), Qt::LeftButton);
        waitFor([&] { return acted; }, 3000);
        ribbon.settle();
    };
    // Matches the whole text and gives nullptr if there is no such entry.
    const auto entry = [](QMenu& menu, const QString& text) -> QAction* {
        for (QAction* action : menu.actions()) {
            if (action->text() == text) {
                return action;
            }
        }
        return nullptr;
    };
    // Keeps the menu's order, so the result can be compared with a plain list.
    const auto checkedEntries = [](QMenu& menu) {
        QStringList checked;
        for (QAction* action : menu.actions()) {
            if (action->isChecked()) {
                checked.append(action->text());
            }
        }
        return checked;
    };
    // First opening: the full list, the default ticks, then a click that turns Status on for the
    // second opening to find.
    openMenuAndThen([&](QMenu& menu) {
        QStringList texts;
        for (QAction* action : menu.actions()) {
            texts.append(action->isSeparator() ? QStringLiteral("--") : action->text());
        }
        EXPECT_EQ(texts,
                  (QStringList{"Type", "Summary", "Task / summary", "Trade", "Start", "Duration", "Finish",
                               "Actual / planned", "Status", "Actions", "--", "Reset columns"}));
        // Disabled yet ticked in the list below: the user sees this column as shown and cannot
        // switch it off.
        EXPECT_FALSE(entry(menu, "Task / summary")->isEnabled());
        EXPECT_EQ(checkedEntries(menu),
                  (QStringList{"Task / summary", "Trade", "Start", "Duration", "Finish", "Actions"}));
        EXPECT_FALSE(corvane::testing::saveScreenshotWithPopup(&ribbon.window, &menu,
                                                               QStringLiteral("planner-ribbon-columns-menu"))
                         .isEmpty());
        // Menu entries are not widgets, so the click goes to the menu itself, at the centre of the
        // entry's rectangle.
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(entry(menu, "Status")).center());
    });
    // Second opening: the tick on Status shows that the choice went through the State and came
    // back in the new inputs.
    openMenuAndThen([&](QMenu& menu) {
        EXPECT_TRUE(entry(menu, "Status")->isChecked());
        // Created after the menu opened, so the Status click of the first opening is not counted.
        QSignalSpy toggles(ribbon.toolbar, &PlannerToolbar::toggleColumnRequested);
        QTest::mouseClick(&menu, Qt::LeftButton, {},
                          menu.actionGeometry(entry(menu, "Task / summary")).center());
        // The disabled entry sends nothing and leaves the menu open, so the Reset click below
        // reaches the same menu.
        EXPECT_TRUE(toggles.isEmpty()) << "the task column cannot be chosen";
        QTest::mouseClick(&menu, Qt::LeftButton, {},
                          menu.actionGeometry(entry(menu, "Reset columns")).center());
    });
    // Third opening: the reset has removed Status and left the six default ticks.
    openMenuAndThen([&](QMenu& menu) {
        EXPECT_EQ(checkedEntries(menu),
                  (QStringList{"Task / summary", "Trade", "Start", "Duration", "Finish", "Actions"}));
    });

    QTest::mouseClick(ribbon.control(QStringLiteral("Progress")), Qt::LeftButton);
    // The click alone cannot change the mode, because that signal is not wired here. The mode is
    // set by hand on a copy of the State's inputs; the next `changed` would put the document's
    // mode back.
    ribbon.toolbar->setInputs([&] {
        PlannerToolbarInputs inputs = toolbarInputsOf(ribbon.planner.state);
        inputs.mode = PlannerMode::progress;
        return inputs;
    }());
    ribbon.settle();
    EXPECT_EQ(ribbon.named<QToolButton>(QStringLiteral("programme-columns")), nullptr) << "progress mode";
}

// Opens the picker twice, cancelling first and confirming second, with one spy over both, so a
// cancel that shifted the programme would also upset the later count.
TEST(PlannerToolbar, startOnSitePickerRangeAndCancel) {
    PlannerRibbon ribbon({taskRow(2, QStringLiteral("Roof"), kMonday, kMonday.addDays(4), 0)});
    QSignalSpy shifts(ribbon.toolbar, &PlannerToolbar::shiftProgrammeStartRequested);
    // Opens the picker and waits until it is visible. Only visible dialogs count, as one closed
    // earlier may still be a child of the window. Gives nullptr if none appears in time.
    const auto openPicker = [&] {
        QTest::mouseClick(ribbon.named<QPushButton>(QStringLiteral("programme-start-on-site")),
                          Qt::LeftButton);
        QDialog* picker = nullptr;
        waitFor([&] {
            for (QDialog* dialog :
                 ribbon.window.findChildren<QDialog*>(QStringLiteral("corvaneDatePicker"))) {
                if (dialog->isVisible()) {
                    picker = dialog;
                }
            }
            return picker != nullptr;
        });
        return picker;
    };
    QDialog* picker = openPicker();
    ASSERT_NE(picker, nullptr);
    auto* calendar = picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"));
    EXPECT_EQ(calendar->minimumDate(), QDate(2021, 1, 1));
    EXPECT_EQ(calendar->maximumDate(), QDate(2034, 12, 31));
    EXPECT_EQ(calendar->selectedDate(), kMonday);
    QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("datePickerCancel")), Qt::LeftButton);
    // Leaves time for a late signal to arrive, otherwise the check for no shift could pass too
    // early.
    QTest::qWait(50);
    EXPECT_TRUE(shifts.isEmpty());

    picker = openPicker();
    ASSERT_NE(picker, nullptr);
    picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"))
        ->setSelectedDate(kMonday.addDays(3));
    QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("datePickerConfirm")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return shifts.size() == 1; }));
    EXPECT_EQ(shifts.first().first().toDate(), kMonday.addDays(3));
    ribbon.settle();
    // The shift is wired to the State, so the task itself moves: Roof starts on Thursday 5 March
    // instead of Monday the 2nd, and the button text follows.
    EXPECT_EQ(ribbon.planner.state.tasks().first().startDate(), kMonday.addDays(3));
    EXPECT_NE(ribbon.control(QStringLiteral("SOS  05/03/26")), nullptr);
}

// Probes both sides of the delay: no tooltip after 600 ms, then one that must not have come before
// 900 ms. Qt's usual wake-up delay of about 700 ms would fail the second check.
TEST(PlannerToolbar, hoverHelpAfter900Ms) {
    PlannerRibbon ribbon({taskRow(2, QStringLiteral("Roof"), kMonday, kMonday.addDays(4), 0)});
    QAbstractButton* sort = ribbon.control(QStringLiteral("Sort dates"));
    QElapsedTimer rested;
    QTest::mouseMove(sort);
    rested.start();
    QTest::qWait(600);
    EXPECT_FALSE(QToolTip::isVisible());
    ASSERT_TRUE(waitFor([] { return QToolTip::isVisible(); }, 3000));
    EXPECT_GE(rested.elapsed(), 900);
    EXPECT_EQ(QToolTip::text(),
              "Sort activities by start date when you choose. Manual row order is otherwise preserved.");
    // Moves the pointer to empty ground near the bottom of the 400 px window. QToolTip is shared
    // by the whole application, so a tooltip left open could disturb the next test.
    QTest::mouseMove(&ribbon.window, QPoint(5, 390));
}

// This button has two texts in turn: its ordinary tooltip on request, then the longer help, which
// takes its place while the pointer rests.
TEST(PlannerToolbar, theColumnsMenuKeepsItsOwnTooltipAndShowsItsHelpAfter900Ms) {
    PlannerRibbon ribbon(twoSummaries());
    auto* columns = ribbon.named<QToolButton>(QStringLiteral("programme-columns"));
    ASSERT_NE(columns, nullptr);
    EXPECT_EQ(columns->toolTip(), QStringLiteral("Choose visible columns"));
    QTest::mouseMove(columns);
    // Sends by hand the event Qt would send once its own tooltip delay had passed, so the first
    // text can be checked at once. It needs the position both within the widget and on the screen.
    QHelpEvent asked(QEvent::ToolTip, columns->rect().center(), columns->mapToGlobal(columns->rect().center()));
    QApplication::sendEvent(columns, &asked);
    ASSERT_TRUE(waitFor([] { return QToolTip::isVisible(); }, 1000));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Choose visible columns"));
    // Waits for the text to change, not for visibility, because a tooltip is already showing.
    ASSERT_TRUE(waitFor([] { return QToolTip::text() != QStringLiteral("Choose visible columns"); }, 3000));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Choose which row detail columns are visible in the builder."));
    QTest::mouseMove(&ribbon.window, QPoint(5, 390));
}

// Two themes, two widths and two settings states give eight images, with names such as
// "planner-ribbon-dark-900-tools". They are only checked for having been saved, not compared. The
// 900 px window shows the layout used below 1000 px.
TEST(PlannerToolbar, screenshots) {
    for (const bool dark : {false, true}) {
        for (const int width : {1280, 900}) {
            PlannerRibbon ribbon(twoSummaries(), width);
            CorvaneTheme::apply(&ribbon.window, dark ? CorvaneTheme::dark() : CorvaneTheme::light());
            for (const bool settings : {true, false}) {
                ribbon.planner.state.setProgrammeSettingsVisible(settings);
                ribbon.settle();
                EXPECT_FALSE(corvane::testing::saveScreenshot(&ribbon.window,
                                                              QStringLiteral("planner-ribbon-%1-%2-%3")
                                                                  .arg(dark ? "dark" : "light")
                                                                  .arg(width)
                                                                  .arg(settings ? "settings" : "tools"))
                                 .isEmpty());
            }
        }
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::programme
