#pragma once

#include "features/projects/presentation/project_form_sheet.h"

#include <optional>

namespace corvane::projects {

// What the pipeline path already wrote; kept for the form's lifetime so a retry skips them.
struct ProjectPipelineIds {
    std::optional<QString> leadId;
    std::optional<QString> tenderId;
    std::optional<QString> planningProjectId;
};

inline const QString kPipelineRetryText =
    QStringLiteral("Could not finish saving. Your entries are still here. Try again.");

// Writes the lead, then (past the lead stage) the tender and its planning project's details, the
// submitted status and the journal entries; closes the form with its message, or shows the retry
// message and keeps the form open.
QCoro::Task<void> savePipelineProject(ProviderContainer& container, QPointer<ProjectFormSheet> sheet,
                                      std::shared_ptr<ProjectPipelineIds> ids);

} // namespace corvane::projects
