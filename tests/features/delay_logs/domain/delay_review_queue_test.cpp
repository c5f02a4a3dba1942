/*
 * Checks how suggested delay signals are filtered, matched with events already held, dismissed or
 * turned into draft events, and how the page totals are summed. Source, reference and title
 * together form the key under which a signal is dismissed, and the queue filter looks up the same
 * key. A converted signal is passed back to the already-added check, so the evidence text written
 * for a new event and the matching rules must change together. The conversion receives the current
 * time as an argument, which lets the tests fix the dates without a fake clock.
 */
#include "features/delay_logs/domain/delay_review_queue.h"
#include "features/delay_logs/domain/delay_totals.h"
#include "support/record_ids.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::delay_logs;

namespace {
namespace CORVANE_UNIT_ID {

PotentialDelaySignal queueSignal(const char* source, const char* reference, const char* title) {
    PotentialDelaySignal signal;
    signal.source = QString::fromUtf8(source);
    signal.reference = QString::fromUtf8(reference);
    signal.title = QString::fromUtf8(title);
    return signal;
}

// Uses the reference as the id as well, so an event with a blank reference also has a blank id.
DelayEotEvent queueEvent(const char* reference, const char* title, const char* evidence) {
    DelayEotEvent event;
    event.id = QString::fromUtf8(reference);
    event.reference = QString::fromUtf8(reference);
    event.title = QString::fromUtf8(title);
    event.evidenceSummary = QString::fromUtf8(evidence);
    return event;
}

QStringList referencesOf(const QList<PotentialDelaySignal>& delaySignals) {
    QStringList references;
    for (const PotentialDelaySignal& signal : delaySignals) {
        references.append(signal.reference);
    }
    return references;
}

TEST(DelayReviewQueue, dismissedKeysAndHiddenProgrammeChangesLeaveTheQueue) {
    const QList<PotentialDelaySignal> loaded{
        queueSignal("Site visit", "VIS-001", "Site visit issue / risk"),
        queueSignal("Programme changes", "PM-001", "Frame - Delayed by 2 days"),
        queueSignal("Programme changes ", "PM-002", "Roof - Delayed by 1 day"),
        queueSignal("Progress update", "PR-002", "Progress issue / risk"),
        queueSignal(" PROGRESS update", "pr-002 ", "Progress Issue / Risk"),
    };
    // A key is the trimmed, lower-case source, reference and title joined by bars. Both progress
    // signals reduce to this one, so a single dismissal removes them both.
    const QStringList dismissed{QStringLiteral("progress update|pr-002|progress issue / risk")};
    EXPECT_EQ(referencesOf(visibleDelaySignals(loaded, dismissed, true)), (QStringList{"VIS-001", "PM-001", "PM-002"}))
        << "signals differing only in case and blanks share one key";
    // With programme changes switched off, PM-001 goes but PM-002 stays, because its source ends
    // in a blank and this comparison does not trim. The count below follows the same exact rule
    // and finds one.
    EXPECT_EQ(referencesOf(visibleDelaySignals(loaded, dismissed, false)), (QStringList{"VIS-001", "PM-002"}))
        << "only the exact programme-changes source is hidden";
    EXPECT_EQ(programmeMovementSignalCount(loaded), 1);
}

TEST(DelayReviewQueue, aSignalCountsAsAddedByReferenceOrByTitleAndSource) {
    // A reference matches when it equals the event's reference or occurs anywhere in its texts,
    // ignoring case, so ACT is found inside "impact". A title must be equal and also needs the
    // source named in the evidence summary. Blank values must be ruled out first, as an empty text
    // is contained in every text.
    const struct {
        const char* name;
        PotentialDelaySignal signal;
        DelayEotEvent event;
        bool added;
    } cases[] = {
        {"the event's reference", queueSignal("Programme", " prog-004 ", "Frame"), queueEvent("PROG-004", "Other", ""), true},
        {"ACT inside impact", queueSignal("Actions / RFIs", "ACT", "Drain"), queueEvent("PE-001", "Other", "Programme impact"), true},
        {"reference in the summary", queueSignal("Site visit", "VIS-003", "Site visit issue / risk"),
         queueEvent("PE-001", "Other", "Source Site visit: VIS-003"), true},
        {"title with the source in the summary", queueSignal("Verified weather", "", "Weather threshold reached on 05 Sep 2026"),
         queueEvent("PE-002", " weather threshold reached on 05 sep 2026 ", "From verified weather records"), true},
        {"title without the source", queueSignal("Verified weather", "", "Storm"), queueEvent("PE-002", "Storm", "photos"), false},
        {"nothing shared", queueSignal("Programme", "PROG-009", "Frame"), queueEvent("PE-003", "Roof", "PROG-008"), false},
        {"blank reference and title", queueSignal("Programme", " ", " "), queueEvent("", "", "anything"), false},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(delaySignalAlreadyAdded(testCase.signal, {testCase.event}), testCase.added) << testCase.name;
    }
}

TEST(DelayReviewQueue, dismissingKeepsTheKeysSortedWithoutRepeats) {
    // The keys start out of order, so the result shows that the whole list is sorted and not just
    // the new key put in place.
    const DelayEotState state({}, {QStringLiteral("site visit|vis-001|site visit issue / risk"), QStringLiteral("a|b|c")});
    const PotentialDelaySignal signal = queueSignal("Programme", "PROG-004", "Frame");
    const DelayEotState once = dismissDelaySignal(state, signal);
    EXPECT_EQ(once.dismissedSignalKeys(),
              (QStringList{"a|b|c", "programme|prog-004|frame", "site visit|vis-001|site visit issue / risk"}));
    // The same signal with other blanks and capitals gives the same key, so dismissing it again
    // changes nothing.
    EXPECT_EQ(dismissDelaySignal(once, queueSignal(" programme", "prog-004", "FRAME ")).dismissedSignalKeys(),
              once.dismissedSignalKeys());
    // Keys already stored are kept as they are, not lower-cased or merged. Sorting by character
    // code puts "B" before "b".
    EXPECT_EQ(dismissDelaySignal(DelayEotState({}, {QStringLiteral("b"), QStringLiteral("B")}), signal).dismissedSignalKeys(),
              (QStringList{"B", "b", "programme|prog-004|frame"}))
        << "character-code order";
}

TEST(DelayReviewQueue, anAddedSignalBecomesADraftEvent) {
    const corvane::testing::ZoneScope london("Europe/London");
    const DateTime now = DateTime::parse(QStringLiteral("2026-06-10T23:30:00")).value();
    PotentialDelaySignal movement = queueSignal("Programme changes", "PM-004", "Frame - Delayed by 2 days");
    // Fields holding only blanks test the fallback texts, and padded ones test the trimming. A
    // lone dash is not blank, so the commercial note keeps it.
    movement.cause = QStringLiteral("  ");
    movement.responsibleParty = QStringLiteral(" Steel Co ");
    movement.riskAllocation = QStringLiteral("Programme moved later");
    movement.eotStatus = QStringLiteral("Review");
    movement.affectedActivity = QStringLiteral(" Frame ");
    movement.programmeImpact = QStringLiteral(" Delayed by 2 days ");
    movement.evidence = QStringLiteral("Programme movement recorded 01/06/2026.\nReason: Late steel");
    movement.actionRequired = QStringLiteral(" ");
    movement.commercialNote = QStringLiteral(" - ");
    movement.daysClaimed = 2;
    movement.costImpact = 150.5;
    // 00:30 summer time on 2 June, stored in UTC.
    movement.date = DateTime::parse(QStringLiteral("2026-06-01T23:30:00Z"));
    const DelayEotEvent event = eventFromDelaySignal(movement, 9, now);
    // The id ends in a UUID, so two conversions of one signal at the same moment still give
    // different events.
    EXPECT_TRUE(corvane::testing::isPrefixedUuid(event.id, QStringLiteral("delay-"))) << event.id.toStdString();
    EXPECT_NE(eventFromDelaySignal(movement, 9, now).id, event.id) << "two events made at one moment are two events";
    // The second argument is the number of events held, so 9 gives PE-010.
    EXPECT_EQ(event.reference, QStringLiteral("PE-010"));
    EXPECT_EQ(event.title, movement.title);
    EXPECT_EQ(event.cause, QStringLiteral("Review potential event cause"));
    EXPECT_EQ(event.responsibleParty, QStringLiteral("Steel Co"));
    EXPECT_EQ(event.letterRecipient, QStringLiteral("Steel Co"));
    EXPECT_EQ(event.status, QStringLiteral("Draft"));
    EXPECT_EQ(event.affectedActivity, QStringLiteral("Frame"));
    EXPECT_EQ(event.programmeImpact, QStringLiteral("Delayed by 2 days"));
    // The source and reference are put on a line above the signal's own evidence. That line is
    // what later lets the event be recognised as made from this signal.
    EXPECT_EQ(event.evidenceSummary, QStringLiteral("Source Programme changes: PM-004\nProgramme movement recorded "
                                                    "01/06/2026.\nReason: Late steel"));
    EXPECT_EQ(event.actionRequired,
              QStringLiteral("Review and decide whether a contract-specific notification or formal submission is required."));
    EXPECT_EQ(event.commercialNote, QStringLiteral("-"));
    // The day is taken from the stored UTC time, 1 June, although it was already 2 June in London
    // at that moment.
    EXPECT_EQ(event.eventDate, QDate(2026, 6, 1));
    EXPECT_EQ(event.noticeDate, QDate(2026, 6, 1));
    EXPECT_FALSE(event.responseDueDate);
    // The review falls seven days after now, 10 June, and does not follow the signal's date.
    EXPECT_EQ(event.nextReviewDate, QDate(2026, 6, 17));
    EXPECT_EQ(event.daysClaimed, 2);
    EXPECT_DOUBLE_EQ(event.potentialCost, 150.5);
    EXPECT_EQ(event.contractType, QStringLiteral("Not set"));
    EXPECT_EQ(event.submissionType, QStringLiteral("Other contractual notice or submission"));
    EXPECT_EQ(event.timeUnit, QStringLiteral("Working days"));
    // The event has its own reference, PE-010, so the match rests on PM-004 in the evidence
    // summary. Leaving it out would offer an added signal again.
    EXPECT_TRUE(delaySignalAlreadyAdded(movement, {event}));
    EXPECT_EQ(event.toJson().size(), 36u);

    PotentialDelaySignal weather = queueSignal("Verified weather", "WTH-20260905", "Weather threshold reached on 05 Sep 2026");
    weather.date = DateTime::parse(QStringLiteral("2026-09-05"));
    // A due date on the signal becomes the response date; the movement above had none, so its
    // response date stayed empty.
    weather.dueDate = weather.date;
    const DelayEotEvent weatherEvent = eventFromDelaySignal(weather, 0, now);
    EXPECT_EQ(weatherEvent.responseDueDate, QDate(2026, 9, 5));
    EXPECT_EQ(weatherEvent.reference, QStringLiteral("PE-001"));
    // A missing party gets a placeholder, but the letter recipient stays empty so that the
    // placeholder is not used as an addressee.
    EXPECT_EQ(weatherEvent.responsibleParty, QStringLiteral("TBC / under review"));
    EXPECT_EQ(weatherEvent.letterRecipient, QString());
    EXPECT_EQ(weatherEvent.affectedActivity, QStringLiteral("Programme activity"));
    // Without evidence the summary is the source line alone, with no line break after it.
    EXPECT_EQ(weatherEvent.evidenceSummary, QStringLiteral("Source Verified weather: WTH-20260905"));

    const DelayEotEvent undated = eventFromDelaySignal(queueSignal("Site visit", "VIS-001", "x"), 0, now);
    EXPECT_EQ(undated.eventDate, QDate(2026, 6, 10)) << "no signal date: today";
}

TEST(DelayReviewQueue, anAddedNoticeKeepsItsEvidenceAndLeavesTheSiteTextsOut) {
    PotentialDelaySignal notice = queueSignal("Early Warning Notice", "EW-004", "Crane failure");
    // Evidence of a notice is carried over unchanged, with its outer blanks and without a source
    // line. The impact, action and commercial texts are set only to show that they are left out.
    notice.evidence = QStringLiteral(" EWN EW-004, issued 01/06/2026 09:05 to Jo, is relied upon.\nSecond line ");
    notice.programmeImpact = QStringLiteral("ignored");
    notice.actionRequired = QStringLiteral("ignored");
    notice.commercialNote = QStringLiteral("Early Warning Notice preserves position");
    const DelayEotEvent event = eventFromDelaySignal(notice, 0, DateTime::parse(QStringLiteral("2026-06-10T09:00:00Z")).value());
    EXPECT_EQ(event.submissionType, QStringLiteral("Early warning notification"));
    EXPECT_EQ(event.evidenceSummary, notice.evidence);
    EXPECT_EQ(event.programmeImpact, QString());
    EXPECT_EQ(event.actionRequired, QString());
    EXPECT_EQ(event.commercialNote, QString());

    // Blank evidence brings back the source line, even for a notice.
    notice.evidence = QStringLiteral("  ");
    EXPECT_EQ(signalEvidenceSummary(notice), QStringLiteral("Source Early Warning Notice: EW-004"));
    // This helper formats the number it is given without adding one, unlike the count passed to
    // the conversion.
    EXPECT_EQ(delayReferenceFromSignal(1204), QStringLiteral("PE-1204"));
}

TEST(DelayReviewQueue, totalsCountEveryEventAndTheLinkedLinesByStatus) {
    DelayEotEvent workingDays = queueEvent("PE-001", "a", "");
    workingDays.daysClaimed = 5;
    workingDays.daysAgreed = 1;
    workingDays.timeUnit = QStringLiteral("Working days");
    workingDays.potentialCost = 100.25;
    DelayEotEvent weeks = queueEvent("PE-002", "b", "");
    weeks.daysClaimed = 2;
    weeks.timeUnit = QStringLiteral("Weeks");
    // A withdrawn event is no longer open, yet its 2 weeks still enter the total: 5 + 2 gives 7
    // claimed, with no conversion between days and weeks.
    weeks.status = QStringLiteral("Withdrawn");
    const auto line = [](const char* status, qint64 requested, qint64 agreed, double movement) {
        LinkedCommercialEotItem item;
        item.status = QString::fromUtf8(status);
        item.requestedDays = requested;
        item.agreedDays = agreed;
        item.movement = movement;
        return item;
    };
    EXPECT_EQ(DelayTotals::fromSources({workingDays, weeks}, {}), (DelayTotals{7, 1, 100.25}))
        << "days add as plain numbers whatever their unit, and every status counts";
    // Rejected and instructed days are left out of both day totals, while the instructed movement
    // still counts: 1000 + 200 + 50 + 10 gives 1260. "Approved after review" matches two groups,
    // so its 2 days enter the first total twice, making 11, and the agreed total once, making 6.
    const QList<LinkedCommercialEotItem> lines{
        line("Approved", 4, 4, 1000), line("Pending", 3, 0, 200), line("Rejected", 6, 0, 0),
        line("Approved after review", 2, 2, 50), line("Instructed", 9, 9, 10)};
    EXPECT_EQ(DelayTotals::fromSources({}, lines), (DelayTotals{4 + 3 + 2 + 2, 4 + 2, 1260}))
        << "an approved line under review counts as pending and approved";
}

} // namespace CORVANE_UNIT_ID
} // namespace
