#pragma once

#include "core/json/json.h"

#include <QString>

#include <compare>
#include <optional>

// Money of the cost value reconciliation: whole pence in a signed 64-bit integer. Every CVR
// calculation, total and stored twin is whole pence; a floating amount of pounds enters only
// through cvrPence (its shortest decimal text, so 2.675 is 268 pence). No conversion throws:
// unreadable input is zero pence, values beyond 64 bits clamp to its limits.
namespace corvane::cvr {

class CvrMoney {
public:
    constexpr CvrMoney() = default;
    static constexpr CvrMoney fromPence(qint64 pence) { return CvrMoney(pence); }
    // Through cvrPence.
    static CvrMoney fromPounds(double pounds);

    constexpr qint64 pence() const { return m_pence; }
    // The pounds view: pence / 100.
    double pounds() const { return double(m_pence) / 100; }

    // Plain 64-bit arithmetic: amounts near 92 million billion pounds are outside the system.
    friend constexpr CvrMoney operator+(CvrMoney a, CvrMoney b) { return CvrMoney(a.m_pence + b.m_pence); }
    friend constexpr CvrMoney operator-(CvrMoney a, CvrMoney b) { return CvrMoney(a.m_pence - b.m_pence); }
    friend constexpr CvrMoney operator-(CvrMoney a) { return CvrMoney(-a.m_pence); }
    CvrMoney& operator+=(CvrMoney other) { return *this = *this + other; }
    CvrMoney& operator-=(CvrMoney other) { return *this = *this - other; }
    friend constexpr bool operator==(CvrMoney, CvrMoney) = default;
    friend constexpr auto operator<=>(CvrMoney, CvrMoney) = default;

private:
    constexpr explicit CvrMoney(qint64 pence)
        : m_pence(pence) {}

    qint64 m_pence = 0;
};

// Decimal text to pence, half away from zero on the third decimal: commas and every character
// other than digits, "e", "E", "+", "-" and "." are dropped ('£1,234.56' is 123456, '(12.50)'
// 1250), exponent forms move the point ('1.5e-2' is 2), anything else that is no plain signed
// decimal is 0 ('1.2.3', '5-', 'EUR 12'). An exponent is never expanded into text: beyond the
// 64-bit range the result clamps, below half a penny it is 0.
qint64 cvrPenceFromString(const QString& text);
// An absent value is 0; an integer counts as pounds (5 is 500).
qint64 cvrPence(std::optional<qint64> pounds);
// Through the shortest decimal text: 0.1 + 0.2 is 30 pence, 2.675 is 268; not finite is 0.
qint64 cvrPence(double pounds);
// A stored value: null 0, numbers as above, text through cvrPenceFromString.
qint64 cvrPence(const Json& value);

// One stored amount from its pounds value and its pence twin; the twin wins when it is an
// integer, a number (truncated toward zero) or signed whole-number text ('1250'); otherwise the
// pounds value is read ('12.50' or '1,250' as a twin count as missing).
CvrMoney cvrMoneyFromJson(const Json& pounds, const Json& pence);

// Pence times a ratio in basis points (10,000 is 100 %), half away from zero, split into
// ten-thousands so realistic amounts never overflow.
qint64 cvrMultiplyRatio(qint64 pence, qint64 basisPoints);

// "0" repeated `count` times; empty below 1.
QString zeroes(int count);

// The CVR page's money text: "£1,234.50", "-£1,234.50", "£0.00".
QString cvrMoneyText(CvrMoney amount);

} // namespace corvane::cvr
