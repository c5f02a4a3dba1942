#include "core/text/base64_text.h"

#include <array>

namespace corvane::text {

namespace {

constexpr signed char kNotBase64 = -1;

constexpr std::array<signed char, 128> base64Values() {
    std::array<signed char, 128> values{};
    values.fill(kNotBase64);
    const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int index = 0; index < 64; ++index) {
        values[std::size_t(alphabet[index])] = static_cast<signed char>(index);
    }
    return values;
}

constexpr std::array<signed char, 128> kValues = base64Values();

int valueOf(char16_t c) {
    return c < 128 ? kValues[c] : kNotBase64;
}

// How many "=" end a text of whole four-character groups; none when its length is not whole groups.
std::optional<qsizetype> canonicalPadding(QStringView text) {
    const qsizetype length = text.size();
    if (length % 4 != 0) {
        return std::nullopt;
    }
    if (length > 0 && text[length - 1] == u'=') {
        return text[length - 2] == u'=' ? 2 : 1;
    }
    return 0;
}

// The text written as an encoder writes it: groups of four characters of the alphabet, the last
// padded with one or two "=". Any other text is none, left to Qt's decoder, which knows every
// other form it accepts or refuses; every decoder agrees on this one.
std::optional<QByteArray> decodeCanonical(QStringView text) {
    const qsizetype length = text.size();
    const std::optional<qsizetype> padded = canonicalPadding(text);
    if (!padded) {
        return std::nullopt;
    }
    const qsizetype padding = *padded;
    QByteArray bytes(length / 4 * 3 - padding, Qt::Uninitialized);
    char* out = bytes.data();
    const char16_t* in = text.utf16();
    const qsizetype whole = padding > 0 ? length - 4 : length;
    for (qsizetype at = 0; at < whole; at += 4) {
        const int a = valueOf(in[at]), b = valueOf(in[at + 1]), c = valueOf(in[at + 2]), d = valueOf(in[at + 3]);
        if ((a | b | c | d) < 0) {
            return std::nullopt;
        }
        const int group = (a << 18) | (b << 12) | (c << 6) | d;
        *out++ = char(group >> 16);
        *out++ = char(group >> 8);
        *out++ = char(group);
    }
    if (padding > 0) {
        const int a = valueOf(in[whole]), b = valueOf(in[whole + 1]);
        const int c = padding == 1 ? valueOf(in[whole + 2]) : 0;
        if ((a | b | c) < 0) {
            return std::nullopt;
        }
        const int group = (a << 18) | (b << 12) | (c << 6);
        *out++ = char(group >> 16);
        if (padding == 1) {
            *out++ = char(group >> 8);
        }
    }
    return bytes;
}

// Whether every character is of the alphabet, tested by ranges without a branch so that the loop
// over a photo's text of megabytes runs several characters at a time.
bool allOfAlphabet(const char16_t* in, qsizetype length) {
    unsigned outside = 0;
    for (qsizetype at = 0; at < length; ++at) {
        const unsigned c = in[at];
        const unsigned inAlphabet = unsigned(c - u'A' < 26u) | unsigned(c - u'a' < 26u) | unsigned(c - u'0' < 10u) |
                                    unsigned(c == u'+') | unsigned(c == u'/');
        outside |= inAlphabet ^ 1u;
    }
    return outside == 0;
}

} // namespace

std::optional<qsizetype> canonicalBase64Size(QStringView text) {
    const qsizetype length = text.size();
    const std::optional<qsizetype> padded = canonicalPadding(text);
    if (!padded) {
        return std::nullopt;
    }
    const qsizetype padding = *padded;
    if (!allOfAlphabet(text.utf16(), length - padding)) {
        return std::nullopt;
    }
    return length / 4 * 3 - padding;
}

std::optional<QByteArray> decodeBase64(QStringView text) {
    if (std::optional<QByteArray> bytes = decodeCanonical(text)) {
        return bytes;
    }
    auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return std::nullopt;
    }
    return std::move(decoded.decoded);
}

} // namespace corvane::text
