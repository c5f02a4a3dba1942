#pragma once

#include "core/time/date_time.h"

#include <QString>

namespace corvane::preconstruction {

// One general item of the notifications inbox: a dashboard alert as the dashboard hands it over
// (its id is the alert's group key), or an app notice ("app-notice:" + the notification's id).
struct GeneralNotificationItem {
    QString id;
    QString title;
    QString body;
    DateTime createdAt;
    QString sourceLabel;
    bool unread = true;

    bool operator==(const GeneralNotificationItem&) const = default;
};

} // namespace corvane::preconstruction
