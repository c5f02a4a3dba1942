#pragma once

// The rules of changing a project's status from the dashboard: when completion evidence is asked
// for, what the evidence dialog offers and answers, the record it adds to the project's defects
// workflow document and the messages the change ends with.

#include "core/time/date_time.h"
#include "features/projects/domain/completion_evidence_type.h"
#include "features/projects/domain/defects_workflow_state.h"
#include "features/projects/domain/project.h"
#include "features/projects/domain/project_status.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace corvane::dashboard {

// The evidence dialog's answer. Without a file name or without bytes it carries no document.
struct CompletionEvidenceSelection {
    projects::CompletionEvidenceType type = projects::CompletionEvidenceType::PracticalCompletion;
    std::optional<QString> fileName;
    std::optional<QByteArray> bytes;
    std::optional<QDate> certificateDate;
    // Trimmed; none rather than blank.
    std::optional<QString> reference;

    bool hasDocument() const { return fileName.has_value() && bytes.has_value(); }
};

// Only an active project moving into its defects period is asked for evidence.
bool statusChangeAsksForEvidence(projects::ProjectStatus current, projects::ProjectStatus chosen);

// The completion and handover kinds the evidence dialog offers, in its order; the kinds of a
// project's start are not among them.
QList<projects::CompletionEvidenceType> offeredCompletionEvidenceTypes();

// The reference as recorded: trimmed, none when nothing is left.
std::optional<QString> completionEvidenceReference(const QString& typed);

// The day the evidence dialog's date picker opens on: the chosen date, else (for a project) its
// forecast handover date, else its proposed handover date, else today.
QDate completionEvidenceInitialDate(const std::optional<QDate>& chosen, const std::optional<projects::Project>& project,
                                    const QDate& today);

// "Add document date (optional)", or "Document date: " and the date as dd/MM/yyyy.
QString completionEvidenceDateText(const std::optional<QDate>& date);

// The record of an uploaded document: the selection's type, name, date and reference, the
// stored path and the upload time.
projects::ProjectCompletionEvidence completionEvidenceRecord(const CompletionEvidenceSelection& selection,
                                                             const QString& storagePath, const DateTime& uploadedAt);

// The document with the record appended after the others and `now` as its update time; its
// stage and scheduled date stay.
projects::DefectsWorkflowState withCompletionEvidence(const projects::DefectsWorkflowState& workflow,
                                                      const projects::ProjectCompletionEvidence& record,
                                                      const DateTime& now);

// "<name> moved to <label>."
QString projectStatusChangedMessage(const QString& projectName, projects::ProjectStatus status);
// "Project status could not be updated. " and the error's text.
QString projectStatusFailureMessage(const QString& errorText);

} // namespace corvane::dashboard
