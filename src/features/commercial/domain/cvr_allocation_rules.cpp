/*
 * Supports splitting a variation's client value over the rows of a cost reconciliation record. A
 * caller finds the record of a statement, lists its rows as destinations, creates an allocation
 * with a suggested amount and points it at one of those rows. The finished set is then checked
 * against the client value, and the first problem found is returned as a message for the user. The
 * functions share no changing state; allocations belong to the caller.
 */
#include "features/commercial/domain/cvr_allocation_rules.h"

#include "features/commercial/domain/statement_money.h"

#include <QHash>

#include <algorithm>

namespace corvane::commercial {

namespace {

QString textOrEmpty(const Json& value) { return json::text(value).value_or(QString()); }

} // namespace

const QString kCvrApprovedValueMissing =
    QStringLiteral("Enter the approved variation value in the Financial Statement before allocating it to the CVR.");

// An unknown key is returned unchanged, so a section without a built-in label still shows
// something.
QString commercialCvrSectionLabel(const QString& key) {
    static const QHash<QString, QString> labels = {
        {QStringLiteral("provisionalSums"), QStringLiteral("Provisional Sums")},
        {QStringLiteral("preliminaries"), QStringLiteral("Prelims")},
        {QStringLiteral("subcontractors"), QStringLiteral("Subcontractors")},
        {QStringLiteral("materials"), QStringLiteral("Materials")},
        {QStringLiteral("plant"), QStringLiteral("Plant")},
        {QStringLiteral("labour"), QStringLiteral("Labour")},
        {QStringLiteral("contingency"), QStringLiteral("Contingency")},
        {QString(), QStringLiteral("CVR")},
    };
    return labels.value(key, key);
}

// The first match wins, and it is returned as a copy, so changing it does not alter the given
// records. An empty statement id matches the first record whose own id reads as empty.
std::optional<Json> cvrRecordOfStatement(const Json& cvrRecords, const QString& statementId) {
    if (!cvrRecords.is_array()) {
        return std::nullopt;
    }
    for (const Json& record : cvrRecords) {
        if (record.is_object() && textOrEmpty(json::member(record, "financial_statement_id")) == statementId) {
            return record;
        }
    }
    return std::nullopt;
}

std::vector<CvrAllocationDestination> cvrAllocationDestinations(const Json& record) {
    QHash<QString, QString> sectionNames;
    const Json& sections = json::member(record, "sections");
    if (sections.is_array()) {
        for (const Json& section : sections) {
            if (section.is_object()) {
                const QString id = textOrEmpty(json::member(section, "id"));
                sectionNames.insert(id, json::text(json::member(section, "name")).value_or(QStringLiteral("CVR")));
            }
        }
    }
    // Sections without an id all land under the empty key. Left in, that entry would lend its name
    // to every row without a section, which should read "CVR" instead.
    sectionNames.remove(QString());

    std::vector<CvrAllocationDestination> destinations;
    const Json& lines = json::member(record, "lines");
    if (lines.is_array()) {
        for (const Json& line : lines) {
            const QString id = line.is_object() ? textOrEmpty(json::member(line, "id")) : QString();
            if (id.isEmpty()) {
                continue;
            }
            CvrAllocationDestination destination;
            destination.lineId = id;
            // A custom section takes precedence over the built-in one. The label is then looked up
            // among the record's own section names first, so a record can rename a built-in
            // section such as "labour".
            destination.sectionId = textOrEmpty(json::member(line, "custom_section_id"));
            if (destination.sectionId.isEmpty()) {
                destination.sectionId = textOrEmpty(json::member(line, "section"));
            }
            destination.sectionLabel = sectionNames.contains(destination.sectionId)
                                           ? sectionNames.value(destination.sectionId)
                                           : commercialCvrSectionLabel(destination.sectionId);
            destination.description = json::text(json::member(line, "description")).value_or(QStringLiteral("CVR row"));
            destinations.push_back(std::move(destination));
        }
    }
    // QString compares UTF-16 code units, so upper case sorts before lower case.
    std::stable_sort(destinations.begin(), destinations.end(),
                     [](const CvrAllocationDestination& a, const CvrAllocationDestination& b) {
                         // Rows with the same label and description keep the record's order, since
                         // the sort is stable.
                         const int bySection = QString::compare(a.sectionLabel, b.sectionLabel);
                         return bySection != 0 ? bySection < 0 : QString::compare(a.description, b.description) < 0;
                     });
    return destinations;
}

// Negative when the line omits more than it adds: 200 added and 700 omitted gives -500. The line's
// status is not looked at here.
Money approvedClientValue(const CommercialLine& line) { return parseMoney(line.add) - parseMoney(line.omit); }

Money allocatedTotal(const std::vector<CommercialCvrAllocation>& allocations) {
    Money total;
    for (const CommercialCvrAllocation& allocation : allocations) {
        total += parseMoney(allocation.amount);
    }
    return total;
}

bool allocationsBalance(Money remaining) {
    // One pound is 200 halfpennies. Both bounds are exclusive, so a remainder of exactly half a
    // penny does not balance.
    const qint64 halfPenny = Money::kUnitsPerPound / 200;
    return remaining.units() > -halfPenny && remaining.units() < halfPenny;
}

QString cvrAllocationStartingError(Money approved) { return approved.isZero() ? kCvrApprovedValueMissing : QString(); }

CommercialCvrAllocation newCvrAllocation(Money approved, Money remaining) {
    CommercialCvrAllocation allocation;
    allocation.id = QStringLiteral("allocation-") + QString::number(nowInMicroseconds());
    // Suggests the remainder only when it runs in the approved direction. With 1,000 approved and
    // 400 allocated it offers 600; with 1,200 allocated the remainder is -200 and the amount stays
    // blank, as a negative amount would be refused by cvrAllocationsProblem.
    if (!approved.isZero() && !remaining.isZero() && remaining.sign() == approved.sign()) {
        allocation.amount = twoDecimals(remaining);
    }
    return allocation;
}

// Copies the names as well as the ids, so an allocation keeps the wording it was given until it is
// pointed at a row again. Its id and amount are untouched.
void allocateTo(CommercialCvrAllocation& allocation, const CvrAllocationDestination& destination) {
    allocation.cvrLineId = destination.lineId;
    allocation.cvrSectionId = destination.sectionId;
    allocation.cvrSectionName = destination.sectionLabel;
    allocation.cvrLineDescription = destination.description;
}

std::optional<QString> cvrAllocationsProblem(Money approved, const std::vector<CommercialCvrAllocation>& allocations) {
    // Must come before the check on the approved value, so that a variation with no allocations
    // passes even when its value is zero.
    if (allocations.empty()) {
        return std::nullopt;
    }
    if (approved.pence() == 0) {
        return kCvrApprovedValueMissing;
    }
    // Runs before the direction check because a zero amount has a different sign from the approved
    // value and would otherwise get the misleading message about direction.
    const bool incomplete = std::any_of(allocations.begin(), allocations.end(), [](const CommercialCvrAllocation& allocation) {
        return allocation.cvrLineId.isEmpty() || parseMoney(allocation.amount).isZero();
    });
    if (incomplete) {
        return QStringLiteral("Choose a destination and enter a value for every allocation.");
    }
    // Refuses offsetting amounts even if they add up: 1,200 and -200 make 1,000, but the second
    // runs against the approved direction.
    const bool againstDirection = std::any_of(allocations.begin(), allocations.end(), [&](const CommercialCvrAllocation& allocation) {
        return parseMoney(allocation.amount).sign() != approved.sign();
    });
    if (againstDirection) {
        return QStringLiteral("Each allocation must use the same positive or negative direction as the approved client value.");
    }
    // Totals are compared in pence, so differences that vanish in whole pence do not block saving.
    if (allocatedTotal(allocations).pence() != approved.pence()) {
        return QStringLiteral("The allocations must equal the approved client value before saving.");
    }
    return std::nullopt;
}

} // namespace corvane::commercial
