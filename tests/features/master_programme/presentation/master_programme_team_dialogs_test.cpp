// The delivery team's dialogs, offscreen, used as a user does: taps on entries, typing in the
// search, the period dialog opened from the cover plan, and what each closes with.
#include "features/master_programme/presentation/delivery_team_dialogs.h"
#include "features/master_programme/presentation/site_manager_cover_dialogs.h"

#include "features/master_programme/data/master_programme_access.h"
#include "core/theme/corvane_theme.h"
#include "support/screenshot.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::master_programme;
using corvane::testing::waitFor;
using permissions::WorkspaceMember;

namespace {
namespace CORVANE_UNIT_ID {

// Builds a member whose user id follows from its id: "m1" gets the user id "user-m1". A title of
// nullopt leaves the member without a job title, while a blank string is kept as it is, so a test
// can offer either case. Fields not set here keep their defaults.
WorkspaceMember manager(const QString& id, const QString& name, std::optional<QString> title,
                        permissions::AccessRole role = permissions::AccessRole::SeniorManager) {
    WorkspaceMember member;
    member.id = id;
    member.userId = QStringLiteral("user-") + id;
    member.storedDisplayName = name;
    member.jobTitle = std::move(title);
    member.accessRole = role;
    return member;
}

// The name doubles as the member id, so two team members in one list need different names. "Ann
// Ward" also gets a lower-cased e-mail built from that name. The closing false is the flag that
// marks a non-login site resource when it is true.
StaffCandidate teamMember(const QString& name) {
    return StaffCandidate{name, name.toLower() + QStringLiteral("@example.test"), QStringLiteral("0700"),
                          manager(name, name, std::nullopt, permissions::AccessRole::SiteManager), false};
}

void tapEntry(QWidget* entry) {
    // A fatal assertion returns from this helper only: after a missing entry the calling test
    // carries on and shows its own failures as well.
    ASSERT_NE(entry, nullptr);
    // The click lands near the top left corner, so the whole row has to react to a tap and not
    // just its radio mark or its text in the middle.
    QTest::mouseClick(entry, Qt::LeftButton, {}, QPoint(10, 10));
    QApplication::processEvents();
}

// A missing label gives an empty text, which then fails the caller's comparison. The entry itself
// is used unchecked and must not be null.
QString secondLineOf(QWidget* entry) {
    const auto* line = entry->findChild<QLabel*>(QStringLiteral("entry-second-line"));
    return line ? line->text() : QString();
}

// Keeps what a coroutine ends with.
template <typename T> struct Outcome {
    // Kept apart from the value because a dialog may end with nullopt on cancel. The value alone
    // could not tell a cancelled dialog from one that is still open.
    bool done = false;
    std::optional<T> value;
};
// The coroutine owns the task and a share of the outcome, so both outlast the caller's statement
// while the dialog is open. The value is stored before the flag is raised: a test that has seen
// done may read the value at once.
template <typename T> QCoro::Task<void> keep(QCoro::Task<std::optional<T>> task, std::shared_ptr<Outcome<T>> into) {
    into->value = co_await std::move(task);
    into->done = true;
}

// The expected periods, date texts and picker limits below are worked out from these two days, so
// changing either means recalculating them.
const QDate kProjectStart(2026, 3, 2);
const QDate kProjectEnd(2026, 6, 26);

// Answers every picker with the next scripted date (none when the script is empty).
struct ScriptedPicker {
    // Used up from the front, one answer for each pick, so tests list the dates in the order in
    // which they press the buttons.
    QList<std::optional<QDate>> answers;
    // The help texts and limits are recorded on every pick, including those that find the script
    // empty.
    QStringList helpTexts;
    QList<std::pair<QDate, QDate>> limits;
    // The returned function points back at this object, so the picker must still exist whenever a
    // dialog calls it.
    CoverDatePick pick() {
        // This coroutine has nothing to wait for: it ends as soon as it is called, without a
        // calendar to operate. That is why some tests can check the new dates straight after the
        // click.
        return [this](QWidget*, QDate, QDate first, QDate last, QString help) -> QCoro::Task<std::optional<QDate>> {
            helpTexts.append(help);
            limits.append({first, last});
            // An unscripted pick returns nullopt, the same answer as a picker that was closed
            // without a date.
            co_return answers.isEmpty() ? std::nullopt : answers.takeFirst();
        };
    }
};

// A plan with no current site manager, no periods and no leave cover; tests add what they need.
SiteManagerCoverPlanInputs planInputs() {
    SiteManagerCoverPlanInputs inputs;
    inputs.projectName = QStringLiteral("Canal Wharf");
    inputs.projectStart = kProjectStart;
    inputs.projectEnd = kProjectEnd;
    // The order matters: tests choose from the manager box by index, where 0 is TBC, 1 is Ann Ward
    // and 2 is Bea Lane.
    inputs.candidates = {kTbcStaffCandidate, teamMember(QStringLiteral("Ann Ward")), teamMember(QStringLiteral("Bea Lane"))};
    return inputs;
}

TEST(AllocatedManagerEditorDialog, anUnmatchedCurrentNameSelectsNothingUntilAnEntryIsTapped) {
    const QList<WorkspaceMember> offered{tbcSeniorManagerPlaceholder(QStringLiteral("ws")),
                                         manager(QStringLiteral("m1"), QStringLiteral("Sally Senior"), QStringLiteral("Senior Manager")),
                                         manager(QStringLiteral("m2"), QStringLiteral("Mark Shared"), QStringLiteral("  "),
                                                 permissions::AccessRole::ContractsManager)};
    // "Someone Gone" is not among the three offered members. The dialog must neither fall back to
    // the first entry nor enable Update, or a careless press could allocate the wrong manager.
    AllocatedManagerEditorDialog dialog(QStringLiteral("Canal Wharf"), QStringLiteral("Someone Gone"), offered);
    dialog.show();
    EXPECT_EQ(dialog.width(), 520);
    EXPECT_FALSE(dialog.selectedId());
    EXPECT_FALSE(dialog.updateButton()->isEnabled());
    EXPECT_EQ(secondLineOf(dialog.entryFor(kTbcSeniorManagerId)), QStringLiteral("Use when the Account Manager has not yet been confirmed"));
    EXPECT_EQ(secondLineOf(dialog.entryFor(QStringLiteral("m1"))), QStringLiteral("Senior Manager"));
    EXPECT_EQ(secondLineOf(dialog.entryFor(QStringLiteral("m2"))), permissions::label(permissions::AccessRole::ContractsManager))
        << "a blank title gives the access role's label";
    tapEntry(dialog.entryFor(QStringLiteral("m2")));
    EXPECT_TRUE(dialog.updateButton()->isEnabled());
    // The entry is looked up again after the tap, so the check doesn't rely on the old row widget
    // surviving a change of selection.
    EXPECT_TRUE(dialog.entryFor(QStringLiteral("m2"))->findChild<QWidget*>(QStringLiteral("radio-on")));
    corvane::testing::saveScreenshot(&dialog, QStringLiteral("allocated-manager-dialog"));
    // A second tap moves the selection, so the closing choice must be the placeholder and not m2.
    tapEntry(dialog.entryFor(kTbcSeniorManagerId));
    QTest::mouseClick(dialog.updateButton(), Qt::LeftButton);
    // Fatal, because the next line reads through the optional.
    ASSERT_TRUE(dialog.choice());
    EXPECT_EQ(dialog.choice()->id, kTbcSeniorManagerId) << "the placeholder itself comes back";
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    // Spaces around the name and its letter case are both ignored: "  sally SENIOR " finds m1,
    // whose stored name is "Sally Senior".
    AllocatedManagerEditorDialog caseBlind(QStringLiteral("Canal Wharf"), QStringLiteral("  sally SENIOR "), offered);
    EXPECT_EQ(caseBlind.selectedId(), QStringLiteral("m1"));
    AllocatedManagerEditorDialog none(QStringLiteral("Canal Wharf"), std::nullopt, {});
    EXPECT_EQ(none.findChild<QLabel*>(QStringLiteral("allocated-manager-empty"))->text(),
              QStringLiteral("No active managers are available."));
}

TEST(StaffEditorDialog, searchingNarrowsTheListAndTypingAfterASelectionClearsIt) {
    // These two differ only in the last flag. Neither has a member behind it: with true the entry
    // reads as a site resource, with false as an existing project contact.
    StaffCandidate resource{QStringLiteral("Dan Hook"), std::nullopt, std::nullopt, std::nullopt, true};
    StaffCandidate contact{QStringLiteral("Old Contact"), std::nullopt, std::nullopt, std::nullopt, false};
    // Annie Bell stands last on purpose: the list is expected to keep the order it was given and
    // not to sort by name.
    const QList<StaffCandidate> candidates{kTbcStaffCandidate, teamMember(QStringLiteral("Ann Ward")), resource, contact,
                                           teamMember(QStringLiteral("Annie Bell"))};
    StaffEditorDialog dialog(QStringLiteral("Canal Wharf"), ProjectStaffRole::ProjectManager, QStringLiteral(" ann WARD "), candidates);
    dialog.show();
    // Showing the dialog posts events; they have to run before the focus check on the search field
    // means anything.
    QApplication::processEvents();
    EXPECT_EQ(dialog.width(), 560);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Change Project Manager"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("staff-search-label"))->text(), QStringLiteral("Search Project Managers"));
    EXPECT_EQ(dialog.searchField()->placeholderText(), QStringLiteral("Type a team member’s name"));
    EXPECT_TRUE(dialog.searchField()->hasFocus());
    // The current name is selected but does not filter: all five candidates are listed until
    // something is typed.
    EXPECT_EQ(dialog.listedNames(), (QStringList{"TBC", "Ann Ward", "Dan Hook", "Old Contact", "Annie Bell"}));
    ASSERT_TRUE(dialog.selected());
    EXPECT_EQ(dialog.selected()->name, QStringLiteral("Ann Ward")) << "the current name, any case";
    EXPECT_TRUE(dialog.saveButton()->isEnabled());
    // One candidate for each kind of second line: the TBC placeholder, the flagged resource, the
    // contact without a member, and the team member with one.
    const std::pair<const char*, const char*> lines[] = {
        {"TBC", "Role not yet confirmed • no dashboard access"},
        {"Dan Hook", "Non-login site resource • no dashboard access"},
        {"Old Contact", "Existing project contact"},
        {"Ann Ward", "Corvane team member • dashboard access added"}};
    for (const auto& [name, line] : lines) {
        // The expected lines contain a bullet, which is not ASCII, so they are decoded as UTF-8
        // explicitly.
        EXPECT_EQ(secondLineOf(dialog.entryFor(QString::fromUtf8(name))), QString::fromUtf8(line)) << name;
    }
    EXPECT_TRUE(dialog.entryFor(QStringLiteral("Dan Hook"))->findChild<QWidget*>(QStringLiteral("icon-worker")));
    EXPECT_TRUE(dialog.entryFor(QStringLiteral("Old Contact"))->findChild<QWidget*>(QStringLiteral("icon-badge")));
    EXPECT_TRUE(dialog.entryFor(QStringLiteral("Ann Ward"))->findChild<QWidget*>(QStringLiteral("icon-group")));
    corvane::testing::saveScreenshot(&dialog, QStringLiteral("staff-editor-dialog"));

    // "ANN" fits Ann Ward and Annie Bell. Dan Hook holds no such run of letters, and TBC gets no
    // exception from the filter.
    QTest::keyClicks(dialog.searchField(), QStringLiteral("ANN"));
    EXPECT_FALSE(dialog.selected()) << "typing clears the selection";
    EXPECT_FALSE(dialog.saveButton()->isEnabled());
    EXPECT_EQ(dialog.listedNames(), (QStringList{"Ann Ward", "Annie Bell"})) << "matched ignoring case";
    // The tap writes the full name into the search field, which narrows the list to that one
    // entry. This change of text must not count as typing: Save stays enabled, so the selection
    // has survived it.
    tapEntry(dialog.entryFor(QStringLiteral("Annie Bell")));
    EXPECT_EQ(dialog.searchField()->text(), QStringLiteral("Annie Bell"));
    EXPECT_EQ(dialog.listedNames(), QStringList{"Annie Bell"});
    EXPECT_TRUE(dialog.saveButton()->isEnabled());
    // The keys are added to the name already in the field, giving "Annie Bellzz". Nothing matches
    // that, and the selection made by the tap is dropped again.
    QTest::keyClicks(dialog.searchField(), QStringLiteral("zz"));
    EXPECT_TRUE(dialog.listedNames().isEmpty());
    ASSERT_TRUE(dialog.emptyText());
    EXPECT_EQ(dialog.emptyText()->text(), QStringLiteral("No team members with this specialism match the search."));
    EXPECT_FALSE(dialog.saveButton()->isEnabled());
}

TEST(StaffEditorDialog, saveClosesWithTheTappedCandidateAndCancelWithNothing) {
    const QList<StaffCandidate> candidates{kTbcStaffCandidate, teamMember(QStringLiteral("Ann Ward"))};
    auto saved = std::make_shared<Outcome<StaffCandidate>>();
    QWidget host;
    // The task runs up to its first wait as soon as it is created, so the dialog already exists as
    // a child of the host when the next line looks for it.
    QCoro::Task<void> asking =
        keep(StaffEditorDialog::ask(&host, QStringLiteral("Canal Wharf"), ProjectStaffRole::QuantitySurveyor, std::nullopt, candidates),
             saved);
    auto* dialog = host.findChild<StaffEditorDialog*>();
    ASSERT_NE(dialog, nullptr);
    tapEntry(dialog->entryFor(QStringLiteral("TBC")));
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    // The result reaches the outcome through the event loop after the dialog has closed, so it is
    // waited for instead of read at once.
    ASSERT_TRUE(waitFor([&] { return saved->done; }));
    ASSERT_TRUE(saved->value);
    EXPECT_EQ(*saved->value, kTbcStaffCandidate);

    auto cancelled = std::make_shared<Outcome<StaffCandidate>>();
    QCoro::Task<void> again =
        keep(StaffEditorDialog::ask(&host, QStringLiteral("Canal Wharf"), ProjectStaffRole::QuantitySurveyor, QStringLiteral("Ann Ward"),
                                    candidates),
             cancelled);
    // The first dialog may still be a child of the host when the second is asked for. It is closed
    // and therefore not visible, so this wait ends only when the child found is a dialog on show.
    ASSERT_TRUE(waitFor([&] { return host.findChild<StaffEditorDialog*>() && host.findChild<StaffEditorDialog*>()->isVisible(); }));
    // Children are listed in the order they were added, so the last one is the dialog of the
    // second call.
    auto* second = host.findChildren<StaffEditorDialog*>().last();
    QTest::mouseClick(second->findChild<QPushButton*>(QStringLiteral("staff-editor-cancel")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return cancelled->done; }));
    // The outcome is done but holds no value, even though Ann Ward was passed as the current name:
    // cancelling does not hand the current choice back.
    EXPECT_FALSE(cancelled->value);
}

TEST(SiteManagerCoverDialog, aSiteManagerWithoutCoverGetsOnePeriodOverTheProjectAndSavingReturnsIt) {
    SiteManagerCoverPlanInputs inputs = planInputs();
    // The blanks around the name are there to be trimmed: the period built from it must read "Bea
    // Lane".
    inputs.currentSiteManager = QStringLiteral("  Bea Lane ");
    inputs.annualLeaveCover = {{QStringLiteral("Ann Ward"), QDate(2026, 4, 6), QDate(2026, 4, 10)}};
    ScriptedPicker picker;
    auto saved = std::make_shared<Outcome<QList<SiteManagerCoverPeriod>>>();
    QWidget host;
    host.resize(900, 700);
    QCoro::Task<void> asking = keep(SiteManagerCoverDialog::ask(&host, inputs, picker.pick()), saved);
    auto* dialog = host.findChild<SiteManagerCoverDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->width(), 700);
    // With no stored periods the dialog starts from one that gives the current manager the whole
    // project, 2 March to 26 June.
    EXPECT_EQ(dialog->periods(), (QList<SiteManagerCoverPeriod>{{QStringLiteral("Bea Lane"), kProjectStart, kProjectEnd}}));
    // Fatal, because the next check indexes the list.
    ASSERT_EQ(dialog->periodEntries().size(), 1);
    EXPECT_EQ(dialog->periodEntries()[0]->findChild<QLabel*>(QStringLiteral("cover-period-dates"))->text(),
              QStringLiteral("02 Mar 2026 – 26 Jun 2026"));
    // Leave cover is shown in a list of its own with a padlock, and is not counted among the
    // periods.
    ASSERT_EQ(dialog->leaveEntries().size(), 1);
    EXPECT_EQ(dialog->leaveEntries()[0]->findChild<QLabel*>(QStringLiteral("cover-leave-dates"))->text(),
              QStringLiteral("06 Apr 2026 – 10 Apr 2026 • Annual leave cover"));
    EXPECT_TRUE(dialog->leaveEntries()[0]->findChild<QWidget*>(QStringLiteral("cover-padlock")));
    corvane::testing::saveScreenshot(dialog, QStringLiteral("site-manager-cover-dialog"));

    // Ann replaces Bea for April: Bea resumes afterwards; the leave entry stays out of the result.
    QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return dialog->openPeriodDialog() && dialog->openPeriodDialog()->isVisible(); }));
    SiteManagerCoverPeriodDialog* period = dialog->openPeriodDialog();
    EXPECT_EQ(period->windowTitle(), QStringLiteral("Add or replace Site Manager"));
    EXPECT_EQ(period->confirmButton()->text(), QStringLiteral("Save allocation"));
    EXPECT_FALSE(period->confirmButton()->isEnabled()) << "no manager chosen yet";
    ASSERT_NE(period->replaceButton(), nullptr);
    // The replace hint shows without the replace button having been pressed, so replacing is the
    // mode the dialog opens in.
    EXPECT_EQ(period->modeHint()->text(), QStringLiteral("The selected Site Manager replaces the existing manager for these dates. "
                                                         "The original manager resumes afterwards."));
    // Index 1 is Ann Ward in the candidate order of planInputs.
    period->managerBox()->setCurrentIndex(1);
    // The From button is pressed first and takes 1 April; the To button then takes 30 April.
    picker.answers = {QDate(2026, 4, 1), QDate(2026, 4, 30)};
    QTest::mouseClick(period->fromButton(), Qt::LeftButton);
    QTest::mouseClick(period->toButton(), Qt::LeftButton);
    // The end date is the last thing to change, so its text on the button shows that both picks
    // have been applied.
    ASSERT_TRUE(waitFor([&] { return period->toButton()->text() == QStringLiteral("To 30 Apr 2026"); }));
    EXPECT_EQ(picker.helpTexts, (QStringList{"Choose the cover start date", "Choose the cover end date"}));
    corvane::testing::saveScreenshotOver(&host, period, QStringLiteral("site-manager-cover-period-dialog"));
    QTest::mouseClick(period->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return dialog->periods().size() == 3; }));
    // The new period cuts Bea's in two. Her first part ends the day before Ann starts, 31 March,
    // and her second begins the day after Ann ends, 1 May, up to the project's end. The three
    // periods meet without a gap or an overlap.
    EXPECT_EQ(dialog->periods(), (QList<SiteManagerCoverPeriod>{{QStringLiteral("Bea Lane"), kProjectStart, QDate(2026, 3, 31)},
                                                                {QStringLiteral("Ann Ward"), QDate(2026, 4, 1), QDate(2026, 4, 30)},
                                                                {QStringLiteral("Bea Lane"), QDate(2026, 5, 1), kProjectEnd}}));
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return saved->done; }));
    ASSERT_TRUE(saved->value);
    EXPECT_EQ(saved->value->size(), 3) << "the annual-leave cover is never returned";
}

TEST(SiteManagerCoverDialog, theFirstManagerIsAllocatedWithItsOwnTitleNoteAndButton) {
    ScriptedPicker picker;
    // The dialog is used directly and not through ask, so the test reads the plan from periods()
    // and needs no outcome.
    SiteManagerCoverDialog dialog(planInputs(), picker.pick());
    dialog.show();
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("cover-no-periods"))->text(), QStringLiteral("No Site Manager cover periods added."));
    QTest::mouseClick(dialog.addButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return dialog.openPeriodDialog() != nullptr; }));
    SiteManagerCoverPeriodDialog* period = dialog.openPeriodDialog();
    EXPECT_EQ(period->windowTitle(), QStringLiteral("Allocate the first Site Manager"));
    // With nobody to replace there is no choice of mode, so the button is absent and not just
    // disabled.
    EXPECT_EQ(period->replaceButton(), nullptr);
    EXPECT_EQ(period->findChild<QLabel*>(QStringLiteral("cover-first-manager-note"))->text(),
              QStringLiteral("This person will be set as the project’s first Site Manager for the selected dates."));
    EXPECT_EQ(period->confirmButton()->text(), QStringLiteral("Set first Site Manager"));
    EXPECT_EQ(period->fromButton()->text(), QStringLiteral("From 02 Mar 2026"));
    // A start after the end moves the end; an end before the start moves the start.
    picker.answers = {QDate(2026, 3, 20), QDate(2026, 4, 1)};
    // To is pressed first and takes 20 March. From then takes 1 April, which lies after that end,
    // so the end follows and the period becomes the single day 1 April.
    QTest::mouseClick(period->toButton(), Qt::LeftButton);
    QTest::mouseClick(period->fromButton(), Qt::LeftButton);
    EXPECT_EQ(period->start(), QDate(2026, 4, 1));
    EXPECT_EQ(period->end(), QDate(2026, 4, 1));
    // Both scripted dates are used up, so this pick gets nullopt.
    QTest::mouseClick(period->toButton(), Qt::LeftButton);
    EXPECT_EQ(period->end(), QDate(2026, 4, 1)) << "a cancelled picker changes nothing";
    picker.answers = {QDate(2026, 3, 10)};
    // The same rule the other way round: an end of 10 March lies before the start of 1 April, so
    // the start moves back to 10 March.
    QTest::mouseClick(period->toButton(), Qt::LeftButton);
    EXPECT_EQ(period->start(), QDate(2026, 3, 10));
    EXPECT_EQ(period->end(), QDate(2026, 3, 10));
    // The first pick was for the end date, and it was limited by the whole project, not by the
    // start chosen so far.
    EXPECT_EQ(picker.limits.first(), std::make_pair(kProjectStart, kProjectEnd));
    period->managerBox()->setCurrentIndex(2);
    QTest::mouseClick(period->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return dialog.periods().size() == 1; }));
    // A period of one day, with start and end equal, is accepted.
    EXPECT_EQ(dialog.periods().first(), (SiteManagerCoverPeriod{QStringLiteral("Bea Lane"), QDate(2026, 3, 10), QDate(2026, 3, 10)}));
}

TEST(SiteManagerCoverDialog, aPeriodAddedToTheOpenDialogIsShownInItsListAtOnce) {
    ScriptedPicker picker;
    auto saved = std::make_shared<Outcome<QList<SiteManagerCoverPeriod>>>();
    QWidget host;
    host.resize(900, 700);
    // The host has to be shown as well, since the test checks what is visible and how tall the
    // list is laid out.
    host.show();
    QCoro::Task<void> asking = keep(SiteManagerCoverDialog::ask(&host, planInputs(), picker.pick()), saved);
    auto* dialog = host.findChild<SiteManagerCoverDialog*>();
    ASSERT_TRUE(waitFor([&] { return dialog->isVisible(); }));
    QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return dialog->openPeriodDialog() && dialog->openPeriodDialog()->isVisible(); }));
    SiteManagerCoverPeriodDialog* period = dialog->openPeriodDialog();
    period->managerBox()->setCurrentIndex(0); // TBC
    QTest::mouseClick(period->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return dialog->periods().size() == 1; }));
    // Lets the layout settle after the entry was added; the heights compared below would otherwise
    // be out of date.
    QCoreApplication::processEvents();
    ASSERT_EQ(dialog->periodEntries().size(), 1);
    QWidget* entry = dialog->periodEntries().first();
    EXPECT_TRUE(entry->isVisible());
    auto* scroll = entry->parentWidget();
    // Climbs from the entry through the widgets between it and its scroll area. Without a scroll
    // area above it the loop ends on null, which the assertion after it reports.
    while (scroll && !qobject_cast<QScrollArea*>(scroll)) {
        scroll = scroll->parentWidget();
    }
    ASSERT_NE(scroll, nullptr);
    // The size hint is the height the entry asks for, so a list that stayed at its empty height
    // fails here even though the entry counts as visible.
    EXPECT_GE(scroll->height(), entry->sizeHint().height()) << "the list is tall enough to show the new period";
    corvane::testing::saveScreenshot(dialog, QStringLiteral("site-manager-cover-dialog-added"));
}

TEST(SiteManagerCoverDialog, withoutCandidatesNothingCanBeAddedOrConfirmedAndRemovingAllSavesNone) {
    SiteManagerCoverPlanInputs inputs = planInputs();
    // Without candidates there is not even a TBC to choose, which is what disables both Add and
    // the confirm button.
    inputs.candidates.clear();
    // A period reaching past the project's end stays editable over its own dates.
    inputs.periods = {{QStringLiteral("Gone Person"), QDate(2026, 2, 2), QDate(2026, 7, 31)},
                      {QStringLiteral("Bea Lane"), QDate(2026, 3, 2), QDate(2026, 3, 31)}};
    ScriptedPicker picker;
    auto saved = std::make_shared<Outcome<QList<SiteManagerCoverPeriod>>>();
    QWidget host;
    QCoro::Task<void> asking = keep(SiteManagerCoverDialog::ask(&host, inputs, picker.pick()), saved);
    auto* dialog = host.findChild<SiteManagerCoverDialog*>();
    EXPECT_FALSE(dialog->addButton()->isEnabled());
    // The first entry is Gone Person, whose period starts on 2 February, a month before the
    // project.
    QTest::mouseClick(dialog->periodEntries()[0]->findChild<QPushButton*>(QStringLiteral("cover-period-edit")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return dialog->openPeriodDialog() != nullptr; }));
    SiteManagerCoverPeriodDialog* period = dialog->openPeriodDialog();
    EXPECT_EQ(period->windowTitle(), QStringLiteral("Edit Site Manager allocation"));
    EXPECT_FALSE(period->confirmButton()->isEnabled()) << "the period's manager is not a candidate";
    QTest::mouseClick(period->fromButton(), Qt::LeftButton);
    // The limits are the period's own dates, 2 February to 31 July. The project's 2 March to 26
    // June would have shut out the dates already stored.
    EXPECT_EQ(picker.limits.first(), std::make_pair(QDate(2026, 2, 2), QDate(2026, 7, 31)));
    QTest::mouseClick(period->findChild<QPushButton*>(QStringLiteral("cover-period-cancel")), Qt::LeftButton);
    // The closed dialog may be gone or merely hidden at this point, so either one ends the wait.
    ASSERT_TRUE(waitFor([&] { return dialog->openPeriodDialog() == nullptr || !dialog->openPeriodDialog()->isVisible(); }));
    EXPECT_EQ(dialog->periods().size(), 2) << "cancelling the period leaves the plan";
    for (int left = 2; left > 0; --left) {
        // The entry list is fetched again on each round, because a removal changes it; what is
        // left moves up to index 0.
        QTest::mouseClick(dialog->periodEntries()[0]->findChild<QPushButton*>(QStringLiteral("cover-period-remove")), Qt::LeftButton);
        EXPECT_EQ(dialog->periods().size(), left - 1) << "removed without asking";
    }
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return saved->done; }));
    ASSERT_TRUE(saved->value);
    // Saving an empty plan gives a value holding an empty list. That is different from cancelling,
    // which gives no value, and callers must keep the two apart.
    EXPECT_TRUE(saved->value->isEmpty());
}

TEST(SiteManagerCoverDialog, cancelDropsEveryChange) {
    SiteManagerCoverPlanInputs inputs = planInputs();
    inputs.periods = {{QStringLiteral("Bea Lane"), kProjectStart, kProjectEnd}};
    auto result = std::make_shared<Outcome<QList<SiteManagerCoverPeriod>>>();
    QWidget host;
    QCoro::Task<void> asking = keep(SiteManagerCoverDialog::ask(&host, inputs, ScriptedPicker().pick()), result);
    auto* dialog = host.findChild<SiteManagerCoverDialog*>();
    // The removal touches only the dialog's own plan, which is why Cancel can drop it.
    QTest::mouseClick(dialog->periodEntries()[0]->findChild<QPushButton*>(QStringLiteral("cover-period-remove")), Qt::LeftButton);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cover-plan-cancel")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return result->done; }));
    EXPECT_FALSE(result->value);
}

TEST(StaffEditorDialog, underTheApplicationsThemeCancelStaysATextButtonBesideTheFilledSave) {
    QWidget host;
    // The theme is set on the host, so the dialog gets it as a child, as it would inside the
    // application.
    CorvaneTheme::apply(&host, CorvaneTheme::dark());
    auto result = std::make_shared<Outcome<StaffCandidate>>();
    QCoro::Task<void> asking = keep(StaffEditorDialog::ask(&host, QStringLiteral("Canal Wharf"), ProjectStaffRole::ProjectManager,
                                                           std::nullopt, {kTbcStaffCandidate}),
                                    result);
    auto* dialog = host.findChild<StaffEditorDialog*>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(waitFor([&] { return dialog->isVisible(); }));
    auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("staff-editor-cancel"));
    ASSERT_NE(cancel, nullptr);
    // The theme fills every button violet unless its own sheet says otherwise.
    const QColor edge = cancel->grab().toImage().pixelColor(3, cancel->height() / 2);
    // The names are compared as plain red, green and blue, so a difference in transparency alone
    // does not count.
    EXPECT_NE(edge.name(), QColor(0x6C, 0x63, 0xFF).name()) << "Cancel is drawn as a filled button";
    corvane::testing::saveScreenshot(dialog, QStringLiteral("staff-editor-themed"));
    // Closing the dialog lets the waiting coroutine finish before the host is destroyed.
    QTest::mouseClick(cancel, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return result->done; }));
}

} // namespace CORVANE_UNIT_ID
} // namespace
