/*
 * Builds the projects and people that a Team Plan test needs, overrides a container's providers
 * with them, and reads and writes the stored plan by direct SQL. A test fills TeamSheetSources,
 * hands it to giveTeamSheetSources and only then opens a page on that container. The SQL helpers
 * go round the container, so a test can compare what a page shows with what the database holds.
 * The project rows are copied at the hand-over, while the build counter stays shared with the
 * test.
 */
#pragma once

// A company's Team Plan over the local backend: the team plan document stored for real; the
// project rows, staff, leave and labour models given to the container.

#include "features/programme/data/programme_device.h"

#include "core/state/provider_container.h"
#include "features/labour/data/project_labour_model_providers.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/master_programme/data/company_staff_members_provider.h"
#include "features/master_programme/data/master_programme_providers.h"
#include "features/team_sheet/data/resource_leave_storage.h"
#include "features/team_sheet/data/team_sheet_providers.h"
#include "features/team_sheet/data/team_sheet_storage_shared.h"
#include "features/workspaces/data/workspace_providers.h"
#include "support/wait_for.h"

#include <QDate>
#include <QList>

#include <memory>

namespace corvane::testing {

// Makes a row for the container only; nothing is written to the database. The id doubles as the
// project name, so a test can use it in its expected text.
inline master_programme::MasterProgrammeProjectRow planRow(const QString& id, QDate start, QDate end,
                                                    projects::ProjectStatus status = projects::ProjectStatus::Active) {
    master_programme::MasterProgrammeProjectRow::Values values;
    values.project.id = id;
    values.project.projectName = id;
    values.project.status = status;
    values.project.jobNumber = QStringLiteral("J-") + id;
    values.project.siteManagerName = QStringLiteral("Sam Site");
    values.startDate = start;
    values.endDate = end;
    return master_programme::MasterProgrammeProjectRow(values);
}

// The same id serves as member and user id. Callers that need another role overwrite it on the
// returned member.
inline permissions::WorkspaceMember operative(const QString& id, const QString& name, const QString& job) {
    permissions::WorkspaceMember member;
    member.id = id;
    member.userId = id;
    member.storedDisplayName = name;
    member.jobTitle = job;
    member.accessRole = permissions::AccessRole::SiteOperative;
    return member;
}

// Change the lists before the sources are handed over. Copies of this struct share one rowBuilds
// counter, as the pointer is copied and not the number.
struct TeamSheetSources {
    QList<master_programme::MasterProgrammeProjectRow> rows;
    QList<permissions::WorkspaceMember> staff;
    QList<team_sheet::ResourceLeavePeriod> leave;
    bool manager = true;
    // Builds of the project rows so far.
    std::shared_ptr<int> rowBuilds = std::make_shared<int>(0);
};

// The signed-in member is the device's owner, so the page's requests and its role refer to the
// same user. Clearing the manager flag makes that member an ordinary user.
inline void giveTeamSheetSources(ProviderContainer& container, const ProgrammeDevice& device,
                                 const TeamSheetSources& sources) {
    container.overrideWithValue(workspaces::activeWorkspaceProvider,
                                std::optional<workspaces::Workspace>(
                                    workspaces::Workspace{device.workspaceId, QStringLiteral("Acme Build"), {}, {}}));
    permissions::WorkspaceMember me;
    me.id = QStringLiteral("me");
    me.userId = device.owner.id;
    me.workspaceId = device.workspaceId;
    me.companyRole = sources.manager ? permissions::CompanyRole::Manager : permissions::CompanyRole::User;
    container.overrideWithValue(permissions::currentWorkspaceMemberProvider,
                                std::optional<permissions::WorkspaceMember>(me));
    const auto rows = sources.rows;
    // The shared pointer is captured by value, so the counter stays alive as long as the provider
    // does.
    const auto builds = sources.rowBuilds;
    container.overrideWith(master_programme::companyTeamPlanProjectsProvider,
                           [rows, builds](Ref) -> QCoro::Task<QList<master_programme::MasterProgrammeProjectRow>> {
                               // Counts each run of the provider, which lets a test see whether a
                               // refresh really rebuilt the rows.
                               ++*builds;
                               co_return rows;
                           });
    container.overrideWithValue(master_programme::companyStaffMembersProvider, sources.staff);
    container.overrideWithValue(team_sheet::companyResourceLeaveProvider, sources.leave);
    container.overrideWith(labour::projectLabourModelProvider,
                           [](Ref, QString projectId) -> QCoro::Task<labour::ProjectLabourModel> {
                               co_return labour::ProjectLabourModel::blank(projectId);
                           });
}

// Gives an empty array both when the workspace has no row yet and when its document is null, so
// callers can parse the result without a check.
inline Json storedTeamPlan(const ProgrammeDevice& device) {
    const Json rows = device.fixture.sql(
        QStringLiteral("SELECT assignments_json::text AS doc FROM public.workspace_team_sheet_states WHERE "
                       "workspace_id = $1::uuid"),
        {device.workspaceId});
    return rows.empty() || rows[0]["doc"].is_null() ? Json::array() : Json::parse(rows[0]["doc"].get<std::string>());
}

// Inserts the workspace's row, so it suits a test that has none yet; a later change to the
// document needs an update.
inline void storeTeamPlan(const ProgrammeDevice& device,
                          const QList<team_sheet::TeamSheetAssignment>& assignments) {
    device.fixture.insert(QStringLiteral("workspace_team_sheet_states"),
                          Json{{"workspace_id", device.workspaceId.toStdString()},
                               {"assignments_json", team_sheet::teamSheetAssignmentsToJson(assignments)}});
}

} // namespace corvane::testing
