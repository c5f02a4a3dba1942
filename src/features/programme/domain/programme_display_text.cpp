/*
 * Reduces a stored value to one line of text by trying an object's known keys in order, or by
 * cleaning a string. The two functions call each other, so nested objects and strings that hold
 * JSON are followed down to a readable name.
 */
#include "features/programme/domain/programme_display_text.h"

#include <array>
#include <string_view>

namespace corvane::programme {

namespace {

QString displayTextOfMap(const Json& map, const QString& fallback) {
    static constexpr std::array<std::string_view, 7> kKeys = {"name",  "task_name",   "taskName", "title",
                                                              "label", "description", "text"};
    for (const std::string_view key : kKeys) {
        // No fallback is passed down, so an unusable member comes back empty and the next key is
        // tried.
        const QString text = programmeDisplayText(json::member(map, key));
        if (!text.isEmpty()) {
            return text;
        }
    }
    return fallback;
}

} // namespace

QString programmeDisplayText(const Json& value, const QString& fallback) {
    if (value.is_object()) {
        return displayTextOfMap(value, fallback);
    }
    if (!value.is_string()) {
        return fallback;
    }
    const QString trimmed = QString::fromStdString(value.get_ref<const std::string&>()).trimmed();
    if (trimmed.isEmpty()) {
        return fallback;
    }
    // Text that fails to parse, such as "[Phase 1] Strip out", falls through and is shown as it
    // stands.
    if (trimmed.startsWith(QLatin1Char('{')) || trimmed.startsWith(QLatin1Char('['))) {
        const Json decoded = json::tryParse(trimmed.toUtf8());
        if (!decoded.is_discarded()) {
            if (decoded.is_object()) {
                return displayTextOfMap(decoded, fallback);
            }
            if (decoded.is_array()) {
                return fallback;
            }
        }
    }
    return trimmed.simplified();
}

} // namespace corvane::programme
