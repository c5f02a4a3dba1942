#pragma once

// The rules of moving a project's defects workflow on from the dashboard: which stages carry a
// date, the completed stage's notice and gate, the document the dialog answers, the files a
// change added and the messages it ends with.

#include "core/time/date_time.h"
#include "features/projects/domain/defects_workflow_state.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane::dashboard {

// Meeting scheduled and snagging arranged are booked for a day.
bool defectsStageTakesDate(projects::DefectsWorkflowStage stage);

// The notice shown while the stage is completed: green when completing may go ahead.
struct DefectsCompletionNotice {
    bool passes = false;
    QString text;
};
// None unless the stage is completed.
std::optional<DefectsCompletionNotice> defectsCompletionNotice(projects::DefectsWorkflowStage stage, int documentCount,
                                                               int outstandingSnags);

// "Save stage" is open unless a booked stage has no date or completing is not allowed.
bool canSaveDefectsStage(projects::DefectsWorkflowStage stage, const std::optional<QDate>& scheduledDate,
                         const QList<projects::ProjectCompletionEvidence>& documents, int outstandingSnags);

// The date button's text: "Select scheduled date", or the date as dd/MM/yyyy.
QString defectsScheduledDateText(const std::optional<QDate>& date);

// What the dialog answers: the stage, the date only for the two booked stages, `now` as its
// update time and every document in order.
projects::DefectsWorkflowState defectsWorkflowResult(projects::DefectsWorkflowStage stage,
                                                     const std::optional<QDate>& scheduledDate,
                                                     const QList<projects::ProjectCompletionEvidence>& documents,
                                                     const DateTime& now);

// The storage paths of the result's documents that the previous document did not list, in the
// result's order.
QStringList addedHandoverPaths(const projects::DefectsWorkflowState& previous, const projects::DefectsWorkflowState& result);

// "Defects stage updated to <label>.", or for completed "<name> completed and removed from the
// Defects section."
QString defectsWorkflowChangedMessage(const projects::DefectsWorkflowState& result, const QString& projectName);
inline constexpr const char* kDefectsWorkflowFailureMessage =
    "The defects stage could not be updated. Check the connection and try again.";

} // namespace corvane::dashboard
