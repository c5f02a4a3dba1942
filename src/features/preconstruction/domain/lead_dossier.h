/*
 * Defines the plain value types that make up a dossier. An OpportunityDossier owns its contacts,
 * events, projects and signals by value, so copies are independent and comparing two compares
 * their whole content. The built-in dossiers are reached through a map keyed by the lead ids
 * declared at the end. Most records are filled by position, which makes the order of their fields
 * part of their use.
 */
#pragma once

// The intelligence dossier of a lead: routes in, what is known of the project, delivery fit and
// comparable work. Held in memory only.

#include "core/time/date_time.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace corvane::preconstruction {

enum class ContactConfidence { verified, likelyCurrent, organisationRoute, researchRequired };
QString contactConfidenceLabel(ContactConfidence confidence);

struct IntelligenceContact {
    QString name;
    QString role;
    QString organisation;
    // Starts at the weakest claim, so a contact whose confidence was never set does not pass as
    // verified.
    ContactConfidence confidence = ContactConfidence::researchRequired;
    QString relationship;
    QString influence;
    QString recommendedApproach;
    QString contactRoute;
    // Empty when no check has been made. The confidence is held separately, and nothing here keeps
    // the two in step.
    std::optional<DateTime> verifiedAt;

    friend bool operator==(const IntelligenceContact&, const IntelligenceContact&) = default;
};

struct OpportunityTimelineEvent {
    DateTime date;
    QString title;
    QString detail;
    // False marks an event that is still expected, such as a tender not yet issued.
    bool confirmed = false;

    friend bool operator==(const OpportunityTimelineEvent&, const OpportunityTimelineEvent&) = default;
};

struct ComparableProject {
    QString name;
    double value = 0;
    // A percent figure, so 9.2 means 9.2 percent. Equality compares it exactly, without a
    // tolerance.
    double marginPercent = 0;
    int similarityPercent = 0;
    QString basis;

    friend bool operator==(const ComparableProject&, const ComparableProject&) = default;
};

struct CapacitySignal {
    QString area;
    // A fraction of capacity, where 0.82 stands for 82 percent; multiply by 100 before showing it
    // beside the percent fields.
    double utilisation = 0;
    QString status;
    QString note;

    friend bool operator==(const CapacitySignal&, const CapacitySignal&) = default;
};

struct IntelligenceSourceEvidence {
    QString title;
    QString linkText;
    QString kind;
    DateTime checkedAt;

    friend bool operator==(const IntelligenceSourceEvidence&, const IntelligenceSourceEvidence&) = default;
};

struct RelationshipSignal {
    QString organisation;

    friend bool operator==(const RelationshipSignal&, const RelationshipSignal&) = default;
};

// Six components, each out of its own maximum (the maxima add up to 100).
struct FitBreakdown {
    static constexpr int sectorMaximum = 25;
    static constexpr int valueMaximum = 20;
    static constexpr int geographyMaximum = 20;
    static constexpr int projectTypeMaximum = 15;
    static constexpr int relationshipsMaximum = 10;
    static constexpr int capacityMaximum = 10;

    // The maxima above are not enforced on these fields: a sector of 30 with the other five at
    // their maximum scores 105.
    int sector = 0;
    int value = 0;
    int geography = 0;
    int projectType = 0;
    int relationships = 0;
    int capacity = 0;

    // The plain sum, not clamped.
    int score() const { return sector + value + geography + projectType + relationships + capacity; }

    friend bool operator==(const FitBreakdown&, const FitBreakdown&) = default;
};

enum class OpportunityDecision { pursue };
QString opportunityDecisionLabel(OpportunityDecision decision);

enum class DossierSection { overview, contacts, timeline, delivery, learning };

struct OpportunityDossier {
    // A copy of a contact, not a link into the list below, so a change to one has to be made in
    // the other as well.
    IntelligenceContact primaryContact;
    DateTime anticipatedTenderDate;
    int winProbability = 0;
    double historicMarginPercent = 0;
    QList<IntelligenceContact> contacts;
    QList<OpportunityTimelineEvent> timeline;
    QList<ComparableProject> comparableProjects;
    QList<CapacitySignal> capacitySignals;
    QString procurementRoute;
    QString client;
    QString architect;
    QString costConsultant;
    QString clientProjectManager;
    QString deliveryImpact;
    QString keyRisk;

    friend bool operator==(const OpportunityDossier&, const OpportunityDossier&) = default;
};

// The lead ids of the three demonstration tenders, each with a built-in dossier.
inline constexpr char16_t previewDossierLeadIdFirst[] = u"preview-riverside-clinic";
// These ids are the map's keys, and a lead finds its dossier only if its id matches the text
// exactly, case included.
inline constexpr char16_t previewDossierLeadIdSecond[] = u"preview-harbour-yard";
inline constexpr char16_t previewDossierLeadIdThird[] = u"preview-millbrook-lodge";

// Built once on first use.
const QMap<QString, OpportunityDossier>& intelligencePreviewDossiers();

} // namespace corvane::preconstruction
