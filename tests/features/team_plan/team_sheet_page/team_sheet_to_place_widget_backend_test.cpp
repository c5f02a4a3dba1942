// The to-place panel as a planner meets it: training days chosen in their dialog, the week's
// notes, and another planner's change made meanwhile kept.
#include "team_sheet_page_fixture.h"

#include "core/navigation/page_navigator.h"
#include "core/theme/corvane_theme.h"
#include "features/team_plan/presentation/team_sheet_page/team_sheet_page.h"
#include "features/team_plan/presentation/team_sheet_page/team_sheet_page_controller.h"
#include "features/team_plan/presentation/team_sheet_page/team_sheet_page_views.h"
#include "support/screenshot.h"
#include "support/widget_lookup.h"
#include "support/zone_scope.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::team_sheet;
using namespace corvane::testing;
using corvane::team_plan::TeamSheetPage;
using corvane::team_plan::TeamSheetPageView;

namespace {
namespace CORVANE_UNIT_ID {

// Monday of the week under test. The pages are opened with Wednesday 2026-03-11 instead, so the
// stored assignments are found only if the page goes back from that day to this Monday.
const QDate kWeek(2026, 3, 9);

// "project/name:days" with days as D<n>, N<n> for nights, and "#comments" when there are some.
QStringList storedWeek(const ProgrammeDevice& device) {
    QStringList out;
    // The list is rebuilt from the stored plan and not from what the page shows, so waiting on it
    // proves that a save has really arrived.
    for (const TeamSheetAssignment& a : teamSheetAssignmentsFromJson(storedTeamPlan(device))) {
        QString line = a.projectId() + QLatin1Char('/') + a.operativeName() + QLatin1Char(':');
        for (int d : a.days()) {
            // Days {1, 2} with night days {2} come out as "D1N2". An entry without days ends at
            // the colon, so a note alone reads "project/name:#note".
            line += (a.nightDays().contains(d) ? QStringLiteral("N%1") : QStringLiteral("D%1")).arg(d);
        }
        if (!a.comments().isEmpty()) {
            line += QLatin1Char('#') + a.comments();
        }
        out << line;
    }
    // Sorting makes the comparison independent of the stored order, so expected lists must be
    // written sorted too: "corvane-…" before "harbour/…" before "riverside/…".
    out.sort();
    return out;
}

// Night days are not set here, so the days given read back as D marks in storedWeek. A member
// without a job title gets an empty job description.
TeamSheetAssignment onProject(const QString& projectId, const permissions::WorkspaceMember& who, TeamSheetDays days) {
    return TeamSheetAssignment({.weekStart = kWeek, .projectId = projectId, .operativeId = who.id,
                                .operativeName = who.displayName(), .jobDescription = who.jobTitle.value_or(QString()),
                                .days = std::move(days)});
}

// Finds the first visible descendant of that name, or null. isVisible is true only when the
// ancestors are shown as well, so the host window has to be shown first. The null result also
// serves tests that expect a widget to be absent.
template<typename T = QWidget>
T* shown(QWidget* root, const QString& name) {
    for (T* widget : root->findChildren<T*>(name)) {
        if (widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

// Stands in for the real navigation: go does nothing and pop refuses, so nothing the page asks of
// it can replace the page in the middle of a test.
class StayingNavigator : public PageNavigator {
public:
    void go(const QString&, std::any) override {}
    bool pop() override { return false; }
    bool canPop() const override { return false; }
    QString location() const override { return QStringLiteral("/master-programme/site-deployment-plan?week=2026-03-11"); }
};

// Training is stored as an assignment to this reserved project id, beside the person's real
// projects. That is why a trained person has a second entry in storedWeek.
const QString kTraining = QStringLiteral("corvane-team-sheet-training");

// Holds one page at a time inside a shown host window. A test stores a plan if it needs one, gives
// the sources to a container, then calls open; the helpers afterwards look widgets up in the
// current m_page on each call.
class TeamSheetToPlace : public ::testing::Test {
protected:
    void SetUp() override {
        CorvaneTheme::apply(&m_host, CorvaneTheme::dark());
        m_host.resize(1440, 900);
        m_host.show();
        // Qt gives keyboard focus only to widgets of the active window, and the notes box saves
        // when it loses focus, so without this the typing and leaving steps would have no effect.
        QApplication::setActiveWindow(&m_host);
    }
    // Deleting null does nothing, so a test that has deleted the page itself must set m_page to
    // null or it would be deleted twice.
    void TearDown() override { delete m_page; }

    // Replaces the page opened before, so the lookups cannot find widgets of an older one. The
    // host has no layout, hence the explicit resize: change the host's size before calling this,
    // not after.
    TeamSheetPage* open(ProviderContainer& container) {
        delete m_page;
        m_page = new TeamSheetPage(container, &m_navigator, {QStringLiteral("2026-03-11"), QStringLiteral("dashboard"), {}},
                                   &m_host);
        m_page->resize(m_host.size());
        m_page->show();
        return m_page;
    }
    // Waits for the row to appear, since the page loads its data after it is shown. When the wait
    // runs out the result is null, which callers must check.
    QWidget* rowOf(const permissions::WorkspaceMember& who) {
        QWidget* row = nullptr;
        waitFor([&] { return (row = shown<QWidget>(m_page, QStringLiteral("toPlaceRow-") + who.id)) != nullptr; });
        return row;
    }
    // Reads the seven marks, Monday to Sunday, without waiting, so that it can be polled inside
    // waitFor. A row not there yet gives an empty string, which simply fails the comparison and is
    // tried again.
    QString cells(const permissions::WorkspaceMember& who) {
        QWidget* row = shown<QWidget>(m_page, QStringLiteral("toPlaceRow-") + who.id);
        if (!row) {
            return {};
        }
        QStringList marks;
        for (int day = 1; day <= 7; ++day) {
            // The button is used without a check: a visible row is expected to hold cells numbered
            // 1 to 7.
            marks << row->findChild<QPushButton*>(QStringLiteral("toPlaceCell-%1").arg(day))->text();
        }
        return marks.join(QLatin1Char(' '));
    }
    // Looks the button up afresh at each call. Use it again after a save rather than keeping the
    // pointer, as the tests do when they read the changed button text.
    QPushButton* trainingButton(const permissions::WorkspaceMember& who) {
        QWidget* row = rowOf(who);
        return row ? row->findChild<QPushButton*>(QStringLiteral("trainingButton-") + who.id) : nullptr;
    }
    // Goes from the row to the comment field and then to the editor inside it, giving null if a
    // step finds nothing.
    QPlainTextEdit* notesOf(const permissions::WorkspaceMember& who) {
        QWidget* row = rowOf(who);
        QWidget* field = row ? row->findChild<QWidget*>(QStringLiteral("unplaced-comment-") + who.id) : nullptr;
        return field ? field->findChild<QPlainTextEdit*>() : nullptr;
    }
    // The days dialog opened from the row's button, its chips clicked, then saved or cancelled.
    QDialog* openTraining(const permissions::WorkspaceMember& who) {
        QPushButton* button = trainingButton(who);
        if (!button) {
            return nullptr;
        }
        // The click only asks for the dialog; the test then waits for it to appear and works on it
        // while the event loop keeps running.
        QTest::mouseClick(button, Qt::LeftButton);
        return waitForDialog(m_page, "statusDaysDialog");
    }
    // Chips are numbered like the days, 1 for Monday to 7 for Sunday.
    static QPushButton* chip(QDialog* dialog, int day) {
        return dialog->findChild<QPushButton*>(QStringLiteral("statusDay-%1").arg(day));
    }
    // Into the box, the page's window active again after a dialog.
    bool enter(QPlainTextEdit* box) {
        QApplication::setActiveWindow(&m_host);
        box->setFocus();
        // Typing before the focus has arrived could be lost, and clearFocus on a box without focus
        // would not count as leaving it, so the result must be asserted before going on.
        return waitFor([&] { return box->hasFocus(); });
    }
    // The box left, as a click elsewhere does.
    static void leave(QPlainTextEdit* box) { box->clearFocus(); }
    // The page scrolled down to the to-place panel, for a screenshot.
    void showPanel() {
        QWidget* panel = shown<QWidget>(m_page, QStringLiteral("teamSheetToPlacePanel"));
        // Climbs from the panel to the nearest scroll area around it. With no visible panel the
        // loop does not start and the page is left where it was.
        for (QWidget* up = panel ? panel->parentWidget() : nullptr; up; up = up->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
                scroll->ensureWidgetVisible(panel, 0, 0);
                break;
            }
        }
        settle();
    }
    // The condition is never true, so this uses up its whole limit while events are handled. It is
    // for steps where nothing should happen and there is therefore no condition to wait for.
    void settle() {
        waitFor([] { return false; }, 150);
    }

    // Members are built in the order declared and destroyed in reverse, so the zone is set before
    // the device exists and restored after it has gone.
    ZoneScope london{"Europe/London"};
    ProgrammeDevice device;
    permissions::WorkspaceMember ann = operative(QStringLiteral("op-ann"), QStringLiteral("Ann Lee"), QStringLiteral("Joiner"));
    permissions::WorkspaceMember bob = operative(QStringLiteral("op-bob"), QStringLiteral("Bob Hart"), QStringLiteral("Labourer"));
    // Copies ann and bob, so it must stay declared below them. Both projects run across the week
    // of 9 March, which makes them live projects for it.
    TeamSheetSources sources{.rows = {planRow(QStringLiteral("riverside"), QDate(2026, 1, 5), QDate(2026, 12, 18)),
                                      planRow(QStringLiteral("harbour"), QDate(2026, 2, 2), QDate(2026, 6, 26))},
                             .staff = {ann, bob}};
    QWidget m_host;
    StayingNavigator m_navigator;
    // Starts as null so that the delete in the first open has nothing to do.
    TeamSheetPage* m_page = nullptr;
};

TEST_F(TeamSheetToPlace, trainingDaysAreChosenAmongFreeDaysAndSurviveAReload) {
    // Ann is on a project on Monday only, which leaves Tuesday to Friday to place: the marks begin
    // with a dash, then four TP, then two dashes for the weekend.
    storeTeamPlan(device, {onProject(QStringLiteral("riverside"), ann, {1})});
    ProviderContainer container;
    giveTeamSheetSources(container, device, sources);
    ASSERT_NE(open(container), nullptr);
    ASSERT_NE(rowOf(ann), nullptr);
    ASSERT_TRUE(waitFor([&] { return cells(ann) == QStringLiteral("– TP TP TP TP – –"); })) << cells(ann).toStdString();
    QPushButton* button = trainingButton(ann);
    EXPECT_EQ(button->text(), QStringLiteral("Training"));
    EXPECT_TRUE(button->isEnabled());
    showPanel();
    saveScreenshot(m_page, QStringLiteral("team_plan_to_place_1440"));

    // Monday is on a live project, the weekend is never to place: neither can be chosen.
    QDialog* dialog = openTraining(ann);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Allocate training days"));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("statusDaysPerson"))->text(), QStringLiteral("Ann Lee"));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("statusDaysNote"))->text(),
              QStringLiteral("Only days not already allocated to a live project can be used."));
    for (int day = 1; day <= 7; ++day) {
        EXPECT_EQ(chip(dialog, day)->isEnabled(), day >= 2 && day <= 5) << day;
    }
    QTest::mouseClick(chip(dialog, 1), Qt::LeftButton);
    // The click on Monday's disabled chip before this one is ignored, so only days 2 and 4 are
    // picked. The stored "D2D4" further down confirms it.
    QTest::mouseClick(chip(dialog, 2), Qt::LeftButton);
    QTest::mouseClick(chip(dialog, 4), Qt::LeftButton);
    EXPECT_FALSE(chip(dialog, 1)->isChecked());
    saveScreenshotOver(m_page, dialog, QStringLiteral("team_plan_training_dialog"));
    auto* save = dialog->findChild<QPushButton*>(QStringLiteral("saveStatusDaysButton"));
    EXPECT_EQ(save->text(), QStringLiteral("Save training"));
    QTest::mouseClick(save, Qt::LeftButton);
    // The training days become an entry of their own and the riverside entry keeps its Monday.
    ASSERT_TRUE(waitFor([&] {
        return storedWeek(device) == QStringList{kTraining + QStringLiteral("/Ann Lee:D2D4"), "riverside/Ann Lee:D1"};
    })) << storedWeek(device).join(QLatin1Char(' ')).toStdString();
    ASSERT_TRUE(waitFor([&] { return cells(ann) == QStringLiteral("– TR TP TR TP – –"); })) << cells(ann).toStdString();
    EXPECT_EQ(trainingButton(ann)->text(), QStringLiteral("Edit training"));
    showPanel();
    saveScreenshot(m_page, QStringLiteral("team_plan_to_place_training"));

    // Cancelling changes nothing.
    dialog = openTraining(ann);
    ASSERT_NE(dialog, nullptr);
    // The dialog opens with the stored days already checked, so the next click takes Tuesday out
    // and gives Cancel a real change to discard.
    EXPECT_TRUE(chip(dialog, 2)->isChecked());
    QTest::mouseClick(chip(dialog, 2), Qt::LeftButton);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
    settle();
    EXPECT_FALSE(m_page->controller()->isSaving());
    EXPECT_EQ(storedWeek(device), (QStringList{kTraining + QStringLiteral("/Ann Lee:D2D4"), "riverside/Ann Lee:D1"}));

    // A new page reads the same.
    ProviderContainer again;
    // A fresh container shares no state with the first one, so the marks can only come from what
    // was stored.
    giveTeamSheetSources(again, device, sources);
    ASSERT_NE(open(again), nullptr);
    ASSERT_NE(rowOf(ann), nullptr);
    ASSERT_TRUE(waitFor([&] { return cells(ann) == QStringLiteral("– TR TP TR TP – –"); })) << cells(ann).toStdString();
    EXPECT_EQ(trainingButton(ann)->text(), QStringLiteral("Edit training"));

    // Cleared with a note: the entry stays without days; cleared without one: it goes.
    QPlainTextEdit* notes = notesOf(ann);
    ASSERT_NE(notes, nullptr);
    ASSERT_TRUE(enter(notes));
    QTest::keyClicks(notes, QStringLiteral("First aid course"));
    leave(notes);
    ASSERT_TRUE(waitFor([&] {
        return storedWeek(device) ==
               QStringList{kTraining + QStringLiteral("/Ann Lee:D2D4#First aid course"), "riverside/Ann Lee:D1"};
    })) << storedWeek(device).join(QLatin1Char(' ')).toStdString();
    // The stored text can be seen while the controller is still finishing, so the test waits for
    // the save to end before it starts another through the dialog.
    ASSERT_TRUE(waitFor([&] { return !m_page->controller()->isSaving(); }));
    dialog = openTraining(ann);
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(chip(dialog, 2), Qt::LeftButton);
    QTest::mouseClick(chip(dialog, 4), Qt::LeftButton);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("saveStatusDaysButton")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] {
        return storedWeek(device) ==
               QStringList{kTraining + QStringLiteral("/Ann Lee:#First aid course"), "riverside/Ann Lee:D1"};
    })) << storedWeek(device).join(QLatin1Char(' ')).toStdString();
    // The button text follows the training days and not the entry itself: the entry still exists
    // for its note, yet the button offers "Training" again.
    ASSERT_TRUE(waitFor([&] { return trainingButton(ann)->text() == QStringLiteral("Training"); }));

    ASSERT_TRUE(waitFor([&] { return !m_page->controller()->isSaving(); }));
    dialog = openTraining(bob);
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(chip(dialog, 5), Qt::LeftButton);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("saveStatusDaysButton")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return storedWeek(device).contains(kTraining + QStringLiteral("/Bob Hart:D5")); }));
    // Both conditions matter: the save must be over, and the page must show the TR mark, so that
    // the dialog opened next starts with Friday checked and the click clears it.
    ASSERT_TRUE(waitFor([&] { return !m_page->controller()->isSaving() && cells(bob).contains(QStringLiteral("TR")); }));
    dialog = openTraining(bob);
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(chip(dialog, 5), Qt::LeftButton);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("saveStatusDaysButton")), Qt::LeftButton);
    // Bob's entry had no note, so losing its last day removes it altogether, while Ann's entry
    // without days stays because of hers.
    ASSERT_TRUE(waitFor([&] {
        return storedWeek(device) ==
               QStringList{kTraining + QStringLiteral("/Ann Lee:#First aid course"), "riverside/Ann Lee:D1"};
    })) << storedWeek(device).join(QLatin1Char(' ')).toStdString();
}

TEST_F(TeamSheetToPlace, theWeeksNoteIsSavedAndHeldToFourHundredCharacters) {
    ProviderContainer container;
    giveTeamSheetSources(container, device, sources);
    ASSERT_NE(open(container), nullptr);
    QPlainTextEdit* notes = notesOf(bob);
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->placeholderText(), QStringLiteral("Add training or weekly notes"));
    ASSERT_TRUE(enter(notes));
    // Inserted in one go, as a paste would be, so the limit has to hold for more than single key
    // presses: 401 characters go in and 400 remain.
    notes->insertPlainText(QString(401, QLatin1Char('n')));
    EXPECT_EQ(notes->toPlainText().size(), 400);
    leave(notes);
    // A note without days is stored under the training project too, with nothing between the colon
    // and the "#".
    const QString kept = kTraining + QStringLiteral("/Bob Hart:#") + QString(400, QLatin1Char('n'));
    ASSERT_TRUE(waitFor([&] { return storedWeek(device) == QStringList{kept}; }))
        << storedWeek(device).join(QLatin1Char(' ')).toStdString();

    ProviderContainer again;
    giveTeamSheetSources(again, device, sources);
    ASSERT_NE(open(again), nullptr);
    notes = notesOf(bob);
    ASSERT_NE(notes, nullptr);
    ASSERT_TRUE(waitFor([&] { return notes->toPlainText() == QString(400, QLatin1Char('n')); }));
    // The note alone does not count as training, so Monday to Friday are still to place.
    EXPECT_EQ(cells(bob), QStringLiteral("TP TP TP TP TP – –"));
}

TEST_F(TeamSheetToPlace, trainingSavedBesideAnotherPlannersMove) {
    storeTeamPlan(device, {onProject(QStringLiteral("riverside"), bob, {1, 2, 3, 4, 5})});
    ProviderContainer container;
    giveTeamSheetSources(container, device, sources);
    ASSERT_NE(open(container), nullptr);
    ASSERT_NE(rowOf(ann), nullptr);
    // The page must have loaded Bob's riverside entry before the plan is changed behind it.
    // Otherwise it might load the harbour version and there would be no conflict to test.
    ASSERT_TRUE(waitFor([&] { return m_page->controller()->view().weekAssignments.size() == 1; }));

    // The other planner moves Bob to the harbour; this page has not heard of it yet.
    device.fixture.sql(QStringLiteral("UPDATE public.workspace_team_sheet_states SET assignments_json = $2::jsonb WHERE "
                                      "workspace_id = $1::uuid RETURNING workspace_id"),
                       {device.workspaceId, QString::fromStdString(teamSheetAssignmentsToJson(
                                                {onProject(QStringLiteral("harbour"), bob, {1, 2, 3, 4, 5})})
                                                                       .dump())});
    QDialog* dialog = openTraining(ann);
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(chip(dialog, 3), Qt::LeftButton);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("saveStatusDaysButton")), Qt::LeftButton);
    // A save that wrote back the whole list the page had loaded would put Bob at the riverside
    // again. The expected result has Ann's new entry and Bob's move side by side.
    ASSERT_TRUE(waitFor([&] {
        return storedWeek(device) == QStringList{kTraining + QStringLiteral("/Ann Lee:D3"), "harbour/Bob Hart:D1D2D3D4D5"};
    })) << storedWeek(device).join(QLatin1Char(' ')).toStdString();
}

TEST_F(TeamSheetToPlace, thePageClosingWithTheDialogOpenSavesNothing) {
    ProviderContainer container;
    giveTeamSheetSources(container, device, sources);
    ASSERT_NE(open(container), nullptr);
    QDialog* dialog = openTraining(ann);
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(chip(dialog, 2), Qt::LeftButton);
    delete m_page;
    // The dialog pointer must not be used from here on, and m_page is cleared so that TearDown
    // does not delete the page a second time.
    m_page = nullptr;
    settle();
    // No plan was stored at the start, so a save of the clicked Tuesday would show up here as an
    // entry.
    EXPECT_TRUE(storedWeek(device).isEmpty());
}

TEST_F(TeamSheetToPlace, aFullyPlacedWeekShowsTheGreenLineAndANarrowWindowScrollsTheTable) {
    // Five weekdays each are enough for a full week; the weekend is not asked for.
    storeTeamPlan(device, {onProject(QStringLiteral("riverside"), ann, {1, 2, 3, 4, 5}),
                           onProject(QStringLiteral("harbour"), bob, {1, 2, 3, 4, 5})});
    ProviderContainer container;
    giveTeamSheetSources(container, device, sources);
    ASSERT_NE(open(container), nullptr);
    ASSERT_TRUE(waitFor([&] { return shown<QLabel>(m_page, QStringLiteral("allPlacedLine")) != nullptr; }));
    EXPECT_EQ(shown<QLabel>(m_page, QStringLiteral("allPlacedLine"))->text(),
              QStringLiteral("Every available operative has been placed for the full week."));
    // The line takes the place of the table: when one is shown the other is not, and the second
    // half of the test checks the reverse.
    EXPECT_EQ(shown<QWidget>(m_page, QStringLiteral("toPlaceScroll")), nullptr);

    ProviderContainer open2;
    // An UPDATE changes only a row that exists, so this relies on the plan stored at the start.
    // With the list emptied, Ann and Bob are both to place again.
    device.fixture.sql(QStringLiteral("UPDATE public.workspace_team_sheet_states SET assignments_json = '[]'::jsonb "
                                      "WHERE workspace_id = $1::uuid RETURNING workspace_id"),
                       {device.workspaceId});
    giveTeamSheetSources(open2, device, sources);
    // Set before open, because the page takes its size from the host at that moment.
    m_host.resize(1280, 720);
    ASSERT_NE(open(open2), nullptr);
    ASSERT_NE(rowOf(ann), nullptr);
    showPanel();
    auto* scroll = shown<QScrollArea>(m_page, QStringLiteral("toPlaceScroll"));
    ASSERT_NE(scroll, nullptr);
    // The widget inside a scroll area may be wider than the visible part, which is what lets the
    // table keep its width of 1240 and scroll in a window of 1280.
    EXPECT_EQ(scroll->widget()->width(), 1240);
    EXPECT_EQ(shown<QLabel>(m_page, QStringLiteral("allPlacedLine")), nullptr);
    saveScreenshot(m_page, QStringLiteral("team_plan_to_place_1280"));
}

TEST_F(TeamSheetToPlace, aReaderSeesTheDaysButCannotTrainOrWriteNotes) {
    // Must come before giveTeamSheetSources, which hands the sources to the container. Each test
    // has its own fixture object, so the change does not reach other tests.
    sources.manager = false;
    ProviderContainer container;
    giveTeamSheetSources(container, device, sources);
    ASSERT_NE(open(container), nullptr);
    QPushButton* button = trainingButton(ann);
    ASSERT_NE(button, nullptr);
    // Waiting for the marks first makes sure the week has loaded, so the disabled button and notes
    // are not just the state before loading.
    ASSERT_TRUE(waitFor([&] { return cells(ann) == QStringLiteral("TP TP TP TP TP – –"); }));
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(notesOf(ann)->isEnabled());
}

} // namespace CORVANE_UNIT_ID
} // namespace
