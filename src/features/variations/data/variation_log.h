#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QString>

#include <optional>

namespace corvane::variations {

enum class VariationType { add, omit };

// "Add" or "Omit"; any other text (another letter case included) and null give add.
VariationType variationTypeFromDatabase(const std::optional<QString>& text);
QString variationTypeDatabaseText(VariationType type);

enum class VariationApprovalStatus { pending, approved, partApproved, rejected, withdrawn };

// The exact database text ("Pending", "Approved", "Part Approved", "Rejected", "Withdrawn", which
// reports print as they are); anything else gives pending.
VariationApprovalStatus variationApprovalStatusFromDatabase(const std::optional<QString>& text);
QString variationApprovalStatusDatabaseText(VariationApprovalStatus status);

// One row of "variation_logs".
struct VariationLog {
    QString id;
    QString projectId;
    QString workspaceId;
    QString title;
    std::optional<QString> reference;
    std::optional<QString> description;
    std::optional<QString> sourceReference;
    VariationType variationType = VariationType::add;
    VariationApprovalStatus approvalStatus = VariationApprovalStatus::pending;
    std::optional<DateTime> submittedDate;
    double submittedAddValue = 0;
    double submittedOmitValue = 0;
    double approvedAddValue = 0;
    double approvedOmitValue = 0;
    std::optional<DateTime> approvalDate;
    std::optional<QString> approvedBy;
    std::optional<QString> approvalMethod;
    std::optional<QString> approvalEvidenceNote;
    std::optional<DateTime> approvalReceivedAt;
    std::optional<QString> comments;

    double submittedNetValue() const { return submittedAddValue - submittedOmitValue; }
    double approvedNetValue() const { return approvedAddValue - approvedOmitValue; }

    // Throws std::invalid_argument when id, project_id, workspace_id or title is missing or not
    // text, or a value column holds something other than a number or null.
    static VariationLog fromJson(const Json& row);

    friend bool operator==(const VariationLog&, const VariationLog&) = default;
};

// The per-project row of "project_variation_financial_summary".
struct VariationFinancialSummary {
    double startingContractSum = 0;
    double submittedAddTotal = 0;
    double submittedOmitTotal = 0;
    double approvedAddTotal = 0;
    double approvedOmitTotal = 0;
    double pendingNetTotal = 0;
    double eotClaimedTotal = 0;
    double eotApprovedTotal = 0;
    double revisedContractSum = 0;

    double approvedNetTotal() const { return approvedAddTotal - approvedOmitTotal; }
    double submittedNetTotal() const { return submittedAddTotal - submittedOmitTotal; }

    // Throws std::invalid_argument when project_id, workspace_id or project_name is not text, a
    // total is neither a number nor null, or purchase_order_reference is neither text nor null.
    static VariationFinancialSummary fromJson(const Json& row);
};

} // namespace corvane::variations
