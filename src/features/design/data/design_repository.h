#pragma once

#include "features/design/domain/procurement_route.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace corvane::backend {
class SupabaseClient;
}

namespace corvane::design {

// The design feature's backend tables. Errors (refusals, lost connections, time-outs) reach the
// caller.
class DesignRepository {
public:
    explicit DesignRepository(backend::SupabaseClient& client) : m_client(&client) {}

    // The company's default route (`workspace_procurement_preferences`); no row reads as both.
    QCoro::Task<CompanyProcurementMode> companyMode(QString workspaceId) const;
    QCoro::Task<void> saveCompanyMode(QString workspaceId, CompanyProcurementMode mode) const;

private:
    backend::SupabaseClient* m_client;
};

} // namespace corvane::design
