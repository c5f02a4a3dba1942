// The lead action dialog as a member fills it in: what "Save action" allows, what the answer
// holds about the contact, the journal newest first and the follow-up picker's range.
#include "features/dashboard/presentation/lead_action/lead_action_update_dialog.h"

#include "support/fake_clock.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"
#include "support/zone_scope.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::dashboard;
using namespace corvane::testing;
using preconstruction::LeadActionJournalEntry;

namespace {
namespace CORVANE_UNIT_ID {

// The contact name of the latest action is what the dialog puts into its contact field at the
// start.
preconstruction::PotentialLeadSummary leadDialogLead() {
    preconstruction::PotentialLeadSummary lead;
    lead.id = QStringLiteral("lead-1");
    lead.name = QStringLiteral("Riverside Library");
    lead.latestActionContactName = QStringLiteral("Dana Holt");
    return lead;
}

// The time is a parameter because both the order of the journal and the text of its lines depend
// on it. It must parse, since value() is taken unchecked.
LeadActionJournalEntry leadDialogEntry(const char* id, const char* summary, const char* at) {
    LeadActionJournalEntry entry;
    entry.id = QString::fromLatin1(id);
    entry.summary = QString::fromLatin1(summary);
    entry.recordedAt = DateTime::parse(QString::fromLatin1(at)).value();
    return entry;
}

// Looks through the whole tree below the given widget, so it serves for a section as well as for
// the dialog. The result is null if the object name or the type does not match.
template <typename T> T* leadDialogPart(QWidget* dialog, const char* name) {
    return dialog->findChild<T*>(QString::fromLatin1(name));
}

// Empties the field first, so a second call replaces the text instead of adding to it. Key events
// are used, so the dialog learns of the change as it does from a member's typing.
void typeAction(QWidget* dialog, const QString& text) {
    auto* field = leadDialogPart<QPlainTextEdit>(dialog, "leadActionField");
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

TEST(LeadActionUpdateDialog, saveNeedsAnActionAndTheContactIsGivenOnlyWhenTickedAndNotBlank) {
    LeadActionUpdateDialog dialog(leadDialogLead(), {});
    dialog.show();
    ASSERT_TRUE(waitFor([&] { return dialog.isVisible(); }));
    auto* field = leadDialogPart<QPlainTextEdit>(&dialog, "leadActionField");
    ASSERT_TRUE(waitFor([&] { return field->hasFocus(); })) << "the action field takes the focus";
    EXPECT_FALSE(dialog.saveButton()->isEnabled());
    typeAction(&dialog, QStringLiteral("   "));
    EXPECT_FALSE(dialog.saveButton()->isEnabled()) << "spaces are no action";

    auto* contacted = leadDialogPart<QCheckBox>(&dialog, "leadContactedCheck");
    auto* contact = leadDialogPart<QLineEdit>(&dialog, "leadContactField");
    EXPECT_TRUE(contacted->isChecked());
    EXPECT_TRUE(contact->isVisible());
    EXPECT_EQ(contact->text(), QStringLiteral("Dana Holt")) << "seeded from the latest action";
    EXPECT_EQ(dialog.followUpButton()->text(), QStringLiteral("Set next follow-up date"));
    EXPECT_EQ(dialog.findChild<QWidget*>(QStringLiteral("leadActionJournal")), nullptr)
        << "no journal without entries";

    typeAction(&dialog, QStringLiteral("  Spoke to the client  "));
    EXPECT_TRUE(dialog.saveButton()->isEnabled());
    // Both ends are trimmed: "  Spoke to the client  " comes back as "Spoke to the client". The
    // contact was not touched, so the seeded name goes out with it.
    EXPECT_EQ(dialog.update(), (LeadActionUpdate{QStringLiteral("Spoke to the client"), std::nullopt, true,
                                                 QStringLiteral("Dana Holt")}));

    // Clicked near the left edge, on the box itself. A check box reacts to its box and label
    // alone, so a click in the middle of a wide one could miss.
    QTest::mouseClick(contacted, Qt::LeftButton, {}, QPoint(8, contacted->height() / 2));
    EXPECT_FALSE(contact->isVisible());
    EXPECT_EQ(dialog.update(),
              (LeadActionUpdate{QStringLiteral("Spoke to the client"), std::nullopt, false, std::nullopt}))
        << "unticked: no contact though the field keeps its text";
    QTest::mouseClick(contacted, Qt::LeftButton, {}, QPoint(8, contacted->height() / 2));
    ASSERT_TRUE(waitFor([&] { return contact->isVisible(); }));
    EXPECT_EQ(contact->text(), QStringLiteral("Dana Holt")) << "the same text comes back";

    contact->setFocus();
    contact->selectAll();
    // Typing over the selection turns "Dana Holt" into three spaces. After trimming no name is
    // left, yet the tick still says that the client was contacted.
    QTest::keyClicks(contact, QStringLiteral("   "));
    EXPECT_EQ(dialog.update(),
              (LeadActionUpdate{QStringLiteral("Spoke to the client"), std::nullopt, true, std::nullopt}))
        << "ticked and blank: contacted, no name";

    QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(LeadActionUpdateDialog, theJournalShowsNewestFirstWithOnlyTheDetailsItHas) {
    // The lines show local time. London is on GMT until 29 March 2026, so 09:05 UTC reads 09:05
    // here; in another zone the expected texts would differ.
    const ZoneScope zone("Europe/London");
    LeadActionJournalEntry older = leadDialogEntry("a1", "First call", "2026-03-02T09:05:00Z");
    LeadActionJournalEntry newer = leadDialogEntry("a2", "Sent the fee letter", "2026-03-09T14:30:00Z");
    // The spaces around the name must not reach the line, which reads "Contact Dana Holt".
    newer.contactName = QStringLiteral("  Dana Holt ");
    newer.nextFollowUpAt = DateTime::fromDate(QDate(2026, 3, 20));
    LeadActionJournalEntry blankContact = leadDialogEntry("a3", "Chased", "2026-03-10T08:00:00Z");
    // A name of spaces counts as none, so the whole "Contact" part is left out, separator
    // included.
    blankContact.contactName = QStringLiteral("  ");
    EXPECT_EQ(leadJournalLineDetail(older), QStringLiteral("2 Mar 2026 · 09:05"));
    EXPECT_EQ(leadJournalLineDetail(newer),
              QStringLiteral("9 Mar 2026 · 14:30 · Contact Dana Holt · Follow up 20 Mar 2026"));
    EXPECT_EQ(leadJournalLineDetail(blankContact), QStringLiteral("10 Mar 2026 · 08:00"));

    QWidget window;
    window.resize(1100, 900);
    window.show();
    // The entries are handed over oldest first, the order in which the journal keeps them, so the
    // newest-first order checked below is the dialog's doing.
    LeadActionUpdateDialog dialog(leadDialogLead(), {older, newer}, &window);
    dialog.show();
    ASSERT_TRUE(waitFor([&] { return dialog.isVisible(); }));
    EXPECT_EQ(dialog.width(), 680);
    auto* section = dialog.findChild<QWidget*>(QStringLiteral("leadActionJournal"));
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(leadDialogPart<QLabel>(section, "leadActionJournalCaption")->text(),
              QStringLiteral("ACTION JOURNAL"));
    QStringList summaries;
    // findChildren goes through the children in the order they were added, which is taken here as
    // the order of the lines on screen.
    for (QLabel* label : section->findChildren<QLabel*>(QStringLiteral("leadJournalSummary"))) {
        summaries << label->text();
    }
    EXPECT_EQ(summaries, (QStringList{QStringLiteral("Sent the fee letter"), QStringLiteral("First call")}));
    // One divider above the caption, one between the two lines, none below the last.
    EXPECT_EQ(section->findChildren<QFrame*>(QStringLiteral("leadActionDivider")).size(), 2);
    typeAction(&dialog, QStringLiteral("Spoke to the client; tender documents due"));
    saveScreenshotOver(&window, &dialog, QStringLiteral("lead_action_dialog_journal"));

    // A second dialog without entries, for a picture of the form when there is no journal section.
    LeadActionUpdateDialog empty(leadDialogLead(), {}, &window);
    empty.show();
    ASSERT_TRUE(waitFor([&] { return empty.isVisible(); }));
    saveScreenshotOver(&window, &empty, QStringLiteral("lead_action_dialog_empty"));
}

TEST(LeadActionUpdateDialog, theFollowUpPickerRunsFromTodayToTheFirstOfJanuaryFiveYearsOn) {
    const ZoneScope zone("Europe/London");
    // Fixes what "today" is for the dates below. The text has no zone and so depends on the one
    // set above, and the clock has to be in place before the picker is opened.
    FakeClock clock(DateTime::parse(QStringLiteral("2026-05-14T10:00:00")).value());
    QWidget window;
    window.resize(1100, 900);
    window.show();
    LeadActionUpdateDialog dialog(leadDialogLead(), {}, &window);
    dialog.show();
    ASSERT_TRUE(waitFor([&] { return dialog.isVisible(); }));

    QTest::mouseClick(dialog.followUpButton(), Qt::LeftButton);
    // The picker opens as a dialog of its own below this one, so it is waited for before its
    // calendar is looked up.
    QDialog* picker = waitForDialog(&dialog, "corvaneDatePicker");
    ASSERT_NE(picker, nullptr);
    auto* calendar = picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"));
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->minimumDate(), QDate(2026, 5, 14));
    // The first of January of the year five years on, 2026 + 5 = 2031, and not the same day five
    // years later, which would be 14 May 2031.
    EXPECT_EQ(calendar->maximumDate(), QDate(2031, 1, 1));
    // With no follow-up date chosen yet, the picker starts on today.
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 5, 14));
    // Holds if the field for typing a date does not exist yet as well as if it exists but is
    // hidden.
    EXPECT_EQ(picker->findChild<QWidget*>(QStringLiteral("datePickerInput")) == nullptr ||
                  !picker->findChild<QWidget*>(QStringLiteral("datePickerInput"))->isVisible(),
              true)
        << "calendar entry first";
    // This merely moves the selection inside the picker. The dialog takes the date over after the
    // confirm button is clicked.
    calendar->setSelectedDate(QDate(2026, 6, 3));
    QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("datePickerConfirm")), Qt::LeftButton);
    ASSERT_TRUE(waitFor(
        [&] { return dialog.followUpButton()->text() == QStringLiteral("Next follow-up · 3 Jun 2026"); }));
    typeAction(&dialog, QStringLiteral("Call back"));
    // The answer holds the bare date as fromDate makes it; the clock's 10:00 is not carried into
    // it.
    EXPECT_EQ(dialog.update().nextFollowUpAt, DateTime::fromDate(QDate(2026, 6, 3)));
}

} // namespace CORVANE_UNIT_ID
} // namespace
