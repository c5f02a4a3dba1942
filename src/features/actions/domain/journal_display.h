#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"

#include <QList>
#include <QString>

#include <optional>

// The history of a site record told in words: the register, the record editor, the CSV export
// and the record documents all read a record's client journal through these, so every screen and
// paper tells the same story in the same sentences.
namespace corvane::actions {

// One shown journal entry.
struct ActionJournalDisplayEntry {
    QString label; // "Contractor update", "Client response", "Verbal client sign-off", ...
    std::optional<QString> status;
    std::optional<QString> comment;
    std::optional<QString> responder;
    std::optional<QString> signature;
    std::optional<QString> dateText; // "dd/MM/yy HH:mm" in local time
    bool isContractorSide = false;   // contractor and trade entries
    // Set for a note of a change a merge replaced: the whole sentence to show.
    std::optional<QString> sentence;
};

// The entries to show, in journal order. Snag and RFI evidence metadata is never shown, trade
// entries and notes of replaced changes only with `includeTradeComments` (the client's copies
// leave them out), and entries with nothing to say (metadata of other
// kinds) are dropped. When nothing is left but the record holds a client response, one "Client
// response" entry made from the record's own client fields as stored.
QList<ActionJournalDisplayEntry> actionJournalDisplayEntries(const ProjectActionItem& item,
                                                             bool includeTradeComments = true);

// " by <signature> on behalf of <responder>" (client side, both given), " by <signature>",
// " by <responder>", or "".
QString journalSignedBy(const ActionJournalDisplayEntry& entry);

// One sentence ending in a full stop, then " Comment: <comment>" when there is one (never after a
// link being issued).
QString actionJournalSentence(const ActionJournalDisplayEntry& entry);

// A time as "dd/MM/yy HH:mm" in local time. Text is read as ISO-8601: UTC times ("...Z", as the
// review links write) are shown in local time and zone-less times (as the editor writes) are
// local already. None for anything else.
std::optional<QString> journalDate(const std::optional<DateTime>& time);
std::optional<QString> journalDate(const Json& value);

// The sentences of all shown entries, one a line; "" when there are none.
QString formatActionJournal(const ProjectActionItem& item, bool includeTradeComments = true);

} // namespace corvane::actions
