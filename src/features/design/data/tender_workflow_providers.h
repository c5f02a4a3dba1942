#pragma once

// The workflow map of a tender and the tender of a planning project, read with the device's
// backend client. Both drop an entry once nothing watches it.

#include "core/json/json.h"
#include "core/state/family.h"
#include "core/state/provider.h"

#include <QString>

#include <optional>

namespace corvane::design {

// Backend row ids: 36 hexadecimal digits and hyphens. Anything else (a demonstration tender) is
// never queried.
bool isBackendRowId(const QString& id);

// The tender's workflow map as an object; empty for an id that is no backend row. A missing row or
// a failed read is the failed state.
extern const Family<AsyncProvider<Json>, QString> tenderWorkflowProvider;
// The tender whose planning or won project has this id; none for an id that is no backend row.
extern const Family<AsyncProvider<std::optional<QString>>, QString> projectTenderWorkflowProvider;

} // namespace corvane::design
