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

QString AuthSettings::safeRedirect(const QString& redirect) const {
    const QUrl candidate(redirect.trimmed(), QUrl::StrictMode);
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

const AuthSettings& AuthSettings::get(const ServiceContext& context) {
    static const AuthSettings settings = [&context] {
        AuthSettings s;
        s.webOrigin = qEnvironmentVariable("CORVANE_WEB_ORIGIN", QString::fromLatin1(kDefaultWebOrigin)).trimmed();
        while (s.webOrigin.endsWith(QLatin1Char('/'))) {
            s.webOrigin.chop(1);
        }
        for (const QString& entry : qEnvironmentVariable("CORVANE_AUTH_REDIRECT_ALLOW").split(QLatin1Char(','))) {
            if (!entry.trimmed().isEmpty()) {
                s.redirectAllowList << entry.trimmed();
            }
        }
        s.requireEmailConfirmation = qEnvironmentVariable("CORVANE_AUTH_CONFIRM_EMAIL") == QLatin1String("1");
        bool ok = false;
        const int seconds = qEnvironmentVariable("CORVANE_AUTH_TOKEN_SECONDS").toInt(&ok);
        if (ok && seconds > 0) {
            s.accessTokenSeconds = seconds;
        }
        s.publicUrl = qEnvironmentVariable("CORVANE_BACKEND_PUBLIC_URL").trimmed();
        if (s.publicUrl.isEmpty()) {
            s.publicUrl = QStringLiteral("http://127.0.0.1:%1").arg(context.config().port);
        }
        while (s.publicUrl.endsWith(QLatin1Char('/'))) {
            s.publicUrl.chop(1);
        }
        return s;
    }();
    return settings;
}

} // namespace corvane::backend::auth
