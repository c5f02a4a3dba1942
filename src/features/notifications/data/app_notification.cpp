/*
 * Turns one JSON row into an AppNotification, refusing a row that lacks the texts or creation time
 * an entry needs, while an unusable kind or week is let through.
 */
#include "features/notifications/data/app_notification.h"

#include "core/time/calendar.h"

#include <stdexcept>

namespace corvane::notifications {
namespace {

// An empty string passes; null, a number or another JSON type throws, with the column named in the
// message.
QString requiredText(const Json& row, const char* column) {
    const Json& value = json::member(row, column);
    if (!value.is_string()) {
        throw std::invalid_argument(std::string("user_notifications row: ") + column + " is not text");
    }
    return QString::fromStdString(value.get<std::string>());
}

// Whatever the column holds, read through its text form; anything that is no date gives none.
std::optional<QDate> dateOf(const Json& value) {
    if (value.is_null()) {
        return std::nullopt;
    }
    const QString text = value.is_string() ? QString::fromStdString(value.get<std::string>()) : json::dump(value);
    const QDate date = calendar::parseIsoDate(text.trimmed());
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

} // namespace

AppNotification AppNotification::fromJson(const Json& row) {
    AppNotification notification;
    notification.id = requiredText(row, "id");
    notification.title = requiredText(row, "title");
    notification.body = requiredText(row, "body");
    // Without a text here the member keeps its default "team_plan".
    if (const std::optional<QString> kind = json::text(json::member(row, "kind"))) {
        notification.kind = *kind;
    }
    notification.weekStart = dateOf(json::member(row, "week_start"));
    const std::optional<QString> created = json::text(json::member(row, "created_at"));
    const std::optional<DateTime> createdAt = created ? DateTime::parse(*created) : std::nullopt;
    // A missing text and one that fails to parse both arrive here as an empty optional.
    if (!createdAt) {
        throw std::invalid_argument("user_notifications row: created_at is not a date-time");
    }
    notification.createdAt = *createdAt;
    // Only the presence of read_at counts: its value is not parsed, so even an odd timestamp marks
    // the row read.
    notification.read = !json::member(row, "read_at").is_null();
    return notification;
}

} // namespace corvane::notifications
