#pragma once

#include <QString>

#include <optional>

namespace corvane::programme {

// Whether two stored programme texts hold the same document: equal texts (both none included)
// are the same; one none is not; otherwise both are read and compared with object keys sorted at
// every level, list order and number forms (40 against 40.0) kept. A text that is not valid JSON
// is the same only as an identical text.
bool sameProgrammeJson(const std::optional<QString>& a, const std::optional<QString>& b);

} // namespace corvane::programme
