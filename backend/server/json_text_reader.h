#pragma once

// The service's own reader of JSON text: one pass, linear in the text, handing each value to a
// sink as it is read, so a caller builds only what it needs (request_json.cpp builds values or
// collects member names). It accepts what RFC 8259 accepts and nothing else (a UTF-8 byte order
// mark at the start is skipped, as the JSON library does), and reads numbers as the library
// does: non-negative integers as unsigned, negative ones as signed, anything else (or too large)
// as a double, a double that overflows being an error.
//
// A sink has: bool null(), boolean(bool), number_integer(qint64), number_unsigned(quint64),
// number_float(double), string(std::string&&), start_object(), key(std::string&&), end_object(),
// start_array(), end_array(); returning false stops the reading (read() then answers false).
//
// Nesting is bounded by the caller's screen (kMaxJsonDepth) before it gets here; the reader
// refuses anything deeper than kMaxReadDepth all the same rather than recurse without end.

#include <QtGlobal>

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace corvane::backend::json_text {

inline constexpr int kMaxReadDepth = 512;

template <typename Sink>
class Reader {
public:
    Reader(const char* begin, const char* end, Sink& sink) : m_at(begin), m_end(end), m_sink(sink) {}

    bool read() {
        if (m_end - m_at >= 3 && byte(m_at[0]) == 0xEF && byte(m_at[1]) == 0xBB && byte(m_at[2]) == 0xBF) {
            m_at += 3;
        }
        skipSpace();
        if (!value(0)) {
            return false;
        }
        skipSpace();
        return m_at == m_end;
    }

private:
    static unsigned char byte(char c) { return static_cast<unsigned char>(c); }

    void skipSpace() {
        while (m_at < m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t')) {
            ++m_at;
        }
    }

    bool literal(const char* word, qsizetype length) {
        if (m_end - m_at < length) return false;
        for (qsizetype i = 0; i < length; ++i) {
            if (m_at[i] != word[i]) return false;
        }
        m_at += length;
        return true;
    }

    bool value(int depth) {
        if (m_at >= m_end) return false;
        switch (*m_at) {
        case '{':
            return object(depth + 1);
        case '[':
            return array(depth + 1);
        case '"': {
            std::string text;
            return string(text) && m_sink.string(std::move(text));
        }
        case 't':
            return literal("true", 4) && m_sink.boolean(true);
        case 'f':
            return literal("false", 5) && m_sink.boolean(false);
        case 'n':
            return literal("null", 4) && m_sink.null();
        default:
            return number();
        }
    }

    bool object(int depth) {
        if (depth > kMaxReadDepth || !m_sink.start_object()) return false;
        ++m_at;
        skipSpace();
        if (m_at < m_end && *m_at == '}') {
            ++m_at;
            return m_sink.end_object();
        }
        for (;;) {
            if (m_at >= m_end || *m_at != '"') return false;
            std::string name;
            if (!string(name) || !m_sink.key(std::move(name))) return false;
            skipSpace();
            if (m_at >= m_end || *m_at != ':') return false;
            ++m_at;
            skipSpace();
            if (!value(depth)) return false;
            skipSpace();
            if (m_at >= m_end) return false;
            if (*m_at == ',') {
                ++m_at;
                skipSpace();
                continue;
            }
            if (*m_at != '}') return false;
            ++m_at;
            return m_sink.end_object();
        }
    }

    bool array(int depth) {
        if (depth > kMaxReadDepth || !m_sink.start_array()) return false;
        ++m_at;
        skipSpace();
        if (m_at < m_end && *m_at == ']') {
            ++m_at;
            return m_sink.end_array();
        }
        for (;;) {
            if (!value(depth)) return false;
            skipSpace();
            if (m_at >= m_end) return false;
            if (*m_at == ',') {
                ++m_at;
                skipSpace();
                continue;
            }
            if (*m_at != ']') return false;
            ++m_at;
            return m_sink.end_array();
        }
    }

    // Appends the code point as UTF-8.
    static void append(std::string& text, char32_t point) {
        if (point < 0x80) {
            text.push_back(char(point));
        } else if (point < 0x800) {
            text.push_back(char(0xC0 | (point >> 6)));
            text.push_back(char(0x80 | (point & 0x3F)));
        } else if (point < 0x10000) {
            text.push_back(char(0xE0 | (point >> 12)));
            text.push_back(char(0x80 | ((point >> 6) & 0x3F)));
            text.push_back(char(0x80 | (point & 0x3F)));
        } else {
            text.push_back(char(0xF0 | (point >> 18)));
            text.push_back(char(0x80 | ((point >> 12) & 0x3F)));
            text.push_back(char(0x80 | ((point >> 6) & 0x3F)));
            text.push_back(char(0x80 | (point & 0x3F)));
        }
    }

    // Four hex digits after "\u".
    bool hex4(char32_t& unit) {
        if (m_end - m_at < 4) return false;
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = m_at[i];
            unit <<= 4;
            if (c >= '0' && c <= '9') unit |= char32_t(c - '0');
            else if (c >= 'a' && c <= 'f') unit |= char32_t(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') unit |= char32_t(c - 'A' + 10);
            else return false;
        }
        m_at += 4;
        return true;
    }

    bool escape(std::string& text) {
        // m_at is just past the backslash.
        if (m_at >= m_end) return false;
        const char c = *m_at++;
        switch (c) {
        case '"': text.push_back('"'); return true;
        case '\\': text.push_back('\\'); return true;
        case '/': text.push_back('/'); return true;
        case 'b': text.push_back('\b'); return true;
        case 'f': text.push_back('\f'); return true;
        case 'n': text.push_back('\n'); return true;
        case 'r': text.push_back('\r'); return true;
        case 't': text.push_back('\t'); return true;
        case 'u': break;
        default: return false;
        }
        char32_t unit = 0;
        if (!hex4(unit)) return false;
        if (unit >= 0xDC00 && unit <= 0xDFFF) return false;   // a low surrogate without its high one
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            char32_t low = 0;
            if (m_end - m_at < 2 || m_at[0] != '\\' || m_at[1] != 'u') return false;
            m_at += 2;
            if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
        append(text, unit);
        return true;
    }

    // The length of the well-formed UTF-8 sequence of more than one byte at m_at, or 0.
    qsizetype multiByteLength() const {
        const qsizetype left = m_end - m_at;
        const unsigned char b0 = byte(m_at[0]);
        auto continuation = [&](qsizetype i, unsigned char low = 0x80, unsigned char high = 0xBF) {
            return i < left && byte(m_at[i]) >= low && byte(m_at[i]) <= high;
        };
        if (b0 >= 0xC2 && b0 <= 0xDF) return continuation(1) ? 2 : 0;
        if (b0 == 0xE0) return continuation(1, 0xA0) && continuation(2) ? 3 : 0;
        if ((b0 >= 0xE1 && b0 <= 0xEC) || b0 == 0xEE || b0 == 0xEF) return continuation(1) && continuation(2) ? 3 : 0;
        if (b0 == 0xED) return continuation(1, 0x80, 0x9F) && continuation(2) ? 3 : 0;
        if (b0 == 0xF0) return continuation(1, 0x90) && continuation(2) && continuation(3) ? 4 : 0;
        if (b0 >= 0xF1 && b0 <= 0xF3) return continuation(1) && continuation(2) && continuation(3) ? 4 : 0;
        if (b0 == 0xF4) return continuation(1, 0x80, 0x8F) && continuation(2) && continuation(3) ? 4 : 0;
        return 0;
    }

    bool string(std::string& text) {
        ++m_at;   // the opening quote
        for (;;) {
            // Runs of plain characters are copied at once.
            const char* run = m_at;
            while (m_at < m_end && byte(*m_at) >= 0x20 && byte(*m_at) < 0x80 && *m_at != '"' && *m_at != '\\') {
                ++m_at;
            }
            text.append(run, std::size_t(m_at - run));
            if (m_at >= m_end) return false;
            const char c = *m_at;
            if (c == '"') {
                ++m_at;
                return true;
            }
            if (c == '\\') {
                ++m_at;
                if (!escape(text)) return false;
                continue;
            }
            if (byte(c) < 0x20) return false;   // control characters must be escaped
            const qsizetype length = multiByteLength();
            if (length == 0) return false;
            text.append(m_at, std::size_t(length));
            m_at += length;
        }
    }

    bool number() {
        const char* start = m_at;
        auto digits = [&] {
            const char* first = m_at;
            while (m_at < m_end && *m_at >= '0' && *m_at <= '9') ++m_at;
            return m_at > first;
        };
        const bool negative = m_at < m_end && *m_at == '-';
        if (negative) ++m_at;
        if (m_at >= m_end) return false;
        if (*m_at == '0') {
            ++m_at;
        } else if (!digits()) {
            return false;
        }
        bool integral = true;
        if (m_at < m_end && *m_at == '.') {
            ++m_at;
            integral = false;
            if (!digits()) return false;
        }
        if (m_at < m_end && (*m_at == 'e' || *m_at == 'E')) {
            ++m_at;
            integral = false;
            if (m_at < m_end && (*m_at == '+' || *m_at == '-')) ++m_at;
            if (!digits()) return false;
        }
        if (integral) {
            if (negative) {
                qint64 whole = 0;
                const auto [end, error] = std::from_chars(start, m_at, whole);
                if (error == std::errc() && end == m_at) return m_sink.number_integer(whole);
            } else {
                quint64 whole = 0;
                const auto [end, error] = std::from_chars(start, m_at, whole);
                if (error == std::errc() && end == m_at) return m_sink.number_unsigned(whole);
            }
        }
        // strtod's own rules for what is too large or too small, in the C locale whatever the
        // process's locale says the decimal point is.
        static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr));
        const std::string token(start, std::size_t(m_at - start));
        errno = 0;
        const double number = strtod_l(token.c_str(), nullptr, cLocale);
        if (!std::isfinite(number)) return false;
        return m_sink.number_float(number);
    }

    const char* m_at;
    const char* m_end;
    Sink& m_sink;
};

template <typename Sink>
bool read(const char* begin, const char* end, Sink& sink) {
    return Reader<Sink>(begin, end, sink).read();
}

} // namespace corvane::backend::json_text
