/*
 * Compares two stored JSON texts by rebuilding both documents with sorted keys and comparing their
 * dumps. Identical texts are settled before any parsing, which is also how two equal but invalid
 * texts come out the same.
 */
#include "features/programme/domain/programme_json_comparison.h"

#include "core/json/json.h"

#include <algorithm>
#include <vector>

namespace corvane::programme {

namespace {

// Object keys in UTF-16 code-unit order, as the documents' other readers sort them.
Json canonical(const Json& value) {
    if (value.is_array()) {
        Json out = Json::array();
        for (const Json& item : value) {
            out.push_back(canonical(item));
        }
        return out;
    }
    if (!value.is_object()) {
        return value;
    }
    // The entries point into `value`, which outlives this call, so the members are not copied for
    // sorting.
    std::vector<std::pair<QString, const Json*>> entries;
    entries.reserve(value.size());
    for (auto it = value.begin(); it != value.end(); ++it) {
        entries.emplace_back(QString::fromStdString(it.key()), &it.value());
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    Json out = Json::object();
    for (const auto& [key, item] : entries) {
        out[key.toStdString()] = canonical(*item);
    }
    return out;
}

} // namespace

bool sameProgrammeJson(const std::optional<QString>& a, const std::optional<QString>& b) {
    if (!a || !b) {
        return !a && !b;
    }
    if (*a == *b) {
        return true;
    }
    const Json left = json::tryParse(a->toUtf8());
    const Json right = json::tryParse(b->toUtf8());
    if (left.is_discarded() || right.is_discarded()) {
        return false;
    }
    // Dumps are compared because the JSON library's own equality would count 40 and 40.0 as equal.
    return canonical(left).dump() == canonical(right).dump();
}

} // namespace corvane::programme
