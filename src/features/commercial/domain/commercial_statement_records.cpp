/*
 * Turns the small records of the commercial statement into JSON objects and back. Each fromJson
 * wraps the stored object in a RecordFields built from that record's key list, fills a
 * default-constructed record, and takes the leftover keys from the same RecordFields. Each toJson
 * appends the record's own members and then those leftovers, so the key list, the reader and the
 * writer of a record must change together. An issue log entry hands its item list to
 * CommercialIssueLogItem, passing the JSON path along so that a read error can name the exact
 * place. Records stored without an id may take one from nowInMicroseconds.
 */
#include "features/commercial/domain/commercial_statement_records.h"

#include "core/time/clock.h"

namespace corvane::commercial {

using statement_json::appendMember;
using statement_json::appendUnknownKeys;
using statement_json::JsonPath;
using statement_json::RecordFields;
using statement_json::RecordKeys;
using statement_json::textJson;

namespace {

// "responded_at" is listed although toJson has no member for it: being a known key keeps it out of
// `unknownKeys`, through which it would otherwise be written back beside "created_at". The list is
// built on the first call and shared by later reads.
const RecordKeys& journalEntryKeys() {
    static const RecordKeys keys = {
        "role",        "status", "comment", "responder", "signature", "created_at", "rejected_value_note",
        "responded_at"};
    return keys;
}

// A key that toJson writes has to be listed here as well. Left out, its stored value would land in
// `unknownKeys` and be appended a second time after the record's own member.
const RecordKeys& breakdownItemKeys() {
    static const RecordKeys keys = {"id", "category", "description", "quantity", "unit", "rate"};
    return keys;
}

const RecordKeys& attachmentKeys() {
    static const RecordKeys keys = {"file_name", "storage_path", "content_type", "uploaded_at"};
    return keys;
}

const RecordKeys& allocationKeys() {
    static const RecordKeys keys = {
        "id",     "cvr_line_id", "cvr_section_id", "cvr_section_name", "cvr_line_description",
        "amount", "value_only"};
    return keys;
}

const RecordKeys& valuationEntryKeys() {
    static const RecordKeys keys = {"id", "description", "date", "value", "work_package"};
    return keys;
}

const RecordKeys& issueLogItemKeys() {
    static const RecordKeys keys = {"section",
                                    "line_id",
                                    "item",
                                    "description",
                                    "requested_by",
                                    "requested_date",
                                    "bq_ref",
                                    "omit",
                                    "add",
                                    "status",
                                    "client_status",
                                    "client_responded_at",
                                    "contractor_comment",
                                    "contractor_updated_at"};
    return keys;
}

// "items" counts as known whatever its value is, so a stored value that is not a list does not
// survive in `unknownKeys`; the entry is written with an empty list instead.
const RecordKeys& issueLogEntryKeys() {
    static const RecordKeys keys = {"id", "link_label", "issued_at", "issued_by", "issued_to", "items"};
    return keys;
}

} // namespace

// Reads the time through the shared Clock instance. A record stored without an id receives a new
// one at each reading, so such an id becomes stable only once the record has been written back.
qint64 nowInMicroseconds() {
    return Clock::instance().now().microsecondsSinceEpoch();
}

// " Contractor " counts as a contractor; a blank or any other role does not, which leaves the
// entry on the client's side.
bool CommercialJournalEntry::isContractor() const {
    return role.trimmed().toLower() == u"contractor";
}

// Letter case matters here, unlike in isContractor: "Client " equals "Client" but not "client".
// Kept unknown keys are ignored too, so two entries that differ only there, or in their time, are
// the same entry.
bool CommercialJournalEntry::sameEntryAs(const CommercialJournalEntry& other) const {
    return role.trimmed() == other.role.trimmed() && status.trimmed() == other.status.trimmed() &&
           comment.trimmed() == other.comment.trimmed() && responder.trimmed() == other.responder.trimmed() &&
           signature.trimmed() == other.signature.trimmed() &&
           rejectedValueNote.trimmed() == other.rejectedValueNote.trimmed();
}

CommercialJournalEntry CommercialJournalEntry::fromJson(const Json& object, const JsonPath& path) {
    const RecordFields fields(object, journalEntryKeys(), path);
    CommercialJournalEntry entry;
    const QString role = fields.strictText("role");
    // A role of spaces only leaves the initial "client" in place. Any other role is stored with
    // its spaces, which is why the comparisons above trim it.
    if (!role.trimmed().isEmpty()) {
        entry.role = role;
    }
    entry.status = fields.strictText("status");
    entry.comment = fields.strictText("comment");
    entry.responder = fields.strictText("responder");
    entry.signature = fields.strictText("signature");
    // The fallback is chosen by the presence of "created_at", not by whether its text is blank or
    // a readable date.
    entry.createdAt =
        fields.has("created_at") ? fields.strictText("created_at") : fields.strictText("responded_at");
    entry.rejectedValueNote = fields.strictText("rejected_value_note");
    entry.unknownKeys = fields.unknownKeys();
    return entry;
}

// An entry whose time came from "responded_at" is written with that time under "created_at", so
// one read and write moves it to the newer key.
Json CommercialJournalEntry::toJson() const {
    Json object = Json::object();
    appendMember(object, "role", textJson(role));
    appendMember(object, "status", textJson(status));
    appendMember(object, "comment", textJson(comment));
    appendMember(object, "responder", textJson(responder));
    appendMember(object, "signature", textJson(signature));
    appendMember(object, "created_at", textJson(createdAt));
    appendMember(object, "rejected_value_note", textJson(rejectedValueNote));
    appendUnknownKeys(object, unknownKeys);
    return object;
}

CommercialBreakdownItem CommercialBreakdownItem::fromJson(const Json& object, const JsonPath& path) {
    const RecordFields fields(object, breakdownItemKeys(), path);
    CommercialBreakdownItem item;
    // The id is text here, so the clock value is turned into decimal digits;
    // CommercialValuationEntry keeps the same kind of id as a number.
    item.id = fields.has("id") ? fields.looseText("id") : QString::number(nowInMicroseconds());
    // The record's own initial values serve as the fallbacks, so the defaults "Other", "1" and
    // "item" are set in the header alone and apply equally to a new row and to a stored one that
    // lacks the key.
    item.category = fields.looseText("category", item.category);
    item.description = fields.looseText("description");
    item.quantity = fields.looseText("quantity", item.quantity);
    item.unit = fields.looseText("unit", item.unit);
    item.rate = fields.looseText("rate");
    item.unknownKeys = fields.unknownKeys();
    return item;
}

Json CommercialBreakdownItem::toJson() const {
    Json object = Json::object();
    appendMember(object, "id", textJson(id));
    appendMember(object, "category", textJson(category));
    appendMember(object, "description", textJson(description));
    appendMember(object, "quantity", textJson(quantity));
    appendMember(object, "unit", textJson(unit));
    appendMember(object, "rate", textJson(rate));
    appendUnknownKeys(object, unknownKeys);
    return object;
}

CommercialBreakdownAttachment CommercialBreakdownAttachment::fromJson(const Json& object,
                                                                      const JsonPath& path) {
    const RecordFields fields(object, attachmentKeys(), path);
    CommercialBreakdownAttachment attachment;
    attachment.fileName = fields.looseText("file_name", attachment.fileName);
    attachment.storagePath = fields.looseText("storage_path");
    attachment.contentType = fields.looseText("content_type", attachment.contentType);
    // When no date can be read, uploadedAt keeps its initial epoch value. The unreadable text
    // itself is not held, so the next toJson writes the epoch in its place.
    if (const std::optional<DateTime> uploaded = DateTime::parse(fields.looseText("uploaded_at"))) {
        attachment.uploadedAt = *uploaded;
    }
    attachment.unknownKeys = fields.unknownKeys();
    return attachment;
}

Json CommercialBreakdownAttachment::toJson() const {
    Json object = Json::object();
    appendMember(object, "file_name", textJson(fileName));
    appendMember(object, "storage_path", textJson(storagePath));
    appendMember(object, "content_type", textJson(contentType));
    appendMember(object, "uploaded_at", textJson(uploadedAt.toUtcIsoString()));
    appendUnknownKeys(object, unknownKeys);
    return object;
}

CommercialCvrAllocation CommercialCvrAllocation::fromJson(const Json& object, const JsonPath& path) {
    const RecordFields fields(object, allocationKeys(), path);
    CommercialCvrAllocation allocation;
    // The prefix is added only to an id made here; a stored id is taken as it is, with or without
    // it.
    allocation.id = fields.has("id") ? fields.looseText("id")
                                     : QStringLiteral("allocation-") + QString::number(nowInMicroseconds());
    allocation.cvrLineId = fields.looseText("cvr_line_id");
    allocation.cvrSectionId = fields.looseText("cvr_section_id");
    allocation.cvrSectionName = fields.looseText("cvr_section_name");
    allocation.cvrLineDescription = fields.looseText("cvr_line_description");
    allocation.amount = fields.looseText("amount");
    const Json& valueOnly = fields.value("value_only");
    // The type is tested first because get<bool>() is valid only on a JSON boolean. The text
    // "true" and the number 1 therefore read as false instead of raising an error.
    allocation.valueOnly = valueOnly.is_boolean() && valueOnly.get<bool>();
    allocation.unknownKeys = fields.unknownKeys();
    return allocation;
}

Json CommercialCvrAllocation::toJson() const {
    Json object = Json::object();
    appendMember(object, "id", textJson(id));
    appendMember(object, "cvr_line_id", textJson(cvrLineId));
    appendMember(object, "cvr_section_id", textJson(cvrSectionId));
    appendMember(object, "cvr_section_name", textJson(cvrSectionName));
    appendMember(object, "cvr_line_description", textJson(cvrLineDescription));
    appendMember(object, "amount", textJson(amount));
    appendMember(object, "value_only", Json(valueOnly));
    appendUnknownKeys(object, unknownKeys);
    return object;
}

// The date and the unknown keys keep their initial state, so the entry is written with a blank
// "date" and nothing after "work_package".
CommercialValuationEntry CommercialValuationEntry::blank(const QString& description, const QString& value,
                                                         const QString& workPackage) {
    CommercialValuationEntry entry;
    entry.id = nowInMicroseconds();
    entry.description = description;
    entry.value = value;
    entry.workPackage = workPackage;
    return entry;
}

CommercialValuationEntry CommercialValuationEntry::fromJson(const Json& object, const JsonPath& path) {
    const RecordFields fields(object, valuationEntryKeys(), path);
    CommercialValuationEntry entry;
    // Asking has() first keeps an entry without an id from taking the fallback 0, which all such
    // entries would then share. An id that is present but not an integer throws.
    entry.id = fields.has("id") ? fields.strictInteger("id", 0) : nowInMicroseconds();
    entry.description = fields.looseText("description");
    entry.date = fields.looseText("date");
    entry.value = fields.looseText("value");
    entry.workPackage = fields.looseText("work_package");
    entry.unknownKeys = fields.unknownKeys();
    return entry;
}

Json CommercialValuationEntry::toJson() const {
    Json object = Json::object();
    // Written as a JSON number, as the strict integer read in fromJson requires; a text id would
    // make the next read throw.
    appendMember(object, "id", Json(id));
    appendMember(object, "description", textJson(description));
    appendMember(object, "date", textJson(date));
    appendMember(object, "value", textJson(value));
    appendMember(object, "work_package", textJson(workPackage));
    appendUnknownKeys(object, unknownKeys);
    return object;
}

CommercialIssueLogItem CommercialIssueLogItem::fromJson(const Json& object, const JsonPath& path) {
    const RecordFields fields(object, issueLogItemKeys(), path);
    CommercialIssueLogItem item;
    item.section = fields.strictText("section");
    item.lineId = fields.strictInteger("line_id", 0);
    item.item = fields.strictText("item");
    item.description = fields.strictText("description");
    item.requestedBy = fields.strictText("requested_by");
    item.requestedDate = fields.strictText("requested_date");
    item.bqRef = fields.strictText("bq_ref");
    item.omit = fields.strictText("omit");
    item.add = fields.strictText("add");
    item.status = fields.strictText("status");
    item.clientStatus = fields.strictText("client_status");
    item.clientRespondedAt = fields.strictText("client_responded_at");
    item.contractorComment = fields.strictText("contractor_comment");
    item.contractorUpdatedAt = fields.strictText("contractor_updated_at");
    item.unknownKeys = fields.unknownKeys();
    return item;
}

// Tolerant about the list, strict within it: a value that is no list gives no items and members
// that are no objects are skipped, but a wrong kind of value inside an object still throws from
// fromJson.
std::vector<CommercialIssueLogItem> CommercialIssueLogItem::itemsFromJson(const Json& value,
                                                                          const JsonPath& path) {
    std::vector<CommercialIssueLogItem> items;
    if (!value.is_array()) {
        return items;
    }
    items.reserve(value.size());
    for (size_t index = 0; index < value.size(); ++index) {
        if (value[index].is_object()) {
            // The path carries the position in the stored list, not in the result. For a list of
            // null and one object, the object becomes item 0 but an error in it names position 1.
            items.push_back(fromJson(value[index], path.at(qsizetype(index))));
        }
    }
    return items;
}

Json CommercialIssueLogItem::toJson() const {
    Json object = Json::object();
    appendMember(object, "section", textJson(section));
    appendMember(object, "line_id", Json(lineId));
    appendMember(object, "item", textJson(item));
    appendMember(object, "description", textJson(description));
    appendMember(object, "requested_by", textJson(requestedBy));
    appendMember(object, "requested_date", textJson(requestedDate));
    appendMember(object, "bq_ref", textJson(bqRef));
    appendMember(object, "omit", textJson(omit));
    appendMember(object, "add", textJson(add));
    appendMember(object, "status", textJson(status));
    appendMember(object, "client_status", textJson(clientStatus));
    appendMember(object, "client_responded_at", textJson(clientRespondedAt));
    appendMember(object, "contractor_comment", textJson(contractorComment));
    appendMember(object, "contractor_updated_at", textJson(contractorUpdatedAt));
    appendUnknownKeys(object, unknownKeys);
    return object;
}

CommercialIssueLogEntry CommercialIssueLogEntry::fromJson(const Json& object, const JsonPath& path) {
    const RecordFields fields(object, issueLogEntryKeys(), path);
    CommercialIssueLogEntry entry;
    entry.id = fields.strictText("id");
    entry.linkLabel = fields.strictText("link_label", entry.linkLabel);
    entry.issuedAt = fields.strictText("issued_at");
    entry.issuedBy = fields.strictText("issued_by", entry.issuedBy);
    entry.issuedTo = fields.strictText("issued_to", entry.issuedTo);
    // The path of the list is passed down so that an error inside an item names the entry as well
    // as the item.
    const JsonPath itemsPath = fields.pathOf("items");
    entry.items = CommercialIssueLogItem::itemsFromJson(fields.value("items"), itemsPath);
    entry.unknownKeys = fields.unknownKeys();
    return entry;
}

Json CommercialIssueLogEntry::toJson() const {
    Json object = Json::object();
    appendMember(object, "id", textJson(id));
    appendMember(object, "link_label", textJson(linkLabel));
    appendMember(object, "issued_at", textJson(issuedAt));
    appendMember(object, "issued_by", textJson(issuedBy));
    appendMember(object, "issued_to", textJson(issuedTo));
    // Starting from an array makes an entry without items write an empty list; a default Json
    // would write null. The local hides the member of the same name, hence `this->items` in the
    // loop.
    Json items = Json::array();
    for (const CommercialIssueLogItem& item : this->items) {
        items.push_back(item.toJson());
    }
    appendMember(object, "items", std::move(items));
    appendUnknownKeys(object, unknownKeys);
    return object;
}

} // namespace corvane::commercial
