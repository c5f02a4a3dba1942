#pragma once

// The device's copies of the lead journal and the lead owners, as JSON text under their
// preference keys, and how a backend journal is brought into the device's.

#include "features/preconstruction/domain/lead_action_journal_entry.h"

#include <QString>

#include <optional>

namespace corvane::preconstruction {

inline constexpr const char* kLeadJournalKey = "corvane.intelligence.lead-journal.v1";
inline constexpr const char* kLeadOwnerAssignmentsKey = "corvane.intelligence.lead-owner-assignments.v1";

// Unreadable content of any kind gives an empty journal; `now` stands in for unreadable times.
LeadJournal leadJournalFromText(const std::optional<QString>& text, const DateTime& now);
QString leadJournalToText(const LeadJournal& journal);

// Unreadable content gives an empty map; blank names are left out.
LeadOwnerAssignments leadOwnersFromText(const std::optional<QString>& text);
QString leadOwnersToText(const LeadOwnerAssignments& owners);

// Entries recorded only on this device carry ids starting "local-".
bool isDeviceOnlyEntry(const LeadActionJournalEntry& entry);

struct MergedLeadJournal {
    LeadJournal journal;
    // Some lead had backend entries: the journal is to be stored again.
    bool changed = false;
};

// A lead with backend entries takes them, followed by its device-only entries (kept rather than
// lost); a lead without backend entries keeps its device list.
MergedLeadJournal mergeBackendLeadJournals(const LeadJournal& device, const LeadJournal& backend);

struct MergedLeadOwners {
    LeadOwnerAssignments owners;
    // Some lead's owner is a member of the company: the map is to be stored again.
    bool changed = false;
};

// Each lead row whose owner_member_id names one of `memberNames` (member id to display name) gets
// that name; the other device names stay.
MergedLeadOwners mergeBackendLeadOwners(const LeadOwnerAssignments& device, const Json& leadRows,
                                        const QMap<QString, QString>& memberNames);

} // namespace corvane::preconstruction
