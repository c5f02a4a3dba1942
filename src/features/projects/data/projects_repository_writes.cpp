/*
 * Writes projects to the backend: create, update, status, valuation, programme dates, team
 * contacts, delete and archive. Creates and updates first send the full set of columns and fall
 * back to a minimal set when the error text suggests an older schema; the set that was accepted is
 * then passed on when the project's stored details are saved. Status changes go through a server
 * procedure, with a direct table write when that procedure is missing. Failures are often kept as
 * an exception_ptr and handled after the catch block, because C++ does not allow co_await inside a
 * handler. Several writes ask for the changed rows back and treat an empty answer as a refusal.
 */
#include "features/projects/data/projects_repository.h"

#include "core/backend/backend_error.h"
#include "core/backend/supabase_client.h"
#include "core/time/clock.h"
#include "features/permissions/domain/roles.h"
#include "features/projects/data/project_detail_overrides.h"
#include "features/projects/data/project_write_values.h"

#include <QUuid>

namespace corvane::projects {
namespace {

const QString kProjectsTable = QStringLiteral("projects");
const QString kId = QStringLiteral("id");

// Rethrows the stored exception to find its type again. An exception that is neither a
// BackendError nor a std::exception gives a null string, so the text checks built on this have
// nothing to match.
QString errorText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const backend::BackendError& error) {
        return error.text();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return {};
    }
}

// Copies the error into the caller's holder and returns a pointer into it, so the pointer is valid
// only while that holder lives and is not reassigned. Any other kind of exception gives nullptr
// and leaves the holder empty.
const backend::BackendError* backendErrorOf(std::exception_ptr failure, std::optional<backend::BackendError>& holder) {
    try {
        std::rethrow_exception(failure);
    } catch (const backend::BackendError& error) {
        holder.emplace(error);
        return &*holder;
    } catch (...) {
        return nullptr;
    }
}

bool isDuplicateKey(std::exception_ptr failure) {
    std::optional<backend::BackendError> holder;
    const backend::BackendError* error = backendErrorOf(failure, holder);
    return error && error->code() == QLatin1String("23505");
}

// Decides from the error's text, not its code, whether a retry with the minimal columns is worth
// trying. Either a missing optional column or an unsupported status value is enough.
bool looksLikeLaggingSchema(std::exception_ptr failure) {
    const QString text = errorText(failure);
    return looksLikeMissingOptionalProjectColumns(text) || looksLikeUnsupportedProjectStatus(text);
}

// Text that tidies away to nothing becomes an explicit JSON null, so the column is cleared and not
// left as it was.
Json tidyTextJson(const std::optional<QString>& text) {
    const std::optional<QString> tidy = tidyText(text);
    return tidy ? json::fromText(*tidy) : Json(nullptr);
}

// Sends the date part only; a missing date becomes JSON null, which clears the column.
Json dateColumn(const std::optional<DateTime>& value) {
    const std::optional<QString> day = isoDatePart(value);
    return day ? json::fromText(*day) : Json(nullptr);
}

// Serves both routes of updateStatus, so the procedure's answer and the directly written row must
// each carry id and status. Only the answer's status is trimmed; storedText is compared as given.
void verifyStatusUpdate(const Json& answer, const QString& projectId, const QString& storedText) {
    const bool confirmed = answer.is_object() && json::text(json::member(answer, "id")) == projectId &&
                           json::text(json::member(answer, "status")).value_or(QString()).trimmed() == storedText;
    if (!confirmed) {
        throw ProjectStateError(QStringLiteral("The project status was not saved. Please refresh and try again."));
    }
}

// The row rules hide a project this user may not write (or one since deleted): the update then
// matches no row and must not read as saved.
void verifyRowChanged(const Json& changed) {
    if (!changed.is_array() || changed.empty()) {
        throw ProjectPermissionError(projectUpdateRefusedText());
    }
}

// Builds the three contact columns from a prefix: "site_manager" gives site_manager_name,
// site_manager_phone and site_manager_email. All three are present every time, so a contact value
// the caller leaves out is cleared in the row.
Json teamColumns(const char* prefix, const std::optional<QString>& name, const std::optional<QString>& phone,
                 const std::optional<QString>& email) {
    const std::string base(prefix);
    Json columns = Json::object();
    columns[base + "_name"] = tidyTextJson(name);
    columns[base + "_phone"] = tidyTextJson(phone);
    columns[base + "_email"] = tidyTextJson(email);
    return columns;
}

} // namespace

// Names both possible causes because an update that matches no row does not tell them apart.
QString projectUpdateRefusedText() {
    return QStringLiteral("The project was not saved: it no longer exists or you may not edit it.");
}

// Used both for the check made before a delete is sent and for a delete that removed nothing, so
// the user reads the same rule in either case.
QString projectDeleteRuleText() {
    return QStringLiteral("Only company admins and managers can delete projects.");
}

// Inserts the project in at most two passes, full columns and then minimal ones, and finishes with
// the row that landed. For example, a full insert refused for an unknown optional column leads to
// the minimal insert, and finishCreate is then told that only the minimal columns were written.
QCoro::Task<Project> ProjectsRepository::createProject(ProjectCreateRequest request) const {
    // The id is settled before the first insert, so both passes use the same one. A caller that
    // repeats a request with its own id can then be recognised by the duplicate key instead of
    // creating a second project.
    if (request.id.isEmpty()) {
        request.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    }
    static constexpr bool kMinimalAttempts[] = {false, true};
    for (const bool minimal : kMinimalAttempts) {
        const Json payload = projectInsertPayload(request, minimal);
        const ProjectWriteColumns written = minimal ? ProjectWriteColumns::Minimal : ProjectWriteColumns::Full;
        std::exception_ptr failure;
        Json row;
        try {
            row = co_await table(kProjectsTable).insert(payload).select().single().execute();
        } catch (...) {
            failure = std::current_exception();
        }
        if (!failure) {
            co_return co_await finishCreate(row, request, written);
        }
        if (isDuplicateKey(failure)) {
            // An earlier attempt with this id landed (its answer was lost): go on with its row.
            // The duplicate check comes after the column and status checks, so that attempt had
            // the same columns as this one.
            const std::optional<Json> earlier = co_await readBackEarlierInsert(request);
            // The key is taken but the row is not visible or belongs to another workspace, so the
            // duplicate error itself goes to the caller.
            if (!earlier) {
                std::rethrow_exception(failure);
            }
            co_return co_await finishCreate(*earlier, request, written);
        }
        // On the minimal pass the first test is already true, so every failure still left is
        // rethrown. Only a schema failure on the full pass goes round the loop again.
        if (minimal || !looksLikeLaggingSchema(failure)) {
            std::rethrow_exception(failure);
        }
    }
    // Not reached: the first pass returns, throws or continues, and the second can only return or
    // throw.
    throw std::logic_error("unreachable");
}

QCoro::Task<std::optional<Json>> ProjectsRepository::readBackEarlierInsert(const ProjectCreateRequest& request) const {
    // Both values are copied before the first suspension, so nothing is read through the reference
    // after the coroutine resumes.
    const QString id = request.id;
    const QString workspaceId = request.workspaceId;
    const Json row = co_await table(kProjectsTable).select().eq(kId, id).maybeSingle().execute();
    // Someone else's project under the same id is no earlier attempt of ours.
    if (!row.is_object() || json::text(json::member(row, "workspace_id")) != workspaceId) {
        co_return std::nullopt;
    }
    co_return row;
}

// Shared ending for a fresh insert and for one found by its duplicate key. The details are saved
// before they are applied, so the returned project can reflect what this create stored. The
// written argument says which column set the table accepted.
QCoro::Task<Project> ProjectsRepository::finishCreate(Json row, ProjectCreateRequest request, ProjectWriteColumns written) const {
    const Project project = Project::fromJson(row);
    co_await ensureCurrentUserProjectAccess(project);
    const ProjectStoredDetails details = storedDetailsOfCreate(request);
    co_await trySaveStoredProjectDetails(project.id, details, written);
    co_return applyStoredProjectDetails(project);
}

// Best effort: any exception is swallowed at the end, so a failure here does not make a project
// that is already inserted look like a failed create.
QCoro::Task<void> ProjectsRepository::ensureCurrentUserProjectAccess(Project project) const {
    try {
        // Gone after the insert (signed out meanwhile): nobody is left to give the access to.
        if (!m_client) {
            co_return;
        }
        const std::optional<backend::AuthUser> user = m_client->auth().currentUser();
        if (!user) {
            co_return;
        }
        const QString workspaceId = project.workspaceId.value_or(QString());
        // If the user has several memberships in the workspace that are not removed, the most
        // recently created one decides the roles.
        backend::OrderOptions newestFirst;
        newestFirst.ascending = false;
        const Json rows = co_await table(QStringLiteral("workspace_members"))
                              .select()
                              .eq(QStringLiteral("workspace_id"), workspaceId)
                              .eq(QStringLiteral("user_id"), user->id)
                              .neq(QStringLiteral("status"), QStringLiteral("removed"))
                              .order(QStringLiteral("created_at"), newestFirst)
                              .limit(1)
                              .execute();
        std::optional<permissions::WorkspaceMember> member;
        if (rows.is_array() && !rows.empty()) {
            member = permissions::WorkspaceMember::fromJson(rows.front());
        }
        const permissions::CompanyRole companyRole = member ? member->companyRole : permissions::CompanyRole::Manager;
        const permissions::AccessRole accessRole = member ? member->accessRole : permissions::AccessRole::ProjectManager;
        // Every company role except User counts as managing. A User member gets the scope
        // assigned_user and cannot assign others; a manager, or a creator with no membership row,
        // gets primary_manager and can.
        const bool manages = companyRole != permissions::CompanyRole::User;
        Json access = Json::object();
        access["project_id"] = json::fromText(project.id);
        access["workspace_id"] = json::fromText(workspaceId);
        if (member) {
            access["member_id"] = json::fromText(member->id);
        }
        access["user_id"] = json::fromText(user->id);
        access["assignment_role"] = json::fromText(permissions::databaseValue(accessRole));
        access["assignment_company_role"] = json::fromText(permissions::databaseValue(companyRole));
        access["assignment_scope"] = manages ? "primary_manager" : "assigned_user";
        for (const char* right : {"can_view", "can_edit", "can_view_commercial", "can_update_programme",
                                  "can_manage_variations", "can_manage_delays"}) {
            access[right] = true;
        }
        access["can_assign_users"] = manages;
        access["can_generate_reports"] = true;
        access["can_send_client_links"] = true;
        // If the upsert meets an existing access row, this null also lifts an earlier revocation.
        access["revoked_at"] = nullptr;
        backend::UpsertOptions conflict;
        // The conflict columns must be ones the payload fills: member_id is sent only when a
        // membership was found, so without one the row is matched by user_id.
        conflict.onConflict = member ? QStringLiteral("project_id,member_id") : QStringLiteral("project_id,user_id");
        co_await table(QStringLiteral("project_assignments")).upsert(access, conflict).execute();
    } catch (...) {
        // The backend writes the creator's access row itself; this one only refreshes it.
    }
}

// Updates the row with the full columns, retries once with the minimal ones if the schema seems
// older, then saves the details. The defects period is worked out once, so both payloads agree on
// it.
QCoro::Task<void> ProjectsRepository::updateProject(Project project, ProjectChanges changes) const {
    const DefectsPeriod defects = effectiveDefectsPeriod(project, changes);
    const Json full = projectUpdatePayload(project, changes, defects, false);
    const ProjectStatus status = changes.status.value_or(project.status);
    ProjectWriteColumns written = ProjectWriteColumns::Full;
    std::exception_ptr failure;
    Json changed;
    try {
        // Selecting the id makes the update return the rows it changed, which verifyRowChanged
        // needs to notice that none matched.
        changed = co_await table(kProjectsTable).update(full).eq(kId, project.id).select(kId).execute();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (!looksLikeLaggingSchema(failure)) {
            std::rethrow_exception(failure);
        }
        const Json minimal = projectUpdatePayload(project, changes, defects, true);
        // This second attempt is not caught, so its failure goes straight to the caller and no
        // details are saved.
        changed = co_await table(kProjectsTable).update(minimal).eq(kId, project.id).select(kId).execute();
        written = ProjectWriteColumns::Minimal;
    }
    // Must come before the details are saved; otherwise a refused update would still change them.
    verifyRowChanged(changed);
    // Built from the full payload even after a minimal write, so values left out of the table can
    // still be kept in the stored details.
    const ProjectStoredDetails details = storedDetailsOfUpdate(full, status);
    co_await trySaveStoredProjectDetails(project.id, details, written);
}

QCoro::Task<Json> ProjectsRepository::runStatusProcedure(QString projectId, QString storedText) const {
    Json arguments = Json::object();
    arguments["p_project_id"] = json::fromText(projectId);
    arguments["p_status"] = json::fromText(storedText);
    co_return co_await procedure(QStringLiteral("update_project_status"), arguments).execute();
}

// Tries the procedure first and checks its answer. A failure ends in one of three ways: a
// completion refusal becomes a ProjectCompletionException, a missing procedure leads to a direct
// write, and anything else is rethrown.
QCoro::Task<void> ProjectsRepository::updateStatus(QString projectId, ProjectStatus status) const {
    const QString storedText = projectStatusStoredText(status);
    std::exception_ptr failure;
    Json answer;
    try {
        answer = co_await runStatusProcedure(projectId, storedText);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        verifyStatusUpdate(answer, projectId, storedText);
        co_return;
    }
    std::optional<backend::BackendError> holder;
    const backend::BackendError* error = backendErrorOf(failure, holder);
    // Only a change to Completed is treated this way; the same code for another status goes on to
    // the next test.
    if (status == ProjectStatus::Completed && error && error->code() == QLatin1String("23514")) {
        throw ProjectCompletionException(error->message());
    }
    // The direct write is only for a missing procedure. Falling back on other errors would write a
    // status the server had just refused.
    if (!looksLikeMissingStatusUpdateRpc(errorText(failure))) {
        std::rethrow_exception(failure);
    }
    // A backend without the procedure: write the status and its change time directly.
    Json columns = Json::object();
    columns["status"] = json::fromText(storedText);
    columns["status_changed_at"] = json::fromText(Clock::instance().nowUtc().toUtcIsoString());
    const Json row =
        co_await table(kProjectsTable).update(columns).eq(kId, projectId).select(QStringLiteral("id,status")).single().execute();
    verifyStatusUpdate(row, projectId, storedText);
}

QCoro::Task<void> ProjectsRepository::updateCurrentValuation(QString projectId, std::optional<ProjectNumber> value) const {
    Json columns = Json::object();
    columns["current_valuation"] = numberJson(value);
    const Json changed = co_await table(kProjectsTable).update(columns).eq(kId, projectId).select(kId).execute();
    verifyRowChanged(changed);
}

// Writes both dates each time, so passing none for one of them clears it. The same values are then
// patched into the stored details before those are applied to the returned row.
QCoro::Task<Project> ProjectsRepository::updateProgrammeDates(Project project, std::optional<DateTime> forecastHandoverDate,
                                                              std::optional<DateTime> projectStartDate) const {
    Json dates = Json::object();
    dates["project_start_date"] = dateColumn(projectStartDate);
    dates["forecast_handover_date"] = dateColumn(forecastHandoverDate);
    const Json row = co_await table(kProjectsTable).update(dates).eq(kId, project.id).select().single().execute();
    // Older stored dates must not win over the ones just written, nor over the contract's date as
    // the row holds it.
    Json stored = dates;
    // When the row has no such key, the patch leaves it out, so no null is sent in its place.
    if (row.is_object() && row.contains("proposed_handover_date")) {
        stored["proposed_handover_date"] = row["proposed_handover_date"];
    }
    co_await patchStoredProjectDetails(project.id, stored);
    co_return applyStoredProjectDetails(Project::fromJson(row));
}

// Common path of the three team updates: writes the given columns and returns the project from the
// updated row with its stored details applied.
QCoro::Task<Project> ProjectsRepository::updateAssignedTeam(QString projectId, Json columns) const {
    const Json row = co_await table(kProjectsTable).update(columns).eq(kId, projectId).select().single().execute();
    co_return applyStoredProjectDetails(Project::fromJson(row));
}

QCoro::Task<Project> ProjectsRepository::updateSiteManager(Project project, std::optional<QString> name,
                                                           std::optional<QString> phone, std::optional<QString> email) const {
    const Json columns = teamColumns("site_manager", name, phone, email);
    co_return co_await updateAssignedTeam(project.id, columns);
}

QCoro::Task<Project> ProjectsRepository::updateProjectManager(Project project, std::optional<QString> name,
                                                              std::optional<QString> phone, std::optional<QString> email) const {
    const Json columns = teamColumns("project_manager", name, phone, email);
    co_return co_await updateAssignedTeam(project.id, columns);
}

QCoro::Task<Project> ProjectsRepository::updateQuantitySurveyor(Project project, std::optional<QString> name,
                                                                std::optional<QString> phone, std::optional<QString> email) const {
    const Json columns = teamColumns("quantity_surveyor", name, phone, email);
    co_return co_await updateAssignedTeam(project.id, columns);
}

// A missing, inactive or non-manager member is turned away before any request is sent. The
// server's own rules still apply to the delete that follows.
QCoro::Task<void> ProjectsRepository::deleteProject(QString projectId, std::optional<permissions::WorkspaceMember> currentMember) const {
    if (!currentMember || !currentMember->isActive() || !currentMember->isManager()) {
        throw ProjectPermissionError(projectDeleteRuleText());
    }
    const Json removed = co_await table(kProjectsTable).remove().eq(kId, projectId).select(kId).execute();
    // The row rules hide what this member may not delete: nothing removed is no success.
    if (!removed.is_array() || removed.empty()) {
        throw ProjectPermissionError(projectDeleteRuleText());
    }
}

// Keeps the row and only stamps archived_at with the current UTC time; archiving again replaces
// the earlier stamp.
QCoro::Task<void> ProjectsRepository::archiveProject(QString projectId) const {
    Json columns = Json::object();
    columns["archived_at"] = json::fromText(Clock::instance().nowUtc().toUtcIsoString());
    co_await table(kProjectsTable).update(columns).eq(kId, projectId).execute();
}

} // namespace corvane::projects
