// The two links of a submitted tender's row against the real backend: the journal of the
// tender's submission and follow-up events, and the client follow-up that writes the tender's
// five columns and one event; refusals that save nothing; a write that fails on the way and a
// journal that cannot be read.
#include "features/preconstruction/data/preconstruction_company.h"

#include "core/state/provider_container.h"
#include "features/auth/data/auth_providers.h"
#include "features/dashboard/presentation/rows/preconstruction_tender_row.h"
#include "features/dashboard/presentation/rows/tender_follow_up_dialog.h"
#include "features/preconstruction/data/preconstruction_providers.h"
#include "features/workspaces/data/workspace_providers.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"
#include "support/zone_scope.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::dashboard;
using namespace corvane::testing;
using corvane::preconstruction::PreconstructionTenderSummary;

namespace {
namespace CORVANE_UNIT_ID {

// A signed-in director of the company with its tenders on the dashboard.
struct TenderRowDesk {
    // Members are built in this order and destroyed in reverse. `admin` is made from `company`,
    // and the container holds a bare pointer to the admin's client, so both must outlive it. The
    // window comes after the container so that the row inside it goes while the container still
    // exists.
    PreconstructionCompany company;
    PreconstructionCaller admin = company.admin();
    ProviderContainer container;
    Subscription tenders;
    QWidget window;
    // Null until show() has run. The window owns the row once the layout has taken it, so nothing
    // here deletes it.
    PreconstructionTenderRow* row = nullptr;

    // Both overrides come before the listen, so the tender list is first asked for with this
    // client and this workspace. The listener ignores the value; loaded() reads it from the
    // container when a test needs it.
    TenderRowDesk() {
        container.overrideWithValue(auth::supabaseProvider, admin.client.get());
        container.overrideWithValue(workspaces::activeWorkspaceProvider,
                                    std::optional<workspaces::Workspace>(
                                        workspaces::Workspace{company.workspaceId, QStringLiteral("Precon Co"), {}, {}}));
        tenders = container.listen(preconstruction::workspacePreconstructionTendersProvider, [](const auto&) {});
    }

    // Waits until the list is no longer loading, then returns a copy of the tender with this id. A
    // list without it, or a state without a value, records a failure and gives an empty tender;
    // ASSERT cannot be used in a function that returns a value, so the caller runs on.
    PreconstructionTenderSummary loaded(const QString& tenderId) {
        waitFor([&] { return !container.read(preconstruction::workspacePreconstructionTendersProvider).isBusy(); });
        const auto value = container.read(preconstruction::workspacePreconstructionTendersProvider);
        if (const auto* list = value.valueIfAny()) {
            for (const auto& tender : *list) {
                if (tender.id == tenderId) {
                    return tender;
                }
            }
        }
        ADD_FAILURE() << "tender not listed";
        return {};
    }

    // Call it once per desk, before openFollowUp() or any use of `row`, because a widget takes
    // only one layout. The events are processed here so that the row has its place and size before
    // a test clicks on it.
    PreconstructionTenderRow* show(const PreconstructionTenderSummary& tender) {
        auto* layout = new QVBoxLayout(&window);
        row = new PreconstructionTenderRow(tender, container, {});
        layout->addWidget(row);
        window.resize(1640, 820);
        window.show();
        QApplication::processEvents();
        return row;
    }

    // A column name cannot be a bound parameter, so it is written into the statement, while the id
    // is bound as $1. Each value comes back as text: a stored 55 reads "55", and an SQL null reads
    // "null", which tells it from an empty text.
    QString column(const QString& tenderId, const char* name) const {
        return company.value(QStringLiteral("SELECT coalesce(%1::text, 'null') FROM intelligence_tenders WHERE id = $1::uuid")
                                 .arg(QString::fromLatin1(name)),
                             {tenderId});
    }
    // Counts the tender's events of every type, so zero means that nothing at all was recorded for
    // it.
    int events(const QString& tenderId) const {
        return company.value(QStringLiteral("SELECT count(*) FROM intelligence_tender_events WHERE tender_id = $1::uuid"),
                             {tenderId})
            .toInt();
    }

    // Gives null when no dialog appears or when it is of another type, so callers check the result
    // before using it. show() must have run, since the click goes to the row's own button.
    TenderFollowUpDialog* openFollowUp() {
        QTest::mouseClick(row->updateFollowUpButton(), Qt::LeftButton);
        return qobject_cast<TenderFollowUpDialog*>(waitForDialog(&window, "tenderFollowUpDialog"));
    }
};

// Works through key presses, as a user would, so the field's own input handling takes part, which
// setting the text directly could pass by. The old text is selected and deleted first, or the new
// one would be added to it. An empty `text` types nothing and leaves the field cleared.
void typeIntoFollowUpField(QWidget* field, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Delete);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) {
        plain->selectAll();
        QTest::keyClick(plain, Qt::Key_Delete);
    }
    QTest::keyClicks(field, text);
}

// Replaces all three fields, so none of the values the dialog was opened with survives in them. A
// test that wants a field empty passes an empty text.
void fillFollowUp(QDialog* dialog, const QString& status, const QString& time, const QString& likelihood) {
    typeIntoFollowUpField(dialog->findChild<QPlainTextEdit*>(QStringLiteral("tenderStatusField")), status);
    typeIntoFollowUpField(dialog->findChild<QLineEdit*>(QStringLiteral("tenderReturnTimeField")), time);
    typeIntoFollowUpField(dialog->findChild<QLineEdit*>(QStringLiteral("tenderLikelihoodField")), likelihood);
}

void pressFollowUpButton(QDialog* dialog, const char* button) {
    QTest::mouseClick(dialog->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
}

// Turns a local time into the UTC text that the SQL below formats, so the two can be compared as
// plain strings. In summer 16:30 in London gives 15:30 UTC, in winter 16:30.
QString followUpUtcText(const QDateTime& local) {
    return DateTime::fromQDateTime(local).toUtcIsoString();
}

TEST(TenderRowFollowUp, aSavedFollowUpWritesTheFiveColumnsAndOneEventAndTheRowShowsIt) {
    const ZoneScope london("Europe/London");
    TenderRowDesk desk;
    // The tender has every follow-up value except a next follow-up day, so the dialog must open
    // with four of them filled in and with "Set next follow-up" on the remaining button.
    const QString tenderId = desk.company.tenderId(
        QStringLiteral("Harbour Offices"),
        Json{{"status", "submitted"}, {"tender_return_at", "2026-03-02T12:00:00Z"},
             {"last_follow_up_at", "2026-02-27T10:30:00Z"}, {"master_programme_probability", 40},
             {"follow_up_status", "Awaiting clarifications"}});
    desk.show(desk.loaded(tenderId));

    TenderFollowUpDialog* dialog = desk.openFollowUp();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("tenderFollowUpLatest"))->text(),
              QStringLiteral("Latest recorded status: Awaiting clarifications"));
    EXPECT_EQ(dialog->returnDateButton()->text(), QStringLiteral("Return date · 2 Mar 2026"));
    EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("tenderReturnTimeField"))->text(), QStringLiteral("12:00"));
    EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("tenderLikelihoodField"))->text(), QStringLiteral("40"));
    EXPECT_EQ(dialog->contactedButton()->text(), QStringLiteral("Contacted · 27 Feb 2026"));
    EXPECT_EQ(dialog->nextFollowUpButton()->text(), QStringLiteral("Set next follow-up"));

    // The next follow-up picker opens a week from today and takes the chosen day.
    QTest::mouseClick(dialog->nextFollowUpButton(), Qt::LeftButton);
    QDialog* picker = waitForDialog(dialog, "corvaneDatePicker");
    ASSERT_NE(picker, nullptr);
    auto* calendar = picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"));
    const QDate today = QDate::currentDate();
    // Dialog and test both go by the real clock here, so the days are worked out from today rather
    // than written down.
    EXPECT_EQ(calendar->selectedDate(), today.addDays(7));
    EXPECT_EQ(calendar->minimumDate(), today);
    // Ten days ahead differs from the proposed seven, so a picker that returned its opening day
    // instead of the chosen one would fail the checks below.
    const QDate next = today.addDays(10);
    calendar->setSelectedDate(next);
    QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("datePickerConfirm")), Qt::LeftButton);
    waitFor([&] { return dialog->nextFollowUpButton()->text() != QStringLiteral("Set next follow-up"); });
    EXPECT_EQ(dialog->nextFollowUpButton()->text(),
              QStringLiteral("Next follow-up · ") + QLocale(QLocale::English, QLocale::UnitedKingdom).toString(next, QStringLiteral("d MMM yyyy")));

    // Each value tests a rule of the save: the outer spaces are dropped, a one-digit hour is
    // accepted and read as 09:05, and 55 takes the place of 40.
    fillFollowUp(dialog, QStringLiteral("  Chased client · awaiting response "), QStringLiteral("9:05"), QStringLiteral("55"));
    // The button's text has grown from the prompt to a full date, so the layout must run again
    // before its width can be compared with the width it asks for.
    QApplication::processEvents();
    EXPECT_GE(dialog->nextFollowUpButton()->width(), dialog->nextFollowUpButton()->sizeHint().width())
        << "the whole date shows";
    saveScreenshot(dialog, QStringLiteral("tender_follow_up_dialog_alone"));
    saveScreenshotOver(&desk.window, dialog, QStringLiteral("tender_follow_up_dialog"));
    pressFollowUpButton(dialog, "tenderFollowUpSave");

    // The event serves as the sign that the save is through. It follows the write of the tender
    // itself, as the test with the lost answer shows, so the columns can be read once it exists.
    ASSERT_TRUE(waitFor([&] { return desk.events(tenderId) == 1; }));
    EXPECT_EQ(desk.column(tenderId, "follow_up_status"), QStringLiteral("Chased client · awaiting response"));
    // The day stays at 2 March and only the time changes from 12:00 to 09:05. London is on UTC at
    // that date, so the entered local time and the stored UTC time read the same.
    EXPECT_EQ(desk.company.value(QStringLiteral("SELECT to_char(tender_return_at AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI') "
                                                "FROM intelligence_tenders WHERE id = $1::uuid"),
                                 {tenderId}),
              QStringLiteral("2026-03-02 09:05"));
    EXPECT_EQ(desk.company.value(QStringLiteral("SELECT to_char(last_follow_up_at AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI') "
                                                "FROM intelligence_tenders WHERE id = $1::uuid"),
                                 {tenderId}),
              QStringLiteral("2026-02-27 10:30"))
        << "an untouched contact date keeps the stored one";
    // The day is stored as a London midnight, so it is turned back into London time before the
    // date is taken. In summer that midnight is 23:00 UTC of the day before, and a UTC date would
    // come out one day early.
    EXPECT_EQ(desk.company.value(QStringLiteral("SELECT (next_follow_up_at AT TIME ZONE 'Europe/London')::date::text "
                                                "FROM intelligence_tenders WHERE id = $1::uuid"),
                                 {tenderId}),
              next.toString(Qt::ISODate));
    EXPECT_EQ(desk.column(tenderId, "master_programme_probability"), QStringLiteral("55"));
    // The event carries the trimmed status text as its summary, the same text as the column.
    EXPECT_EQ(desk.company.value(QStringLiteral("SELECT event_type || ' / ' || summary FROM intelligence_tender_events "
                                                "WHERE tender_id = $1::uuid"),
                                 {tenderId}),
              QStringLiteral("submitted_tender_follow_up / Chased client · awaiting response"));
    // The dashboard's tender list loads again and shows what was stored.
    ASSERT_TRUE(waitFor([&] {
        // loaded() returns at once while the reload has not yet begun and then still gives the old
        // list, so the status is polled until the new one appears.
        return desk.loaded(tenderId).followUpStatus == QStringLiteral("Chased client · awaiting response");
    }));
    EXPECT_EQ(desk.loaded(tenderId).masterProgrammeProbability, 55);
}

TEST(TenderRowFollowUp, withoutAReturnDateTheReturnIsTodayAtTheEnteredTimeAndANoneLikelihoodClearsTheStoredOne) {
    const ZoneScope london("Europe/London");
    TenderRowDesk desk;
    // No return date, contact date or earlier status is given, so the dialog shows no line for the
    // latest status and the save has to fill in the dates itself.
    const QString tenderId = desk.company.tenderId(QStringLiteral("Depot Refit"),
                                                   Json{{"status", "won"}, {"master_programme_probability", 70}});
    desk.show(desk.loaded(tenderId));
    TenderFollowUpDialog* dialog = desk.openFollowUp();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("tenderFollowUpLatest")), nullptr);
    // Taken before the save, with `after` taken once it is through, so that the contact time the
    // save sets by itself must lie between the two.
    const QDateTime before = QDateTime::currentDateTime();
    // "50%" with its sign is not refused but counts as no likelihood, so the save goes through and
    // the stored 70 becomes null.
    fillFollowUp(dialog, QStringLiteral("Start date agreed"), QStringLiteral("16:30"), QStringLiteral("50%"));
    pressFollowUpButton(dialog, "tenderFollowUpSave");
    ASSERT_TRUE(waitFor([&] { return desk.events(tenderId) == 1; }));
    const QDateTime after = QDateTime::currentDateTime();
    EXPECT_EQ(desk.column(tenderId, "master_programme_probability"), QStringLiteral("null"));
    // With no date to keep, the day comes from the clock and the time from the field. The format
    // in the query below copies the one of toUtcIsoString(), milliseconds included, so the texts
    // must match exactly.
    const QString expected = followUpUtcText(QDateTime(before.date(), QTime(16, 30), Qt::LocalTime));
    EXPECT_EQ(desk.company.value(QStringLiteral("SELECT to_char(tender_return_at AT TIME ZONE 'UTC', "
                                                "'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"') FROM intelligence_tenders WHERE id = $1::uuid"),
                                 {tenderId}),
              expected);
    // Never contacted before: contacted now.
    const QString contacted = desk.company.value(
        QStringLiteral("SELECT extract(epoch FROM last_follow_up_at)::bigint FROM intelligence_tenders WHERE id = $1::uuid"),
        {tenderId});
    // The cast to bigint rounds while toSecsSinceEpoch() cuts off: 10.6 seconds gives 11 in one
    // and 10 in the other. One second of slack on each side takes up the difference.
    EXPECT_GE(contacted.toLongLong(), before.toSecsSinceEpoch() - 1);
    EXPECT_LE(contacted.toLongLong(), after.toSecsSinceEpoch() + 1);
}

TEST(TenderRowFollowUp, refusedOrCancelledEntriesSaveNothing) {
    const ZoneScope london("Europe/London");
    TenderRowDesk desk;
    const QString tenderId = desk.company.tenderId(
        QStringLiteral("Library Roof"), Json{{"status", "submitted"}, {"follow_up_status", "Sent"},
                                             {"tender_return_at", "2026-04-10T11:00:00Z"}});
    desk.show(desk.loaded(tenderId));
    struct Entry {
        const char* status;
        const char* time;
        const char* likelihood;
        const char* message;
    };
    // The rows also fix the order of the checks. "09:60" with "101" is wrong twice and gets the
    // time message, so the time is judged before the likelihood. A blank status with two bad
    // values expects no message, which the empty text marks. "9:5" fails because minutes need two
    // digits, while "9:05" is accepted elsewhere, and -5 and 101 lie just outside the range of 0
    // to 100.
    const Entry entries[] = {
        {"Chased", "24:00", "", "Enter the tender return time as HH:mm."},
        {"Chased", "9:5", "", "Enter the tender return time as HH:mm."},
        {"Chased", "09:60", "101", "Enter the tender return time as HH:mm."},
        {"Chased", "09:00", "-5", "Enter a likelihood between 0% and 100%."},
        {"Chased", "09:00", "101", "Enter a likelihood between 0% and 100%."},
        {"   ", "bad", "500", ""},
    };
    for (const Entry& entry : entries) {
        // The bar of the entry before goes, so each message is its own.
        delete desk.window.findChild<QFrame*>(QStringLiteral("snackBar"));
        TenderFollowUpDialog* dialog = desk.openFollowUp();
        ASSERT_NE(dialog, nullptr);
        fillFollowUp(dialog, QString::fromUtf8(entry.status), QString::fromLatin1(entry.time),
                     QString::fromLatin1(entry.likelihood));
        // Wrapped in QByteArray because == between two char pointers would compare addresses, not
        // text.
        if (QByteArray(entry.time) == "09:60") {
            saveScreenshotOver(&desk.window, dialog, QStringLiteral("tender_follow_up_refused_entry"));
        }
        pressFollowUpButton(dialog, "tenderFollowUpSave");
        // A refused entry closes the dialog as well. Waiting for that also keeps the next round
        // from finding the old dialog when it looks for its own.
        EXPECT_TRUE(waitFor([&] { return !desk.window.findChild<TenderFollowUpDialog*>(); }));
        if (*entry.message) {
            EXPECT_TRUE(waitFor([&] { return snackBarText(&desk.window) == QString::fromUtf8(entry.message); }))
                << entry.time << " " << entry.likelihood << ": " << snackBarText(&desk.window).toStdString();
            if (QByteArray(entry.time) == "09:60") {
                saveScreenshot(&desk.window, QStringLiteral("tender_follow_up_refused"));
            }
        }
    }
    // Every value here would be accepted, so only the cancel can be what keeps them from being
    // saved.
    TenderFollowUpDialog* cancelled = desk.openFollowUp();
    ASSERT_NE(cancelled, nullptr);
    fillFollowUp(cancelled, QStringLiteral("Never saved"), QStringLiteral("10:00"), QStringLiteral("20"));
    pressFollowUpButton(cancelled, "tenderFollowUpCancel");
    EXPECT_TRUE(waitFor([&] { return !desk.window.findChild<TenderFollowUpDialog*>(); }));
    // Nothing signals that a write did not happen, so a late one is given time to arrive before
    // the tables are read.
    QTest::qWait(300);
    // All the entries and the cancelled one used this same tender, so a single count covers every
    // one of them.
    EXPECT_EQ(desk.events(tenderId), 0);
    EXPECT_EQ(desk.column(tenderId, "follow_up_status"), QStringLiteral("Sent"));
}

TEST(TenderRowFollowUp, aWriteThatFailsOnTheWayIsReportedAndTheRowReloadsWhatWasStored) {
    const ZoneScope london("Europe/London");
    TenderRowDesk desk;
    const QString tenderId =
        desk.company.tenderId(QStringLiteral("Clinic Fit-out"), Json{{"status", "submitted"}, {"follow_up_status", "Sent"}});
    desk.show(desk.loaded(tenderId));
    // The tender row is written, but its answer is lost on the way back.
    desk.company.proxy.setRule([](const FaultProxy::Request& request) {
        return request.method == "PATCH" && request.isTable("intelligence_tenders") ? FaultProxy::Fault::LoseReply
                                                                                   : FaultProxy::Fault::None;
    });
    TenderFollowUpDialog* dialog = desk.openFollowUp();
    ASSERT_NE(dialog, nullptr);
    fillFollowUp(dialog, QStringLiteral("Called the client"), QStringLiteral("10:00"), QStringLiteral("30"));
    pressFollowUpButton(dialog, "tenderFollowUpSave");
    // Checks only the fixed start of the message, because the rest is the text of the error; the
    // next check asks only that some text follows.
    ASSERT_TRUE(waitFor([&] {
        return snackBarText(&desk.window).startsWith(QStringLiteral("The tender follow-up could not be saved. "));
    })) << snackBarText(&desk.window).toStdString();
    EXPECT_GT(snackBarText(&desk.window).size(), QStringLiteral("The tender follow-up could not be saved. ").size())
        << "the error's own text follows";
    // For the app the tender's write failed, so it must not go on to record an event, although the
    // columns did change.
    EXPECT_EQ(desk.events(tenderId), 0);
    desk.company.proxy.setRule({});
    // The list has to load again after a failed save too. The row then shows "Called the client",
    // which was stored in spite of the error, and not the earlier "Sent".
    ASSERT_TRUE(waitFor([&] { return desk.loaded(tenderId).followUpStatus == QStringLiteral("Called the client"); }));
}

TEST(TenderRowJournal, showsTheSubmissionAndFollowUpEventsNewestFirst) {
    const ZoneScope london("Europe/London");
    TenderRowDesk desk;
    const QString tenderId = desk.company.tenderId(QStringLiteral("Museum Wing"), Json{{"status", "submitted"}});
    desk.show(desk.loaded(tenderId));

    QTest::mouseClick(desk.row->viewJournalButton(), Qt::LeftButton);
    QDialog* empty = waitForDialog(&desk.window, "tenderJournalDialog");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->windowTitle(), QStringLiteral("Museum Wing · status journal"));
    EXPECT_EQ(empty->findChild<QLabel*>(QStringLiteral("tenderJournalEmpty"))->text(),
              QStringLiteral("No submitted-tender updates recorded yet."));
    saveScreenshotOver(&desk.window, empty, QStringLiteral("tender_journal_empty"));
    // The journal opened next has the same object name, so this one must be gone first, or the
    // lookup could return the empty dialog again.
    QTest::mouseClick(empty->findChild<QPushButton*>(QStringLiteral("tenderJournalClose")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !desk.window.findChild<QDialog*>(QStringLiteral("tenderJournalDialog")); }));

    // Writes straight to the table with a time of its own, so the order expected below comes from
    // `recorded_at` and not from the moment of insertion.
    const auto addEvent = [&](const char* type, const char* summary, const char* at) {
        desk.company.fixture.insert(QStringLiteral("intelligence_tender_events"),
                                    Json{{"workspace_id", desk.company.workspaceId.toStdString()},
                                         {"tender_id", tenderId.toStdString()},
                                         {"event_type", type},
                                         {"summary", summary},
                                         {"recorded_at", at}});
    };
    // Added oldest first, so the journal has to turn the order round. "tender_updated" is an event
    // of another kind and must be left out, which makes three entries out of four.
    addEvent("tender_submitted", "Tender returned to the client", "2026-03-02T11:45:00Z");
    addEvent("submitted_tender_follow_up", "Chased for feedback", "2026-03-09T09:15:00Z");
    addEvent("tender_updated", "Margin changed", "2026-03-10T09:15:00Z");
    addEvent("tender_reopened_for_revision", "Client asked for a revised price", "2026-03-20T14:00:00Z");

    QTest::mouseClick(desk.row->viewJournalButton(), Qt::LeftButton);
    QDialog* journal = waitForDialog(&desk.window, "tenderJournalDialog");
    ASSERT_NE(journal, nullptr);
    QStringList summaries;
    // The labels are taken in the order in which they hang in the dialog's object tree, and that
    // order stands for the order of the entries.
    for (auto* summary : journal->findChildren<QLabel*>(QStringLiteral("tenderJournalSummary"))) {
        summaries.append(summary->text());
    }
    EXPECT_EQ(summaries, (QStringList{"Client asked for a revised price", "Chased for feedback",
                                      "Tender returned to the client"}));
    const auto whens = journal->findChildren<QLabel*>(QStringLiteral("tenderJournalWhen"));
    // Fatal on a wrong count, because the entries are read by index below.
    ASSERT_EQ(whens.size(), 3);
    // London is still on UTC on 20 March, so the stored 14:00 is shown unchanged. The event's type
    // is shown as a readable name.
    EXPECT_EQ(whens[0]->text(), QStringLiteral("20 Mar 2026 · 14:00 · Revision requested"));
    EXPECT_EQ(whens[2]->text(), QStringLiteral("2 Mar 2026 · 11:45 · Tender submitted"));
    QApplication::processEvents();
    saveScreenshotOver(&desk.window, journal, QStringLiteral("tender_journal"));
    saveScreenshot(journal, QStringLiteral("tender_journal_alone"));
    auto* close = journal->findChild<QPushButton*>(QStringLiteral("tenderJournalClose"));
    EXPECT_TRUE(close->isVisible());
    // The entries must not push the close button out of the dialog, where a user could not reach
    // it.
    EXPECT_TRUE(journal->rect().contains(close->geometry())) << journal->size().height() << " " << close->geometry().y();
    QTest::mouseClick(journal->findChild<QPushButton*>(QStringLiteral("tenderJournalClose")), Qt::LeftButton);
}

TEST(TenderRowJournal, aJournalThatCannotBeReadShowsTheSnackBarAndNoDialog) {
    const ZoneScope london("Europe/London");
    TenderRowDesk desk;
    const QString tenderId = desk.company.tenderId(QStringLiteral("Pool Hall"), Json{{"status", "submitted"}});
    desk.show(desk.loaded(tenderId));
    // Set after the tender list has loaded and limited to the events table, so only the journal's
    // own read fails.
    desk.company.proxy.setRule([](const FaultProxy::Request& request) {
        return request.isTable("intelligence_tender_events") ? FaultProxy::Fault::Unavailable : FaultProxy::Fault::None;
    });
    QTest::mouseClick(desk.row->viewJournalButton(), Qt::LeftButton);
    // The message shows that the read has ended. Without this wait, the check for a missing dialog
    // could pass simply because nothing had happened yet.
    ASSERT_TRUE(waitFor([&] { return snackBarText(&desk.window) == QStringLiteral("The tender journal could not be loaded."); }));
    EXPECT_EQ(desk.window.findChild<QDialog*>(QStringLiteral("tenderJournalDialog")), nullptr);
}

} // namespace CORVANE_UNIT_ID
} // namespace
