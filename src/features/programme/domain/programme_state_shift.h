#pragma once

// Moving a whole programme state document by calendar days, as the master programme does when a
// project's start moves. Works on the stored JSON itself: the planner's decoder would normalise
// values and keys that this move must leave exactly as they are.

#include <QString>

#include <optional>

namespace corvane::programme {

// An ISO date or date-time text moved by calendar days, its time of day and zone kept, written as
// ISO date-time text: "2025-01-06T00:00:00.000" + 7 gives "2025-01-13T00:00:00.000", a "Z" value
// stays UTC, an offset stays that offset, a date-only text becomes local midnight. None for text
// that does not read as a date.
std::optional<QString> shiftedIsoDateText(const QString& text, int days);

// The document with "startDate", "endDate", "baselineStartDate" and "baselineEndDate" of every
// task object and "startDate" and "endDate" of every segment object moved by `days`; values that
// are no date stay as they are, and so does every other key, in its order. A document that is no
// object comes back unchanged. Throws std::runtime_error for text that is not JSON.
QString shiftProgrammeStateJson(const QString& document, int days);

} // namespace corvane::programme
