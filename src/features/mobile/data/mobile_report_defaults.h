#pragma once

#include "features/programme/title_defaults/programme_title_defaults.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvane::backend {
class SupabaseClient;
}

namespace corvane::mobile {

// The company's report defaults stored for the workspace; the built-in defaults when none are
// stored, the stored text is blank or not a JSON object. Never throws.
QCoro::Task<programme::ProgrammeTitleDefaults> loadMobileReportDefaults(backend::SupabaseClient* client,
                                                                        std::optional<QString> workspaceId);

} // namespace corvane::mobile
