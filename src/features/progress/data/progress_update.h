#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QString>

#include <optional>

namespace corvane::progress {

// One row of "project_progress_updates".
struct ProgressUpdate {
    QString id;
    QString projectId;
    qint64 progressPercentage = 0;
    std::optional<QString> summary;
    std::optional<QString> workCompleted;
    std::optional<QString> workInProgress;
    std::optional<QString> upcomingWork;
    std::optional<QString> issuesRisks;
    std::optional<QString> createdBy;
    std::optional<DateTime> createdAt;

    // Throws std::invalid_argument when id or project_id is not text, or progress_percentage is
    // missing or not a whole number (45.5 fails).
    static ProgressUpdate fromJson(const Json& row);
};

} // namespace corvane::progress
