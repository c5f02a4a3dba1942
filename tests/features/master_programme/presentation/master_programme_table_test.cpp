// The master programme table as users see and use it: cell texts by behaviour, every element of an
// editor's row and of a read-only row clicked offscreen with the signals recorded, the project
// actions and resource column menus, the site resources dialog and its self-saving editors.
#include "features/master_programme/presentation/custom_resource_value_cell.h"
#include "features/master_programme/presentation/horizontal_scroll_area.h"
#include "features/master_programme/presentation/master_programme_table.h"
#include "features/master_programme/presentation/resource_column_menu.h"
#include "features/master_programme/presentation/site_resources_dialog.h"

#include "master_programme_table_fixtures.h"
#include "support/fake_clock.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "core/async/tasks.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::master_programme;
using namespace corvane::master_programme::table_testing;
using Column = corvane::master_programme::MasterProgrammeTableModel::Column;

// Shared helpers that reach the table the way a user does: texts through the model, clicks through
// named element rectangles. Element keys join a prefix and a project id, such as
// "master-po-p-mill", so tests name a cell without knowing pixel positions.
class MasterProgrammeTableTest : public ::testing::Test {
protected:
    corvane::testing::FakeClock clock{DateTime::parse(QStringLiteral("2026-12-16T09:00:00")).value()};

    // Passes kToday in explicitly, so the table's idea of today matches the day offsets of the
    // rows. The caller owns the table, which has no parent widget; it is not shown yet, and tests
    // that click call show() first.
    std::unique_ptr<corvane::master_programme::MasterProgrammeTable> tableOf(QList<corvane::master_programme::MasterProgrammeProjectRow> rows, bool canEdit,
                                                  corvane::master_programme::MasterProgrammeResourceData resources = {}) {
        auto table = std::make_unique<corvane::master_programme::MasterProgrammeTable>();
        table->setInputs({std::move(rows), {}, std::move(resources), kToday, canEdit});
        return table;
    }

    // Reads through the model rather than the painted widget, so it works on a table that was
    // never shown. Colours come back as "#rrggbb" text, and a role without data reads as an empty
    // string.
    static QString cell(const corvane::master_programme::MasterProgrammeTable& table, int row, Column column, int role = Qt::DisplayRole) {
        return table.model()->data(table.model()->index(row, column), role).toString();
    }

    // Returns void because ASSERT_TRUE needs that. A missing element leaves this helper, not the
    // calling test, which runs on with a recorded failure and without the click.
    static void click(corvane::master_programme::MasterProgrammeTable& table, const QString& key) {
        const std::optional<QRectF> rect = table.elementRect(key);
        ASSERT_TRUE(rect) << key.toStdString();
        QTest::mouseClick(&table, Qt::LeftButton, {}, rect->center().toPoint());
    }

    // Polls for up to 2000 ms, since the menu may open after the click has returned. On timeout,
    // or if the active popup is no QMenu, the result is null, so callers assert on it before using
    // it.
    static QMenu* openPopup() {
        QMenu* menu = nullptr;
        corvane::testing::waitFor([&] {
            menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return menu != nullptr;
        }, 2000);
        return menu;
    }

    // Separators become "---", so one list comparison checks both the entries and where the
    // dividers sit. They also count in the indexes later used with actions().at().
    static QStringList entries(QMenu* menu) {
        QStringList texts;
        for (QAction* action : menu->actions()) {
            texts << (action->isSeparator() ? QStringLiteral("---") : action->text());
        }
        return texts;
    }
};

// Harbour has text in all three columns, while Mill has a blank " " for the crane and real text
// for welfare. That pair tells a stored value from one that counts as filled. Orchard and Dock
// have no resource values.
TEST_F(MasterProgrammeTableTest, CellTextsFollowTheRowsAndTheResourceValues) {
    const auto resources = resourcesOf(
        {{QStringLiteral("c1"), QStringLiteral("Crane")}, {QStringLiteral("c2"), QStringLiteral("Welfare")},
         {QStringLiteral("c3"), QStringLiteral("Workshop")}},
        {{QStringLiteral("c1"), {{QStringLiteral("p-harbour"), QStringLiteral("Tower crane")}, {QStringLiteral("p-mill"), QStringLiteral(" ")}}},
         {QStringLiteral("c2"), {{QStringLiteral("p-harbour"), QStringLiteral("2 cabins")}, {QStringLiteral("p-mill"), QStringLiteral("1 cabin")}}},
         {QStringLiteral("c3"), {{QStringLiteral("p-harbour"), QStringLiteral("Bay 4")}}}});
    QList<corvane::master_programme::MasterProgrammeProjectRow> rows = sampleRows();
    // The appended rows take indexes 4 and 5 and cover what the samples lack: a shortfall of five
    // points and an exact match.
    rows.append(rowOf({.id = QStringLiteral("p-40"), .name = QStringLiteral("Forty"), .projected = 40, .actual = 35, .reported = true}));
    rows.append(rowOf({.id = QStringLiteral("p-even"), .name = QStringLiteral("Even"), .projected = 40, .actual = 40, .reported = true}));
    const auto table = tableOf(rows, true, resources);

    // Mill's job number is two spaces and Orchard's is unset; both must read as TBC, so blank text
    // is treated like a missing number.
    EXPECT_EQ(cell(*table, 0, Column::ProjectColumn, corvane::master_programme::MasterProgrammeTableModel::SecondaryTextRole), QStringLiteral("Job no. J-1042"));
    EXPECT_EQ(cell(*table, 1, Column::ProjectColumn, corvane::master_programme::MasterProgrammeTableModel::SecondaryTextRole), QStringLiteral("Job no. TBC"));
    EXPECT_EQ(cell(*table, 2, Column::ProjectColumn, corvane::master_programme::MasterProgrammeTableModel::SecondaryTextRole), QStringLiteral("Job no. TBC"));
    EXPECT_EQ(cell(*table, 0, Column::StatusColumn), QStringLiteral("LIVE"));
    EXPECT_EQ(cell(*table, 2, Column::StatusColumn), QStringLiteral("PRE-START"));
    // The order text is matched without regard to case: Mill stores "loi received" and shows the
    // standard spelling. An unset reference falls back to "Awaiting PO".
    EXPECT_EQ(cell(*table, 1, Column::PoColumn), QStringLiteral("LOI Received"));
    EXPECT_EQ(cell(*table, 2, Column::PoColumn), QStringLiteral("Awaiting PO"));

    // The count covers all filled fields, but the second line stops after two: Harbour counts 3
    // and lists crane and welfare, leaving out "Bay 4". Mill counts 1, because its " " is not a
    // value. The column heading has no such limit and names all three.
    EXPECT_EQ(cell(*table, 0, Column::ResourcesColumn), QStringLiteral("3 resource fields active"));
    EXPECT_EQ(cell(*table, 0, Column::ResourcesColumn, corvane::master_programme::MasterProgrammeTableModel::SecondaryTextRole),
              QStringLiteral("Crane: Tower crane  •  Welfare: 2 cabins"));
    EXPECT_EQ(cell(*table, 1, Column::ResourcesColumn), QStringLiteral("1 resource field active"));
    EXPECT_EQ(cell(*table, 2, Column::ResourcesColumn), QStringLiteral("No resources recorded"));
    EXPECT_EQ(table->model()->resourceHeading(), QStringLiteral("Crane  •  Welfare  •  Workshop"));

    // Health is actual minus projected: 35 - 40 gives 5% behind in red, 40 - 40 is on plan in
    // green, and 51 - 50 already reads +1% ahead, so a single point leaves "On plan". Dock has
    // neither figure, which gives "No report", a dash for the actual value and grey.
    EXPECT_EQ(cell(*table, 4, Column::HealthColumn), QStringLiteral("5% behind"));
    EXPECT_EQ(cell(*table, 4, Column::HealthColumn, corvane::master_programme::MasterProgrammeTableModel::AccentColourRole), QStringLiteral("#ef4444"));
    EXPECT_EQ(cell(*table, 5, Column::HealthColumn), QStringLiteral("On plan"));
    EXPECT_EQ(cell(*table, 5, Column::HealthColumn, corvane::master_programme::MasterProgrammeTableModel::AccentColourRole), QStringLiteral("#22c55e"));
    EXPECT_EQ(cell(*table, 1, Column::HealthColumn), QStringLiteral("+1% ahead"));
    EXPECT_EQ(cell(*table, 3, Column::HealthColumn), QStringLiteral("No report"));
    EXPECT_EQ(cell(*table, 3, Column::HealthColumn, corvane::master_programme::MasterProgrammeTableModel::ActualTextRole), QStringLiteral("—"));
    EXPECT_EQ(cell(*table, 3, Column::HealthColumn, corvane::master_programme::MasterProgrammeTableModel::AccentColourRole), QStringLiteral("#94a3b8"));

    // Team chips: blank names read "Not assigned" in grey; SM follows the split cover.
    EXPECT_EQ(cell(*table, 1, Column::AmColumn), QStringLiteral("Not assigned"));
    EXPECT_EQ(cell(*table, 1, Column::AmColumn, corvane::master_programme::MasterProgrammeTableModel::TextColourRole), QStringLiteral("#94a3b8"));
    // Both cover names appear in period order although today falls within Sam Reid's period alone,
    // so the chip describes the whole split and not just the current day.
    EXPECT_EQ(cell(*table, 0, Column::SmColumn), QStringLiteral("Split • Sam Reid / Tom Hale"));
    EXPECT_EQ(cell(*table, 0, Column::PmColumn, Qt::ToolTipRole), QStringLiteral("PM • Priya Shah • Click to change"));
    // Start is day(-40): 16 days back from 16 December reach 30 November, and 24 more reach the
    // 6th.
    EXPECT_EQ(cell(*table, 0, Column::StartColumn), QStringLiteral("06 Nov 26"));

    // Without columns the heading and the cell use fallback texts, and the heading's menu has no
    // rectangle even for an editor, since there would be nothing to remove.
    const auto empty = tableOf(sampleRows(), true, resourcesOf({}));
    EXPECT_EQ(empty->model()->resourceHeading(), QStringLiteral("No resource fields"));
    EXPECT_EQ(cell(*empty, 0, Column::ResourcesColumn), QStringLiteral("No resources recorded"));
    EXPECT_FALSE(empty->elementRect(QStringLiteral("master-resource-columns")));
}

// The spies are connected before the first click and keep counting to the end, so later
// expectations build on earlier totals. Adding a click in the middle shifts the counts that
// follow. Signals about a project carry its row index, while routes carry a path.
TEST_F(MasterProgrammeTableTest, EveryElementOfAnEditorsRowEmitsItsAction) {
    const auto resources = resourcesOf({{QStringLiteral("c1"), QStringLiteral("Crane")}});
    auto table = tableOf(sampleRows(), true, resources);
    table->show();
    QSignalSpy routes(table.get(), &corvane::master_programme::MasterProgrammeTable::routeRequested);
    QSignalSpy status(table.get(), &corvane::master_programme::MasterProgrammeTable::changeProjectStatusRequested);
    QSignalSpy po(table.get(), &corvane::master_programme::MasterProgrammeTable::editPoStatusRequested);
    QSignalSpy manager(table.get(), &corvane::master_programme::MasterProgrammeTable::editAllocatedManagerRequested);
    QSignalSpy staff(table.get(), &corvane::master_programme::MasterProgrammeTable::editStaffRequested);
    QSignalSpy start(table.get(), &corvane::master_programme::MasterProgrammeTable::editStartDateRequested);
    QSignalSpy finish(table.get(), &corvane::master_programme::MasterProgrammeTable::editCompletionDateRequested);

    // Nine clicks must give nine signals. The three staff chips share one signal and are told
    // apart by the role in its second argument. Just one route is expected, from the bar, which
    // also proves that none of the other eight clicks fell through to the row.
    click(*table, QStringLiteral("master-status-p-mill"));
    click(*table, QStringLiteral("master-po-p-mill"));
    click(*table, QStringLiteral("master-am-p-mill"));
    click(*table, QStringLiteral("master-pm-p-mill"));
    click(*table, QStringLiteral("master-qs-p-mill"));
    click(*table, QStringLiteral("master-sm-p-mill"));
    click(*table, QStringLiteral("master-start-p-mill"));
    click(*table, QStringLiteral("master-finish-p-mill"));
    click(*table, QStringLiteral("master-bar-p-mill"));
    EXPECT_EQ(status.size(), 1);
    EXPECT_EQ(po.size(), 1);
    EXPECT_EQ(manager.size(), 1);
    ASSERT_EQ(staff.size(), 3);
    EXPECT_EQ(staff[0][1].value<corvane::master_programme::ProjectStaffRole>(), corvane::master_programme::ProjectStaffRole::ProjectManager);
    EXPECT_EQ(staff[1][1].value<corvane::master_programme::ProjectStaffRole>(), corvane::master_programme::ProjectStaffRole::QuantitySurveyor);
    EXPECT_EQ(staff[2][1].value<corvane::master_programme::ProjectStaffRole>(), corvane::master_programme::ProjectStaffRole::SiteManager);
    EXPECT_EQ(start.size(), 1);
    ASSERT_EQ(finish.size(), 1);
    EXPECT_EQ(finish[0][0].toInt(), 1);
    ASSERT_EQ(routes.size(), 1);
    EXPECT_EQ(routes[0][0].toString(), QStringLiteral("/projects/p-mill/programme"));

    // Elsewhere on the row opens the programme; a row with a programme keeps its finish locked.
    const QRectF row = *table->elementRect(QStringLiteral("master-row-p-harbour"));
    // Aims 5 pixels below the row's top edge at x 1180, a spot no inner element covers in this
    // layout. If a column change puts an element there, the click triggers that element instead of
    // the row.
    QTest::mouseClick(table.get(), Qt::LeftButton, {}, QPoint(1180, static_cast<int>(row.top()) + 5));
    ASSERT_EQ(routes.size(), 2);
    EXPECT_EQ(routes[1][0].toString(), QStringLiteral("/projects/p-harbour/programme"));
    EXPECT_EQ(cell(*table, 0, Column::FinishColumn, Qt::ToolTipRole), QStringLiteral("Controlled by the detailed project programme"));
    // Harbour has a programme, so its finish cell still has a rectangle but no action: the finish
    // count stays at 1 and the click opens the programme as the third route. elementRect tells
    // where a cell is drawn, elementAt what a click there reaches.
    click(*table, QStringLiteral("master-finish-p-harbour"));
    EXPECT_EQ(finish.size(), 1);
    EXPECT_EQ(routes.size(), 3);
    EXPECT_EQ(table->elementAt(table->elementRect(QStringLiteral("master-finish-p-harbour"))->center()),
              QStringLiteral("master-row-p-harbour"));

    // The project actions menu, and its entries reaching the page.
    QSignalSpy deleted(table.get(), &corvane::master_programme::MasterProgrammeTable::deleteProjectRequested);
    click(*table, QStringLiteral("master-actions-p-orchard"));
    QMenu* menu = openPopup();
    ASSERT_TRUE(menu);
    EXPECT_EQ(entries(menu), (QStringList{QStringLiteral("Open programme"), QStringLiteral("Change status"),
                                          QStringLiteral("Delete project")}));
    corvane::testing::saveScreenshotWithPopup(table.get(), menu, QStringLiteral("master-programme-actions-menu"));
    // Index 2 is "Delete project", and the signal must carry 2 as well, but there it is Orchard's
    // row. trigger() does not close the menu, so close() follows; otherwise the next openPopup
    // could return this old menu.
    menu->actions().at(2)->trigger();
    menu->close();
    ASSERT_EQ(deleted.size(), 1);
    EXPECT_EQ(deleted[0][0].toInt(), 2);

    // The heading's column menu removes the chosen column.
    QSignalSpy removed(table.get(), &corvane::master_programme::MasterProgrammeTable::removeResourceColumnRequested);
    click(*table, QStringLiteral("master-resource-columns"));
    menu = openPopup();
    ASSERT_TRUE(menu);
    // The label is built from the column's name, while the signal hands over the column itself, so
    // its id can be checked without parsing the label.
    EXPECT_EQ(entries(menu), QStringList{QStringLiteral("Remove Crane")});
    menu->actions().at(0)->trigger();
    menu->close();
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed[0][0].value<corvane::master_programme::MasterProgrammeResourceColumn>().id, QStringLiteral("c1"));

    // The resources cell opens the dialog with an editable field per column.
    click(*table, QStringLiteral("master-resources-p-mill"));
    // The click must return while the dialog is still up. If the dialog were opened with a
    // blocking event loop, control would not reach this line until someone closed it.
    auto* dialog = qobject_cast<SiteResourcesDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    ASSERT_EQ(dialog->editors().size(), 1);
    // An editor's key is "dialog:", column id, project id and the starting value, joined by
    // colons. Mill has no crane text, so the key ends in a colon.
    EXPECT_TRUE(dialog->editor(QStringLiteral("dialog:c1:p-mill:"))->field()->isEnabled());
    EXPECT_EQ(dialog->editors().first()->field()->placeholderText(), QStringLiteral("Enter Crane"));
    dialog->close();
}

// The same clicks as for an editor, but here two outcomes must be kept apart: a cell that swallows
// the click and a cell that lets it through to the row. The route count tells them apart.
TEST_F(MasterProgrammeTableTest, AReadOnlyRowOffersOnlyTheProgrammeAndTheResources) {
    const auto resources = resourcesOf({{QStringLiteral("c1"), QStringLiteral("Crane")}, {QStringLiteral("c2"), QStringLiteral("Welfare")}},
                                       {{QStringLiteral("c1"), {{QStringLiteral("p-mill"), QStringLiteral("Mobile")}}}});
    auto table = tableOf(sampleRows(), false, resources);
    table->show();
    QSignalSpy routes(table.get(), &corvane::master_programme::MasterProgrammeTable::routeRequested);
    QSignalSpy status(table.get(), &corvane::master_programme::MasterProgrammeTable::changeProjectStatusRequested);
    QSignalSpy po(table.get(), &corvane::master_programme::MasterProgrammeTable::editPoStatusRequested);
    QSignalSpy staff(table.get(), &corvane::master_programme::MasterProgrammeTable::editStaffRequested);
    QSignalSpy start(table.get(), &corvane::master_programme::MasterProgrammeTable::editStartDateRequested);

    click(*table, QStringLiteral("master-po-p-mill")); // reacts, does nothing
    EXPECT_EQ(po.size(), 0);
    EXPECT_EQ(routes.size(), 0);
    // Unlike the order cell, these cells still have rectangles but are no click targets of their
    // own, so the row lies under their centres.
    for (const char* key : {"master-status-p-mill", "master-sm-p-mill", "master-start-p-mill"}) {
        EXPECT_EQ(table->elementAt(table->elementRect(QString::fromUtf8(key))->center()), QStringLiteral("master-row-p-mill"));
    }
    click(*table, QStringLiteral("master-start-p-mill"));
    // The single route comes from the start cell just clicked, which also confirms that the
    // earlier click on the order cell opened nothing.
    EXPECT_EQ(status.size() + staff.size() + start.size(), 0);
    EXPECT_EQ(routes.size(), 1);
    EXPECT_EQ(cell(*table, 1, Column::StatusColumn, Qt::ToolTipRole),
              QStringLiteral("Admin or Manager access is required to change project status."));
    EXPECT_EQ(cell(*table, 1, Column::PoColumn, Qt::ToolTipRole),
              QStringLiteral("Admin or Manager access is required to update this status."));
    // An editor's chip tooltip ends in "Click to change"; the read-only one stops after the name.
    EXPECT_EQ(cell(*table, 1, Column::SmColumn, Qt::ToolTipRole), QStringLiteral("SM • Dana Fox"));
    EXPECT_EQ(cell(*table, 1, Column::StartColumn, Qt::ToolTipRole), QStringLiteral("Change start date and move the full programme"));
    // The columns exist this time, so the heading's menu is absent because of the missing edit
    // right and not for lack of columns.
    EXPECT_FALSE(table->elementRect(QStringLiteral("master-resource-columns")));

    click(*table, QStringLiteral("master-actions-p-mill"));
    QMenu* menu = openPopup();
    ASSERT_TRUE(menu);
    EXPECT_EQ(entries(menu), QStringList{QStringLiteral("Open programme")});
    menu->close();

    click(*table, QStringLiteral("master-resources-p-mill"));
    auto* dialog = qobject_cast<SiteResourcesDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    // The starting value is part of the key: "Mobile" for the crane, nothing for welfare. Changing
    // a text in resources above means changing the key here too.
    corvane::master_programme::CustomResourceValueCell* filled = dialog->editor(QStringLiteral("dialog:c1:p-mill:Mobile"));
    corvane::master_programme::CustomResourceValueCell* blank = dialog->editor(QStringLiteral("dialog:c2:p-mill:"));
    ASSERT_TRUE(filled && blank);
    // A filled field keeps its text but is disabled. A blank one shows a dash in place of the
    // "Enter ..." prompt, and cannot take the focus, so tabbing through the dialog skips it.
    EXPECT_FALSE(filled->field()->isEnabled());
    EXPECT_EQ(filled->field()->text(), QStringLiteral("Mobile"));
    EXPECT_EQ(blank->field()->placeholderText(), QStringLiteral("—"));
    EXPECT_EQ(blank->field()->focusPolicy(), Qt::NoFocus);
    corvane::testing::saveScreenshot(dialog, QStringLiteral("master-programme-site-resources-read-only"));
    dialog->close();
}

// Return and loss of focus both ask for a save, and this test walks one editor through unchanged,
// changed, failed and repeated saves. saved keeps each attempt, so its length counts calls to the
// callback and not successes.
TEST_F(MasterProgrammeTableTest, TheValueEditorSavesOnceAndOnlyChangedTrimmedText) {
    QStringList saved;
    bool failNext = false;
    auto* host = new QWidget;
    auto* other = new QLineEdit(host);
    // The value is recorded before the throw, so a failed attempt is in the list too, and failNext
    // resets itself, so the retry succeeds. co_return makes the lambda a coroutine, which puts the
    // exception into the task instead of throwing it at the caller. QCoro starts tasks at once, so
    // saved grows before the key press or focus change returns.
    auto* cell = new corvane::master_programme::CustomResourceValueCell(QStringLiteral("Tower crane "), QStringLiteral("Crane"), true,
                                             [&](QString value) -> QCoro::Task<void> {
                                                 saved << value;
                                                 if (failNext) {
                                                     failNext = false;
                                                     throw std::runtime_error("offline");
                                                 }
                                                 co_return;
                                             },
                                             host);
    // Moves the editor below the second field, so the two do not overlap in the host.
    cell->move(0, 40);
    host->resize(400, 120);
    host->show();
    // Qt delivers focus changes to the active window; without this, setFocus() would send no focus
    // event and leave() would trigger nothing.
    QApplication::setActiveWindow(host);
    QLineEdit* field = cell->field();

    // Another field has to take the focus for the editor to lose it; the event loop then runs once
    // so that queued work from the save is done before the checks.
    auto leave = [&] {
        other->setFocus();
        QApplication::processEvents();
    };
    field->setFocus();
    // The starting text has one trailing space and the typed one has spaces on both sides. Both
    // trim to "Tower crane", so nothing is saved.
    field->setText(QStringLiteral("  Tower crane  "));
    leave();
    EXPECT_TRUE(saved.isEmpty());

    field->setFocus();
    field->setText(QStringLiteral("Mobile crane "));
    // Return saves "Mobile crane" and leaving the field asks again, but by then the trimmed text
    // equals the saved value, so the list has one entry. The field keeps the space the user typed,
    // as trimming applies to the saved value and not to the display.
    QTest::keyClick(field, Qt::Key_Return);
    leave();
    EXPECT_EQ(saved, QStringList{QStringLiteral("Mobile crane")});
    EXPECT_EQ(field->text(), QStringLiteral("Mobile crane "));

    field->setFocus();
    field->clear();
    // Set before leave(), since the focus change starts the save. Clearing the field is a real
    // change, so an empty value is sent and fails. savedValue must stay at "Mobile crane", or the
    // editor would take the failed text for stored and refuse the retry.
    failNext = true;
    leave();
    EXPECT_EQ(saved.size(), 2);
    EXPECT_EQ(cell->savedValue(), QStringLiteral("Mobile crane"));
    field->setFocus();
    // The text has not changed since the failure but still differs from the saved value, so Return
    // sends it again as the third attempt. This one succeeds and the saved value becomes empty.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(saved, (QStringList{QStringLiteral("Mobile crane"), QString(), QString()}));
    EXPECT_EQ(cell->savedValue(), QString());
    // The host owns both fields, so this deletes them too, while the variables that the callback
    // refers to still exist.
    delete host;
}

TEST_F(MasterProgrammeTableTest, ASaveInFlightDropsTriggersAndADialogClosedMidSaveIsSafe) {
    int calls = 0;
    bool release = false;
    // The callback counts a call and then waits in steps of 10 ms until release is set, which
    // holds the save open for as long as the test needs. calls and release are captured by
    // reference, so the task has to finish before the test returns.
    auto* cell = new corvane::master_programme::CustomResourceValueCell(QString(), QStringLiteral("Crane"), true, [&](QString) -> QCoro::Task<void> {
        ++calls;
        while (!release) {
            co_await corvane::delay(std::chrono::milliseconds(10));
        }
    });
    cell->show();
    cell->field()->setText(QStringLiteral("A"));
    QTest::keyClick(cell->field(), Qt::Key_Return);
    EXPECT_TRUE(cell->isSaving());
    // The second text is dropped while the first save runs, not queued. The count is still 1 at
    // the end of the test, which shows that "B" is not sent later either.
    cell->field()->setText(QStringLiteral("B"));
    QTest::keyClick(cell->field(), Qt::Key_Return);
    EXPECT_EQ(calls, 1);
    delete cell; // the save is still waiting
    // The order matters: release is set first, then the clock passes the 10 ms wait, so the loop
    // ends at its first wake-up. The task thus resumes after its editor has gone, which is the
    // case under test.
    release = true;
    clock.advance(std::chrono::milliseconds(20));
    QApplication::processEvents();
    EXPECT_EQ(calls, 1);
}

TEST_F(MasterProgrammeTableTest, TheToolbarMenuOffersAddThenRemovals) {
    QStringList chosen;
    const QList<corvane::master_programme::MasterProgrammeResourceColumn> columns{{QStringLiteral("c1"), QStringLiteral("Crane")},
                                                        {QStringLiteral("c2"), QStringLiteral("Welfare")}};
    // Both callbacks write to one list, the removal with the column id and the other with "add",
    // so the final comparison checks which of them ran and in what order.
    corvane::master_programme::ResourceColumnMenu button(columns, [&](const corvane::master_programme::MasterProgrammeResourceColumn& c) { chosen << c.id; },
                              [&] { chosen << QStringLiteral("add"); }, false);
    button.resize(130, 36);
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    QMenu* menu = openPopup();
    ASSERT_TRUE(menu);
    EXPECT_EQ(entries(menu), (QStringList{QStringLiteral("Add column"), QStringLiteral("---"), QStringLiteral("Remove Crane"),
                                          QStringLiteral("Remove Welfare")}));
    corvane::testing::saveScreenshot(menu, QStringLiteral("master-programme-columns-menu"));
    // The separator takes index 1, so the removals start at 2 and index 3 is Welfare. Both actions
    // are triggered on the same open menu.
    menu->actions().at(0)->trigger();
    menu->actions().at(3)->trigger();
    menu->close();
    EXPECT_EQ(chosen, (QStringList{QStringLiteral("add"), QStringLiteral("c2")}));
    EXPECT_EQ(button.toolTip(), QStringLiteral("Manage resource columns"));

    // With no columns and empty callbacks the menu has no entries at all, not even "Add column" or
    // a lone separator. The button is its parent, but the test deletes it right away.
    QMenu* none = corvane::master_programme::ResourceColumnMenu::buildMenu({}, {}, {}, &button);
    EXPECT_TRUE(none->actions().isEmpty());
    delete none;
}

TEST_F(MasterProgrammeTableTest, ScreenshotsOfEditorAndReadOnlyTables) {
    const auto resources = resourcesOf({{QStringLiteral("c1"), QStringLiteral("Crane")}, {QStringLiteral("c2"), QStringLiteral("Welfare")}},
                                       {{QStringLiteral("c1"), {{QStringLiteral("p-harbour"), QStringLiteral("Tower crane")}}}});
    // Two access levels times two sizes make four pictures, each from a new table, so no hover or
    // scroll state carries over.
    for (const bool canEdit : {true, false}) {
        for (const QSize size : {QSize(1280, 720), QSize(1920, 1080)}) {
            auto* table = new corvane::master_programme::MasterProgrammeTable;
            table->setInputs({sampleRows(), {}, resources, kToday, canEdit});
            corvane::master_programme::HorizontalScrollArea area(table);
            // The width is applied while the area keeps its own height; the height in size goes
            // only into the file name, for example master-programme-table-editor-1280x720.
            area.resize(size.width(), area.height());
            area.show();
            // Lets pending layout and paint events run before the picture is taken.
            QApplication::processEvents();
            const QString name = QStringLiteral("master-programme-table-%1-%2x%3")
                                     .arg(canEdit ? QStringLiteral("editor") : QStringLiteral("read-only"))
                                     .arg(size.width())
                                     .arg(size.height());
            EXPECT_FALSE(corvane::testing::saveScreenshot(&area, name).isEmpty());
        }
    }
    auto table = tableOf(sampleRows(), true, resources);
    table->show();
    // Harbour has crane text but none for welfare, so the picture shows a filled and an empty
    // editor side by side in one dialog.
    click(*table, QStringLiteral("master-resources-p-harbour"));
    auto* dialog = qobject_cast<SiteResourcesDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    corvane::testing::saveScreenshot(dialog, QStringLiteral("master-programme-site-resources"));
    dialog->close();
}
