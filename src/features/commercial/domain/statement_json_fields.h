#pragma once

#include "core/json/json.h"

#include <QString>

#include <initializer_list>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace corvane::commercial {

// A stored statement document that cannot be read as a whole: a key that must hold one kind of
// value holds another. The message names the key's place ("variations[2].quantity must be text").
class CommercialStatementReadError : public std::runtime_error {
public:
    CommercialStatementReadError(const QString& path, const char* expectation);
    const QString& path() const { return m_path; }

private:
    QString m_path;
};

// The shared reading and writing rules of the statement document's records. A record's reader
// names each key it reads in one table; the object's other keys are kept, in stored order, so a
// writer puts them back after the record's own keys.
namespace statement_json {

// Where a value sits in the document: a chain of keys and list positions from the root, spelled
// out only when a read fails (the document is read on every load and every draft).
struct JsonPath {
    const JsonPath* parent = nullptr;
    std::string_view key;
    qsizetype index = -1;

    JsonPath child(std::string_view childKey) const { return {this, childKey, -1}; }
    JsonPath at(qsizetype position) const { return {this, {}, position}; }
    QString text() const;
};

// The keys one kind of record reads: its own, then the older names it still reads.
class RecordKeys {
public:
    RecordKeys(std::initializer_list<const char*> keys);
    // -1 for a key the record does not know.
    int slotOf(std::string_view key) const;
    int size() const { return int(m_keys.size()); }

private:
    std::vector<const char*> m_keys;
    std::unordered_map<std::string_view, int> m_slots;
};

// One stored record object split, in one pass, into the values of its known keys and the keys it
// does not know. Holds pointers into `object`, which must outlive it.
class RecordFields {
public:
    static constexpr int kMaxKeys = 48;

    RecordFields(const Json& object, const RecordKeys& keys, const JsonPath& path);

    // The key's value; a null value when the key is missing.
    const Json& value(std::string_view key) const;
    // Present and not null.
    bool has(std::string_view key) const { return !value(key).is_null(); }
    JsonPath pathOf(std::string_view key) const { return m_path.child(key); }

    // A string, or the fallback when missing or null; any other kind throws.
    QString strictText(std::string_view key, const QString& fallback = {}) const;
    // Any value in its text form, the fallback when missing or null.
    QString looseText(std::string_view key, const QString& fallback = {}) const;
    // A 64-bit JSON integer, or the fallback when missing or null; any other kind throws.
    qint64 strictInteger(std::string_view key, qint64 fallback) const;
    // The list, or nullptr when missing or null; any other kind throws.
    const Json* strictList(std::string_view key) const;
    // The list, or nullptr for anything else.
    const Json* looseList(std::string_view key) const;

    // The keys the record does not know, in stored order; a null value when there are none.
    Json unknownKeys() const;

private:
    const RecordKeys& m_keys;
    const JsonPath& m_path;
    const Json* m_values[kMaxKeys] = {};
    std::vector<const Json::object_t::value_type*> m_unknown;
};

// Any value in its text form: a string as it is, a number as it is written ("12", "12.0"), true
// and false, other values as compact JSON; none for null.
std::optional<QString> textForm(const Json& value);

// Appends a member the object does not hold yet, without looking for it first: the writers know
// their keys are distinct, and a record writes some forty of them on every draft.
void appendMember(Json& object, std::string_view key, Json value);
// Appends the kept unknown keys (a null value appends nothing).
void appendUnknownKeys(Json& object, const Json& unknownKeys);

Json textJson(const QString& text);

} // namespace statement_json
} // namespace corvane::commercial
