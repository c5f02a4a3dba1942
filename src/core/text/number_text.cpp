#include "core/text/number_text.h"

#include <charconv>
#include <cmath>
#include <string>

namespace corvane::text {

QString decimalText(double value) {
    if (std::isnan(value)) {
        return QStringLiteral("NaN");
    }
    if (std::isinf(value)) {
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    }
    if (value == 0) {
        return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");
    }
    // Shortest round-trip digits and the decimal exponent, then laid out by hand.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    std::string scientific(buffer, result.ptr);
    const auto e = scientific.find('e');
    std::string mantissa = scientific.substr(0, e);
    const int exponent = std::stoi(scientific.substr(e + 1));
    std::string digits;
    for (char c : mantissa) {
        if (c != '.') {
            digits += c;
        }
    }
    std::string out = std::signbit(value) ? "-" : "";
    if (exponent < -6 || exponent >= 21) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) {
            out += "." + digits.substr(1);
        }
        out += "e";
        out += exponent >= 0 ? "+" : "-";
        out += std::to_string(std::abs(exponent));
    } else if (exponent < 0) {
        out += "0." + std::string(size_t(-exponent - 1), '0') + digits;
    } else if (size_t(exponent + 1) >= digits.size()) {
        out += digits + std::string(size_t(exponent + 1) - digits.size(), '0') + ".0";
    } else {
        out += digits.substr(0, size_t(exponent + 1)) + "." + digits.substr(size_t(exponent + 1));
    }
    return QString::fromStdString(out);
}

std::optional<qint64> parseWholeNumber(const QString& text) {
    QString trimmed = text.trimmed();
    if (trimmed.startsWith(QLatin1Char('+'))) {
        trimmed.remove(0, 1);
    }
    bool ok = false;
    const qint64 n = trimmed.toLongLong(&ok, 10);
    if (!ok) {
        return std::nullopt;
    }
    return n;
}

std::optional<double> parseDecimal(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    bool ok = false;
    const double d = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(d)) {
        return std::nullopt;
    }
    return d;
}

} // namespace corvane::text
