#pragma once

#include "core/json/json.h"
#include "core/state/family.h"
#include "core/state/provider.h"

#include <QString>

#include <optional>
#include <utility>

namespace corvane::checklist_templates {

// (workspace id, sheet key).
using ChecklistSheet = std::pair<QString, QString>;

// The template value of one sheet (a row, a legacy merge, or none). Dropped when unwatched.
extern const Family<AsyncProvider<std::optional<Json>>, ChecklistSheet> companyChecklistProvider;
// By workspace id: whether the signed-in user may save templates. Dropped when unwatched.
extern const Family<AsyncProvider<bool>, QString> manageChecklistTemplatesProvider;

} // namespace corvane::checklist_templates
