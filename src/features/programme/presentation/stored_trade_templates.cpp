/*
 * Answers who the user is and where they work from the container's workspace and member providers,
 * and passes loading and saving of the template on to the shared storage functions. Nothing is
 * kept here between calls, so each question goes to the container again.
 */
#include "features/programme/presentation/stored_trade_templates.h"

#include "core/state/provider_container.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/programme/data/trade_template_storage_shared.h"
#include "features/workspaces/data/workspace_providers.h"

namespace corvane::programme {

QCoro::Task<std::optional<QString>> StoredTradeTemplates::activeWorkspaceId() {
    QCoro::Task<std::optional<workspaces::Workspace>> active = m_container.future(workspaces::activeWorkspaceProvider);
    const std::optional<workspaces::Workspace> workspace = co_await std::move(active);
    if (!workspace) {
        co_return std::nullopt;
    }
    co_return workspace->id;
}

QCoro::Task<bool> StoredTradeTemplates::isCompanyAdministrator(QString workspaceId) {
    QCoro::Task<std::optional<permissions::WorkspaceMember>> current =
        m_container.future(permissions::currentWorkspaceMemberProvider);
    const std::optional<permissions::WorkspaceMember> member = co_await std::move(current);
    // Ids are compared trimmed, so "w1 " matches "w1". No member row, or one of another workspace,
    // gives false: being an administrator elsewhere does not count.
    co_return member && member->workspaceId.trimmed() == workspaceId.trimmed() && member->isCompanyAdmin();
}

QCoro::Task<std::optional<QString>> StoredTradeTemplates::loadTemplate(std::optional<QString> workspaceId) {
    return loadTradeTemplateJson(std::move(workspaceId));
}

QCoro::Task<void> StoredTradeTemplates::saveTemplate(QString templateJson, std::optional<QString> workspaceId) {
    return saveTradeTemplateJson(std::move(templateJson), std::move(workspaceId));
}

} // namespace corvane::programme
