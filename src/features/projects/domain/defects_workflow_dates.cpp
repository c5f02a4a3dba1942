/*
 * Converts the defects workflow's dates between JSON and DateTime, writing either a calendar date
 * or a UTC instant; missing or invalid values are written as null.
 */
#include "features/projects/domain/defects_workflow_dates.h"

namespace corvane::projects::detail {

std::optional<DateTime> workflowDateTimeFromJson(const Json& value) {
    const std::optional<QString> text = json::text(value);
    if (!text) {
        return std::nullopt;
    }
    return DateTime::parse(*text);
}

Json workflowCalendarDateJson(const std::optional<DateTime>& value) {
    if (!value || !value->isValid()) {
        return nullptr;
    }
    // The time of day is dropped: 17:45 on 14 March 2025 is written as 2025-03-14T00:00:00.000.
    return json::fromText(value->date().toString(Qt::ISODate) + QStringLiteral("T00:00:00.000"));
}

Json workflowUtcTimeJson(const std::optional<DateTime>& value) {
    if (!value || !value->isValid()) {
        return nullptr;
    }
    return json::fromText(value->toUtcIsoString());
}

} // namespace corvane::projects::detail
