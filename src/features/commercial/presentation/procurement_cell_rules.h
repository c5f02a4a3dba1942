#pragma once

#include "features/commercial/procurement/procurement_schedule_row.h"

#include <QColor>
#include <QDate>
#include <QString>

#include <optional>

// What the procurement table's cells do with what is typed and picked, and the colours they
// show; no widgets.
namespace corvane::commercial {

// Typed money: every "," and "GBP" removed, trimmed, read as a decimal; none for anything else.
std::optional<double> parseProcurementMoney(const QString& text);
// Two decimals, empty when absent.
QString procurementMoneyFieldText(const std::optional<double>& value);

// Placed rows green; no date grey; a passed date red, up to 7 days ahead amber, later green.
QColor procurementCriticalOrderColour(const std::optional<QDate>& date, bool placed, const QDate& today);
QColor procurementStatusColour(ProcurementQuoteStatus status);

// A picked quote-requested date; an outstanding row becomes contacted.
void setProcurementQuoteRequested(ProcurementScheduleRow& row, const QDate& date);
// A picked quote-received date; the row's quote is received, except a placed row of a live
// project keeps its order.
void setProcurementQuoteReceived(ProcurementScheduleRow& row, const QDate& date, bool tender);

// "d MMM yyyy" in English.
QString procurementDateText(const QDate& date);

} // namespace corvane::commercial
