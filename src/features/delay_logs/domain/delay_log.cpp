/*
 * Turns one JSON row of the older register into a DelayLog. The text columns go through strict
 * readers that throw DelayLogRowError, while the status and the two dates are read leniently and
 * fall back to open or to no value. The first bad text column ends the read, so a half-filled log
 * is never returned.
 */
#include "features/delay_logs/domain/delay_log.h"

namespace corvane::delay_logs {

namespace {

QString requiredRowText(const Json& row, const char* column) {
    const Json& value = json::member(row, column);
    if (!value.is_string()) {
        throw DelayLogRowError(std::string("delay log column ") + column + " is not text");
    }
    return json::toQString(value.get<std::string>());
}

std::optional<QString> optionalRowText(const Json& row, const char* column) {
    const Json& value = json::member(row, column);
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_string()) {
        throw DelayLogRowError(std::string("delay log column ") + column + " is neither text nor null");
    }
    return json::toQString(value.get<std::string>());
}

// Trimming comes before the parse, so blanks around a timestamp do not cost the row its date.
std::optional<DateTime> rowDateTime(const Json& row, const char* column) {
    const std::optional<QString> text = json::text(json::member(row, column));
    return text ? DateTime::parse(text->trimmed()) : std::nullopt;
}

} // namespace

QString delayStatusLabel(DelayStatus status) {
    return status == DelayStatus::Resolved ? QStringLiteral("Resolved") : QStringLiteral("Open");
}

DelayStatus delayStatusFromStorage(const Json& value) {
    return value.is_string() && value.get<std::string>() == "Resolved" ? DelayStatus::Resolved : DelayStatus::Open;
}

DelayLog DelayLog::fromJson(const Json& row) {
    // The id is checked but not kept, since DelayLog has no field for it; a row without a text id
    // still fails.
    requiredRowText(row, "id");
    DelayLog log;
    log.projectId = requiredRowText(row, "project_id");
    log.issue = optionalRowText(row, "issue");
    log.responsibleParty = optionalRowText(row, "responsible_party");
    log.dueDate = rowDateTime(row, "due_date");
    log.status = delayStatusFromStorage(json::member(row, "status"));
    log.impact = optionalRowText(row, "impact");
    log.createdBy = optionalRowText(row, "created_by");
    log.createdAt = rowDateTime(row, "created_at");
    return log;
}

} // namespace corvane::delay_logs
