/*
 * Reads a project's commercial statement document and decodes its CVR records, keeping the
 * document beside them for a later save to build on. loadCvrProjectPayload fetches the text and
 * cvrProjectPayloadFromText decodes it. The hook set by registerStatementCvrReading takes the same
 * path through storedCvrRecords, but hands on the records as stored JSON.
 */
#include "features/cvr/data/cvr_project_payload.h"

#include "features/commercial/data/commercial_statement_storage.h"
#include "features/commercial/data/statement_cvr_hooks.h"

#include <stdexcept>

namespace corvane::cvr {

namespace {

// Decoded first, so records the CVR cannot read fail here as they fail its own pages.
QCoro::Task<Json> storedCvrRecords(QString projectId) {
    const CvrProjectPayload payload = co_await loadCvrProjectPayload(std::move(projectId));
    const Json records = json::member(payload.document, "cvr_records");
    co_return records;
}

} // namespace

std::optional<CvrRecord> CvrProjectPayload::openRecordOf(const QString& financialStatementId) const {
    // The first open record in document order wins, the same one saveCvrRecord replaces.
    for (const CvrRecord& record : records) {
        if (record.financialStatementId == financialStatementId && !record.closedAt) {
            return record;
        }
    }
    return std::nullopt;
}

std::optional<QString> CvrProjectPayload::readRevision() const {
    return json::text(json::member(document, commercial::kCommercialReadRevisionKey));
}

CvrProjectPayload cvrProjectPayloadFromText(const std::optional<QString>& text) {
    CvrProjectPayload payload;
    if (!text || text->trimmed().isEmpty()) {
        return payload;
    }
    Json document = json::parse(*text);
    if (!document.is_object()) {
        return payload;
    }
    const Json& stored = json::member(document, "cvr_records");
    // Null passes as a document without CVR records yet.
    if (!stored.is_null() && !stored.is_array()) {
        // Read as no records, the next save would wipe whatever this list holds.
        throw std::runtime_error("The statement document's \"cvr_records\" is not a list.");
    }
    if (stored.is_array()) {
        for (const Json& element : stored) {
            if (element.is_object()) {
                payload.records.push_back(CvrRecord::fromJson(element));
            }
        }
    }
    // Moved only now, because `stored` is read out of `document` until the loop ends. A record
    // that fails to decode throws before this point, so no half-filled payload is returned.
    payload.document = std::move(document);
    return payload;
}

QCoro::Task<CvrProjectPayload> loadCvrProjectPayload(QString projectId) {
    const std::optional<QString> text = co_await commercial::loadCommercialStatementJson(projectId);
    co_return cvrProjectPayloadFromText(text);
}

void registerStatementCvrReading() {
    // Starts from the hooks already set and changes one; passing a fresh set would drop the
    // others.
    commercial::StatementCvrHooks hooks = commercial::statementCvrHooks();
    hooks.loadCvrRecords = storedCvrRecords;
    commercial::setStatementCvrHooks(std::move(hooks));
}

} // namespace corvane::cvr
