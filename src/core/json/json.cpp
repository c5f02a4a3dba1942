/*
 * Reads loosely typed JSON values into Qt types and converts whole documents to and from text. The
 * readers check a value's kind before extracting it, so an unexpected kind becomes an empty
 * result; member() can be chained into them because a missing key yields a shared null. Only
 * parse() turns malformed text into an exception of its own.
 */
#include "core/json/json.h"

#include <cmath>
#include <stdexcept>

// The one compile of Json's members (json.h declares them extern for every other file).
template class nlohmann::basic_json<nlohmann::ordered_map>;

namespace corvane::json {

namespace {
// One static null, so member() can return a reference even when there is nothing to refer to.
const Json& nullJson() {
    static const Json kNull;
    return kNull;
}
} // namespace

// On a hit the reference points into value, so it must not be kept longer than value itself.
const Json& member(const Json& value, std::string_view key) {
    if (!value.is_object()) {
        return nullJson();
    }
    auto it = value.find(key);
    return it == value.end() ? nullJson() : *it;
}

std::optional<QString> text(const Json& value) {
    if (value.is_string()) {
        return QString::fromStdString(value.get_ref<const std::string&>());
    }
    // The integer 40 gives "40", the decimal 40.0 gives "40.0" and true gives "true".
    if (value.is_number() || value.is_boolean()) {
        return QString::fromStdString(value.dump());
    }
    return std::nullopt;
}

std::optional<QString> trimmedText(const Json& value) {
    auto raw = text(value);
    if (!raw) {
        return std::nullopt;
    }
    QString trimmed = raw->trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    return trimmed;
}

// The fallback also replaces a blank string, not just a missing value.
QString textOr(const Json& value, const QString& fallback) { return trimmedText(value).value_or(fallback); }

std::optional<qint64> wholeNumber(const Json& value) {
    if (value.is_number_integer()) {
        return value.get<qint64>();
    }
    if (value.is_number_float()) {
        double d = value.get<double>();
        // 4.0 gives 4 and 4.5 gives none. The limit lies just under the 64-bit maximum, so the
        // cast cannot overflow.
        if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 9.2e18) {
            return static_cast<qint64>(d);
        }
        return std::nullopt;
    }
    if (value.is_string()) {
        bool ok = false;
        qint64 n = QString::fromStdString(value.get_ref<const std::string&>()).trimmed().toLongLong(&ok);
        if (ok) {
            return n;
        }
    }
    return std::nullopt;
}

std::optional<double> decimal(const Json& value) {
    if (value.is_number()) {
        double d = value.get<double>();
        return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    if (value.is_string()) {
        bool ok = false;
        double d = QString::fromStdString(value.get_ref<const std::string&>()).trimmed().toDouble(&ok);
        if (ok && std::isfinite(d)) {
            return d;
        }
    }
    return std::nullopt;
}

std::optional<bool> boolean(const Json& value) {
    if (value.is_boolean()) {
        return value.get<bool>();
    }
    // Integers only: 1.0 reads as none here, although wholeNumber() accepts it.
    if (value.is_number_integer()) {
        qint64 n = value.get<qint64>();
        if (n == 0 || n == 1) {
            return n == 1;
        }
        return std::nullopt;
    }
    if (value.is_string()) {
        QString t = QString::fromStdString(value.get_ref<const std::string&>()).trimmed().toLower();
        if (t == u"true" || t == u"1") {
            return true;
        }
        if (t == u"false" || t == u"0") {
            return false;
        }
    }
    return std::nullopt;
}

QStringList textList(const Json& value) {
    QStringList out;
    if (value.is_string()) {
        if (auto t = trimmedText(value)) {
            out << *t;
        }
        return out;
    }
    if (!value.is_array()) {
        return out;
    }
    for (const Json& item : value) {
        // Numbers and other non-strings are skipped, not converted: [" a ", 5, ""] gives just "a".
        if (item.is_string()) {
            if (auto t = trimmedText(item)) {
                out << *t;
            }
        }
    }
    return out;
}

Json object(const Json& value) { return value.is_object() ? value : Json::object(); }

Json array(const Json& value) { return value.is_array() ? value : Json::array(); }

Json parse(const QByteArray& bytes) {
    try {
        return Json::parse(bytes.constBegin(), bytes.constEnd());
    } catch (const Json::parse_error& error) {
        throw std::runtime_error(std::string("Invalid JSON: ") + error.what());
    }
}

Json parse(const QString& text) { return parse(text.toUtf8()); }

Json tryParse(const QByteArray& bytes) { return Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false); }

// The library's dump() throws when a string in the value is not valid UTF-8.
QString dump(const Json& value) { return QString::fromStdString(value.dump()); }

QByteArray dumpBytes(const Json& value) { return QByteArray::fromStdString(value.dump()); }

} // namespace corvane::json
