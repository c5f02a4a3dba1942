// Reading variation rows and resource estimate lines.
#include "features/variations/data/variation_log.h"
#include "features/variations/data/variation_resource_estimate.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace corvane;
using namespace corvane::variations;

namespace {
namespace CORVANE_UNIT_ID {

// The columns a log row needs. Tests add to this or break one column of it, so a failure can be
// traced to that column.
Json logRow() {
    return {{"id", "v1"}, {"project_id", "p1"}, {"workspace_id", "w1"}, {"title", "Extra drainage"}};
}

// Any other spelling does not fail but falls back to the default, pending for the status and add
// for the type. A text in the wrong case therefore changes the meaning of a row without an error.
TEST(VariationRecordsTest, typeAndStatusTextsMatchOnlyInTheirExactCase) {
    EXPECT_EQ(variationApprovalStatusFromDatabase(QStringLiteral("Part Approved")), VariationApprovalStatus::partApproved);
    EXPECT_EQ(variationApprovalStatusFromDatabase(QStringLiteral("part approved")), VariationApprovalStatus::pending);
    EXPECT_EQ(variationApprovalStatusFromDatabase(std::nullopt), VariationApprovalStatus::pending);
    EXPECT_EQ(variationTypeFromDatabase(QStringLiteral("Omit")), VariationType::omit);
    EXPECT_EQ(variationTypeFromDatabase(QStringLiteral("omit")), VariationType::add);
    EXPECT_EQ(variationApprovalStatusDatabaseText(VariationApprovalStatus::withdrawn), QStringLiteral("Withdrawn"));
}

TEST(VariationRecordsTest, aLogRowReadsItsValuesAndNetsWithNullValuesAsZero) {
    Json row = logRow();
    row["submitted_add_value"] = 1200.5;
    row["submitted_omit_value"] = 200;
    // The null approved value and the absent omit value both count as zero, so the approved net is
    // 0. The submitted net is 1200.5 less 200, which is 1000.5.
    row["approved_add_value"] = nullptr;
    row["submitted_date"] = "2026-03-02";
    // An unreadable date reads as no date and does not reject the row.
    row["approval_received_at"] = "not a date";
    row["approval_status"] = "Approved";
    const VariationLog log = VariationLog::fromJson(row);
    EXPECT_DOUBLE_EQ(log.submittedNetValue(), 1000.5);
    EXPECT_DOUBLE_EQ(log.approvedNetValue(), 0);
    ASSERT_TRUE(log.submittedDate.has_value());
    EXPECT_EQ(log.submittedDate->date(), QDate(2026, 3, 2));
    EXPECT_FALSE(log.approvalReceivedAt.has_value());
    EXPECT_EQ(log.approvalStatus, VariationApprovalStatus::approved);
    EXPECT_EQ(log.variationType, VariationType::add);
}

TEST(VariationRecordsTest, aLogRowWithoutItsRequiredTextsOrWithTextValuesFails) {
    const struct {
        const char* column;
        // Numbers are strict about their type: a null would read as zero, but the text "100" and
        // the boolean are refused, not converted.
        Json value;
    } cases[] = {{"id", nullptr}, {"title", 12}, {"workspace_id", nullptr}, {"submitted_add_value", "100"}, {"approved_omit_value", true}};
    for (const auto& row : cases) {
        Json broken = logRow();
        broken[row.column] = row.value;
        EXPECT_THROW(VariationLog::fromJson(broken), std::invalid_argument) << row.column;
    }
}

TEST(VariationRecordsTest, aSummaryChecksTheColumnsItDoesNotKeep) {
    Json row{{"project_id", "p1"}, {"workspace_id", "w1"}, {"project_name", "Site"}, {"approved_add_total", 500},
             {"approved_omit_total", 120}, {"submitted_add_total", 900}, {"revised_contract_sum", nullptr}};
    // The approved net is 500 less 120. The submitted net has no omit total to subtract, and the
    // null contract sum reads as zero.
    const VariationFinancialSummary summary = VariationFinancialSummary::fromJson(row);
    EXPECT_DOUBLE_EQ(summary.approvedNetTotal(), 380);
    EXPECT_DOUBLE_EQ(summary.submittedNetTotal(), 900);
    EXPECT_DOUBLE_EQ(summary.revisedContractSum, 0);
    // The first pair spells out its type so that the bare pairs after it can be converted to the
    // same type. A wrong type in any of these columns rejects the whole row.
    for (const auto& [column, value] : {std::pair<const char*, Json>{"eot_pending_total", "3"}, {"purchase_order_reference", 7}, {"project_name", nullptr}}) {
        Json broken = row;
        broken[column] = value;
        EXPECT_THROW(VariationFinancialSummary::fromJson(broken), std::invalid_argument) << column;
    }
}

// Types are trimmed and compared without regard to case. Both the combined label and plain "other"
// mean plant, and a blank or null type means labour.
TEST(VariationRecordsTest, resourceLinesReadTypesAndNumbersLeniently) {
    const struct {
        Json type;
        VariationResourceType expected;
    } types[] = {{" Plant / OTHER ", VariationResourceType::plant}, {"other", VariationResourceType::plant},
                 {"MATERIAL", VariationResourceType::material}, {"Labour", VariationResourceType::labour},
                 {"", VariationResourceType::labour}, {nullptr, VariationResourceType::labour}};
    for (const auto& row : types) {
        EXPECT_EQ(variationResourceTypeFromJson(row.type), row.expected) << row.type.dump();
    }
    const struct {
        Json quantity;
        double expected;
    } numbers[] = {{"1,250.5", 1250.5}, {" 12 ", 12}, {"lots", 0}, {nullptr, 0}, {7.5, 7.5}};
    for (const auto& row : numbers) {
        // Unlike the log values, quantities may be text: the thousands comma and outer spaces are
        // dropped, and text that is no number counts as zero.
        EXPECT_DOUBLE_EQ(VariationResourceItem::fromJson({{"quantity", row.quantity}}).quantity, row.expected) << row.quantity.dump();
    }
}

TEST(VariationRecordsTest, labourHoursCountOnlyLabourAndLinesWriteOnlyWhatTheyHold) {
    // 3 people at 8 hours each give 24 hours. The material line has the same two numbers and
    // counts for none.
    const VariationResourceItem labour = VariationResourceItem::fromJson({{"type", "labour"}, {"quantity", 3}, {"hours_per_person", 8}});
    const VariationResourceItem material =
        VariationResourceItem::fromJson({{"type", "material"}, {"quantity", 3}, {"hours_per_person", 8}, {"unit", "  "}, {"description", " Blocks "}});
    EXPECT_DOUBLE_EQ(labour.totalLabourHours(), 24);
    EXPECT_DOUBLE_EQ(material.totalLabourHours(), 0);
    // The blank unit and the hours, which have no meaning for material, are not written, and the
    // description comes out trimmed.
    EXPECT_EQ(material.toJson(), (Json{{"type", "material"}, {"description", "Blocks"}, {"quantity", 3.0}}));

    // The stray text among the items is skipped without failing the estimate, so three entries
    // give two lines.
    const VariationResourceEstimate estimate = VariationResourceEstimate::fromJson(
        {{"source_action_key", "a1"}, {"items", Json::array({labour.toJson(), "stray", material.toJson()})}, {"notes", nullptr}});
    EXPECT_EQ(estimate.items.size(), 2);
    EXPECT_DOUBLE_EQ(estimate.totalLabourHours(), 24);
    EXPECT_FALSE(estimate.isEmpty());
    // Items that are not an array count as no items and blank notes as no notes, which together
    // make the estimate empty.
    EXPECT_TRUE(VariationResourceEstimate::fromJson({{"items", "none"}, {"notes", "  "}}).isEmpty());
}

} // namespace CORVANE_UNIT_ID
} // namespace
