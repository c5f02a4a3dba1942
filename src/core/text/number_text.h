#pragma once

#include <QString>

#include <optional>

namespace corvane::text {

// A decimal as stored documents write it: the shortest text that reads back to the same value;
// an integral value keeps ".0" ("40.0"); exponent form below 1e-6 and from 1e21 on ("1e-7",
// "1.5e+21"); "NaN", "Infinity" and "-Infinity" for the non-finite values.
QString decimalText(double value);
// decimalText() written as Latin-1 into `out` (at least kDecimalCharsMax long), without
// allocating; returns the number of characters written.
inline constexpr int kDecimalCharsMax = 64;
qsizetype decimalChars(double value, char* out);

// `value` with exactly `decimals` (0 or more) places, rounded half away from zero on the value as
// it is written shortest ("2.25" gives "2.3", "0.15" gives "0.2", 3 gives "3.0" at one place);
// no minus sign when the rounded value is zero. Non-finite values as decimalText() writes them.
QString fixedDecimalText(double value, int decimals);

// A whole number from trimmed text ("12", "-3", "+4"); none for anything else.
std::optional<qint64> parseWholeNumber(const QString& text);
// A decimal from trimmed text ("12.5", "-0.25", ".5", "1e3"); none for anything else or a
// non-finite value.
std::optional<double> parseDecimal(const QString& text);

} // namespace corvane::text
