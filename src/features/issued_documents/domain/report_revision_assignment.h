#pragma once

#include <QString>

#include <optional>

namespace corvane::issued_documents {

// The place a new issue takes in its revision series.
struct ReportRevisionAssignment {
    QString seriesKey;
    qint64 sequence = 1;
    QString revisionLabel;
    // Absent for the first issue of a series.
    std::optional<QString> supersedesEntryId;
};

} // namespace corvane::issued_documents
