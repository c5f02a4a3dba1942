#pragma once

// The suggested design management checklist of a new register (responsibilities, deliverables,
// management items by stage, then the tender reviews), and a company's own saved checklist turned
// into the project's records and back.

#include "features/design/domain/design_record.h"

#include "core/json/json.h"

#include <QList>
#include <QString>

#include <stdexcept>

namespace corvane::design {

// The 72 template records of the project, fresh on every call, grouped by stage (0 to 7, then
// the records without a stage); within a stage responsibilities, then deliverables, then
// management items, each in its table's order.
QList<DesignRecord> designManagementTemplates(const QString& projectId);

// The checklist items the project does not have yet, in checklist order: an item is present when
// a current record has its id, or its kind and its title ignoring letter case.
QList<DesignRecord> missingDesignChecklistItems(const QString& projectId, const QList<DesignRecord>& current);

// The notes of the responsibilities.
extern const QString kDesignResponsibilityNotes;

// A company checklist entry that cannot become a design record (a kind that is none of the names,
// no title); the whole import fails with it.
class CompanyDesignTemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The company checklist entries (maps with `key`, `title`, `kind`, `package`, `riba_stage`) as
// the project's records, leaving out those present among `current` (the same id, or exactly the
// same title and kind) and a repeated key's later entries. Throws CompanyDesignTemplateError.
QList<DesignRecord> companyDesignTemplateRecords(const QString& projectId, const QList<Json>& entries,
                                                 const QList<DesignRecord>& current);

// The project's records as the entries a company checklist saves: `key` (the record's id),
// `title`, `kind`, `package` and `riba_stage` (name, or null).
QList<Json> companyDesignTemplateEntries(const QList<DesignRecord>& records);

} // namespace corvane::design
