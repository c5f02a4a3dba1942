#pragma once

#include "features/programme/domain/planner_item.h"

#include <QDate>
#include <QList>

#include <optional>

// The dates a programme gives its project record: the project starts on the start-on-site date
// and is handed over when the last named activity finishes.
namespace corvane::programme {

struct ProgrammeProjectDates {
    QDate start;
    QDate finish;

    bool operator==(const ProgrammeProjectDates&) const = default;
};

// The start-on-site date (by the anchor row, see startOnSiteDate()) and the latest finish of the
// rows that are not summaries and have a name; none when no such row exists.
std::optional<ProgrammeProjectDates> programmeProjectDates(const QList<PlannerItem>& rows,
                                                           const std::optional<int>& anchorId,
                                                           const QDate& today);

} // namespace corvane::programme
