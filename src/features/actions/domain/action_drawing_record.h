#pragma once

#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"

#include <QList>
#include <QString>

#include <optional>

// Drawings are site records whose first photo is the drawing's picture (an image data URL), so
// they travel with the project's records through the store, the offline queue and review payloads.
namespace corvane::actions {

enum class ActionDrawingKind {
    Snag,       // a project plan drawing snags are placed on ("Project drawing")
    SiteSurvey, // a baseline drawing survey records are placed on ("Site survey drawing")
};

// A new closed drawing record of `kind` in the project: id from the kind and a random UUID, the
// next reference of its category among `records`, titled `fileName`, with `picture` as its one
// photo and every date `now`. It carries a baseline of these values, so saving it
// keeps the file name exactly as chosen. Nothing is saved.
ProjectActionItem newActionDrawingRecord(ActionDrawingKind kind, const QString& projectId,
                                         const std::optional<QString>& workspaceId,
                                         const QList<ProjectActionItem>& records, const QString& fileName,
                                         const QString& picture, const DateTime& now);

} // namespace corvane::actions
