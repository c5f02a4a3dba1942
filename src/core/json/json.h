#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

// Json's members are compiled once, in json.cpp, instead of in every file that uses a Json value.
extern template class nlohmann::basic_json<nlohmann::ordered_map>;

namespace corvane {

// Keeps key order and keeps 40 apart from 40.0, as the stored documents do.
using Json = nlohmann::ordered_json;

// Lenient readers shared by every record's fromJson. None of them throws: a value of the wrong
// shape reads as "none" (std::nullopt, an empty list, or a null object).
namespace json {

// The member `key` of an object, or a null value when `value` is no object or lacks the key.
const Json& member(const Json& value, std::string_view key);

// A string as text; numbers and booleans as their JSON text; anything else none.
std::optional<QString> text(const Json& value);
// As text(), trimmed; blank reads as none.
std::optional<QString> trimmedText(const Json& value);
// trimmedText() or the fallback.
QString textOr(const Json& value, const QString& fallback = {});

// An integer, an integral decimal (4.0) or integral text ("12", " 7 "); anything else none.
std::optional<qint64> wholeNumber(const Json& value);
// A number or decimal text ("12.5"); non-finite values read as none.
std::optional<double> decimal(const Json& value);
// true/false, "true"/"false" (any case, trimmed), 1/0 and "1"/"0".
std::optional<bool> boolean(const Json& value);
// The non-blank trimmed strings of a list, in order; a single string reads as a one-item list.
QStringList textList(const Json& value);
// The value when it is an object, else an empty object.
Json object(const Json& value);
// The value when it is an array, else an empty array.
Json array(const Json& value);

// Parses JSON text; throws std::runtime_error naming the fault on malformed input.
Json parse(const QString& text);
Json parse(const QByteArray& bytes);
// Parses without throwing: a discarded value (is_discarded()) on malformed input.
Json tryParse(const QByteArray& bytes);

// Compact JSON text, as documents are stored.
QString dump(const Json& value);
QByteArray dumpBytes(const Json& value);

inline Json fromText(const QString& text) { return Json(text.toStdString()); }
inline QString toQString(const std::string& utf8) { return QString::fromStdString(utf8); }

} // namespace json
} // namespace corvane
