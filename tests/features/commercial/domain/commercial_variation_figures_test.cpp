/*
 * Checks how the variations of a stored commercial document become variation logs and one
 * financial summary for a project. JSON goes in as text, and the tests compare the logs or totals
 * that come back. The same project, with an order value of 100000, serves all of them, so that
 * figure is the starting contract sum behind the revised sums. Lines with nothing to report leave
 * no log, and approved provisional sums show only in the revised contract sum.
 */
#include "features/commercial/domain/commercial_variation_figures.h"

#include <gtest/gtest.h>

namespace commercial = corvane::commercial;
using corvane::Json;
using corvane::projects::Project;
using corvane::variations::VariationApprovalStatus;
using corvane::variations::VariationLog;

namespace {
namespace CORVANE_UNIT_ID {

Project project() {
    Project project;
    project.id = QStringLiteral("p1");
    project.purchaseOrderValue = qint64(100000);
    return project;
}

// Wraps one line in a document of its own and returns its log. A wrong count is reported by
// EXPECT_EQ, which does not stop the test, so the empty case returns a default log instead of
// calling front() on an empty vector.
VariationLog onlyLog(const char* line) {
    const Json document = Json::object({{"variations", Json::array({Json::parse(line)})}});
    const std::vector<VariationLog> logs = commercial::commercialVariationLogs(project(), document);
    EXPECT_EQ(logs.size(), 1u) << line;
    return logs.empty() ? VariationLog() : logs.front();
}

TEST(CommercialVariationLogs, readTheStatusTitleAndValuesOfEachLine) {
    struct Case {
        const char* line;
        VariationApprovalStatus status;
        const char* title;
        double approvedAdd;
        double approvedOmit;
    };
    // A client's Rejected outranks the line's own Approved, so the add of 50 gives an approved
    // value of 0. An agreed client status on a line without its own status still reads as pending.
    // Amounts may be numbers or text with commas: "1,000" is 1000. The title is the trimmed
    // description, else the word Variation with the item, else that word alone.
    const Case cases[] = {
        {R"({"item": "V1", "status": "Part approved", "add": "1,000", "omit": 200})",
         VariationApprovalStatus::partApproved, "Variation V1", 1000, 200},
        {R"({"description": " New door ", "status": "Approved", "client_status": "Rejected", "add": 50})",
         VariationApprovalStatus::rejected, "New door", 0, 0},
        {R"({"item": "V12", "status": "Withdrawn", "add": 5})", VariationApprovalStatus::withdrawn,
         "Variation V12", 0, 0},
        {R"({"requested_by": "Site", "status": "agreed"})", VariationApprovalStatus::approved, "Variation", 0,
         0},
        {R"({"bq_ref": "B1", "client_status": "agreed", "add": 9})", VariationApprovalStatus::pending,
         "Variation", 0, 0},
    };
    for (const Case& c : cases) {
        const VariationLog log = onlyLog(c.line);
        EXPECT_EQ(log.approvalStatus, c.status) << c.line;
        EXPECT_EQ(log.title, QString::fromUtf8(c.title)) << c.line;
        EXPECT_EQ(log.approvedAddValue, c.approvedAdd) << c.line;
        EXPECT_EQ(log.approvedOmitValue, c.approvedOmit) << c.line;
        EXPECT_EQ(log.projectId, QStringLiteral("p1"));
    }
}

TEST(CommercialVariationLogs, carryTheClientsAnswerAndComments) {
    const VariationLog approved =
        onlyLog(R"({"item": " V3 ", "description": "Steel", "status": "Approved", "bq_ref": "  ",
        "requested_date": "4/3/26", "client_responded_at": "2026-03-10T09:30:00Z", "client_responder": "Ann",
        "client_comment": " Fine ", "comments": " Priced from drawings "})");
    EXPECT_EQ(approved.reference, QStringLiteral("V3"));
    // A blank bq_ref gives an empty reference, while a missing one gives no value at all, as the
    // pending line below shows.
    EXPECT_EQ(approved.sourceReference, QString());
    // Slashed dates are read day first, so 4/3/26 is 4 March 2026 and not 3 April.
    EXPECT_EQ(approved.submittedDate->date(), QDate(2026, 3, 4));
    EXPECT_EQ(approved.approvalDate->toIsoString(), QStringLiteral("2026-03-10T09:30:00Z"));
    EXPECT_EQ(approved.approvalReceivedAt, approved.approvalDate);
    EXPECT_EQ(approved.approvedBy, QStringLiteral("Ann"));
    EXPECT_EQ(approved.approvalMethod, QStringLiteral("Financial Statement"));
    EXPECT_EQ(approved.approvalEvidenceNote, QStringLiteral("Fine"));
    // The line's own comment comes first and the client's follows on a new line with its prefix,
    // both trimmed.
    EXPECT_EQ(approved.comments, QStringLiteral("Priced from drawings\nClient: Fine"));

    const VariationLog pending = onlyLog(R"({"description": "Door", "status": "Pending", "add": 10})");
    // Without a named responder the approver falls back to Client, even while the line is pending;
    // the method and date stay unset.
    EXPECT_EQ(pending.approvedBy, QStringLiteral("Client"));
    EXPECT_EQ(pending.approvalMethod, std::nullopt);
    EXPECT_EQ(pending.approvalDate, std::nullopt);
    EXPECT_EQ(pending.sourceReference, std::nullopt);
    EXPECT_EQ(pending.reference, std::nullopt);
    EXPECT_EQ(pending.comments, std::nullopt);
}

TEST(CommercialVariationLogs, leaveOutLinesWithNothingToReport) {
    // Only V2 survives, because an omit of 0.01 is enough. An item number alone does not keep a
    // line: V1 has one, but its zero add and empty omit count as nothing. A blank description, an
    // entry that is no object and an unreadable amount are dropped too.
    const Json document = Json::parse(R"({"variations": [
        {"item": "V1", "add": "0", "omit": ""}, {"item": "V2", "omit": "0.01"}, {"description": "  "}, 4, {"add": "abc"}]})");
    const std::vector<VariationLog> logs = commercial::commercialVariationLogs(project(), document);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].reference, QStringLiteral("V2"));
    EXPECT_TRUE(commercial::commercialVariationLogs(project(), std::nullopt).empty());
    EXPECT_TRUE(
        commercial::commercialVariationLogs(project(), Json::parse(R"({"variations": {"a": 1}})")).empty());
}

TEST(CommercialVariationFinancialSummary, sumsTheLinesExactly) {
    const Json document = Json::parse(R"({
        "provisional_sums": [{"add": "100", "status": "Approved"}],
        "variations": [
            {"item": "V1", "status": "Part approved", "add": "1,000", "omit": "200", "eot_requested_days": "3 + 2", "eot_agreed": 2},
            {"item": "V2", "client_status": "Rejected", "add": "0.10", "eot_requested": "4"},
            {"item": "V3", "status": "Pending", "add": "0.10"},
            {"item": "V4", "status": "Pending", "add": "0.20"},
            {"item": "V5", "status": "Withdrawn", "add": "0.10"}]})");
    const std::optional<corvane::variations::VariationFinancialSummary> summary =
        commercial::commercialVariationFinancialSummary(project(), document);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->startingContractSum, 100000);
    // Submitted totals take in rejected and withdrawn lines as well: 1000 + 0.10 + 0.10 + 0.20 +
    // 0.10.
    EXPECT_EQ(summary->submittedAddTotal, 1000.5);
    EXPECT_EQ(summary->submittedOmitTotal, 200);
    EXPECT_EQ(summary->approvedAddTotal, 1000);
    EXPECT_EQ(summary->approvedOmitTotal, 200);
    // 0.10 + 0.20 summed on doubles is 0.30000000000000004.
    EXPECT_EQ(summary->pendingNetTotal, 0.3);
    // The text "3 + 2" is added up to 5, and the 4 under V2's differently named key joins it
    // although V2 is rejected.
    EXPECT_EQ(summary->eotClaimedTotal, 9);
    EXPECT_EQ(summary->eotApprovedTotal, 2);
    // 100000 + 1000 - 200 from the variations, plus 100 from the approved provisional sum.
    EXPECT_EQ(summary->revisedContractSum, 100900);
}

TEST(CommercialVariationFinancialSummary, withoutVariationsKeepsTheProvisionalSumsMovement) {
    const std::optional<corvane::variations::VariationFinancialSummary> summary =
        commercial::commercialVariationFinancialSummary(
            project(),
            Json::parse(R"({"provisional_sums": [{"omit": "250", "add": "100", "status": "Approved"}]})"));
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->submittedAddTotal, 0);
    EXPECT_EQ(summary->pendingNetTotal, 0);
    EXPECT_EQ(summary->eotClaimedTotal, 0);
    // 100000 + 100 - 250, although the variation totals above are all 0.
    EXPECT_EQ(summary->revisedContractSum, 99850);
    EXPECT_EQ(commercial::commercialVariationFinancialSummary(project(), std::nullopt), std::nullopt);
}

} // namespace CORVANE_UNIT_ID
} // namespace
