#pragma once

#include "features/commercial/domain/commercial_statement_records.h"

#include <QString>

#include <vector>

// When two journal entries are the same entry recorded twice: a reply sent twice within a minute,
// or a client answer stored both in the journal and again by an older writer.
namespace corvane::commercial {

// Trimmed, every run of white space one space, lower case.
QString normaliseJournalText(const QString& text);
// The normalised role, status, comment, responder, signature and rejected value note, then the
// time: "created_at" in UTC to the minute ("2024-05-01 09:15") when it reads as a date and time,
// else its normalised text; joined with "|".
QString journalDuplicateKey(const CommercialJournalEntry& entry);
// The first entry of each key, in its place.
std::vector<CommercialJournalEntry> dedupeJournalEntries(const std::vector<CommercialJournalEntry>& entries);
// As above in place; true when anything went.
bool removeJournalDuplicates(std::vector<CommercialJournalEntry>& entries);

} // namespace corvane::commercial
