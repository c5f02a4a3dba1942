/*
 * Builds records of each kind the delay log draws on, turns them into potential delay signals and
 * compares the resulting texts, dates and day counts. Site actions, programme rows, programme
 * movements, progress updates, site visits and weather days each have their own conversion
 * function, and all of them return lists of the same signal type. That shared type is what lets
 * one sort order and one key format serve every source. Helper functions fill in a plain record,
 * and a test then changes just the fields it is about.
 */
#include "features/delay_logs/domain/potential_delay_signal.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

#include <functional>

using namespace corvane;
using namespace corvane::delay_logs;
using actions::ProjectActionItem;

namespace {
namespace CORVANE_UNIT_ID {

// Overdue and late days are counted back from this day, so moving it changes expected texts such
// as "3d overdue" for an action due on 7 June.
const QDate kSignalToday(2026, 6, 10);

// Literals come in three forms here: with a Z, with a time but no offset, and as a bare date.
DateTime signalTime(const char* text) { return DateTime::parse(QString::fromUtf8(text)).value(); }

// The change runs after the defaults are set, so it can replace any of them. The status is not set
// here and shows up as Open in the signal.
ProjectActionItem siteRecord(const std::function<void(ProjectActionItem&)>& change) {
    ProjectActionItem item;
    item.id = QStringLiteral("a1");
    item.projectId = QStringLiteral("p1");
    item.reference = QStringLiteral("ACT-007");
    item.title = QStringLiteral("Steel delivery");
    item.raisedAt = signalTime("2026-06-01T08:00:00Z");
    item.ownerName = QStringLiteral("Sam");
    item.ownerType = QStringLiteral("Contractor");
    change(item);
    return item;
}

// EXPECT_LE is used because the ASSERT macros do not compile in a function that returns a value.
// With two signals the test is marked as failed but carries on with the first.
std::optional<PotentialDelaySignal> onlySignal(const QList<PotentialDelaySignal>& delaySignals) {
    EXPECT_LE(delaySignals.size(), 1);
    return delaySignals.isEmpty() ? std::nullopt : std::optional(delaySignals.first());
}

} // namespace CORVANE_UNIT_ID
using namespace CORVANE_UNIT_ID;
} // namespace

TEST(PotentialDelaySignals, siteRecordsNeedAReasonAndRelevanceAndUnissuedWarningsStayOut) {
    // Each row changes one plain record. The impact text lists the reasons found, joined by
    // semicolons, and the status follows from them: claimed days give Potential, agreed days give
    // Agreed, and the remaining reasons give Review. An RFI needs something besides its category,
    // whereas a weather item is a reason by itself, even with spaces around the word.
    const struct {
        const char* name;
        std::function<void(ProjectActionItem&)> change;
        const char* impact; // nullptr: no signal
        const char* eotStatus;
    } cases[] = {
        {"an unissued delay risk", [](ProjectActionItem& i) { i.category = QStringLiteral("Delay risk"); }, nullptr, ""},
        {"an unissued early warning with days",
         [](ProjectActionItem& i) { i.title = QStringLiteral("Early warning: steel"); i.delayDaysClaimed = 4; }, nullptr, ""},
        {"a closed action with 2 days claimed",
         [](ProjectActionItem& i) { i.status = QStringLiteral("Closed"); i.delayDaysClaimed = 2; }, "2d claimed", "Potential"},
        {"a closed action without days", [](ProjectActionItem& i) {
             // Once an action is closed, a pending client response no longer counts. The claimed
             // days in the row above still do.
             i.status = QStringLiteral("Closed");
             i.requiresClientResponse = true;
         }, nullptr, ""},
        {"no programme risk without days or overdue", [](ProjectActionItem& i) {
             // This allocation silences the linked activity, which is a reason in the last row.
             // Overdue or agreed days still get through, as the next two rows show.
             i.riskAllocation = QStringLiteral("No programme risk");
             i.linkedProgrammeActivity = QStringLiteral("Frame");
         }, nullptr, ""},
        {"no programme risk but overdue", [](ProjectActionItem& i) {
             // Due on 7 June and read on 10 June gives 3 days; the noon time does not reduce the
             // count.
             i.riskAllocation = QStringLiteral("No programme risk");
             i.dueAt = signalTime("2026-06-07T12:00:00");
         }, "3d overdue", "Review"},
        {"no programme risk with agreed days", [](ProjectActionItem& i) {
             i.riskAllocation = QStringLiteral("No programme risk");
             i.delayDaysAgreed = 1;
             i.delayDaysClaimed = 3;
         }, "3d claimed; 1d agreed", "Agreed"},
        {"an open RFI with nothing else", [](ProjectActionItem& i) { i.category = QStringLiteral("RFI"); }, nullptr, ""},
        {"an open weather item alone", [](ProjectActionItem& i) { i.category = QStringLiteral(" Weather "); },
         "Weather item may affect progress", "Review"},
        {"a client decision waiting on the client", [](ProjectActionItem& i) {
             i.category = QStringLiteral("Client decision");
             i.requiresClientResponse = true;
         }, "Client decision may affect progress if unanswered; Client response pending", "Review"},
        {"a variation with its links", [](ProjectActionItem& i) {
             i.category = QStringLiteral("Variation");
             // A blank link counts as no link, so the expected impact mentions the commercial
             // reference but no programme activity.
             i.linkedProgrammeActivity = QStringLiteral(" ");
             i.linkedCommercialReference = QStringLiteral("VO-12");
         }, "Variation may affect time, scope or sequence; Linked commercial reference recorded", "Review"},
        {"categories compare with their case", [](ProjectActionItem& i) {
             // Lower-case "rfi" is not recognised as the RFI category, which leaves the linked
             // activity as the sole reason in the text.
             i.category = QStringLiteral("rfi");
             i.linkedProgrammeActivity = QStringLiteral("Frame");
         }, "Linked programme activity recorded", "Review"},
    };
    for (const auto& testCase : cases) {
        const std::optional<PotentialDelaySignal> signal =
            onlySignal(signalsFromActions({siteRecord(testCase.change)}, kSignalToday));
        if (!testCase.impact) {
            EXPECT_FALSE(signal.has_value()) << testCase.name;
            // Rows that expect no signal must stop here, because the checks below dereference both
            // the signal and the impact pointer.
            continue;
        }
        // A missing signal ends the whole test, so the rows after it do not run.
        ASSERT_TRUE(signal.has_value()) << testCase.name;
        EXPECT_EQ(signal->source, QStringLiteral("Actions / RFIs")) << testCase.name;
        EXPECT_EQ(signal->programmeImpact, QString::fromUtf8(testCase.impact)) << testCase.name;
        EXPECT_EQ(signal->eotStatus, QString::fromUtf8(testCase.eotStatus)) << testCase.name;
    }
}

TEST(PotentialDelaySignals, aSiteRecordSignalCarriesItsPartiesTextsAndNotes) {
    const ProjectActionItem item = siteRecord([](ProjectActionItem& i) {
        i.reference = QStringLiteral("  ");
        i.category = QStringLiteral("RFI");
        i.details = QStringLiteral("  Awaiting steel sizes ");
        i.ownerCompany = QStringLiteral(" Steel Co ");
        i.riskAllocation = QStringLiteral("Design team risk");
        i.requiresClientResponse = true;
        i.clientStatus = QStringLiteral("PENDING");
        i.evidenceNote = QStringLiteral("Email 3 June");
        i.dueAt = signalTime("2026-06-12T17:00:00");
        i.costImpact = 40;
    });
    const std::optional<PotentialDelaySignal> signal = onlySignal(signalsFromActions({item}, kSignalToday));
    ASSERT_TRUE(signal);
    // A blank reference falls back to the bare prefix ACT, with no number.
    EXPECT_EQ(signal->reference, QStringLiteral("ACT"));
    // The client status is added in the case it was stored in, not normalised.
    EXPECT_EQ(signal->status, QStringLiteral("Open / client PENDING"));
    EXPECT_EQ(signal->responsibleParty, QStringLiteral("Sam\nSteel Co\nContractor"));
    EXPECT_EQ(signal->riskAllocation, QStringLiteral("Design team"));
    // No programme activity is linked, so the category takes its place.
    EXPECT_EQ(signal->affectedActivity, QStringLiteral("RFI"));
    EXPECT_EQ(signal->cause, QStringLiteral("Awaiting steel sizes"));
    // The evidence note comes first and the trimmed details follow on their own line.
    EXPECT_EQ(signal->evidence, QStringLiteral("Email 3 June\nAwaiting steel sizes"));
    EXPECT_EQ(signal->actionRequired, QStringLiteral("Track client response and effect on programme."));
    EXPECT_EQ(signal->commercialNote, QStringLiteral("Cost impact: 40"));
    EXPECT_EQ(signal->dueDate, item.dueAt);
    EXPECT_EQ(signal->date, item.raisedAt);

    // The cost stays a JSON value, so its stored number type shows in the note: the integer 40
    // above prints as 40, but 40.0 keeps its decimal. Zero counts as no cost and gives a dash.
    const struct {
        Json cost;
        const char* note;
    } costs[] = {{Json(40.0), "Cost impact: 40.0"}, {Json(12.5), "Cost impact: 12.5"}, {Json(0), "-"}};
    for (const auto& testCase : costs) {
        ProjectActionItem costed = item;
        costed.costImpact = testCase.cost;
        // value(0) returns a default signal when the list is empty, so a lost signal cannot cause
        // an out-of-range access here.
        EXPECT_EQ(signalsFromActions({costed}, kSignalToday).value(0).commercialNote, QString::fromUtf8(testCase.note));
    }
    // Known allocations are reworded by an exact, case-sensitive match. Anything else passes
    // through as stored, which is why "client risk" stays as it is.
    const struct {
        const char* stored;
        const char* shown;
    } allocations[] = {{"Client risk", "Client / employer risk"},
                       {"Shared / mitigation required", "Shared / apportioned"},
                       {"client risk", "client risk"}};
    for (const auto& testCase : allocations) {
        ProjectActionItem allocated = item;
        allocated.riskAllocation = QString::fromUtf8(testCase.stored);
        EXPECT_EQ(signalsFromActions({allocated}, kSignalToday).value(0).riskAllocation, QString::fromUtf8(testCase.shown));
    }
}

// A delay risk numbered ACT-007 gave no signal in the table above. This one, with an EW- reference
// and its own source text, gives a signal worded as a notice rather than as a site action.
TEST(PotentialDelaySignals, anIssuedNoticeGivesANoticeSignal) {
    const ProjectActionItem item = siteRecord([](ProjectActionItem& i) {
        i.reference = QStringLiteral("EW-004");
        i.category = QStringLiteral("Delay risk");
        i.source = QStringLiteral("Potential Event Record");
        i.title = QStringLiteral("Crane failure");
        // The owner text starts with an empty line and ends with a company. The first line that is
        // not blank is the one named as responsible party and recipient.
        i.ownerName = QStringLiteral("\nJo Bloggs\nClient Ltd");
        i.linkedCommercialReference = QStringLiteral("VO-3");
        i.costImpact = 1500;
    });
    const std::optional<PotentialDelaySignal> signal = onlySignal(signalsFromActions({item}, kSignalToday));
    ASSERT_TRUE(signal);
    EXPECT_EQ(signal->source, QStringLiteral("Early Warning Notice"));
    EXPECT_EQ(signal->status, QStringLiteral("Issued"));
    EXPECT_EQ(signal->eotStatus, QStringLiteral("Notice issued"));
    EXPECT_EQ(signal->responsibleParty, QStringLiteral("Jo Bloggs"));
    // QString treats null and empty as equal, so this check and the next accept either form.
    EXPECT_EQ(signal->programmeImpact, QString());
    EXPECT_EQ(signal->actionRequired, QString());
    // Unlike an ordinary site record, which fell back to its category, a notice builds the
    // affected activity from its title.
    EXPECT_EQ(signal->affectedActivity, QStringLiteral("Crane failure - affected works / programme sequence"));
    // Just the opening of the cause and the evidence is fixed here, so the wording after it can
    // change without failing the test.
    EXPECT_TRUE(signal->cause.startsWith(QStringLiteral("EWN EW-004 was issued on 01/06/2026 08:00 to Jo Bloggs.")));
    EXPECT_TRUE(signal->evidence.startsWith(QStringLiteral("EWN EW-004, issued 01/06/2026 08:00 to Jo Bloggs,")));
    EXPECT_EQ(signal->commercialNote,
              QStringLiteral("Commercial ref: VO-3\nCost impact: 1500\nEarly Warning Notice preserves position for "
                             "potential time or cost entitlement if the matter gives rise to a later claim."));
}

namespace {
namespace CORVANE_UNIT_ID {

// A null end leaves the finish date unset, and an empty planned value leaves the plan unknown. The
// status keeps its default, which the signal shows as not_started.
programme::ProgrammeTask programmeRow(const char* name, int progress, std::optional<int> planned, const char* end) {
    programme::ProgrammeTask row;
    row.id = QString::fromUtf8(name);
    row.taskName = QString::fromUtf8(name);
    row.progressPercentage = progress;
    row.plannedProgressPercentage = planned;
    row.startDate = signalTime("2026-05-01");
    if (end) {
        row.endDate = signalTime(end);
    }
    return row;
}

} // namespace CORVANE_UNIT_ID
using namespace CORVANE_UNIT_ID;
} // namespace

TEST(PotentialDelaySignals, programmeRowsBehindLateOrCriticalAndDue) {
    // The London zone is held by a named local so that it lasts until the end of the test, not
    // just for this statement.
    const corvane::testing::ZoneScope london("Europe/London");
    // A section gives no signal although its finish is months past, and neither does the row at
    // 100 per cent.
    programme::ProgrammeTask section = programmeRow("Frame", 0, 0, "2026-01-01");
    section.taskType = QStringLiteral("Section");
    programme::ProgrammeTask critical = programmeRow("Roof", 40, 40, "2026-06-13");
    critical.isCritical = true;
    critical.trade = QStringLiteral(" Roofer ");
    critical.notes = QStringLiteral(" Crane booked ");
    // References count every row passed in, skipped ones included, so the three signals are
    // numbered 3, 5 and 6. Being 66 - 60 = 6 points behind is enough, while 66 - 61 = 5 is not.
    // The row without a finish is level with its plan and cannot be late, so it stays out.
    const QList<programme::ProgrammeTask> rows{
        section,
        programmeRow("Done", 100, 0, "2026-01-01"),
        programmeRow("Behind by six", 60, 66, "2026-07-01"),
        programmeRow("Behind by five", 61, 66, "2026-07-01"),
        programmeRow("Finished yesterday", 50, 50, "2026-06-09T17:00:00"),
        critical,
        programmeRow("No finish", 0, 0, nullptr),
    };
    const QList<PotentialDelaySignal> found = signalsFromProgramme(rows, kSignalToday);
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found[0].reference, QStringLiteral("PROG-003"));
    EXPECT_EQ(found[0].programmeImpact, QStringLiteral("Actual 60% vs planned 66%"));
    // A gap in progress is not converted into days; in this list just the row past its finish
    // claims any.
    EXPECT_EQ(found[0].daysClaimed, 0);
    // A row without a trade falls back to Programme, while the critical row below shows its own
    // trade, trimmed.
    EXPECT_EQ(found[0].responsibleParty, QStringLiteral("Programme"));
    EXPECT_EQ(found[0].riskAllocation, QStringLiteral("Programme risk"));
    EXPECT_EQ(found[0].cause, QStringLiteral("Programme row behind planned position"));
    EXPECT_EQ(found[0].status, QStringLiteral("not_started"));
    EXPECT_EQ(found[1].reference, QStringLiteral("PROG-005"));
    // The finish was at 17:00 on 9 June, less than 24 hours before 10 June began, yet it counts as
    // one full day. The wording stays plural even for 1.
    EXPECT_EQ(found[1].programmeImpact, QStringLiteral("1 days past planned finish"));
    EXPECT_EQ(found[1].daysClaimed, 1);
    EXPECT_EQ(found[2].reference, QStringLiteral("PROG-006"));
    // This row is on plan and finishes three days after today, so being critical is its one
    // reason.
    EXPECT_EQ(found[2].programmeImpact, QStringLiteral("Critical activity due or live"));
    EXPECT_EQ(found[2].riskAllocation, QStringLiteral("Critical path"));
    EXPECT_EQ(found[2].responsibleParty, QStringLiteral("Roofer"));
    // Trimmed notes replace the standard cause sentence and serve as the evidence too.
    EXPECT_EQ(found[2].cause, QStringLiteral("Crane booked"));
    EXPECT_EQ(found[2].evidence, QStringLiteral("Crane booked"));
    EXPECT_EQ(found[2].dueDate, critical.endDate);
    EXPECT_EQ(found[2].date, critical.startDate);
}

// Dividing elapsed hours would give 167 / 24 = 6.96, cut down to 6, so the count has to come from
// calendar dates. Progress equals the plan at 30, which leaves lateness as the only reason for a
// signal.
TEST(PotentialDelaySignals, lateDaysCountCalendarDaysAcrossTheClockChange) {
    const corvane::testing::ZoneScope london("Europe/London");
    // The clocks went forward on 29 March 2026: 25 March to 1 April is 7 days though only 167 hours.
    const QList<PotentialDelaySignal> found =
        signalsFromProgramme({programmeRow("Groundworks", 30, 30, "2026-03-25")}, QDate(2026, 4, 1));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].daysClaimed, 7);
    EXPECT_EQ(found[0].programmeImpact, QStringLiteral("7 days past planned finish"));
}

namespace {
namespace CORVANE_UNIT_ID {

// The new dates are derived from the same deltas that are stored, so the two cannot disagree. A
// finish move of 5 turns 29 May into 3 June.
programme::ProgrammeMovement programmeMove(int start, int finish, const char* changedAt, const char* reason = "") {
    programme::ProgrammeMovement movement;
    movement.id = QStringLiteral("m");
    movement.taskId = 4;
    movement.taskName = QStringLiteral("Frame");
    movement.oldStartDate = QDate(2026, 5, 4);
    movement.newStartDate = QDate(2026, 5, 4).addDays(start);
    movement.oldEndDate = QDate(2026, 5, 29);
    movement.newEndDate = QDate(2026, 5, 29).addDays(finish);
    movement.startDeltaDays = start;
    movement.finishDeltaDays = finish;
    movement.reason = QString::fromUtf8(reason);
    movement.changedAt = signalTime(changedAt);
    return movement;
}

} // namespace CORVANE_UNIT_ID
using namespace CORVANE_UNIT_ID;
} // namespace

TEST(PotentialDelaySignals, everyProgrammeMovementIsASignalNumberedByItsChangeTime) {
    // In these rows a move counts as Delayed when one end goes later and neither goes earlier;
    // opposite moves, or none at all, give Date adjusted. The allocation says later as soon as
    // either end does. Days follow the finish, or the start if the finish did not move, and do not
    // go below 0: (3, 0) gives 3, (3, -2) gives 0 and (-3, 2) gives 2.
    const struct {
        int start;
        int finish;
        const char* status;
        const char* allocation;
        qint64 days;
    } cases[] = {
        {3, -2, "Date adjusted", "Programme moved later", 0},   {0, 0, "Date adjusted", "Programme moved earlier", 0},
        {0, 4, "Delayed", "Programme moved later", 4},          {3, 0, "Delayed", "Programme moved later", 3},
        {-2, -1, "Brought forward", "Programme moved earlier", 0}, {-3, 2, "Date adjusted", "Programme moved later", 2},
    };
    for (const auto& testCase : cases) {
        const QList<PotentialDelaySignal> found =
            signalsFromProgrammeMovements({programmeMove(testCase.start, testCase.finish, "2026-06-01T10:00:00Z")});
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(found[0].status, QString::fromUtf8(testCase.status)) << testCase.start << " " << testCase.finish;
        EXPECT_EQ(found[0].riskAllocation, QString::fromUtf8(testCase.allocation)) << testCase.start << " " << testCase.finish;
        EXPECT_EQ(found[0].daysClaimed, testCase.days) << testCase.start << " " << testCase.finish;
    }

    // The later change is passed in first on purpose: numbering follows the change time, not the
    // input order, so the move of 2 June becomes PM-001.
    const QList<PotentialDelaySignal> numbered = signalsFromProgrammeMovements(
        {programmeMove(0, 5, "2026-06-03T09:00:00Z", " Late steel "), programmeMove(0, 2, "2026-06-02T09:00:00Z")});
    ASSERT_EQ(numbered.size(), 2);
    EXPECT_EQ(numbered[0].reference, QStringLiteral("PM-001"));
    EXPECT_EQ(numbered[0].title, QStringLiteral("Frame - Delayed by 2 days"));
    // An empty reason is replaced by a standard sentence; the other movement shows its own reason,
    // trimmed.
    EXPECT_EQ(numbered[0].cause, QStringLiteral("Programme date movement recorded."));
    EXPECT_EQ(numbered[1].reference, QStringLiteral("PM-002"));
    EXPECT_EQ(numbered[1].cause, QStringLiteral("Late steel"));
    EXPECT_EQ(numbered[1].programmeImpact,
              QStringLiteral("Delayed by 5 days; Start 04/05/2026 to 04/05/2026; Finish 29/05/2026 to 03/06/2026"));
    EXPECT_EQ(numbered[1].evidence, QStringLiteral("Programme movement recorded 03/06/2026.\nReason: Late steel"));
    // The due date is the day of the change with its 09:00 dropped, not the new finish date,
    // although both fall on 3 June here.
    EXPECT_EQ(numbered[1].dueDate, DateTime::fromDate(QDate(2026, 6, 3)));
    EXPECT_EQ(numbered[1].responsibleParty, QStringLiteral("Programme"));
}

// Formatting the change in local time would print 02/06/2026. With no reason given, the evidence
// also has no second line.
TEST(PotentialDelaySignals, aMovementJustAfterMidnightSummerTimeIsDatedByItsStoredUtcDay) {
    const corvane::testing::ZoneScope london("Europe/London");
    // 00:30 on 2 June in London is 23:30 on 1 June in UTC.
    const QList<PotentialDelaySignal> found = signalsFromProgrammeMovements({programmeMove(0, 1, "2026-06-01T23:30:00Z")});
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].evidence, QStringLiteral("Programme movement recorded 01/06/2026."));
}

TEST(PotentialDelaySignals, progressUpdatesWithIssuesAndTheirKey) {
    // This update has blank issues and gives no signal, yet it still uses up position 1, so the
    // next one becomes PR-002.
    progress::ProgressUpdate quiet;
    quiet.progressPercentage = 20;
    quiet.issuesRisks = QStringLiteral("  ");
    progress::ProgressUpdate risky;
    risky.progressPercentage = 35;
    risky.issuesRisks = QStringLiteral(" Scaffold late ");
    risky.workInProgress = QStringLiteral(" ");
    risky.upcomingWork = QStringLiteral(" Roof ");
    risky.summary = QStringLiteral("Week 6");
    risky.createdAt = signalTime("2026-06-05T16:00:00Z");
    const QList<PotentialDelaySignal> found = signalsFromProgress({quiet, risky, progress::ProgressUpdate{}});
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].reference, QStringLiteral("PR-002"));
    // The key is made of lower-case parts joined by bars. It contains the reference and so the
    // position: adding an update ahead of this one would change the key.
    EXPECT_EQ(delaySignalKey(found[0]), QStringLiteral("progress update|pr-002|progress issue / risk"));
    EXPECT_EQ(found[0].status, QStringLiteral("35% progress"));
    // Work in progress is blank, so the upcoming work is used instead.
    EXPECT_EQ(found[0].affectedActivity, QStringLiteral("Roof"));
    // The cause keeps the spaces of the stored text, while the activity and the evidence are
    // trimmed.
    EXPECT_EQ(found[0].cause, QStringLiteral(" Scaffold late "));
    EXPECT_EQ(found[0].evidence, QStringLiteral("Week 6\nRoof"));
    EXPECT_EQ(found[0].date, risky.createdAt);
    // With no due date, sorting falls back to the signal's own date.
    EXPECT_FALSE(found[0].dueDate);
}

TEST(PotentialDelaySignals, siteVisitsWithRisksOrDelayRelevantNotes) {
    site_visits::SiteVisit calm;
    calm.notes = QStringLiteral("All good");
    site_visits::SiteVisit busy;
    // Requirements and labour notes enter the cause because their wording suggests delay, whatever
    // the case of the letters. The materials note does not and is left out, and blank risks add no
    // line. The leading space stays, which explains the double space expected after the label.
    busy.requirements = QStringLiteral(" Awaiting approval of drawings");
    busy.materialsNotes = QStringLiteral("Bricks delivered");
    busy.labourNotes = QStringLiteral("Two short; SHORTAGE of bricklayers");
    busy.risksIssues = QStringLiteral("  ");
    busy.photos = {QStringLiteral("a.jpg"), QStringLiteral("b.jpg")};
    busy.createdAt = signalTime("2026-06-04T10:00:00Z");
    const QList<PotentialDelaySignal> found = signalsFromSiteVisits({calm, busy});
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].reference, QStringLiteral("VIS-002"));
    EXPECT_EQ(found[0].cause,
              QStringLiteral("Requirements:  Awaiting approval of drawings\nLabour: Two short; SHORTAGE of bricklayers"));
    EXPECT_EQ(found[0].evidence, found[0].cause + QStringLiteral("\nPhotos: 2"));
    EXPECT_EQ(found[0].date, busy.createdAt) << "no visit date: the record's creation";

    const struct {
        const char* text;
        bool relevant;
    } notes[] = {{"Resequencing the frame", true}, {"Crane not available", true}, {"RFI 12 open", true},
                 {"Tidy site", false},            {"   ", false}};
    for (const auto& testCase : notes) {
        EXPECT_EQ(looksDelayRelevant(QString::fromUtf8(testCase.text)), testCase.relevant) << testCase.text;
    }
    // An absent note is treated like a blank one.
    EXPECT_FALSE(looksDelayRelevant(std::nullopt));
}

namespace {
namespace CORVANE_UNIT_ID {

// An empty measure means no reading was taken, which is different from a reading of 0.
WeatherDayReading weatherDay(std::optional<double> rain, std::optional<double> wind, std::optional<double> gust,
                             std::optional<double> minimum) {
    WeatherDayReading day;
    day.weatherDate = signalTime("2026-09-05");
    day.rainfallMm = rain;
    day.windSpeedMph = wind;
    day.windGustMph = gust;
    day.temperatureMinC = minimum;
    day.sourceName = QStringLiteral("Met feed");
    return day;
}

} // namespace CORVANE_UNIT_ID
using namespace CORVANE_UNIT_ID;
} // namespace

TEST(PotentialDelaySignals, weatherDaysOverTheContractThresholds) {
    const projects::ProjectContractSettings defaults;
    projects::ProjectContractSettings noRainLimit;
    // A threshold of 0 does not switch the rainfall check off. A dry day reaches it, since 0 is
    // not below 0, while a day without a rainfall figure gives no signal.
    noRainLimit.inclementWeatherRainfallThresholdMm = 0;
    // Limits are inclusive: 3.0 mm of rain and a minimum of exactly 3 degrees both count. A gust
    // of 23 is reported ahead of a speed of 10, and the speed of 30 is used when there is no gust.
    // Figures are rounded to one decimal, so 12.25 prints as 12.3. The minimum of 10 in the last
    // two rows keeps the cold check from adding a reason.
    const struct {
        const char* name;
        WeatherDayReading day;
        const projects::ProjectContractSettings* settings;
        const char* cause; // nullptr: no signal
    } cases[] = {
        {"3.0 mm reaches the default", weatherDay(3.0, std::nullopt, std::nullopt, std::nullopt), &defaults, "3.0 mm rainfall"},
        {"2.9 mm does not", weatherDay(2.9, std::nullopt, std::nullopt, std::nullopt), &defaults, nullptr},
        {"the gust counts beside a lower speed", weatherDay(std::nullopt, 10, 23, std::nullopt), &defaults, "23.0 mph wind/gust"},
        {"exactly 3 degrees minimum", weatherDay(std::nullopt, std::nullopt, std::nullopt, 3), &defaults, "3.0 C minimum"},
        {"every measure in order", weatherDay(12.25, 30, std::nullopt, -1.04), &defaults,
         "12.3 mm rainfall; 30.0 mph wind/gust; -1.0 C minimum"},
        {"a threshold of 0 and no rainfall figure", weatherDay(std::nullopt, std::nullopt, std::nullopt, 10), &noRainLimit, nullptr},
        {"a threshold of 0 and a dry day", weatherDay(0, std::nullopt, std::nullopt, 10), &noRainLimit, "0.0 mm rainfall"},
    };
    for (const auto& testCase : cases) {
        const std::optional<PotentialDelaySignal> signal = onlySignal(signalsFromWeather({testCase.day}, *testCase.settings));
        if (!testCase.cause) {
            EXPECT_FALSE(signal) << testCase.name;
            continue;
        }
        ASSERT_TRUE(signal) << testCase.name;
        EXPECT_EQ(signal->cause, QString::fromUtf8(testCase.cause)) << testCase.name;
    }

    WeatherDayReading day = weatherDay(8, std::nullopt, std::nullopt, std::nullopt);
    day.stationName = QStringLiteral("Heathrow");
    day.conditions = QStringLiteral(" ");
    day.notes = QStringLiteral("Heavy showers");
    const PotentialDelaySignal signal = signalsFromWeather({day}, defaults).value(0);
    EXPECT_EQ(signal.reference, QStringLiteral("WTH-20260905"));
    EXPECT_EQ(signal.title, QStringLiteral("Weather threshold reached on 05 Sep 2026"));
    EXPECT_EQ(signal.affectedActivity, QStringLiteral("Site operations on 05 Sep 2026"));
    // The blank conditions are skipped without leaving an empty place between the bars.
    EXPECT_EQ(signal.evidence, QStringLiteral("Met feed | Heathrow | Heavy showers"));
    // The weather day itself serves as due date, so the signal sorts by the day it happened.
    EXPECT_EQ(signal.dueDate, day.weatherDate);
    EXPECT_EQ(signal.commercialNote, QStringLiteral("No entitlement assumed; QS review required."));
}

TEST(PotentialDelaySignals, sortedByDueDateElseDateThenSourceWithUndatedLast) {
    // Either date can be left out, which is how the list below gets signals with just a date, both
    // dates or neither.
    const auto dated = [](const char* source, const char* reference, std::optional<const char*> date,
                          std::optional<const char*> due) {
        PotentialDelaySignal signal;
        signal.source = QString::fromUtf8(source);
        signal.reference = QString::fromUtf8(reference);
        if (date) {
            signal.date = signalTime(*date);
        }
        if (due) {
            signal.dueDate = signalTime(*due);
        }
        return signal;
    };
    QList<PotentialDelaySignal> delaySignals{
        dated("Site visit", "undated", std::nullopt, std::nullopt),
        dated("Progress update", "PR-001", "2026-06-03", std::nullopt),
        dated("Programme", "PROG-001", "2026-01-01", "2026-06-03"),
        dated("Actions / RFIs", "first", "2026-06-01", "2026-06-02"),
        dated("Actions / RFIs", "second", "2026-05-01", "2026-06-02"),
        dated("Programme", "PROG-002", "2026-07-01", std::nullopt),
        dated("Actions / RFIs", "late undated", std::nullopt, std::nullopt),
        dated("Programme", "after 2100", "2101-01-01", std::nullopt),
    };
    sortPotentialDelaySignals(delaySignals);
    QStringList order;
    for (const PotentialDelaySignal& signal : delaySignals) {
        order.append(signal.reference);
    }
    // PROG-001 and PR-001 both sort on 3 June, and "Programme" comes before "Progress update". The
    // two actions due on 2 June keep their input order although the second has the earlier date,
    // so that date does not break ties. Undated signals go after July 2026, ordered by source, but
    // a date in 2101 lands behind them.
    EXPECT_EQ(order, (QStringList{"first", "second", "PROG-001", "PR-001", "PROG-002", "late undated", "undated",
                                  "after 2100"}));
}

// Three digits are a minimum width, not a limit: 4 becomes 004, while 1204 keeps all its digits.
TEST(PotentialDelaySignals, positionsArePaddedToThreeDigits) {
    EXPECT_EQ(delaySignalPositionReference(QStringLiteral("PROG-"), 4), QStringLiteral("PROG-004"));
    EXPECT_EQ(delaySignalPositionReference(QStringLiteral("PM-"), 12), QStringLiteral("PM-012"));
    EXPECT_EQ(delaySignalPositionReference(QStringLiteral("PROG-"), 1204), QStringLiteral("PROG-1204"));
}
