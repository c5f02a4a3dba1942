#pragma once

#include "features/admin/domain/admin_dashboard_summary.h"
#include "features/admin/domain/website_analytics.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

namespace corvane::backend {
class SupabaseClient;
}

namespace corvane::admin {

// The operator console's reads. The backend alone decides who is a platform admin and which rows
// such an account reads; this only asks and counts. Stateless: every call goes to the backend.
class AdminDashboardRepository {
public:
    explicit AdminDashboardRepository(backend::SupabaseClient& client) : m_client(client) {}

    // False without a signed-in user (and then no call), on any answer but JSON true, and on any
    // error.
    QCoro::Task<bool> isPlatformAdmin() const;

    // Every table read and the analytics are asked for before any answer is awaited.
    QCoro::Task<AdminDashboardSummary> loadSummary() const;

    // Every row of `table` (only `columns`), newest `orderColumn` first, then by `key`, read in
    // pages until a short one so that a backend capping rows per response cuts no count. Any
    // failure reads as no rows; elements that are no objects are left out.
    QCoro::Task<QList<Json>> safeRows(QString table, QString columns, QString orderColumn, QString key) const;

    // The empty analytics on any failure or an answer that is no object.
    QCoro::Task<WebsiteAnalyticsSummary> loadWebsiteAnalyticsSummary() const;

    static constexpr qint64 kPageRows = 1000;

private:
    backend::SupabaseClient& m_client;
};

} // namespace corvane::admin
