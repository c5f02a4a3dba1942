#pragma once

#include "core/json/json.h"

#include <QDate>
#include <QPointF>
#include <QString>

#include <optional>

// Readers of the loose values that site records and their journal entries carry. None throws:
// whatever cannot be read is absent.
namespace corvane::actions {

// The text trimmed; none when absent or blank.
std::optional<QString> optionalText(const std::optional<QString>& text);
// A JSON scalar turned into text and trimmed; none for null, objects, lists and blank text.
std::optional<QString> optionalText(const Json& value);
// The trimmed text, or `fallbackText` when it is absent or blank.
QString fallback(const std::optional<QString>& text, const QString& fallbackText);
bool hasText(const std::optional<QString>& text);

// "Green", "Amber" or "Red" from a red-amber-green value; the older "normal" is amber, "high" and
// "critical" red; anything else amber.
QString normalisedRag(const QString& text);

// Lower case, every run outside a-z and 0-9 one "-", no dash at either end; "corvane" when
// nothing is left. Makes report keys and file names.
QString slug(const QString& text);

// A position in fractions of a picture: both values read as numbers (numbers or numeric text;
// "NaN" and "Infinity" are no numbers) and clamped to 0..1; none when either does not read.
std::optional<QPointF> offsetFromXY(const Json& x, const Json& y);

// A calendar date from a stored value: an ISO date or date-time gives the date as written (a zone
// does not shift it); then "dd/MM/yyyy" (four-digit years), "dd/MM/yy" (20yy) and "dd.MM.yyyy".
// Impossible dates (30/02/2026) read as none, never rolled over.
std::optional<QDate> dateOnlyFromValue(const Json& value);

// A report or list label: the title, " - " and the date as "dd.MM.yyyy".
QString reportDisplayLabel(const QString& title, const QDate& date);

// True for text beginning "data:image/" (a picture stored inside the record).
bool isInlineImage(const QString& text);

} // namespace corvane::actions
