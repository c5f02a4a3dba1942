/*
 * Checks how a database row in JSON becomes a TenderRecord, and how single values such as statuses
 * and dates are read and written. Most tests parse a small row, set the columns under test, map it
 * with tenderFromDatabase and compare fields of the record, so a column left out stands for a
 * missing one. A row may carry its lead nested under intelligence_opportunities, which supplies
 * values the tender lacks. Derived rules such as the deadline, the list sections and the module
 * flags are checked on top of that. Tests that expect London clock times pin the zone before they
 * parse a time.
 */
#include "features/preconstruction/domain/tender_record.h"

#include "support/zone_scope.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace corvane;
using namespace corvane::preconstruction;

namespace {
namespace CORVANE_UNIT_ID {

// Text with a Z is a fixed instant, while text without a zone is read as local time, so the second
// kind depends on the ZoneScope in force. value() throws on text that does not parse, so a
// mistyped case cannot pass unnoticed.
DateTime tenderAt(const char* text) { return DateTime::parse(QString::fromLatin1(text)).value(); }

Json tenderRow(const char* text) { return json::parse(QString::fromUtf8(text)); }

TEST(TenderRecordTest, untitledExternalRowTakesEveryFallback) {
    const corvane::testing::ZoneScope london("Europe/London");
    // The current time is passed in, since a row without a return date gets one counted from it.
    const DateTime now = tenderAt("2026-05-01T09:00:00");
    // Name and client hold only spaces and must be treated like missing ones. The workflow column
    // holds a string that contains JSON, not a JSON object.
    const TenderRecord record = tenderFromDatabase(
        tenderRow(R"({"id":"t1","tender_name":"  ","client_name":" ","workflow_exceptions":"{\"isv\":\"x\"}"})"), now);
    EXPECT_EQ(record.name, "Untitled tender");
    EXPECT_EQ(record.client, "Client not recorded");
    EXPECT_EQ(record.tenderValue, 0);
    // Without an opportunity the id is built from the tender's own: "external-" plus t1.
    EXPECT_EQ(record.opportunityId, "external-t1");
    // The fallback is 28 days after now with the time kept: 1 May 09:00 becomes 29 May 09:00.
    EXPECT_EQ(record.returnDate, tenderAt("2026-05-29T09:00:00"));
    EXPECT_EQ(record.status, TenderWorkStatus::approvedToContact);
    EXPECT_EQ(record.bidDecision, BidGateDecision::notRequested);
    EXPECT_EQ(record.projectProgrammeChoice, "Use tender programme");
    EXPECT_EQ(record.masterProgrammeStatus, "excluded");
    // A map encoded as a string is not unpacked, so its isv entry must not appear.
    EXPECT_TRUE(record.workflowExceptions.isEmpty());
    EXPECT_FALSE(record.plannedProjectCreated || record.programmePrepared || record.isvCompleted);
}

TEST(TenderRecordTest, leadFillsOnlyWhatTheTenderLacks) {
    // The own columns are missing in different ways: tender_name and region are null, tender_value
    // is absent and site_address is an empty string. Null and absent let the lead's value through.
    const TenderRecord record = tenderFromDatabase(tenderRow(R"({
        "id":"t2","opportunity_id":"o1","tender_name":null,"site_address":"","region":null,
        "intelligence_opportunities":{"canonical_name":"Lead name","estimated_value":250000,
          "address":"Lead street","sector":"Retail","region":"North","expected_start":"2026-09-01"}})"),
                                                   tenderAt("2026-05-01T09:00:00"));
    EXPECT_EQ(record.name, "Lead name");
    EXPECT_EQ(record.tenderValue, 250000);
    EXPECT_EQ(record.opportunityId, "o1");
    EXPECT_EQ(record.siteAddress, QString()); // an empty own text does not fall back
    EXPECT_EQ(record.workstream, "Retail");
    EXPECT_EQ(record.region, "North");
    // A date without a time becomes local midnight. No zone is pinned because both sides are read
    // in the same one.
    EXPECT_EQ(record.proposedStartDate, tenderAt("2026-09-01T00:00:00"));
}

TEST(TenderRecordTest, statusesReadAndWrite) {
    const struct {
        // An empty optional stands for a column without a value.
        std::optional<QString> stored;
        TenderWorkStatus status;
    } cases[] = {
        {QStringLiteral("withdrawn"), TenderWorkStatus::lost}, {QStringLiteral("lost"), TenderWorkStatus::lost},
        {QStringLiteral("won"), TenderWorkStatus::won},       {QStringLiteral("internal_review"), TenderWorkStatus::internalReview},
        {QStringLiteral("Submitted"), TenderWorkStatus::approvedToContact},
        {std::nullopt, TenderWorkStatus::approvedToContact},
    };
    // The match is case-sensitive: "Submitted" with a capital is unknown and falls back to
    // approvedToContact, as a missing value does. Withdrawn and lost both read as lost, so the
    // status alone no longer tells them apart.
    for (const auto& c : cases) {
        EXPECT_EQ(tenderStatusFromDatabase(c.stored), c.status) << c.stored.value_or("(none)").toStdString();
    }
    // decisionRequired has no stored value of its own. Writing it and reading it back gives
    // approvedToContact, so the round trip loses the difference.
    EXPECT_EQ(tenderStatusDatabaseValue(TenderWorkStatus::decisionRequired), "approved_to_contact");
    EXPECT_EQ(tenderStatusFromDatabase(tenderStatusDatabaseValue(TenderWorkStatus::decisionRequired)),
              TenderWorkStatus::approvedToContact);
    EXPECT_EQ(tenderWorkStatusLabel(TenderWorkStatus::received), "Tender received");
    EXPECT_EQ(bidDecisionFromDatabase(QStringLiteral("no_bid")), BidGateDecision::noBid);
    // Unknown text falls back to the gate that grants nothing instead of failing.
    EXPECT_EQ(bidDecisionFromDatabase(QStringLiteral("maybe")), BidGateDecision::notRequested);
    EXPECT_EQ(awardProgrammeChoiceFromDatabase(QStringLiteral("duplicate")), "Duplicate previous project");
}

// The follow-up text marks a tender reopened for revision, which lifts its progress to at least
// 0.9: 0.4 becomes 0.9, while 0.95 is kept. Once it is submitted again, the stored 0.4 is shown as
// it is.
TEST(TenderRecordTest, revisionFloorRaisesOnlyUnsubmittedProgress) {
    const struct {
        const char* status;
        double stored;
        double shown;
    } cases[] = {{"estimating", 0.4, 0.9}, {"estimating", 0.95, 0.95}, {"submitted", 0.4, 0.4}};
    for (const auto& c : cases) {
        Json tender = tenderRow(R"({"id":"t","follow_up_status":"Reopened for revision by client"})");
        tender["status"] = c.status;
        tender["progress"] = c.stored;
        EXPECT_DOUBLE_EQ(tenderFromDatabase(tender).progress, c.shown) << c.status << ' ' << c.stored;
    }
}

TEST(TenderRecordTest, externalGateNeedsANamedApprover) {
    const struct {
        const char* origin;
        // Held as Json so that a row can store a real null beside plain text.
        Json approver;
        BidGateDecision gate;
    } cases[] = {
        {"external", " ", BidGateDecision::notRequested},
        {"external", nullptr, BidGateDecision::notRequested},
        {"external", "Dana Hale", BidGateDecision::bid},
        {"lead", nullptr, BidGateDecision::bid},
    };
    // For an external tender a stored bid counts only with an approver's name, and a name of
    // spaces is no name. The gate then reads as notRequested, even though the column says bid. A
    // tender from a lead keeps its bid without an approver.
    for (const auto& c : cases) {
        Json tender = tenderRow(R"({"id":"t","bid_gate_status":"bid"})");
        tender["origin"] = c.origin;
        tender["approver_name"] = c.approver;
        EXPECT_EQ(tenderFromDatabase(tender).bidDecision, c.gate) << c.origin << ' ' << c.approver.dump();
    }
}

TEST(TenderRecordTest, submittedSameDayDeadlineTakesTheLeadsDate) {
    const corvane::testing::ZoneScope london("Europe/London");
    // 16:00 in London, an hour before the tender's own deadline of 16:00 UTC, which is 17:00 local
    // on the same day.
    const DateTime submitted = tenderAt("2026-06-10T15:00:00Z");
    const struct {
        const char* name;
        TenderWorkStatus status;
        Json leadDate;
        const char* expected;
    } cases[] = {
        {"lead differs", TenderWorkStatus::submitted, "2026-06-20T12:00:00Z", "2026-06-20T13:00:00"},
        {"won too", TenderWorkStatus::won, "2026-06-20T12:00:00Z", "2026-06-20T13:00:00"},
        {"lead same day", TenderWorkStatus::submitted, "2026-06-10T08:00:00Z", "2026-06-10T17:00:00"},
        {"no lead date", TenderWorkStatus::submitted, nullptr, "2026-06-10T17:00:00"},
        {"still estimating", TenderWorkStatus::estimating, "2026-06-20T12:00:00Z", "2026-06-10T17:00:00"},
    };
    // The lead's date replaces the tender's only if the tender is submitted or won, its own
    // deadline falls on the day of submission and the lead names a different day. So 20 June 12:00
    // UTC appears as 13:00 local, while 08:00 on 10 June changes nothing because the day is the
    // same.
    for (const auto& c : cases) {
        Json lead = Json::object();
        lead["tender_date"] = c.leadDate;
        const Json tender = tenderRow(R"({"tender_return_at":"2026-06-10T16:00:00Z"})");
        EXPECT_EQ(effectiveTenderDeadlineFromDatabase(lead, tender, c.status, submitted), tenderAt(c.expected)) << c.name;
    }
    // With no return date on the tender, the lead's date is used at any rate, here for a tender
    // still estimating and never submitted.
    EXPECT_EQ(effectiveTenderDeadlineFromDatabase(tenderRow(R"({"tender_date":"2026-07-01"})"), Json::object(),
                                                  TenderWorkStatus::estimating, std::nullopt),
              tenderAt("2026-07-01T00:00:00"));
}

TEST(TenderRecordTest, sectionsKeepConvertedAndLostTendersOutOfBothLists) {
    const struct {
        const char* status;
        Json wonProject;
        bool submitted;
        bool tendering;
    } cases[] = {
        {"won", "p1", false, false}, {"won", " ", true, false}, {"submitted", nullptr, true, false},
        {"lost", nullptr, false, false}, {"estimating", nullptr, false, true},
    };
    // A won tender leaves the submitted list once it has a project id; an id of spaces does not
    // count as one. Lost tenders are in neither list.
    for (const auto& c : cases) {
        Json tender = tenderRow(R"({"id":"t"})");
        tender["status"] = c.status;
        tender["won_project_id"] = c.wonProject;
        const TenderRecord record = tenderFromDatabase(tender);
        EXPECT_EQ(isSubmittedRecord(record), c.submitted) << c.status;
        EXPECT_EQ(isTenderingRecord(record), c.tendering) << c.status;
        // The section has no value for "neither": lost and converted tenders get
        // TenderSection::tenders too. Use the two predicates above to decide whether a tender
        // belongs in a list.
        EXPECT_EQ(sectionForTender(record), c.submitted ? TenderSection::submitted : TenderSection::tenders);
    }
}

TEST(TenderRecordTest, numericColumnsHoldingTextFailTheMapping) {
    // Even text that looks like a number must make the mapping throw; it is neither converted nor
    // replaced by 0.
    for (const char* column : {"progress", "tender_value", "team_member_count", "master_programme_probability",
                               "tender_margin"}) {
        Json tender = tenderRow(R"({"id":"t"})");
        tender[column] = "12";
        EXPECT_THROW(tenderFromDatabase(tender), std::runtime_error) << column;
    }
    // The same strictness holds for the number inside the nested lead.
    EXPECT_THROW(tenderFromDatabase(tenderRow(R"({"id":"t","intelligence_opportunities":{"estimated_value":"1"}})")),
                 std::runtime_error);
    // Fractions in whole-number fields are rounded, not cut off: 2.6 becomes 3 and 49.5 becomes
    // 50. The two flags differ only in type, the text "true" against the JSON value.
    const TenderRecord rounded = tenderFromDatabase(tenderRow(
        R"({"id":"t","team_member_count":2.6,"master_programme_probability":49.5,"programme_prepared":"true","team_allocated":true})"));
    EXPECT_EQ(rounded.teamMemberCount, 3);
    EXPECT_EQ(rounded.masterProgrammeProbability, 50);
    EXPECT_FALSE(rounded.programmePrepared); // only the JSON value true counts
    EXPECT_TRUE(rounded.teamAllocated);
}

TEST(TenderRecordTest, workflowMapsOfEveryShape) {
    EXPECT_TRUE(workflowExceptionsFromJson(Json("{\"a\":\"b\"}")).isEmpty());
    EXPECT_TRUE(workflowExceptionsFromJson(nullptr).isEmpty());
    // A blank key is dropped, a null value keeps its key with empty text, and the number 3 becomes
    // the text "3".
    const design::TenderWorkflowMap map =
        workflowExceptionsFromJson(tenderRow(R"({"  ":"dropped","step:isv:note":null,"step:isv:status":"na","count":3})"));
    EXPECT_EQ(map, (design::TenderWorkflowMap{
                       {"step:isv:note", ""}, {"step:isv:status", "na"}, {"count", "3"}}));
}

TEST(TenderRecordTest, moduleNotRequiredReadsThePrefixedStatusFirst) {
    TenderRecord record;
    // isv has both a plain entry and a prefixed status. The prefixed one decides, so open means
    // the module is still required despite the plain text. labour has only the plain entry, and
    // there its text is enough; team has neither and stays required.
    record.workflowExceptions = {{"isv", "Client supplied"}, {"step:isv:status", "open"}, {"labour", "x"},
                                 {"step:programme:status", "na"}};
    EXPECT_FALSE(record.moduleNotRequired(QStringLiteral("isv")));
    EXPECT_TRUE(record.moduleNotRequired(QStringLiteral("labour")));
    EXPECT_TRUE(record.moduleNotRequired(QStringLiteral("programme")));
    EXPECT_FALSE(record.moduleNotRequired(QStringLiteral("team")));
}

TEST(TenderRecordTest, datesReadLocalAndWriteTheirOwnFields) {
    const corvane::testing::ZoneScope london("Europe/London");
    EXPECT_EQ(databaseDate(DateTime::fromDate(QDate(2025, 3, 5))), "2025-03-05");
    // The year is padded to four digits, which keeps the stored text in yyyy-MM-dd form.
    EXPECT_EQ(databaseDate(tenderAt("0999-12-31T23:30:00Z")), "0999-12-31");
    const std::optional<DateTime> utc = databaseDateTime(Json("2026-07-01T10:00:00Z"));
    ASSERT_TRUE(utc);
    // The instant is converted to local time on reading: 10:00 UTC in July has hour 11 in London.
    EXPECT_FALSE(utc->isUtc());
    EXPECT_EQ(utc->toQDateTime().time().hour(), 11);
    EXPECT_EQ(databaseDateTime(Json("2026-07-01")), DateTime::fromDate(QDate(2026, 7, 1)));
    // Unreadable text gives no date, just as null does, in contrast to the number columns, which
    // throw.
    EXPECT_EQ(databaseDateTime(Json("next week")), std::nullopt);
    EXPECT_EQ(databaseDateTime(nullptr), std::nullopt);
}

TEST(TenderRecordTest, copyWithReplacesGivenFieldsAndClearFlagsWin) {
    const TenderRecord record = tenderFromDatabase(tenderRow(
        R"({"id":"t","tender_name":"Hall","lead_estimator_name":"Ann","proposed_start_date":"2026-09-01","proposed_handover_date":"2027-01-01","tender_value":5})"));
    TenderChanges changes;
    changes.estimator = QStringLiteral("Bea");
    // Sets the value and its clear flag together. An optional left empty in the changes means
    // "keep", so removing a value needs a flag of its own, and that flag wins over Bea.
    changes.clearEstimator = true;
    changes.tenderValue = 7;
    changes.clearProposedHandoverDate = true;
    const TenderRecord next = record.copyWith(changes);
    EXPECT_EQ(next.estimator, std::nullopt);
    EXPECT_EQ(next.tenderValue, 7);
    EXPECT_EQ(next.proposedHandoverDate, std::nullopt);
    EXPECT_EQ(next.proposedStartDate, record.proposedStartDate);
    EXPECT_EQ(next.name, "Hall");
    // No changes at all must return an equal record.
    EXPECT_EQ(record.copyWith({}), record);
}

TEST(TenderRecordTest, workspaceProjectIdIsAFixedVersionFiveUuid) {
    // A version 5 UUID is a hash of a namespace and a name, with nothing random in it. This fixed
    // result pins both the namespace and the way the id is turned into bytes; changing either
    // would give every tender a different project id.
    EXPECT_EQ(tenderWorkspaceProjectId(QStringLiteral("abc")), "6618b1d9-ba77-5dd3-9ea2-dcd93248bd6d");
    const QString other = tenderWorkspaceProjectId(QStringLiteral("tender-é"));
    EXPECT_EQ(other, tenderWorkspaceProjectId(QStringLiteral("tender-é")));
    EXPECT_EQ(other.size(), 36);
    // Index 14 is the first digit of the third group (8 + 1 + 4 + 1), where a UUID keeps its
    // version.
    EXPECT_EQ(other[14], u'5');
    // Index 19 opens the fourth group. The variant fixes its top two bits at 10, which leaves only
    // 8, 9, a or b.
    EXPECT_TRUE(QStringLiteral("89ab").contains(other[19]));
}

} // namespace CORVANE_UNIT_ID
} // namespace
