#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QDate>
#include <QString>

#include <optional>

namespace corvane::notifications {

// One row of user_notifications.
struct AppNotification {
    QString id;
    QString title;
    QString body;
    QString kind = QStringLiteral("team_plan");
    std::optional<QDate> weekStart;
    DateTime createdAt;
    bool read = false;

    bool isFilingDeadline() const { return kind == QStringLiteral("filing_deadline"); }

    // Throws std::invalid_argument when id, title or body is not text or created_at does not parse.
    static AppNotification fromJson(const Json& row);
};

} // namespace corvane::notifications
