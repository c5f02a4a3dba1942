#pragma once

#include "features/permissions/domain/workspace_member.h"
#include "features/projects/data/project_write_errors.h"
#include "features/projects/data/project_write_payloads.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace corvane::backend {
class ClientCore;
class SupabaseClient;
class TableQuery;
}

namespace corvane::projects {

// The register as read from the rows of its query: tender rows dropped, this device's details
// applied, statuses aligned to the start date, archived projects dropped, in register order.
// `aligned` holds every project (archived ones too) whose status the start date changed.
struct RegisterRead {
    QList<Project> projects;
    QList<Project> aligned;
};
RegisterRead readRegisterRows(const Json& rows);

// True while the project last handed out by the repository came from this device's copy (the
// backend could not be reached), so a page can say it shows the copy.
bool isProjectFromDeviceCopy(const QString& projectId);

// The one gateway to the projects table. Every delivery project it hands out has this device's
// stored details applied and its status aligned to its start date. Holds only the client's
// connection, so a call still running when the client goes finishes on it.
class ProjectsRepository {
public:
    explicit ProjectsRepository(backend::SupabaseClient& client);

    // --- reading ---
    // The row of that id whatever its visibility or archive state; 12 s. Never stores the
    // aligned status. Each row read is kept on the device; when the backend cannot be reached the
    // kept row stands in (the error only when there is none). The register likewise.
    QCoro::Task<Project> getProject(QString projectId) const;
    // The workspace's delivery register, sorted; a planned project past its start is saved as
    // active once per run in the background.
    QCoro::Task<QList<Project>> listProjects(QString workspaceId) const;
    // The workspace's tender planning projects, newest first, as stored.
    QCoro::Task<QList<Project>> listPreconstructionProjects(QString workspaceId) const;
    // The workspace of the newest project the signed-in user may read.
    QCoro::Task<std::optional<QString>> firstVisibleProjectWorkspaceId() const;

    // --- writing ---
    // Inserts the project under the request's id (a retry that finds its earlier insert landed
    // goes on with that row), falling back to the minimal columns on a lagging backend.
    QCoro::Task<Project> createProject(ProjectCreateRequest request) const;
    // An update that changes no row (the row rules hide it, or it is gone) throws
    // ProjectPermissionError with projectUpdateRefusedText(); nothing is stored on the device then.
    QCoro::Task<void> updateProject(Project project, ProjectChanges changes) const;
    // Through the status procedure (or a plain update where the backend has none), verified
    // against the answer. Throws ProjectCompletionException when completion is refused and
    // ProjectStateError when the answer does not confirm the status.
    QCoro::Task<void> updateStatus(QString projectId, ProjectStatus status) const;
    // Fails like updateProject when no row changed.
    QCoro::Task<void> updateCurrentValuation(QString projectId, std::optional<ProjectNumber> value) const;
    // The dates a programme gives the project: its start on site and forecast handover. The
    // proposed handover is the contract's date and is left as the project holds it.
    QCoro::Task<Project> updateProgrammeDates(Project project, std::optional<DateTime> forecastHandoverDate,
                                              std::optional<DateTime> projectStartDate) const;
    QCoro::Task<Project> updateSiteManager(Project project, std::optional<QString> name, std::optional<QString> phone,
                                           std::optional<QString> email) const;
    QCoro::Task<Project> updateProjectManager(Project project, std::optional<QString> name, std::optional<QString> phone,
                                              std::optional<QString> email) const;
    QCoro::Task<Project> updateQuantitySurveyor(Project project, std::optional<QString> name,
                                                std::optional<QString> phone, std::optional<QString> email) const;
    // Only active company admins and managers delete projects: anyone else (no member row
    // included) is refused before any request, and a delete that removes no row fails the same
    // way. Throws ProjectPermissionError.
    QCoro::Task<void> deleteProject(QString projectId, std::optional<permissions::WorkspaceMember> currentMember) const;
    // Sets only archived_at (now, UTC): the project leaves the register but stays readable by id.
    // Backend errors reach the caller unchanged.
    QCoro::Task<void> archiveProject(QString projectId) const;

    // --- completion on the client's verbal sign-off ---
    // Records the sign-off and completes the project in one call (12 s), the texts trimmed. A
    // retry with the same `requestId` records nothing twice. Refusals (23514, 22023, 42501) throw
    // ProjectCompletionException with the server's message; an answer that is not this project
    // completed throws ProjectStateError; anything else propagates.
    QCoro::Task<void> completeWithVerbalClientSignoff(QString clientName, QString clientComment, QString projectId,
                                                      QString requestId) const;
    // The 20 newest sign-offs of the project (no time last), each row as it came; 12 s.
    QCoro::Task<QList<Json>> listCompletionSignoffs(QString projectId) const;

    // The register order: status order, then client name and project name ignoring case.
    static void sortForRegister(QList<Project>& projects);
    // The status keys ("id:active") of automatic saves started in this run.
    static QSet<QString>& automaticStatusUpdatesInFlight();

private:
    QCoro::Task<Project> finishCreate(Json row, ProjectCreateRequest request, ProjectWriteColumns written) const;
    QCoro::Task<std::optional<Json>> readBackEarlierInsert(const ProjectCreateRequest& request) const;
    QCoro::Task<void> ensureCurrentUserProjectAccess(Project project) const;
    QCoro::Task<Json> runStatusProcedure(QString projectId, QString storedText) const;
    QCoro::Task<Project> updateAssignedTeam(QString projectId, Json columns) const;
    void startAutomaticStatusSave(const Project& project) const;
    backend::TableQuery table(const QString& name) const;
    backend::TableQuery procedure(const QString& name, Json arguments) const;

    std::shared_ptr<backend::ClientCore> m_core;
    // Only for who is signed in; null once the client has gone.
    QPointer<backend::SupabaseClient> m_client;
};

// The text that says who may delete projects.
QString projectDeleteRuleText();
// The text of an update that changed no row.
QString projectUpdateRefusedText();

} // namespace corvane::projects
