#pragma once

// The leads register's rules without windows: the add dialog's checks, the value typed for a
// lead, the lead's dated history and the name stored as its owner.

#include "features/preconstruction/domain/lead_record.h"

#include <QDate>
#include <QString>

#include <optional>

namespace corvane::preconstruction {

struct AddLeadInput {
    QString name;
    QString location;
    QString client;
    bool ownerChosen = false;
    QString statusNote;
    QString value;
};

// The first failing check's message, in the dialog's order; empty when all pass. Texts are
// read trimmed.
QString addLeadProblem(const AddLeadInput& input);

// Every "," and "£" removed and trimmed: blank is 0; not a finite number, or below 0, is none.
std::optional<double> parseLeadValue(const QString& text);

// The journal's list for the lead oldest first; else, with a status note, one unsaved
// "initial-<id>" entry dated at the note's date (or the lead's verification); else nothing.
QList<LeadActionJournalEntry> datedLeadHistory(const IntelligenceOpportunity& lead, const LeadMaps& maps,
                                               const LeadJournal& journal);

// The member's own name, except a placeholder "User …" name whose option label carries an
// address: then the address after the last " · ".
QString leadOwnerDisplayName(const QString& displayName, const QString& optionLabel);

// "1 entry" or "<n> entries".
QString leadJournalCountText(qsizetype count);

// An expected tender date before `today` (local) is drawn as overdue.
bool leadTenderDateIsPast(const std::optional<DateTime>& date, const QDate& today);

} // namespace corvane::preconstruction
