// The commercial labour editors used as a user would, on the commercial view of a seeded project:
// imported and agency entries, trades matched by their key, numbers the dialogs refuse, the
// forecast dialog's starting values and its overrides, the trade choice, and the confirmations.
#include "commercial_labour_test_page.h"

#include "core/theme/text_scale.h"
#include "features/labour/presentation/commercial_labour_control/commercial_labour_editors.h"
#include "features/cvr/domain/cvr_record.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QTest>
#include <QScrollArea>

#include <gtest/gtest.h>

namespace corvane::labour::testing {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;
using corvane::testing::awaitTask;
using corvane::testing::saveScreenshot;
using corvane::testing::saveScreenshotOver;
using corvane::testing::waitFor;

// Both dates are Mondays, and both are among the planning weeks of joinerModel(), which run from
// 13 April to 1 June 2026.
const QDate kEditorsThisWeek(2026, 5, 4);
const QDate kEditorsNextWeek(2026, 5, 11);

// Finds an entry by id because saving an edit moves the entry to the end of the list, so an index
// taken before the save may name another one. The pointer leads into the model's own list: fetch
// it again after a save or deletion. Null means no entry has that id.
const LabourActualEntry* entryWithId(const ProjectLabourModel& model, const QString& id) {
    for (const LabourActualEntry& entry : model.actualEntries) {
        if (entry.id == id) {
            return &entry;
        }
    }
    return nullptr;
}

// Lists the choices in the order the combo shows them, so tests can check sorting as well as
// content. A combo that is not found gives an empty list, just as one without choices does.
QStringList optionsOf(QDialog* dialog, const QString& comboName) {
    QStringList options;
    auto* box = dialog->findChild<QComboBox*>(comboName);
    for (int index = 0; box && index < box->count(); ++index) {
        options << box->itemText(index);
    }
    return options;
}

// Each test gets its own page through a fresh fixture, so seeded models and open dialogs do not
// carry over from one test to the next. A test seeds and opens the page itself, since the seed
// differs from case to case.
class CommercialLabourEditorsTest : public ::testing::Test {
protected:
    // Presses save on the open dialog and reports whether it closed.
    bool saves(QDialog* dialog, const QString& saveName) {
        // The dialog staying visible is the sign of a refusal. Events are processed before the
        // check so that work queued by the click has had its turn.
        clickIn(dialog, saveName);
        QApplication::processEvents();
        return !dialog->isVisible();
    }

    CommercialLabourTestPage m_page;
};

// Follows one entry with a team sheet key and one without through editing and deletion. The key
// has to survive the edit, because the later deletion records it among the excluded keys.
TEST_F(CommercialLabourEditorsTest, anImportedEntryNeedsHoursKeepsItsKeyAndIsExcludedWhenDeleted) {
    CommercialLabourSeed seed;
    // Zero hours can be held by a stored entry but not saved from the dialog, so the first save is
    // refused until 8 is typed.
    LabourActualEntry imported = actualEntry(u"e-import"_s, kEditorsThisWeek, 0, 20);
    imported.teamSheetSourceKey = u"team-sheet:op-1:2026-05-04"_s;
    seed.model.actualEntries = {imported, actualEntry(u"e-typed"_s, kEditorsThisWeek, 8, 20)};
    m_page.open(seed);

    m_page.click(u"commercialEditActual-e-import"_s);
    QDialog* dialog = shownDialog(u"actualLabourDialog"_s);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->findChild<QLabel*>(u"actualLabourTitle"_s)->text(), u"Edit actual labour"_s);
    EXPECT_EQ(dialog->findChild<QLineEdit*>(u"actualLabourHours"_s)->text(), u"0"_s);
    EXPECT_FALSE(saves(dialog, u"actualLabourSave"_s));
    EXPECT_EQ(snackBarText(dialog), u"Enter the trade, operative, hours, rate and agency where applicable."_s);
    saveScreenshotOver(m_page.window(), dialog, u"commercial_labour_actual_refused"_s);
    typeInto(dialog, u"actualLabourHours"_s, u"8"_s);
    ASSERT_TRUE(saves(dialog, u"actualLabourSave"_s));
    ASSERT_EQ(m_page.model().actualEntries.size(), 2u);
    // This reference points into the model's list and is read only before the deletions below,
    // which would leave it dangling.
    const LabourActualEntry& saved = m_page.model().actualEntries.back();
    EXPECT_EQ(saved.id, u"e-import"_s) << "an edited entry moves to the end under its id";
    EXPECT_EQ(saved.hours, 8);
    EXPECT_EQ(saved.teamSheetSourceKey, imported.teamSheetSourceKey);
    // Two entries of 8 hours at £20 make 160 + 160 = £320; before the edit the imported one added
    // nothing.
    EXPECT_EQ(m_page.summary(), u"2 entries · £320.00"_s);

    // The entry without a key goes first, while the excluded set is still empty; after the other
    // deletion the set would hold a key and the check would show nothing.
    m_page.click(u"commercialDeleteActual-e-typed"_s);
    clickIn(shownDialog(u"labourRemovalDialog"_s), u"labourRemovalConfirm"_s);
    EXPECT_TRUE(m_page.model().excludedTeamSheetSourceKeys.empty()) << "an entry without a key excludes nothing";
    m_page.click(u"commercialDeleteActual-e-import"_s);
    clickIn(shownDialog(u"labourRemovalDialog"_s), u"labourRemovalConfirm"_s);
    EXPECT_TRUE(m_page.model().actualEntries.empty());
    // The expected key comes from the local copy made for the seed, as the entry itself has left
    // the model by now.
    EXPECT_EQ(m_page.model().excludedTeamSheetSourceKeys, std::set<QString>{*imported.teamSheetSourceKey});
}

// Shows the two ways out of a missing agency name: the dialog refuses it while the switch is on,
// and accepts the entry as direct labour once the switch is off.
TEST_F(CommercialLabourEditorsTest, agencyLabourSwitchedOffSavesNoAgencyName) {
    CommercialLabourSeed seed;
    LabourActualEntry agency = actualEntry(u"e-agency"_s, kEditorsThisWeek, 8, 22);
    agency.isAgency = true;
    agency.agencyName = u"Temps Ltd"_s;
    seed.model.actualEntries = {agency};
    m_page.open(seed);
    EXPECT_EQ(m_page.control().figures().actualRows[0].cells[3], u"Agency · Temps Ltd"_s);

    m_page.click(u"commercialEditActual-e-agency"_s);
    QDialog* dialog = shownDialog(u"actualLabourDialog"_s);
    ASSERT_TRUE(dialog);
    auto* toggle = dialog->findChild<QCheckBox*>(u"actualLabourAgencySwitch"_s);
    // The switch is tested for null first, so a missing widget fails the assertion instead of
    // being dereferenced.
    ASSERT_TRUE(toggle && toggle->isVisibleTo(dialog) && toggle->isChecked());
    EXPECT_EQ(dialog->findChild<QLineEdit*>(u"actualLabourAgencyName"_s)->text(), u"Temps Ltd"_s);
    saveScreenshotOver(m_page.window(), dialog, u"commercial_labour_actual_agency"_s);
    typeInto(dialog, u"actualLabourAgencyName"_s, QString());
    EXPECT_FALSE(saves(dialog, u"actualLabourSave"_s)) << "an agency entry needs its agency";
    // Switching off hides both the name field and the switch itself, so the entry can then be
    // saved with the name left empty.
    toggle->click();
    EXPECT_FALSE(toggle->isVisibleTo(dialog));
    EXPECT_FALSE(dialog->findChild<QLineEdit*>(u"actualLabourAgencyName"_s)->isVisibleTo(dialog));
    ASSERT_TRUE(saves(dialog, u"actualLabourSave"_s));
    EXPECT_FALSE(m_page.model().actualEntries[0].isAgency);
    EXPECT_EQ(m_page.model().actualEntries[0].agencyName, QString());
    EXPECT_EQ(m_page.control().figures().actualRows[0].cells[3], u"Direct labour"_s);
}

// The first entry differs from the role's name only in case, outer spaces and a full stop, and
// saving replaces its text with the role's own. The second matches no role, so it keeps its text
// and stays without a role id.
TEST_F(CommercialLabourEditorsTest, aTradeOfTheSameKeyIsSavedAsTheRoleAndAnotherKeepsItsText) {
    CommercialLabourSeed seed;
    LabourActualEntry loose = actualEntry(u"e-loose"_s, kEditorsThisWeek, 8, 20);
    loose.tradeName = u" JOINER. "_s;
    // actualEntry() fills in the Joiner role id. It is cleared here so that the id found after
    // saving can only come from matching the trade text.
    loose.sourceRoleId.reset();
    LabourActualEntry other = actualEntry(u"e-other"_s, kEditorsThisWeek, 8, 20);
    other.tradeName = u"Scaffolder"_s;
    other.sourceRoleId.reset();
    seed.model.actualEntries = {loose, other};
    m_page.open(seed);

    m_page.click(u"commercialEditActual-e-loose"_s);
    QDialog* dialog = shownDialog(u"actualLabourDialog"_s);
    ASSERT_TRUE(dialog);
    // The entry's own text is offered beside the role's name, trimmed but with its full stop.
    // "JOINER." sorts first because the capital O (79) comes before the small o (111).
    EXPECT_EQ(optionsOf(dialog, u"actualLabourTrade"_s), (QStringList{u"JOINER."_s, u"Joiner"_s})) << "character-code order";
    EXPECT_EQ(dialog->findChild<QComboBox*>(u"actualLabourTrade"_s)->currentText(), u"JOINER."_s);
    ASSERT_TRUE(saves(dialog, u"actualLabourSave"_s));
    const LabourActualEntry* saved = entryWithId(m_page.model(), u"e-loose"_s);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->tradeName, u"Joiner"_s);
    EXPECT_EQ(saved->sourceRoleId, std::optional<QString>(u"role-joiner"_s));

    m_page.click(u"commercialEditActual-e-other"_s);
    dialog = shownDialog(u"actualLabourDialog"_s);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(saves(dialog, u"actualLabourSave"_s));
    // The earlier pointer is replaced, not reused, because the save has changed the list it
    // pointed into.
    saved = entryWithId(m_page.model(), u"e-other"_s);
    EXPECT_EQ(saved->tradeName, u"Scaffolder"_s);
    EXPECT_FALSE(saved->sourceRoleId.has_value());
}

// The tables call the form checks directly, with a valid week and trade in each row, so only the
// numbers decide. The dialog part then shows the same refusals reaching the user.
TEST_F(CommercialLabourEditorsTest, theEntryAndForecastChecksReadPlainNumbersOnly) {
    const ProjectLabourModel model = joinerModel();
    // Hours must be above zero, while a rate may be zero but not empty or negative. A comma is
    // refused both as a decimal sign ("1,5") and between thousands ("1,000"); spaces around a
    // number are ignored, so " 7.5 " passes.
    const struct {
        const char* hours;
        const char* rate;
        bool saves;
    } actualCases[] = {
        {"1,5", "20", false}, {"8", "1,000", false}, {" 7.5 ", "18.333", true}, {"0", "20", false},
        {"8", "0", true},     {"8", "", false},      {"eight", "20", false},   {"8", "-1", false},
    };
    for (const auto& c : actualCases) {
        const ActualLabourForm form{kEditorsThisWeek, u"Joiner"_s, u"Sam"_s, QString::fromUtf8(c.hours), QString::fromUtf8(c.rate)};
        EXPECT_EQ(actualEntryFromForm(form, model, kTestStatement, nullptr).has_value(), c.saves) << c.hours << " " << c.rate;
    }
    // Forecasts are looser about zero than actual entries: 0 operatives at 0 hours and rate 0 is
    // accepted. Operatives must be a whole number, so "1.5" fails, and an empty rate fails here
    // too.
    const struct {
        const char* operatives;
        const char* hoursEach;
        const char* rate;
        bool saves;
    } forecastCases[] = {
        {"1", "40", "", false},   {"1", "40", "15", true}, {"0", "0", "0", true},   {"1.5", "40", "15", false},
        {"1", "1,5", "15", false}, {"1", "40", "1,000", false}, {"-1", "40", "15", false},
    };
    for (const auto& c : forecastCases) {
        const ForecastLabourForm form{kEditorsNextWeek, u"Joiner"_s, QString::fromUtf8(c.operatives),
                                      QString::fromUtf8(c.hoursEach), QString::fromUtf8(c.rate)};
        EXPECT_EQ(forecastOverrideFromForm(form, kTestStatement, nullptr, nullptr).has_value(), c.saves)
            << c.operatives << " " << c.hoursEach << " " << c.rate;
    }

    m_page.open();
    m_page.click(u"commercialAddFutureLabour"_s);
    QDialog* dialog = shownDialog(u"forecastLabourDialog"_s);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->findChild<QLineEdit*>(u"forecastLabourOperatives"_s)->text(), u"1"_s);
    EXPECT_EQ(dialog->findChild<QLineEdit*>(u"forecastLabourHoursEach"_s)->text(), u"40"_s);
    EXPECT_EQ(dialog->findChild<QLineEdit*>(u"forecastLabourRate"_s)->text(), QString());
    // With the trade chosen and the starting values 1 and 40 in place, the empty rate is the one
    // thing left for the dialog to refuse.
    chooseIn(dialog, u"forecastLabourTrade"_s, u"Joiner"_s);
    EXPECT_FALSE(saves(dialog, u"forecastLabourSave"_s)) << "a rate must be typed first";
    EXPECT_EQ(snackBarText(dialog), u"Enter the trade, quantity, weekly hours, rate and agency where applicable."_s);
    typeInto(dialog, u"forecastLabourRate"_s, u"1,000"_s);
    EXPECT_FALSE(saves(dialog, u"forecastLabourSave"_s));
    // Neither refused save may leave anything behind, so after cancelling the list of overrides
    // must still be empty.
    clickIn(dialog, u"forecastLabourCancel"_s);
    EXPECT_TRUE(m_page.model().forecastOverrides.empty());
}

// Takes one override for a planned role through reading, editing, a cancelled removal and a
// confirmed one. The wording speaks of restoring a prediction, unlike that for the extra forecast
// in the next test.
TEST_F(CommercialLabourEditorsTest, anOverrideLineStartsFromItsFiguresKeepsItsRoleAndIsRestoredAfterConfirming) {
    CommercialLabourSeed seed;
    LabourForecastOverride item;
    item.id = u"override-1"_s;
    item.statementId = kTestStatement;
    item.weekStart = QDate(2026, 5, 25);
    item.tradeName = u"Joiner"_s;
    item.quantity = 3;
    item.hoursPerPerson = 40;
    item.hourlyRate = 21;
    item.sourceRoleId = u"role-joiner"_s;
    item.notes = u"Second fix"_s;
    seed.model.forecastOverrides = {item};
    m_page.open(seed);
    ASSERT_EQ(m_page.control().figures().forecastRows.size(), 1u);
    // The hours cell is the product of the two seeded figures: 3 operatives at 40 hours each give
    // 120.
    EXPECT_EQ(m_page.control().figures().forecastRows[0].cells[4], u"120"_s);
    EXPECT_EQ(m_page.find<QPushButton>(u"commercialDeleteForecast-0"_s)->toolTip(), u"Restore original prediction"_s);

    m_page.click(u"commercialEditForecast-0"_s);
    QDialog* dialog = shownDialog(u"forecastLabourDialog"_s);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->findChild<QLabel*>(u"forecastLabourTitle"_s)->text(), u"Override future labour forecast"_s);
    EXPECT_EQ(dialog->findChild<QLineEdit*>(u"forecastLabourOperatives"_s)->text(), u"3"_s);
    EXPECT_EQ(dialog->findChild<QLineEdit*>(u"forecastLabourHoursEach"_s)->text(), u"40"_s);
    EXPECT_EQ(dialog->findChild<QLineEdit*>(u"forecastLabourRate"_s)->text(), u"21"_s);
    EXPECT_EQ(dialog->findChild<QLineEdit*>(u"forecastLabourNotes"_s)->text(), u"Second fix"_s);
    EXPECT_TRUE(dialog->findChild<QWidget*>(u"labourWeekPickerLocked"_s)) << "a line's week is fixed";
    saveScreenshotOver(m_page.window(), dialog, u"commercial_labour_override_dialog"_s);
    typeInto(dialog, u"forecastLabourOperatives"_s, u"2"_s);
    ASSERT_TRUE(saves(dialog, u"forecastLabourSave"_s));
    ASSERT_EQ(m_page.model().forecastOverrides.size(), 1u);
    // Only the quantity was typed over. The same id and a list of one show that the edit replaced
    // the override instead of adding a second for the week.
    EXPECT_EQ(m_page.model().forecastOverrides[0].id, u"override-1"_s);
    EXPECT_EQ(m_page.model().forecastOverrides[0].quantity, 2);
    EXPECT_EQ(m_page.model().forecastOverrides[0].sourceRoleId, std::optional<QString>(u"role-joiner"_s));

    m_page.click(u"commercialDeleteForecast-0"_s);
    QDialog* confirm = shownDialog(u"labourRemovalDialog"_s);
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->findChild<QLabel*>(u"labourRemovalTitle"_s)->text(), u"Restore predicted forecast?"_s);
    EXPECT_EQ(confirm->findChild<QLabel*>(u"labourRemovalMessage"_s)->text(),
              u"Remove this manual override and return to the original predicted Joiner allowance for this week?"_s);
    saveScreenshotOver(m_page.window(), confirm, u"commercial_labour_restore_forecast"_s);
    // Cancelling comes first to prove that the button alone removes nothing; the second round
    // confirms the removal.
    clickIn(confirm, u"labourRemovalCancel"_s);
    EXPECT_EQ(m_page.model().forecastOverrides.size(), 1u);
    m_page.click(u"commercialDeleteForecast-0"_s);
    clickIn(shownDialog(u"labourRemovalDialog"_s), u"labourRemovalConfirm"_s);
    EXPECT_TRUE(m_page.model().forecastOverrides.empty());
    // No row takes the override's place, because the Joiner role from joinerModel() has no
    // commercial weeks planned to predict from.
    EXPECT_TRUE(m_page.control().figures().forecastRows.empty());
}

// The trade matches no role and no role id is set, so there is no prediction to return to and the
// dialog speaks of deleting. The second half repeats the deletion with a line whose override has
// already gone.
TEST_F(CommercialLabourEditorsTest, anExtraForecastIsDeletedOnlyWhileItIsThere) {
    CommercialLabourSeed seed;
    LabourForecastOverride item;
    item.id = u"extra-1"_s;
    item.statementId = kTestStatement;
    item.weekStart = QDate(2026, 5, 25);
    item.tradeName = u"Scaffolder"_s;
    item.quantity = 1;
    item.hoursPerPerson = 40;
    item.hourlyRate = 15;
    seed.model.forecastOverrides = {item};
    m_page.open(seed);
    // The line is copied out of the row because the row disappears with the deletion, and the copy
    // is passed in again afterwards as a stale request.
    const LabourForecastLine line = m_page.control().figures().forecastRows.at(0).line;

    m_page.click(u"commercialDeleteForecast-0"_s);
    QDialog* confirm = shownDialog(u"labourRemovalDialog"_s);
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->findChild<QLabel*>(u"labourRemovalTitle"_s)->text(), u"Delete extra forecast?"_s);
    EXPECT_EQ(confirm->findChild<QLabel*>(u"labourRemovalMessage"_s)->text(),
              u"Remove this extra Scaffolder forecast from the week?"_s);
    clickIn(confirm, u"labourRemovalConfirm"_s);
    EXPECT_TRUE(m_page.model().forecastOverrides.empty());

    // The revision is read after the real deletion, so any difference found later could come only
    // from the repeated call. That call has to finish without a confirmation, as nothing here
    // would answer one.
    const int revision = m_page.controller().revision();
    awaitTask(deleteForecastLabour(&m_page.controller(), m_page.window(), line));
    EXPECT_EQ(m_page.controller().revision(), revision) << "an override already gone asks nothing and changes nothing";
}

TEST_F(CommercialLabourEditorsTest, withoutALabourTypeNothingSavesAndTwoOfOneNameGiveOneOption) {
    m_page.open();
    // A stored model always reads with labour types: the last one is deleted on the page.
    m_page.model().roles.clear();
    // The roles were cleared directly in the model, so the controller has to be told before the
    // dialog is opened.
    m_page.controller().changed();
    m_page.click(u"commercialAddActualLabour"_s);
    QDialog* dialog = shownDialog(u"actualLabourDialog"_s);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(optionsOf(dialog, u"actualLabourTrade"_s).isEmpty());
    // The operative, hours and rate are all filled with values that pass elsewhere, which leaves
    // the missing trade as the reason for the refusal.
    typeInto(dialog, u"actualLabourOperative"_s, u"Sam"_s);
    typeInto(dialog, u"actualLabourHours"_s, u"8"_s);
    typeInto(dialog, u"actualLabourRate"_s, u"20"_s);
    EXPECT_FALSE(saves(dialog, u"actualLabourSave"_s));
    clickIn(dialog, u"actualLabourCancel"_s);
    EXPECT_TRUE(m_page.model().actualEntries.empty());

    ProjectLabourModel twins = joinerModel();
    // The second role has its own id but the same name, so a list by name must show it once.
    twins.roles.push_back(LabourRolePlan(u"role-joiner-2"_s, u"Joiner"_s));
    EXPECT_EQ(inHouseTradeOptions(twins, QString()), QStringList{u"Joiner"_s});
    // The current trade is trimmed before it is compared, so " Joiner " adds no option. "JOINER.",
    // in the test on trade keys, did add one because its text still differed after trimming.
    EXPECT_EQ(inHouseTradeOptions(twins, u" Joiner "_s), QStringList{u"Joiner"_s});
    EXPECT_EQ(labourRoleForTrade(twins, u"joiner"_s)->id, u"role-joiner"_s) << "the first role of the trade";
}

// Opens the date picker from the dialog's week tile, checks its range and picks `date`.
void pickWeek(QDialog* dialog, const QString& tileName, const QDate& first, const QDate& last, const QDate& date) {
    // The tile is searched for inside the named week widget, since its own object name is the same
    // in both dialogs. ASSERT failures here leave only this helper, and the calling test goes on.
    auto* tile = dialog->findChild<QWidget*>(tileName)->findChild<QWidget*>(u"labourWeekPicker"_s);
    ASSERT_TRUE(tile);
    QTest::mouseClick(tile, Qt::LeftButton);
    QDialog* picker = shownDialog(u"corvaneDatePicker"_s);
    ASSERT_TRUE(picker);
    auto* calendar = picker->findChild<QCalendarWidget*>(u"datePickerCalendar"_s);
    EXPECT_EQ(calendar->minimumDate(), first);
    EXPECT_EQ(calendar->maximumDate(), last);
    saveScreenshotOver(dialog, picker, u"commercial_labour_week_picker"_s);
    calendar->setSelectedDate(date);
    picker->findChild<QPushButton*>(u"datePickerConfirm"_s)->click();
    ASSERT_TRUE(waitFor([&] { return !picker->isVisible(); }));
    // Lets the dialog behind the picker take over the new date before the caller reads its week
    // label.
    QApplication::processEvents();
}

// Any day may be picked, and the dialog turns it into the Monday of its week. Actual labour can be
// entered up to 6 May 2026, inside the week of 4 May, and the forecast range starts at the
// following Monday, 11 May.
TEST_F(CommercialLabourEditorsTest, pickedWeeksAreTheirMondaysWithinEachDialogsRange) {
    m_page.open();
    m_page.click(u"commercialAddActualLabour"_s);
    QDialog* dialog = shownDialog(u"actualLabourDialog"_s);
    ASSERT_TRUE(dialog);
    pickWeek(dialog, u"actualLabourWeek"_s, QDate(2020, 1, 1), QDate(2026, 5, 6), QDate(2026, 4, 23));
    // 23 April 2026 is a Thursday, so its week starts three days earlier, on 20 April.
    EXPECT_EQ(dialog->findChild<QLabel*>(u"labourWeekPickerWeek"_s)->text(), u"20 April 2026"_s);
    chooseIn(dialog, u"actualLabourTrade"_s, u"Joiner"_s);
    typeInto(dialog, u"actualLabourOperative"_s, u"  Sam Reid "_s);
    typeInto(dialog, u"actualLabourHours"_s, u"7.5"_s);
    typeInto(dialog, u"actualLabourRate"_s, u"18.333"_s);
    typeInto(dialog, u"actualLabourNotes"_s, u"TS-114"_s);
    ASSERT_TRUE(saves(dialog, u"actualLabourSave"_s));
    ASSERT_EQ(m_page.model().actualEntries.size(), 1u);
    const LabourActualEntry& entry = m_page.model().actualEntries[0];
    EXPECT_EQ(entry.weekStart, QDate(2026, 4, 20));
    // The spaces typed around the name are dropped on saving, although the gap between the two
    // words stays.
    EXPECT_EQ(entry.operativeName, u"Sam Reid"_s);
    EXPECT_EQ(entry.sourceRoleId, std::optional<QString>(u"role-joiner"_s));
    EXPECT_EQ(entry.statementId, kTestStatement);
    EXPECT_EQ(entry.notes, u"TS-114"_s);
    // An entry typed by hand has no team sheet behind it, so no source key is set and deleting it
    // would exclude nothing.
    EXPECT_FALSE(entry.teamSheetSourceKey.has_value());

    m_page.click(u"commercialAddFutureLabour"_s);
    dialog = shownDialog(u"forecastLabourDialog"_s);
    ASSERT_TRUE(dialog);
    // The last labour week is 1 June 2026: its Sunday ends the range.
    pickWeek(dialog, u"forecastLabourWeek"_s, QDate(2026, 5, 11), QDate(2026, 6, 7), QDate(2026, 5, 31));
    // 31 May 2026 is a Sunday. It counts as the last day of the week of 25 May, not as the eve of
    // the next.
    EXPECT_EQ(dialog->findChild<QLabel*>(u"labourWeekPickerWeek"_s)->text(), u"25 May 2026"_s);
    clickIn(dialog, u"forecastLabourCancel"_s);
}

// Checks the layout with enlarged text in a narrow window, with a planned week, an actual entry
// and an extra forecast seeded so that each part of the view has content.
TEST_F(CommercialLabourEditorsTest, theViewAt900PixelsAndTextScale150) {
    CommercialLabourSeed seed;
    // The map key spells out the same Monday as the date in the value, and it returns in the
    // object name of the week's widget looked up below.
    seed.model.roles[0].commercialWeeks[kTestStatement][u"2026-05-18"_s] = {QDate(2026, 5, 18), 2, {1, 2, 3, 4, 5}};
    seed.model.actualEntries = {actualEntry(u"e-now"_s, kEditorsThisWeek, 7.5, 18.333)};
    LabourForecastOverride item;
    item.id = u"extra-1"_s;
    item.statementId = kTestStatement;
    item.weekStart = QDate(2026, 5, 25);
    item.tradeName = u"Scaffolder"_s;
    item.quantity = 1;
    item.hoursPerPerson = 40;
    item.hourlyRate = 15;
    seed.model.forecastOverrides = {item};
    // The factor is set before the page is opened so that the widgets are built and laid out at
    // the larger size from the start.
    setTextScaleFactor(1.5);
    m_page.open(seed, 900);
    auto* area = m_page.find<QScrollArea>(u"commercialActualTable"_s);
    ASSERT_TRUE(area);
    // The table keeps its full width inside the scroll area; the viewport below must be narrower,
    // or there would be nothing to scroll.
    EXPECT_EQ(area->widget()->width(), 1395);
    EXPECT_LT(area->viewport()->width(), 1395) << "the table scrolls sideways in a narrow window";
    EXPECT_EQ(m_page.find<QWidget>(u"commercial-week-role-joiner-2026-05-18"_s)->height(), 246);
    saveScreenshot(m_page.window(), u"commercial_labour_control_900_scale_150"_s);
    // The factor is shared by the whole process, so it is put back for the tests that run after
    // this one.
    setTextScaleFactor(1);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::labour::testing
