#pragma once

#include <QString>
#include <QStringList>

namespace corvane::backend {
class ServiceContext;
}

namespace corvane::backend::auth {

// The web application's origin when CORVANE_WEB_ORIGIN is not set. The app's build setting for
// its web origin must name the same address for review links to be accepted.
inline constexpr char kDefaultWebOrigin[] = "https://app.corvane.example";

// Settings of the local auth, mail and function surfaces, read from the environment once:
//   CORVANE_WEB_ORIGIN            web application origin (reset links, review links)
//   CORVANE_AUTH_REDIRECT_ALLOW   extra allowed redirect prefixes, comma separated
//   CORVANE_AUTH_CONFIRM_EMAIL    "1": sign-up waits for the confirmation mail's link
//   CORVANE_AUTH_TOKEN_SECONDS    access token lifetime (default 3600)
//   CORVANE_BACKEND_PUBLIC_URL    the service's address as clients reach it (mail links, signed URLs)
struct AuthSettings {
    QString webOrigin;
    QStringList redirectAllowList;
    bool requireEmailConfirmation = false;
    int accessTokenSeconds = 3600;
    int linkLifetimeSeconds = 3600;
    int invitationLifetimeSeconds = 7 * 24 * 3600;
    int pkceCodeLifetimeSeconds = 300;
    int minimumPasswordLength = 6;
    QString publicUrl;

    // `redirect` when it points at the web origin or an allowed prefix, else the web origin
    // itself, so a mail link can never send someone to a foreign site.
    QString safeRedirect(const QString& redirect) const;
    // The origin (scheme://host[:port]) of the web application.
    QString webOriginOnly() const;

    static const AuthSettings& get(const ServiceContext& context);
};

} // namespace corvane::backend::auth
