#pragma once

// How project writes turn values into column values.

#include "core/time/date_time.h"

#include <QString>

#include <optional>

namespace corvane::projects {

// Trimmed; none when absent or blank.
std::optional<QString> tidyText(const std::optional<QString>& text);
// The date part of the value's ISO-8601 text ("yyyy-MM-dd"); none when absent.
std::optional<QString> isoDatePart(const std::optional<DateTime>& value);

} // namespace corvane::projects
