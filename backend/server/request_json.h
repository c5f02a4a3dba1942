#pragma once

#include "core/json/json.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace corvane::backend {

// Deeper JSON is refused before it is parsed: copying and writing a value recurse once per level,
// so a small body of thousands of nested brackets would exhaust a worker's stack.
inline constexpr int kMaxJsonDepth = 128;

// Objects keep their members in order, and each added member is checked against those before it,
// so reading an object costs the square of its size: one body of 100,000 keys would hold a worker
// for minutes. No row or stored document comes near this many keys in one object.
inline constexpr int kMaxJsonObjectMembers = 10000;

// A JSON text a client sent, read with the service's limits. `value` is set only when it was
// accepted; otherwise `fault` says why, and `details()` in words for the surface's own answer.
struct RequestJson {
    enum class Fault { None, Malformed, TooDeep, TooManyMembers, HasNul };
    std::optional<Json> value;
    Fault fault = Fault::None;
    QString details() const;
    // True when the text broke one of the limits rather than JSON's grammar.
    bool brokeALimit() const { return fault != Fault::None && fault != Fault::Malformed; }
};

// Parses `text` unless it is malformed, nests deeper than kMaxJsonDepth, has an object of more
// than kMaxJsonObjectMembers members or carries a NUL
// character (raw or as \u0000) anywhere: PostgreSQL takes text as C strings, so a NUL would cut a
// value short after the service had checked all of it.
RequestJson parseRequestJson(const QByteArray& text);

// True when `text` holds a NUL character.
inline bool hasNul(const QString& text) { return text.contains(QChar(u'\0')); }
inline bool hasNul(const QByteArray& text) { return text.contains('\0'); }

} // namespace corvane::backend
