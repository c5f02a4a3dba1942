/*
 * Builds and takes apart template values as plain JSON, without touching the backend. Templates
 * put together from older rows get a "_legacy" mark, which later tells a save that no row of this
 * sheet stands behind them. Reading is lenient: a missing or malformed part becomes an empty list,
 * no version or a stock title instead of an error.
 */
#include "features/checklist_templates/domain/checklist_template.h"

#include <algorithm>
#include <map>
#include <vector>

namespace corvane::checklist_templates {

Json legacyTemplate(const Json& entries) {
    return Json{{"_legacy", true}, {"entries", entries.is_array() ? entries : Json::array()}};
}

bool isLegacyTemplate(const Json& value) {
    const Json& flag = json::member(value, "_legacy");
    return flag.is_boolean() && flag.get<bool>();
}

Json mergeDesignSheetEntries(Json rows) {
    std::vector<Json> sorted;
    for (const Json& row : json::array(rows)) {
        sorted.push_back(row);
    }
    // Sorting makes the outcome independent of the order the rows arrive in, since the last entry
    // for a key wins. Being stable, it leaves rows with equal sheet keys as they came.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Json& a, const Json& b) {
        return json::textOr(json::member(a, "sheet_key")) < json::textOr(json::member(b, "sheet_key"));
    });
    std::vector<QString> order;
    std::map<QString, Json> byKey;
    for (const Json& row : sorted) {
        for (const Json& entry : json::array(json::member(row, "entries"))) {
            // A missing kind or title counts as empty text, so entries lacking both share the key
            // ":" and only the last of them stays.
            const QString key = json::text(json::member(entry, "kind")).value_or(QString()) + QLatin1Char(':')
                                + json::text(json::member(entry, "title")).value_or(QString());
            // The position comes from the first sighting and the content from the last. If the
            // first row has A and B and the second has a newer A and C, the result is the newer A,
            // then B, then C.
            if (!byKey.count(key)) {
                order.push_back(key);
            }
            byKey[key] = entry;
        }
    }
    Json merged = Json::array();
    for (const QString& key : order) {
        merged.push_back(byKey[key]);
    }
    return merged;
}

QList<Json> templateEntries(const std::optional<Json>& value) {
    QList<Json> entries;
    if (!value) {
        return entries;
    }
    for (const Json& entry : json::array(json::member(*value, "entries"))) {
        entries.append(entry);
    }
    return entries;
}

std::optional<qint64> templateVersion(const Json& row) {
    const Json& version = json::member(row, "version");
    // A version stored as text is not converted; save() then treats the row as a conflict.
    if (!version.is_number_integer()) {
        return std::nullopt;
    }
    return version.get<qint64>();
}

QString checklistItemTitle(const Json& entry) {
    const std::optional<QString> title = json::trimmedText(json::member(entry, "title"));
    return title ? *title : QStringLiteral("Question");
}

} // namespace corvane::checklist_templates
