#pragma once

#include <QString>

namespace corvane::labour {

// Every "," dropped, then trimmed and read as a decimal number; 0 when it does not read as one.
double parseLabourNumber(const QString& text);
// "£1,234.50", "-£12.00".
QString labourMoney(double amount);
// Two decimals when the number has a fractional part (or is not a number), else none.
QString labourDecimalText(double number);

} // namespace corvane::labour
