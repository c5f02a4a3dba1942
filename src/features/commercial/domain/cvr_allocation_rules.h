#pragma once

#include "core/json/json.h"
#include "core/money/money.h"
#include "features/commercial/domain/commercial_line.h"

#include <QString>

#include <optional>
#include <vector>

// A variation's client value split across rows of its statement's cost value reconciliation.
// The CVR record is only read here; a line's allocations are the only thing that changes.
namespace corvane::commercial {

// One CVR line a variation's value can go to, built afresh from the record each time.
struct CvrAllocationDestination {
    QString lineId;
    QString sectionId;
    QString sectionLabel;
    QString description;

    friend bool operator==(const CvrAllocationDestination&, const CvrAllocationDestination&) = default;
};

// "Provisional Sums", "Prelims", "Subcontractors", "Materials", "Plant", "Labour", "Contingency"
// for the base section keys, "CVR" for "", any other key as it is.
QString commercialCvrSectionLabel(const QString& key);

// The first record of `cvrRecords` (the statement document's list) whose financial_statement_id,
// as text, is `statementId`; none when there is none.
std::optional<Json> cvrRecordOfStatement(const Json& cvrRecords, const QString& statementId);

// Every line of the record with an id, labelled by the record's own section names (else the base
// label), sorted by section label, then description, code unit by code unit.
std::vector<CvrAllocationDestination> cvrAllocationDestinations(const Json& record);

// The line's add minus its omit, exactly; its status is not looked at.
Money approvedClientValue(const CommercialLine& line);
// The sum of every allocation's amount as read.
Money allocatedTotal(const std::vector<CommercialCvrAllocation>& allocations);
// Within half a penny either way.
bool allocationsBalance(Money remaining);

extern const QString kCvrApprovedValueMissing;
// What the dialog's error reads when nothing is wrong yet: the approved-value message while the
// approved value is 0, else "".
QString cvrAllocationStartingError(Money approved);

// A new allocation with no destination, offering the remaining value (two decimals) when it runs
// in the approved value's direction, else no amount.
CommercialCvrAllocation newCvrAllocation(Money approved, Money remaining);
// Points the allocation at the destination.
void allocateTo(CommercialCvrAllocation& allocation, const CvrAllocationDestination& destination);

// Why the allocations cannot be saved; none when they can. An empty list always saves (the line
// then feeds the CVR nothing); otherwise the approved value must be at least a penny, every
// allocation needs a destination and a non-zero amount in the approved value's direction, and the
// total must match the approved value in whole pence.
std::optional<QString> cvrAllocationsProblem(Money approved, const std::vector<CommercialCvrAllocation>& allocations);

} // namespace corvane::commercial
