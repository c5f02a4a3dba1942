/*
 * Decides, from an address and the session, whether navigation must go elsewhere. appRedirect
 * tests its rules in a fixed order and the first that applies wins; the small path helpers
 * classify addresses for it. Nothing here keeps state, and each answer is a single step: the
 * router asks again about the new address until no rule applies, so every rule must leave its own
 * target alone.
 */
#include "app_shell/router/app_redirect.h"

#include "core/config/app_config.h"

#include <QStringList>

namespace corvane {

namespace {

bool isSignInPage(const QString& matchedLocation) {
    static const QStringList pages = {QStringLiteral("/login"), QStringLiteral("/site-login"), QStringLiteral("/sign-up"),
                                      QStringLiteral("/reset-password")};
    return pages.contains(matchedLocation);
}

bool isAccountLink(const QUrl& launch) {
    const auto auth = queryParameter(launch, QStringLiteral("auth"));
    const auto type = queryParameter(launch, QStringLiteral("type"));
    return (auth && (*auth == QStringLiteral("reset-password") || *auth == QStringLiteral("invite")))
           || (type && (*type == QStringLiteral("recovery") || *type == QStringLiteral("invite")));
}

} // namespace

bool isSiteAddress(const QString& path) {
    return path == QStringLiteral("/site") || path == QStringLiteral("/mobile") || path.startsWith(QStringLiteral("/mobile/projects/"));
}

bool isPublicPath(const QString& path) {
    static const QStringList exact = {QStringLiteral("/intelligence-preview"), QStringLiteral("/pre-construction-preview"),
                                      QStringLiteral("/client-review")};
    // These match by their beginning, so "/client-snag-list/abc" is public, while the exact list
    // above does not let "/client-review/abc" through.
    static const QStringList prefixes = {QStringLiteral("/client-commercial-review"), QStringLiteral("/client-rfi-schedule"),
                                         QStringLiteral("/client-action-tracker"),    QStringLiteral("/client-snag-list"),
                                         QStringLiteral("/trade-snag-list"),          QStringLiteral("/client-actions-review")};
    if (exact.contains(path)) {
        return true;
    }
    for (const QString& prefix : prefixes) {
        if (path.startsWith(prefix)) {
            return true;
        }
    }
    return false;
}

std::optional<QString> dashboardBreakdownReturn(const RouteState& state) {
    if (state.query(QStringLiteral("from")) != QStringLiteral("dashboard-breakdown")) {
        return std::nullopt;
    }
    if (const auto type = state.query(QStringLiteral("type"))) {
        return QStringLiteral("/dashboard?breakdown=") + *type;
    }
    return QStringLiteral("/dashboard");
}

QString mobileReturnPath(const RouteState& state) {
    const auto from = state.query(QStringLiteral("from"));
    if (from
        && (*from == QStringLiteral("/site") || *from == QStringLiteral("/mobile") || from->startsWith(QStringLiteral("/mobile?"))
            || from->startsWith(QStringLiteral("/mobile/projects/")))) {
        return *from;
    }
    return QStringLiteral("/site");
}

std::optional<QString> appRedirect(const RouteState& state, const RedirectContext& context) {
    const QString matched = state.matchedLocation;
    const QString path = state.path();
    const bool isPublic = isPublicPath(path);
    const bool isOperator =
        context.signedIn && isOperatorEmail(context.email.value_or(QString()), context.operatorEmail);

    // Comes before the session rules, so an account link wins whether or not someone is signed in.
    // Excluding the reset page itself lets the redirect settle there.
    if (isAccountLink(context.launchAddress) && matched != QStringLiteral("/reset-password")) {
        return QStringLiteral("/reset-password");
    }
    if (!context.signedIn && !isSignInPage(matched) && !isPublic) {
        // The whole address, query included, is encoded into one "from" value, so that its own "&"
        // and "=" do not split the sign-in address. The rules below read it back after sign-in.
        const QString from = encodeQueryComponent(state.location());
        return (isSiteAddress(path) ? QStringLiteral("/site-login?from=") : QStringLiteral("/login?from=")) + from;
    }
    // "/reset-password" is left out although it counts as a sign-in page: a signed-in user
    // following a recovery link has to be able to stay on it.
    if (context.signedIn
        && (matched == QStringLiteral("/login") || matched == QStringLiteral("/site-login") || matched == QStringLiteral("/sign-up"))) {
        if (matched == QStringLiteral("/site-login")) {
            return mobileReturnPath(state);
        }
        if (isOperator) {
            return QStringLiteral("/admin");
        }
        const auto from = state.query(QStringLiteral("from"));
        // Only a value starting with "/" is followed: "/projects/7" is returned to, "projects/7"
        // falls through to the dashboard. The two sign-in addresses are refused because they would
        // lead straight back to this rule.
        if (from && from->startsWith(QLatin1Char('/')) && *from != QStringLiteral("/login") && *from != QStringLiteral("/sign-up")) {
            return *from;
        }
        return QStringLiteral("/dashboard");
    }
    // Public pages stay open to the operator. Leaving out "/admin" keeps an address such as
    // "/admin?tab=1" from losing its query.
    if (context.signedIn && !isPublic && isOperator && matched != QStringLiteral("/admin")) {
        return QStringLiteral("/admin");
    }
    return std::nullopt;
}

} // namespace corvane
