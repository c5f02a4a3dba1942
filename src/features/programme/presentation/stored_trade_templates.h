#pragma once

#include "features/programme/presentation/planner_services.h"

namespace corvane {
class ProviderContainer;
}

namespace corvane::programme {

// The planner's standard trade template in the device settings and the backend, for the user
// signed in to the container's backend client.
class StoredTradeTemplates final : public PlannerTradeTemplates {
public:
    // The container must outlive this object.
    explicit StoredTradeTemplates(ProviderContainer& container)
        : m_container(container) {}

    QCoro::Task<std::optional<QString>> activeWorkspaceId() override;
    // The active workspace's member row of the user: an active company administrator of it.
    QCoro::Task<bool> isCompanyAdministrator(QString workspaceId) override;
    QCoro::Task<std::optional<QString>> loadTemplate(std::optional<QString> workspaceId) override;
    QCoro::Task<void> saveTemplate(QString templateJson, std::optional<QString> workspaceId) override;

private:
    ProviderContainer& m_container;
};

} // namespace corvane::programme
