/*
 * Reads the auth settings from the environment and decides which addresses mailed links may lead
 * to. The checks reduce URLs to their origin before comparing them, so a path or letter case in a
 * configured address does not get in the way. When no web origin is configured, the service's
 * public address takes its place and servesLinkPage turns on; the review origin and password page
 * checks depend on that flag.
 */
#include "auth_settings.h"

#include "service_context.h"

#include <QUrl>

namespace corvane::backend::auth {
namespace {

QString originOf(const QUrl& url) {
    QString origin = url.scheme().toLower() + QStringLiteral("://") + url.host().toLower();
    if (url.port() != -1) {
        origin += QLatin1Char(':') + QString::number(url.port());
    }
    return origin;
}

// `candidate` lies under `allowed` when scheme, host and port agree and its path starts with the
// allowed path (so "https://a.example/app" does not admit "https://a.example.evil.test").
bool liesUnder(const QUrl& candidate, const QUrl& allowed) {
    if (originOf(candidate) != originOf(allowed)) {
        return false;
    }
    // An allowed path "/app" admits "/app" and "/app/x" but not "/apple", because a slash is added
    // before the prefix test. An empty path or "/" admits the whole origin.
    const QString allowedPath = allowed.path();
    return allowedPath.isEmpty() || allowedPath == QLatin1String("/")
        || candidate.path() == allowedPath
        || candidate.path().startsWith(allowedPath.endsWith(QLatin1Char('/')) ? allowedPath
                                                                            : allowedPath + QLatin1Char('/'));
}

} // namespace

QString AuthSettings::webOriginOnly() const {
    return originOf(QUrl(webOrigin));
}

QString AuthSettings::reviewOriginOnly() const {
    return servesLinkPage ? originOf(QUrl(publicUrl)) : webOriginOnly();
}

// Compares exact text, so `origin` must already have originOf's form: lower case, without path or
// trailing slash.
bool AuthSettings::acceptsReviewOrigin(const QString& origin) const {
    return origin == reviewOriginOnly() || (servesLinkPage && origin == originOf(QUrl(QString::fromLatin1(kDefaultReviewOrigin))));
}

QString AuthSettings::safeRedirect(const QString& redirect) const {
    const QUrl candidate(redirect.trimmed(), QUrl::StrictMode);
    // Empty or relative addresses, other schemes and URLs with a user name before the host all
    // fall back to the web origin.
    if (redirect.trimmed().isEmpty() || !candidate.isValid()
        || (candidate.scheme() != QLatin1String("https") && candidate.scheme() != QLatin1String("http"))
        || candidate.host().isEmpty() || !candidate.userInfo().isEmpty()) {
        return webOrigin;
    }
    if (liesUnder(candidate, QUrl(webOrigin))) {
        return candidate.toString(QUrl::FullyEncoded);
    }
    for (const QString& allowed : redirectAllowList) {
        if (liesUnder(candidate, QUrl(allowed))) {
            return candidate.toString(QUrl::FullyEncoded);
        }
    }
    return webOrigin;
}

bool AuthSettings::endsOnLinkPage(const QString& kind, const QString& target) const {
    if (!servesLinkPage || (kind != QLatin1String("invite") && kind != QLatin1String("recovery"))) {
        return false;
    }
    const QUrl url(target);
    const QString path = url.path();
    return originOf(url) == originOf(QUrl(publicUrl))
        && (path.isEmpty() || path == QLatin1String("/") || path == QLatin1String(kLinkPagePath));
}

AuthSettings AuthSettings::fromEnvironment(const std::function<QString(const char*)>& variable, quint16 port) {
    AuthSettings s;
    const auto withoutTrailingSlash = [](QString address) {
        address = address.trimmed();
        while (address.endsWith(QLatin1Char('/'))) {
            address.chop(1);
        }
        return address;
    };
    // Read before the web origin, which copies it when unset. Trailing slashes go because
    // linkPageUrl appends a path that starts with one.
    s.publicUrl = withoutTrailingSlash(variable("CORVANE_BACKEND_PUBLIC_URL"));
    if (s.publicUrl.isEmpty()) {
        s.publicUrl = QStringLiteral("http://127.0.0.1:%1").arg(port);
    }
    s.webOrigin = withoutTrailingSlash(variable("CORVANE_WEB_ORIGIN"));
    if (s.webOrigin.isEmpty()) {
        // Nothing else would open the links on this machine: the service answers them itself.
        s.webOrigin = s.publicUrl;
        s.servesLinkPage = true;
    }
    for (const QString& entry : variable("CORVANE_AUTH_REDIRECT_ALLOW").split(QLatin1Char(','))) {
        if (!entry.trimmed().isEmpty()) {
            s.redirectAllowList << entry.trimmed();
        }
    }
    s.requireEmailConfirmation = variable("CORVANE_AUTH_CONFIRM_EMAIL") == QLatin1String("1");
    bool ok = false;
    // Only a positive int replaces the default: "900" is taken, while "0", "15m" or an unset
    // variable leave 3600.
    const int seconds = variable("CORVANE_AUTH_TOKEN_SECONDS").toInt(&ok);
    if (ok && seconds > 0) {
        s.accessTokenSeconds = seconds;
    }
    return s;
}

const AuthSettings& AuthSettings::get(const ServiceContext& context) {
    // Filled on the first call and kept until the process ends, so later changes to the
    // environment have no effect.
    static const AuthSettings settings = fromEnvironment(
        [](const char* name) { return qEnvironmentVariable(name); }, context.config().port);
    return settings;
}

} // namespace corvane::backend::auth
