#pragma once

#include "core/json/json.h"

#include <QList>
#include <QMap>
#include <QString>

namespace corvane::variations {

enum class VariationResourceType { labour, material, plant };

// "Labour", "Material", "Plant / other".
QString variationResourceTypeLabel(VariationResourceType type);
// "labour", "material", "plant": the form written to the backend.
QString variationResourceTypeName(VariationResourceType type);
// Null gives labour; else the trimmed, lower-cased text: "material"; "plant", "plant / other" or
// "other" give plant; anything else labour.
VariationResourceType variationResourceTypeFromJson(const Json& value);

// One line of a variation's internal estimate.
struct VariationResourceItem {
    VariationResourceType type = VariationResourceType::labour;
    QString description;
    double quantity = 0;
    double hoursPerPerson = 0;
    QString unit;
    QString notes;

    // quantity × hours per person for a labour line, 0 for the others.
    double totalLabourHours() const;

    // Numbers may come as text with thousands separators ("1,250"); unreadable ones give 0.
    static VariationResourceItem fromJson(const Json& value);
    // Texts trimmed; "hours_per_person" only for labour, "unit" and "notes" only when not blank.
    Json toJson() const;
};

// A variation's internal resource estimate: one row of "variation_internal_resource_estimates".
struct VariationResourceEstimate {
    QString sourceActionKey;
    QList<VariationResourceItem> items;
    QString notes;

    bool isEmpty() const { return items.isEmpty() && notes.trimmed().isEmpty(); }
    double totalLabourHours() const;

    static VariationResourceEstimate fromJson(const Json& row);
};

// The estimates of one project by their source action key.
using VariationResourceEstimates = QMap<QString, VariationResourceEstimate>;

} // namespace corvane::variations
