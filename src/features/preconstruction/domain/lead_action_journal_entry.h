#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace corvane::preconstruction {

// One note of a lead's journal: a client contact or a status update.
struct LeadActionJournalEntry {
    QString id;
    QString summary;
    DateTime recordedAt;
    std::optional<DateTime> nextFollowUpAt;
    bool contacted = false;
    std::optional<QString> contactName;

    // A pursuit activity row: its summary split at the contact marker ("Lead action updated"
    // when blank), its time or `now`, its due time; contacted for the type "contact".
    static LeadActionJournalEntry fromActivityRow(const Json& row, const DateTime& now);

    bool operator==(const LeadActionJournalEntry&) const = default;
};

// Lead id to that lead's entries, oldest first.
using LeadJournal = QMap<QString, QList<LeadActionJournalEntry>>;
// Lead id to the owner's display name.
using LeadOwnerAssignments = QMap<QString, QString>;

} // namespace corvane::preconstruction
