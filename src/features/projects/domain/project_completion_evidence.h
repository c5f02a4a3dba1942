#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/projects/domain/completion_evidence_type.h"

#include <QString>

#include <optional>

namespace corvane::projects {

// One uploaded document of a project's completion log (a PDF in the project correspondence store).
struct ProjectCompletionEvidence {
    CompletionEvidenceType type = CompletionEvidenceType::Other;
    // Trimmed, never empty: the name shown for the file.
    QString fileName;
    // Trimmed, never empty: the object path of the uploaded PDF.
    QString storagePath;
    DateTime uploadedAt;
    // Only its calendar date counts: the date printed on the certificate or letter.
    std::optional<DateTime> certificateDate;
    // None rather than blank.
    std::optional<QString> reference;

    // Any value: none unless it is an object with a file name and storage path that are not
    // blank and an upload time that parses. Never throws.
    static std::optional<ProjectCompletionEvidence> fromJson(const Json& value);
    // "type", "fileName", "storagePath", "uploadedAt", "certificateDate", "reference", in that order.
    Json toJson() const;

    bool operator==(const ProjectCompletionEvidence&) const = default;
};

// The order every document log is shown and reported in: by the type's document-order rank, then
// by the certificate date (the upload time for a document without one), earlier first. Negative,
// zero or positive, as `a` sorts before, with or after `b`.
int compareProjectDocumentsChronologically(const ProjectCompletionEvidence& a, const ProjectCompletionEvidence& b);

} // namespace corvane::projects
