/*
 * Builds a journal entry from an activity row, filling gaps in the row with defaults.
 */
#include "features/preconstruction/domain/lead_action_journal_entry.h"

#include "features/preconstruction/domain/contact_marker.h"
#include "features/preconstruction/domain/record_text.h"

namespace corvane::preconstruction {

LeadActionJournalEntry LeadActionJournalEntry::fromActivityRow(const Json& row, const DateTime& now) {
    // The default text is put in before the split, so a row without a summary yields that text and
    // no contact name.
    const MarkedSummary marked =
        splitContactMarker(recordText(row, "summary").value_or(QStringLiteral("Lead action updated")));
    LeadActionJournalEntry entry;
    entry.id = json::text(json::member(row, "id")).value_or(QString());
    entry.summary = marked.summary;
    entry.contactName = marked.contactName;
    entry.recordedAt = recordTime(row, "created_at").value_or(now);
    entry.nextFollowUpAt = recordTime(row, "due_at");
    // A row without a type compares unequal and counts as not contacted.
    entry.contacted = recordText(row, "activity_type") == QStringLiteral("contact");
    return entry;
}

} // namespace corvane::preconstruction
