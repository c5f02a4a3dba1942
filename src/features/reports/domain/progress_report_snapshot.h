#pragma once

// The last reported progress position of a project, kept in its progress report draft so the
// next report (and the company master programme) can compare against it.
//
//     if (auto snapshot = progressReportSnapshotFromJson(draftText)) { shift(snapshot->actualProgress); }

#include "core/time/date_time.h"

#include <QString>

#include <optional>

namespace corvane::reports {

struct ProgressReportSnapshot {
    int plannedProgress = 0; // 0 to 100
    int actualProgress = 0;  // 0 to 100
    DateTime lastReportedAt;
};

// The snapshot held by a draft document: none for blank or malformed text, a non-object, or when
// any of the three "lastReported" keys is missing or unreadable. Percentages are limited to 0..100.
std::optional<ProgressReportSnapshot> progressReportSnapshotFromJson(const std::optional<QString>& text);

} // namespace corvane::reports
