#pragma once

#include <QString>

namespace corvane::cvr {

// A new id for a CVR line, section or entry: "cvr-" + the process clock's present time in
// microseconds since the epoch + "-" + a process-wide counter that grows by one with every id, so
// two ids made in the same microsecond still differ.
QString newCvrId();
// The id of a section the user adds: "custom-" + newCvrId().
QString newCvrSectionId();

} // namespace corvane::cvr
