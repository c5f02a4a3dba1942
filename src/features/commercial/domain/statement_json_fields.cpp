/*
 * Splits a stored JSON record into known and unknown members, reads the known ones by strict or
 * loose rules, and appends members when a record is written. RecordKeys gives each key a slot, and
 * RecordFields fills an array of pointers by slot, so later reads do not search the object again.
 * Strict readers throw an error carrying the place that JsonPath spells out. RecordFields refers
 * to the object, the key table and the path without owning them, so all three must outlive it.
 */
#include "features/commercial/domain/statement_json_fields.h"

namespace corvane::commercial {

CommercialStatementReadError::CommercialStatementReadError(const QString& path, const char* expectation)
    : std::runtime_error((path + QLatin1Char(' ') + QLatin1String(expectation)).toStdString())
    , m_path(path) {}

namespace statement_json {

// The parent is spelled first, so the chain "variations", position 2, "quantity" gives
// "variations[2].quantity". A node with neither key nor position, such as a root, adds nothing,
// and the first key gets no leading point.
QString JsonPath::text() const {
    QString prefix = parent ? parent->text() : QString();
    if (index >= 0) {
        return prefix + u'[' + QString::number(index) + u']';
    }
    if (key.empty()) {
        return prefix;
    }
    const QString name = QString::fromUtf8(key.data(), qsizetype(key.size()));
    return prefix.isEmpty() ? name : prefix + u'.' + name;
}

RecordKeys::RecordKeys(std::initializer_list<const char*> keys)
    : m_keys(keys) {
    // Slots index RecordFields::m_values, so kMaxKeys must grow with the largest key table.
    Q_ASSERT(m_keys.size() <= size_t(RecordFields::kMaxKeys));
    for (int slot = 0; slot < int(m_keys.size()); ++slot) {
        // The map's views point at the characters passed in, so the keys must live as long as this
        // table, as string literals do.
        m_slots.emplace(std::string_view(m_keys[size_t(slot)]), slot);
    }
}

int RecordKeys::slotOf(std::string_view key) const {
    const auto found = m_slots.find(key);
    return found == m_slots.end() ? -1 : found->second;
}

RecordFields::RecordFields(const Json& object, const RecordKeys& keys, const JsonPath& path)
    : m_keys(keys)
    , m_path(path) {
    // With anything but an object all slots stay empty, and each key then reads as missing.
    if (!object.is_object()) {
        return;
    }
    for (const Json::object_t::value_type& member : object.get_ref<const Json::object_t&>()) {
        const int slot = keys.slotOf(member.first);
        if (slot >= 0) {
            m_values[slot] = &member.second;
        } else {
            m_unknown.push_back(&member);
        }
    }
}

const Json& RecordFields::value(std::string_view key) const {
    // One shared null lets a missing key and a stored null look alike to the readers, and the
    // returned reference stays valid.
    static const Json kMissingRecordValue;
    const int slot = m_keys.slotOf(key);
    Q_ASSERT(slot >= 0);
    return slot >= 0 && m_values[slot] ? *m_values[slot] : kMissingRecordValue;
}

QString RecordFields::strictText(std::string_view key, const QString& fallback) const {
    const Json& stored = value(key);
    if (stored.is_null()) {
        return fallback;
    }
    if (!stored.is_string()) {
        throw CommercialStatementReadError(pathOf(key).text(), "must be text");
    }
    return QString::fromStdString(stored.get_ref<const std::string&>());
}

QString RecordFields::looseText(std::string_view key, const QString& fallback) const {
    return textForm(value(key)).value_or(fallback);
}

qint64 RecordFields::strictInteger(std::string_view key, qint64 fallback) const {
    const Json& stored = value(key);
    if (stored.is_null()) {
        return fallback;
    }
    // The parser stores 12 as unsigned and -3 as signed, hence two branches. A value above
    // INT64_MAX falls through to the throw instead of wrapping to a negative, and 12.0 throws too
    // because it is a floating-point number.
    if (stored.is_number_unsigned() && stored.get<quint64>() <= quint64(INT64_MAX)) {
        return qint64(stored.get<quint64>());
    }
    if (stored.is_number_integer() && !stored.is_number_unsigned()) {
        return stored.get<qint64>();
    }
    throw CommercialStatementReadError(pathOf(key).text(), "must be an integer");
}

const Json* RecordFields::strictList(std::string_view key) const {
    const Json& stored = value(key);
    if (stored.is_null()) {
        return nullptr;
    }
    if (!stored.is_array()) {
        throw CommercialStatementReadError(pathOf(key).text(), "must be a list");
    }
    return &stored;
}

const Json* RecordFields::looseList(std::string_view key) const {
    const Json& stored = value(key);
    return stored.is_array() ? &stored : nullptr;
}

// The members are copied, so the result can outlive the source object.
Json RecordFields::unknownKeys() const {
    if (m_unknown.empty()) {
        return nullptr;
    }
    Json kept = Json::object();
    for (const Json::object_t::value_type* member : m_unknown) {
        appendMember(kept, member->first, member->second);
    }
    return kept;
}

std::optional<QString> textForm(const Json& value) {
    if (value.is_null()) {
        return std::nullopt;
    }
    // Strings are taken directly because dump would add quotes and escapes.
    if (value.is_string()) {
        return QString::fromStdString(value.get_ref<const std::string&>());
    }
    return QString::fromStdString(value.dump());
}

void appendMember(Json& object, std::string_view key, Json value) {
    if (!object.is_object()) {
        object = Json::object();
    }
    // Going to the underlying container avoids the key search of the ordered map's own insertion.
    // A key appended twice would therefore be stored twice.
    auto& members = static_cast<Json::object_t::Container&>(object.get_ref<Json::object_t&>());
    members.emplace_back(std::string(key), std::move(value));
}

void appendUnknownKeys(Json& object, const Json& unknownKeys) {
    if (!unknownKeys.is_object()) {
        return;
    }
    for (const Json::object_t::value_type& member : unknownKeys.get_ref<const Json::object_t&>()) {
        appendMember(object, member.first, member.second);
    }
}

Json textJson(const QString& text) {
    return Json(text.toStdString());
}

} // namespace statement_json
} // namespace corvane::commercial
