#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QString>

#include <optional>

// A site visit made on the spot from a name and a date, for photos to be linked to before any
// meeting notes exist.
namespace corvane::mobile {

// The visit record as created at `saveMoment` (local) from the trimmed `name`: the next site note
// reference over `records`, the programme entry (when there is one) then an empty photo
// snapshot, so the visit's photos are exactly those tagged with its id. A project name counts as
// missing only when the project has none at all.
actions::ProjectActionItem buildMobileQuickSiteVisit(const projects::Project& project,
                                                     const QList<actions::ProjectActionItem>& records,
                                                     const QString& name, const DateTime& visitDate,
                                                     const DateTime& saveMoment,
                                                     const std::optional<Json>& programmeEntry = std::nullopt);

} // namespace corvane::mobile
