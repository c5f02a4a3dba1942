#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <optional>

// The date and time forms of the defects workflow document, shared by its record types; not part
// of this folder's interface.
namespace corvane::projects::detail {

// The value's text read as an ISO-8601 date or date-time (no zone: local time); none when it
// does not parse.
std::optional<DateTime> workflowDateTimeFromJson(const Json& value);
// A calendar date as local midnight without a zone ("2025-03-14T00:00:00.000"), or null. The date
// is the value's own (UTC or local) calendar date.
Json workflowCalendarDateJson(const std::optional<DateTime>& value);
// A point in time in UTC ("2025-03-14T09:30:00.000Z", microseconds when not zero), or null.
Json workflowUtcTimeJson(const std::optional<DateTime>& value);

} // namespace corvane::projects::detail
