#pragma once

#include "features/programme/title_defaults/programme_title_defaults.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvane::backend {
class SupabaseClient;
}

namespace corvane::commercial {

// The company's title and branding defaults that the commercial documents carry: the
// workspace's stored record, else the built-in defaults (company "Corvane", A3 landscape,
// accent #6C63FF, no logo) when none is stored, it is blank or it cannot be read. Never throws.
QCoro::Task<programme::ProgrammeTitleDefaults> loadCommercialDefaults(backend::SupabaseClient* client,
                                                                      std::optional<QString> workspaceId);

} // namespace corvane::commercial
