#pragma once

#include "core/json/json.h"

#include <QList>
#include <QString>

#include <optional>

// The client journal of a site record: an ordered list of JSON objects, oldest first, each with a
// text "type". Metadata entries ("...-meta") hold one record kind's structured data and readers
// take the newest of a type; response history entries are appended once and never edited.
namespace corvane::actions {

namespace journal_type {
inline const QString kContractor = QStringLiteral("contractor");
inline const QString kClient = QStringLiteral("client");
inline const QString kTrade = QStringLiteral("trade");
inline const QString kProjectActionUpdate = QStringLiteral("project-action-update");
inline const QString kFinancialStatementUpdate = QStringLiteral("financial-statement-update");
inline const QString kMetaSuffix = QStringLiteral("-meta");
} // namespace journal_type

enum class JournalEntryKind {
    Metadata,                 // type ends with "-meta"
    Contractor,               // "contractor"
    Client,                   // "client"
    Trade,                    // "trade"
    ProjectActionUpdate,      // "project-action-update"
    FinancialStatementUpdate, // "financial-statement-update" (added in memory for display only)
    Other,                    // any other type, or none: carried, never interpreted here
};

// The entry's "type" as text ("" when absent or not a scalar).
QString journalEntryType(const Json& entry);
bool isMetadataEntryType(const QString& type);
JournalEntryKind journalEntryKind(const Json& entry);
// The five response types: contractor, client, trade, project-action-update and
// financial-statement-update.
bool isResponseHistoryEntry(const Json& entry);
// "Contractor update", "Client response" ("Verbal client sign-off" when "response_method" is
// "verbal"), "Trade update", "Project meeting update"; "Review update" for any other type.
QString journalEntryLabel(const Json& entry);
// The newest entry of the type (readers of metadata take the last one), or none.
std::optional<Json> latestJournalEntryOfType(const QList<Json>& journal, const QString& type);

} // namespace corvane::actions
