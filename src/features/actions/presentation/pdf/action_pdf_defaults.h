#pragma once

#include "features/programme/title_defaults/programme_title_defaults.h"

#include <QImage>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvane::backend {
class SupabaseClient;
}

// The company's title defaults and logo as record documents use them.
namespace corvane::actions {

// The workspace's stored defaults (device copy, else the backend); the built-in defaults when
// there is no text, a blank one, text that is no JSON object or an object of the wrong shape.
// Never throws.
QCoro::Task<programme::ProgrammeTitleDefaults> loadActionPdfDefaults(backend::SupabaseClient* client,
                                                                     std::optional<QString> workspaceId);

// The company logo as a picture for the page; none when the defaults carry no logo, one that is
// not Base64, or bytes that are no picture: a broken logo leaves the header without a logo box
// rather than failing every document of the company.
std::optional<QImage> resolveActionLogo(const programme::ProgrammeTitleDefaults& defaults);

} // namespace corvane::actions
