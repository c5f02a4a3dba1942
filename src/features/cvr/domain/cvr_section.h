#pragma once

#include "core/json/json.h"

#include <QList>
#include <QString>

namespace corvane::cvr {

// The base section of a CVR line or section heading; stored by its name ("provisionalSums" ...).
enum class CvrSection {
    provisionalSums,
    preliminaries,
    subcontractors,
    materials,
    plant,
    labour,
    contingency
};

QString cvrSectionName(CvrSection section);
// "Provisional Sums", "Preliminaries", "Subcontractors", "Materials", "Plant", "Labour", "Contingency".
QString cvrSectionLabel(CvrSection section);
// The section whose name is exactly `key`; preliminaries for anything else.
CvrSection cvrSectionFromKey(const QString& key);

// A section heading of a record, in display order.
struct CvrSectionDefinition {
    // The base section's name for a default section, newCvrSectionId() for one the user adds.
    QString id;
    QString name;
    CvrSection baseSection = CvrSection::preliminaries;

    bool isDefault() const { return id == cvrSectionName(baseSection); }

    // A missing id reads as the base section's name, a missing or blank name (read trimmed) as its
    // label, a missing or unknown base section as preliminaries.
    static CvrSectionDefinition fromJson(const Json& json);
    Json toJson() const;

    friend bool operator==(const CvrSectionDefinition&, const CvrSectionDefinition&) = default;
};

// The seven base sections in order, each with id = its name and name = its label.
QList<CvrSectionDefinition> defaultCvrSections();

} // namespace corvane::cvr
