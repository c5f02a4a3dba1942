// The follow-up dialog's date buttons as a user works them: the return date keeps the time it
// started with, the contacted and next follow-up days become local midnights, and a cancelled
// picker changes nothing.
#include "features/dashboard/presentation/rows/tender_follow_up_dialog.h"

#include "support/widget_lookup.h"
#include "support/zone_scope.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::dashboard;
using corvane::preconstruction::PreconstructionTenderSummary;

namespace {
namespace CORVANE_UNIT_ID {

// The text carries no zone and is taken as local time: under the London scope
// "2026-04-20T14:30:00" is 14:30 on the London clock, which the return date check relies on.
DateTime followUpDialogTime(const char* text) {
    return DateTime::parse(QString::fromUtf8(text)).value();
}

// Picks `day` in the picker the button opens, or cancels it without one.
void pickFollowUpDay(QDialog& dialog, QPushButton* button, std::optional<QDate> day, QDate* opening = nullptr) {
    QTest::mouseClick(button, Qt::LeftButton);
    QDialog* picker = corvane::testing::waitForDialog(&dialog, "corvaneDatePicker");
    ASSERT_NE(picker, nullptr);
    auto* calendar = picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"));
    if (opening) {
        *opening = calendar->selectedDate();
    }
    if (day) {
        calendar->setSelectedDate(*day);
        QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("datePickerConfirm")), Qt::LeftButton);
    } else {
        QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("datePickerCancel")), Qt::LeftButton);
    }
    // The picker deletes itself once closed.
    corvane::testing::waitFor([&] {
        // Waiting alone does not deliver deleteLater() outside a running event loop, so the
        // deletion is sent by hand. Until the old picker is gone, the next lookup by the same
        // object name could return it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !dialog.findChild<QDialog*>(QStringLiteral("corvaneDatePicker"));
    });
}

TEST(TenderFollowUpDialog, dateButtonsTakeTheChosenDays) {
    const corvane::testing::ZoneScope london("Europe/London");
    // The dialog is handed this moment as its present, so "today" is 1 May 2026 whatever day the
    // test runs.
    const DateTime now = followUpDialogTime("2026-05-01T09:45:00");
    PreconstructionTenderSummary tender;
    tender.id = QStringLiteral("t1");
    tender.name = QStringLiteral("Riverside School");
    tender.status = QStringLiteral("submitted");
    tender.returnDate = followUpDialogTime("2026-04-20T14:30:00");
    tender.lastFollowUpAt = followUpDialogTime("2026-04-22T11:00:00");
    tender.nextFollowUpAt = followUpDialogTime("2026-03-01T00:00:00");
    TenderFollowUpDialog dialog(tender, TenderFollowUpEntry::forTender(tender, now), now);
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.returnDateButton()->text(), QStringLiteral("Return date · 20 Apr 2026"));
    EXPECT_EQ(dialog.nextFollowUpButton()->text(), QStringLiteral("Next follow-up · 1 Mar 2026"));

    pickFollowUpDay(dialog, dialog.returnDateButton(), QDate(2026, 6, 3));
    EXPECT_EQ(dialog.returnDateButton()->text(), QStringLiteral("Return date · 3 Jun 2026"));
    // Only the day moves: 20 April 14:30 becomes 3 June 14:30, still on the local clock.
    EXPECT_EQ(dialog.entry().returnAt.toLocal().toQDateTime(), QDateTime(QDate(2026, 6, 3), QTime(14, 30), Qt::LocalTime));
    EXPECT_EQ(dialog.entry().returnTimeText, QStringLiteral("14:30")) << "the time field is left as it was";

    pickFollowUpDay(dialog, dialog.contactedButton(), QDate(2026, 4, 29));
    EXPECT_EQ(dialog.contactedButton()->text(), QStringLiteral("Contacted · 29 Apr 2026"));
    // London is an hour ahead of UTC in April, so midnight on 29 April is 23:00 UTC on the 28th.
    // The stored 11:00 is not carried over, unlike the time of the return date.
    EXPECT_EQ(dialog.entry().contactedAt.toUtcIsoString(), QStringLiteral("2026-04-28T23:00:00.000Z"));

    QDate opening;
    pickFollowUpDay(dialog, dialog.nextFollowUpButton(), std::nullopt, &opening);
    // The stored 1 March lies before 1 May, so the picker proposes 1 May, yet cancelling must
    // leave 1 March on the button.
    EXPECT_EQ(opening, QDate(2026, 5, 1)) << "a follow-up day already past opens on today";
    EXPECT_EQ(dialog.nextFollowUpButton()->text(), QStringLiteral("Next follow-up · 1 Mar 2026"));
    pickFollowUpDay(dialog, dialog.nextFollowUpButton(), QDate(2026, 5, 12));
    EXPECT_EQ(dialog.entry().nextFollowUpAt->toUtcIsoString(), QStringLiteral("2026-05-11T23:00:00.000Z"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
