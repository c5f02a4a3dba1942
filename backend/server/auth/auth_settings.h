#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace corvane::backend {
class ServiceContext;
}

namespace corvane::backend::auth {

// Where the service's own password page answers invitation and recovery links when it stands in
// for the web application (CORVANE_WEB_ORIGIN not set).
inline constexpr char kLinkPagePath[] = "/account/password";

// An origin review links may also be mailed for when CORVANE_WEB_ORIGIN is not set: the address
// builds and tests made before the service answered review links itself name as their web origin.
inline constexpr char kDefaultReviewOrigin[] = "https://app.corvane.example";

// Settings of the local auth, mail and function surfaces, read from the environment once:
//   CORVANE_WEB_ORIGIN            web application origin (reset links, review links); unset, the
//                                 service's own address, whose password page finishes those links
//   CORVANE_AUTH_REDIRECT_ALLOW   extra allowed redirect prefixes, comma separated
//   CORVANE_AUTH_CONFIRM_EMAIL    "1": sign-up waits for the confirmation mail's link
//   CORVANE_AUTH_TOKEN_SECONDS    access token lifetime (default 3600)
//   CORVANE_BACKEND_PUBLIC_URL    the service's address as clients reach it (mail links, signed URLs)
struct AuthSettings {
    QString webOrigin;
    // No web origin was configured: the service is its own, and serves the password page.
    bool servesLinkPage = false;
    QStringList redirectAllowList;
    bool requireEmailConfirmation = false;
    int accessTokenSeconds = 3600;
    int linkLifetimeSeconds = 3600;
    int invitationLifetimeSeconds = 7 * 24 * 3600;
    int pkceCodeLifetimeSeconds = 300;
    // How long after a refresh its spent token may come back (two windows refreshing at once, a
    // retry after a lost reply) and still get the session's active token, as hosted auth allows.
    int refreshReuseSeconds = 10;
    int minimumPasswordLength = 6;
    QString publicUrl;

    // `redirect` when it points at the web origin or an allowed prefix, else the web origin
    // itself, so a mail link can never send someone to a foreign site.
    QString safeRedirect(const QString& redirect) const;
    // The origin (scheme://host[:port]) of the web application.
    QString webOriginOnly() const;
    // The origin review links open on: the web origin, or the service's own address while it is
    // its own web origin (it serves the review pages then).
    QString reviewOriginOnly() const;
    // Whether review links on `origin` may be mailed: the review origin, and while the service is
    // its own web origin also kDefaultReviewOrigin.
    bool acceptsReviewOrigin(const QString& origin) const;
    // Whether a mailed link of `kind` that returns to `target` ends on the service's own password
    // page: invitation and recovery links returning to the bare origin or to the page itself.
    bool endsOnLinkPage(const QString& kind, const QString& target) const;
    QString linkPageUrl() const { return publicUrl + QLatin1String(kLinkPagePath); }

    // The settings from an environment lookup (name → value, empty when unset).
    static AuthSettings fromEnvironment(const std::function<QString(const char*)>& variable, quint16 port);

    static const AuthSettings& get(const ServiceContext& context);
};

} // namespace corvane::backend::auth
