#pragma once

// The date texts of the delay log. A date-time is written with the year, month, day and time it
// carries, so a time held in UTC shows its UTC date whatever the machine's zone.

#include "core/time/date_time.h"

#include <QDate>
#include <QString>

namespace corvane::delay_logs {

// "dd/MM/yyyy".
QString shortDateText(const QDate& date);
// "dd/MM/yyyy HH:mm".
QString shortDateTimeText(const DateTime& value);
// "yyyyMMdd".
QString compactDateText(const QDate& date);
// "dd MMM yyyy" with English three-letter months ("05 Sep 2026").
QString mediumDateText(const QDate& date);

} // namespace corvane::delay_logs
