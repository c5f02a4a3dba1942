#pragma once

// The dossier's rules that need no window: its delivery window and programme check, capacity
// percentages, how tiles share a row, which practices are known and the network searches.

#include "features/preconstruction/domain/lead_record.h"

#include <QDate>
#include <QUrl>

#include <optional>

namespace corvane::preconstruction {

// The fit ring is green from 90, violet below.
bool fitRingIsGreen(int score);

// How many tiles stand in a row: `wideCount` from `wideFrom` pixels, else `narrowCount`.
int dossierTilesPerRow(int width, int wideFrom, int wideCount, int narrowCount);
// Each tile's width with `gap` between the tiles of a row.
int dossierTileWidth(int width, int perRow, int gap);

enum class ProgrammeCheckTone { amber, red, green };
struct ProgrammeCheck {
    QString text;
    ProgrammeCheckTone tone = ProgrammeCheckTone::amber;
};
// From the highest utilisation of the capacity signals; none: a review is required.
ProgrammeCheck programmeCheck(std::optional<double> peak);

struct LeadProgrammeWindow {
    int weeks = 0;
    QDate start;
    QDate completion;
    std::optional<double> peak;
    ProgrammeCheck check;
};
// The start is the lead's expected start (local date); completion (weeks × 7 − 1) calendar days on.
LeadProgrammeWindow leadProgrammeWindow(const IntelligenceOpportunity& lead,
                                        const OpportunityDossier& dossier);

// 100 × utilisation rounded to a whole number, halves away from zero.
int capacityPercent(double utilisation);
// Shown as pressure (red) from 0.85.
bool capacityUnderPressure(double utilisation);

// A practice named in the dossier, not a placeholder ("not yet …", "… confirm …").
bool isKnownPractice(const QString& value);

// The contact's name, or its role while the name is "not yet verified", then its organisation.
QString peopleSearchWords(const IntelligenceContact& contact);
// A known practice: its name and the caption; else the sector, the caption and the address.
QString companySearchWords(const QString& caption, const QString& value, const IntelligenceOpportunity& lead);
// "https://<host>/search/results/people/?keywords=…" ("companies" for a company search).
QUrl professionalNetworkSearchUrl(const QString& host, bool companies, const QString& words);

} // namespace corvane::preconstruction
