/*
 * Maps each base section to its stored name and its display label through one table, and reads and
 * writes section headings. Lookups by section index the table, lookups by name scan it, and the
 * default headings are its rows in order.
 */
#include "features/cvr/domain/cvr_section.h"

#include "features/cvr/domain/cvr_document_fields.h"

#include <array>

namespace corvane::cvr {
namespace {

struct SectionNames {
    CvrSection section;
    const char16_t* name;
    const char16_t* label;
};

// The rows must stand in the order of the CvrSection values, because namesOf uses the value as the
// index: plant is value 4 and row 4. A new value needs its row at the same position and a larger
// array size.
constexpr std::array<SectionNames, 7> kCvrSectionNames{{
    {CvrSection::provisionalSums, u"provisionalSums", u"Provisional Sums"},
    {CvrSection::preliminaries, u"preliminaries", u"Preliminaries"},
    {CvrSection::subcontractors, u"subcontractors", u"Subcontractors"},
    {CvrSection::materials, u"materials", u"Materials"},
    {CvrSection::plant, u"plant", u"Plant"},
    {CvrSection::labour, u"labour", u"Labour"},
    {CvrSection::contingency, u"contingency", u"Contingency"},
}};

const SectionNames& namesOf(CvrSection section) {
    return kCvrSectionNames[size_t(section)];
}

} // namespace

QString cvrSectionName(CvrSection section) {
    return QString::fromUtf16(namesOf(section).name);
}

QString cvrSectionLabel(CvrSection section) {
    return QString::fromUtf16(namesOf(section).label);
}

CvrSection cvrSectionFromKey(const QString& key) {
    for (const SectionNames& names : kCvrSectionNames) {
        if (key == QStringView(names.name)) {
            return names.section;
        }
    }
    return CvrSection::preliminaries;
}

CvrSectionDefinition CvrSectionDefinition::fromJson(const Json& json) {
    CvrSectionDefinition definition;
    // Read first, since the id and the name both fall back on it: a heading holding only the
    // base_section "plant" gets the id "plant" and the name "Plant".
    definition.baseSection = cvrSectionFromKey(cvrText(json::member(json, "base_section")));
    definition.id =
        cvrOptionalText(json::member(json, "id")).value_or(cvrSectionName(definition.baseSection));
    definition.name = cvrText(json::member(json, "name")).trimmed();
    if (definition.name.isEmpty()) {
        definition.name = cvrSectionLabel(definition.baseSection);
    }
    return definition;
}

Json CvrSectionDefinition::toJson() const {
    Json json = Json::object();
    json["id"] = id.toStdString();
    json["name"] = name.toStdString();
    json["base_section"] = cvrSectionName(baseSection).toStdString();
    return json;
}

QList<CvrSectionDefinition> defaultCvrSections() {
    QList<CvrSectionDefinition> sections;
    for (const SectionNames& names : kCvrSectionNames) {
        sections.append({QString::fromUtf16(names.name), QString::fromUtf16(names.label), names.section});
    }
    return sections;
}

} // namespace corvane::cvr
