#pragma once

#include "features/actions/domain/project_action_item.h"

#include <QList>

#include <optional>

// Which drawing each survey record of a report is placed on, for the survey report's plans.
namespace corvane::actions {

struct SiteSurveyDrawingGroup {
    // None for the records whose drawing is not set or is not among the context records.
    std::optional<ProjectActionItem> drawing;
    QList<ProjectActionItem> records; // in the order given
};

// The context records are looked up by id, then by trimmed reference ("ACT" when blank), a
// reference replacing an id of the same text. A record's key is its linked commercial reference,
// else the drawing id of its survey metadata, both trimmed. Groups come in the order they first
// occur; every record without a known drawing shares one group.
QList<SiteSurveyDrawingGroup> siteSurveyByDrawing(const QList<ProjectActionItem>& records,
                                                  const QList<ProjectActionItem>& contextRecords);

} // namespace corvane::actions
