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

QCoro::Task<Json> DesignRepository::tenderWorkflow(QString tenderId) const {
    backend::TableQuery query(m_core, QStringLiteral("intelligence_tenders"), backend::TableQuery::Kind::Table);
    query.select(QStringLiteral("workflow_exceptions")).eq(QStringLiteral("id"), tenderId).single().timeout(kLimit);
    const Json row = co_await query.execute();
    const Json& map = json::member(row, "workflow_exceptions");
    co_return map.is_object() ? map : Json::object();
}

QCoro::Task<std::optional<QString>> DesignRepository::tenderOfProject(QString projectId) const {
    backend::TableQuery query(m_core, QStringLiteral("intelligence_tenders"), backend::TableQuery::Kind::Table);
    // The id has been checked to be hexadecimal digits and hyphens before it reaches the filter.
    query.select(QStringLiteral("id"))
        .orFilter(QStringLiteral("planning_project_id.eq.%1,won_project_id.eq.%1").arg(projectId))
        .limit(1)
        .timeout(kLimit);
    const Json rows = co_await query.execute();
    if (!rows.is_array() || rows.empty()) {
        co_return std::nullopt;
    }
    co_return json::text(json::member(rows.front(), "id"));
}

} // namespace corvane::design
