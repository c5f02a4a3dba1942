/*
 * Puts a layer of stored copies between the dashboard and its live providers. Live data is shown
 * and also written to the app settings as text; while there is none, a stored copy can take its
 * place. Projects, leads, tenders and manager names accept a copy of any age, whereas the
 * workspace and the member accept only a fresh stamped one and only while the live value is
 * loading. Manager names pass through two providers, one that gathers them from the backend and
 * the device and one that lays the result over the copy.
 */
#include "features/dashboard/data/dashboard_cache_providers.h"

#include "features/dashboard/domain/dashboard_cache_json.h"

#include "core/async/tasks.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "core/time/clock.h"
#include "features/auth/data/auth_providers.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/permissions/data/permissions_repository.h"
#include "features/preconstruction/data/preconstruction_providers.h"
#include "features/master_programme/data/trial_manager_allocation_storage.h"
#include "features/projects/data/projects_providers.h"
#include "features/workspaces/data/workspace_providers.h"

#include <memory>

namespace corvane::dashboard {

using permissions::WorkspaceMember;
using preconstruction::PotentialLeadSummary;
using preconstruction::PreconstructionTenderSummary;
using projects::Project;
using workspaces::Workspace;

namespace {

// Not awaited and not reported: a lost write only costs the next start its head start.
void writeDashboardCache(const QString& key, const QString& text) { fireAndForget(writeAppSetting(key, text)); }

// Treats an empty id like no id, so no cache key is built without a user. The id is watched, so a
// change of user recomputes the calling provider under the new user's key.
std::optional<QString> signedInUserId(const Ref& ref) {
    const std::optional<QString> userId = ref.watch(auth::currentUserIdProvider);
    if (!userId || userId->isEmpty()) {
        return std::nullopt;
    }
    return userId;
}

// The list pattern: a live value (also while it reloads) is written and shown settled; without
// one, a readable copy of any age is shown, else the live state as it is.
template<typename T, typename Encode, typename Decode>
AsyncValue<T> servedFromDashboardCache(const AsyncValue<T>& live, const QString& key, Encode encode, Decode decode) {
    // Each recomputation with live data writes the copy again. Wrapping the value anew as data
    // drops any reloading state, so the dashboard does not fall back to a loading look during a
    // refresh.
    if (live.hasData()) {
        writeDashboardCache(key, encode(live.value()));
        return AsyncValue<T>::data(live.value());
    }
    const std::optional<QString> stored = readAppSetting(key);
    if (!stored || stored->trimmed().isEmpty()) {
        return live;
    }
    // A text that no longer decodes is treated like a missing one, and the live loading or error
    // state shows through.
    std::optional<T> cached = decode(*stored);
    if (!cached) {
        return live;
    }
    return AsyncValue<T>::data(std::move(*cached));
}

// The copy belongs to a user, so without a signed-in user the live state is passed on and nothing
// is read or written.
AsyncValue<QList<Project>> dashboardProjects(Ref ref) {
    const AsyncValue<QList<Project>> live = ref.watch(projects::projectsProvider);
    const std::optional<QString> userId = signedInUserId(ref);
    if (!userId) {
        return live;
    }
    return servedFromDashboardCache(live, dashboardProjectsCacheKey(*userId), projectsCacheText, projectsFromCacheText);
}

// Stricter than the list pattern: the copy carries a time stamp and is used only while the live
// value loads. An error, or a settled answer of no workspace, comes through unchanged instead of
// being covered by an old workspace.
AsyncValue<std::optional<Workspace>> dashboardActiveWorkspace(Ref ref) {
    using Value = AsyncValue<std::optional<Workspace>>;
    const Value live = ref.watch(workspaces::activeWorkspaceProvider);
    const std::optional<QString> userId = signedInUserId(ref);
    if (!userId) {
        return live;
    }
    const QString key = dashboardWorkspaceCacheKey(*userId);
    // A loaded but absent workspace is not written, so it does not overwrite the last stored one.
    if (live.hasData() && live.value()) {
        const Json stamped = stampedCacheJson("workspace", workspaceCacheJson(*live.value()), Clock::instance().now());
        writeDashboardCache(key, json::dump(stamped));
        return Value::data(live.value());
    }
    if (live.isLoading()) {
        if (const std::optional<Json> fresh = freshDashboardCache(key)) {
            if (std::optional<Workspace> cached = workspaceFromCacheObject(*fresh)) {
                return Value::data(std::move(cached));
            }
        }
    }
    return live;
}

// Follows the same stamped pattern as the workspace, with a key made of workspace and user,
// because one user can be a different member in each workspace.
AsyncValue<std::optional<WorkspaceMember>> dashboardCurrentMember(Ref ref, QString workspaceId) {
    using Value = AsyncValue<std::optional<WorkspaceMember>>;
    const Value live = ref.watch(permissions::currentWorkspaceMemberProvider);
    const std::optional<QString> userId = signedInUserId(ref);
    if (!userId) {
        return live;
    }
    const QString key = dashboardMemberCacheKey(workspaceId, *userId);
    // The live provider follows the current workspace, not the argument, so the ids are compared
    // before writing; otherwise one workspace's member could be stored under another's key.
    if (live.hasData() && live.value() && live.value()->workspaceId == workspaceId) {
        const Json stamped = stampedCacheJson("member", memberCacheJson(*live.value()), Clock::instance().now());
        writeDashboardCache(key, json::dump(stamped));
        return Value::data(live.value());
    }
    if (live.isLoading()) {
        if (const std::optional<Json> fresh = freshDashboardCache(key)) {
            if (std::optional<WorkspaceMember> cached = memberFromCacheObject(*fresh)) {
                return Value::data(std::move(cached));
            }
        }
    }
    return live;
}

// Adds one manager name per project to `names`, from live assignments with a primary or shared
// manager scope. Projects without a usable name get no entry.
void addAssignedManagerNames(AccountManagerNames& names, const QList<permissions::ProjectAssignment>& assignments,
                             const QList<WorkspaceMember>& members) {
    // The maps hold pointers into `members`, which stays unchanged for the whole call.
    QMap<QString, const WorkspaceMember*> byMemberId;
    QMap<QString, const WorkspaceMember*> byUserId;
    for (const WorkspaceMember& member : members) {
        byMemberId.insert(member.id, &member);
        byUserId.insert(member.userId, &member);
    }
    for (const permissions::ProjectAssignment& assignment : assignments) {
        const bool primary = assignment.assignmentScope == permissions::ProjectAssignmentScope::PrimaryManager;
        const bool shared = assignment.assignmentScope == permissions::ProjectAssignmentScope::SharedManager;
        if (!assignment.isLive() || (!primary && !shared)) {
            continue;
        }
        // The member id is tried first; the user id serves when the member id is absent or matches
        // nobody in the list.
        const WorkspaceMember* member = assignment.memberId ? byMemberId.value(*assignment.memberId) : nullptr;
        if (!member && assignment.userId) {
            member = byUserId.value(*assignment.userId);
        }
        // An unknown member or a blank display name gives an empty name, which is skipped below
        // and so cannot replace a name already found.
        const QString name = member ? member->displayName().trimmed() : QString();
        // Assignments come newest first: the oldest primary wins, and a shared manager only fills a gap.
        if (!name.isEmpty() && (!names.contains(assignment.projectId) || primary)) {
            // For one project listed as primary Ann, shared Bob, primary Cy, Ann is set, Bob is
            // passed over because a name exists, and Cy replaces Ann.
            names.insert(assignment.projectId, name);
        }
    }
}

// Gathers manager names from the backend first and the device's allocations second, and reports
// through backendRead whether the backend part is complete. The parameters are taken by value
// because the coroutine still needs them after it has been suspended.
QCoro::Task<AccountManagerNamesLoad> loadAccountManagerNames(Ref ref, QString workspaceId) {
    const std::shared_ptr<permissions::PermissionsRepository> repository =
        ref.watch(permissions::permissionsRepositoryProvider);
    AccountManagerNames names;
    bool backendRead = false;
    try {
        // Both reads are under way before either is awaited.
        QCoro::Task<QList<permissions::ProjectAssignment>> assignmentsLoad =
            repository->listWorkspaceProjectAssignments(workspaceId);
        QCoro::Task<QList<WorkspaceMember>> membersLoad = repository->listWorkspaceMembers(workspaceId);
        // Each load is awaited in its own try block, so a failure of the first does not keep the
        // second from being awaited to its end.
        std::exception_ptr failure;
        QList<permissions::ProjectAssignment> assignments;
        QList<WorkspaceMember> members;
        try {
            assignments = co_await std::move(assignmentsLoad);
        } catch (...) {
            failure = std::current_exception();
        }
        try {
            members = co_await std::move(membersLoad);
        } catch (...) {
            failure = std::current_exception();
        }
        // Assignments are useless without the members that name them, so one failed read discards
        // both and leaves backendRead false.
        if (!failure) {
            addAssignedManagerNames(names, assignments, members);
            backendRead = true;
        }
    } catch (const ProviderDisposedError&) {
        throw;
    } catch (...) {
        // Never fails: the names gathered so far stay.
    }
    try {
        // Runs whether or not the backend answered, so the device's allocations are available
        // offline too.
        const QMap<QString, QString> allocations = master_programme::loadTrialManagerAllocations(workspaceId);
        for (auto it = allocations.cbegin(); it != allocations.cend(); ++it) {
            // insert() replaces an existing entry, so a device allocation wins over the name from
            // the assignments.
            names.insert(it.key(), it.value());
        }
    } catch (...) {
    }
    AccountManagerNamesLoad result{names, backendRead};
    co_return result;
}

// Combines the gathered names with the stored copy. Only a result with backendRead set is written,
// so a partial one holding just device allocations does not replace a fuller copy.
AsyncValue<AccountManagerNames> dashboardAccountManagerNames(Ref ref, QString workspaceId) {
    const AsyncValue<AccountManagerNamesLoad> live = ref.watch(dashboardAccountManagerNamesRemoteProvider(workspaceId));
    const QString key = dashboardAccountManagersCacheKey(workspaceId);
    if (live.hasData() && live.value().backendRead) {
        writeDashboardCache(key, accountManagersCacheText(live.value().names));
        return AsyncValue<AccountManagerNames>::data(live.value().names);
    }
    // The backend did not answer (or has not yet): the copy of any age, with whatever the load
    // gathered (the device's allocations) laid over it.
    const std::optional<QString> stored = readAppSetting(key);
    // Missing, blank and undecodable texts all end up as no copy.
    std::optional<AccountManagerNames> cached =
        stored && !stored->trimmed().isEmpty() ? accountManagersFromCacheText(*stored) : std::nullopt;
    if (!cached) {
        // The live value has another type than the result, so its state is rebuilt by hand: names
        // gathered without the backend first, then the error, then loading.
        return live.hasData() ? AsyncValue<AccountManagerNames>::data(live.value().names)
                              : (live.hasError() ? AsyncValue<AccountManagerNames>::error(live.error())
                                                 : AsyncValue<AccountManagerNames>::loading());
    }
    if (live.hasData()) {
        // Gathered names win over stored ones. A copy of {p1: Ann, p2: Bob} with a gathered {p2:
        // Cy} gives {p1: Ann, p2: Cy}.
        for (auto it = live.value().names.cbegin(); it != live.value().names.cend(); ++it) {
            cached->insert(it.key(), it.value());
        }
    }
    return AsyncValue<AccountManagerNames>::data(*cached);
}

// The key is built from the workspace id alone, so unlike the projects this needs no signed-in
// user.
AsyncValue<QList<PotentialLeadSummary>> dashboardPotentialLeads(Ref ref, QString workspaceId) {
    const AsyncValue<QList<PotentialLeadSummary>> live = ref.watch(preconstruction::workspacePotentialLeadsProvider);
    return servedFromDashboardCache(live, dashboardLeadsCacheKey(workspaceId), leadsCacheText, leadsFromCacheText);
}

AsyncValue<QList<PreconstructionTenderSummary>> dashboardPreconstructionTenders(Ref ref, QString workspaceId) {
    const AsyncValue<QList<PreconstructionTenderSummary>> live =
        ref.watch(preconstruction::workspacePreconstructionTendersProvider);
    return servedFromDashboardCache(live, dashboardTendersCacheKey(workspaceId), tendersCacheText,
                                    tendersFromCacheText);
}

} // namespace

// The keys carry a version segment; changing it leaves copies stored under the former key unread,
// which suits a change of the text format.
QString dashboardProjectsCacheKey(const QString& userId) { return QStringLiteral("corvane.dashboard.projects.v2.") + userId; }
QString dashboardWorkspaceCacheKey(const QString& userId) { return QStringLiteral("corvane.dashboard.workspace.v1.") + userId; }
// Workspace first, then user: for w1 and u1 the key ends in "v1.w1.u1".
QString dashboardMemberCacheKey(const QString& workspaceId, const QString& userId) {
    return QStringLiteral("corvane.dashboard.member.v1.") + workspaceId + QLatin1Char('.') + userId;
}
QString dashboardAccountManagersCacheKey(const QString& workspaceId) {
    return QStringLiteral("corvane.dashboard.accountManagers.v1.") + workspaceId;
}
QString dashboardLeadsCacheKey(const QString& workspaceId) { return QStringLiteral("corvane.dashboard.leads.v1.") + workspaceId; }
QString dashboardTendersCacheKey(const QString& workspaceId) { return QStringLiteral("corvane.dashboard.tenders.v1.") + workspaceId; }

// The projects and the active workspace are kept alive under a single provider each; the families
// below hold one provider per workspace id and do not ask to be kept alive.
const Provider<AsyncValue<QList<Project>>> dashboardProjectsProvider(
    dashboardProjects, {.keepAlive = true, .name = QStringLiteral("dashboardProjectsProvider")});

const Provider<AsyncValue<std::optional<Workspace>>> dashboardActiveWorkspaceProvider(
    dashboardActiveWorkspace, {.keepAlive = true, .name = QStringLiteral("dashboardActiveWorkspaceProvider")});

const Family<Provider<AsyncValue<std::optional<WorkspaceMember>>>, QString> dashboardCurrentMemberProvider(
    dashboardCurrentMember, {.name = QStringLiteral("dashboardCurrentMemberProvider")});

// Kept apart from the provider the dashboard shows, so that one can see backendRead and decide
// between writing the copy and reading it.
const Family<AsyncProvider<AccountManagerNamesLoad>, QString> dashboardAccountManagerNamesRemoteProvider(
    loadAccountManagerNames, {.name = QStringLiteral("dashboardAccountManagerNamesRemoteProvider")});

const Family<Provider<AsyncValue<AccountManagerNames>>, QString> dashboardAccountManagerNamesProvider(
    dashboardAccountManagerNames, {.name = QStringLiteral("dashboardAccountManagerNamesProvider")});

const Family<Provider<AsyncValue<QList<PotentialLeadSummary>>>, QString> dashboardPotentialLeadsProvider(
    dashboardPotentialLeads, {.name = QStringLiteral("dashboardPotentialLeadsProvider")});

const Family<Provider<AsyncValue<QList<PreconstructionTenderSummary>>>, QString> dashboardPreconstructionTendersProvider(
    dashboardPreconstructionTenders, {.name = QStringLiteral("dashboardPreconstructionTendersProvider")});

// Gives the stored object only if freshCacheObject() accepts it against the current clock time; a
// missing setting gives nullopt.
std::optional<Json> freshDashboardCache(const QString& key) {
    const std::optional<QString> stored = readAppSetting(key);
    if (!stored) {
        return std::nullopt;
    }
    return freshCacheObject(*stored, Clock::instance().now());
}

// Finds a workspace id from whatever the live providers hold at this moment. It reads without
// watching, so the caller is not told of later changes and should ask again when it needs a
// current answer.
std::optional<QString> cachedWorkspaceId(ProviderContainer& container) {
    const AsyncValue<std::optional<Workspace>> workspace = container.read(workspaces::activeWorkspaceProvider);
    if (workspace.hasData() && workspace.value() && !workspace.value()->id.isEmpty()) {
        return workspace.value()->id;
    }
    // Without a loaded active workspace, the first project with a non-blank workspace id decides:
    // ids of none, " " and "w2" give "w2".
    const AsyncValue<QList<Project>> projectList = container.read(projects::projectsProvider);
    if (projectList.hasData()) {
        for (const Project& project : projectList.value()) {
            if (project.workspaceId && !project.workspaceId->trimmed().isEmpty()) {
                return project.workspaceId;
            }
        }
    }
    return std::nullopt;
}

} // namespace corvane::dashboard
