#pragma once

// What the "Tender received" form of a lead starts from, and how its entries read, without a window.

#include "features/preconstruction/domain/lead_record.h"

#include <QDate>
#include <QString>

#include <optional>

namespace corvane::preconstruction {

struct LeadTenderPrefill {
    QString name;
    QString client;
    QString workstream;
    QString projectType;
    QString address;
    QString region;
    QString value;
    QString contactName;
    QString phone;
    QString email;
    QString notes;
    std::optional<QDate> start;
    DateTime returnAt;
};

// The form's starting values for the lead, from the page's maps and the lead's dossier.
LeadTenderPrefill leadTenderPrefill(const IntelligenceOpportunity& lead, const LeadMaps& maps,
                                    const OpportunityDossier& dossier, const DateTime& now);

// A value above 0 written with no decimals and no grouping; empty otherwise.
QString leadTenderValueText(double value);

// A backend row id (36 hex digits and dashes); the device's "manual-…" and "preview-…" ids are not.
bool isBackendLeadId(const QString& id);

// The value as typed: every "," and "£" removed, then a finite decimal; none otherwise.
std::optional<double> parseLeadTenderValue(const QString& text);

} // namespace corvane::preconstruction
