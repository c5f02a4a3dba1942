#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace corvane::projects {

// Where a project stands in closing out its defects: arranging the end-of-defects meeting, the
// meeting booked, snagging booked, completed. The order is relied upon.
enum class DefectsWorkflowStage { ArrangeMeeting, MeetingScheduled, SnaggingArranged, Completed };

QList<DefectsWorkflowStage> allDefectsWorkflowStages();
// "arrange_meeting", "meeting_scheduled", "snagging_arranged", "completed".
QString defectsWorkflowStageStoredText(DefectsWorkflowStage stage);
// "Arrange meeting", "Meeting scheduled", "Snagging arranged", "Completed".
QString defectsWorkflowStageLabel(DefectsWorkflowStage stage);

// The stored text trimmed and lower-cased; older documents wrote "meeting_arranged" for a booked
// meeting. Anything missing or unknown is the first stage.
DefectsWorkflowStage defectsWorkflowStageFromStorage(const std::optional<QString>& stored);

} // namespace corvane::projects
