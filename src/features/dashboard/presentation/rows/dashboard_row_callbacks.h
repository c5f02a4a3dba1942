#pragma once

// What the dashboard's rows are handed to act beyond themselves: they never reach the router or
// the page directly.

#include <QString>

#include <any>
#include <functional>

namespace corvane::dashboard {

// Goes to `location` with the navigation's extra value (the project record for "/projects/<id>").
using DashboardRouteOpener = std::function<void(const QString& location, std::any extra)>;

// Starts the page's status change for the row's project.
using DashboardStatusAction = std::function<void()>;

} // namespace corvane::dashboard
