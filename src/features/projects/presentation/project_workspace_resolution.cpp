/*
 * Tries the sources of a workspace id in a fixed order and returns at the first with visible text,
 * so a later source is asked when the earlier ones gave nothing. Both waits run under a time
 * limit, and a limit passed leaves the coroutine as an exception instead of moving on to the next
 * source.
 */
#include "features/projects/presentation/project_workspace_resolution.h"

#include "features/projects/data/projects_providers.h"
#include "features/workspaces/data/workspace_providers.h"

#include "core/async/timeout.h"
#include "core/state/provider_container.h"

#include <chrono>

namespace corvane::projects {

namespace {

// Absent, empty and whitespace-only texts all become none, and the rest is trimmed: " ws-7 " gives
// "ws-7".
std::optional<QString> nonBlank(const std::optional<QString>& text) {
    if (text && !text->trimmed().isEmpty()) {
        return text->trimmed();
    }
    return std::nullopt;
}

} // namespace

QCoro::Task<std::optional<QString>> resolveProjectWorkspaceId(ProviderContainer* container,
                                                              std::optional<QString> given) {
    if (const auto id = nonBlank(given)) {
        co_return id;
    }

    const AsyncValue<std::optional<workspaces::Workspace>> active =
        container->read(workspaces::activeWorkspaceProvider);
    std::optional<workspaces::Workspace> workspace;
    // A read that is neither loaded nor loading is passed over, so a failed one does not stop the
    // search.
    if (const auto* loaded = active.valueIfAny()) {
        workspace = *loaded;
    } else if (active.isLoading()) {
        auto pending = container->future(workspaces::activeWorkspaceProvider);
        workspace = co_await withTimeout(std::move(pending), std::chrono::seconds(6),
                                         QStringLiteral("Reading the active workspace"));
    }
    if (workspace) {
        if (const auto id = nonBlank(workspace->id)) {
            co_return id;
        }
    }

    // Projects still loading are not waited for; the repository is asked instead.
    const AsyncValue<QList<Project>> loaded = container->read(projectsProvider);
    if (const auto* projects = loaded.valueIfAny()) {
        for (const Project& project : *projects) {
            if (const auto id = nonBlank(project.workspaceId)) {
                co_return id;
            }
        }
    }

    const std::shared_ptr<ProjectsRepository> repository = container->read(projectsRepositoryProvider);
    if (!repository) {
        co_return std::nullopt;
    }
    auto newest = repository->firstVisibleProjectWorkspaceId();
    const std::optional<QString> visible = co_await withTimeout(
        std::move(newest), std::chrono::seconds(4), QStringLiteral("Finding a visible project's workspace"));
    co_return nonBlank(visible);
}

} // namespace corvane::projects
