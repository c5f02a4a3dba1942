/*
 * Turns a fixed table of deliverables into unsaved design records whose ids can be worked out
 * again at any time. A caller lists the keys, then asks for one record per key; the table itself
 * stays private to this code. The id function also serves the other checklist templates, which
 * pass names with their own middle part, so equal keys in different lists still give different
 * ids.
 */
#include "features/design/domain/design_deliverable_templates.h"

#include <QUuid>

#include <array>
#include <stdexcept>

namespace corvane::design {

namespace {

// `key` goes into the id of the record, so renaming one gives the deliverable a new id, and
// records saved under the old id no longer match it. A title can be reworded without touching the
// id. Keys have to be unique, since the lookup stops at the first match. The texts are plain
// `const char*` so that the table can be built at compile time.
struct DeliverableRow {
    const char* key;
    const char* title;
    DesignStage stage;
};

using DeliverableStage = DesignStage;

// clang-format off
constexpr std::array kDeliverables{
    DeliverableRow{"options",                "Options appraisal and client requirements",                DeliverableStage::Strategic},
    DeliverableRow{"brief",                  "Project brief and accommodation schedule",                 DeliverableStage::Briefing},
    DeliverableRow{"survey",                 "Existing site survey drawings and reports",                DeliverableStage::Briefing},
    DeliverableRow{"concept_plans",          "Concept plans, sections and elevations",                   DeliverableStage::Concept},
    DeliverableRow{"concept_structure",      "Structural concept and design strategy",                   DeliverableStage::Concept},
    DeliverableRow{"concept_services",       "Building services concept and strategy",                   DeliverableStage::Concept},
    DeliverableRow{"outline_spec",           "Outline specification and material proposals",             DeliverableStage::Concept},
    DeliverableRow{"coordinated_plans",      "Coordinated architectural plans, sections and elevations", DeliverableStage::Coordination},
    DeliverableRow{"coordinated_structure",  "Coordinated structural layouts",                           DeliverableStage::Coordination},
    DeliverableRow{"coordinated_services",   "Coordinated services layouts and plant requirements",      DeliverableStage::Coordination},
    DeliverableRow{"planning",               "Planning submission drawings and supporting information",  DeliverableStage::Coordination},
    DeliverableRow{"technical_architecture", "Detailed construction drawings and schedules",             DeliverableStage::Technical},
    DeliverableRow{"technical_structure",    "Structural calculations and construction details",         DeliverableStage::Technical},
    DeliverableRow{"technical_services",     "Building services calculations, details and schedules",    DeliverableStage::Technical},
    DeliverableRow{"specification",          "Technical specifications",                                 DeliverableStage::Technical},
    DeliverableRow{"fire",                   "Coordinated fire strategy drawings and report",            DeliverableStage::Technical},
    DeliverableRow{"specialist",             "Specialist subcontractor design and fabrication drawings", DeliverableStage::Technical},
    DeliverableRow{"site_queries",           "Site query responses and design clarifications",           DeliverableStage::Construction},
    DeliverableRow{"commissioning",          "Commissioning and test records",                           DeliverableStage::Construction},
    DeliverableRow{"asbuilt",                "As-built drawings and record information",                 DeliverableStage::Handover},
    DeliverableRow{"manuals",                "Building manual, O&M information and warranties",          DeliverableStage::Handover},
    DeliverableRow{"performance",            "Post-occupancy performance review",                        DeliverableStage::Use},
};
// clang-format on

} // namespace

const QString kDesignDeliverableNotes =
    QStringLiteral("Agree the document scope, designer, required date and review requirements for this project.");

// Hashes the name, so the same name gives the same id on each call and each device, and a project
// id inside the name keeps projects apart. The result has 36 characters, 32 hexadecimal digits and
// 4 hyphens. Changing the namespace or the way names are put together would cut the link to
// records already saved.
QString designTemplateRecordId(const QString& name) {
    static const QUuid urlNamespace(QStringLiteral("6ba7b811-9dad-11d1-80b4-00c04fd430c8"));
    return QUuid::createUuidV5(urlNamespace, name).toString(QUuid::WithoutBraces);
}

QStringList designDeliverableKeys() {
    QStringList keys;
    for (const DeliverableRow& row : kDeliverables) {
        keys << QString::fromUtf8(row.key);
    }
    return keys;
}

DesignRecord deliverableTemplate(const QString& projectId, const QString& key) {
    for (const DeliverableRow& row : kDeliverables) {
        // Keys are compared as Latin-1 here but decoded as UTF-8 in designDeliverableKeys, so they
        // have to stay ASCII for a listed key to be found.
        if (key == QLatin1String(row.key)) {
            DesignRecord record;
            // For project P and key "brief" the hashed name is
            // "corvane:P:design-deliverable:brief".
            record.id = designTemplateRecordId(QStringLiteral("corvane:") + projectId + QStringLiteral(":design-deliverable:") + key);
            record.projectId = projectId;
            record.kind = DesignRecordKind::Deliverable;
            record.title = QString::fromUtf8(row.title);
            record.ribaStage = row.stage;
            record.notes = kDesignDeliverableNotes;
            return record;
        }
    }
    throw std::invalid_argument("No design deliverable has the key " + key.toStdString() + ".");
}

} // namespace corvane::design
