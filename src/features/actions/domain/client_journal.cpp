/*
 * Sorts journal entries by their "type" text and finds the newest entry of a type. The label and
 * the response history test both rest on journalEntryKind, so a new type has to be recognised
 * there first.
 */
#include "features/actions/domain/client_journal.h"

namespace corvane::actions {

QString journalEntryType(const Json& entry) {
    const Json& type = json::member(entry, "type");
    return json::text(type).value_or(QString());
}

bool isMetadataEntryType(const QString& type) { return type.endsWith(journal_type::kMetaSuffix); }

JournalEntryKind journalEntryKind(const Json& entry) {
    const QString type = journalEntryType(entry);
    // The suffix alone decides, whether or not the rest is known: "client-meta" is Metadata, not
    // Client.
    if (isMetadataEntryType(type)) {
        return JournalEntryKind::Metadata;
    }
    if (type == journal_type::kContractor) {
        return JournalEntryKind::Contractor;
    }
    if (type == journal_type::kClient) {
        return JournalEntryKind::Client;
    }
    if (type == journal_type::kTrade) {
        return JournalEntryKind::Trade;
    }
    if (type == journal_type::kProjectActionUpdate) {
        return JournalEntryKind::ProjectActionUpdate;
    }
    if (type == journal_type::kFinancialStatementUpdate) {
        return JournalEntryKind::FinancialStatementUpdate;
    }
    return JournalEntryKind::Other;
}

bool isResponseHistoryEntry(const Json& entry) {
    const JournalEntryKind kind = journalEntryKind(entry);
    // Tests by exclusion, so a kind added to the enum counts as response history unless it is
    // ruled out here.
    return kind != JournalEntryKind::Metadata && kind != JournalEntryKind::Other;
}

QString journalEntryLabel(const Json& entry) {
    switch (journalEntryKind(entry)) {
    case JournalEntryKind::Contractor:
        return QStringLiteral("Contractor update");
    case JournalEntryKind::Client:
        if (json::text(json::member(entry, "response_method")) == QStringLiteral("verbal")) {
            return QStringLiteral("Verbal client sign-off");
        }
        return QStringLiteral("Client response");
    case JournalEntryKind::Trade:
        return QStringLiteral("Trade update");
    case JournalEntryKind::ProjectActionUpdate:
        return QStringLiteral("Project meeting update");
    // Metadata, FinancialStatementUpdate and Other all take this label.
    default:
        return QStringLiteral("Review update");
    }
}

std::optional<Json> latestJournalEntryOfType(const QList<Json>& journal, const QString& type) {
    // Position decides what is newest; "created_at" is not looked at. The caller gets a copy, so
    // changing it leaves the journal as it was.
    for (auto it = journal.crbegin(); it != journal.crend(); ++it) {
        if (journalEntryType(*it) == type) {
            return *it;
        }
    }
    return std::nullopt;
}

} // namespace corvane::actions
