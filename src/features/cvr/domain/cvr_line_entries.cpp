/*
 * Converts the three kinds of dated line entry to and from the JSON objects they are stored as.
 * Each fromJson reads member by member through the shared field helpers, and its toJson writes the
 * same keys back, so a key changed on one side has to change on the other or its value is lost on
 * the next save. The optional members of an approved change are written only when present, so an
 * entry without them gains no keys by being saved.
 */
#include "features/cvr/domain/cvr_line_entries.h"

#include "features/cvr/domain/cvr_document_fields.h"

namespace corvane::cvr {

// An entry stored without an id gets a fresh one on each read, so two reads of the same JSON
// compare unequal until the entry has been written back.
CvrCostEntry CvrCostEntry::fromJson(const Json& json) {
    return {.id = cvrIdOrNew(json::member(json, "id")),
            .date = cvrDateOrToday(json::member(json, "date")),
            .amount = cvrAmount(json, "amount"),
            .supplier = cvrText(json::member(json, "supplier")),
            .reference = cvrText(json::member(json, "reference")),
            .notes = cvrText(json::member(json, "notes"))};
}

Json CvrCostEntry::toJson() const {
    Json json = Json::object();
    json["id"] = cvrJsonText(id);
    json["date"] = cvrJsonText(cvrDateText(date));
    // Takes the whole object because an amount is stored under two keys, the named one and its
    // pence twin.
    writeCvrAmount(json, "amount", amount);
    json["supplier"] = cvrJsonText(supplier);
    json["reference"] = cvrJsonText(reference);
    json["notes"] = cvrJsonText(notes);
    return json;
}

CvrApprovedChangeEntry CvrApprovedChangeEntry::fromJson(const Json& json) {
    CvrApprovedChangeEntry entry{.id = cvrIdOrNew(json::member(json, "id")),
                                 .date = cvrDateOrToday(json::member(json, "date")),
                                 .description = cvrText(json::member(json, "description")),
                                 .amount = cvrAmount(json, "amount"),
                                 .reference = cvrText(json::member(json, "reference")),
                                 .notes = cvrText(json::member(json, "notes")),
                                 .sourceKey = cvrOptionalText(json::member(json, "source_key"))};
    // Asked before reading, since cvrAmount returns a plain CvrMoney, which cannot say that the
    // value was absent.
    if (hasCvrAmount(json, "client_approved_value")) {
        entry.clientApprovedValue = cvrAmount(json, "client_approved_value");
    }
    return entry;
}

Json CvrApprovedChangeEntry::toJson() const {
    Json json = Json::object();
    json["id"] = cvrJsonText(id);
    json["date"] = cvrJsonText(cvrDateText(date));
    json["description"] = cvrJsonText(description);
    writeCvrAmount(json, "amount", amount);
    json["reference"] = cvrJsonText(reference);
    json["notes"] = cvrJsonText(notes);
    // Tests for presence, not content: a source key that is present but empty is still written.
    if (sourceKey) {
        json["source_key"] = cvrJsonText(*sourceKey);
    }
    if (clientApprovedValue) {
        writeCvrAmount(json, "client_approved_value", *clientApprovedValue);
    }
    return json;
}

CvrClientVariationEntry CvrClientVariationEntry::fromJson(const Json& json) {
    return {.id = cvrIdOrNew(json::member(json, "id")),
            .date = cvrDateOrToday(json::member(json, "date")),
            .description = cvrText(json::member(json, "description")),
            .amount = cvrAmount(json, "amount"),
            .reference = cvrText(json::member(json, "reference")),
            .notes = cvrText(json::member(json, "notes"))};
}

Json CvrClientVariationEntry::toJson() const {
    Json json = Json::object();
    json["id"] = cvrJsonText(id);
    json["date"] = cvrJsonText(cvrDateText(date));
    json["description"] = cvrJsonText(description);
    writeCvrAmount(json, "amount", amount);
    json["reference"] = cvrJsonText(reference);
    json["notes"] = cvrJsonText(notes);
    return json;
}

} // namespace corvane::cvr
