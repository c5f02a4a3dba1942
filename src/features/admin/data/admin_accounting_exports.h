#pragma once

#include "features/admin/domain/admin_accounting_report.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

namespace corvane::admin {

// The accountant's two documents of one report, carrying the same sheets. A missing logo, a
// theme that cannot load or a sheet that fails makes the export throw.
class AdminAccountingExports {
public:
    static QCoro::Task<QByteArray> pdf(AdminAccountingReport report);
    static QCoro::Task<QByteArray> xlsx(AdminAccountingReport report);
};

} // namespace corvane::admin
