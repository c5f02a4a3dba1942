// The stage rules of a tender as tables of cases: moving on, the submission clock, the proposed
// resubmission date, the revision text, the follow-up likelihood and the director's bid gate.
#include "features/preconstruction/domain/tender_stage_rules.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::preconstruction;

namespace {
namespace CORVANE_UNIT_ID {

// Reads the fields in the zone in force, so the result is London time only while a ZoneScope for
// London is alive. Without an hour it gives midnight.
DateTime londonAt(int year, int month, int day, int hour = 0, int minute = 0) {
    return DateTime::fromQDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute)));
}

TEST(TenderStageRules, movingOnFollowsTheStageTableAndLeavesFinishedTendersAlone) {
    const struct {
        TenderWorkStatus from;
        TenderWorkStatus to;
        double progress;
        // Tells whether the move has to record the time of receipt, which happens only on entering
        // received.
        bool received;
    } cases[] = {
        {TenderWorkStatus::decisionRequired, TenderWorkStatus::tenderRequested, 0.08, false},
        {TenderWorkStatus::approvedToContact, TenderWorkStatus::tenderRequested, 0.08, false},
        {TenderWorkStatus::tenderRequested, TenderWorkStatus::received, 0.12, true},
        {TenderWorkStatus::received, TenderWorkStatus::estimating, 0.25, false},
        {TenderWorkStatus::estimating, TenderWorkStatus::internalReview, 0.85, false},
        {TenderWorkStatus::won, TenderWorkStatus::won, 0.97, false},
        {TenderWorkStatus::lost, TenderWorkStatus::lost, 0.97, false},
    };
    for (const auto& c : cases) {
        // Each case starts at 0.97, above every value in the table, so it shows that moving on
        // sets the stage's own progress even when that is lower. won and lost keep both status and
        // progress.
        const TenderAdvance advance = tenderAdvance(c.from, 0.97);
        EXPECT_EQ(advance.status, c.to) << tenderWorkStatusLabel(c.from).toStdString();
        EXPECT_DOUBLE_EQ(advance.progress, c.progress) << tenderWorkStatusLabel(c.from).toStdString();
        EXPECT_EQ(advance.stampsReceivedAt, c.received) << tenderWorkStatusLabel(c.from).toStdString();
    }
}

// The limit is inclusive: with now at 14:00:00, 14:01:00 is accepted and 14:01:01 is not. Times in
// the past pass, even a full day back. No zone is pinned, since only the distance between the two
// times counts.
TEST(TenderStageRules, aSubmissionUpToAMinuteAheadIsAccepted) {
    const DateTime now = londonAt(2026, 11, 2, 14, 0);
    const struct {
        qint64 aheadSeconds;
        bool accepted;
    } cases[] = {{-86400, true}, {0, true}, {59, true}, {60, true}, {61, false}, {120, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(submissionTimeAccepted(now.addSeconds(c.aheadSeconds), now), c.accepted) << c.aheadSeconds;
    }
}

TEST(TenderStageRules, aPassedDeadlineProposesAWeekFromTodayAndALaterOneStays) {
    const corvane::testing::ZoneScope london("Europe/London");
    const DateTime now = londonAt(2026, 5, 20, 15, 30);
    // 12 May lies before today, so the old deadline is dropped together with its noon time: 20 May
    // 00:00 plus seven days is 27 May 00:00.
    EXPECT_EQ(proposedResubmissionDeadline(londonAt(2026, 5, 12, 12, 0), now), londonAt(2026, 5, 27))
        << "today at midnight plus seven days";
    // A deadline still ahead is returned unchanged, time of day included.
    EXPECT_EQ(proposedResubmissionDeadline(londonAt(2026, 6, 18, 12, 0), now), londonAt(2026, 6, 18, 12, 0));
    // The comparison is with the start of today, not with now, so 09:00 is kept although it is
    // already 15:30.
    EXPECT_EQ(proposedResubmissionDeadline(londonAt(2026, 5, 20, 9, 0), now), londonAt(2026, 5, 20, 9, 0))
        << "earlier today is not before today";
    // Seven spans of 24 hours across the October clock change end at 23:00 the day before.
    EXPECT_EQ(proposedResubmissionDeadline(londonAt(2026, 10, 1), londonAt(2026, 10, 22, 10, 0)), londonAt(2026, 10, 28, 23, 0));
}

TEST(TenderStageRules, theRevisionTextNamesTheReasonAndBothDeadlines) {
    const corvane::testing::ZoneScope london("Europe/London");
    // Both deadlines appear as dates only; the noon and 17:00 given here are left out.
    EXPECT_EQ(tenderRevisionText(QStringLiteral("VE exercise"), londonAt(2026, 6, 2, 12, 0), londonAt(2026, 5, 12, 17, 0)),
              QStringLiteral("Reopened for revision \u00b7 VE exercise \u00b7 Tender resubmission date 2 Jun 2026 \u00b7 "
                             "Original return 12 May 2026"));
    // Late evening UTC is already the next day in London summer time.
    EXPECT_TRUE(tenderRevisionText(QStringLiteral("x"), *DateTime::parse(QStringLiteral("2026-06-01T23:30:00Z")), londonAt(2026, 5, 12))
                    .contains(QStringLiteral("date 2 Jun 2026")));
}

TEST(TenderStageRules, theLikelihoodIsAWholeNumberFromZeroToAHundred) {
    const struct {
        const char* text;
        std::optional<int> value;
        // Separates the two ways to fail: a whole number outside 0 to 100 sets this flag, while
        // text that is no whole number leaves it false. value is empty in both cases.
        bool outOfRange;
    } cases[] = {{"55", 55, false},       {" 0 ", 0, false},          {"100", 100, false},  {"101", std::nullopt, true},
                 {"-1", std::nullopt, true}, {"55%", std::nullopt, false}, {"55.5", std::nullopt, false},
                 {"", std::nullopt, false},  {"abc", std::nullopt, false}, {"99999999999999999999", std::nullopt, true}};
    // The twenty-digit row is too large even for a 64-bit integer, yet it must count as out of
    // range and not as unreadable text. A percent sign or a decimal part makes the text
    // unreadable, while spaces around the number are ignored.
    for (const auto& c : cases) {
        const FollowUpLikelihood parsed = parseFollowUpLikelihood(QString::fromLatin1(c.text));
        EXPECT_EQ(parsed.value, c.value) << c.text;
        EXPECT_EQ(parsed.outOfRange, c.outOfRange) << c.text;
    }
}

TEST(TenderStageRules, theCopiesLeaveOutTheApproverAndARepeatedIdKeepsItsPlaceWithTheLaterName) {
    BidDecisionPack pack;
    pack.approver = QStringLiteral("Dana Director");
    pack.approverUserId = QStringLiteral("u-dana");
    // Holds the approver among the copies and u-olu twice under different names, so both clean-up
    // rules apply to one list.
    pack.ccRecipients = {{QStringLiteral("u-olu"), QStringLiteral("Olu")},
                         {QStringLiteral("u-dana"), QStringLiteral("Dana Director")},
                         {QStringLiteral("u-pat"), QStringLiteral("Pat Quinn")},
                         {QStringLiteral("u-olu"), QStringLiteral("Olu Okafor")}};
    // Four recipients become two. Olu takes the first place, Dana is left out because her id is
    // the approver's, Pat comes second, and the last entry only renames Olu to Olu Okafor without
    // moving him.
    const QList<BidPackRecipient> copies = bidCopyRecipients(pack);
    EXPECT_EQ(copies, (QList<BidPackRecipient>{{QStringLiteral("u-olu"), QStringLiteral("Olu Okafor")},
                                               {QStringLiteral("u-pat"), QStringLiteral("Pat Quinn")}}));
    EXPECT_EQ(bidNoticeSummary(pack.approver, copies),
              QStringLiteral("Formal Bid/No-Bid decision pack issued to Dana Director and copied to Olu Okafor, Pat Quinn."));
    // With no copies the whole "and copied to" part is left out.
    EXPECT_EQ(bidNoticeSummary(pack.approver, {}), QStringLiteral("Formal Bid/No-Bid decision pack issued to Dana Director."));

    TenderRecord tender;
    tender.name = QStringLiteral("Riverside Clinic");
    // The copies are passed separately, so the snapshot records the cleaned list and not the four
    // raw recipients still in the pack.
    const Json snapshot = bidDecisionSnapshot(pack, tender, copies);
    // Comparing the dumped text also fixes the key names and their order, user_id before name.
    EXPECT_EQ(json::dump(json::member(snapshot, "cc_recipients")),
              QStringLiteral("[{\"user_id\":\"u-olu\",\"name\":\"Olu Okafor\"},{\"user_id\":\"u-pat\",\"name\":\"Pat Quinn\"}]"));
    EXPECT_EQ(json::textOr(json::member(snapshot, "approver_user_id")), QStringLiteral("u-dana"));
    // The tender's own facts sit one level down, under project_snapshot.
    EXPECT_EQ(json::textOr(json::member(json::member(snapshot, "project_snapshot"), "tender_name")), QStringLiteral("Riverside Clinic"));
}

TEST(TenderStageRules, aResponseSetsTheStatusAndProgressByItsDecision) {
    const struct {
        BidGateDecision decision;
        TenderWorkStatus from;
        double progress;
        TenderWorkStatus to;
        double written;
    } cases[] = {
        {BidGateDecision::bid, TenderWorkStatus::decisionRequired, 0, TenderWorkStatus::approvedToContact, 0.05},
        {BidGateDecision::bid, TenderWorkStatus::estimating, 0.25, TenderWorkStatus::estimating, 0.25},
        {BidGateDecision::bid, TenderWorkStatus::tenderRequested, 0.01, TenderWorkStatus::tenderRequested, 0.05},
        {BidGateDecision::noBid, TenderWorkStatus::estimating, 0.25, TenderWorkStatus::decisionRequired, 0},
    };
    // A bid lifts progress to at least 0.05, so 0.01 becomes 0.05 and 0.25 stays, and it moves the
    // status only from decisionRequired. A noBid goes back to decisionRequired with progress 0,
    // however far the tender had come.
    for (const auto& c : cases) {
        const DirectorResponseOutcome outcome = directorResponseOutcome(c.decision, c.from, c.progress);
        EXPECT_EQ(outcome.status, c.to) << tenderWorkStatusLabel(c.from).toStdString();
        EXPECT_DOUBLE_EQ(outcome.progress, c.written) << tenderWorkStatusLabel(c.from).toStdString();
    }
    // An objection is stored as approved to contact.
    EXPECT_EQ(tenderStatusDatabaseValue(directorResponseOutcome(BidGateDecision::noBid, TenderWorkStatus::estimating, 0.25).status),
              QStringLiteral("approved_to_contact"));

    // The time carries its own offset and is stored in UTC with milliseconds: 10:00 at +01:00
    // becomes 09:00:00.000Z. That makes the result independent of the local zone.
    const Json response = bidDirectorResponse(BidGateDecision::noBid, QStringLiteral("Checklist reviewed:"),
                                              *DateTime::parse(QStringLiteral("2026-05-01T10:00:00+01:00")));
    EXPECT_EQ(json::dump(response),
              QStringLiteral("{\"decision\":\"no_bid\",\"notes\":\"Checklist reviewed:\",\"recorded_at\":\"2026-05-01T09:00:00.000Z\"}"));
    // The notes follow the decision's sentence after a space. Without notes, as in the next check,
    // the text ends at the full stop.
    EXPECT_EQ(bidDecisionEventSummary(BidGateDecision::bid, QStringLiteral("Checklist reviewed:")),
              QStringLiteral("Bid approved recorded. Checklist reviewed:"));
    EXPECT_EQ(bidDecisionEventSummary(BidGateDecision::noBid, {}), QStringLiteral("No bid recorded."));
}

} // namespace CORVANE_UNIT_ID
} // namespace
