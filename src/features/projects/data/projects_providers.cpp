/*
 * Builds the reactive sources that pages read projects from. The four coroutine loaders watch the
 * repository's provider and share one refresh rule: refetchOnSyncPulse raises a busy flag as a
 * load starts, and ClearWhenDone lowers it when the load ends. The two workspace lists first wait
 * for the active workspace, then use the current member to decide whether the rows must be
 * narrowed to that member's assignments. projectOnScreen starts no request of its own; it picks
 * between the loaded register and the single-project source.
 */
#include "features/projects/data/projects_providers.h"

#include "core/async/timeout.h"
#include "core/sync/sync_pulses.h"
#include "features/auth/data/auth_providers.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/permissions/domain/row_fields.h"
#include "features/workspaces/data/workspace_providers.h"

#include <QSet>

namespace corvane::projects {
namespace {

using namespace std::chrono_literals;

// Lowers the flag from its destructor, so a load that throws or returns early reopens the way for
// pulses just as a successful one does. Otherwise one failed fetch would leave the flag up and the
// listener would ignore later pulses.
struct ClearWhenDone {
    std::shared_ptr<bool> busy;
    ~ClearWhenDone() { *busy = false; }
};

// Re-fetch on each sync pulse, unless the fetch this build started is still under way.
std::shared_ptr<bool> refetchOnSyncPulse(const Ref& ref) {
    // Starts true because the calling loader is about to fetch. It is shared since the listener
    // can outlive the coroutine that raised it.
    auto busy = std::make_shared<bool>(true);
    ref.listen(backgroundSyncPulseProvider, [ref, busy](const int&) {
        // A pulse that arrives during the fetch is dropped, not queued; the next refresh comes
        // with a later pulse.
        if (!*busy && ref.isAlive()) {
            ref.invalidateSelf();
        }
    });
    return busy;
}

bool seesWholeCompany(const permissions::WorkspaceMember& member) {
    return member.isCompanyAdmin() || member.canSeeCompanyPortfolio() || member.canAllocateCompanyProjects();
}

// Keeps the projects the member has a live assignment to, in the order they came in. It costs one
// more request, so callers skip it for members who see the whole company.
QCoro::Task<QList<Project>> onlyVisibleTo(Ref ref, permissions::WorkspaceMember member, QList<Project> projects) {
    const auto permissionsRepository = ref.read(permissions::permissionsRepositoryProvider);
    const QList<permissions::ProjectAssignment> assignments = co_await permissionsRepository->listVisibleProjectAssignmentsForMember(
        member.id, member.userId, member.workspaceId);
    QSet<QString> visible;
    for (const auto& assignment : assignments) {
        // One live, viewable assignment is enough: with a revoked and a current row for the same
        // project, the project stays visible.
        if (assignment.canView && !assignment.revokedAt) {
            visible.insert(assignment.projectId);
        }
    }
    QList<Project> result;
    for (const Project& project : projects) {
        if (visible.contains(project.id)) {
            result.append(project);
        }
    }
    co_return result;
}

QCoro::Task<Project> loadProject(Ref ref, QString projectId) {
    // Must be a named local: it then lives in the coroutine frame until the awaited fetch is over,
    // while a temporary would lower the flag at once.
    const ClearWhenDone done{refetchOnSyncPulse(ref)};
    const auto repository = ref.watch(projectsRepositoryProvider);
    co_return co_await repository->getProject(projectId);
}

QCoro::Task<QList<Project>> loadRegister(Ref ref) {
    const ClearWhenDone done{refetchOnSyncPulse(ref)};
    const auto repository = ref.watch(projectsRepositoryProvider);
    const std::optional<workspaces::Workspace> workspace = co_await ref.future(workspaces::activeWorkspaceProvider);
    if (!workspace) {
        co_return QList<Project>();
    }
    // The register and the member are fetched at the same time.
    QCoro::Task<QList<Project>> listing =
        withTimeout(repository->listProjects(workspace->id), 12s, QStringLiteral("Loading projects"));
    // The listing is already running, as QCoro tasks start when called. A member failure is
    // therefore held until the listing has been awaited; if both fail, the caller gets the
    // listing's error.
    std::optional<permissions::WorkspaceMember> member;
    std::exception_ptr memberFailure;
    try {
        member = co_await ref.future(permissions::currentWorkspaceMemberProvider);
    } catch (...) {
        memberFailure = std::current_exception();
    }
    QList<Project> projects = co_await std::move(listing);
    if (memberFailure) {
        std::rethrow_exception(memberFailure);
    }
    if (!member || seesWholeCompany(*member)) {
        co_return projects;
    }
    co_return co_await onlyVisibleTo(ref, *member, projects);
}

QCoro::Task<QList<Project>> loadTenderProjects(Ref ref) {
    const ClearWhenDone done{refetchOnSyncPulse(ref)};
    const auto repository = ref.watch(projectsRepositoryProvider);
    const std::optional<workspaces::Workspace> workspace = co_await ref.future(workspaces::activeWorkspaceProvider);
    if (!workspace) {
        co_return QList<Project>();
    }
    const std::optional<permissions::WorkspaceMember> member = co_await ref.future(permissions::currentWorkspaceMemberProvider);
    // Checked before the request, so a member who is not active gets an empty list without the
    // projects being fetched.
    if (!member || permissions::rows::normalise(member->status) != QLatin1String("active")) {
        co_return QList<Project>();
    }
    QList<Project> projects = co_await withTimeout(repository->listPreconstructionProjects(workspace->id), 12s,
                                                   QStringLiteral("Loading tender projects"));
    if (seesWholeCompany(*member)) {
        co_return projects;
    }
    co_return co_await onlyVisibleTo(ref, *member, projects);
}

QCoro::Task<QList<Json>> loadCompletionSignoffs(Ref ref, QString projectId) {
    const ClearWhenDone done{refetchOnSyncPulse(ref)};
    const auto repository = ref.watch(projectsRepositoryProvider);
    co_return co_await repository->listCompletionSignoffs(projectId);
}

// While the register has no value yet, or lacks this id (a tender project, for example), the
// single-project source answers. That source is watched only on this path, so a project found in
// the register causes no fetch by id.
AsyncValue<Project> projectOnScreen(Ref ref, QString projectId) {
    const AsyncValue<QList<Project>> register_ = ref.watch(projectsProvider);
    if (const QList<Project>* loaded = register_.valueIfAny()) {
        for (const Project& project : *loaded) {
            if (project.id == projectId) {
                return AsyncValue<Project>::data(project);
            }
        }
    }
    return ref.watch(projectProvider(projectId));
}

} // namespace

const Provider<std::shared_ptr<ProjectsRepository>> projectsRepositoryProvider(
    [](Ref ref) { return std::make_shared<ProjectsRepository>(*ref.watch(auth::supabaseProvider)); },
    {.keepAlive = true, .name = QStringLiteral("projectsRepositoryProvider")});

const Family<AsyncProvider<Project>, QString> projectProvider(loadProject, {.name = QStringLiteral("projectProvider")});

const AsyncProvider<QList<Project>> projectsProvider(loadRegister, {.keepAlive = true, .name = QStringLiteral("projectsProvider")});

const AsyncProvider<QList<Project>> mobileTenderProjectsProvider(
    loadTenderProjects, {.keepAlive = true, .name = QStringLiteral("mobileTenderProjectsProvider")});

const Family<Provider<AsyncValue<Project>>, QString> projectScreenProvider(
    projectOnScreen, {.name = QStringLiteral("projectScreenProvider")});

const Family<AsyncProvider<QList<Json>>, QString> projectCompletionSignoffsProvider(
    loadCompletionSignoffs, {.name = QStringLiteral("projectCompletionSignoffsProvider")});

} // namespace corvane::projects
