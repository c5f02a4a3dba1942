#include "core/project_state/shared_project_merge.h"

#include <map>
#include <string>

namespace corvane {

namespace {

std::string textOf(const Json& value) {
    return value.dump();
}

bool sameText(const Json& a, const Json& b) {
    return textOf(a) == textOf(b);
}

// True when every element is an object with a non-null "id".
bool isIdList(const Json& value) {
    if (!value.is_array()) {
        return false;
    }
    for (const Json& element : value) {
        if (!element.is_object()) {
            return false;
        }
        const auto id = element.find("id");
        if (id == element.end() || id->is_null()) {
            return false;
        }
    }
    return true;
}

// Elements by the text of their id; the first of repeated ids is the one found.
std::map<std::string, const Json*> indexById(const Json& list) {
    std::map<std::string, const Json*> index;
    for (const Json& element : list) {
        index.emplace(textOf(element.at("id")), &element);
    }
    return index;
}

Json mergeObjects(const Json& base, const Json& local, const Json& remote) {
    static const Json kEmpty = Json::object();
    const Json& from = base.is_object() ? base : kEmpty;
    Json result = remote;
    std::vector<std::string> keys;
    for (auto it = from.begin(); it != from.end(); ++it) {
        keys.push_back(it.key());
    }
    for (auto it = local.begin(); it != local.end(); ++it) {
        if (!from.contains(it.key())) {
            keys.push_back(it.key());
        }
    }
    static const Json kNull;
    for (const std::string& key : keys) {
        const auto inBase = from.find(key);
        const auto inLocal = local.find(key);
        const bool baseHas = inBase != from.end();
        const bool localHas = inLocal != local.end();
        if (baseHas && localHas && sameText(*inBase, *inLocal)) {
            continue;
        }
        if (localHas && baseHas) {
            const auto inRemote = remote.find(key);
            result[key] = mergeSharedProjectChanges(*inBase, *inLocal, inRemote != remote.end() ? *inRemote : kNull);
        } else if (localHas) {
            // Absent from the base is not null in the base: a value set here, null included (a
            // cleared field), is this device's change.
            const auto inRemote = remote.find(key);
            const bool bothObjects = inLocal->is_object() && inRemote != remote.end() && inRemote->is_object();
            result[key] = bothObjects ? mergeObjects(kNull, *inLocal, *inRemote) : *inLocal;
        } else {
            result.erase(key);
        }
    }
    return result;
}

// The backend's order stands, with this device's new elements after it. Lists are not sorted
// again: a document (the delay log's events, its register PDF and CSV) keeps the stored order.
Json mergeIdLists(const Json& base, const Json& local, const Json& remote) {
    static const Json kNull;
    const auto baseIds = indexById(base);
    const auto localIds = indexById(local);
    const auto remoteIds = indexById(remote);
    Json result = Json::array();
    for (const Json& element : remote) {
        const std::string id = textOf(element.at("id"));
        const auto inLocal = localIds.find(id);
        const auto inBase = baseIds.find(id);
        if (inLocal == localIds.end()) {
            if (inBase == baseIds.end()) {
                result.push_back(element);
            }
            continue; // deleted here
        }
        result.push_back(mergeSharedProjectChanges(inBase != baseIds.end() ? *inBase->second : kNull, *inLocal->second, element));
    }
    for (const Json& element : local) {
        const std::string id = textOf(element.at("id"));
        if (!remoteIds.contains(id) && !baseIds.contains(id)) {
            result.push_back(element);
        }
    }
    return result;
}

} // namespace

Json mergeSharedProjectChanges(const Json& base, const Json& local, const Json& remote) {
    if (sameText(base, local)) {
        return remote;
    }
    if (local.is_object() && (base.is_object() || base.is_null()) && remote.is_object()) {
        return mergeObjects(base, local, remote);
    }
    if (isIdList(local) && isIdList(base) && isIdList(remote)) {
        return mergeIdLists(base, local, remote);
    }
    return local;
}

} // namespace corvane
