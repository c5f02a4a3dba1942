/*
 * Saves changes that touch several places with no shared transaction: stored files, the defects
 * workflow record and the project's status. Each save runs its steps in order with the status
 * last, keeps the first failure, undoes the earlier steps where it can and then rethrows that
 * failure. Errors during the undo are dropped, so the caller sees the original cause, which the
 * last function turns into text.
 */
#include "features/dashboard/data/status_change/status_change_writes.h"

#include "core/json/json.h"
#include "core/time/clock.h"
#include "features/delay_logs/data/project_event_correspondence_repository.h"
#include "features/dashboard/domain/status_change/defects_workflow_change.h"
#include "features/projects/data/defects_workflow_storage.h"
#include "features/projects/data/project_write_errors.h"
#include "features/projects/data/projects_repository.h"

namespace corvane::dashboard {

namespace {

// Written by the undo when no workflow was stored before: the record then holds a default state
// and is not removed.
QString statusChangeBlankWorkflowText() {
    return json::dump(projects::DefectsWorkflowState().toJson());
}

} // namespace

QCoro::Task<void> saveProjectStatusChange(std::shared_ptr<projects::ProjectsRepository> repository, QString projectId,
                                          projects::ProjectStatus status,
                                          std::optional<CompletionEvidenceSelection> selection) {
    const delay_logs::ProjectEventCorrespondenceRepository store;
    std::optional<QString> uploadedPath;
    // Kept apart from `workflowAsRead`, whose empty value can also mean that nothing was stored.
    // Without the flag, an upload followed by a failed read would make the undo overwrite a stored
    // workflow with a blank one.
    bool workflowRead = false;
    std::optional<QString> workflowAsRead;
    // C++ allows no co_await inside a catch handler, so the exception is held here and the undo
    // runs after the handler has ended.
    std::exception_ptr failure;
    try {
        if (selection && selection->hasDocument()) {
            const QString segment = QString::fromLatin1(delay_logs::kCompletionEvidenceSegment);
            // The upload comes first because the evidence record needs the path it returns.
            uploadedPath = co_await store.uploadPdf(*selection->bytes, segment, *selection->fileName, projectId);
            workflowAsRead = co_await projects::loadDefectsWorkflowJson(projectId);
            workflowRead = true;
            const projects::DefectsWorkflowState workflow = projects::defectsWorkflowStateFromJson(workflowAsRead);
            const DateTime now = Clock::instance().now();
            const projects::ProjectCompletionEvidence record = completionEvidenceRecord(*selection, *uploadedPath, now);
            const QString document = json::dump(withCompletionEvidence(workflow, record, now).toJson());
            co_await projects::saveDefectsWorkflowJson(projectId, document);
        }
        // Reached only once any evidence is stored, so a failed upload or workflow save leaves the
        // status untouched. Without a document this is the only write, and there is nothing to
        // undo.
        co_await repository->updateStatus(projectId, status);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        co_return;
    }
    if (uploadedPath) {
        // The file and the workflow are undone in separate try blocks, so a failed delete does not
        // stop the workflow from being put back.
        try {
            const QStringList paths{*uploadedPath};
            co_await store.deleteFiles(paths);
        } catch (...) {
        }
        if (workflowRead) {
            try {
                // The text goes back exactly as it was read, not parsed and written anew.
                const QString earlier = workflowAsRead.value_or(statusChangeBlankWorkflowText());
                co_await projects::saveDefectsWorkflowJson(projectId, earlier);
            } catch (...) {
            }
        }
    }
    std::rethrow_exception(failure);
}

QCoro::Task<void> saveDefectsWorkflowChange(std::shared_ptr<projects::ProjectsRepository> repository, QString projectId,
                                            projects::DefectsWorkflowState previous,
                                            projects::DefectsWorkflowState result) {
    const QStringList added = addedHandoverPaths(previous, result);
    bool resultSaved = false;
    std::exception_ptr failure;
    try {
        const QString document = json::dump(result.toJson());
        co_await projects::saveDefectsWorkflowJson(projectId, document);
        // Set only after the save has returned, so a failure seen with this flag on came from the
        // status update. If the save itself fails and no files were added, the undo is skipped.
        resultSaved = true;
        // Other stages change the workflow record alone and leave the project's status as it is.
        if (result.stage == projects::DefectsWorkflowStage::Completed) {
            co_await repository->updateStatus(projectId, projects::ProjectStatus::Completed);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        co_return;
    }
    if (!added.isEmpty() || resultSaved) {
        try {
            const delay_logs::ProjectEventCorrespondenceRepository store;
            co_await store.deleteFiles(added);
            const QString earlier = json::dump(previous.toJson());
            co_await projects::saveDefectsWorkflowJson(projectId, earlier);
        } catch (...) {
        }
    }
    std::rethrow_exception(failure);
}

QString statusChangeErrorText(std::exception_ptr failure) {
    try {
        // Rethrowing is the way to get at the type of a held exception. `failure` must not be
        // null, since rethrowing a null pointer is undefined. The completion refusal is matched
        // first so that its own message is used.
        std::rethrow_exception(failure);
    } catch (const projects::ProjectCompletionException& refusal) {
        return refusal.message();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

} // namespace corvane::dashboard
