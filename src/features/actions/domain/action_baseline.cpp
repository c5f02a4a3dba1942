/*
 * Merges local edits of a record into a newer row by comparing hashes. captureActionBaseline()
 * hashes each field of a row, and the single members of its lists and journal metadata, into one
 * flat map. rebaseActionChanges() later hashes the local record's fields the same way: where a
 * hash differs from the map, the local value goes over the latest row, with tags, photos and the
 * journal merged member by member. Every hash is taken over the text canonicalText() writes, in
 * which the order of keys inside an object does not count.
 */
#include "features/actions/domain/action_baseline.h"

#include "features/actions/domain/client_journal.h"

#include <QCryptographicHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace corvane::actions {

namespace {

// Edited by the record editors; used in place of a baseline when a record has none (writes queued
// before baselines existed).
constexpr std::array<std::string_view, 17> kFixedFields = {
    "title",         "details",        "owner_type",
    "owner_name",    "owner_company",  "due_at",
    "closed_at",     "status",         "priority",
    "risk_allocation", "linked_programme_task_id", "linked_programme_activity",
    "linked_commercial_reference", "evidence_note", "photo_urls",
    "tags",          "client_journal",
};

Json canonical(const Json& value) {
    if (value.is_object()) {
        // The pointers refer into `value`, which outlives them here. By UTF-16 units a key
        // starting with U+1F600 sorts before one starting with U+FF5E, since its first unit is
        // D83D; by UTF-8 bytes it would come after.
        std::vector<std::pair<QString, const Json*>> entries;
        entries.reserve(value.size());
        for (auto it = value.begin(); it != value.end(); ++it) {
            entries.emplace_back(QString::fromStdString(it.key()), &it.value());
        }
        // QString compares UTF-16 code units, the order the fingerprints are defined in.
        std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        Json out = Json::object();
        for (const auto& [key, member] : entries) {
            out[key.toStdString()] = canonical(*member);
        }
        return out;
    }
    if (value.is_array()) {
        // Members keep their order, so ["a","b"] and ["b","a"] hash differently and a reordered
        // list counts as changed.
        Json out = Json::array();
        for (const Json& member : value) {
            out.push_back(canonical(member));
        }
        return out;
    }
    return value;
}

// Whether the value holds an object at any depth: only objects change in the canonical form.
bool holdsObject(const Json& value) {
    if (value.is_object()) {
        return true;
    }
    if (value.is_array()) {
        return std::any_of(value.begin(), value.end(), [](const Json& member) { return holdsObject(member); });
    }
    return false;
}

std::string canonicalText(const Json& value) {
    // Most fields are texts, numbers or lists of texts: written as they are, without a copy.
    if (!holdsObject(value)) {
        // Compact, with non-ASCII text unescaped and broken UTF-8 replaced, so dump() does not
        // throw on it. The call below must use the same arguments; with others, fields could stop
        // matching baselines taken before.
        return value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    return canonical(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Gives "@tags:" and the hash for a tag; an empty hash gives the bare prefix used for searching.
// The leading "@" sets these keys apart from the column names in the same map.
QString listMemberKey(std::string_view field, const QString& hash) {
    return QLatin1Char('@') + QString::fromUtf8(field.data(), qsizetype(field.size())) + QLatin1Char(':') + hash;
}

QString metaKey(const QString& type, const QString& key) {
    return QStringLiteral("@meta:") + type + QLatin1Char(':') + key;
}

bool isFixedField(const std::string& key) {
    return std::find(kFixedFields.begin(), kFixedFields.end(), key) != kFixedFields.end();
}

// `base` is the local record's baseline, null when it has none.
Json mergeList(const Json& latest, const Json& local, std::string_view field, const ActionFieldHashes* base) {
    // Removed locally means: in the baseline, no longer in `local`. With baseline a, b, local a, c
    // and latest a, b, d, only b is removed and the result is a, d, c. Without a baseline nothing
    // counts as removed and it is a, b, d, c.
    QSet<QString> removed;
    if (base) {
        const QString prefix = listMemberKey(field, QString());
        for (auto it = base->cbegin(); it != base->cend(); ++it) {
            if (it.key().startsWith(prefix)) {
                removed.insert(it.key().mid(prefix.size()));
            }
        }
        for (const Json& member : json::array(local)) {
            removed.remove(actionFieldHash(member));
        }
    }
    Json out = Json::array();
    QSet<QString> seen;
    for (const Json* side : {&latest, &local}) {
        for (const Json& member : json::array(*side)) {
            const QString hash = actionFieldHash(member);
            if (removed.contains(hash) || seen.contains(hash)) {
                continue;
            }
            seen.insert(hash);
            out.push_back(member);
        }
    }
    return out;
}

// Per metadata type, the last entry of that type; types in the order they first appear.
struct MetadataEntries {
    QStringList types;
    QHash<QString, Json> entries;
};

MetadataEntries metadataEntries(const Json& journal) {
    MetadataEntries out;
    for (const Json& entry : json::array(journal)) {
        if (!entry.is_object()) {
            continue;
        }
        const QString type = journalEntryType(entry);
        if (!isMetadataEntryType(type)) {
            continue;
        }
        if (!out.entries.contains(type)) {
            out.types << type;
        }
        out.entries.insert(type, entry);
    }
    return out;
}

Json mergeJournal(const Json& latest, const Json& local, const ActionFieldHashes* base) {
    Json out = Json::array();

    // History is append-only: the union by content, latest side first, nothing ever dropped.
    QSet<QString> seen;
    for (const Json* side : {&latest, &local}) {
        for (const Json& entry : json::array(*side)) {
            if (!entry.is_object() || isMetadataEntryType(journalEntryType(entry))) {
                continue;
            }
            const QString hash = actionFieldHash(entry);
            if (seen.contains(hash)) {
                continue;
            }
            seen.insert(hash);
            out.push_back(entry);
        }
    }

    const MetadataEntries latestMeta = metadataEntries(latest);
    const MetadataEntries localMeta = metadataEntries(local);
    QStringList types = latestMeta.types;
    for (const QString& type : localMeta.types) {
        if (!types.contains(type)) {
            types << type;
        }
    }
    for (const QString& type : types) {
        // A three-way merge per key, starting from the latest entry. Baseline x=1, y=2, local x=5,
        // y=2 and latest x=1, y=7 give x=5, y=7.
        Json merged = latestMeta.entries.value(type, Json::object());
        const Json localEntry = localMeta.entries.value(type, Json::object());

        std::vector<std::string> keys;
        auto addKey = [&keys](const std::string& key) {
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
                keys.push_back(key);
            }
        };
        for (auto it = merged.begin(); it != merged.end(); ++it) {
            addKey(it.key());
        }
        for (auto it = localEntry.begin(); it != localEntry.end(); ++it) {
            addKey(it.key());
        }
        if (base) {
            const QString prefix = metaKey(type, QString());
            for (auto it = base->cbegin(); it != base->cend(); ++it) {
                if (it.key().startsWith(prefix)) {
                    addKey(it.key().mid(prefix.size()).toStdString());
                }
            }
        }

        for (const std::string& key : keys) {
            const QString baseKey = metaKey(type, QString::fromStdString(key));
            const bool localHas = localEntry.contains(key);
            // Without a baseline hash for the key, a key the local entry has counts as changed,
            // and one it lacks is left as the latest row has it.
            bool unchanged = !localHas;
            if (base && base->contains(baseKey)) {
                // A missing key is hashed as null: one the baseline held as null counts as
                // unchanged when it is gone, one that held a value is erased from the result.
                unchanged = base->value(baseKey) == actionFieldHash(localHas ? localEntry.at(key) : Json(nullptr));
            }
            if (unchanged) {
                continue;
            }
            if (localHas) {
                merged[key] = localEntry.at(key);
            } else {
                merged.erase(key);
            }
        }
        // An entry left without keys is dropped rather than written as an empty object.
        if (!merged.empty()) {
            out.push_back(std::move(merged));
        }
    }
    return out;
}

} // namespace

QString actionValueFingerprint(const Json& value) { return QString::fromStdString(canonicalText(value)); }

QString actionFieldHash(const Json& value) {
    const std::string text = canonicalText(value);
    const QByteArray digest = QCryptographicHash::hash(QByteArrayView(text.data(), qsizetype(text.size())),
                                                       QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toHex());
}

// One map holds three kinds of key: column names, "@photo_urls:" or "@tags:" with a member's hash,
// and "@meta:" with type and key. Anything but an object gives an empty baseline, against which no
// field counts as changed.
ActionFieldHashes captureActionBaseline(const Json& databaseForm) {
    ActionFieldHashes out;
    if (!databaseForm.is_object()) {
        return out;
    }
    for (auto it = databaseForm.begin(); it != databaseForm.end(); ++it) {
        out.insert(QString::fromStdString(it.key()), actionFieldHash(it.value()));
    }
    for (std::string_view field : {std::string_view("photo_urls"), std::string_view("tags")}) {
        const Json& list = json::member(databaseForm, field);
        if (!list.is_array()) {
            continue;
        }
        for (const Json& member : list) {
            out.insert(listMemberKey(field, actionFieldHash(member)), QStringLiteral("1"));
        }
    }
    const Json& journal = json::member(databaseForm, "client_journal");
    if (journal.is_array()) {
        for (const Json& entry : journal) {
            if (!entry.is_object()) {
                continue;
            }
            const QString type = journalEntryType(entry);
            if (!isMetadataEntryType(type)) {
                continue;
            }
            for (auto it = entry.begin(); it != entry.end(); ++it) {
                out.insert(metaKey(type, QString::fromStdString(it.key())), actionFieldHash(it.value()));
            }
        }
    }
    return out;
}

// What toDatabaseJson() leaves out does not count as a difference.
bool sameActionContent(const ProjectActionItem& a, const ProjectActionItem& b) {
    return canonicalText(a.toDatabaseJson()) == canonicalText(b.toDatabaseJson());
}

// With baseline title A and details B, local title C and details B, and latest title A and details
// D, the result has title C and details D. A plain field changed on both sides takes the local
// value.
ProjectActionItem rebaseActionChanges(const ProjectActionItem& latest, const ProjectActionItem& local) {
    const Json localForm = local.toDatabaseJson();
    Json latestForm = latest.toDatabaseJson();
    const ActionFieldHashes* base = local.baseFieldHashes ? &*local.baseFieldHashes : nullptr;

    QSet<QString> changed;
    for (auto it = localForm.begin(); it != localForm.end(); ++it) {
        const std::string& key = it.key();
        if (key == "project_id" || key == "workspace_id") {
            continue;
        }
        const QString name = QString::fromStdString(key);
        // A field the baseline does not know is left as the latest row has it; with no baseline at
        // all, the fixed fields the local form holds all count as changed.
        const bool isChanged = base ? base->contains(name) && base->value(name) != actionFieldHash(it.value())
                                    : isFixedField(key);
        if (isChanged) {
            changed.insert(name);
        }
    }

    // A copy, because the merges below still need the untouched latest form, which then becomes
    // the new baseline.
    Json result = latestForm;
    for (auto it = localForm.begin(); it != localForm.end(); ++it) {
        if (changed.contains(QString::fromStdString(it.key()))) {
            result[it.key()] = it.value();
        }
    }
    // Runs after the loop above, which has put the whole local list into the result; merging from
    // the two forms replaces it, so additions in the latest row are not lost.
    for (std::string_view field : {std::string_view("photo_urls"), std::string_view("tags")}) {
        if (changed.contains(QString::fromUtf8(field.data(), qsizetype(field.size())))) {
            result[std::string(field)] =
                mergeList(json::member(latestForm, field), json::member(localForm, field), field, base);
        }
    }
    if (changed.contains(QStringLiteral("client_journal"))) {
        result["client_journal"] =
            mergeJournal(json::member(latestForm, "client_journal"), json::member(localForm, "client_journal"), base);
    }

    const QString latestUpdatedAt = latest.updatedAt.toIsoString();
    // Set last, over whatever the loop copied: identity and times come from the latest row even
    // where the local ones differ.
    result["id"] = json::fromText(latest.id);
    result["created_at"] = json::fromText(latest.createdAt.toIsoString());
    result["updated_at"] = json::fromText(latestUpdatedAt);
    result["_base_updated_at"] = json::fromText(latestUpdatedAt);

    // The new baseline is the latest row, not this merged record, so the local changes still
    // differ from it and count as changes if the record is rebased again.
    ProjectActionItem merged = ProjectActionItem::fromJson(result);
    // The baseline is the latest row's, hashed when something first compares against it.
    merged.baseFieldHashes = ActionFieldBaseline::deferred([form = std::move(latestForm)]() { return captureActionBaseline(form); });
    // Not a column the merge sends, but the latest row's review mark must not vanish from the
    // record shown while the merged write waits.
    merged.clientSubmissionReviewedAt = latest.clientSubmissionReviewedAt;
    return merged;
}

} // namespace corvane::actions
