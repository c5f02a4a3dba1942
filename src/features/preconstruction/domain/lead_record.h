#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/preconstruction/domain/lead_action_journal_entry.h"
#include "features/preconstruction/domain/lead_dossier.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane::preconstruction {

enum class OpportunityStage { discovered, qualified, pursuing, tendering, submitted, won, lost };
QString opportunityStageLabel(OpportunityStage stage);
// Only "pursuing" and "qualified" are read; anything else is discovered.
OpportunityStage opportunityStageFromDatabase(const std::optional<QString>& stored);

struct IntelligenceOpportunity {
    QString id;
    QString canonicalName;
    QString sector;
    QString projectType;
    QString region;
    QString address;
    double estimatedValue = 0;
    OpportunityStage stage = OpportunityStage::discovered;
    DateTime expectedStart;
    QString summary;
    QStringList fitReasons;
    QStringList risks;
    FitBreakdown fitBreakdown;
    QList<RelationshipSignal> relationshipSignals;
    QString sourceLabel;
    DateTime verifiedAt;
    QList<IntelligenceSourceEvidence> sourceEvidence;

    // Recorded by hand: opened as lead details rather than as a dossier.
    bool isManual() const { return sourceLabel.toLower().contains(u"manual"); }

    friend bool operator==(const IntelligenceOpportunity&, const IntelligenceOpportunity&) = default;
};

// What a person typed for a lead; optional texts are trimmed (empty stays empty, missing is none).
struct LeadMetadata {
    QString clientName = QStringLiteral("Client not recorded");
    std::optional<QString> contactName;
    std::optional<QString> contactPhone;
    std::optional<QString> contactEmail;
    std::optional<DateTime> expectedTenderAt;
    std::optional<DateTime> expectedStart;
    std::optional<QString> notes;

    friend bool operator==(const LeadMetadata&, const LeadMetadata&) = default;
};

// What an import recorded for a discovered lead beside its row: where it came from and the
// dossier facts of the file (empty texts: not in the file).
struct DiscoveredLeadDetails {
    QString sourceLabel;
    QString contactRole;
    QString architect;
    QString costConsultant;
    QString clientProjectManager;
    QString procurementRoute;
    QString keyRisk;
    QString deliveryImpact;
    std::optional<int> winProbability;

    friend bool operator==(const DiscoveredLeadDetails&, const DiscoveredLeadDetails&) = default;
};

// A row of intelligence_lead_dossiers; the lead's id is its "opportunity_id".
DiscoveredLeadDetails discoveredLeadDetailsFromDatabase(const Json& row);

// The page's per-lead facts, keyed by lead id.
struct LeadMaps {
    QHash<QString, LeadMetadata> metadataById;
    QHash<QString, QString> ownerNames;
    QHash<QString, QString> statusNotes;
    QHash<QString, DateTime> statusDates;
    QHash<QString, DateTime> lastContacts;
    QHash<QString, DateTime> nextFollowUps;
    QHash<QString, DiscoveredLeadDetails> discoveredById;

    // Deleting a lead forgets it everywhere.
    void remove(const QString& leadId);
};

// One lead row read: the lead, its details and, when the row has one, its latest status note.
struct ManualLead {
    IntelligenceOpportunity lead;
    LeadMetadata metadata;
    std::optional<QString> statusNote;
    DateTime statusDate;

    // Sets the lead's details; a note replaces the held note and its date, no note keeps them.
    void applyTo(LeadMaps& maps) const;
};

// A non-numeric estimated value throws std::runtime_error. `now` is local.
ManualLead manualLeadFromDatabase(const Json& row, const DateTime& now);

// What the derived readers need besides the lead: the page's maps, the journal and the time.
struct LeadContext {
    const LeadMaps& maps;
    const LeadJournal& journal;
    DateTime now;
};

// The built-in dossier for the lead's id, else the one derived from the lead and its details,
// with what an import recorded for it put over the derived facts.
OpportunityDossier leadDossier(const IntelligenceOpportunity& lead, const LeadMaps& maps);

// "Hot", "Warm" or "Cold".
QString leadTemperature(const IntelligenceOpportunity& lead, const LeadContext& context);
DateTime leadTenderDate(const IntelligenceOpportunity& lead, const LeadMaps& maps);
std::optional<DateTime> leadTenderReceiptDate(const IntelligenceOpportunity& lead, const LeadMaps& maps);
QString leadCurrentStatus(const IntelligenceOpportunity& lead, const LeadContext& context);
QString leadClient(const IntelligenceOpportunity& lead, const LeadMaps& maps);
// Dated leads first, earlier first; then by lower-case name in code-unit order.
int compareLeadsByTenderReceipt(const IntelligenceOpportunity& a, const IntelligenceOpportunity& b,
                                const LeadMaps& maps);
QString leadSearchText(const IntelligenceOpportunity& lead, const LeadContext& context);
int indicativeLeadDurationWeeks(const IntelligenceOpportunity& lead);

} // namespace corvane::preconstruction
