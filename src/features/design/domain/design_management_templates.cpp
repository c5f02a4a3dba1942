/*
 * Builds the design checklist of a project from fixed tables, and moves company templates in and
 * out of JSON entries. The checklist joins responsibilities, deliverables, management items and
 * two tender records, sorted by stage; a second function leaves out what the project's register
 * already holds. Company entries take a similar path: records get ids hashed from project and key,
 * then those present by id or by kind and title are dropped. The records returned are not saved
 * here, so inserting them is left to the caller.
 */
#include "features/design/domain/design_management_templates.h"

#include "features/design/domain/design_deliverable_templates.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <optional>

namespace corvane::design {

// Goes to the sixteen responsibility records only; deliverables bring their own notes, and the
// management and tender records have none.
const QString kDesignResponsibilityNotes =
    QStringLiteral("Agree the scope, responsible person and due date for this project. Record supporting information or an "
                   "external spreadsheet reference where used.");

namespace {

using ChecklistStage = DesignStage;
using ChecklistKind = DesignRecordKind;

// Has no register kind because designManagementTemplates files these rows under Team. The key is
// hashed into the id after ":design-responsibility:", so "brief" here and "brief" among the
// deliverables give two different records.
struct ResponsibilityRow {
    const char* key;
    const char* title;
    DesignStage stage;
};

// Carries its own kind, since these rows spread over several registers. The key feeds the record
// id, so changing it makes a saved item look new by id; kind and title are then the only means of
// recognising it.
struct ManagementRow {
    const char* key;
    DesignStage stage;
    DesignRecordKind kind;
    const char* title;
};

// clang-format off
constexpr std::array kResponsibilities{
    ResponsibilityRow{"brief",        "Confirm the client brief, scope and design assumptions",         ChecklistStage::Briefing},
    ResponsibilityRow{"surveys",      "Coordinate site surveys and existing information",               ChecklistStage::Briefing},
    ResponsibilityRow{"appointments", "Confirm designer appointments, scopes and interfaces",           ChecklistStage::Briefing},
    ResponsibilityRow{"programme",    "Maintain the design programme and information release dates",   ChecklistStage::Briefing},
    ResponsibilityRow{"architecture", "Coordinate architectural design",                                ChecklistStage::Concept},
    ResponsibilityRow{"structure",    "Coordinate structural and civil design",                         ChecklistStage::Concept},
    ResponsibilityRow{"services",     "Coordinate building services design",                            ChecklistStage::Concept},
    ResponsibilityRow{"fire",         "Coordinate fire strategy input and design interfaces",           ChecklistStage::Concept},
    ResponsibilityRow{"approvals",    "Track planning, building control and other required approvals",  ChecklistStage::Briefing},
    ResponsibilityRow{"safety",       "Confirm design safety responsibilities and risk reviews",        ChecklistStage::Briefing},
    ResponsibilityRow{"coordination", "Chair design meetings and close coordination actions",           ChecklistStage::Coordination},
    ResponsibilityRow{"client",       "Obtain and record client design reviews and decisions",          ChecklistStage::Concept},
    ResponsibilityRow{"cost",         "Review design changes against budget and programme",             ChecklistStage::Coordination},
    ResponsibilityRow{"specialists",  "Coordinate specialist subcontractor design and interfaces",      ChecklistStage::Technical},
    ResponsibilityRow{"release",      "Check package readiness and control drawing revisions",          ChecklistStage::Technical},
    ResponsibilityRow{"handover",     "Coordinate as-built information and handover requirements",      ChecklistStage::Handover},
};

// Thirty-two rows, grouped by stage. The kind sets the register an item belongs to and takes part
// in matching by title: "samples" is filed as a Deliverable although its id name keeps
// ":design-management:". Table order matters within a stage, because the later sort keeps it.
constexpr std::array kManagementItems{
    ManagementRow{"objectives",        ChecklistStage::Strategic,    ChecklistKind::Brief,         "Agree project objectives, success criteria and client decision makers"},
    ManagementRow{"feasibility",       ChecklistStage::Strategic,    ChecklistKind::Brief,         "Review site feasibility, constraints, initial risks and available budget"},
    ManagementRow{"route",             ChecklistStage::Strategic,    ChecklistKind::Brief,         "Confirm procurement approach and the scope of contractor design"},
    ManagementRow{"requirements",      ChecklistStage::Briefing,     ChecklistKind::Brief,         "Agree employer requirements, exclusions and outstanding brief decisions"},
    ManagementRow{"isv",               ChecklistStage::Briefing,     ChecklistKind::Brief,         "Review initial site visit findings and assign survey follow-up actions"},
    ManagementRow{"information",       ChecklistStage::Briefing,     ChecklistKind::Team,          "Agree information standards, document control and review responsibilities"},
    ManagementRow{"consultation",      ChecklistStage::Briefing,     ChecklistKind::Brief,         "Identify stakeholder consultations and applicable consent requirements"},
    ManagementRow{"strategies",        ChecklistStage::Briefing,     ChecklistKind::Brief,         "Agree sustainability, accessibility, operational and maintenance objectives"},
    ManagementRow{"brief_approval",    ChecklistStage::Briefing,     ChecklistKind::Brief,         "Record client acceptance of the brief and design programme"},
    ManagementRow{"concept_review",    ChecklistStage::Concept,      ChecklistKind::Concept,       "Review concept options with the client and record the preferred solution"},
    ManagementRow{"concept_cost",      ChecklistStage::Concept,      ChecklistKind::Concept,       "Check concept proposals against the cost plan and record departures from the brief"},
    ManagementRow{"early_strategies",  ChecklistStage::Concept,      ChecklistKind::Concept,       "Review fire, access, sustainability and planning principles with the design team"},
    ManagementRow{"concept_gate",      ChecklistStage::Concept,      ChecklistKind::Concept,       "Record concept review decisions and outstanding actions before coordination"},
    ManagementRow{"interfaces",        ChecklistStage::Coordination, ChecklistKind::Coordinated,   "Resolve architectural, structural and services interfaces and clashes"},
    ManagementRow{"coord_meeting",     ChecklistStage::Coordination, ChecklistKind::Meeting,       "Record coordination meeting decisions, owners and action deadlines"},
    ManagementRow{"change_control",    ChecklistStage::Coordination, ChecklistKind::Change,        "Log design changes, approvals and cost or programme consequences"},
    ManagementRow{"coord_gate",        ChecklistStage::Coordination, ChecklistKind::Coordinated,   "Review coordinated design, updated cost plan and unresolved risks"},
    ManagementRow{"consents",          ChecklistStage::Coordination, ChecklistKind::Coordinated,   "Confirm planning submission scope and track design-related consent conditions"},
    ManagementRow{"technical_review",  ChecklistStage::Technical,    ChecklistKind::Readiness,     "Review technical packages for completeness, coordination and applicable compliance requirements"},
    ManagementRow{"specialist_review", ChecklistStage::Technical,    ChecklistKind::Readiness,     "Check specialist design submissions and close review comments"},
    ManagementRow{"samples",           ChecklistStage::Technical,    ChecklistKind::Deliverable,   "Record material samples, mock-ups and client approval decisions"},
    ManagementRow{"design_risk",       ChecklistStage::Technical,    ChecklistKind::Readiness,     "Record residual design risks and communicate them to the delivery team"},
    ManagementRow{"release_gate",      ChecklistStage::Technical,    ChecklistKind::Readiness,     "Confirm package approval and information release before procurement or construction"},
    ManagementRow{"delivery_transfer", ChecklistStage::Technical,    ChecklistKind::AwardHandover, "Transfer agreed design scope, information and outstanding decisions to delivery"},
    ManagementRow{"site_reviews",      ChecklistStage::Construction, ChecklistKind::Meeting,       "Record site design reviews and actions arising from inspections"},
    ManagementRow{"site_changes",      ChecklistStage::Construction, ChecklistKind::Change,        "Record site change requests and their design, cost and programme implications"},
    ManagementRow{"commission_review", ChecklistStage::Construction, ChecklistKind::Readiness,     "Review commissioning evidence and resolve design-related performance issues"},
    ManagementRow{"handover_review",   ChecklistStage::Handover,     ChecklistKind::Handover,      "Check record drawings, safety information and operating instructions are complete"},
    ManagementRow{"training",          ChecklistStage::Handover,     ChecklistKind::Handover,      "Record client training, operational demonstrations and information acceptance"},
    ManagementRow{"aftercare",         ChecklistStage::Handover,     ChecklistKind::Handover,      "Agree aftercare contacts and track remaining design-related defects"},
    ManagementRow{"seasonal",          ChecklistStage::Use,          ChecklistKind::Handover,      "Review seasonal performance and any further commissioning actions"},
    ManagementRow{"lessons",           ChecklistStage::Use,          ChecklistKind::Handover,      "Record lessons learned and update operational information where required"},
};
// clang-format on

DesignRecord templateRecord(const QString& projectId, const QString& nameTail, DesignRecordKind kind, const char* title,
                            std::optional<DesignStage> stage, const QString& notes) {
    // `nameTail` brings its leading colon, so project P and ":design-management:route" hash
    // "corvane:P:design-management:route". Fields not set here keep the defaults of DesignRecord.
    DesignRecord record;
    record.id = designTemplateRecordId(QStringLiteral("corvane:") + projectId + nameTail);
    record.projectId = projectId;
    record.kind = kind;
    record.title = QString::fromUtf8(title);
    record.ribaStage = stage;
    record.notes = notes;
    return record;
}

// Uses the enumerator's integer as rank, so the order of DesignStage is the order of the
// checklist. A record without a stage ranks as the number of stages, which is past the last one
// while the enumerators count up from 0 without gaps.
int checklistStageRank(const DesignRecord& record) {
    return record.ribaStage ? int(*record.ribaStage) : int(allDesignStages().size());
}

} // namespace

// Returns 16 responsibilities, 22 deliverables, 32 management items and 2 tender records, 72 in
// all, the same on each call apart from the project id and the ids hashed from it. A row added to
// a table appears here and in missingDesignChecklistItems without further change.
QList<DesignRecord> designManagementTemplates(const QString& projectId) {
    QList<DesignRecord> records;
    for (const ResponsibilityRow& row : kResponsibilities) {
        records << templateRecord(projectId, QStringLiteral(":design-responsibility:") + QString::fromUtf8(row.key),
                                  DesignRecordKind::Team, row.title, row.stage, kDesignResponsibilityNotes);
    }
    // The keys come from the deliverables' own list, so the exception deliverableTemplate has for
    // unknown keys does not arise.
    for (const QString& key : designDeliverableKeys()) {
        records << deliverableTemplate(projectId, key);
    }
    for (const ManagementRow& row : kManagementItems) {
        records << templateRecord(projectId, QStringLiteral(":design-management:") + QString::fromUtf8(row.key), row.kind,
                                  row.title, row.stage, QString());
    }
    // The two tender records belong to no stage and so end up last, this one before the
    // clarifications.
    records << templateRecord(projectId, QStringLiteral(":design-management:tender-review"), DesignRecordKind::TenderReview,
                              "Review tender design scope, assumptions, exclusions and submission approval", std::nullopt,
                              QString());
    records << templateRecord(projectId, QStringLiteral(":design-management:clarifications"), DesignRecordKind::Clarification,
                              "Record tender clarifications, revised proposals and agreed design commitments", std::nullopt,
                              QString());
    // The sort has to be stable: records of one stage keep the order in which they were added,
    // responsibilities before deliverables before management items. Strategic has no
    // responsibility, so the list opens with "options", then "objectives", "feasibility" and
    // "route".
    std::stable_sort(records.begin(), records.end(), [](const DesignRecord& a, const DesignRecord& b) {
        return checklistStageRank(a) < checklistStageRank(b);
    });
    return records;
}

// Leaves out a checklist item when the register holds its id or a record of the same kind and
// title. The id still finds an item whose title was edited; the title finds one entered separately
// under another id. An empty register gives all 72 items.
QList<DesignRecord> missingDesignChecklistItems(const QString& projectId, const QList<DesignRecord>& current) {
    QSet<QString> ids;
    QSet<QString> kindTitles;
    for (const DesignRecord& record : current) {
        ids.insert(record.id);
        // Both sides are case-folded, so a Team record "COORDINATE ARCHITECTURAL DESIGN" covers
        // the template. The kind is part of the text because the same title in another register
        // does not count as present.
        kindTitles.insert(designRecordKindName(record.kind) + QLatin1Char(':') + record.title.toCaseFolded());
    }
    QList<DesignRecord> missing;
    for (const DesignRecord& item : designManagementTemplates(projectId)) {
        if (!ids.contains(item.id)
            && !kindTitles.contains(designRecordKindName(item.kind) + QLatin1Char(':') + item.title.toCaseFolded())) {
            missing << item;
        }
    }
    return missing;
}

// Works in two passes. The first turns each entry into a record and throws at the first one
// without a usable kind or title, so a bad entry yields no partial list; the second drops records
// already present. The order of the entries is kept, and no entries give an empty list.
QList<DesignRecord> companyDesignTemplateRecords(const QString& projectId, const QList<Json>& entries,
                                                 const QList<DesignRecord>& current) {
    QList<DesignRecord> made;
    for (const Json& entry : entries) {
        const std::optional<QString> kindName = json::text(json::member(entry, "kind"));
        std::optional<DesignRecordKind> kind;
        for (DesignRecordKind candidate : allDesignRecordKinds()) {
            if (kindName && designRecordKindName(candidate) == *kindName) {
                kind = candidate;
            }
        }
        // An absent kind name and an unknown one both leave `kind` empty and end here, since a
        // record cannot be filed without a register.
        if (!kind) {
            throw CompanyDesignTemplateError("A company template item names no design register section.");
        }
        const std::optional<QString> title = json::trimmedText(json::member(entry, "title"));
        if (!title) {
            throw CompanyDesignTemplateError("A company template item has no title.");
        }
        DesignRecord record;
        const QString key = json::text(json::member(entry, "key")).value_or(QString());
        // The key alone tells one entry from another within a project, so entries sharing a key
        // get one id and at most the first of them is kept. The project id in the name gives each
        // project its own records from the same template.
        record.id = designTemplateRecordId(QStringLiteral("corvane:") + projectId + QStringLiteral(":company-design:") + key);
        record.projectId = projectId;
        record.kind = *kind;
        record.title = *title;
        record.package = json::text(json::member(entry, "package")).value_or(QString());
        // The stage is optional, unlike kind and title: an absent or unknown name leaves the
        // record without one and raises no error.
        if (const std::optional<QString> stageName = json::text(json::member(entry, "riba_stage"))) {
            for (DesignStage stage : allDesignStages()) {
                if (designStageName(stage) == *stageName) {
                    record.ribaStage = stage;
                }
            }
        }
        made << record;
    }
    // The import compares titles exactly, letter case included.
    auto present = [](const QList<DesignRecord>& among, const DesignRecord& record) {
        return std::any_of(among.begin(), among.end(), [&](const DesignRecord& other) {
            return other.id == record.id || (other.kind == record.kind && other.title == record.title);
        });
    };
    QList<DesignRecord> missing;
    for (const DesignRecord& record : made) {
        // `missing` is searched too, so repeats inside the entries are dropped as well. Of two
        // Brief entries titled "Room data" the second goes, while one titled "Room Data" stays if
        // its key differs.
        if (!present(current, record) && !present(missing, record)) {
            missing << record;
        }
    }
    return missing;
}

// Writes the five members companyDesignTemplateRecords reads, using the same kind and stage names
// it looks up. Other fields, such as the notes, are not carried over.
QList<Json> companyDesignTemplateEntries(const QList<DesignRecord>& records) {
    QList<Json> entries;
    for (const DesignRecord& record : records) {
        Json entry = Json::object();
        // The source record's id becomes the key, and the import hashes it again with the target
        // project. Imported records therefore have ids of their own, and a repeated import
        // computes the same ids. Taken back into the source project, an entry is recognised there
        // by kind and title, not by the source record's id.
        entry["key"] = json::fromText(record.id);
        entry["title"] = json::fromText(record.title);
        entry["kind"] = json::fromText(designRecordKindName(record.kind));
        entry["package"] = json::fromText(record.package);
        // An unset stage is written as null instead of being left out, so each entry has the same
        // members.
        entry["riba_stage"] = record.ribaStage ? json::fromText(designStageName(*record.ribaStage)) : Json(nullptr);
        entries << entry;
    }
    return entries;
}

} // namespace corvane::design
