/*
 * Converts the lead journal and the owner assignments to and from JSON text, and merges what the
 * backend holds into the device's copies. Both stored texts are objects keyed by lead id, read
 * through parsedObject, which turns missing or unreadable text into an empty object. Merging
 * starts from the device's data and lets the backend win lead by lead, except that entries known
 * only to the device are kept. The "local-" prefix of an entry's id is what marks it as such, so
 * ids must keep it until the backend holds the entry.
 */
#include "features/preconstruction/domain/lead_journal_store_format.h"


namespace corvane::preconstruction {
namespace {

Json journalEntryJson(const LeadActionJournalEntry& entry) {
    Json item = Json::object();
    item["id"] = entry.id.toStdString();
    item["summary"] = entry.summary.toStdString();
    item["recorded_at"] = entry.recordedAt.toIsoString().toStdString();
    // An absent time or contact name is written as null, so each stored entry has the same six
    // keys.
    item["next_follow_up_at"] = entry.nextFollowUpAt ? Json(entry.nextFollowUpAt->toIsoString().toStdString()) : Json();
    item["contacted"] = entry.contacted;
    item["contact_name"] = entry.contactName ? Json(entry.contactName->toStdString()) : Json();
    return item;
}

// Gives nothing both for a missing text and for one that does not parse; the caller chooses the
// fallback.
std::optional<DateTime> storedTime(const Json& item, const char* key) {
    const std::optional<QString> text = json::text(json::member(item, key));
    return text ? DateTime::parse(*text) : std::nullopt;
}

LeadActionJournalEntry journalEntryOf(const Json& item, const DateTime& now) {
    LeadActionJournalEntry entry;
    // The fallback id starts with "local-", so an entry stored without an id counts as device-only
    // and survives a merge. Several such entries share this id, so it does not identify one.
    entry.id = json::text(json::member(item, "id")).value_or(QStringLiteral("local-journal-entry"));
    entry.summary = json::text(json::member(item, "summary")).value_or(QStringLiteral("Lead action updated"));
    entry.recordedAt = storedTime(item, "recorded_at").value_or(now);
    entry.nextFollowUpAt = storedTime(item, "next_follow_up_at");
    // Only a JSON true counts; 1 or "true" reads as not contacted.
    entry.contacted = json::member(item, "contacted") == Json(true);
    entry.contactName = json::trimmedText(json::member(item, "contact_name"));
    return entry;
}

Json parsedObject(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty()) {
        return Json::object();
    }
    const Json decoded = json::tryParse(text->toUtf8());
    if (decoded.is_discarded() || !decoded.is_object()) {
        return Json::object();
    }
    return decoded;
}

} // namespace

LeadJournal leadJournalFromText(const std::optional<QString>& text, const DateTime& now) {
    const Json stored = parsedObject(text);
    LeadJournal journal;
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        const Json& entries = it.value();
        if (entries.is_null()) {
            // The lead keeps its key with an empty list, and leadJournalToText writes it back as
            // [] instead of null.
            journal.insert(QString::fromStdString(it.key()), {});
            continue;
        }
        // One lead's list in another shape means the whole stored journal is not ours to read.
        if (!entries.is_array()) {
            return {};
        }
        QList<LeadActionJournalEntry> list;
        for (const Json& item : entries) {
            // A single item of another shape is skipped and the rest of the list is kept, unlike a
            // wrong list, which empties the whole journal.
            if (item.is_object()) {
                list.append(journalEntryOf(item, now));
            }
        }
        journal.insert(QString::fromStdString(it.key()), list);
    }
    return journal;
}

QString leadJournalToText(const LeadJournal& journal) {
    Json stored = Json::object();
    for (auto it = journal.begin(); it != journal.end(); ++it) {
        Json entries = Json::array();
        for (const LeadActionJournalEntry& entry : it.value()) {
            entries.push_back(journalEntryJson(entry));
        }
        stored[it.key().toStdString()] = entries;
    }
    return json::dump(stored);
}

LeadOwnerAssignments leadOwnersFromText(const std::optional<QString>& text) {
    const Json stored = parsedObject(text);
    LeadOwnerAssignments owners;
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        if (const std::optional<QString> name = json::trimmedText(it.value())) {
            owners.insert(QString::fromStdString(it.key()), *name);
        }
    }
    return owners;
}

QString leadOwnersToText(const LeadOwnerAssignments& owners) {
    Json stored = Json::object();
    for (auto it = owners.begin(); it != owners.end(); ++it) {
        stored[it.key().toStdString()] = it.value().toStdString();
    }
    return json::dump(stored);
}

bool isDeviceOnlyEntry(const LeadActionJournalEntry& entry) {
    return entry.id.startsWith(QLatin1String("local-"));
}

MergedLeadJournal mergeBackendLeadJournals(const LeadJournal& device, const LeadJournal& backend) {
    MergedLeadJournal merged{device, false};
    for (auto it = backend.begin(); it != backend.end(); ++it) {
        // An empty backend list does not clear the device's entries for that lead.
        if (it.value().isEmpty()) {
            continue;
        }
        QList<LeadActionJournalEntry> list = it.value();
        // Backend entries come first and device-only ones follow, without sorting by time. Device
        // entries a, local-1 and backend entries a, b give a, b, local-1; a device entry with any
        // other id is dropped unless the backend has it.
        for (const LeadActionJournalEntry& entry : device.value(it.key())) {
            if (isDeviceOnlyEntry(entry)) {
                list.append(entry);
            }
        }
        merged.journal.insert(it.key(), list);
        // Set for any lead with backend entries, even when the resulting list equals the device's.
        merged.changed = true;
    }
    return merged;
}

MergedLeadOwners mergeBackendLeadOwners(const LeadOwnerAssignments& device, const Json& leadRows,
                                        const QMap<QString, QString>& memberNames) {
    MergedLeadOwners merged{device, false};
    if (!leadRows.is_array()) {
        return merged;
    }
    for (const Json& row : leadRows) {
        const std::optional<QString> leadId = json::trimmedText(json::member(row, "id"));
        const std::optional<QString> owner = json::trimmedText(json::member(row, "owner_member_id"));
        // A row without an owner, or with a member id that has no name here, leaves the device's
        // assignment as it was; nothing is ever removed.
        if (!leadId || !owner || !memberNames.contains(*owner)) {
            continue;
        }
        merged.owners.insert(*leadId, memberNames.value(*owner));
        merged.changed = true;
    }
    return merged;
}

} // namespace corvane::preconstruction
