#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QDate>
#include <QString>

#include <optional>

// One supplier row of one package of a project's procurement schedule, as the statement
// document stores it under "procurement_schedule". Money is floating pounds here; it becomes
// exact only where placed orders are totalled (procurement_schedule.h).
namespace corvane::commercial {

// Stored by name; the order is the order of the status list.
enum class ProcurementQuoteStatus { outstanding, contacted, awaitingQuote, quoteReceived, orderPlaced };
QString procurementQuoteStatusName(ProcurementQuoteStatus status);
// "Outstanding", "Contacted", "Awaiting Quote", "Quote Received", "Order Placed".
QString procurementQuoteStatusLabel(ProcurementQuoteStatus status);
// The status whose name is exactly `key` (case matters); outstanding for anything else.
ProcurementQuoteStatus procurementQuoteStatusFromKey(const QString& key);

enum class ProcurementLeadTimeUnit { days, weeks };
QString procurementLeadTimeUnitName(ProcurementLeadTimeUnit unit);
// "Days", "Weeks".
QString procurementLeadTimeUnitLabel(ProcurementLeadTimeUnit unit);
// days for anything but exactly "weeks".
ProcurementLeadTimeUnit procurementLeadTimeUnitFromKey(const QString& key);

// "proc-" + the process clock's time in microseconds + "-" + a process-wide counter, so two ids
// made in one microsecond differ.
QString newProcurementRowId();

struct ProcurementScheduleRow {
    QString id;
    QString trade;
    QString companyName;
    QString contactName;
    QString contactNumber;
    QString contactEmail;
    std::optional<DateTime> quoteRequestedDate;
    std::optional<DateTime> quoteRequiredBy;
    std::optional<DateTime> quoteReceivedDate;
    std::optional<double> quotedValue;
    std::optional<DateTime> programmeStartDate;
    int leadTime = 0;
    ProcurementLeadTimeUnit leadTimeUnit = ProcurementLeadTimeUnit::days;
    std::optional<double> orderValue;
    QString orderNumber;
    ProcurementQuoteStatus status = ProcurementQuoteStatus::outstanding;
    QString notes;
    // The CVR record and line a placed order was posted to.
    std::optional<QString> cvrFinancialStatementId;
    std::optional<QString> cvrLineId;

    // A new row with a new id, every text empty, lead time 0 days, outstanding.
    static ProcurementScheduleRow blank(const std::optional<DateTime>& programmeStart, const QString& trade,
                                        const std::optional<DateTime>& quoteRequiredBy = std::nullopt);

    // Never throws. Texts of other kinds read as their JSON text, unreadable dates as none, a
    // value or lead time that is no JSON number as none or 0; a missing or null id gets a new one.
    static ProcurementScheduleRow fromJson(const Json& json);
    // The stored keys in their order; dates as ISO date-time text of the held value (local time
    // without zone, UTC with "Z"), the CVR link keys only when set.
    Json toJson() const;

    // The programme start less the lead time in calendar days (a week is 7); none without a start.
    std::optional<QDate> criticalOrderDate() const;

    friend bool operator==(const ProcurementScheduleRow&, const ProcurementScheduleRow&) = default;
};

} // namespace corvane::commercial
