/*
 * Converts a row to and from its stored JSON, names statuses and lead time units, makes row ids
 * and works out the critical order date. Reading takes each field through a small reader that
 * falls back to empty text, no value or a default, so one bad field does not cost the row. Writing
 * uses the same keys, and the names it stores must be those the lookups accept, or a saved status
 * or unit comes back as the default.
 */
#include "features/commercial/procurement/procurement_schedule_row.h"

#include "core/time/calendar.h"
#include "core/time/clock.h"

#include <QDateTime>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace corvane::commercial {

namespace {

struct ProcurementStatusEntry {
    ProcurementQuoteStatus status;
    const char* name;
    const char* label;
};

// Indexed by the enum's value in the name and label functions, so the entries must stand in enum
// order with none left out: quoteReceived is 3 and takes the fourth entry. `name` is what the
// document stores; changing one makes rows saved under it read as outstanding.
constexpr ProcurementStatusEntry kProcurementStatuses[] = {
    {ProcurementQuoteStatus::outstanding, "outstanding", "Outstanding"},
    {ProcurementQuoteStatus::contacted, "contacted", "Contacted"},
    {ProcurementQuoteStatus::awaitingQuote, "awaitingQuote", "Awaiting Quote"},
    {ProcurementQuoteStatus::quoteReceived, "quoteReceived", "Quote Received"},
    {ProcurementQuoteStatus::orderPlaced, "orderPlaced", "Order Placed"},
};

// A stored text field: a string as it is, null or absent empty, anything else its JSON text.
QString procurementRowText(const Json& value) {
    if (value.is_string()) {
        return json::toQString(value.get<std::string>());
    }
    if (value.is_null()) {
        return {};
    }
    return json::toQString(value.dump());
}

// Keeps none apart from empty: a stored "" stays set and is written back, while null leaves the
// key out of the next save.
std::optional<QString> procurementRowOptionalText(const Json& value) {
    if (value.is_null()) {
        return std::nullopt;
    }
    return procurementRowText(value);
}

std::optional<DateTime> procurementRowDate(const Json& value) {
    if (value.is_null()) {
        return std::nullopt;
    }
    return DateTime::parse(procurementRowText(value).trimmed());
}

// A number held as text, such as "1200", reads as none; it is not parsed.
std::optional<double> procurementRowAmount(const Json& value) {
    if (!value.is_number()) {
        return std::nullopt;
    }
    const double amount = value.get<double>();
    return std::isfinite(amount) ? std::optional<double>(amount) : std::nullopt;
}

// Fits any JSON number into an int: 3000000000 becomes 2147483647, 2.9 becomes 2 and -2.9 becomes
// -2.
int procurementRowLeadTime(const Json& value) {
    if (value.is_number_integer()) {
        // Unsigned values are capped before the signed conversion, as one above the qint64 range
        // would otherwise turn negative.
        const qint64 whole = value.is_number_unsigned()
                                 ? qint64(std::min<quint64>(value.get<quint64>(), quint64(std::numeric_limits<int>::max())))
                                 : value.get<qint64>();
        return int(std::clamp<qint64>(whole, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    if (value.is_number_float()) {
        const double number = std::trunc(value.get<double>());
        if (!std::isfinite(number)) {
            return 0;
        }
        // Clamped while still a double, because converting an out-of-range double to int is
        // undefined.
        return int(std::clamp<double>(number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    return 0;
}

Json procurementRowDateJson(const std::optional<DateTime>& value) {
    if (!value) {
        return nullptr;
    }
    if (value->isUtc()) {
        return json::fromText(value->toUtcIsoString());
    }
    const qint64 micros = value->microsecondsSinceEpoch();
    // The remainder is negative for times before 1970, so a second is added and the remainder
    // taken again: -250000 gives 750000, written as ".750".
    const qint64 fraction = ((micros % 1'000'000) + 1'000'000) % 1'000'000;
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(value->millisecondsSinceEpoch(), Qt::LocalTime);
    // Six digits only when there are microseconds below the millisecond: 120500 gives "120500",
    // 120000 gives "120" and 5000 gives "005". The zero padding keeps the value right, since "5"
    // would mean half a second.
    const QString digits = fraction % 1000 ? QStringLiteral("%1").arg(fraction, 6, 10, QChar(u'0'))
                                           : QStringLiteral("%1").arg(fraction / 1000, 3, 10, QChar(u'0'));
    return json::fromText(local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.")) + digits);
}

// None is written as null, so the key is present in every stored row.
Json procurementRowAmountJson(const std::optional<double>& value) {
    return value ? Json(*value) : Json(nullptr);
}

} // namespace

QString procurementQuoteStatusName(ProcurementQuoteStatus status) {
    return QString::fromLatin1(kProcurementStatuses[int(status)].name);
}

QString procurementQuoteStatusLabel(ProcurementQuoteStatus status) {
    return QString::fromLatin1(kProcurementStatuses[int(status)].label);
}

ProcurementQuoteStatus procurementQuoteStatusFromKey(const QString& key) {
    for (const ProcurementStatusEntry& entry : kProcurementStatuses) {
        if (key == QLatin1StringView(entry.name)) {
            return entry.status;
        }
    }
    return ProcurementQuoteStatus::outstanding;
}

// This is the stored text, which procurementLeadTimeUnitFromKey has to recognise; if "weeks"
// changed here alone, a lead time of 6 weeks would be read back as 6 days.
QString procurementLeadTimeUnitName(ProcurementLeadTimeUnit unit) {
    return unit == ProcurementLeadTimeUnit::weeks ? QStringLiteral("weeks") : QStringLiteral("days");
}

QString procurementLeadTimeUnitLabel(ProcurementLeadTimeUnit unit) {
    return unit == ProcurementLeadTimeUnit::weeks ? QStringLiteral("Weeks") : QStringLiteral("Days");
}

ProcurementLeadTimeUnit procurementLeadTimeUnitFromKey(const QString& key) {
    return key == u"weeks" ? ProcurementLeadTimeUnit::weeks : ProcurementLeadTimeUnit::days;
}

QString newProcurementRowId() {
    // Shared by all threads, with each `fetch_add` handing out a different number. It begins at 0
    // again in every process, so between runs only the time tells ids apart.
    static std::atomic<quint64> sequence{0};
    const qint64 micros = Clock::instance().now().microsecondsSinceEpoch();
    return QStringLiteral("proc-%1-%2").arg(micros).arg(sequence.fetch_add(1));
}

// What is not set here keeps the defaults of the struct, the outstanding status among them.
ProcurementScheduleRow ProcurementScheduleRow::blank(const std::optional<DateTime>& programmeStart,
                                                     const QString& trade,
                                                     const std::optional<DateTime>& quoteRequiredBy) {
    ProcurementScheduleRow row;
    row.id = newProcurementRowId();
    row.trade = trade;
    row.programmeStartDate = programmeStart;
    row.quoteRequiredBy = quoteRequiredBy;
    return row;
}

ProcurementScheduleRow ProcurementScheduleRow::fromJson(const Json& json) {
    // The parameter `json` does not hide the namespace: a name before `::` is looked up only among
    // namespaces and types.
    const auto field = [&json](std::string_view key) -> const Json& { return json::member(json, key); };
    ProcurementScheduleRow row;
    // Only null or absent gets a new id here. An empty id is kept as it is, and
    // reconcileProcurementSchedule replaces it later along with repeated ones.
    row.id = field("id").is_null() ? newProcurementRowId() : procurementRowText(field("id"));
    row.trade = procurementRowText(field("trade"));
    row.companyName = procurementRowText(field("company_name"));
    row.contactName = procurementRowText(field("contact_name"));
    row.contactNumber = procurementRowText(field("contact_number"));
    row.contactEmail = procurementRowText(field("contact_email"));
    row.quoteRequestedDate = procurementRowDate(field("quote_requested_date"));
    row.quoteRequiredBy = procurementRowDate(field("quote_required_by"));
    row.quoteReceivedDate = procurementRowDate(field("quote_received_date"));
    row.quotedValue = procurementRowAmount(field("quoted_value"));
    row.programmeStartDate = procurementRowDate(field("programme_start_date"));
    row.leadTime = procurementRowLeadTime(field("lead_time"));
    row.leadTimeUnit = procurementLeadTimeUnitFromKey(procurementRowText(field("lead_time_unit")));
    row.orderValue = procurementRowAmount(field("order_value"));
    row.orderNumber = procurementRowText(field("order_number"));
    // An unknown or missing status reads as outstanding, so such a row does not count as a placed
    // order.
    row.status = procurementQuoteStatusFromKey(procurementRowText(field("status")));
    row.notes = procurementRowText(field("notes"));
    row.cvrFinancialStatementId = procurementRowOptionalText(field("cvr_financial_statement_id"));
    row.cvrLineId = procurementRowOptionalText(field("cvr_line_id"));
    return row;
}

Json ProcurementScheduleRow::toJson() const {
    Json json = Json::object();
    json["id"] = json::fromText(id);
    json["trade"] = json::fromText(trade);
    json["company_name"] = json::fromText(companyName);
    json["contact_name"] = json::fromText(contactName);
    json["contact_number"] = json::fromText(contactNumber);
    json["contact_email"] = json::fromText(contactEmail);
    json["quote_requested_date"] = procurementRowDateJson(quoteRequestedDate);
    json["quote_required_by"] = procurementRowDateJson(quoteRequiredBy);
    json["quote_received_date"] = procurementRowDateJson(quoteReceivedDate);
    json["quoted_value"] = procurementRowAmountJson(quotedValue);
    json["programme_start_date"] = procurementRowDateJson(programmeStartDate);
    json["lead_time"] = leadTime;
    json["lead_time_unit"] = json::fromText(procurementLeadTimeUnitName(leadTimeUnit));
    json["order_value"] = procurementRowAmountJson(orderValue);
    json["order_number"] = json::fromText(orderNumber);
    json["status"] = json::fromText(procurementQuoteStatusName(status));
    json["notes"] = json::fromText(notes);
    // Unlike the dates and amounts, an unset link leaves no key at all; fromJson reads both forms
    // as none.
    if (cvrFinancialStatementId) {
        json["cvr_financial_statement_id"] = json::fromText(*cvrFinancialStatementId);
    }
    if (cvrLineId) {
        json["cvr_line_id"] = json::fromText(*cvrLineId);
    }
    return json;
}

std::optional<QDate> ProcurementScheduleRow::criticalOrderDate() const {
    if (!programmeStartDate) {
        return std::nullopt;
    }
    // Bounded so an absurd stored lead time cannot overflow; ten million days is 27,000 years.
    const qint64 days = leadTimeUnit == ProcurementLeadTimeUnit::weeks ? qint64(leadTime) * 7 : qint64(leadTime);
    // The bound also makes the cast to int and the negation fit. A start on 30 June with 3 weeks
    // is 21 days back, 9 June; a negative lead time gives a date after the start.
    return calendar::addDays(programmeStartDate->date(), -int(std::clamp<qint64>(days, -10'000'000, 10'000'000)));
}

} // namespace corvane::commercial
