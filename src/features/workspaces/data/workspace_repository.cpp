/*
 * Works out which workspace a user works in from their memberships, this device's settings and the
 * projects they can see. activeWorkspaceFor runs chooseActiveWorkspace under a time limit and
 * keeps the result on the device; it returns that copy only when the backend is unreachable or too
 * slow. Three settings per user take part: the last opened workspace reveals ended access, the
 * chosen one records the answer to that, and the full copy serves offline work. Ended access
 * leaves as a WorkspaceAccessEnded exception, and chooseWorkspaceAfterEndedAccess stores what the
 * next choice needs.
 */
#include "features/workspaces/data/workspace_repository.h"

#include "core/async/tasks.h"
#include "core/async/timeout.h"
#include "core/backend/backend_error.h"
#include "core/backend/supabase_client.h"
#include "core/storage/app_preferences.h"
#include "features/workspaces/domain/workspace_access_ended.h"

#include <QSet>
#include <QStringList>

namespace corvane::workspaces {

namespace {

QString textOf(const Json& value) {
    return json::text(value).value_or(QString());
}

// The choice runs on the client's core, not the client: a reply can come after the client went.
backend::TableQuery tableOf(const std::shared_ptr<backend::ClientCore>& core, const QString& table) {
    return backend::TableQuery(core, table, backend::TableQuery::Kind::Table);
}

// Archived projects are left out, so a workspace holding nothing else does not count as one with
// projects.
QCoro::Task<QSet<QString>> visibleProjectWorkspaceIds(std::shared_ptr<backend::ClientCore> core) {
    const Json rows = co_await tableOf(core, QStringLiteral("projects"))
                          .select(QStringLiteral("workspace_id"))
                          .is(QStringLiteral("archived_at"), nullptr)
                          .execute();
    QSet<QString> ids;
    for (const Json& row : json::array(rows)) {
        if (auto id = json::text(json::member(row, "workspace_id"))) {
            ids.insert(*id);
        }
    }
    co_return ids;
}

// Gives a creator back the admin rights the workspace's rules allow; its outcome does not matter.
QCoro::Task<void> ensureSelfServeCompanyAdminAccess(backend::TableQuery call) {
    co_await call.execute();
}

Json workspaceArgument(const QString& workspaceId) {
    Json arguments = Json::object();
    arguments["p_workspace_id"] = workspaceId.toStdString();
    return arguments;
}

// The user id is part of the key, so users sharing a device keep separate records.
QString lastOpenedWorkspaceKey(const QString& userId) {
    return QStringLiteral("corvane.workspace.lastOpened.v1.") + userId;
}

QString chosenWorkspaceKey(const QString& userId) {
    return QStringLiteral("corvane.workspace.chosen.v1.") + userId;
}

struct OpenedWorkspace {
    QString id;
    std::optional<QString> name;
};

std::optional<OpenedWorkspace> lastOpenedWorkspace(const QString& userId) {
    const Json stored = json::tryParse(readAppSetting(lastOpenedWorkspaceKey(userId)).value_or(QString()).toUtf8());
    const std::optional<QString> id = json::text(json::member(stored, "id"));
    // Without a usable id there is nothing to compare, and chooseActiveWorkspace skips its check
    // for ended access.
    if (!id || id->isEmpty()) {
        return std::nullopt;
    }
    return OpenedWorkspace{*id, json::text(json::member(stored, "name"))};
}

// Kept only where the application keeps its settings: a process that never opened them (a
// test of the choice alone) keeps nothing.
QCoro::Task<void> rememberOpenedWorkspace(QString userId, Workspace workspace) {
    if (!appPreferencesOpen()) {
        co_return;
    }
    Json stored = Json::object();
    stored["id"] = workspace.id.toStdString();
    stored["name"] = workspace.name.toStdString();
    const QString key = lastOpenedWorkspaceKey(userId);
    if (readAppSetting(key) != json::dump(stored)) {
        co_await writeAppSetting(key, json::dump(stored));
    }
}

struct Membership {
    QString workspaceId;
    std::optional<QString> status;
    Json workspace; // the embedded row; null when hidden from the member
};

QCoro::Task<std::optional<Workspace>> chooseActiveWorkspace(std::shared_ptr<backend::ClientCore> core, QString userId) {
    // The newest membership comes first, and this order later decides between candidates. The
    // embedded workspace row usually saves a second read.
    const Json rows = co_await tableOf(core, QStringLiteral("workspace_members"))
                          .select(QStringLiteral("workspace_id, status, workspaces(id, name, created_by, created_at)"))
                          .eq(QStringLiteral("user_id"), userId)
                          .order(QStringLiteral("created_at"), {.ascending = false, .nullsFirst = false})
                          .execute();
    QList<Membership> memberships;
    for (const Json& row : json::array(rows)) {
        const QString workspaceId = textOf(json::member(row, "workspace_id"));
        if (!workspaceId.isEmpty()) {
            memberships.append({workspaceId, json::text(json::member(row, "status")), json::member(row, "workspaces")});
        }
    }
    // Letter case and outer spaces do not matter, and a missing status does not count as removed.
    const auto isRemoved = [](const Membership& membership) {
        return membership.status.value_or(QString()).trimmed().toLower() == QLatin1String("removed");
    };
    QSet<QString> activeIds;
    QList<Workspace> activeWorkspaces;
    for (const Membership& membership : memberships) {
        if (!membershipStatusIsActive(membership.status) || activeIds.contains(membership.workspaceId)) {
            continue;
        }
        // The id is noted even when the embedded row is hidden or does not match, so activeIds can
        // hold a workspace that activeWorkspaces lacks. A second active row for the same workspace
        // is skipped.
        activeIds.insert(membership.workspaceId);
        if (membership.workspace.is_object() && textOf(json::member(membership.workspace, "id")) == membership.workspaceId) {
            activeWorkspaces.append(Workspace::fromJson(membership.workspace));
        }
    }

    // The workspace this user last worked in on this device no longer lets them in (removed, or
    // suspended): they are told rather than moved silently into another workspace.
    if (const std::optional<OpenedWorkspace> last = lastOpenedWorkspace(userId); last && !activeIds.contains(last->id)) {
        // Removed also covers a workspace with no membership row left; a row with any other
        // inactive status turns it into Suspended.
        EndedAccessKind kind = EndedAccessKind::Removed;
        for (const Membership& membership : memberships) {
            if (membership.workspaceId == last->id && !isRemoved(membership)) {
                kind = EndedAccessKind::Suspended;
                break;
            }
        }
        // The stored last workspace is left as it is, so each later run ends here again until
        // access returns or chooseWorkspaceAfterEndedAccess replaces it.
        throw WorkspaceAccessEnded(last->id, last->name, kind, activeWorkspaces);
    }

    // Candidates include memberships that are neither active nor removed, so the choice made from
    // them still has to be checked against activeIds.
    QStringList candidates;
    for (const Membership& membership : memberships) {
        if (!isRemoved(membership)) {
            candidates.append(membership.workspaceId);
        }
    }
    if (candidates.isEmpty()) {
        co_return std::nullopt;
    }
    // The stored choice wins while it is active, then the first candidate with visible projects,
    // then the newest membership. With candidates A, B and C and projects only in B and C, the
    // result is B.
    QString choice = candidates.first();
    const std::optional<QString> chosen = readAppSetting(chosenWorkspaceKey(userId));
    if (chosen && activeIds.contains(*chosen)) {
        choice = *chosen;
    } else if (candidates.size() > 1) {
        // Asked only when there are several candidates; with one, the answer could not change the
        // choice.
        const QSet<QString> withProjects = co_await visibleProjectWorkspaceIds(core);
        for (const QString& candidate : candidates) {
            if (withProjects.contains(candidate)) {
                choice = candidate;
                break;
            }
        }
    }
    // A user whose only membership is suspended gets here with that workspace as the choice and an
    // empty activeIds.
    if (!activeIds.contains(choice)) {
        // Its rows are hidden from a member who is not active: no lookup can succeed.
        throw WorkspaceAccessEnded(choice, std::nullopt, EndedAccessKind::Suspended, activeWorkspaces);
    }
    Json workspaceRow;
    for (const Membership& membership : memberships) {
        if (membership.workspaceId == choice) {
            if (membership.workspace.is_object() && textOf(json::member(membership.workspace, "id")) == choice) {
                workspaceRow = membership.workspace;
            }
            // The first membership of the chosen workspace settles the search; if its embedded row
            // is unusable, the row is fetched separately below.
            break;
        }
    }
    if (workspaceRow.is_null()) {
        // single() makes a missing row an error, so no empty row reaches Workspace::fromJson.
        workspaceRow = co_await tableOf(core, QStringLiteral("workspaces"))
                           .select(QStringLiteral("id, name, created_by, created_at"))
                           .eq(QStringLiteral("id"), choice)
                           .single()
                           .timeout(WorkspaceRepository::kTimeout)
                           .execute();
    }
    backend::TableQuery access(core, QStringLiteral("ensure_self_serve_company_admin_access"),
                               backend::TableQuery::Kind::Procedure);
    access.insert(workspaceArgument(choice));
    // Not waited for, so a slow or failed call neither delays nor spoils the choice. The coroutine
    // takes over the query and keeps it alive.
    fireAndForget(ensureSelfServeCompanyAdminAccess(std::move(access)));
    const Workspace workspace = Workspace::fromJson(workspaceRow);
    // Reached only after the access checks, so a workspace the user cannot enter is never
    // remembered as opened here.
    co_await rememberOpenedWorkspace(userId, workspace);
    co_return workspace;
}

QString deviceCopyKey(const QString& userId) {
    return QStringLiteral("corvane.activeWorkspace.v1.") + userId;
}

// Uses the column names of the backend's row, so Workspace::fromJson reads the device copy and a
// reply alike.
Json workspaceRow(const Workspace& workspace) {
    Json row = Json::object();
    row["id"] = workspace.id.toStdString();
    row["name"] = workspace.name.toStdString();
    row["created_by"] = workspace.createdBy ? Json(workspace.createdBy->toStdString()) : Json(nullptr);
    if (workspace.createdAt) {
        row["created_at"] = workspace.createdAt->toIsoString().toStdString();
    }
    return row;
}

// The workspace last chosen for the user on this device, none when there is no readable one.
std::optional<Workspace> deviceCopyFor(const QString& userId) {
    const std::optional<QString> text = readAppSetting(deviceCopyKey(userId));
    if (!text) {
        return std::nullopt;
    }
    try {
        return Workspace::fromJson(json::tryParse(text->toUtf8()));
    } catch (const std::exception&) {
        // An unreadable copy counts as none, and activeWorkspaceFor then reports the original
        // failure.
        return std::nullopt;
    }
}

QCoro::Task<void> keepOnDevice(QString userId, std::optional<Workspace> workspace) {
    if (workspace) {
        const QString text = json::dump(workspaceRow(*workspace));
        // Written only when it changed: the store saves every write whole.
        if (readAppSetting(deviceCopyKey(userId)) != text) {
            co_await writeAppSetting(deviceCopyKey(userId), text);
        }
    } else if (readAppSetting(deviceCopyKey(userId))) {
        // A successful answer of no workspace also clears the old copy; otherwise offline work
        // would bring back a workspace the user no longer has.
        co_await removeAppSetting(deviceCopyKey(userId));
    }
}

} // namespace

WorkspaceRepository::WorkspaceRepository(backend::SupabaseClient& client) : m_client(&client) {}

QCoro::Task<std::optional<Workspace>> WorkspaceRepository::activeWorkspace() const {
    const auto user = m_client->auth().currentUser();
    return activeWorkspaceFor(user ? std::optional<QString>(user->id) : std::nullopt);
}

QCoro::Task<std::optional<Workspace>> WorkspaceRepository::activeWorkspaceFor(std::optional<QString> userId) const {
    if (!userId || userId->isEmpty()) {
        co_return std::nullopt;
    }
    const QString user = *userId;
    // C++ does not allow co_await inside a catch handler, so the error is kept here and the
    // fallback runs after the try block.
    std::exception_ptr failure;
    try {
        std::optional<Workspace> chosen = co_await withTimeout(chooseActiveWorkspace(m_client->core(), user), kTimeout,
                                                               QStringLiteral("Choosing the active workspace"));
        // Not waited for, so writing the settings does not hold up the result; both arguments are
        // copied into the coroutine.
        fireAndForget(keepOnDevice(user, chosen));
        co_return chosen;
    } catch (const backend::NetworkError&) {
        // Only a network error or a timeout leads to the device copy; other exceptions go straight
        // to the caller.
        failure = std::current_exception();
    } catch (const TimeoutError&) {
        failure = std::current_exception();
    }
    // Unreachable backend: the last workspace this user worked in here, so offline work goes on.
    co_await initialiseAppPlatform();
    if (std::optional<Workspace> kept = deviceCopyFor(user)) {
        co_return kept;
    }
    // The caller gets the first error with its own type, not a new one about the missing copy.
    std::rethrow_exception(failure);
}

QCoro::Task<void> chooseWorkspaceAfterEndedAccess(QString userId, Workspace workspace) {
    if (appPreferencesOpen()) {
        // Lets the next choice prefer this workspace over the membership order, as long as it is
        // still active.
        co_await writeAppSetting(chosenWorkspaceKey(userId), workspace.id);
    }
    // Replaces the workspace whose access ended; without this the next choice would throw for the
    // old one again.
    co_await rememberOpenedWorkspace(userId, workspace);
}

} // namespace corvane::workspaces
