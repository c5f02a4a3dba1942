/*
 * Turns the JSON of an internal estimate row into typed values, and its lines back into JSON for
 * writing. Reading is lenient: a value of the wrong kind becomes an empty text, 0 or labour
 * instead of an error, so one odd field does not cost the rest of the estimate.
 * VariationResourceEstimate::fromJson reads the row and passes each object among its items to
 * VariationResourceItem::fromJson, which relies on the small readers at the top. Writing goes line
 * by line through toJson; the row around the lines is built by the repository.
 */
#include "features/variations/data/variation_resource_estimate.h"

namespace corvane::variations {
namespace {

double numberOf(const Json& value) {
    if (value.is_number()) {
        return value.get<double>();
    }
    if (value.is_null()) {
        return 0;
    }
    // Every comma is dropped before parsing, so "1,250" gives 1250 and "1,5" gives 15. Text with a
    // unit, such as "12 h", does not parse and gives 0.
    QString text = json::text(value).value_or(json::dump(value));
    text.remove(QLatin1Char(','));
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    return ok ? number : 0;
}

QString textOf(const Json& value) {
    return json::text(value).value_or(QString());
}

} // namespace

QString variationResourceTypeLabel(VariationResourceType type) {
    switch (type) {
    case VariationResourceType::material:
        return QStringLiteral("Material");
    case VariationResourceType::plant:
        return QStringLiteral("Plant / other");
    case VariationResourceType::labour:
        break;
    }
    return QStringLiteral("Labour");
}

// variationResourceTypeFromJson must keep accepting these names, or a saved line would come back
// as labour.
QString variationResourceTypeName(VariationResourceType type) {
    switch (type) {
    case VariationResourceType::material:
        return QStringLiteral("material");
    case VariationResourceType::plant:
        return QStringLiteral("plant");
    case VariationResourceType::labour:
        break;
    }
    return QStringLiteral("labour");
}

VariationResourceType variationResourceTypeFromJson(const Json& value) {
    if (value.is_null()) {
        return VariationResourceType::labour;
    }
    const QString text = json::text(value).value_or(json::dump(value)).trimmed().toLower();
    if (text == QLatin1String("material")) {
        return VariationResourceType::material;
    }
    if (text == QLatin1String("plant") || text == QLatin1String("plant / other") || text == QLatin1String("other")) {
        return VariationResourceType::plant;
    }
    return VariationResourceType::labour;
}

double VariationResourceItem::totalLabourHours() const {
    // A quantity of 3 with 8 hours per person gives 24 hours.
    return type == VariationResourceType::labour ? quantity * hoursPerPerson : 0;
}

VariationResourceItem VariationResourceItem::fromJson(const Json& value) {
    VariationResourceItem item;
    item.type = variationResourceTypeFromJson(json::member(value, "type"));
    item.description = textOf(json::member(value, "description"));
    item.quantity = numberOf(json::member(value, "quantity"));
    // Read for every type, although toJson writes it for labour alone; on a material or plant line
    // it does not count towards the hours.
    item.hoursPerPerson = numberOf(json::member(value, "hours_per_person"));
    item.unit = textOf(json::member(value, "unit"));
    item.notes = textOf(json::member(value, "notes"));
    return item;
}

Json VariationResourceItem::toJson() const {
    Json line = Json::object();
    line["type"] = variationResourceTypeName(type).toStdString();
    line["description"] = description.trimmed().toStdString();
    line["quantity"] = quantity;
    if (type == VariationResourceType::labour) {
        line["hours_per_person"] = hoursPerPerson;
    }
    if (!unit.trimmed().isEmpty()) {
        line["unit"] = unit.trimmed().toStdString();
    }
    if (!notes.trimmed().isEmpty()) {
        line["notes"] = notes.trimmed().toStdString();
    }
    return line;
}

double VariationResourceEstimate::totalLabourHours() const {
    double total = 0;
    for (const VariationResourceItem& item : items) {
        total += item.totalLabourHours();
    }
    return total;
}

VariationResourceEstimate VariationResourceEstimate::fromJson(const Json& row) {
    VariationResourceEstimate estimate;
    estimate.sourceActionKey = textOf(json::member(row, "source_action_key"));
    estimate.notes = textOf(json::member(row, "notes"));
    // Anything but an array leaves the estimate without lines, and elements that are not objects
    // are passed over; the others keep their order.
    if (const Json& items = json::member(row, "items"); items.is_array()) {
        for (const Json& element : items) {
            if (element.is_object()) {
                estimate.items.append(VariationResourceItem::fromJson(element));
            }
        }
    }
    return estimate;
}

} // namespace corvane::variations
