/*
 * Decides what a defects stage needs before it can be saved, builds the resulting workflow state
 * and words the outcome. The stage steers each step: the booked stages need a date, the completed
 * stage has to pass a gate on documents and outstanding snags, and the others save freely.
 * Comparing the previous state with the result then tells which files the change added.
 */
#include "features/dashboard/domain/status_change/defects_workflow_change.h"

#include <QSet>

namespace corvane::dashboard {

using projects::DefectsWorkflowStage;
using projects::DefectsWorkflowState;

bool defectsStageTakesDate(DefectsWorkflowStage stage) {
    return stage == DefectsWorkflowStage::MeetingScheduled || stage == DefectsWorkflowStage::SnaggingArranged;
}

std::optional<DefectsCompletionNotice> defectsCompletionNotice(DefectsWorkflowStage stage, int documentCount,
                                                               int outstandingSnags) {
    if (stage != DefectsWorkflowStage::Completed) {
        return std::nullopt;
    }
    // Open snags take precedence over missing evidence: with 2 snags and no documents, only the
    // snags are mentioned. A count below 1 is treated as none.
    if (outstandingSnags < 1) {
        if (documentCount > 0) {
            return DefectsCompletionNotice{
                true, QStringLiteral("Close-out checks passed. Saving will move the project to Completed with its evidence retained.")};
        }
        return DefectsCompletionNotice{false, QStringLiteral("Add completion or handover evidence before completing the project.")};
    }
    // Noun and verb change together: "1 defect still requires sign-off", but "3 defects still
    // require sign-off".
    const bool one = outstandingSnags == 1;
    return DefectsCompletionNotice{false, QString::number(outstandingSnags) + QStringLiteral(" defect") +
                                              (one ? QString() : QStringLiteral("s")) + QStringLiteral(" still require") +
                                              (one ? QStringLiteral("s") : QString()) +
                                              QStringLiteral(" sign-off. Close them before completing the project.")};
}

bool canSaveDefectsStage(DefectsWorkflowStage stage, const std::optional<QDate>& scheduledDate,
                         const QList<projects::ProjectCompletionEvidence>& documents, int outstandingSnags) {
    if (defectsStageTakesDate(stage) && !scheduledDate) {
        return false;
    }
    if (stage == DefectsWorkflowStage::Completed) {
        // The gate is the workflow state's own canComplete, asked through a temporary state. The
        // notice above works from plain counts instead, so a change to the completion rule has to
        // reach both.
        DefectsWorkflowState completion;
        completion.stage = stage;
        completion.handoverDocuments = documents;
        return completion.canComplete(outstandingSnags);
    }
    return true;
}

QString defectsScheduledDateText(const std::optional<QDate>& date) {
    return date ? date->toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("Select scheduled date");
}

DefectsWorkflowState defectsWorkflowResult(DefectsWorkflowStage stage, const std::optional<QDate>& scheduledDate,
                                           const QList<projects::ProjectCompletionEvidence>& documents, const DateTime& now) {
    DefectsWorkflowState result;
    result.stage = stage;
    // A date picked for a booked stage is dropped when the stage chosen in the end takes none, so
    // it cannot linger in the result.
    if (defectsStageTakesDate(stage) && scheduledDate) {
        result.scheduledDate = DateTime::fromDate(*scheduledDate);
    }
    result.updatedAt = now;
    result.handoverDocuments = documents;
    return result;
}

QStringList addedHandoverPaths(const DefectsWorkflowState& previous, const DefectsWorkflowState& result) {
    // Documents are matched by storage path alone, so one whose type, date or reference changed
    // does not count as added. A new path listed twice in the result is returned twice.
    QSet<QString> earlier;
    for (const projects::ProjectCompletionEvidence& document : previous.handoverDocuments) {
        earlier.insert(document.storagePath);
    }
    QStringList added;
    for (const projects::ProjectCompletionEvidence& document : result.handoverDocuments) {
        if (!earlier.contains(document.storagePath)) {
            added.append(document.storagePath);
        }
    }
    return added;
}

QString defectsWorkflowChangedMessage(const DefectsWorkflowState& result, const QString& projectName) {
    if (result.stage == DefectsWorkflowStage::Completed) {
        return projectName + QStringLiteral(" completed and removed from the Defects section.");
    }
    return QStringLiteral("Defects stage updated to ") + result.displayLabel() + QStringLiteral(".");
}

} // namespace corvane::dashboard
