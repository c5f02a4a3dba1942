#pragma once

// The storage's own helpers, shared by its loads and its live watch.

#include "core/json/json.h"

#include <QString>

#include <optional>

namespace corvane::commercial {

// `document` (an object, or JSON text of one) as JSON text with its read revision set to
// `revision` (null for none). Throws a decoding error for anything that is no object.
QString commercialStatementWithRevision(const Json& document, const std::optional<QString>& revision);

// Notes `revision` as the last one seen for the project; none forgets it.
void recordCommercialStatementRevision(const QString& projectId, const std::optional<QString>& revision);

} // namespace corvane::commercial
