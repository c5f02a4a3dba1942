#pragma once

#include "features/programme/title_defaults/programme_title_defaults.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvane::backend {
class SupabaseClient;
}

namespace corvane::dashboard {

// The company's report defaults that the period's PDF and workbook brand themselves with: the
// workspace's stored record, else the built-in defaults when none is stored, it is blank or it is
// not a JSON object. Never throws.
QCoro::Task<programme::ProgrammeTitleDefaults>
loadDashboardReportDefaults(backend::SupabaseClient* client, std::optional<QString> workspaceId);

} // namespace corvane::dashboard
