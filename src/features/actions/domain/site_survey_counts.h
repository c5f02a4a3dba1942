#pragma once

#include "features/actions/domain/project_action_item.h"

#include <QList>

// The counts the site survey views show, for the whole section or for one report.
namespace corvane::actions {

struct SiteSurveyCounts {
    int records = 0;
    // Records whose survey metadata holds dimensions that are not blank.
    int dimensions = 0;
    // Records whose survey metadata holds both plan coordinates as numbers.
    int planLocations = 0;
    // Inline photos ("data:image/" entries; stored ones are not counted) plus one per sketch.
    int photosAndSketches = 0;
};

SiteSurveyCounts siteSurveyCounts(const QList<ProjectActionItem>& records);

} // namespace corvane::actions
