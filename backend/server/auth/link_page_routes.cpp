// /account/password: the service's own page for invitation and recovery links when no web
// application origin is configured, so a desktop user can finish both on one machine. The mailed
// link's token is checked here and spent only when the new password is posted.
#include "auth_error.h"
#include "auth_service.h"
#include "link_page_html.h"

#include "http_util.h"
#include "pg.h"
#include "request_dispatcher.h"
#include "route_module.h"
#include "service_context.h"

#include <QDebug>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QUrlQuery>

namespace corvane::backend::auth {
namespace {

using Method = QHttpServerRequest::Method;

// The page's own rule for a new password, the same as the application's.
constexpr int kPagePasswordLength = 8;

// The form's URL and hidden field both hold a live token, so the page must not be cached and its
// address must not travel in a Referer header. X-Frame-Options repeats the policy's frame rule for
// browsers that do not apply frame-ancestors.
QHttpServerResponse pageResponse(const LinkPage& page, int status) {
    QHttpServerResponse response("text/html; charset=utf-8", page.html,
                                 static_cast<QHttpServerResponse::StatusCode>(status));
    response.setHeader("Content-Security-Policy", page.contentSecurityPolicy);
    response.setHeader("Cache-Control", "no-store");
    response.setHeader("Referrer-Policy", "no-referrer");
    response.setHeader("X-Content-Type-Options", "nosniff");
    response.setHeader("X-Frame-Options", "DENY");
    return response;
}

// Reduces the request's type to the two kinds this page handles. A missing or different type, such
// as "signup", is looked up as a recovery link.
QString kindOf(const QString& type) {
    return type == QLatin1String("invite") ? type : QStringLiteral("recovery");
}

QString linkQueryValue(const QHttpServerRequest& request, const QString& key) {
    for (const auto& [name, value] : queryPairs(request)) {
        if (name == key) {
            return value;
        }
    }
    return {};
}

// A form post (application/x-www-form-urlencoded), '+' read as a space.
QUrlQuery formFields(const QByteArray& body) {
    // Must happen before percent-decoding, while a typed plus sign is still "%2B": "a+b%2Bc"
    // becomes "a b+c". QUrlQuery leaves '+' as it is, so without this step a password with spaces
    // would be stored with plus signs.
    QByteArray spaced = body;
    spaced.replace('+', ' ');
    return QUrlQuery(QString::fromUtf8(spaced));
}

QHttpServerResponse showForm(AuthService& service, const QHttpServerRequest& request) {
    const QString kind = kindOf(linkQueryValue(request, QStringLiteral("type")));
    const QString token = linkQueryValue(request, QStringLiteral("token"));
    // Looks without spending, so reloading the form does not use up the link.
    if (!service.linkUsable(token, kind)) {
        return pageResponse(spentLinkPage(kind), 410);
    }
    return pageResponse(passwordFormPage(kind, token), 200);
}

QHttpServerResponse savePassword(AuthService& service, const ServiceContext& context, const QHttpServerRequest& request) {
    // The smaller of the two limits applies. The body has not been parsed yet, so the kind is
    // unknown and the recovery wording is used.
    if (request.body().size() > 16 * 1024 || request.body().size() > context.config().maxBodyBytes) {
        return pageResponse(spentLinkPage(QStringLiteral("recovery")), 413);
    }
    const QUrlQuery fields = formFields(request.body());
    const auto field = [&fields](const char* key) { return fields.queryItemValue(QLatin1String(key), QUrl::FullyDecoded); };
    const QString kind = kindOf(field("type"));
    const QString token = field("token");
    const QString password = field("password");
    const auto again = [&](const QString& error) { return pageResponse(passwordFormPage(kind, token, error), 400); };
    // Comes before the password checks so that a dead link is reported at once, not after the user
    // has corrected the form. The checks below leave the link unspent, and again() returns the
    // same token for another try.
    if (!service.linkUsable(token, kind)) {
        return pageResponse(spentLinkPage(kind), 410);
    }
    // The browser's minlength is not enough, since a post need not come from the form. The limit
    // also appears in this message and in the form's HTML; change all three together.
    if (password.size() < kPagePasswordLength) {
        return again(QStringLiteral("Use at least 8 characters for the new password."));
    }
    if (field("confirmation") != password) {
        return again(QStringLiteral("The two passwords do not match."));
    }
    if (password.contains(QChar(u'\0'))) {
        return again(QStringLiteral("The password cannot contain a NUL character."));
    }
    try {
        service.finishLinkWithPassword(token, kind, password);
    } catch (const AuthError& error) {
        // A 422 is shown above the form as something the user can correct. Other refusals end on
        // the expired page, for example when a second post spent the link after the check above.
        if (error.status() == 422) {
            return again(error.message());
        }
        return pageResponse(spentLinkPage(kind), 410);
    }
    return pageResponse(passwordSavedPage(kind), 200);
}

void registerLinkPageRoutes(RequestDispatcher& server, ServiceContext& context) {
    // Decided once at registration: with a web origin configured, this path is not registered
    // here.
    if (!AuthSettings::get(context).servesLinkPage) {
        return;
    }
    server.route(QString::fromLatin1(kLinkPagePath), [&context](const QHttpServerRequest& request) {
        AuthService& service = AuthService::instance(context);
        try {
            if (request.method() == Method::Get) {
                return showForm(service, request);
            }
            if (request.method() == Method::Post) {
                return savePassword(service, context, request);
            }
            // PgError is caught here for both methods, because savePassword handles only AuthError
            // itself.
            return pageResponse(spentLinkPage(QStringLiteral("recovery")), 405);
        } catch (const PgError& error) {
            // The request (and its token) stays out of the log.
            qWarning().noquote() << "password page: database error" << error.sqlState();
            return pageResponse(spentLinkPage(QStringLiteral("recovery")), 500);
        }
    });
}

} // namespace

CORVANE_BACKEND_ROUTE_MODULE(linkPage, registerLinkPageRoutes);

} // namespace corvane::backend::auth
