#pragma once

#include "features/admin/domain/admin_dashboard_summary.h"
#include "features/admin/domain/website_analytics.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <stdexcept>

namespace corvane::backend {
class SupabaseClient;
}

namespace corvane::admin {

// A deletion request update the backend answered without changing any row.
class DeletionRequestNotChangedError : public std::runtime_error {
public:
    DeletionRequestNotChangedError()
        : std::runtime_error("The request was not found or could not be changed.") {}
};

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

    // Moves request `id` to `status`, clearing its note; a closing status records now (UTC) and
    // the signed-in user as its resolver, an open one clears both. A status outside the workflow
    // throws std::invalid_argument before anything is sent; an update that changed no row (an
    // unknown id, or a row this account may not change) throws
    // DeletionRequestNotChangedError. No time-out: the step is recorded or refused.
    // `outcomeNote` is kept only with a status that closes the request (blank stores none).
    QCoro::Task<void> updateAccountDeletionRequestStatus(QString id, QString status,
                                                         QString outcomeNote = QString()) const;

    static constexpr qint64 kPageRows = 1000;

private:
    backend::SupabaseClient& m_client;
};

} // namespace corvane::admin
