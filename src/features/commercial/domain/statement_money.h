#pragma once

#include "core/json/json.h"
#include "core/money/money.h"
#include "features/projects/domain/project_field_readers.h"

#include <QString>

#include <optional>

// The one reader of the money text users type into the commercial statement ('12 x 450',
// '200 + 350', '£250.50') and its display forms. Every figure is exact Money; the rounding
// rules are Money's (core/money/money.h).
namespace corvane::commercial {

// The value of money text; never fails, 0 when nothing can be read. An arithmetic expression
// gives its value; otherwise only digits, points and minus signs are kept and read as one
// decimal ('10-5', '1.2.3' and amounts of 10^12 pounds or more read 0; '1e3' reads 13).
Money parseMoney(const QString& text);
// A stored document's value: a JSON number as it is (0 beyond the range), null or absent 0,
// anything else read as text.
Money parseMoney(const Json& value);
// The value of text that holds "+", "*" or "/" and is a sum of signed product terms ("x" and
// "×" multiply); none when it is no expression, a term fails, or the sum leaves Money's range.
std::optional<Money> parseSimpleExpression(const QString& text);
// One product term ('6/2*3'), evaluated as one exact fraction and rounded once; none for a
// missing operand, a factor that is no decimal, a division by zero or a value out of range.
std::optional<Money> parseExpressionProduct(const QString& term);

// Whether typed text is money the statement can take as typed: blank, an amount (digits with
// thousands commas, one point, a leading "£" or "-"), or an expression of those with "+", "-",
// "*", "/", "x" or "×" that evaluates. "12k", "1.5m" and "12,450.75abc" do not: parseMoney
// would read them as 12, 1.5 and 12,450.75.
bool statementMoneyTextReads(const QString& text);

// "GBP 1,000.00", "-GBP 75.00"; to the penny, so an amount below half a penny is "GBP 0.00".
QString moneyText(Money amount);
// "120.50", "-0.01", "0.00": two decimals to the penny, no grouping, no symbol.
QString twoDecimals(Money amount);

// Quantity times rate, both read as money; 0 unless both are non-zero (or when out of range).
Money lineValue(const QString& quantity, const QString& rate);
// The client can review a provisional sum once its omit or add is more than 0.0001 either way.
bool isClientReviewableProvisionalSum(const QString& omit, const QString& add);

// A project's stored amount as Money: integers exactly, decimals through their shortest text;
// 0 beyond the range.
Money moneyOfNumber(const projects::ProjectNumber& number);

} // namespace corvane::commercial
