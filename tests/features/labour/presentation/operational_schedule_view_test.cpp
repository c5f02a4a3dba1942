// The operational labour schedule as a user meets it on the labour model page, offscreen and
// against the local backend: the schedule of many weeks scrolled sideways, a week cell opening
// the week editor, and a labour type renamed and deleted from its row.
#include "operational_schedule_fixture.h"

#include "features/labour/presentation/operational_labour_schedule/operational_schedule_model.h"
#include "support/contrast.h"
#include "support/screenshot.h"
#include "support/widget_lookup.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace corvane::labour {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::saveScreenshot;
using corvane::testing::saveScreenshotOver;

// Follows one edit from the far end of the table through the editor and back, checking that the
// cell, the table model and the scroll position agree afterwards.
TEST_F(OperationalScheduleViewTest, thirtyWeeksScrollSidewaysAndATappedCellOpensTheWeekEditorForItsMonday) {
    open(thirtyWeekModel());
    OperationalScheduleTable* table = view()->table();
    ASSERT_TRUE(table);
    // The label column takes 250 pixels and each week 116, so thirty weeks need 250 + 3480 = 3730,
    // far more than the 1280 of the page. The inner widget must have that full width, or there
    // would be nothing to scroll.
    EXPECT_EQ(table->tableWidth(), 250 + 116 * 30);
    EXPECT_EQ(table->widget()->width(), 250 + 116 * 30);
    EXPECT_LT(table->width(), table->widget()->width())
        << "the page keeps its width; the table scrolls inside it";
    const OperationalWeekCell* planned = cell(u"joiner"_s, kFirstMonday.addDays(7));
    ASSERT_TRUE(planned);
    EXPECT_EQ(planned->size(), QSize(116, 72));
    EXPECT_EQ(planned->quantity(), 3);
    EXPECT_EQ(planned->daysText(), u"MON–SAT"_s);
    saveScreenshot(m_page, u"operational-schedule-thirty-weeks"_s);

    QScrollBar* sideways = table->horizontalScrollBar();
    ASSERT_GT(sideways->maximum(), 0);
    // Clicks 4 pixels inside the right end of the bar, as a user would. However far that moves it,
    // setValue then takes it to the very end, so the rest of the test does not depend on the step
    // size.
    QTest::mouseClick(sideways, Qt::LeftButton, {}, QPoint(sideways->width() - 4, sideways->height() / 2));
    sideways->setValue(sideways->maximum());
    QApplication::processEvents();
    saveScreenshot(m_page, u"operational-schedule-scrolled-to-the-last-week"_s);

    const QDate lastMonday = kFirstMonday.addDays(7 * 29);
    // The Labourer has nothing planned, so this cell starts empty and the quantity 4 seen later
    // can only come from the edit.
    OperationalWeekCell* last = cell(u"labourer"_s, lastMonday);
    ASSERT_TRUE(last);
    // A cell scrolled out of sight has an empty visible region. More than 100 of its 116 pixels
    // must show, so the click below lands on a cell the user could reach.
    EXPECT_TRUE(last->visibleRegion().boundingRect().width() > 100)
        << "the last week is in view after scrolling";
    QTest::mouseClick(last, Qt::LeftButton);
    QDialog* editor = shownDialog("labourWeekDialog");
    ASSERT_TRUE(editor);
    // 23 September is the Monday 203 days after 4 March, which shows that the editor opened for
    // the tapped week and not for the first one in view.
    EXPECT_TRUE(
        editor->findChild<QLabel*>(u"labourWeekTitle"_s)->text().startsWith(u"Labourer · w/c 23 Sep"_s));
    saveScreenshotOver(m_page, editor, u"operational-schedule-week-editor"_s);
    auto* operatives = editor->findChild<QLineEdit*>(u"labourWeekOperatives"_s);
    // The field is cleared first, because typed keys would otherwise be added to the text already
    // there.
    operatives->clear();
    QTest::keyClicks(operatives, u"4"_s);
    QTest::mouseClick(editor->findChild<QPushButton*>(u"labourWeekSave"_s), Qt::LeftButton);

    // The cell is looked up again on each try instead of using the earlier pointer, so the check
    // also holds if the edit replaces the cell widgets.
    ASSERT_TRUE(waitFor(
        [&] { return cell(u"labourer"_s, lastMonday) && cell(u"labourer"_s, lastMonday)->quantity() == 4; }));
    // The editor's days were left alone, so the new plan takes Monday to Friday.
    EXPECT_EQ(cell(u"labourer"_s, lastMonday)->daysText(), u"MON–FRI"_s);
    // Asks for the table and its bar afresh on each try. The width and maximum conditions matter:
    // before layout, value and maximum can both be 0, and the equality alone would then pass
    // without any scrolling having been kept.
    EXPECT_TRUE(waitFor([&] {
        const QScrollBar* bar = view()->table()->horizontalScrollBar();
        return view()->table()->width() > 500 && bar->maximum() > 0 && bar->value() == bar->maximum();
    })) << "the schedule stays where the user scrolled it";
    const OperationalScheduleTableModel& model = view()->tableModel();
    // Row 1 is the Labourer and column 30 is the thirtieth week, since column 0 holds the names.
    EXPECT_EQ(model.data(model.index(1, 30), OperationalScheduleTableModel::QuantityRole).toInt(), 4);
    // 4 operatives over the 5 default days make 20.
    EXPECT_EQ(model.data(model.index(1, 0), OperationalScheduleTableModel::OperativeDaysTextRole).toString(),
              u"20 operative days"_s);
    // The test clock has not moved since the edit, so the delayed save is still waiting.
    EXPECT_TRUE(controller().hasPendingSave());
    saveScreenshot(m_page, u"operational-schedule-after-week-edit"_s);
}

TEST_F(OperationalScheduleViewTest, theRoleNamesReadOnTheScheduleInTheDarkAndTheLightWindow) {
    for (const bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        // On the first pass m_page is null and the delete does nothing. On the second it removes
        // the dark page before open() replaces the window that is its parent.
        delete m_page;
        // The theme must be set before open(), which reads it to decide whether to build a themed
        // window around the page.
        m_theme = dark ? CorvaneTheme::dark() : CorvaneTheme::light();
        open(thirtyWeekModel());
        ASSERT_TRUE(view()->table());
        QLabel* joiner = view()->table()->findChild<QLabel*>(u"labourRoleName"_s);
        ASSERT_TRUE(joiner);
        EXPECT_EQ(joiner->text(), u"Joiner"_s);
        // The label exists before it is painted on screen; waiting for a visible region keeps the
        // contrast check from running too early.
        ASSERT_TRUE(waitFor([&] { return !joiner->visibleRegion().isEmpty(); }));
        EXPECT_EQ(corvane::testing::unreadableTexts(view()->table(), dark ? u"labour-schedule-dark"_s : u"labour-schedule-light"_s), "");
    }
}

// Renames the same row twice, first with a real name and then with blanks, finding it both times
// by the id "joiner", which the rename leaves alone.
TEST_F(OperationalScheduleViewTest, renamingALabourTypeTakesTheNewNameAndKeepsTheOldOneForBlanks) {
    open(thirtyWeekModel());
    QTest::mouseClick(rowAction("labourEditRole", u"joiner"_s), Qt::LeftButton);
    QDialog* dialog = shownDialog("labourTypeDialog");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->findChild<QLabel*>(u"labourTypeTitle"_s)->text(), u"Edit labour type"_s);
    auto* field = dialog->findChild<QLineEdit*>(u"labourTypeField"_s);
    EXPECT_EQ(field->text(), u"Joiner"_s);
    ASSERT_TRUE(dialog->findChild<QPushButton*>(u"labourTypeDelete"_s));
    saveScreenshotOver(m_page, dialog, u"operational-schedule-rename-dialog"_s);
    field->clear();
    QTest::keyClicks(field, u"Site joiner"_s);
    QTest::mouseClick(dialog->findChild<QPushButton*>(u"labourTypeSave"_s), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return roleNames() == QStringList{u"Site joiner"_s, u"Labourer"_s}; }));
    // The model has the new name by now; this second wait is for the label on screen to catch up
    // with it.
    ASSERT_TRUE(waitFor([&] {
        const auto* name = view()->findChild<QLabel*>(u"labourRoleName"_s);
        return name && name->text() == u"Site joiner"_s;
    }));
    EXPECT_TRUE(controller().hasPendingSave());

    // A blank name leaves the role names as they were, so waiting on them would prove nothing. The
    // revision is the sign that the save was handled, and it must rise by exactly one.
    const int revision = controller().revision();
    QTest::mouseClick(rowAction("labourEditRole", u"joiner"_s), Qt::LeftButton);
    dialog = shownDialog("labourTypeDialog");
    ASSERT_TRUE(dialog);
    field = dialog->findChild<QLineEdit*>(u"labourTypeField"_s);
    field->clear();
    QTest::keyClicks(field, u"   "_s);
    QTest::mouseClick(dialog->findChild<QPushButton*>(u"labourTypeSave"_s), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return controller().revision() == revision + 1; }))
        << "a blank name still marks the model changed";
    EXPECT_EQ(roleNames(), (QStringList{u"Site joiner"_s, u"Labourer"_s}));
}

TEST_F(OperationalScheduleViewTest, deletingALabourTypeAsksFirstAndTakesEverythingItHolds) {
    open(thirtyWeekModel());
    // Kept to show that opening and cancelling the question does not count as a change to the
    // model.
    const int revision = controller().revision();
    QTest::mouseClick(rowAction("labourDeleteRole", u"joiner"_s), Qt::LeftButton);
    QDialog* confirm = shownDialog("labourTypeDeletionDialog");
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->findChild<QLabel*>(u"labourTypeDeletionTitle"_s)->text(), u"Delete labour type?"_s);
    EXPECT_EQ(
        confirm->findChild<QLabel*>(u"labourTypeDeletionMessage"_s)->text(),
        u"Delete Joiner and all of its weekly allowances and commercial pricing? This cannot be undone."_s);
    EXPECT_EQ(confirm->findChild<QPushButton*>(u"labourTypeDeletionConfirm"_s)->text(),
              u"Delete labour type"_s);
    saveScreenshotOver(m_page, confirm, u"operational-schedule-delete-dialog"_s);
    QTest::mouseClick(confirm->findChild<QPushButton*>(u"labourTypeDeletionCancel"_s), Qt::LeftButton);
    ASSERT_TRUE(waitFor([] { return !visibleDialog("labourTypeDeletionDialog"); }));
    // Gives work queued by the closing dialog a turn, so that a deletion wrongly started by Cancel
    // would show in the checks below.
    QApplication::processEvents();
    EXPECT_EQ(roleNames(), (QStringList{u"Joiner"_s, u"Labourer"_s}));
    EXPECT_EQ(controller().revision(), revision);
    EXPECT_FALSE(controller().hasPendingSave()) << "a cancelled delete schedules no save";

    // The edit dialog's Delete leads to the same question.
    QTest::mouseClick(rowAction("labourEditRole", u"joiner"_s), Qt::LeftButton);
    QDialog* edit = shownDialog("labourTypeDialog");
    ASSERT_TRUE(edit);
    QTest::mouseClick(edit->findChild<QPushButton*>(u"labourTypeDelete"_s), Qt::LeftButton);
    // This is a new dialog: the pointer from the cancelled one must not be used again.
    confirm = shownDialog("labourTypeDeletionDialog");
    ASSERT_TRUE(confirm);
    QTest::mouseClick(confirm->findChild<QPushButton*>(u"labourTypeDeletionConfirm"_s), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return roleNames() == QStringList{u"Labourer"_s}; }));
    EXPECT_TRUE(controller().hasPendingSave());
    // The roles change first and the table follows, so the row count gets its own wait before the
    // row's button is looked up.
    ASSERT_TRUE(waitFor([&] { return view()->tableModel().rowCount() == 1; }));
    EXPECT_FALSE(rowAction("labourEditRole", u"joiner"_s));

    // The autosave writes the model without the type, its commercial plan and its costing.
    m_company.clock.advance(LabourModelController::kSaveDelay);
    // Moving the clock by the save delay only makes the autosave due; the write itself goes to the
    // backend, so its end has to be awaited before the row is read.
    ASSERT_TRUE(waitFor([&] { return controller().isSaved(); }));
    // Reads the stored JSON directly, so the check does not rely on the page's own copy of the
    // model.
    const QString stored = m_company.fixture.sqlValue(
        u"SELECT model_json::text FROM public.project_labour_models WHERE project_id = $1::uuid"_s,
        {controller().projectId()});
    // The search is case-sensitive and looks for the id, which also keys the commercial weeks and
    // costings, so a leftover in either would be found. Finding "Labourer" next rules out a pass
    // on an empty result.
    EXPECT_FALSE(stored.contains(u"joiner"_s)) << stored.toStdString();
    EXPECT_TRUE(stored.contains(u"Labourer"_s));
}

TEST_F(OperationalScheduleViewTest, aProjectWithoutWeeksOffersOnlyTheDatesPanel) {
    // The model has a role but no planning weeks, and no project dates are passed, so there is
    // nothing to build week columns from.
    open(ProjectLabourModel(QString(), {LabourRolePlan(u"joiner"_s, u"Joiner"_s)}));
    ASSERT_TRUE(waitFor([&] { return view()->findChild<QWidget*>(u"labourDatesPanel"_s); }));
    EXPECT_EQ(view()->findChild<QLabel*>(u"labourDatesHeading"_s)->text(), u"Set the project dates first"_s);
    EXPECT_EQ(view()->findChild<QLabel*>(u"labourDatesText"_s)->text(),
              u"Add start and handover dates to the project to create the initial labour weeks. Once "
              u"created, the labour "
              "model is saved independently from the Programme of Works."_s);
    // findChild also finds hidden widgets, so these checks mean that the button and figures were
    // not created at all, not merely hidden.
    EXPECT_FALSE(view()->findChild<QPushButton*>(u"labourAddRole"_s));
    EXPECT_FALSE(view()->findChild<QWidget*>(u"labourFigures"_s));
    EXPECT_FALSE(view()->table());
    saveScreenshot(m_page, u"operational-schedule-without-dates"_s);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::labour
