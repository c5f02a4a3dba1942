#pragma once

// What a save derives from the form's entries.

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/projects/domain/project.h"
#include "features/projects/domain/project_contract_settings.h"
#include "features/projects/presentation/project_form_controller.h"

#include <QString>

#include <optional>

namespace corvane::projects {

struct ProjectFormSaveValues {
    std::optional<ProjectNumber> contractValue;
    std::optional<ProjectNumber> originalTenderSum;
    std::optional<ProjectNumber> retentionPercentage;
    std::optional<qint64> defectsLiabilityMonths;
    // The chosen status aligned to the start date: a planned project that has started is active.
    ProjectStatus status = ProjectStatus::Planned;
    QString purchaseOrderReference;
    ProjectContractSettings contractSettings;
};

ProjectFormSaveValues projectFormSaveValues(const ProjectFormController& form);

// The five setup texts by their labels (blank as ""), then the tender, follow-up and last-contact
// dates as local ISO-8601 text or null.
Json projectFormSetupDetails(const ProjectFormController& form);

// The notes a lead made from the form carries: the notes, job number, client address, proposed
// handover and retention, each only when given, one a line.
QString projectFormLeadNotes(const ProjectFormController& form);

// The picked day at local midnight, or none.
std::optional<DateTime> projectFormDateTime(const ProjectFormController& form, ProjectFormDate which);

} // namespace corvane::projects
