/*
 * Turns doubles into decimal text and trimmed text back into numbers. Both writers start from the
 * shortest digits std::to_chars finds and then work on characters, so no binary rounding creeps in
 * after that. decimalChars() lays out the stored form in a caller's buffer and decimalText() wraps
 * it in a QString; fixedDecimalText() rounds to a set number of places and hands non-finite values
 * to decimalText(). The two parsers report bad input as an empty optional.
 */
#include "core/text/number_text.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cmath>
#include <string>

namespace corvane::text {

QString fixedDecimalText(double value, int decimals) {
    if (!std::isfinite(value)) {
        return decimalText(value);
    }
    decimals = std::max(decimals, 0);
    // The shortest fixed digits that read back to the value: rounding those, not the binary value,
    // keeps a stored 0.15 from showing as 0.1.
    char written[400];
    char* end = std::to_chars(written, written + sizeof written, std::fabs(value), std::chars_format::fixed).ptr;
    std::string whole(static_cast<char*>(written), end);
    std::string fraction;
    if (const size_t point = whole.find('.'); point != std::string::npos) {
        fraction = whole.substr(point + 1);
        whole.resize(point);
    }
    // One digit decides: the first one dropped is 5 or more exactly when the dropped part is at
    // least half. The size test comes first, so a short fraction is only padded with zeros by the
    // resize below.
    const bool roundUp = int(fraction.size()) > decimals && fraction[size_t(decimals)] >= '5';
    fraction.resize(size_t(decimals), '0');
    std::string digits = whole + fraction;
    // The carry runs over whole and fraction digits together. 9.96 at one place gives "99", which
    // turns to "00" and gains a leading 1: "100", later split as "10.0".
    if (roundUp) {
        int at = int(digits.size()) - 1;
        while (at >= 0 && digits[size_t(at)] == '9') {
            digits[size_t(at--)] = '0';
        }
        if (at < 0) {
            digits.insert(digits.begin(), '1');
        } else {
            ++digits[size_t(at)];
        }
    }
    // Tested after rounding: -0.04 at one place has only zeros left and loses its minus.
    const bool zero = std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
    std::string text = (value < 0 && !zero) ? "-" : "";
    // Counted from the right, since a carry may have made the whole part one digit longer.
    const size_t wholeSize = digits.size() - size_t(decimals);
    text += digits.substr(0, wholeSize);
    if (decimals > 0) {
        text += '.';
        text += digits.substr(wholeSize);
    }
    return QString::fromLatin1(text);
}

qsizetype decimalChars(double value, char* out) {
    const auto put = [out](const char* text) {
        const qsizetype size = qsizetype(std::strlen(text));
        std::memcpy(out, text, size_t(size));
        return size;
    };
    if (std::isnan(value)) {
        return put("NaN");
    }
    if (std::isinf(value)) {
        return put(value > 0 ? "Infinity" : "-Infinity");
    }
    if (value == 0) {
        return put(std::signbit(value) ? "-0.0" : "0.0");
    }
    // Shortest round-trip digits and the decimal exponent, then laid out by hand.
    char scientific[40];
    const char* end = std::to_chars(scientific, scientific + sizeof scientific, std::fabs(value), std::chars_format::scientific).ptr;
    const char* e = std::find(static_cast<const char*>(scientific), end, 'e');
    char digits[24];
    int count = 0;
    for (const char* c = scientific; c != e; ++c) {
        if (*c != '.') {
            digits[count++] = *c;
        }
    }
    int exponent = 0;
    // from_chars reads a minus sign but no plus, so a plus is stepped over.
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
    char* at = out;
    const auto append = [&at](const char* from, int size) {
        std::memcpy(at, from, size_t(size));
        at += size;
    };
    const auto zeros = [&at](int size) {
        std::memset(at, '0', size_t(size));
        at += size;
    };
    if (std::signbit(value)) {
        *at++ = '-';
    }
    if (exponent < -6 || exponent >= 21) {
        *at++ = digits[0];
        if (count > 1) {
            *at++ = '.';
            append(digits + 1, count - 1);
        }
        *at++ = 'e';
        *at++ = exponent >= 0 ? '+' : '-';
        at = std::to_chars(at, at + 8, std::abs(exponent)).ptr;
    } else if (exponent < 0) {
        // 0.00123 has digits "123" and exponent -3: two zeros follow the point, then the digits.
        append("0.", 2);
        zeros(-exponent - 1);
        append(digits, count);
    } else if (exponent + 1 >= count) {
        // 40 has the single digit "4" and exponent 1, so one zero is added before ".0".
        append(digits, count);
        zeros(exponent + 1 - count);
        append(".0", 2);
    } else {
        // 12.5 has digits "125" and exponent 1: two digits stand before the point.
        append(digits, exponent + 1);
        *at++ = '.';
        append(digits + exponent + 1, count - exponent - 1);
    }
    return at - out;
}

QString decimalText(double value) {
    char text[kDecimalCharsMax];
    // The buffer has no terminating null, so the returned length must go along.
    return QString::fromLatin1(text, decimalChars(value, text));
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
