#pragma once

#include "core/json/json.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane::backend {

// Deeper JSON is refused before it is parsed: copying and writing a value recurse once per level,
// so a small body of thousands of nested brackets would exhaust a worker's stack.
inline constexpr int kMaxJsonDepth = 128;

// No row or stored document comes near this many keys in one object. Reading stays linear in the
// body whatever the objects hold (members are looked up through an index while they are read), so
// this is a sanity bound, not what keeps a request cheap.
inline constexpr int kMaxJsonObjectMembers = 10000;

// Values (members, array items and the top value) one body may hold when it is read into a
// value. Each costs far more memory than its text, so a body of a million tiny objects would
// take hundreds of megabytes per request; bodies read only for their keys (REST rows, procedure
// arguments) build no values and are not held to it.
inline constexpr qint64 kMaxJsonValues = 200000;

// A JSON text a client sent, read with the service's limits. `value` is set only when it was
// accepted; otherwise `fault` says why, and `details()` in words for the surface's own answer.
struct RequestJson {
    enum class Fault { None, Malformed, TooDeep, TooManyMembers, TooManyValues, HasNul };
    std::optional<Json> value;
    Fault fault = Fault::None;
    QString details() const;
    // True when the text broke one of the limits rather than JSON's grammar.
    bool brokeALimit() const { return fault != Fault::None && fault != Fault::Malformed; }
};

// Parses `text` unless it is malformed, nests deeper than kMaxJsonDepth, has an object of more
// than kMaxJsonObjectMembers members, holds more than kMaxJsonValues values or carries a NUL
// character (raw or as \u0000) anywhere: PostgreSQL takes text as C strings, so a NUL would cut a
// value short after the service had checked all of it. Objects keep their members in order, a
// repeated key keeps its first place and its last value; the time taken grows with the text's
// length alone.
RequestJson parseRequestJson(const QByteArray& text);

// The member names of a body of rows (an object, or an array of objects) without building any
// value: what REST writes and procedure calls need, the values going to PostgreSQL as the text
// itself. Checked against the same limits as parseRequestJson but kMaxJsonValues.
struct RequestKeys {
    enum class Shape { Object, ArrayOfObjects, Other };
    RequestJson::Fault fault = RequestJson::Fault::None;
    Shape shape = Shape::Other;
    // Every key of the object, or of the array's objects in first-seen order, each once.
    QStringList keys;
    // Objects read: 1 for an object, the array's length for an array of objects.
    qint64 rows = 0;
    bool accepted() const { return fault == RequestJson::Fault::None; }
    QString details() const { return RequestJson{std::nullopt, fault}.details(); }
};
RequestKeys readRequestKeys(const QByteArray& text);

// True when `text` holds a NUL character.
inline bool hasNul(const QString& text) { return text.contains(QChar(u'\0')); }
inline bool hasNul(const QByteArray& text) { return text.contains('\0'); }

} // namespace corvane::backend
