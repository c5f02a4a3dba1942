// The rules of the tender dialogs and the lead journal's views, as tables of cases.
#include "features/preconstruction/domain/lead_journal_views.h"
#include "features/preconstruction/domain/tender_dialog_rules.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::preconstruction;

namespace {
namespace CORVANE_UNIT_ID {

// The expected views come from one lead's four entries, given oldest first, and three things are
// taken from them: a text line per entry, the time of the last contact and the last follow-up
// date. Contact and follow-up are found independently, so neither has to come from the newest
// entry.
TEST(LeadJournalViews, historyLinesAreLocalTimeAndTheLastContactAndFollowUpWin) {
    // Pinned before the first DateTime is built, because the history lines show local clock times
    // and fromDate works on a local day. In another zone the expected 09:05 and 17:30 would not
    // match.
    const corvane::testing::ZoneScope london("Europe/London");
    LeadActionJournalEntry called;
    called.summary = QStringLiteral("Called the client");
    called.contacted = true;
    called.recordedAt = *DateTime::parse(QStringLiteral("2026-05-01T08:05:00Z")); // 09:05 in London (summer time)
    called.nextFollowUpAt = DateTime::fromDate(QDate(2026, 5, 8));
    // contacted keeps its default here, which gives the line the word Status and must leave the
    // last contact alone.
    LeadActionJournalEntry status;
    status.summary = QStringLiteral("Drawings issued");
    status.recordedAt = *DateTime::parse(QStringLiteral("2026-05-03T16:30:00Z"));
    LeadActionJournalEntry later;
    later.summary = QStringLiteral("Met on site");
    later.contacted = true;
    later.recordedAt = *DateTime::parse(QStringLiteral("2026-05-04T09:00:00Z"));
    later.nextFollowUpAt = DateTime::fromDate(QDate(2026, 5, 12));
    // The newest entry is neither a contact nor a follow-up. It checks that such an entry does not
    // clear the contact of 4 May or the follow-up of 12 May found before it.
    LeadActionJournalEntry note;
    note.summary = QStringLiteral("Budget confirmed");
    note.recordedAt = *DateTime::parse(QStringLiteral("2026-05-05T12:00:00Z"));

    // The second lead has a journal with no entries, which is a different case from a lead that
    // the journal does not mention.
    const LeadJournalViews views = leadJournalViews(LeadJournal{{QStringLiteral("lead-a"), {called, status, later, note}},
                                                                {QStringLiteral("lead-empty"), {}}});
    // One line per entry, in the order given. The day has no leading zero, while the time has
    // two-digit hours on a 24-hour clock: 16:30 UTC on 3 May reads 17:30 in summer time.
    EXPECT_EQ(views.historyLines.value(QStringLiteral("lead-a")),
              (QStringList{QStringLiteral("Contacted \u00b7 1 May 2026 \u00b7 09:05 \u00b7 Called the client"),
                           QStringLiteral("Status \u00b7 3 May 2026 \u00b7 17:30 \u00b7 Drawings issued"),
                           QStringLiteral("Contacted \u00b7 4 May 2026 \u00b7 10:00 \u00b7 Met on site"),
                           QStringLiteral("Status \u00b7 5 May 2026 \u00b7 13:00 \u00b7 Budget confirmed")}));
    EXPECT_EQ(views.lastContacts.value(QStringLiteral("lead-a")), later.recordedAt) << "the last contact, not the last entry";
    EXPECT_EQ(views.nextFollowUps.value(QStringLiteral("lead-a")), *later.nextFollowUpAt) << "the last entry that has one";
    // contains is needed here, since value would return an empty list both for an absent key and
    // for a key with no lines.
    EXPECT_FALSE(views.historyLines.contains(QStringLiteral("lead-empty")));

    // The journal's dates replace the page's for that lead only.
    QHash<QString, DateTime> contacts{{QStringLiteral("lead-a"), DateTime::fromDate(QDate(2026, 1, 1))},
                                      {QStringLiteral("lead-b"), DateTime::fromDate(QDate(2026, 2, 2))}};
    // Starts empty, so the call has to insert a follow-up for lead-a, whereas for contacts it has
    // to overwrite the date of 1 January.
    QHash<QString, DateTime> followUps;
    // Both hashes are changed in place. A lead without a journal view keeps what the page had, as
    // lead-b does with 2 February.
    applyLeadJournalViews(views, contacts, followUps);
    EXPECT_EQ(contacts.value(QStringLiteral("lead-a")), later.recordedAt);
    EXPECT_EQ(contacts.value(QStringLiteral("lead-b")), DateTime::fromDate(QDate(2026, 2, 2)));
    EXPECT_EQ(followUps.value(QStringLiteral("lead-a")), *later.nextFollowUpAt);
}

// The two parsers agree on each row but the one with the pound sign. An empty optional means the
// text is no usable value, which must stay distinct from a typed 0; negative numbers are read,
// while inf is refused although it is a number to many parsers.
TEST(TenderDialogRules, valuesReadAsTheAddAndEditDialogsReadThem) {
    const struct {
        const char* text;
        std::optional<double> added;
        std::optional<double> edited;
    } cases[] = {
        {"1,250,000", 1250000, 1250000},
        {"\u00a398,500", 98500, std::nullopt}, // the edit keeps the pound sign, so the edit ends
        {" 780000 ", 780000, 780000},
        {"1.2m", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"0", 0, 0},
        {"-5", -5, -5},
        {"inf", std::nullopt, std::nullopt},
    };
    // The text goes through fromUtf8 because the pound sign takes two bytes in UTF-8; read as
    // Latin-1 it would become two characters and the added value would not parse.
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(parseAddedTenderValue(text), c.added) << c.text;
        EXPECT_EQ(parseEditedTenderValue(text), c.edited) << c.text;
    }
    EXPECT_EQ(parseTenderDecimal(QStringLiteral("12.5")), 12.5);
    // Blank text yields no value rather than 0.
    EXPECT_EQ(parseTenderDecimal(QStringLiteral("  ")), std::nullopt);
}

TEST(TenderDialogRules, returnTimesProgressAndDateTexts) {
    const struct {
        const char* text;
        std::optional<QTime> time;
    } times[] = {
        {"9:05", QTime(9, 5)}, {"09:05", QTime(9, 5)}, {" 23:59 ", QTime(23, 59)}, {"0:00", QTime(0, 0)},
        {"24:00", std::nullopt}, {"12:60", std::nullopt}, {"12.30", std::nullopt}, {"123:00", std::nullopt}, {"12:5", std::nullopt},
    };
    // A time needs a colon, an hour of one or two digits up to 23 and exactly two minute digits up
    // to 59. Spaces around it are dropped, so " 23:59 " is read, while 12:5 is refused rather than
    // taken as 12:05 or 12:50.
    for (const auto& c : times) {
        EXPECT_EQ(parseTenderReturnTime(QString::fromLatin1(c.text)), c.time) << c.text;
    }

    const struct {
        TenderWorkStatus stage;
        double progress;
    } stages[] = {{TenderWorkStatus::received, 0.12}, {TenderWorkStatus::estimating, 0.35}, {TenderWorkStatus::internalReview, 0.82},
                  {TenderWorkStatus::submitted, 1.0}, {TenderWorkStatus::won, 0.12}};
    // The comparison is exact, so the function has to return these very values. won shares the
    // 0.12 of received, which shows that a finished stage is not given full progress here; only
    // submitted gets 1.0 in this table.
    for (const auto& c : stages) {
        EXPECT_EQ(newTenderProgress(c.stage), c.progress) << tenderWorkStatusLabel(c.stage).toStdString();
    }

    // A missing date still gives a full line with its label, so the text never ends at the
    // separator.
    EXPECT_EQ(optionalTenderDateText(QStringLiteral("Anticipated SOS"), std::nullopt), QStringLiteral("Anticipated SOS \u00b7 not recorded"));
    EXPECT_EQ(optionalTenderDateText(QStringLiteral("Anticipated SOS"), QDate(2025, 3, 5)), QStringLiteral("Anticipated SOS \u00b7 5 Mar 2025"));
    // The limit is the first of January ten years on: 2026 + 10 = 2036, with the day and month of
    // the input dropped. Starting from 31 December shows that it is not ten full years.
    EXPECT_EQ(optionalTenderDateLastDate(QDate(2026, 12, 31)), QDate(2036, 1, 1));

    // The zone is needed only from here on, as the checks above use plain dates and times without
    // a zone.
    const corvane::testing::ZoneScope london("Europe/London");
    // 28 calendar days on, at 17:00 local, across the October clock change.
    const DateTime returnAt = defaultTenderReturn(DateTime::fromQDateTime(QDateTime(QDate(2026, 10, 10), QTime(23, 30))));
    // 10 October plus 28 days is 7 November, and the 23:30 of the input gives way to 17:00. The
    // clocks go back on 25 October, so adding 28 spans of 24 hours would drift by an hour; the
    // date has to be moved first and the time set after.
    EXPECT_EQ(returnAt.toLocal().toQDateTime(), QDateTime(QDate(2026, 11, 7), QTime(17, 0)));
}

// Two conditions must both hold for the move: the gate says bid and the tender stands before
// estimating. Otherwise the status comes back unchanged, so allocating an estimator late cannot
// pull a submitted tender back.
TEST(TenderDialogRules, allocationMovesToEstimatingOnlyFromAnEarlierStage) {
    const struct {
        TenderWorkStatus status;
        BidGateDecision gate;
        TenderWorkStatus after;
    } cases[] = {
        {TenderWorkStatus::received, BidGateDecision::bid, TenderWorkStatus::estimating},
        {TenderWorkStatus::decisionRequired, BidGateDecision::bid, TenderWorkStatus::estimating},
        {TenderWorkStatus::internalReview, BidGateDecision::bid, TenderWorkStatus::internalReview},
        {TenderWorkStatus::submitted, BidGateDecision::bid, TenderWorkStatus::submitted},
        {TenderWorkStatus::received, BidGateDecision::awaitingApproval, TenderWorkStatus::received},
        {TenderWorkStatus::received, BidGateDecision::notRequested, TenderWorkStatus::received},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(statusAfterEstimatorAllocation(c.status, c.gate), c.after) << tenderWorkStatusLabel(c.status).toStdString();
    }
}

TEST(TenderDialogRules, theEstimatorPreselectionAndArchiveReasons) {
    // The two lists run in parallel: the same index in both means the same person, so m-3 is Cy at
    // index 2.
    const QStringList ids{QStringLiteral("m-1"), QStringLiteral("m-2"), QStringLiteral("m-3")};
    const QStringList names{QStringLiteral("Ada"), QStringLiteral("Ben"), QStringLiteral("Cy")};
    TenderRecord byId;
    // The stored id points to index 2 and the stored name to index 1, so the result reveals the
    // order of the tests. The scan stops at Ben by name before it reaches m-3; an id does not
    // outrank a name further up the list.
    byId.workflowExceptions.insert(QStringLiteral("lead_estimator_member_id"), QStringLiteral("m-3"));
    byId.estimator = QStringLiteral("Ben");
    TenderRecord byName;
    byName.estimator = QStringLiteral("Ben");
    TenderRecord neither;
    neither.estimator = QStringLiteral("Someone gone");
    EXPECT_EQ(preselectedEstimatorIndex(ids, names, byId), 1) << "both tests per candidate in list order: Ben's name comes first";
    EXPECT_EQ(preselectedEstimatorIndex(ids, names, byName), 1);
    // Without a match the answer is index 0, not -1. The result alone therefore cannot tell a real
    // match on the first person from no match.
    EXPECT_EQ(preselectedEstimatorIndex(ids, names, neither), 0);
    EXPECT_EQ(preselectedEstimatorIndex(ids, names, TenderRecord{}), 0);

    // Blank text counts as no reason and is replaced by a sentence chosen by the outcome. A real
    // reason is trimmed and stands alone, without the outcome in front.
    EXPECT_EQ(tenderArchiveReason(QStringLiteral("lost"), QStringLiteral("  ")), QStringLiteral("Tender recorded as lost."));
    EXPECT_EQ(tenderArchiveReason(QStringLiteral("withdrawn"), {}), QStringLiteral("Tender withdrawn."));
    EXPECT_EQ(tenderArchiveReason(QStringLiteral("lost"), QStringLiteral(" Price too high ")), QStringLiteral("Price too high"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
