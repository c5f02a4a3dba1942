#include "features/design/data/design_repository.h"

#include "core/backend/supabase_client.h"
#include "core/json/json.h"

namespace corvane::design {

namespace {
const QString kTable = QStringLiteral("workspace_procurement_preferences");
constexpr std::chrono::seconds kLimit{10};
} // namespace

DesignRepository::DesignRepository(backend::SupabaseClient& client)
    : m_core(client.core()) {}

QCoro::Task<CompanyProcurementMode> DesignRepository::companyMode(QString workspaceId) const {
    backend::TableQuery query(m_core, kTable, backend::TableQuery::Kind::Table);
    query.select(QStringLiteral("mode"))
        .eq(QStringLiteral("workspace_id"), workspaceId)
        .maybeSingle()
        .timeout(kLimit);
    const Json row = co_await query.execute();
    const Json& mode = json::member(row, "mode");
    co_return parseCompanyProcurementMode(mode.is_string() ? std::optional<QString>(QString::fromStdString(mode.get<std::string>()))
                                                           : std::nullopt);
}

QCoro::Task<void> DesignRepository::saveCompanyMode(QString workspaceId, CompanyProcurementMode mode) const {
    Json row{{"workspace_id", workspaceId.toStdString()}, {"mode", companyProcurementModeName(mode).toStdString()}};
    backend::UpsertOptions options;
    options.onConflict = QStringLiteral("workspace_id");
    backend::TableQuery query(m_core, kTable, backend::TableQuery::Kind::Table);
    query.upsert(std::move(row), options).timeout(kLimit);
    co_await query.execute();
}

} // namespace corvane::design
