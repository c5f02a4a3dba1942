#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace corvane::xlsx {

// The calendar day a client typed into a returned workbook's response date cell, read from its
// trimmed text in this order: a serial day number (1 <= v < 100000, whole part taken); an ISO
// 8601 date or date-time, including the compact "20240305" form, a time with "Z" or an offset
// being taken to UTC first and one without counting as written; day/month/year with a two- or
// four-digit year (two digits: below 70 is 20YY, else 19YY). A day that does not exist, and
// anything else, gives none.
std::optional<QDate> clientResponseDate(const QString& text);

// That day as "YYYY-MM-DDT00:00:00.000Z", or empty text when the text gives no date.
QString normaliseClientResponseDate(const QString& text);

} // namespace corvane::xlsx
