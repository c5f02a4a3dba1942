/*
 * Loads the data behind the labour panel through two provider families. The workforce load reads
 * the project first, because its workspace id decides the rest, then fetches plan, cover, leave
 * and members together and merges them into the project's assignments and contacts. The labour
 * model comes from a loader registered at run time, with an empty model when there is none. Both
 * replaceable loaders live in function statics that the setters at the end of the file overwrite.
 */
#include "features/mobile/data/workforce/mobile_workforce_providers.h"

#include "core/async/timeout.h"
#include "core/state/provider_container.h"
#include "core/sync/sync_pulses.h"
#include "core/time/calendar.h"
#include "core/time/clock.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/permissions/data/permissions_repository.h"
#include "features/team_sheet/data/resource_leave_storage.h"
#include "features/master_programme/data/site_manager_cover_storage.h"
#include "features/team_sheet/data/team_sheet_storage_shared.h"
#include "features/master_programme/domain/team_plan_managers.h"
#include "features/projects/data/projects_providers.h"
#include "features/projects/data/projects_repository.h"
#include "features/projects/domain/project.h"

#include <chrono>

namespace corvane::mobile {

using namespace std::chrono_literals;
using master_programme::SiteManagerCoverByProject;
using permissions::WorkspaceMember;
using team_sheet::ResourceLeavePeriod;
using team_sheet::TeamSheetAssignment;
using team_sheet::TeamSheetWorkspaceState;

namespace {

// Returns a reference so that registration can assign through it. Being a function static, it is
// built on first use and does not depend on the initialisation order of other files.
MobileLabourModelLoader& labourModelLoader() {
    static MobileLabourModelLoader loader;
    return loader;
}

MobileWorkspaceMembersLoader& membersLoaderForTesting() {
    static MobileWorkspaceMembersLoader loader;
    return loader;
}

// Clears the flag when the load's coroutine ends, by return or by exception. A copy would clear it
// early when destroyed, so keep a single instance per load.
struct WorkforceLoadDone {
    std::shared_ptr<bool> busy;
    ~WorkforceLoadDone() { *busy = false; }
};

// Takes a task that is already running and puts a 5 s limit on the wait. A timeout or error gives
// an empty list, which the caller cannot tell from a workspace without members.
QCoro::Task<QList<WorkspaceMember>> workspaceMembersWithin(QCoro::Task<QList<WorkspaceMember>> loading) {
    try {
        co_return co_await withTimeout(std::move(loading), 5s, QStringLiteral("Workspace members"));
    } catch (...) {
        co_return QList<WorkspaceMember>();
    }
}

QCoro::Task<QList<ResourceLeavePeriod>> leavePeriodsWithin(QCoro::Task<QList<ResourceLeavePeriod>> loading) {
    try {
        co_return co_await withTimeout(std::move(loading), 5s, QStringLiteral("Leave periods"));
    } catch (...) {
        co_return QList<ResourceLeavePeriod>();
    }
}

QCoro::Task<QList<WorkspaceMember>> startMembers(Ref ref, QString workspaceId) {
    if (const MobileWorkspaceMembersLoader& stand = membersLoaderForTesting()) {
        co_return co_await stand(workspaceId);
    }
    const std::shared_ptr<permissions::PermissionsRepository> repository =
        ref.read(permissions::permissionsRepositoryProvider);
    co_return co_await repository->listWorkspaceMembers(workspaceId);
}

QCoro::Task<MobileWorkforceData> loadMobileWorkforce(Ref ref, MobileWorkforceKey key) {
    // Shared with the pulse listener, which can run after this coroutine's frame is gone. It
    // starts true, so a pulse arriving during the load is ignored instead of restarting it.
    auto busy = std::make_shared<bool>(true);
    ref.listen(backgroundSyncPulseProvider, [ref, busy](const int&) {
        if (!*busy && ref.isAlive()) {
            ref.invalidateSelf();
        }
    });
    const WorkforceLoadDone done{busy};

    const std::shared_ptr<projects::ProjectsRepository> projectsRepository =
        ref.read(projects::projectsRepositoryProvider);
    QCoro::Task<projects::Project> projectLoad = projectsRepository->getProject(key.projectId);
    const projects::Project project = co_await std::move(projectLoad);

    QString workspaceId = project.workspaceId.value_or(QString());
    // The project's own workspace wins and the key's is the fallback. If both are empty the reads
    // below are skipped, and the contacts come from the project alone.
    if (workspaceId.isEmpty()) {
        workspaceId = key.workspaceId.value_or(QString());
    }
    TeamSheetWorkspaceState plan;
    SiteManagerCoverByProject cover;
    QList<ResourceLeavePeriod> leave;
    QList<WorkspaceMember> members;
    if (!workspaceId.isEmpty()) {
        // All four start before any is awaited; they are read in this order.
        QCoro::Task<TeamSheetWorkspaceState> planLoad = team_sheet::loadTeamSheetWorkspaceState(workspaceId);
        QCoro::Task<SiteManagerCoverByProject> coverLoad =
            master_programme::loadSiteManagerCoverPeriods(workspaceId);
        QCoro::Task<QList<ResourceLeavePeriod>> leaveLoad =
            leavePeriodsWithin(team_sheet::loadResourceLeavePeriods(workspaceId));
        QCoro::Task<QList<WorkspaceMember>> membersLoad =
            workspaceMembersWithin(startMembers(ref, workspaceId));
        plan = co_await std::move(planLoad);
        cover = co_await std::move(coverLoad);
        leave = co_await std::move(leaveLoad);
        members = co_await std::move(membersLoad);
    }

    MobileWorkforceData data;
    addMobileContacts(data, project, plan.operatives, members);
    // Covers the current and the following week: on Thursday the 14th the two Mondays are the 11th
    // and the 18th.
    const QDate thisMonday = calendar::mondayOf(Clock::instance().today());
    const QDate nextMonday = calendar::addDays(thisMonday, 7);
    // The plan spans the whole workspace, so other projects' assignments are dropped before the
    // site managers are merged in. The operatives are handed on unfiltered.
    QList<TeamSheetAssignment> own;
    for (const TeamSheetAssignment& assignment : plan.assignments) {
        if (assignment.projectId() == project.id) {
            own.append(assignment);
        }
    }
    data.assignments = master_programme::teamPlanWithSiteManagers(own, cover.value(project.id), leave, project,
                                                           QList<QDate>{thisMonday, nextMonday});
    data.operatives = plan.operatives;
    co_return data;
}

QCoro::Task<std::shared_ptr<const MobileLabourModel>> loadMobileLabourModel(Ref, QString projectId) {
    // Copied, not referenced, so the callable stays alive across the co_await even if another
    // loader is registered meanwhile.
    if (const MobileLabourModelLoader loader = labourModelLoader()) {
        QCoro::Task<MobileLabourModel> loading = loader(projectId);
        MobileLabourModel model = co_await std::move(loading);
        co_return std::make_shared<const MobileLabourModel>(std::move(model));
    }
    // The pointer is never null, but both functions in this model are empty. Test them before use,
    // since calling an empty std::function throws.
    co_return std::make_shared<const MobileLabourModel>();
}

} // namespace

// Takes effect for loads that start afterwards; a model already loaded is not refreshed from here.
void registerMobileLabourModelLoader(MobileLabourModelLoader loader) {
    labourModelLoader() = std::move(loader);
}

void setMobileWorkspaceMembersLoaderForTesting(MobileWorkspaceMembersLoader loader) {
    membersLoaderForTesting() = std::move(loader);
}

// The key orders by project and then workspace, so the same project asked for with and without a
// workspace id gives two separate entries.
const Family<AsyncProvider<MobileWorkforceData>, MobileWorkforceKey>
    mobileProgrammeWorkforceProvider(loadMobileWorkforce,
                                     {.name = QStringLiteral("mobileProgrammeWorkforceProvider")});

const Family<AsyncProvider<std::shared_ptr<const MobileLabourModel>>, QString>
    mobileLabourAllowanceProvider(loadMobileLabourModel,
                                  {.name = QStringLiteral("mobileLabourAllowanceProvider")});

} // namespace corvane::mobile
