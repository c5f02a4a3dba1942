/*
 * Maps each stage to a stored key and a display label, and turns stored text back into a stage.
 * Reading compares the text with the very keys that defectsWorkflowStageStoredText writes, so both
 * directions share one table; labels are never parsed.
 */
#include "features/projects/domain/defects_workflow_stage.h"

namespace corvane::projects {

QList<DefectsWorkflowStage> allDefectsWorkflowStages() {
    return {DefectsWorkflowStage::ArrangeMeeting, DefectsWorkflowStage::MeetingScheduled,
            DefectsWorkflowStage::SnaggingArranged, DefectsWorkflowStage::Completed};
}

QString defectsWorkflowStageStoredText(DefectsWorkflowStage stage) {
    switch (stage) {
    case DefectsWorkflowStage::ArrangeMeeting: return QStringLiteral("arrange_meeting");
    case DefectsWorkflowStage::MeetingScheduled: return QStringLiteral("meeting_scheduled");
    case DefectsWorkflowStage::SnaggingArranged: return QStringLiteral("snagging_arranged");
    case DefectsWorkflowStage::Completed: return QStringLiteral("completed");
    }
    // Reached only by a value outside the four enumerators. The switch has no default case, which
    // lets a compiler warn when a new stage is left out.
    return QStringLiteral("arrange_meeting");
}

QString defectsWorkflowStageLabel(DefectsWorkflowStage stage) {
    switch (stage) {
    case DefectsWorkflowStage::ArrangeMeeting: return QStringLiteral("Arrange meeting");
    case DefectsWorkflowStage::MeetingScheduled: return QStringLiteral("Meeting scheduled");
    case DefectsWorkflowStage::SnaggingArranged: return QStringLiteral("Snagging arranged");
    case DefectsWorkflowStage::Completed: return QStringLiteral("Completed");
    }
    return QStringLiteral("Arrange meeting");
}

DefectsWorkflowStage defectsWorkflowStageFromStorage(const std::optional<QString>& stored) {
    if (!stored) {
        return DefectsWorkflowStage::ArrangeMeeting;
    }
    const QString text = stored->trimmed().toLower();
    // No stage has this older spelling as its stored text, so the loop below would miss it and the
    // booked meeting would fall back to ArrangeMeeting. Once saved again it is written as
    // "meeting_scheduled".
    if (text == QLatin1String("meeting_arranged")) {
        return DefectsWorkflowStage::MeetingScheduled;
    }
    for (const DefectsWorkflowStage stage : allDefectsWorkflowStages()) {
        if (defectsWorkflowStageStoredText(stage) == text) {
            return stage;
        }
    }
    return DefectsWorkflowStage::ArrangeMeeting;
}

} // namespace corvane::projects
