/*
 * Supports moving a project to another status, with completion evidence where the move calls for
 * it. A selection and its storage path become an evidence record, which is then appended to the
 * workflow's handover documents. The remaining functions supply the choices, initial date and
 * texts around that path. Nothing is stored here: results go back to the caller.
 */
#include "features/dashboard/domain/status_change/project_status_change.h"

namespace corvane::dashboard {

using projects::CompletionEvidenceType;
using projects::ProjectStatus;

bool statusChangeAsksForEvidence(ProjectStatus current, ProjectStatus chosen) {
    // Only this one move asks; reaching the defects period from any other status, such as on hold,
    // does not.
    return current == ProjectStatus::Active && chosen == ProjectStatus::DefectsPeriod;
}

QList<CompletionEvidenceType> offeredCompletionEvidenceTypes() {
    QList<CompletionEvidenceType> offered;
    // Filtering the full list keeps its order and leaves the choice of types to
    // isCompletionOrHandover, so no second list needs upkeep.
    for (const CompletionEvidenceType type : projects::allCompletionEvidenceTypes()) {
        if (projects::isCompletionOrHandover(type)) {
            offered.append(type);
        }
    }
    return offered;
}

std::optional<QString> completionEvidenceReference(const QString& typed) {
    const QString trimmed = typed.trimmed();
    // Blank input becomes absent, so spaces alone do not count as a reference.
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    return trimmed;
}

QDate completionEvidenceInitialDate(const std::optional<QDate>& chosen, const std::optional<projects::Project>& project,
                                    const QDate& today) {
    if (chosen) {
        return *chosen;
    }
    if (project) {
        // The forecast handover goes before the proposed one, the same preference
        // projectDateWindow has. Today serves only when there is neither a choice nor a handover
        // date.
        if (project->forecastHandoverDate) {
            return project->forecastHandoverDate->date();
        }
        if (project->proposedHandoverDate) {
            return project->proposedHandoverDate->date();
        }
    }
    return today;
}

QString completionEvidenceDateText(const std::optional<QDate>& date) {
    if (!date) {
        return QStringLiteral("Add document date (optional)");
    }
    return QStringLiteral("Document date: ") + date->toString(QStringLiteral("dd/MM/yyyy"));
}

projects::ProjectCompletionEvidence completionEvidenceRecord(const CompletionEvidenceSelection& selection,
                                                             const QString& storagePath, const DateTime& uploadedAt) {
    projects::ProjectCompletionEvidence record;
    record.type = selection.type;
    // A selection without a file name gives an empty name here, not a failure, so a caller that
    // needs one has to check beforehand.
    record.fileName = selection.fileName.value_or(QString());
    record.storagePath = storagePath;
    record.uploadedAt = uploadedAt;
    if (selection.certificateDate) {
        record.certificateDate = DateTime::fromDate(*selection.certificateDate);
    }
    // Taken over as it stands; trimming and the blank check happen in completionEvidenceReference.
    record.reference = selection.reference;
    return record;
}

projects::DefectsWorkflowState withCompletionEvidence(const projects::DefectsWorkflowState& workflow,
                                                      const projects::ProjectCompletionEvidence& record,
                                                      const DateTime& now) {
    // The list is a copy, so the workflow passed in keeps its documents. The record goes last and
    // is not checked against earlier ones: appending the same record twice lists it twice.
    QList<projects::ProjectCompletionEvidence> documents = workflow.handoverDocuments;
    documents.append(record);
    return workflow.copyWith(documents, now);
}

QString projectStatusChangedMessage(const QString& projectName, ProjectStatus status) {
    return projectName + QStringLiteral(" moved to ") + projects::projectStatusLabel(status) + QStringLiteral(".");
}

QString projectStatusFailureMessage(const QString& errorText) {
    // The error text follows unchanged, without added punctuation, so it should read as a sentence
    // of its own.
    return QStringLiteral("Project status could not be updated. ") + errorText;
}

} // namespace corvane::dashboard
