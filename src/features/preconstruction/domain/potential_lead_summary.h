#pragma once

#include "features/preconstruction/domain/lead_action_journal_entry.h"

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QString>

#include <optional>

namespace corvane::preconstruction {

// One open manual lead as the dashboard and the reports read it.
struct PotentialLeadSummary {
    QString id;
    QString name = QStringLiteral("Untitled lead");
    QString client = QStringLiteral("Client to be confirmed");
    double estimatedValue = 0;
    std::optional<DateTime> expectedTenderAt;
    QString stage = QStringLiteral("discovered");
    QString origin = QStringLiteral("ai_discovered");
    QString workstream = QStringLiteral("Unclassified");
    QString region = QStringLiteral("Unclassified");
    QString contactRoute = QStringLiteral("Contact route to confirm");
    std::optional<QString> ownerName;
    std::optional<QString> latestActionSummary;
    std::optional<QString> latestActionContactName;
    std::optional<DateTime> latestActionAt;
    std::optional<DateTime> nextFollowUpAt;

    // A lead row; a non-numeric estimated value throws std::runtime_error.
    static PotentialLeadSummary fromRow(const Json& row, const std::optional<QString>& ownerName);

    // The entry's summary, contact, time and follow-up in place of the latest action's (missing
    // ones too); unchanged without an entry.
    PotentialLeadSummary withLatestAction(const std::optional<LeadActionJournalEntry>& entry) const;
    // Another owner by a trimmed, non-blank, different name; else unchanged.
    PotentialLeadSummary withOwnerName(const QString& name) const;

    bool operator==(const PotentialLeadSummary&) const = default;
};

} // namespace corvane::preconstruction
