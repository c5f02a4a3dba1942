/*
 * Turns the device's journal into per-lead history lines and dates, then lays those dates over the
 * page's own maps. One pass over the journal fills all three view maps; applying them copies the
 * two date maps and leaves the history lines to the caller. A lead without a contact entry or a
 * follow-up has no key in that date map, so the date the page already holds stays.
 */
#include "features/preconstruction/domain/lead_journal_views.h"

#include "core/text/uk_format.h"

namespace corvane::preconstruction {

LeadJournalViews leadJournalViews(const LeadJournal& journal) {
    LeadJournalViews views;
    for (auto lead = journal.cbegin(); lead != journal.cend(); ++lead) {
        if (lead.value().isEmpty()) {
            continue;
        }
        QStringList lines;
        for (const LeadActionJournalEntry& entry : lead.value()) {
            const QDateTime local = entry.recordedAt.toLocal().toQDateTime();
            lines << (entry.contacted ? QStringLiteral("Contacted") : QStringLiteral("Status")) + QStringLiteral(" \u00b7 ") +
                         text::formatDate(local.date(), QStringLiteral("d MMM yyyy")) + QStringLiteral(" \u00b7 ") +
                         local.time().toString(QStringLiteral("HH:mm")) + QStringLiteral(" \u00b7 ") + entry.summary;
            if (entry.contacted) {
                // Insert replaces the value from an earlier entry, so the last contact in stored
                // order wins, whatever the recorded times say.
                views.lastContacts.insert(lead.key(), entry.recordedAt);
            }
            if (entry.nextFollowUpAt) {
                // An entry without a follow-up does not clear one set by an earlier entry.
                views.nextFollowUps.insert(lead.key(), *entry.nextFollowUpAt);
            }
        }
        views.historyLines.insert(lead.key(), lines);
    }
    return views;
}

void applyLeadJournalViews(const LeadJournalViews& views, QHash<QString, DateTime>& lastContacts,
                           QHash<QString, DateTime>& nextFollowUps) {
    for (auto contact = views.lastContacts.cbegin(); contact != views.lastContacts.cend(); ++contact) {
        lastContacts.insert(contact.key(), contact.value());
    }
    for (auto followUp = views.nextFollowUps.cbegin(); followUp != views.nextFollowUps.cend(); ++followUp) {
        nextFollowUps.insert(followUp.key(), followUp.value());
    }
}

} // namespace corvane::preconstruction
