#pragma once

// What the leads register shows of the device's lead journal: each lead's history lines, its last
// client contact and its next follow-up.

#include "features/preconstruction/domain/lead_action_journal_entry.h"

#include <QHash>
#include <QStringList>

namespace corvane::preconstruction {

struct LeadJournalViews {
    // "Contacted" or "Status" · "d MMM yyyy · HH:mm" in local time · summary, in stored order.
    QHash<QString, QStringList> historyLines;
    // The recorded time of the lead's last contact entry.
    QHash<QString, DateTime> lastContacts;
    // The follow-up date of the lead's last entry that has one.
    QHash<QString, DateTime> nextFollowUps;
};

LeadJournalViews leadJournalViews(const LeadJournal& journal);

// The page's maps with the journal's last contacts and next follow-ups put over them.
void applyLeadJournalViews(const LeadJournalViews& views, QHash<QString, DateTime>& lastContacts,
                           QHash<QString, DateTime>& nextFollowUps);

} // namespace corvane::preconstruction
