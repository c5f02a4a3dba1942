#pragma once

#include "features/preconstruction/domain/tender_record.h"
#include "features/projects/domain/project.h"

#include <QString>

#include <optional>

namespace corvane::projects {

// The project a tender's site visit, labour model and programme are kept under: its own planning
// project id, else the id derived from the tender; its workspace, else the active one.
Project tenderPlanningProject(const preconstruction::TenderRecord& tender,
                              const std::optional<QString>& activeWorkspaceId);

} // namespace corvane::projects
