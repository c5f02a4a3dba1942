/*
 * Turns a stored line object into a CommercialLine and back, and makes new lines from a seed.
 * Reading goes through RecordFields, which is given the names of the known keys, so whatever else
 * the object holds travels in unknownKeys and is appended again on writing. Older key names are
 * consulted only when reading, so a read followed by a write moves their values to the current
 * names. Reading and writing both clear the journal of duplicates, and writing does so on the line
 * itself, so toJson changes the line it is called on.
 */
#include "features/commercial/domain/commercial_line.h"

#include "features/commercial/domain/journal_duplicates.h"
#include "features/commercial/domain/statement_figures.h"

namespace corvane::commercial {

using statement_json::appendMember;
using statement_json::appendUnknownKeys;
using statement_json::JsonPath;
using statement_json::RecordFields;
using statement_json::RecordKeys;
using statement_json::textJson;

namespace {

// A new stored field needs its name here as well as its read and its write: a name left out counts
// as unknown, so its value would also be carried in unknownKeys and appended after the line's own
// keys. The set is built on the first call and shared by later reads.
const RecordKeys& commercialLineKeys() {
    static const RecordKeys keys = {
        "id", "item", "description", "requested_by", "requested_date", "source_action_id", "cost_trade",
        "cvr_allocations", "bq_ref", "quantity", "unit", "rate", "omit", "add", "comments", "status",
        "client_comment", "client_status", "client_responder", "client_signature", "client_responded_at",
        "contractor_updated_at", "eot_requested_days", "eot_agreed_days", "breakdown_materials",
        "breakdown_labour", "breakdown_plant", "breakdown_subcontractors", "breakdown_overheads_profit",
        "breakdown_other", "breakdown_notes", "breakdown_issued_at", "breakdown_items",
        "breakdown_attachments", "external_breakdown_attachments", "approval_evidence_attachments",
        "photo_urls", "communication_journal", "financial_statement_id",
        // Older names, read when the current key is missing or null, never written.
        "eot_requested", "requested_eot_days", "eot_agreed", "agreed_eot_days", "photoUrls",
        "evidence_photos", "client_responses"};
    return keys;
}

// The first of the keys whose value is present and not null; the last key when none is.
std::string_view firstPresentLineKey(const RecordFields& fields,
                                     std::initializer_list<std::string_view> keys) {
    // Order decides, so callers put the current name first: with "eot_requested_days" null and
    // "eot_requested" holding "5", the second key is returned. A present but empty value still
    // wins over an older name. The list must hold at least one key, since its last one is the
    // answer when nothing is found.
    for (std::string_view key : keys) {
        if (fields.has(key)) {
            return key;
        }
    }
    return *(keys.end() - 1);
}

template <typename Record>
std::vector<Record> strictLineRecords(const RecordFields& fields, std::string_view key) {
    std::vector<Record> records;
    const Json* list = fields.strictList(key);
    if (!list) {
        return records;
    }
    const JsonPath listPath = fields.pathOf(key);
    records.reserve(list->size());
    for (size_t index = 0; index < list->size(); ++index) {
        const Json& member = (*list)[index];
        if (member.is_object()) {
            // The path takes the position in the stored list, not in the result: in ["x", {...}]
            // the one record read is placed at index 1, where it stands in the document.
            records.push_back(Record::fromJson(member, listPath.at(qsizetype(index))));
        }
    }
    return records;
}

template <typename Record> Json lineRecordsJson(const std::vector<Record>& records) {
    Json list = Json::array();
    for (const Record& record : records) {
        list.push_back(record.toJson());
    }
    return list;
}

} // namespace

QStringList commercialStringList(const Json& value) {
    QStringList texts;
    if (!value.is_array()) {
        return texts;
    }
    for (const Json& member : value) {
        // A member without a text form is treated like a blank one. Order and repeats are kept: ["
        // a.jpg ", null, "b.jpg"] gives "a.jpg" and "b.jpg".
        const QString text = statement_json::textForm(member).value_or(QString()).trimmed();
        if (!text.isEmpty()) {
            texts.push_back(text);
        }
    }
    return texts;
}

// The seed is taken by value and moved from field by field, so a caller that passes it with
// std::move avoids copying its texts and lists. Journal entries go in as given: duplicates among
// them stay until toJson removes them.
CommercialLine CommercialLine::blank(const QString& item, CommercialLineSeed seed) {
    CommercialLine line;
    line.id = nowInMicroseconds();
    line.item = item;
    line.description = std::move(seed.description);
    line.requestedBy = std::move(seed.requestedBy);
    line.requestedDate = std::move(seed.requestedDate);
    line.sourceActionId = std::move(seed.sourceActionId);
    line.bqRef = std::move(seed.bqRef);
    line.quantity = QStringLiteral("1");
    line.unit = std::move(seed.unit);
    line.rate = std::move(seed.rate);
    line.omit = std::move(seed.omit);
    line.add = std::move(seed.add);
    line.comments = std::move(seed.comments);
    line.status = std::move(seed.status);
    line.clientComment = std::move(seed.clientComment);
    line.clientStatus = std::move(seed.clientStatus);
    line.clientResponder = std::move(seed.clientResponder);
    line.clientRespondedAt = std::move(seed.clientRespondedAt);
    line.eotRequestedDays = std::move(seed.eotRequested);
    line.eotAgreedDays = std::move(seed.eotAgreed);
    line.photoUrls = std::move(seed.photoUrls);
    line.communicationJournal = std::move(seed.journalEntries);
    line.financialStatementId = std::move(seed.financialStatementId);
    return line;
}

// Takes the value itself, so one reading serves whichever key the journal was found under. Unlike
// strictLineRecords, it gives an empty list for a value of another kind instead of throwing.
std::vector<CommercialJournalEntry> CommercialLine::journalEntriesFromJson(const Json& value,
                                                                           const JsonPath& path) {
    std::vector<CommercialJournalEntry> entries;
    if (!value.is_array()) {
        return entries;
    }
    entries.reserve(value.size());
    for (size_t index = 0; index < value.size(); ++index) {
        if (value[index].is_object()) {
            entries.push_back(CommercialJournalEntry::fromJson(value[index], path.at(qsizetype(index))));
        }
    }
    return entries;
}

CommercialLine CommercialLine::fromJson(const Json& object, const JsonPath& path) {
    const RecordFields fields(object, commercialLineKeys(), path);
    CommercialLine line;
    line.id = fields.strictInteger("id", 0);
    // Testing for the key, not for 0, keeps a stored id of 0 as it is. A missing or null id is
    // made from the clock at each read, so it does not settle until the line has been written.
    if (!fields.has("id")) {
        line.id = nowInMicroseconds();
    }
    line.item = fields.strictText("item");
    line.description = fields.strictText("description");
    line.requestedBy = fields.strictText("requested_by");
    line.requestedDate = fields.strictText("requested_date");
    line.sourceActionId = fields.looseText("source_action_id");
    line.costTrade = fields.looseText("cost_trade");
    line.cvrAllocations = strictLineRecords<CommercialCvrAllocation>(fields, "cvr_allocations");
    line.bqRef = fields.strictText("bq_ref");
    line.quantity = fields.strictText("quantity");
    line.unit = fields.strictText("unit");
    line.rate = fields.strictText("rate");
    line.omit = fields.strictText("omit");
    line.add = fields.strictText("add");
    line.comments = fields.strictText("comments");
    // An answer stored as "AGREED" becomes "Approved" here, so later code has one spelling to
    // compare with. The client's answer goes through the same step but is given no "Pending"
    // default.
    line.status = normaliseCommercialApprovalStatus(fields.strictText("status", QStringLiteral("Pending")));
    line.clientComment = fields.strictText("client_comment");
    line.clientStatus = normaliseCommercialApprovalStatus(fields.strictText("client_status"));
    line.clientResponder = fields.strictText("client_responder");
    line.clientSignature = fields.strictText("client_signature");
    line.clientRespondedAt = fields.strictText("client_responded_at");
    line.contractorUpdatedAt = fields.strictText("contractor_updated_at");
    // When a current and an older name both hold a value, the older one is ignored, and it is not
    // kept among the unknown keys either.
    line.eotRequestedDays = fields.looseText(
        firstPresentLineKey(fields, {"eot_requested_days", "eot_requested", "requested_eot_days"}));
    line.eotAgreedDays =
        fields.looseText(firstPresentLineKey(fields, {"eot_agreed_days", "eot_agreed", "agreed_eot_days"}));
    line.breakdownMaterials = fields.looseText("breakdown_materials");
    line.breakdownLabour = fields.looseText("breakdown_labour");
    line.breakdownPlant = fields.looseText("breakdown_plant");
    line.breakdownSubcontractors = fields.looseText("breakdown_subcontractors");
    line.breakdownOverheadsProfit = fields.looseText("breakdown_overheads_profit");
    line.breakdownOther = fields.looseText("breakdown_other");
    line.breakdownNotes = fields.looseText("breakdown_notes");
    line.breakdownIssuedAt = fields.looseText("breakdown_issued_at");
    line.breakdownItems = strictLineRecords<CommercialBreakdownItem>(fields, "breakdown_items");
    line.breakdownAttachments =
        strictLineRecords<CommercialBreakdownAttachment>(fields, "breakdown_attachments");
    line.externalBreakdownAttachments =
        strictLineRecords<CommercialBreakdownAttachment>(fields, "external_breakdown_attachments");
    line.approvalEvidenceAttachments =
        strictLineRecords<CommercialBreakdownAttachment>(fields, "approval_evidence_attachments");
    // An empty "photo_urls" list counts as present and hides the older names, so photos removed
    // from a line do not come back from "evidence_photos".
    line.photoUrls = commercialStringList(
        fields.value(firstPresentLineKey(fields, {"photo_urls", "photoUrls", "evidence_photos"})));
    // The key is held because the value and its path must come from the same name. The view
    // outlives the key list since it refers to a string literal.
    const std::string_view journalKey =
        firstPresentLineKey(fields, {"communication_journal", "client_responses"});
    const JsonPath journalPath = fields.pathOf(journalKey);
    line.communicationJournal = journalEntriesFromJson(fields.value(journalKey), journalPath);
    // Sets up the rule that no two entries share a duplicate key before a caller sees the line;
    // the reading above keeps repeated entries.
    removeJournalDuplicates(line.communicationJournal);
    line.financialStatementId = fields.looseText("financial_statement_id");
    line.unknownKeys = fields.unknownKeys();
    return line;
}

Json CommercialLine::toJson() {
    // Entries may have been added since the line was read, so the rule is restored before the
    // journal is written. An index taken earlier, such as one from latestJournalEntryIndex, may
    // afterwards name another entry or lie past the end.
    removeJournalDuplicates(communicationJournal);
    Json object = Json::object();
    appendMember(object, "id", Json(id));
    appendMember(object, "item", textJson(item));
    appendMember(object, "description", textJson(description));
    appendMember(object, "requested_by", textJson(requestedBy));
    appendMember(object, "requested_date", textJson(requestedDate));
    // The test trims but the text is written as held, so " a1 " keeps its spaces. The line's other
    // keys are written even when their text is empty.
    if (!sourceActionId.trimmed().isEmpty()) {
        appendMember(object, "source_action_id", textJson(sourceActionId));
    }
    appendMember(object, "cost_trade", textJson(costTrade));
    appendMember(object, "cvr_allocations", lineRecordsJson(cvrAllocations));
    appendMember(object, "bq_ref", textJson(bqRef));
    appendMember(object, "quantity", textJson(quantity));
    appendMember(object, "unit", textJson(unit));
    appendMember(object, "rate", textJson(rate));
    appendMember(object, "omit", textJson(omit));
    appendMember(object, "add", textJson(add));
    appendMember(object, "comments", textJson(comments));
    appendMember(object, "status", textJson(status));
    appendMember(object, "client_comment", textJson(clientComment));
    appendMember(object, "client_status", textJson(clientStatus));
    appendMember(object, "client_responder", textJson(clientResponder));
    appendMember(object, "client_signature", textJson(clientSignature));
    appendMember(object, "client_responded_at", textJson(clientRespondedAt));
    appendMember(object, "contractor_updated_at", textJson(contractorUpdatedAt));
    appendMember(object, "eot_requested_days", textJson(eotRequestedDays));
    appendMember(object, "eot_agreed_days", textJson(eotAgreedDays));
    appendMember(object, "breakdown_materials", textJson(breakdownMaterials));
    appendMember(object, "breakdown_labour", textJson(breakdownLabour));
    appendMember(object, "breakdown_plant", textJson(breakdownPlant));
    appendMember(object, "breakdown_subcontractors", textJson(breakdownSubcontractors));
    appendMember(object, "breakdown_overheads_profit", textJson(breakdownOverheadsProfit));
    appendMember(object, "breakdown_other", textJson(breakdownOther));
    appendMember(object, "breakdown_notes", textJson(breakdownNotes));
    appendMember(object, "breakdown_issued_at", textJson(breakdownIssuedAt));
    appendMember(object, "breakdown_items", lineRecordsJson(breakdownItems));
    appendMember(object, "breakdown_attachments", lineRecordsJson(breakdownAttachments));
    appendMember(object, "external_breakdown_attachments", lineRecordsJson(externalBreakdownAttachments));
    appendMember(object, "approval_evidence_attachments", lineRecordsJson(approvalEvidenceAttachments));
    Json photos = Json::array();
    for (const QString& url : photoUrls) {
        photos.push_back(textJson(url));
    }
    appendMember(object, "photo_urls", std::move(photos));
    appendMember(object, "communication_journal", lineRecordsJson(communicationJournal));
    appendMember(object, "financial_statement_id", textJson(financialStatementId));
    // Cannot repeat a key written above as long as commercialLineKeys names them all.
    appendUnknownKeys(object, unknownKeys);
    return object;
}

} // namespace corvane::commercial
