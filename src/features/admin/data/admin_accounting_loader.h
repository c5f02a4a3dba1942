#pragma once

#include "features/admin/domain/admin_accounting_report.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>

namespace corvane::backend {
class SupabaseClient;
}

namespace corvane::admin {

inline constexpr std::chrono::seconds kAccountingReportTimeout{35};

// Asks the backend's "admin-accounting-report" for the period `from` to `to` ("yyyy-MM-dd", both
// days included). Throws AccountingReportError carrying the backend's "error" text when it sent
// one, the read's reason for a report that cannot be used, or the client's message for a call that
// got no usable answer (a network failure, the time-out).
QCoro::Task<AdminAccountingReport> loadAdminAccountingReport(backend::SupabaseClient& client, QString from,
                                                             QString to);

} // namespace corvane::admin
