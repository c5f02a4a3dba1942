#pragma once

#include "features/programme/domain/programme_state_document.h"

#include <QString>

#include <optional>

namespace corvane::programme {

// What the planner page was opened with; a stored document without a name or an address falls
// back to these.
struct PlannerPageIdentity {
    QString projectName;
    std::optional<QString> projectAddress;
};

// The planner's programme after a decoded document is applied to it, in the fixed order of the
// planner: rows replaced; the trade key replaced unless the document has none; blank names
// falling back to the page's; a trade filter no longer offered reset to "All trades"; the week
// clamped to 5..7; unset settings kept; the task column always shown and the column order
// completed; a missing selected summary the first summary; an anchor naming no row replaced by
// the suggested one; the next id above every row id; every row restyled from the trade key.
// The row selection, which the document does not hold, is the caller's to clear.
ProgrammeStateDocument applyProgrammeState(const ProgrammeStateDocument& current,
                                           const SavedProgrammeState& state, const PlannerPageIdentity& page);

} // namespace corvane::programme
