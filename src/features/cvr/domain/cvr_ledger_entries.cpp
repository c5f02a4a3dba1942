/*
 * Turns ledger entries into JSON objects and back through the shared CVR field helpers. Each
 * reader has a matching toJson that uses the same keys, and the enums pass through paired name
 * functions, so both directions agree on the stored texts. Readers fill in a default where a value
 * is missing.
 */
#include "features/cvr/domain/cvr_ledger_entries.h"

#include "features/cvr/domain/cvr_document_fields.h"

namespace corvane::cvr {

// Returns the shared base, which the budget and income kinds wrap in their own fromJson. An entry
// stored without an id gets a different one on each read, until it is written back with the id it
// was given.
CvrTransfer CvrTransfer::read(const Json& json) {
    return {.id = cvrIdOrNew(json::member(json, "id")),
            .fromLineId = cvrText(json::member(json, "from_line_id")),
            .toLineId = cvrText(json::member(json, "to_line_id")),
            .amount = cvrAmount(json, "amount"),
            .createdAt = cvrTimeOrNow(json::member(json, "created_at")),
            .note = cvrText(json::member(json, "note"))};
}

Json CvrTransfer::toJson() const {
    Json json = Json::object();
    json["id"] = cvrJsonText(id);
    json["from_line_id"] = cvrJsonText(fromLineId);
    json["to_line_id"] = cvrJsonText(toLineId);
    // Writes two members, "amount" in pounds and "amount_pence"; cvrAmount prefers the second when
    // it is usable.
    writeCvrAmount(json, "amount", amount);
    json["created_at"] = cvrJsonText(cvrTimeText(createdAt));
    json["note"] = cvrJsonText(note);
    return json;
}

QString cvrContraChargeStatusName(CvrContraChargeStatus status) {
    return status == CvrContraChargeStatus::agreed ? QStringLiteral("agreed") : QStringLiteral("pending");
}

CvrContraChargeStatus cvrContraChargeStatusFromKey(const QString& key) {
    // Unknown and empty texts become pending, the status under which a charge moves no money.
    return key == u"agreed" ? CvrContraChargeStatus::agreed : CvrContraChargeStatus::pending;
}

// Reading an agreed charge does not touch any line; applying its amount is left to the ledger
// operations.
CvrContraCharge CvrContraCharge::fromJson(const Json& json) {
    return {.id = cvrIdOrNew(json::member(json, "id")),
            .responsibleLineId = cvrText(json::member(json, "responsible_line_id")),
            .affectedLineId = cvrText(json::member(json, "affected_line_id")),
            .amount = cvrAmount(json, "amount"),
            .status = cvrContraChargeStatusFromKey(cvrText(json::member(json, "status"))),
            .createdAt = cvrTimeOrNow(json::member(json, "created_at")),
            .note = cvrText(json::member(json, "note"))};
}

Json CvrContraCharge::toJson() const {
    Json json = Json::object();
    json["id"] = cvrJsonText(id);
    json["responsible_line_id"] = cvrJsonText(responsibleLineId);
    json["affected_line_id"] = cvrJsonText(affectedLineId);
    writeCvrAmount(json, "amount", amount);
    json["status"] = cvrJsonText(cvrContraChargeStatusName(status));
    json["created_at"] = cvrJsonText(cvrTimeText(createdAt));
    json["note"] = cvrJsonText(note);
    return json;
}

QString cvrRiskOpportunityTypeName(CvrRiskOpportunityType type) {
    return type == CvrRiskOpportunityType::opportunity ? QStringLiteral("opportunity")
                                                       : QStringLiteral("risk");
}

CvrRiskOpportunityType cvrRiskOpportunityTypeFromKey(const QString& key) {
    // Missing or unknown types count as risks.
    return key == u"opportunity" ? CvrRiskOpportunityType::opportunity : CvrRiskOpportunityType::risk;
}

// A stored value of -250 reads as 250, and the type alone says whether it helps or hurts.
CvrRiskOpportunity CvrRiskOpportunity::fromJson(const Json& json) {
    return {.id = cvrIdOrNew(json::member(json, "id")),
            .type = cvrRiskOpportunityTypeFromKey(cvrText(json::member(json, "type"))),
            .description = cvrText(json::member(json, "description")),
            .value = absoluteCvrMoney(cvrAmount(json, "value")),
            .notes = cvrText(json::member(json, "notes"))};
}

Json CvrRiskOpportunity::toJson() const {
    Json json = Json::object();
    json["id"] = cvrJsonText(id);
    json["type"] = cvrJsonText(cvrRiskOpportunityTypeName(type));
    json["description"] = cvrJsonText(description);
    // Made absolute again because value is a plain field that may have been set negative since it
    // was read.
    writeCvrAmount(json, "value", absoluteCvrMoney(value));
    json["notes"] = cvrJsonText(notes);
    return json;
}

} // namespace corvane::cvr
