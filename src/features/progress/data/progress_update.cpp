/*
 * Turns one JSON row into a ProgressUpdate, strict about the two ids and the percentage and
 * lenient about the rest. A strict column of the wrong kind throws through fail(), so no
 * half-filled update is returned; a lenient one is left empty.
 */
#include "features/progress/data/progress_update.h"

#include <stdexcept>

namespace corvane::progress {
namespace {

[[noreturn]] void fail(const char* column, const char* wanted) {
    throw std::invalid_argument(std::string("project_progress_updates row: ") + column + " is not " + wanted);
}

QString requiredText(const Json& row, const char* column) {
    const Json& value = json::member(row, column);
    if (!value.is_string()) {
        fail(column, "text");
    }
    return QString::fromStdString(value.get<std::string>());
}

// Null and a value of another kind, such as the number 12, both give none.
std::optional<QString> optionalText(const Json& value) {
    if (value.is_string()) {
        return QString::fromStdString(value.get<std::string>());
    }
    return std::nullopt;
}

} // namespace

ProgressUpdate ProgressUpdate::fromJson(const Json& row) {
    ProgressUpdate update;
    update.id = requiredText(row, "id");
    update.projectId = requiredText(row, "project_id");
    const Json& percentage = json::member(row, "progress_percentage");
    // Tests the JSON kind, not the value: 45 passes, while the text "45" fails.
    if (!percentage.is_number_integer()) {
        fail("progress_percentage", "a whole number");
    }
    update.progressPercentage = percentage.get<qint64>();
    update.summary = optionalText(json::member(row, "summary"));
    update.workCompleted = optionalText(json::member(row, "work_completed"));
    update.workInProgress = optionalText(json::member(row, "work_in_progress"));
    update.upcomingWork = optionalText(json::member(row, "upcoming_work"));
    update.issuesRisks = optionalText(json::member(row, "issues_risks"));
    update.createdBy = optionalText(json::member(row, "created_by"));
    // A row without a created_at text keeps createdAt empty and is still listed.
    if (const std::optional<QString> created = json::text(json::member(row, "created_at"))) {
        update.createdAt = DateTime::parse(*created);
    }
    return update;
}

} // namespace corvane::progress
