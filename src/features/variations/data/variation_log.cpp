/*
 * Turns database rows in JSON form into variation logs and financial summaries, and converts the
 * type and status enums to and from their stored texts. Required text and numeric columns of the
 * wrong type throw std::invalid_argument naming the relation and column, while optional texts and
 * unknown enum texts fall back quietly to an empty value or a default.
 */
#include "features/variations/data/variation_log.h"

#include <stdexcept>

namespace corvane::variations {
namespace {

// The order must follow the enumerators' values, since the enums are cast to and from positions in
// these arrays.
const QString kTypeTexts[] = {QStringLiteral("Add"), QStringLiteral("Omit")};
const QString kStatusTexts[] = {QStringLiteral("Pending"), QStringLiteral("Approved"), QStringLiteral("Part Approved"),
                                QStringLiteral("Rejected"), QStringLiteral("Withdrawn")};

// Produces messages such as "variation_logs row: title is not text". It never returns, so callers
// can go on to use the value after the check.
[[noreturn]] void fail(const char* relation, const char* column, const char* wanted) {
    throw std::invalid_argument(std::string(relation) + " row: " + column + " is not " + wanted);
}

// An empty string passes; only the type is checked.
QString requiredText(const Json& row, const char* relation, const char* column) {
    const Json& value = json::member(row, column);
    if (!value.is_string()) {
        fail(relation, column, "text");
    }
    return QString::fromStdString(value.get<std::string>());
}

// A value of another type, such as a number, is treated like an absent one and does not throw.
std::optional<QString> optionalText(const Json& value) {
    if (value.is_string()) {
        return QString::fromStdString(value.get<std::string>());
    }
    return std::nullopt;
}

// Null counts as 0, but a number delivered as text, such as "12.5", throws.
double numberOrZero(const Json& row, const char* relation, const char* column) {
    const Json& value = json::member(row, column);
    if (value.is_null()) {
        return 0;
    }
    if (!value.is_number()) {
        fail(relation, column, "a number");
    }
    return value.get<double>();
}

std::optional<DateTime> dateOf(const Json& value) {
    if (value.is_null()) {
        return std::nullopt;
    }
    const std::optional<QString> text = json::text(value);
    return text ? DateTime::parse(*text) : std::nullopt;
}

} // namespace

// Only the exact text "Omit" gives omit; no text, or "omit" in lower case, gives add.
VariationType variationTypeFromDatabase(const std::optional<QString>& text) {
    return text && *text == kTypeTexts[1] ? VariationType::omit : VariationType::add;
}

QString variationTypeDatabaseText(VariationType type) {
    return kTypeTexts[int(type)];
}

// The position found is the enum value: "Rejected" is at index 3 and becomes
// VariationApprovalStatus(3). The bound of 5 must grow with kStatusTexts, or a new status would
// read as pending.
VariationApprovalStatus variationApprovalStatusFromDatabase(const std::optional<QString>& text) {
    if (text) {
        for (int index = 0; index < 5; ++index) {
            if (*text == kStatusTexts[index]) {
                return VariationApprovalStatus(index);
            }
        }
    }
    return VariationApprovalStatus::pending;
}

QString variationApprovalStatusDatabaseText(VariationApprovalStatus status) {
    return kStatusTexts[int(status)];
}

// Id, project, workspace and title must be text, and the first bad column ends the reading with an
// exception, so no half-filled log is returned.
VariationLog VariationLog::fromJson(const Json& row) {
    constexpr char relation[] = "variation_logs";
    VariationLog log;
    log.id = requiredText(row, relation, "id");
    log.projectId = requiredText(row, relation, "project_id");
    log.workspaceId = requiredText(row, relation, "workspace_id");
    log.title = requiredText(row, relation, "title");
    log.reference = optionalText(json::member(row, "reference"));
    log.description = optionalText(json::member(row, "description"));
    log.sourceReference = optionalText(json::member(row, "source_reference"));
    // Goes through optionalText, so a type or status column that holds no text ends in its
    // default, add or pending.
    log.variationType = variationTypeFromDatabase(optionalText(json::member(row, "variation_type")));
    log.approvalStatus = variationApprovalStatusFromDatabase(optionalText(json::member(row, "approval_status")));
    log.submittedDate = dateOf(json::member(row, "submitted_date"));
    log.submittedAddValue = numberOrZero(row, relation, "submitted_add_value");
    log.submittedOmitValue = numberOrZero(row, relation, "submitted_omit_value");
    log.approvedAddValue = numberOrZero(row, relation, "approved_add_value");
    log.approvedOmitValue = numberOrZero(row, relation, "approved_omit_value");
    log.approvalDate = dateOf(json::member(row, "approval_date"));
    log.approvedBy = optionalText(json::member(row, "approved_by"));
    log.approvalMethod = optionalText(json::member(row, "approval_method"));
    log.approvalEvidenceNote = optionalText(json::member(row, "approval_evidence_note"));
    log.approvalReceivedAt = dateOf(json::member(row, "approval_received_at"));
    log.comments = optionalText(json::member(row, "comments"));
    return log;
}

VariationFinancialSummary VariationFinancialSummary::fromJson(const Json& row) {
    constexpr char relation[] = "project_variation_financial_summary";
    // Called only for the check; the results are dropped because the summary has no use for these
    // columns. A row of the wrong shape is rejected all the same.
    requiredText(row, relation, "project_id");
    requiredText(row, relation, "workspace_id");
    requiredText(row, relation, "project_name");
    // These amounts are checked and not kept either: null passes, text throws.
    for (const char* column : {"original_tender_sum", "purchase_order_value", "provisional_allowance_total",
                               "provisional_substantiated_total", "provisional_movement_total", "rejected_net_total",
                               "eot_pending_total"}) {
        numberOrZero(row, relation, column);
    }
    // The reference may be null, so requiredText would be too strict, and optionalText would let a
    // number through.
    if (const Json& reference = json::member(row, "purchase_order_reference"); !reference.is_null() && !reference.is_string()) {
        fail(relation, "purchase_order_reference", "text");
    }
    // The totals are taken as delivered; nothing here recomputes the revised sum from the others.
    VariationFinancialSummary summary;
    summary.startingContractSum = numberOrZero(row, relation, "starting_contract_sum");
    summary.submittedAddTotal = numberOrZero(row, relation, "submitted_add_total");
    summary.submittedOmitTotal = numberOrZero(row, relation, "submitted_omit_total");
    summary.approvedAddTotal = numberOrZero(row, relation, "approved_add_total");
    summary.approvedOmitTotal = numberOrZero(row, relation, "approved_omit_total");
    summary.pendingNetTotal = numberOrZero(row, relation, "pending_net_total");
    summary.eotClaimedTotal = numberOrZero(row, relation, "eot_claimed_total");
    summary.eotApprovedTotal = numberOrZero(row, relation, "eot_approved_total");
    summary.revisedContractSum = numberOrZero(row, relation, "revised_contract_sum");
    return summary;
}

} // namespace corvane::variations
