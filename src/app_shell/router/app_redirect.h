#pragma once

#include "app_shell/router/route_state.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace corvane {

// What the global redirect reads besides the address.
struct RedirectContext {
    bool signedIn = false;
    // The session user's e-mail (compared with the operator's by isOperatorEmail); none signed out.
    std::optional<QString> email;
    // The platform-operator account's e-mail; empty means nobody is the operator.
    QString operatorEmail;
    // The address the application was started at (account links arrive there).
    QUrl launchAddress;
};

// Keeps signed-out users on the sign-in and public pages, moves signed-in users off the sign-in
// pages, and keeps the operator account on the admin console. None for no change.
std::optional<QString> appRedirect(const RouteState& state, const RedirectContext& context);

// "/dashboard?breakdown=<type>" (or "/dashboard") when the address came from the dashboard's
// breakdown ("from=dashboard-breakdown"); none otherwise.
std::optional<QString> dashboardBreakdownReturn(const RouteState& state);
// The query value "from" when it is a site address ("/site", "/mobile", "/mobile?...",
// "/mobile/projects/..."); "/site" otherwise.
QString mobileReturnPath(const RouteState& state);

bool isPublicPath(const QString& path);
// Whether `path` is one of the site app's ("/site", "/mobile", "/mobile/projects/...").
bool isSiteAddress(const QString& path);

} // namespace corvane
