// /auth/v1: accounts, password and refresh-token grants, PKCE, mailed links, the signed-in user
// and the admin calls, answering as the hosted auth service does.
#include "auth_error.h"
#include "auth_service.h"

#include "api_key.h"
#include "http_util.h"
#include "pg.h"
#include "request_dispatcher.h"
#include "request_json.h"
#include "route_module.h"
#include "service_context.h"

#include <QDebug>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QUrl>
#include <QUrlQuery>

namespace corvane::backend::auth {
namespace {

using Method = QHttpServerRequest::Method;

// The first match wins. A missing key gives an empty string, so callers cannot tell it from a
// blank value.
QString queryValue(const QHttpServerRequest& request, const QString& key) {
    for (const auto& [name, value] : queryPairs(request)) {
        if (name == key) {
            return value;
        }
    }
    return {};
}

Json jsonBody(const QHttpServerRequest& request, const ServiceContext& context) {
    // Tested before trimming and parsing, so an oversized body costs no parse.
    if (request.body().size() > context.config().maxBodyBytes) {
        throw AuthError(413, QStringLiteral("request_too_large"), QStringLiteral("Request body too large"));
    }
    const QByteArray raw = request.body().trimmed();
    // A blank body counts as {}, so the route complains about the missing field instead of bad
    // JSON.
    if (raw.isEmpty()) {
        return Json::object();
    }
    RequestJson parsed = parseRequestJson(raw);
    // Asked before the value is looked at, so a body that broke a parser limit is answered with
    // its details and not with the general bad_json.
    if (parsed.brokeALimit()) {
        throw AuthError(400, QStringLiteral("validation_failed"), parsed.details());
    }
    if (!parsed.value || !parsed.value->is_object()) {
        throw AuthError(400, QStringLiteral("bad_json"), QStringLiteral("Could not parse request body as JSON"));
    }
    return std::move(*parsed.value);
}

// Admin routes need this on top of requireApiKey: the role comes from the verified Authorization
// token, not from the `apikey` value.
AuthenticatedUser requireServiceRole(AuthService& service, const QHttpServerRequest& request) {
    AuthenticatedUser caller = service.authenticate(header(request, "Authorization"));
    if (caller.role != QLatin1String("service_role")) {
        throw AuthError(403, QStringLiteral("not_admin"), QStringLiteral("User not allowed"));
    }
    return caller;
}

QHttpServerResponse redirect(const QString& location) {
    // Status 303 makes the browser fetch the new address with GET.
    QHttpServerResponse response(QHttpServerResponse::StatusCode::SeeOther);
    response.setHeader("Location", location.toUtf8());
    return response;
}

// Tries path and method from top to bottom, with `path` relative to /auth/v1/. Refusals are
// thrown, and guarded turns them into replies. A known path with an unhandled method falls through
// to the 404 at the end.
QHttpServerResponse dispatch(ServiceContext& context, const QString& path, const QHttpServerRequest& request) {
    AuthService& service = AuthService::instance(context);
    const Method method = request.method();

    // The browser opens mailed links without any key, as it does on a hosted project.
    if (path == QLatin1String("verify") && method == Method::Get) {
        return redirect(service.verifyLink(queryValue(request, QStringLiteral("token")),
                                           queryValue(request, QStringLiteral("type")),
                                           queryValue(request, QStringLiteral("redirect_to"))));
    }
    // The routes below need one of the project's keys. The returned role is dropped, because admin
    // routes ask for a service token separately.
    requireApiKey(context, request);

    if (path == QLatin1String("signup") && method == Method::Post) {
        return jsonResponse(service.signUp(jsonBody(request, context), queryValue(request, QStringLiteral("redirect_to")),
                                           request.remoteAddress().toString()));
    }
    if (path == QLatin1String("token") && method == Method::Post) {
        const QString grant = queryValue(request, QStringLiteral("grant_type"));
        // Parsed before the grant is chosen, so an unreadable body is refused before an unknown
        // grant type.
        const Json body = jsonBody(request, context);
        if (grant == QLatin1String("password")) return jsonResponse(service.passwordGrant(body, request.remoteAddress().toString()));
        if (grant == QLatin1String("refresh_token")) return jsonResponse(service.refreshGrant(body));
        if (grant == QLatin1String("pkce")) return jsonResponse(service.pkceGrant(body));
        throw AuthError(400, QStringLiteral("unsupported_grant_type"),
                        QStringLiteral("unsupported_grant_type"));
    }
    if (path == QLatin1String("recover") && method == Method::Post) {
        service.recover(jsonBody(request, context), queryValue(request, QStringLiteral("redirect_to")), request.remoteAddress().toString());
        // The same empty object whether or not the address has an account, since recover returns
        // quietly for an unknown one.
        return jsonResponse(Json::object());
    }
    if (path == QLatin1String("verify") && method == Method::Post) {
        return jsonResponse(service.verifyToken(jsonBody(request, context)));
    }
    if (path == QLatin1String("user") && (method == Method::Get || method == Method::Put)) {
        const AuthenticatedUser caller = service.authenticate(header(request, "Authorization"));
        // authenticate lets a service token through without a user id, so a route that acts on the
        // caller's own account has to test for one.
        if (caller.userId.isEmpty()) {
            throw AuthError(403, QStringLiteral("bad_jwt"), QStringLiteral("invalid claim: missing sub claim"));
        }
        if (method == Method::Get) {
            return jsonResponse(service.user(caller.userId));
        }
        return jsonResponse(service.updateUser(caller, jsonBody(request, context), request.remoteAddress().toString()));
    }
    if (path == QLatin1String("logout") && method == Method::Post) {
        const AuthenticatedUser caller = service.authenticate(header(request, "Authorization"));
        const QString scope = queryValue(request, QStringLiteral("scope"));
        // An empty scope passes, and logout then treats it like "local": just the caller's own
        // session ends.
        if (!scope.isEmpty() && scope != QLatin1String("global") && scope != QLatin1String("local")
            && scope != QLatin1String("others")) {
            throw AuthError(400, QStringLiteral("validation_failed"),
                            QStringLiteral("Unsupported logout scope \"%1\"").arg(scope));
        }
        service.logout(caller, scope);
        return emptyResponse(204);
    }
    if (path == QLatin1String("settings") && method == Method::Get) {
        // mailer_autoconfirm tells clients whether a sign-up is confirmed without a mailed link.
        // An address with a pending invitation still waits for its link even when this is true.
        return jsonResponse(Json{{"external", Json{{"email", true}, {"phone", false}}},
                                 {"disable_signup", false},
                                 {"mailer_autoconfirm", !service.settings().requireEmailConfirmation},
                                 {"phone_autoconfirm", false}});
    }
    if (path == QLatin1String("invite") && method == Method::Post) {
        // Comes before the body is parsed, so a caller without the service role learns nothing
        // about the body's faults.
        requireServiceRole(service, request);
        const Json body = jsonBody(request, context);
        const QString email = json::textOr(json::member(body, "email"));
        const ActionLink link = service.invitationLink(email, json::member(body, "data"),
                                                       queryValue(request, QStringLiteral("redirect_to")));
        OutgoingMail mail;
        mail.to = normalisedEmail(email);
        mail.kind = QStringLiteral("invite");
        mail.subject = QStringLiteral("You have been invited to Corvane");
        mail.textBody = QStringLiteral("You have been invited to Corvane. Open the link below to accept and set "
                                       "your password:\n\n%1\n").arg(link.url);
        // Written after invitationLink has returned, so no mail goes out with a link whose row was
        // rolled back.
        service.outbox().write(mail);
        return jsonResponse(service.user(link.userId));
    }
    if (path == QLatin1String("admin/users")) {
        requireServiceRole(service, request);
        if (method == Method::Get) {
            // toInt gives 0 for a missing or non-numeric value. adminListUsers raises page 0 to 1,
            // but would clamp a per_page of 0 to 1 as well, so the default of 50 is filled in
            // here.
            const int page = queryValue(request, QStringLiteral("page")).toInt();
            const int perPage = queryValue(request, QStringLiteral("per_page")).toInt();
            return jsonResponse(service.adminListUsers(page, perPage > 0 ? perPage : 50));
        }
        if (method == Method::Post) {
            return jsonResponse(service.adminCreateUser(jsonBody(request, context)));
        }
    }
    // "admin/users/" is 12 characters long, so mid(12) leaves the id. An id with a further slash,
    // as in "admin/users/7/x", goes on to the 404.
    if (path.startsWith(QLatin1String("admin/users/")) && !path.mid(12).contains(QLatin1Char('/'))) {
        requireServiceRole(service, request);
        const QString userId = path.mid(12);
        if (method == Method::Get) return jsonResponse(service.user(userId));
        if (method == Method::Put) return jsonResponse(service.adminUpdateUser(userId, jsonBody(request, context)));
        if (method == Method::Delete) {
            service.adminDeleteUser(userId);
            return jsonResponse(Json::object());
        }
    }
    throw AuthError(404, QStringLiteral("not_found"), QStringLiteral("Not found"));
}

// Turns whatever dispatch throws into a JSON reply. The handlers' order matters: AuthError and
// ApiKeyError are std::runtime_error types, so the std::exception handler has to come last or it
// would swallow their status and body.
QHttpServerResponse guarded(ServiceContext& context, const QString& path, const QHttpServerRequest& request) {
    try {
        return dispatch(context, path, request);
    } catch (const AuthError& error) {
        QHttpServerResponse response = jsonResponse(error.body(), error.status());
        // Retry-After is in seconds and is sent only with the rate-limit status.
        if (error.status() == 429) {
            response.setHeader("Retry-After", "30");
        }
        return response;
    } catch (const ApiKeyError& error) {
        return jsonResponse(error.body(), 401);
    } catch (const PgError& error) {
        // The SQL state and message go to the log; the client gets a general text that tells
        // nothing of the database.
        qWarning().noquote() << "auth: database error" << error.sqlState() << error.message();
        return jsonResponse(Json{{"code", 500}, {"error_code", "unexpected_failure"},
                                 {"msg", "Database error"}},
                            500);
    } catch (const std::exception& error) {
        qWarning().noquote() << "auth: failure" << error.what();
        return jsonResponse(Json{{"code", 500}, {"error_code", "unexpected_failure"},
                                 {"msg", "Unexpected failure"}},
                            500);
    }
}

// A database error while preparing the tables is logged and the routes are registered all the
// same, so the server still starts and requests meet their own errors.
void registerAuthRoutes(RequestDispatcher& server, ServiceContext& context) {
    try {
        AuthService::instance(context).ensureSchema();
    } catch (const PgError& error) {
        qCritical().noquote() << "auth: cannot prepare its tables:" << error.message();
    }
    // The handler holds the context by reference, so the context must outlive the registered
    // route.
    server.route(QStringLiteral("/auth/v1/<arg>"), [&context](const QUrl& rest, const QHttpServerRequest& request) {
        return guarded(context, rest.path(), request);
    });
}

} // namespace

CORVANE_BACKEND_ROUTE_MODULE(auth, registerAuthRoutes);

} // namespace corvane::backend::auth
