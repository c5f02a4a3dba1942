#pragma once

#include "features/permissions/domain/workspace_member.h"
#include "features/projects/domain/defects_workflow_state.h"
#include "features/projects/domain/project_status.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <stdexcept>

namespace corvane {
class ProviderContainer;
}

// What the site app's project hub writes: a project's status, its deletion and its defects stage,
// each followed by the refresh of the sources that show it. Every function throws what failed;
// nothing is refreshed after a failure.
namespace corvane::mobile {

// The delete was refused before anything was sent.
class MobileProjectDeleteRefused : public std::runtime_error {
public:
    explicit MobileProjectDeleteRefused(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// The stored defects document could not be read, so a save would not know its handover documents.
class MobileDefectsDocumentUnreadable : public std::runtime_error {
public:
    MobileDefectsDocumentUnreadable() : std::runtime_error("The stored defects document could not be read.") {}
};

// The status procedure, then the projects and the project refreshed.
QCoro::Task<void> updateMobileProjectStatus(ProviderContainer& container, QString projectId, projects::ProjectStatus status);

// Refused ("Sync pending project updates first.") while this device still holds queued writes of
// the project; otherwise the delete (the repository checks the member), then the project lists
// refreshed. Nothing on the device is removed.
QCoro::Task<void> deleteMobileProject(ProviderContainer& container, QString projectId,
                                      std::optional<permissions::WorkspaceMember> member);

// The chosen stage and date written over the stored document (its handover documents kept, so
// a sheet opened before the document loaded loses none); a completed stage also completes the
// project. Then the workflow, the projects and the project refreshed. The state saved.
QCoro::Task<projects::DefectsWorkflowState> saveMobileDefectsStage(ProviderContainer& container, QString projectId,
                                                                   projects::DefectsWorkflowState chosen);

} // namespace corvane::mobile
