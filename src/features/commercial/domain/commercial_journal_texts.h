#pragma once

#include "features/commercial/domain/commercial_line.h"

#include <QString>

#include <optional>
#include <vector>

// The texts a line's response journal and client fields give the issued documents and review
// views: the entries to show, one summary per entry, the comments column, the description with
// its request and the journal's two date forms. None of them changes the line.
namespace corvane::commercial {

// A contractor entry recording that a review link was sent ("Client link issued", trimmed, any
// case): never shown as a journal entry.
bool isCommercialLinkIssueEntry(const CommercialJournalEntry& entry);
// The client's current answer as an entry (role "client", the answer's value, the trimmed client
// fields, the rejected value note); none when those fields are blank and the answer "Pending".
std::optional<CommercialJournalEntry> fallbackClientJournalEntry(const CommercialLine& line);
// The journal without link-issue entries or duplicates, the fallback client entry added unless
// an entry is the same, ordered by time (undated first, equal times in their order).
std::vector<CommercialJournalEntry> commercialJournalEntriesForDisplay(const CommercialLine& line);
// "Contractor comment" or "<responder> replied: <status>", then the comment, the signature, the
// date ("Logged" or "Submitted") and the rejected value note, joined with " | ".
QString journalEntrySummary(const CommercialJournalEntry& entry);
// The summaries of the displayed entries, one a line; "" without any.
QString commercialJournalForExport(const CommercialLine& line);
// The comments and the response journal for one column: the journal (the comments first when
// it does not hold them), the rejected value note added when no part holds it.
QString commentsWithClientResponse(const CommercialLine& line);
// The trimmed description ("-" when blank), then on a new line "Requested by: " (when asked
// for) and "Requested: " with the date as stored, joined with " | ".
QString descriptionWithRequest(const CommercialLine& line, bool includeRequestedBy);
// A date and time in local time as "dd/MM/yy HH:mm"; "" when the text does not read as one. A
// date alone reads as local midnight.
QString clientResponseDate(const QString& text);
// As clientResponseDate when the time as written is not midnight, else the local date alone
// ("dd/MM/yy"); "" when the text does not read.
QString clientResponseDateAndOptionalTime(const QString& text);
// The index of the latest entry of the role (trimmed, any case): the newest dated entry, an
// equal time keeping the earlier, the last among undated ones; -1 without an entry of the role.
int latestJournalEntryIndex(const CommercialLine& line, const QString& role);
std::optional<CommercialJournalEntry> latestJournalEntry(const CommercialLine& line, const QString& role);
// For a rejected line, "Rejected omit value: " and "Rejected add value: " with the money of each
// value that is not 0, joined with " | "; "" otherwise.
QString rejectedValueNote(const CommercialLine& line);

} // namespace corvane::commercial
