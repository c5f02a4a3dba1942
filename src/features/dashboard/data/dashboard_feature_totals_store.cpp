/*
 * Keeps each workspace's totals as JSON text in the app settings, one key per workspace. Reading
 * treats whatever it cannot use as nothing stored, while writing lets a failure through.
 */
#include "features/dashboard/data/dashboard_feature_totals_store.h"

#include "core/storage/app_preferences.h"

namespace corvane::dashboard {

QString dashboardFeatureTotalsKey(const QString& workspaceId) {
    return QStringLiteral("corvane.dashboard.featureTotals.v1.") + workspaceId;
}

std::optional<DashboardFeatureTotals> readCachedDashboardFeatureTotals(const std::optional<QString>& workspaceId) {
    if (!workspaceId) {
        return std::nullopt;
    }
    const std::optional<QString> stored = readAppSetting(dashboardFeatureTotalsKey(*workspaceId));
    if (!stored || stored->trimmed().isEmpty()) {
        return std::nullopt;
    }
    const Json decoded = json::tryParse(stored->toUtf8());
    if (decoded.is_discarded() || !decoded.is_object()) {
        return std::nullopt;
    }
    // Being a JSON object is not enough: fromJson can still throw on a member it cannot read, and
    // that also counts as nothing stored.
    try {
        return DashboardFeatureTotals::fromJson(decoded);
    } catch (...) {
        // The stored text stays as it is until the next summary replaces it.
        return std::nullopt;
    }
}

// Both arguments are owned copies, so they stay valid while the write is suspended.
QCoro::Task<void> writeCachedDashboardFeatureTotals(QString workspaceId, DashboardFeatureTotals totals) {
    const QString key = dashboardFeatureTotalsKey(workspaceId);
    const QString text = json::dump(totals.toJson());
    co_await writeAppSetting(key, text);
}

} // namespace corvane::dashboard
