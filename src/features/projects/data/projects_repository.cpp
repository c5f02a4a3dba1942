/*
 * Reads projects from the backend and keeps the raw rows on the device to stand in when the
 * backend gives no answer. Delivery rows, fresh or kept, go through readDeliveryProject, which
 * applies the device's details and then aligns the status to the start date. listProjects also
 * starts background saves for statuses that alignment changed, but only from fresh rows. Two
 * process-wide sets carry state between calls: the projects last shown from a device copy, and the
 * automatic saves already started. Tender projects take a shorter path, with no device details,
 * alignment or kept copy.
 */
#include "features/projects/data/projects_repository.h"

#include "core/async/tasks.h"
#include "core/async/timeout.h"
#include "core/backend/backend_error.h"
#include "core/backend/supabase_client.h"
#include "core/storage/app_preferences.h"
#include "features/projects/data/project_detail_overrides.h"

#include <algorithm>

namespace corvane::projects {
namespace {

using namespace std::chrono_literals;

const QString kProjects = QStringLiteral("projects");

// The register's columns, named rather than all.
const QString kRegisterColumns = QStringLiteral(
    "id, workspace_id, project_name, job_number, client_name, client_contact_name, client_phone, client_email, "
    "client_address, site_address, project_start_date, proposed_handover_date, forecast_handover_date, "
    "defects_start_date, defects_end_date, defects_inspection_date, defects_liability_months, handover_status, "
    "delay_notes, status, created_at, created_by, contract_value, original_tender_sum, purchase_order_value, "
    "letter_of_intent_value, purchase_order_reference, current_valuation, retention_percentage, "
    "certified_percentage, project_manager_name, project_manager_phone, project_manager_email, site_manager_name, "
    "site_manager_phone, site_manager_email, quantity_surveyor_name, quantity_surveyor_phone, "
    "quantity_surveyor_email, archived_at, archived_by, project_visibility, status_changed_at, procurement_route, "
    "contractor_design, design_stage, design_approach");

// A missing, null or non-text visibility counts as a delivery project; only the exact tender text
// takes a row out of the register.
bool isTenderRow(const Json& row) {
    const Json& visibility = json::member(row, "project_visibility");
    return visibility.is_string() && visibility.get<std::string>() == "tender_workspace";
}

// Carries both statuses so that readRegisterRows can tell whether the start-date rule changed
// anything and the new status needs saving.
struct DeliveryRead {
    Project project;
    // The status as read, before the start-date rule.
    ProjectStatus readStatus = ProjectStatus::Planned;
};

// The row read, with this device's details applied and the status aligned to the start date.
DeliveryRead readDeliveryProject(const Json& row) {
    // The device's details go on first, so the alignment below works from the merged status and
    // start date, not from the bare row.
    const Project read = applyStoredProjectDetails(Project::fromJson(row));
    const std::optional<QString> changedText = json::text(json::member(row, "status_changed_at"));
    const std::optional<DateTime> changedAt = changedText ? DateTime::parse(changedText->trimmed()) : std::nullopt;
    const ProjectStatus aligned = alignedToStartDate(read.status, read.projectStartDate, changedAt);
    return {aligned == read.status ? read : read.copyWith(aligned), read.status};
}

// Takes the repository by value: nobody awaits this task, so the copy in its frame must keep the
// connection alive after the caller's object has gone. On success the key stays in the set, which
// is what limits the save to once per run.
QCoro::Task<void> saveAlignedStatus(ProjectsRepository repository, QString projectId, ProjectStatus status, QString key) {
    try {
        co_await repository.updateStatus(projectId, status);
    } catch (...) {
        // Let the next listing try again.
        ProjectsRepository::automaticStatusUpdatesInFlight().remove(key);
    }
}

// Kept apart from the register copy because the contents differ: this one holds a full row, the
// register copy a list of rows with the named columns only.
QString projectCopyKey(const QString& projectId) {
    return QStringLiteral("corvane.projectRow.v1.") + projectId;
}

QString registerCopyKey(const QString& workspaceId) {
    return QStringLiteral("corvane.projectRegister.v1.") + workspaceId;
}

// Written only when it changed: each fetch keeps its copy, and the store saves every write whole.
void keepCopy(const QString& key, const QString& text) {
    if (readAppSetting(key) != text) {
        fireAndForget(writeAppSetting(key, text));
    }
}

// Gives none when there is no text, when the text is not valid JSON and when it is a JSON null, so
// a damaged copy leads to the original backend error instead of a parse error.
QCoro::Task<std::optional<Json>> deviceCopy(QString key) {
    co_await initialiseAppPlatform();
    const std::optional<QString> text = readAppSetting(key);
    if (!text) {
        co_return std::nullopt;
    }
    const Json parsed = json::tryParse(text->toUtf8());
    if (parsed.is_discarded() || parsed.is_null()) {
        co_return std::nullopt;
    }
    co_return parsed;
}

QSet<QString>& projectsShownFromDevice() {
    static QSet<QString> ids;
    return ids;
}

} // namespace

bool isProjectFromDeviceCopy(const QString& projectId) {
    return projectsShownFromDevice().contains(projectId);
}

// Sorts each delivery row into up to two lists in one pass. An archived planned project whose
// start has passed lands in `aligned` only; an active one that needed no change lands in
// `projects` only. `aligned` keeps the order of the rows.
RegisterRead readRegisterRows(const Json& rows) {
    RegisterRead result;
    for (const Json& row : json::array(rows)) {
        if (isTenderRow(row)) {
            continue;
        }
        const DeliveryRead read = readDeliveryProject(row);
        if (read.project.status != read.readStatus) {
            result.aligned.append(read.project);
        }
        // Archived rows are dropped only now, so an archived project past its start is saved too.
        if (!read.project.isArchived()) {
            result.projects.append(read.project);
        }
    }
    ProjectsRepository::sortForRegister(result.projects);
    return result;
}

// Static, so that repository copies and a repository rebuilt for a new client share one record; a
// member set would let each instance start the same save again.
QSet<QString>& ProjectsRepository::automaticStatusUpdatesInFlight() {
    static QSet<QString> started;
    return started;
}

void ProjectsRepository::sortForRegister(QList<Project>& projects) {
    std::sort(projects.begin(), projects.end(), [](const Project& a, const Project& b) {
        if (a.status != b.status) {
            return a.status < b.status;
        }
        // A project without a client name compares as empty text and so comes before the named
        // clients of its status. Projects equal on all three keys have no fixed order, since
        // std::sort is not stable.
        const int byClient = a.clientName.value_or(QString()).compare(b.clientName.value_or(QString()), Qt::CaseInsensitive);
        if (byClient != 0) {
            return byClient < 0;
        }
        return a.projectName.compare(b.projectName, Qt::CaseInsensitive) < 0;
    });
}

ProjectsRepository::ProjectsRepository(backend::SupabaseClient& client) : m_core(client.core()), m_client(&client) {}

backend::TableQuery ProjectsRepository::table(const QString& name) const {
    return backend::TableQuery(m_core, name, backend::TableQuery::Kind::Table);
}

backend::TableQuery ProjectsRepository::procedure(const QString& name, Json arguments) const {
    backend::TableQuery query(m_core, name, backend::TableQuery::Kind::Procedure);
    query.insert(std::move(arguments));
    return query;
}

QCoro::Task<Project> ProjectsRepository::getProject(QString projectId) const {
    // The failure is carried out of the handler because C++ does not allow co_await inside a catch
    // block, and reading the device copy needs one.
    std::exception_ptr failure;
    try {
        const Json row = co_await table(kProjects).select().eq(QStringLiteral("id"), projectId).single().timeout(12s).execute();
        // The row is read before it is kept, so one that cannot be read does not replace the last
        // good copy.
        Project project = readDeliveryProject(row).project;
        projectsShownFromDevice().remove(projectId);
        // Keeps the row as the backend sent it, not the finished project, so that a later read
        // applies the device's details and the start-date rule as they stand then.
        keepCopy(projectCopyKey(projectId), json::dump(row));
        co_return project;
    } catch (...) {
        failure = std::current_exception();
    }
    // Only a lack of answer brings in the copy. An error the backend did answer with is passed on
    // even when a copy exists.
    if (backend::gotNoAnswer(failure)) {
        if (const std::optional<Json> kept = co_await deviceCopy(projectCopyKey(projectId))) {
            projectsShownFromDevice().insert(projectId);
            co_return readDeliveryProject(*kept).project;
        }
    }
    std::rethrow_exception(failure);
}

void ProjectsRepository::startAutomaticStatusSave(const Project& project) const {
    // The status is part of the key, as in "p1:active", so a save to a different status of the
    // same project is not held back by an earlier one.
    const QString key = project.id + QLatin1Char(':') + projectStatusName(project.status);
    QSet<QString>& started = automaticStatusUpdatesInFlight();
    if (started.contains(key)) {
        return;
    }
    // Must come before the save starts. The task runs at once and removes the key on failure;
    // inserting afterwards could put back a key that was already removed and block the retry.
    started.insert(key);
    fireAndForget(saveAlignedStatus(*this, project.id, project.status, key));
}

QCoro::Task<QList<Project>> ProjectsRepository::listProjects(QString workspaceId) const {
    backend::OrderOptions newestFirst;
    newestFirst.ascending = false;
    Json rows;
    std::exception_ptr failure;
    try {
        rows = co_await table(kProjects)
                   .select(kRegisterColumns)
                   .eq(QStringLiteral("workspace_id"), workspaceId)
                   .order(QStringLiteral("created_at"), newestFirst)
                   .execute();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        std::optional<Json> kept;
        if (backend::gotNoAnswer(failure)) {
            kept = co_await deviceCopy(registerCopyKey(workspaceId));
        }
        if (!kept) {
            std::rethrow_exception(failure);
        }
        // The register as last loaded here; nothing is saved back from it.
        const RegisterRead read = readRegisterRows(*kept);
        for (const Project& project : read.projects) {
            projectsShownFromDevice().insert(project.id);
        }
        co_return read.projects;
    }
    // The rows are kept unfiltered, tender and archived ones included; readRegisterRows drops them
    // again each time the copy is read.
    keepCopy(registerCopyKey(workspaceId), json::dump(rows));
    const RegisterRead read = readRegisterRows(rows);
    // Clears the device mark only for projects in the returned list; an archived or tender project
    // keeps its mark until getProject fetches it.
    for (const Project& project : read.projects) {
        projectsShownFromDevice().remove(project.id);
    }
    // Not awaited: the returned projects already show the aligned status, whether or not the saves
    // succeed.
    for (const Project& project : read.aligned) {
        startAutomaticStatusSave(project);
    }
    co_return read.projects;
}

// Archived rows are left out by the query itself, unlike in listProjects, which needs them for the
// status saves. A failure goes straight to the caller.
QCoro::Task<QList<Project>> ProjectsRepository::listPreconstructionProjects(QString workspaceId) const {
    backend::OrderOptions newestFirst;
    newestFirst.ascending = false;
    const Json rows = co_await table(kProjects)
                          .select()
                          .eq(QStringLiteral("workspace_id"), workspaceId)
                          .eq(QStringLiteral("project_visibility"), QStringLiteral("tender_workspace"))
                          .is(QStringLiteral("archived_at"), nullptr)
                          .order(QStringLiteral("created_at"), newestFirst)
                          .execute();
    QList<Project> projects;
    for (const Json& row : json::array(rows)) {
        projects.append(Project::fromJson(row));
    }
    co_return projects;
}

QCoro::Task<std::optional<QString>> ProjectsRepository::firstVisibleProjectWorkspaceId() const {
    backend::OrderOptions newestFirst;
    newestFirst.ascending = false;
    const Json rows = co_await table(kProjects)
                          .select(QStringLiteral("workspace_id"))
                          .order(QStringLiteral("created_at"), newestFirst)
                          .limit(1)
                          .execute();
    // The emptiness test has to come before front(), which is undefined on an empty array. No rows
    // and a workspace id that is not text both give none.
    if (!rows.is_array() || rows.empty()) {
        co_return std::nullopt;
    }
    const Json& value = json::member(rows.front(), "workspace_id");
    if (!value.is_string()) {
        co_return std::nullopt;
    }
    co_return QString::fromStdString(value.get<std::string>());
}

} // namespace corvane::projects
