/*
 * Reads and writes one entry of the completion document log and defines how entries are ordered.
 * An entry lacking an essential part is refused as a whole, while its optional parts may be absent
 * without harm.
 */
#include "features/projects/domain/project_completion_evidence.h"

#include "features/projects/domain/defects_workflow_dates.h"

namespace corvane::projects {

std::optional<ProjectCompletionEvidence> ProjectCompletionEvidence::fromJson(const Json& value) {
    if (!value.is_object()) {
        return std::nullopt;
    }
    const QString fileName = json::text(json::member(value, "fileName")).value_or(QString()).trimmed();
    const QString storagePath = json::text(json::member(value, "storagePath")).value_or(QString()).trimmed();
    const std::optional<DateTime> uploadedAt = detail::workflowDateTimeFromJson(json::member(value, "uploadedAt"));
    // Only these three can refuse an entry. The type, certificate date and reference are read
    // afterwards and cannot make it fail.
    if (fileName.isEmpty() || storagePath.isEmpty() || !uploadedAt) {
        return std::nullopt;
    }
    ProjectCompletionEvidence evidence;
    evidence.type = completionEvidenceTypeFromStorage(json::text(json::member(value, "type")));
    evidence.fileName = fileName;
    evidence.storagePath = storagePath;
    evidence.uploadedAt = *uploadedAt;
    evidence.certificateDate = detail::workflowDateTimeFromJson(json::member(value, "certificateDate"));
    evidence.reference = json::trimmedText(json::member(value, "reference"));
    return evidence;
}

Json ProjectCompletionEvidence::toJson() const {
    Json object = Json::object();
    object["type"] = json::fromText(completionEvidenceTypeStoredText(type));
    object["fileName"] = json::fromText(fileName);
    object["storagePath"] = json::fromText(storagePath);
    // The upload is a moment and is written in UTC; the certificate date below is written as a
    // calendar date.
    object["uploadedAt"] = detail::workflowUtcTimeJson(uploadedAt);
    object["certificateDate"] = detail::workflowCalendarDateJson(certificateDate);
    object["reference"] = reference ? json::fromText(*reference) : Json(nullptr);
    return object;
}

// The result is an int, so a sort predicate has to test it with < 0; used directly as a bool, both
// -1 and 1 would count as true.
int compareProjectDocumentsChronologically(const ProjectCompletionEvidence& a, const ProjectCompletionEvidence& b) {
    const int rankA = completionEvidenceTypeDocumentOrderRank(a.type);
    const int rankB = completionEvidenceTypeDocumentOrderRank(b.type);
    if (rankA != rankB) {
        return rankA < rankB ? -1 : 1;
    }
    // Within one rank, a document certified on 1 March and uploaded on 10 March is compared by 1
    // March. It comes before an undated one uploaded on 5 March, giving -1.
    const DateTime dateA = a.certificateDate.value_or(a.uploadedAt);
    const DateTime dateB = b.certificateDate.value_or(b.uploadedAt);
    if (dateA == dateB) {
        // Zero does not mean equal documents, as names and paths are not compared. A stable sort
        // is needed to keep the stored order of such ties.
        return 0;
    }
    return dateA < dateB ? -1 : 1;
}

} // namespace corvane::projects
