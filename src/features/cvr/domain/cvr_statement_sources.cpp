/*
 * Turns the provisional sums and variations of a decoded statement document into flat source lists
 * and movement totals for one statement. Items of both kinds come through statementItems, which
 * filters them by statement, and amounts through statementAmount, so lists and totals read a
 * figure the same way. The variation keys built here are matched against the keys held by a
 * record's approved change entries: cvrCostedVariationSourceKeys collects those, and
 * uncostedApprovedVariations drops the sources they name. No state is kept between calls, so a
 * result reflects just the document and record passed in.
 */
#include "features/cvr/domain/cvr_statement_sources.h"

#include "features/commercial/domain/statement_money.h"
#include "features/cvr/domain/cvr_document_fields.h"

#include <functional>

namespace corvane::cvr {

namespace {

const Json& statementSourceField(const Json& item, std::string_view key) {
    return json::member(item, key);
}

QString statementItemStatementId(const Json& item) {
    return cvrText(statementSourceField(item, "financial_statement_id"));
}

// The client's status when it has given one, else the internal status; trimmed, lower case.
QString statementVariationStatus(const Json& variation) {
    // Trimming before the emptiness test makes a client status of spaces count as not given:
    // client "  " with internal "Agreed" yields "agreed".
    const QString clientStatus = cvrText(statementSourceField(variation, "client_status")).trimmed();
    const QString status = clientStatus.isEmpty() ? cvrText(statementSourceField(variation, "status")).trimmed() : clientStatus;
    return status.toLower();
}

// The map members of the document's list under `key` that count for the statement.
QList<const Json*> statementItems(const Json& document, std::string_view key, const QString& financialStatementId) {
    // The pointers refer into the caller's document, so it must outlive the returned list and stay
    // unchanged while the list is used.
    QList<const Json*> items;
    const Json& list = json::member(document, key);
    if (!list.is_array()) {
        return items;
    }
    for (const Json& item : list) {
        if (item.is_object() && cvrItemBelongsToStatement(item, financialStatementId)) {
            items.append(&item);
        }
    }
    return items;
}

// A statement amount as the statement itself reads it ("12 × 1,000", "£2,000", "1,250.50"), so
// the CVR never shows a figure the statement does not.
Money statementAmount(const Json& item, std::string_view key) {
    return commercial::parseMoney(statementSourceField(item, key));
}

// A provisional sum's quantity; one when left blank, as the statement prices it.
Money statementQuantity(const Json& item) {
    const Json& quantity = statementSourceField(item, "quantity");
    // Only a null or blank text quantity becomes one. A quantity entered as 0 is parsed as it
    // stands, so it prices the sum at nothing instead of at one times the rate.
    if (quantity.is_null() || (quantity.is_string() && cvrText(quantity).trimmed().isEmpty())) {
        return Money::fromPounds(1).value();
    }
    return commercial::parseMoney(quantity);
}

// Shared by the approved and pending movements, which differ only in the predicate. The predicate
// receives the trimmed, lower-case status, so its search words must be lower case too. Sums stay
// in Money throughout, without passing through double.
Money variationMovementFromCommercial(const Json& document, const QString& financialStatementId,
                                      const std::function<bool(const QString&)>& statusCounts) {
    Money movement;
    for (const Json* variation : statementItems(document, "variations", financialStatementId)) {
        const QString status = statementVariationStatus(*variation);
        // The rejection test comes before the predicate and wins over it: a status mentioning both
        // "approved" and "rejected" moves nothing.
        if (status.isEmpty() || status.contains(u"rejected") || !statusCounts(status)) {
            continue;
        }
        // Omit is subtracted as a positive figure: add 500 and omit 120 move the total by +380.
        movement += statementAmount(*variation, "add");
        movement -= statementAmount(*variation, "omit");
    }
    return movement;
}

} // namespace

bool cvrItemBelongsToStatement(const Json& item, const QString& financialStatementId) {
    if (financialStatementId == QStringView(kCombinedProjectStatementId)) {
        return true;
    }
    // The statement id is compared exactly. An item without one belongs to whichever statement is
    // asked for, so the same item can be returned for several statements.
    const QString itemStatementId = statementItemStatementId(item);
    return itemStatementId.isEmpty() || itemStatementId == financialStatementId;
}

QList<CvrProvisionalSource> provisionalSourcesFromCommercial(const Json& document, const QString& financialStatementId) {
    QList<CvrProvisionalSource> sources;
    for (const Json* sum : statementItems(document, "provisional_sums", financialStatementId)) {
        const QString description = cvrText(statementSourceField(*sum, "description")).trimmed();
        if (description.isEmpty()) {
            continue;
        }
        const Money rate = statementAmount(*sum, "rate");
        const Money add = statementAmount(*sum, "add");
        // A rate other than zero takes precedence and add is then ignored: quantity 3 at rate 200
        // with add 50 gives 600, while rate 0 with add 50 gives 50. A product that times cannot
        // deliver counts as zero.
        const Money value = rate.isZero() ? add : statementQuantity(*sum).times(rate).value_or(Money());
        const Json& id = statementSourceField(*sum, "id");
        const Json& itemNumber = statementSourceField(*sum, "item");
        // The item number stands in only when the id is null. The key identifies the sum on later
        // synchronisations, so changing its format would cut existing lines off from their sums.
        const QString ownKey = !id.is_null() ? cvrText(id) : cvrText(itemNumber);
        sources.append({QStringLiteral("provisional:") + statementItemStatementId(*sum) + u':' + ownKey, description,
                        value.toDouble()});
    }
    return sources;
}

QList<CvrApprovedVariationSource> approvedVariationSourcesFromCommercial(const Json& document,
                                                                         const QString& financialStatementId) {
    QList<CvrApprovedVariationSource> sources;
    for (const Json* variation : statementItems(document, "variations", financialStatementId)) {
        const QString status = statementVariationStatus(*variation);
        // This is an exact match, narrower than the movement's text search: "approved in part"
        // counts towards the approved movement but gives no source here.
        if (status != u"approved" && status != u"agreed") {
            continue;
        }
        const Json& id = statementSourceField(*variation, "id");
        const QString variationId = !id.is_null() ? cvrText(id) : cvrText(statementSourceField(*variation, "item"));
        const QString keyStem =
            QStringLiteral("variation:") + statementItemStatementId(*variation) + u':' + variationId;

        // Holds the fields common to every source of this variation. Each allocation starts from a
        // copy, so key, trade, value and line id set for one never reach the next.
        CvrApprovedVariationSource shared;
        shared.description = cvrText(statementSourceField(*variation, "description")).trimmed();
        if (shared.description.isEmpty()) {
            shared.description = QStringLiteral("Approved variation");
        }
        shared.bqReference = cvrText(statementSourceField(*variation, "bq_ref")).trimmed();
        const QString respondedAt = cvrText(statementSourceField(*variation, "client_responded_at")).trimmed();
        // The requested date fills in when the client has given no response date, so
        // clientRespondedAt may hold either.
        const QString respondedText =
            respondedAt.isEmpty() ? cvrText(statementSourceField(*variation, "requested_date")).trimmed() : respondedAt;
        shared.clientRespondedAt = DateTime::parse(respondedText);

        const Json& allocations = statementSourceField(*variation, "cvr_allocations");
        bool hasAllocations = false;
        if (allocations.is_array()) {
            // Position advances for skipped entries too, so it equals the array index. With a
            // non-object first and an allocation without id second, the second key ends in
            // ":allocation:1".
            qsizetype position = -1;
            for (const Json& allocation : allocations) {
                ++position;
                if (!allocation.is_object()) {
                    continue;
                }
                // Set before the line id and amount are checked: an allocation that gives no
                // source still rules out the cost trade below. A variation whose one allocation
                // has amount 0 therefore yields nothing.
                hasAllocations = true;
                const QString lineId = cvrText(statementSourceField(allocation, "cvr_line_id")).trimmed();
                const Money amount = statementAmount(allocation, "amount");
                if (lineId.isEmpty() || amount.isZero()) {
                    continue;
                }
                const QString allocationId = cvrText(statementSourceField(allocation, "id")).trimmed();
                CvrApprovedVariationSource source = shared;
                source.sourceKey = keyStem + QStringLiteral(":allocation:") +
                                   (allocationId.isEmpty() ? QString::number(position) : allocationId);
                source.trade = cvrText(statementSourceField(allocation, "cvr_line_description")).trimmed();
                source.value = amount.toDouble();
                source.cvrLineId = lineId;
                // Cost is affected unless value_only is the boolean true; a missing or non-boolean
                // value leaves it affected. The type test must stay first, because get<bool> is
                // only valid on a boolean.
                source.affectsCost = !statementSourceField(allocation, "value_only").is_boolean() ||
                                     !statementSourceField(allocation, "value_only").get<bool>();
                sources.append(std::move(source));
            }
        }
        if (hasAllocations) {
            continue;
        }
        const QString costTrade = cvrText(statementSourceField(*variation, "cost_trade")).trimmed();
        if (costTrade.isEmpty()) {
            continue;
        }
        CvrApprovedVariationSource source = shared;
        source.sourceKey = keyStem;
        source.trade = costTrade;
        // The net may be zero or negative and is still listed, unlike a zero allocation: add 100
        // with omit 250 gives -150.
        source.value = (statementAmount(*variation, "add") - statementAmount(*variation, "omit")).toDouble();
        sources.append(std::move(source));
    }
    return sources;
}

Money approvedVariationMovementFromCommercial(const Json& document, const QString& financialStatementId) {
    return variationMovementFromCommercial(document, financialStatementId, [](const QString& status) {
        // Searching within the status lets longer wordings count, such as "client approved".
        return status.contains(u"approved") || status.contains(u"agreed");
    });
}

Money pendingVariationMovementFromCommercial(const Json& document, const QString& financialStatementId) {
    return variationMovementFromCommercial(document, financialStatementId, [](const QString& status) {
        return status.contains(u"pending") || status.contains(u"review") || status.contains(u"disputed") ||
               status.contains(u"clarification") || status.contains(u"breakdown");
    });
}

// Keys are gathered across all lines, so a source costed on one line is no longer offered to any
// other. Entries without a source key contribute nothing.
std::set<QString> cvrCostedVariationSourceKeys(const CvrRecord& record) {
    std::set<QString> keys;
    for (const CvrCostLine& line : record.lines) {
        for (const CvrApprovedChangeEntry& entry : line.approvedChangeEntries) {
            if (entry.sourceKey) {
                keys.insert(*entry.sourceKey);
            }
        }
    }
    return keys;
}

QList<CvrApprovedVariationSource> uncostedApprovedVariations(const QList<CvrApprovedVariationSource>& sources,
                                                             const std::set<QString>& costedKeys) {
    QList<CvrApprovedVariationSource> uncosted;
    for (const CvrApprovedVariationSource& source : sources) {
        // Allocations have keys of their own, so costing one allocation of a variation leaves its
        // other allocations in the list. Value-only sources are left out whether or not they are
        // costed.
        if (source.affectsCost && !costedKeys.contains(source.sourceKey)) {
            uncosted.append(source);
        }
    }
    return uncosted;
}

} // namespace corvane::cvr
