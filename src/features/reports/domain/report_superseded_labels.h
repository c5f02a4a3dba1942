#pragma once

#include "features/issued_documents/domain/report_export_log_entry.h"

#include <QHash>
#include <QList>
#include <QString>

namespace corvane::reports {

// supersededRevisionLabel for every entry of `shown` at once, keyed by entry id (entries without
// one are left out): each series key is worked out once, so a long register costs n log n
// rather than n².
QHash<QString, QString> supersededRevisionLabels(const QList<issued_documents::ReportExportLogEntry>& shown);

} // namespace corvane::reports
