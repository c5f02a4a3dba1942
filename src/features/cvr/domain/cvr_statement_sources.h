#pragma once

#include "core/json/json.h"
#include "core/money/money.h"
#include "core/time/date_time.h"
#include "features/cvr/domain/cvr_record.h"

#include <QList>
#include <QString>

#include <optional>
#include <set>

// What the commercial statement document offers a CVR record: its provisional sums, its
// approved variations and their movements. Every reader takes the decoded document and never
// fails: a missing or malformed part gives nothing.
namespace corvane::cvr {

struct CvrProvisionalSource {
    // "provisional:" + the item's statement id + ":" + its id (else its item number).
    QString sourceKey;
    // Trimmed, never empty.
    QString description;
    // Pounds.
    double value = 0;

    friend bool operator==(const CvrProvisionalSource&, const CvrProvisionalSource&) = default;
};

// One approved variation with a cost trade, or one CVR allocation of an approved variation.
struct CvrApprovedVariationSource {
    // "variation:" + statement id + ":" + variation id (+ ":allocation:" + allocation id).
    QString sourceKey;
    // The cost trade, or for an allocation the allocated line's description.
    QString trade;
    QString description;
    QString bqReference;
    std::optional<DateTime> clientRespondedAt;
    // Pounds: add − omit, or the allocated amount.
    double value = 0;
    // Allocations only.
    std::optional<QString> cvrLineId;
    bool affectsCost = true;

    friend bool operator==(const CvrApprovedVariationSource&, const CvrApprovedVariationSource&) = default;
};

// Whether an item of the document counts for the statement: every item for the combined
// project, else items of that statement and items of none.
bool cvrItemBelongsToStatement(const Json& item, const QString& financialStatementId);

QList<CvrProvisionalSource> provisionalSourcesFromCommercial(const Json& document, const QString& financialStatementId);
// Variations whose status is exactly "approved" or "agreed", in document order. A variation with
// CVR allocations gives one source per allocation with a line id and an amount other than 0
// (and none from its cost trade); without allocations, one source when it has a cost trade.
QList<CvrApprovedVariationSource> approvedVariationSourcesFromCommercial(const Json& document,
                                                                         const QString& financialStatementId);

// Add − omit of the statement's variations whose status mentions "approved" or "agreed" (or, for
// the pending movement, "pending", "review", "disputed", "clarification" or "breakdown"), rejected
// ones left out; summed exactly.
Money approvedVariationMovementFromCommercial(const Json& document, const QString& financialStatementId);
Money pendingVariationMovementFromCommercial(const Json& document, const QString& financialStatementId);

// The source keys of every approved change entry of the record.
std::set<QString> cvrCostedVariationSourceKeys(const CvrRecord& record);
// The sources that affect cost and no line has costed yet, in order.
QList<CvrApprovedVariationSource> uncostedApprovedVariations(const QList<CvrApprovedVariationSource>& sources,
                                                             const std::set<QString>& costedKeys);

} // namespace corvane::cvr
