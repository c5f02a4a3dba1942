#pragma once

// The money and date texts every dashboard panel shows, so one figure reads the same in each.

#include "core/money/money.h"
#include "core/time/date_time.h"
#include "features/projects/domain/project_field_readers.h"

#include <QDate>
#include <QString>

#include <optional>

namespace corvane::dashboard {

// "Not set" for exactly zero, else moneyExact: an unset figure and a nil one look the same here.
QString money(Money amount);
QString money(const projects::ProjectNumber& amount);
QString money(const std::optional<projects::ProjectNumber>& amount);

// "GBP 1,234.56", "-GBP 250.00": to the penny, grouped by commas, the minus before the symbol.
QString moneyExact(Money amount);
QString moneyExact(const projects::ProjectNumber& amount);

// "GBP 0.00" for exactly zero, else "+" or "-" and money of the magnitude ("+GBP 250.00").
QString moneySigned(Money amount);
QString moneySigned(const projects::ProjectNumber& amount);

// "1 Apr 2025"; "Not set" without a date. A date-time shows the calendar date it holds, in its own
// zone (a UTC time its UTC date): convert it first where the local date is meant.
QString date(const std::optional<QDate>& value);
QString date(const std::optional<DateTime>& value);

} // namespace corvane::dashboard
