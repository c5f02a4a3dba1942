#include "features/design/data/design_repository.h"

#include "core/backend/supabase_client.h"
#include "core/json/json.h"

namespace corvane::design {

namespace {
const QString kTable = QStringLiteral("workspace_procurement_preferences");
constexpr std::chrono::seconds kLimit{10};
} // namespace

QCoro::Task<CompanyProcurementMode> DesignRepository::companyMode(QString workspaceId) const {
    backend::SupabaseClient* client = m_client;
    const Json row = co_await client->from(kTable)
                         .select(QStringLiteral("mode"))
                         .eq(QStringLiteral("workspace_id"), workspaceId)
                         .maybeSingle()
                         .timeout(kLimit)
                         .execute();
    const Json& mode = json::member(row, "mode");
    co_return parseCompanyProcurementMode(mode.is_string() ? std::optional<QString>(QString::fromStdString(mode.get<std::string>()))
                                                           : std::nullopt);
}

QCoro::Task<void> DesignRepository::saveCompanyMode(QString workspaceId, CompanyProcurementMode mode) const {
    backend::SupabaseClient* client = m_client;
    Json row{{"workspace_id", workspaceId.toStdString()}, {"mode", companyProcurementModeName(mode).toStdString()}};
    co_await client->from(kTable).upsert(std::move(row), {.onConflict = QStringLiteral("workspace_id")}).timeout(kLimit).execute();
}

} // namespace corvane::design
