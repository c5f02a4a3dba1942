#pragma once

// The suggested design deliverables of a project's register, one per key.

#include "features/design/domain/design_record.h"

#include <QString>
#include <QStringList>

namespace corvane::design {

// The notes of the deliverables.
extern const QString kDesignDeliverableNotes;

// The deliverable keys in checklist order.
QStringList designDeliverableKeys();

// The deliverable of `key` for the project, as a fresh unsaved record. Throws
// std::invalid_argument for a key that is no deliverable.
DesignRecord deliverableTemplate(const QString& projectId, const QString& key);

// The register's stable id for a template name ("corvane:" + project id + ":design-...:" + key):
// a name-based UUID in the URL namespace, lower-case and hyphenated.
QString designTemplateRecordId(const QString& name);

} // namespace corvane::design
