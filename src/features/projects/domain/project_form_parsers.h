#pragma once

// How the project form reads what the user typed into its money, percentage, period and threshold
// fields, and how it writes numbers back into them.

#include "features/projects/domain/project_field_readers.h"

#include <QDate>
#include <QString>

#include <optional>

namespace corvane::projects {

// "£1,250.50" and "1,845,000" read; letters are never dropped to find a number, so "1.8m GBP",
// "12abc" and "1.2.3" give none, as a blank does (moneyTextRefused tells them apart).
std::optional<ProjectNumber> parseMoney(const QString& text);
// Text that is not blank and does not read as pounds.
bool moneyTextRefused(const QString& text);
// Shown in place under a money field of the form while moneyTextRefused holds.
inline constexpr const char* kMoneyFieldMessage = "Enter the value in pounds, for example 1,845,000";
// "5%", "2.5"; no range check. None when blank or unreadable.
std::optional<double> parsePercentage(const QString& text);
// A whole number of months above 0: "12", "6 months". A number with a decimal point or a minus
// sign ("1.5", "-3") gives none, so such a period is refused instead of saved as 15 or 3.
std::optional<qint64> parsePositiveInt(const QString& text);
// Above 0 only; the unit ("mm", "mph") and separators may be typed.
std::optional<double> parseRainfallThresholdOrNull(const QString& text);
std::optional<double> parseWindThresholdOrNull(const QString& text);
// Zero and frost thresholds ("-2", "-2°C") count.
std::optional<double> parseColdThresholdOrNull(const QString& text);
// A value typed into an LOI or PO prompt, read as parseMoney reads it.
std::optional<ProjectNumber> parseProjectAmountText(const QString& text);

// Plain number text: none or zero give "", else the shortest decimal text without grouping
// ("25000", "12.5").
QString numberText(const std::optional<ProjectNumber>& value);
QString numberText(const std::optional<double>& value);
// A stored threshold: whole without decimals ("23"), else with one ("4.5").
QString thresholdText(double value);
// "yyyy-MM-dd".
QString dateLabel(const QDate& date);

// The sum of two held amounts, a missing one counting 0; whole when both are whole.
ProjectNumber addProjectNumbers(const std::optional<ProjectNumber>& first,
                                const std::optional<ProjectNumber>& second);

} // namespace corvane::projects
