// How a tender row reads its return position and what a client follow-up saves: the return lines
// and their colours, the heading, the follow-up dialog's starting values and picker ranges, and
// the checks made once the dialog has closed.
#include "features/dashboard/domain/tender_row_status.h"

#include "support/zone_scope.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::dashboard;
using corvane::preconstruction::PreconstructionTenderSummary;

namespace {
namespace CORVANE_UNIT_ID {

// Checks the texts, colours, dialog values and saved values that a single tender gives at a fixed
// moment. The row tests start from a bare tender, add the dates or status in question and compare
// the exact wording. The follow-up goes through stages: an entry is filled from the tender, picker
// ranges are worked out from the entry, and the outcome function turns it into nothing, a refusal
// or a set of values to save. Texts without a Z are London local times where a zone scope is held,
// so in summer they are one hour ahead of UTC.
DateTime tenderLocal(const char* text) {
    return DateTime::parse(QString::fromUtf8(text)).value();
}

PreconstructionTenderSummary statusTender(const char* status) {
    PreconstructionTenderSummary tender;
    tender.id = QStringLiteral("t1");
    tender.name = QStringLiteral("Riverside School");
    tender.status = QString::fromUtf8(status);
    return tender;
}

TEST(TenderRowStatus, submittedMeansSubmittedOrWon) {
    EXPECT_TRUE(isSubmittedTender(statusTender("submitted")));
    EXPECT_TRUE(isSubmittedTender(statusTender("won")));
    EXPECT_FALSE(isSubmittedTender(statusTender("pricing")));
}

// A submitted or won tender compares its submission day with its return day; the others compare
// the return day with today. For those, 0 to 7 days to go is amber, 8 or more is grey, and a past
// day is red.
TEST(TenderRowStatus, returnLinesOfSubmittedAndOpenTenders) {
    const corvane::testing::ZoneScope london("Europe/London");
    const DateTime now = tenderLocal("2026-03-10T15:30:00");
    struct Case {
        const char* name;
        const char* status;
        std::optional<const char*> returnAt;
        std::optional<const char*> submittedAt;
        const char* text;
        quint32 colour;
    };
    // Days are calendar days: 23:00 on the 2nd for noon on the 5th is 3 days early, though only 61
    // hours ahead. If a submitted tender lacks one of its two dates, the row says the submission
    // isn't recorded, still in green. The return on 30 March lies beyond the clock change, so the
    // 20 local days hold just 479 hours, and whole 24-hour spans would give 19.
    const Case cases[] = {
        {"submitted on the return day", "submitted", "2026-03-02T12:00:00", "2026-03-02T09:15:00",
         "Submitted 2 Mar 2026 · on time", kTenderStatusGreen},
        {"submitted a day late", "submitted", "2026-03-02T12:00:00", "2026-03-03T08:00:00",
         "Submitted 3 Mar 2026 · 1 day late", kTenderStatusRed},
        {"submitted three days early", "won", "2026-03-05T12:00:00", "2026-03-02T23:00:00",
         "Submitted 2 Mar 2026 · 3 days early", kTenderStatusGreen},
        {"submitted a day early", "submitted", "2026-03-05T12:00:00", "2026-03-04T10:00:00",
         "Submitted 4 Mar 2026 · 1 day early", kTenderStatusGreen},
        {"submission not recorded", "submitted", "2026-03-05T12:00:00", std::nullopt,
         "Actual submission date not recorded", kTenderStatusGreen},
        {"submitted without a return date", "submitted", std::nullopt, "2026-03-04T10:00:00",
         "Actual submission date not recorded", kTenderStatusGreen},
        {"due tomorrow", "pricing", "2026-03-11T09:00:00", std::nullopt, "Due in 1 day", kTenderStatusAmber},
        {"due in seven days", "pricing", "2026-03-17T09:00:00", std::nullopt, "Due in 7 days", kTenderStatusAmber},
        {"due in eight days", "pricing", "2026-03-18T09:00:00", std::nullopt, "Due in 8 days", kTenderStatusGrey},
        {"due today, earlier than now", "pricing", "2026-03-10T09:00:00", std::nullopt, "Due today",
         kTenderStatusAmber},
        {"two days overdue", "pricing", "2026-03-08T18:00:00", std::nullopt, "2 days overdue", kTenderStatusRed},
        {"one day overdue", "pricing", "2026-03-09T23:59:00", std::nullopt, "1 day overdue", kTenderStatusRed},
        {"no return date", "pricing", std::nullopt, std::nullopt, "Return date needed", kTenderStatusGrey},
        {"due across the spring clock change", "pricing", "2026-03-30T00:30:00", std::nullopt, "Due in 20 days",
         kTenderStatusGrey},
        {"reopened, not yet resubmitted", "reopened", "2026-03-12T09:00:00", std::nullopt, "Due in 2 days",
         kTenderStatusAmber},
    };
    for (const Case& row : cases) {
        PreconstructionTenderSummary tender = statusTender(row.status);
        if (row.returnAt) {
            tender.returnDate = tenderLocal(*row.returnAt);
        }
        if (row.submittedAt) {
            tender.submittedAt = tenderLocal(*row.submittedAt);
        }
        const TenderReturnStatus status = tenderReturnStatus(tender, now);
        EXPECT_EQ(status.text, QString::fromUtf8(row.text)) << row.name;
        EXPECT_EQ(status.colour, row.colour) << row.name;
    }
}

// Clocks go forward on 29 March 2026, so that local day lasts 23 hours. Dividing the time between
// the two midnights by 24 hours would give 0 and read as due today.
TEST(TenderRowStatus, aDueTomorrowAcrossTheClockChangeIsStillTomorrow) {
    const corvane::testing::ZoneScope london("Europe/London");
    PreconstructionTenderSummary tender = statusTender("pricing");
    tender.returnDate = tenderLocal("2026-03-30T10:00:00");
    EXPECT_EQ(tenderReturnStatus(tender, tenderLocal("2026-03-29T20:00:00")).text, QStringLiteral("Due in 1 day"));
}

// Taken in UTC, the submission would fall on 1 June and read as 1 day early.
TEST(TenderRowStatus, submissionDayIsTheLocalDayOfAUtcTime) {
    const corvane::testing::ZoneScope london("Europe/London");
    PreconstructionTenderSummary tender = statusTender("submitted");
    tender.returnDate = tenderLocal("2026-06-02T12:00:00Z");
    // 23:30 UTC on 1 June is 00:30 on 2 June in London.
    tender.submittedAt = tenderLocal("2026-06-01T23:30:00Z");
    EXPECT_EQ(tenderReturnStatus(tender, tenderLocal("2026-06-05T10:00:00")).text,
              QStringLiteral("Submitted 2 Jun 2026 · on time"));
}

// One tender is changed step by step, so a field set for one check is still set for the next. The
// revision text is there for both of the last two checks, and the heading moves to resubmission
// only when the status becomes reopened.
TEST(TenderRowStatus, headingFollowsTheRevisionCycleThenTheSubmission) {
    PreconstructionTenderSummary tender = statusTender("pricing");
    EXPECT_EQ(tenderReturnHeading(tender), QStringLiteral("Tender return"));
    tender.status = QStringLiteral("won");
    EXPECT_EQ(tenderReturnHeading(tender), QStringLiteral("Tender deadline"));
    tender.status = QStringLiteral("submitted");
    tender.followUpStatus = QStringLiteral("Reopened for revision: client changed scope");
    EXPECT_EQ(tenderReturnHeading(tender), QStringLiteral("Tender deadline")) << "a submitted tender is not revising";
    tender.status = QStringLiteral("reopened");
    EXPECT_EQ(tenderReturnHeading(tender), QStringLiteral("Tender resubmission"));
}

// An unset return date or last contact falls back to now, but a missing next follow-up stays
// unset, so that no date appears which nobody chose.
TEST(TenderFollowUpEntry, startsFromTheTenderOrNow) {
    const corvane::testing::ZoneScope london("Europe/London");
    const DateTime now = tenderLocal("2026-05-01T09:45:00");
    PreconstructionTenderSummary tender = statusTender("submitted");
    TenderFollowUpEntry entry = TenderFollowUpEntry::forTender(tender, now);
    EXPECT_EQ(entry.statusText, QString());
    EXPECT_EQ(entry.likelihoodText, QString());
    EXPECT_EQ(entry.returnAt, now);
    EXPECT_EQ(entry.returnTimeText, QStringLiteral("09:45"));
    EXPECT_EQ(entry.contactedAt, now);
    EXPECT_FALSE(entry.nextFollowUpAt);

    // Stored values win over now, even past ones: the return of 20 April and the contact of 25
    // April are kept although now is 1 May.
    tender.followUpStatus = QStringLiteral("Chased client");
    tender.masterProgrammeProbability = 60;
    tender.returnDate = tenderLocal("2026-04-20T11:00:00Z");
    tender.lastFollowUpAt = tenderLocal("2026-04-25T08:00:00Z");
    tender.nextFollowUpAt = tenderLocal("2026-05-08T00:00:00");
    entry = TenderFollowUpEntry::forTender(tender, now);
    EXPECT_EQ(entry.statusText, QStringLiteral("Chased client"));
    EXPECT_EQ(entry.likelihoodText, QStringLiteral("60"));
    EXPECT_EQ(entry.returnTimeText, QStringLiteral("12:00")) << "the return time in local (summer) time";
    EXPECT_EQ(entry.contactedAt, tender.lastFollowUpAt);
    EXPECT_EQ(entry.nextFollowUpAt, tender.nextFollowUpAt);
}

// Each picker opens on the entry's date moved into the picker's range, since a stored date can lie
// before the first day or after the last. The limits follow now: with now in 2026, returns run to
// 1 January 2031 and the other two pickers to 1 January 2028.
TEST(TenderFollowUpEntry, pickersOpenInsideTheirRanges) {
    const corvane::testing::ZoneScope london("Europe/London");
    const DateTime now = tenderLocal("2026-05-01T09:45:00");
    TenderFollowUpEntry entry;
    entry.returnAt = tenderLocal("2019-06-01T10:00:00");
    entry.contactedAt = tenderLocal("2029-02-01T10:00:00");

    const TenderPickerRange returnRange = tenderReturnDatePickerRange(entry, now);
    EXPECT_EQ(returnRange.first, QDate(2020, 1, 1));
    EXPECT_EQ(returnRange.last, QDate(2031, 1, 1));
    EXPECT_EQ(returnRange.initial, QDate(2020, 1, 1)) << "a return before 2020 opens on the first day";

    // The contact in February 2029 lies beyond the end of the range, so the picker opens on its
    // last day.
    const TenderPickerRange contacted = tenderContactedPickerRange(entry, now);
    EXPECT_EQ(contacted.last, QDate(2028, 1, 1));
    EXPECT_EQ(contacted.initial, QDate(2028, 1, 1));

    // Unlike the return range, this one begins today, so a stored follow-up that has passed can't
    // be the opening date.
    TenderPickerRange next = tenderNextFollowUpPickerRange(entry, now);
    EXPECT_EQ(next.first, QDate(2026, 5, 1));
    EXPECT_EQ(next.last, QDate(2028, 1, 1));
    EXPECT_EQ(next.initial, QDate(2026, 5, 8)) << "a week from now without a next follow-up";
    entry.nextFollowUpAt = tenderLocal("2026-04-01T00:00:00");
    next = tenderNextFollowUpPickerRange(entry, now);
    EXPECT_EQ(next.initial, QDate(2026, 5, 1)) << "a past follow-up opens on today";
}

// The checks run in order: whether the dialog was saved, whether any status is left after
// trimming, then the time and the likelihood. The bad time would be refused if it were reached, so
// a result of Nothing shows that an earlier check ended the run.
TEST(TenderFollowUpOutcome, nothingIsSavedWithoutSaveOrAStatus) {
    TenderFollowUpEntry entry;
    entry.statusText = QStringLiteral("Chased");
    entry.returnTimeText = QStringLiteral("bad");
    EXPECT_EQ(tenderFollowUpOutcome(false, entry).kind, TenderFollowUpOutcome::Kind::Nothing);
    entry.statusText = QStringLiteral("   ");
    EXPECT_EQ(tenderFollowUpOutcome(true, entry).kind, TenderFollowUpOutcome::Kind::Nothing)
        << "an empty status says nothing, even with a bad time";
}

// The time is trimmed and needs one or two hour digits, a colon and exactly two minute digits, up
// to 23:59. The likelihood may be empty; a whole number must lie from 0 to 100, both ends
// included.
TEST(TenderFollowUpOutcome, badTimesAndLikelihoodsAreRefusedTimeFirst) {
    const corvane::testing::ZoneScope london("Europe/London");
    struct Case {
        const char* time;
        const char* likelihood;
        std::optional<QString> message;
    };
    // A row without a message expects a save. The row with both fields bad expects the time
    // message, which fixes the order of the checks. The twenty-digit likelihood is too large for a
    // 64-bit integer and must still be refused, not taken for a missing value.
    const Case cases[] = {
        {"24:00", "", kTenderReturnTimeMessage},  {"9:5", "", kTenderReturnTimeMessage},
        {"09:60", "", kTenderReturnTimeMessage},  {"9:05 ", "", std::nullopt},
        {"0905", "", kTenderReturnTimeMessage},   {"09:05:00", "", kTenderReturnTimeMessage},
        {"24:00", "101", kTenderReturnTimeMessage}, {"10:00", "-5", kTenderLikelihoodMessage},
        {"10:00", "101", kTenderLikelihoodMessage}, {"10:00", "55", std::nullopt},
        {"10:00", "0", std::nullopt},             {"10:00", "100", std::nullopt},
        {"10:00", "99999999999999999999", kTenderLikelihoodMessage},
    };
    for (const Case& row : cases) {
        TenderFollowUpEntry entry;
        entry.statusText = QStringLiteral("Chased");
        entry.returnAt = tenderLocal("2026-05-01T09:00:00");
        entry.contactedAt = entry.returnAt;
        entry.returnTimeText = QString::fromUtf8(row.time);
        entry.likelihoodText = QString::fromUtf8(row.likelihood);
        const TenderFollowUpOutcome outcome = tenderFollowUpOutcome(true, entry);
        if (row.message) {
            EXPECT_EQ(outcome.kind, TenderFollowUpOutcome::Kind::Refused) << row.time << " " << row.likelihood;
            EXPECT_EQ(outcome.message, *row.message) << row.time << " " << row.likelihood;
        } else {
            EXPECT_EQ(outcome.kind, TenderFollowUpOutcome::Kind::Save) << row.time << " " << row.likelihood;
        }
    }
}

// The saved return joins the day of returnAt with the typed time: 16:00 gives way to 9:05, which
// is 08:05 UTC in summer. Contact at midnight on 28 April becomes 23:00 UTC on the 27th, so the
// UTC date is a day earlier than the one picked.
TEST(TenderFollowUpOutcome, savesTheFiveValuesInUtcWithNullsForAbsentOnes) {
    const corvane::testing::ZoneScope london("Europe/London");
    TenderFollowUpEntry entry;
    entry.statusText = QStringLiteral("  Chased client · awaiting response ");
    entry.returnAt = tenderLocal("2026-05-01T16:00:00");
    entry.returnTimeText = QStringLiteral("9:05");
    entry.contactedAt = tenderLocal("2026-04-28T00:00:00");
    entry.likelihoodText = QStringLiteral(" 55 ");
    TenderFollowUpOutcome outcome = tenderFollowUpOutcome(true, entry);
    ASSERT_EQ(outcome.kind, TenderFollowUpOutcome::Kind::Save);
    EXPECT_EQ(outcome.summary, QStringLiteral("Chased client · awaiting response"));
    // The whole dump is compared, so key order, milliseconds and the null for an absent follow-up
    // are fixed as well. The likelihood is trimmed and saved as a number, not as text.
    EXPECT_EQ(json::dump(outcome.values),
              QStringLiteral("{\"follow_up_status\":\"Chased client · awaiting response\","
                             "\"tender_return_at\":\"2026-05-01T08:05:00.000Z\","
                             "\"last_follow_up_at\":\"2026-04-27T23:00:00.000Z\","
                             "\"next_follow_up_at\":null,\"master_programme_probability\":55}"));

    // Text that isn't a whole number is saved as null, whereas a whole number out of range, such
    // as 101, is refused. The entry is reused, so the status and time set above still hold on each
    // pass.
    for (const char* none : {"", "50%", "12.5"}) {
        entry.likelihoodText = QString::fromUtf8(none);
        entry.nextFollowUpAt = tenderLocal("2026-05-08T00:00:00");
        outcome = tenderFollowUpOutcome(true, entry);
        ASSERT_EQ(outcome.kind, TenderFollowUpOutcome::Kind::Save) << none;
        EXPECT_TRUE(outcome.values["master_programme_probability"].is_null()) << none;
        EXPECT_EQ(outcome.values["next_follow_up_at"], "2026-05-07T23:00:00.000Z") << none;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
