#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/projects/domain/defects_workflow_stage.h"
#include "features/projects/domain/project_completion_evidence.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvane::projects {

// A project's defects and completion workflow document: the close-out stage, the booked date of
// the meeting or snagging, when an editor last saved it, and the log of formal project documents.
// Stored as one JSON text per project (the shared project state of the defects kind); the default
// value is the state of a project without a readable document.
struct DefectsWorkflowState {
    DefectsWorkflowStage stage = DefectsWorkflowStage::ArrangeMeeting;
    // Only its calendar date counts; editors set it for the two booked stages only.
    std::optional<DateTime> scheduledDate;
    std::optional<DateTime> updatedAt;
    // In the order stored; displays sort it with compareProjectDocumentsChronologically.
    QList<ProjectCompletionEvidence> handoverDocuments;

    // Any value; what cannot be read takes its default and unreadable documents are dropped one
    // by one. A document of older versions under "completionEvidence" is read as a log of one.
    static DefectsWorkflowState fromJson(const Json& object);
    // Always the four keys "stage", "scheduledDate", "updatedAt", "handoverDocuments", in that
    // order, null where unset; the older "completionEvidence" is never written.
    Json toJson() const;

    // The same stage and scheduled date with another log or update time; a value left out keeps
    // the current one.
    DefectsWorkflowState copyWith(std::optional<QList<ProjectCompletionEvidence>> newHandoverDocuments,
                                  std::optional<DateTime> newUpdatedAt = std::nullopt) const;
    // Whether stage completed may be chosen: no outstanding snags and at least one document of
    // any type. The backend checks every completed save again.
    bool canComplete(int outstandingSnagCount) const;
    // The stage label; the two booked stages add " for " and the date as dd/MM/yyyy when one is set.
    QString displayLabel() const;

    bool operator==(const DefectsWorkflowState&) const = default;
};

// The stored text read tolerantly: none, blank, malformed JSON or a top level that is no object
// give the default state. Never throws.
DefectsWorkflowState defectsWorkflowStateFromJson(const std::optional<QString>& text);

} // namespace corvane::projects
