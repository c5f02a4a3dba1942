#include "request_json.h"

#include "json_text_reader.h"

#include <QSet>

#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace corvane::backend {
namespace {

using Fault = RequestJson::Fault;

bool isNulEscape(const QByteArray& text, qsizetype at) {
    // `at` points at the 'u' of "\u"; the four hex digits after it must all be zero.
    if (at + 4 >= text.size()) {
        return false;
    }
    for (qsizetype i = at + 1; i <= at + 4; ++i) {
        if (text[i] != '0') return false;
    }
    return true;
}

// One pass over the text: bracket depth and object members outside strings, NULs inside and
// outside them. A ':' outside strings only ever separates an object member's key from its value.
Fault screen(const QByteArray& text) {
    int depth = 0;
    bool inString = false;
    // Members counted so far for each open object; -1 marks an open array.
    std::vector<int> members;
    members.reserve(kMaxJsonDepth + 1);
    const char* data = text.constData();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        if (c == '\0') {
            return Fault::HasNul;
        }
        if (inString) {
            if (c == '\\' && i + 1 < size) {
                ++i;
                if (data[i] == 'u' && isNulEscape(text, i)) return Fault::HasNul;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return Fault::TooDeep;
            members.push_back(c == '{' ? 0 : -1);
        } else if (c == ']' || c == '}') {
            --depth;
            if (!members.empty()) members.pop_back();
        } else if (c == ':' && !members.empty() && members.back() >= 0) {
            if (++members.back() > kMaxJsonObjectMembers) return Fault::TooManyMembers;
        }
    }
    return Fault::None;
}

// Builds the value as the text is read. The JSON library's own parser inserts each member into
// an ordered object by comparing its key with every member before it, so an object of n members
// costs n² comparisons: 76 objects of 10,000 members held a worker for minutes. Here a member is
// appended, and an object that has grown past a few members is looked up through a hash index of
// its keys, so the cost stays linear in the text.
class ValueBuilder {
public:
    using ObjectMembers = Json::object_t::Container;
    static constexpr std::size_t kScanned = 8;   // members compared one by one before an index pays off

    bool null() { return place(Json(nullptr)); }
    bool boolean(bool value) { return place(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return place(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return place(Json(value)); }
    bool number_float(double value) { return place(Json(value)); }
    bool string(std::string&& value) { return place(Json(std::move(value))); }
    bool start_object() {
        Json* object = slot(Json(Json::value_t::object));
        if (!object) return false;
        m_open.push_back(Open{object, {}, nullptr});
        return true;
    }
    bool key(std::string&& name) {
        Open& open = m_open.back();
        ObjectMembers& members = open.value->get_ref<Json::object_t&>();
        const std::size_t hash = std::hash<std::string_view>{}(name);
        if (members.size() >= kScanned && open.index.empty()) {
            for (std::size_t i = 0; i < members.size(); ++i) {
                open.index.emplace(std::hash<std::string_view>{}(members[i].first), i);
            }
        }
        std::optional<std::size_t> found;
        if (open.index.empty()) {
            for (std::size_t i = 0; i < members.size() && !found; ++i) {
                if (members[i].first == name) found = i;
            }
        } else {
            const auto [first, last] = open.index.equal_range(hash);
            for (auto it = first; it != last && !found; ++it) {
                if (members[it->second].first == name) found = it->second;
            }
        }
        if (found) {
            // As the parser's own builder does: a repeated key keeps its place and takes the new value.
            open.member = &members[*found].second;
            return true;
        }
        members.emplace_back(std::move(name), Json());
        if (!open.index.empty()) {
            open.index.emplace(hash, members.size() - 1);
        }
        open.member = &members.back().second;
        return true;
    }
    bool end_object() {
        m_open.pop_back();
        return true;
    }
    bool start_array() {
        Json* array = slot(Json(Json::value_t::array));
        if (!array) return false;
        m_open.push_back(Open{array, {}, nullptr});
        return true;
    }
    bool end_array() {
        m_open.pop_back();
        return true;
    }
    bool tooManyValues() const { return m_tooMany; }
    Json take() { return std::move(m_root); }

private:
    struct Open {
        Json* value;
        // Key hash → member position, made once the object outgrows kScanned members.
        std::unordered_multimap<std::size_t, std::size_t> index;
        Json* member;   // an object's member whose value comes next
    };

    // Where the next value goes: the top, the pending member of the open object or a new item of
    // the open array. Pointers into open containers stay valid: only the innermost one grows.
    Json* slot(Json value) {
        if (++m_values > kMaxJsonValues) {
            m_tooMany = true;
            return nullptr;
        }
        if (m_open.empty()) {
            m_root = std::move(value);
            return &m_root;
        }
        Open& open = m_open.back();
        if (open.value->is_object()) {
            *open.member = std::move(value);
            return open.member;
        }
        Json::array_t& items = open.value->get_ref<Json::array_t&>();
        items.push_back(std::move(value));
        return &items.back();
    }
    bool place(Json value) { return slot(std::move(value)) != nullptr; }

    Json m_root;
    std::vector<Open> m_open;
    qint64 m_values = 0;
    bool m_tooMany = false;
};

// Reads only the member names at the top of a body of rows; every value below is passed over.
class KeyCollector {
public:
    bool null() { return value(); }
    bool boolean(bool) { return value(); }
    bool number_integer(Json::number_integer_t) { return value(); }
    bool number_unsigned(Json::number_unsigned_t) { return value(); }
    bool number_float(double) { return value(); }
    bool string(std::string&&) { return value(); }
    bool start_object() {
        if (m_depth == 0) {
            m_keys.shape = RequestKeys::Shape::Object;
            m_keys.rows = 1;
        } else if (inRowList()) {
            ++m_keys.rows;
        }
        ++m_depth;
        return true;
    }
    bool key(std::string&& name) {
        const bool rowKey = (m_depth == 1 && m_keys.shape == RequestKeys::Shape::Object)
            || (m_depth == 2 && m_keys.shape == RequestKeys::Shape::ArrayOfObjects);
        if (rowKey) {
            const QString text = QString::fromStdString(name);
            if (!m_seen.contains(text)) {
                m_seen.insert(text);
                m_keys.keys << text;
            }
        }
        return true;
    }
    bool end_object() {
        --m_depth;
        return true;
    }
    bool start_array() {
        if (m_depth == 0) {
            m_keys.shape = RequestKeys::Shape::ArrayOfObjects;
        } else if (inRowList()) {
            m_rowsAreObjects = false;
        }
        ++m_depth;
        return true;
    }
    bool end_array() {
        --m_depth;
        return true;
    }
    RequestKeys take() {
        if (!m_rowsAreObjects) {
            m_keys.shape = RequestKeys::Shape::Other;
        }
        return std::move(m_keys);
    }

private:
    bool value() {
        if (m_depth == 0) {
            m_keys.shape = RequestKeys::Shape::Other;
        } else if (inRowList()) {
            m_rowsAreObjects = false;
        }
        return true;
    }
    // True for an item of the top array (where each item must be a row object).
    bool inRowList() const { return m_depth == 1 && m_keys.shape == RequestKeys::Shape::ArrayOfObjects; }

    RequestKeys m_keys;
    QSet<QString> m_seen;
    int m_depth = 0;
    bool m_rowsAreObjects = true;
};

template <typename Sink>
bool readEvents(const QByteArray& text, Sink& sink) {
    return json_text::read(text.constData(), text.constData() + text.size(), sink);
}

} // namespace

QString RequestJson::details() const {
    switch (fault) {
    case Fault::TooDeep:
        return QStringLiteral("JSON nests deeper than %1 levels").arg(kMaxJsonDepth);
    case Fault::TooManyMembers:
        return QStringLiteral("JSON object has more than %1 members").arg(kMaxJsonObjectMembers);
    case Fault::TooManyValues:
        return QStringLiteral("JSON text holds more than %1 values").arg(kMaxJsonValues);
    case Fault::HasNul:
        return QStringLiteral("JSON text must not contain a NUL character");
    case Fault::Malformed:
        return QStringLiteral("malformed JSON");
    case Fault::None:
        break;
    }
    return {};
}

RequestJson parseRequestJson(const QByteArray& text) {
    if (const Fault fault = screen(text); fault != Fault::None) {
        return {std::nullopt, fault};
    }
    ValueBuilder builder;
    if (!readEvents(text, builder)) {
        return {std::nullopt, builder.tooManyValues() ? Fault::TooManyValues : Fault::Malformed};
    }
    return {builder.take(), Fault::None};
}

RequestKeys readRequestKeys(const QByteArray& text) {
    if (const Fault fault = screen(text); fault != Fault::None) {
        RequestKeys refused;
        refused.fault = fault;
        return refused;
    }
    KeyCollector collector;
    if (!readEvents(text, collector)) {
        RequestKeys refused;
        refused.fault = Fault::Malformed;
        return refused;
    }
    return collector.take();
}

} // namespace corvane::backend
