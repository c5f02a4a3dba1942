#pragma once

// One item of the notifications inbox: the dashboard makes them of its client submissions and
// recent changes, and the inbox makes them of unread app notifications ("app-notice:" + the
// notification's id, source "Team Plan"). Every item that reaches the inbox is unread.

#include "core/time/date_time.h"

#include <QString>

namespace corvane::dashboard {

struct DashboardAlertNotification {
    QString id;
    QString title;
    QString body;
    DateTime createdAt;
    QString sourceLabel;
    bool unread = true;

    friend bool operator==(const DashboardAlertNotification&, const DashboardAlertNotification&) = default;
};

} // namespace corvane::dashboard
