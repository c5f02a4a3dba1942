#pragma once

#include "core/json/json.h"
#include "features/design/domain/procurement_route.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace corvane::backend {
class ClientCore;
class SupabaseClient;
}

namespace corvane::design {

// The design feature's backend tables. Errors (refusals, lost connections, time-outs) reach the
// caller. Holds only the client's connection, so a call still running when the client goes
// finishes on it.
class DesignRepository {
public:
    explicit DesignRepository(backend::SupabaseClient& client);

    // The company's default route (`workspace_procurement_preferences`); no row reads as both.
    QCoro::Task<CompanyProcurementMode> companyMode(QString workspaceId) const;
    QCoro::Task<void> saveCompanyMode(QString workspaceId, CompanyProcurementMode mode) const;

    // A tender's `workflow_exceptions` as an object (null reads as empty); a missing row throws.
    QCoro::Task<Json> tenderWorkflow(QString tenderId) const;
    // The tender kept under a planning or won project, if any.
    QCoro::Task<std::optional<QString>> tenderOfProject(QString projectId) const;

private:
    std::shared_ptr<backend::ClientCore> m_core;
};

} // namespace corvane::design
