/*
 * Builds the short form of a lead from a stored row and derives changed copies of it. fromRow
 * reads the row, and the two with-methods then add the latest journal entry or another owner. Both
 * are const and return a new value, so a caller must keep the result.
 */
#include "features/preconstruction/domain/potential_lead_summary.h"

#include "features/preconstruction/domain/record_text.h"

#include <QStringList>

namespace corvane::preconstruction {

PotentialLeadSummary PotentialLeadSummary::fromRow(const Json& row, const std::optional<QString>& ownerName) {
    PotentialLeadSummary lead;
    lead.id = json::text(json::member(row, "id")).value_or(QString());
    // The freshly built lead passes its own member defaults as fallbacks, so the default texts
    // live in the struct alone.
    lead.name = recordTextOr(row, "canonical_name", lead.name);
    lead.client = recordTextOr(row, "client_name", lead.client);
    lead.estimatedValue = recordNumber(row, "estimated_value").value_or(0);
    lead.expectedTenderAt = recordTime(row, "expected_tender_at");
    lead.stage = recordTextOr(row, "stage", lead.stage);
    lead.origin = recordTextOr(row, "origin", lead.origin);
    lead.workstream = recordTextOr(row, "sector", lead.workstream);
    lead.region = recordTextOr(row, "region", lead.region);
    QStringList route;
    for (const char* column : {"lead_contact_name", "lead_contact_phone", "lead_contact_email"}) {
        // A column without text is skipped, so a name and an email alone give "name · email" with
        // no empty middle part; with none of the three the default route text stays.
        if (const std::optional<QString> part = recordText(row, column)) {
            route << *part;
        }
    }
    if (!route.isEmpty()) {
        lead.contactRoute = route.join(QStringLiteral(" · "));
    }
    lead.ownerName = ownerName;
    return lead;
}

PotentialLeadSummary PotentialLeadSummary::withLatestAction(const std::optional<LeadActionJournalEntry>& entry) const {
    if (!entry) {
        return *this;
    }
    PotentialLeadSummary copy = *this;
    // All four fields are replaced together, so an old follow-up never stays beside a newer
    // summary.
    copy.latestActionSummary = entry->summary;
    copy.latestActionContactName = entry->contactName;
    copy.latestActionAt = entry->recordedAt;
    copy.nextFollowUpAt = entry->nextFollowUpAt;
    return copy;
}

PotentialLeadSummary PotentialLeadSummary::withOwnerName(const QString& name) const {
    const QString trimmed = name.trimmed();
    // An unset owner never equals a name, so the first non-blank name is taken.
    if (trimmed.isEmpty() || ownerName == trimmed) {
        return *this;
    }
    PotentialLeadSummary copy = *this;
    copy.ownerName = trimmed;
    return copy;
}

} // namespace corvane::preconstruction
