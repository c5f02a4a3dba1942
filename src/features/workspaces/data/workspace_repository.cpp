#include "features/workspaces/data/workspace_repository.h"

#include "core/async/tasks.h"
#include "core/async/timeout.h"
#include "core/backend/backend_error.h"
#include "core/backend/supabase_client.h"
#include "core/storage/app_preferences.h"

#include <QSet>
#include <QStringList>

namespace corvane::workspaces {

namespace {

QString textOf(const Json& value) {
    return json::text(value).value_or(QString());
}

QCoro::Task<QSet<QString>> visibleProjectWorkspaceIds(backend::SupabaseClient* client) {
    const Json rows = co_await client->from(QStringLiteral("projects"))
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

QCoro::Task<std::optional<Workspace>> chooseActiveWorkspace(backend::SupabaseClient* client, QString userId) {
    const Json memberships = co_await client->from(QStringLiteral("workspace_members"))
                                 .select(QStringLiteral("workspace_id, status, workspaces(id, name, created_by, created_at)"))
                                 .eq(QStringLiteral("user_id"), userId)
                                 .order(QStringLiteral("created_at"), {.ascending = false, .nullsFirst = false})
                                 .execute();
    QStringList candidates;
    QList<Json> usableRows;
    for (const Json& row : json::array(memberships)) {
        if (textOf(json::member(row, "status")).trimmed().toLower() == QLatin1String("removed")) {
            continue;
        }
        const QString workspaceId = textOf(json::member(row, "workspace_id"));
        if (!workspaceId.isEmpty()) {
            candidates.append(workspaceId);
            usableRows.append(row);
        }
    }
    if (candidates.isEmpty()) {
        co_return std::nullopt;
    }
    QString choice = candidates.first();
    if (candidates.size() > 1) {
        const QSet<QString> withProjects = co_await visibleProjectWorkspaceIds(client);
        for (const QString& candidate : candidates) {
            if (withProjects.contains(candidate)) {
                choice = candidate;
                break;
            }
        }
    }
    Json workspaceRow;
    for (const Json& row : usableRows) {
        if (textOf(json::member(row, "workspace_id")) == choice) {
            const Json& embedded = json::member(row, "workspaces");
            if (embedded.is_object() && textOf(json::member(embedded, "id")) == choice) {
                workspaceRow = embedded;
            }
            break;
        }
    }
    if (workspaceRow.is_null()) {
        workspaceRow = co_await client->from(QStringLiteral("workspaces"))
                           .select(QStringLiteral("id, name, created_by, created_at"))
                           .eq(QStringLiteral("id"), choice)
                           .single()
                           .timeout(WorkspaceRepository::kTimeout)
                           .execute();
    }
    fireAndForget(ensureSelfServeCompanyAdminAccess(
        client->rpc(QStringLiteral("ensure_self_serve_company_admin_access"),
                    workspaceArgument(choice))));
    co_return Workspace::fromJson(workspaceRow);
}

QString deviceCopyKey(const QString& userId) {
    return QStringLiteral("corvane.activeWorkspace.v1.") + userId;
}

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
    std::exception_ptr failure;
    try {
        std::optional<Workspace> chosen = co_await withTimeout(chooseActiveWorkspace(m_client, user), kTimeout,
                                                               QStringLiteral("Choosing the active workspace"));
        fireAndForget(keepOnDevice(user, chosen));
        co_return chosen;
    } catch (const backend::NetworkError&) {
        failure = std::current_exception();
    } catch (const TimeoutError&) {
        failure = std::current_exception();
    }
    // Unreachable backend: the last workspace this user worked in here, so offline work goes on.
    co_await initialiseAppPlatform();
    if (std::optional<Workspace> kept = deviceCopyFor(user)) {
        co_return kept;
    }
    std::rethrow_exception(failure);
}

} // namespace corvane::workspaces
