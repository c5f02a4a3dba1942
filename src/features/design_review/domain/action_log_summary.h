#pragma once

// The programme and margin line of an active project in the review and actions log.

#include "features/design_review/domain/action_log_types.h"

#include "features/programme/domain/programme_task.h"
#include "features/projects/domain/project.h"

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QList>

#include <optional>

namespace corvane::design {

inline constexpr double kDefaultProposedMargin = 15.0;

// Progress over the activities (summary and section rows left out); margins only with
// commercial access.
ActionProjectSummary buildActionProjectSummary(const projects::Project& project,
                                               const QList<programme::ProgrammeTask>& tasks, const DateTime& now,
                                               std::optional<double> tenderMargin, bool canViewCommercial,
                                               const std::optional<Json>& statement,
                                               bool commercialUnavailable = false);

// The proposed margin in percent of the reconciliation records that count: the tender margin
// (else 15) without one, the record's own with one, weighted by the statements' authorised
// values with several, else their common margin; none when they differ.
std::optional<double> proposedCvrMargin(const projects::Project& project, const std::optional<Json>& statement,
                                        std::optional<double> tenderMargin);

} // namespace corvane::design
