/*
 * Turns the workspace's stored JSON text into title defaults, and falls back to a
 * default-constructed value at each point where the text is absent, blank, malformed or no object.
 */
#include "features/commercial/data/commercial_document_defaults.h"

#include "core/json/json.h"
#include "features/programme/title_defaults/programme_defaults_storage.h"

namespace corvane::commercial {

QCoro::Task<programme::ProgrammeTitleDefaults> loadCommercialDefaults(backend::SupabaseClient* client,
                                                                      std::optional<QString> workspaceId) {
    const std::optional<QString> text = co_await programme::loadProgrammeDefaultsJson(client, std::move(workspaceId));
    if (!text || text->trimmed().isEmpty()) {
        co_return programme::ProgrammeTitleDefaults();
    }
    try {
        const Json object = json::parse(*text);
        // Valid JSON such as [] or 5 parses without throwing, so it needs this test to reach the
        // fallback below.
        if (object.is_object()) {
            co_return programme::ProgrammeTitleDefaults::fromJson(object);
        }
    } catch (...) {
        // A record this version cannot read must not keep a statement from saving.
    }
    co_return programme::ProgrammeTitleDefaults();
}

} // namespace corvane::commercial
