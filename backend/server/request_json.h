#pragma once

#include "core/json/json.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace corvane::backend {

// Deeper JSON is refused before it is parsed: copying and writing a value recurse once per level,
// so a small body of thousands of nested brackets would exhaust a worker's stack.
inline constexpr int kMaxJsonDepth = 128;

// A JSON text a client sent, read with the service's limits. `value` is set only when it was
// accepted; otherwise `fault` says why, and `details()` in words for the surface's own answer.
struct RequestJson {
    enum class Fault { None, Malformed, TooDeep, HasNul };
    std::optional<Json> value;
    Fault fault = Fault::None;
    QString details() const;
};

// Parses `text` unless it is malformed, nests deeper than kMaxJsonDepth or carries a NUL
// character (raw or as \u0000) anywhere: PostgreSQL takes text as C strings, so a NUL would cut a
// value short after the service had checked all of it.
RequestJson parseRequestJson(const QByteArray& text);

// True when `text` holds a NUL character.
inline bool hasNul(const QString& text) { return text.contains(QChar(u'\0')); }
inline bool hasNul(const QByteArray& text) { return text.contains('\0'); }

} // namespace corvane::backend
