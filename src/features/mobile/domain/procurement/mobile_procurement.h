#pragma once

#include "features/commercial/procurement/procurement_schedule_row.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// The site app's read-only view of the procurement schedule: the trades the programme has on
// site on a day, the packages a search and filter keep, and the addresses of a package's contact.
namespace corvane::mobile {

struct MobileProcurementData {
    QList<commercial::ProcurementScheduleRow> rows;
    bool isOfflineCopy = false;
    QStringList plannedTradesToday;
    bool programmeAvailable = false;
};

// The trade names of the programme's tasks on site on the day (sections, summaries, blank and
// "unallocated" trades never), one per trade key spelled as its last task, in lower-case order.
// Never fails: an unreadable document gives none.
QStringList plannedProcurementTradesOnDate(const std::optional<QString>& programmeStateJson,
                                           const QDate& date);

// The distinct trimmed company names of the rows of a trade (by trade key), in row order.
QStringList mobileProcurementCompanies(const QList<commercial::ProcurementScheduleRow>& rows,
                                       const QString& tradeName);

// Ordered packages are left out when `outstandingOnly`; `query` (trimmed, lower-cased) must be in
// the trade, company, contact and order number joined by single spaces.
bool mobileProcurementRowShown(const commercial::ProcurementScheduleRow& row, const QString& query,
                               bool outstandingOnly);

// "tel" with only "+" and the digits; "mailto" with the trimmed address; the text is the path.
QUrl mobileProcurementPhoneUrl(const QString& number);
QUrl mobileProcurementEmailUrl(const QString& email);

} // namespace corvane::mobile
