/*
 * Loads a workspace's title defaults for record documents and turns the logo they carry into an
 * image. Stored text passes through a parser that answers unusable input with default values, and
 * the logo is decoded separately from the result.
 */
#include "features/actions/presentation/pdf/action_pdf_defaults.h"

#include "core/json/json.h"
#include "features/programme/title_defaults/programme_defaults_storage.h"

#include <exception>

namespace corvane::actions {

namespace {

programme::ProgrammeTitleDefaults actionPdfDefaultsFromText(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty()) {
        return {};
    }
    // A failed parse comes back as a discarded value, tested below, so only fromJson needs the try
    // block.
    const Json decoded = json::tryParse(text->toUtf8());
    if (decoded.is_discarded() || !decoded.is_object()) {
        return {};
    }
    try {
        return programme::ProgrammeTitleDefaults::fromJson(decoded);
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

// The id is taken by value and so outlives the suspension; the client is a bare pointer and must
// stay alive until the load ends.
QCoro::Task<programme::ProgrammeTitleDefaults> loadActionPdfDefaults(backend::SupabaseClient* client,
                                                                     std::optional<QString> workspaceId) {
    const std::optional<QString> text = co_await programme::loadProgrammeDefaultsJson(client, workspaceId);
    const programme::ProgrammeTitleDefaults defaults = actionPdfDefaultsFromText(text);
    co_return defaults;
}

std::optional<QImage> resolveActionLogo(const programme::ProgrammeTitleDefaults& defaults) {
    const std::optional<QByteArray> bytes = defaults.companyLogoBytes();
    if (!bytes || bytes->isEmpty()) {
        return std::nullopt;
    }
    QImage logo;
    // The image format is detected from the bytes.
    if (!logo.loadFromData(*bytes) || logo.width() <= 0 || logo.height() <= 0) {
        return std::nullopt;
    }
    return logo;
}

} // namespace corvane::actions
