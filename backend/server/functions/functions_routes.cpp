// /functions/v1/<name>: finds the registered function, checks the caller's token as the hosted
// gateway does, and answers the function's reply.
#include "edge_function.h"

#include "auth/auth_service.h"
#include "http_error.h"
#include "http_util.h"
#include "mail_outbox.h"
#include "pg.h"
#include "request_dispatcher.h"
#include "request_json.h"
#include "route_module.h"
#include "service_transaction.h"
#include "storage/storage_service.h"

#include <QDebug>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QRegularExpression>
#include <QUrl>

#include <map>
#include <string>

namespace corvane::backend::functions {
namespace {

// The map lives inside a function so that it is built on first use: registrars in other source
// files run during static initialisation, in no fixed order between files, and a plain global
// might not exist yet when they add to it.
std::map<std::string, FunctionDefinition>& registry() {
    static std::map<std::string, FunctionDefinition> functions;
    return functions;
}

QHttpServerResponse gatewayError(int status, const char* code, const char* message) {
    return jsonResponse(Json{{"code", code}, {"message", message}}, status);
}

// Content type and body are set first, then the handler's headers in list order; setHeader
// overrides, so a name listed twice keeps its last value.
QHttpServerResponse toResponse(const FunctionReply& reply) {
    QHttpServerResponse response(reply.contentType, reply.body, static_cast<QHttpServerResponse::StatusCode>(reply.status));
    for (const auto& [name, value] : reply.headers) {
        response.setHeader(name, value);
    }
    return response;
}

// Looks up the name, checks the caller, checks the size and only then runs the handler, turning
// what it throws into a JSON error reply. An unknown name therefore gets 404 whether or not a
// token came with it.
QHttpServerResponse invoke(ServiceContext& service, const QString& name, const QHttpServerRequest& request) {
    const FunctionDefinition* definition = findFunction(name);
    if (!definition) {
        return gatewayError(404, "NOT_FOUND", "Requested function was not found");
    }
    // Stays "anon" with empty claims when the function needs no token, even if the request carried
    // one; requireSignedIn() in such a handler would always refuse.
    RequestAuth caller{QStringLiteral("anon"), Json::object()};
    if (definition->requiresToken) {
        if (header(request, "Authorization").isEmpty() && header(request, "apikey").isEmpty()) {
            return jsonResponse(Json{{"code", 401}, {"message", "Missing authorization header"}}, 401);
        }
        try {
            caller = service.authenticate(request);
        } catch (const HttpError&) {
            return jsonResponse(Json{{"code", 401}, {"message", "Invalid JWT"}}, 401);
        }
    }
    // Checked here for every function, since a handler may never call body(). A body of exactly
    // maxBodyBytes still passes.
    if (request.body().size() > service.config().maxBodyBytes) {
        return jsonResponse(FunctionError(413, QStringLiteral("The request is too large.")).body(), 413);
    }
    FunctionContext context(service);
    const FunctionRequest functionRequest(request, name, caller);
    try {
        return toResponse(definition->handler(context, functionRequest));
    } catch (const FunctionError& error) {
        // FunctionError derives from std::runtime_error, so this handler must stay ahead of the
        // std::exception one, or each refusal would turn into a 500 without its message.
        return jsonResponse(error.body(), error.status());
    } catch (const PgError& error) {
        qWarning().noquote() << "function" << name << "database error" << error.sqlState() << error.message();
        // SQLSTATE 42501 is PostgreSQL's insufficient privilege, also raised when a new row breaks
        // a row-level security policy. Other database errors are logged in detail while the caller
        // reads only a general message.
        if (error.sqlState() == QLatin1String("42501")) {
            return jsonResponse(FunctionError(403, QStringLiteral("You do not have access to do that.")).body(), 403);
        }
        return jsonResponse(FunctionError(500, QStringLiteral("The request could not be completed.")).body(), 500);
    } catch (const std::exception& error) {
        qWarning().noquote() << "function" << name << "failed:" << error.what();
        return jsonResponse(FunctionError(500, QStringLiteral("The request could not be completed.")).body(), 500);
    }
}

void registerFunctionRoutes(RequestDispatcher& server, ServiceContext& context) {
    // The handler keeps a reference to the service context, which must outlive the dispatcher's
    // routes.
    server.route(QStringLiteral("/functions/v1/<arg>"), [&context](const QUrl& rest, const QHttpServerRequest& request) {
        return invoke(context, rest.path(), request);
    });
}

} // namespace

Json FunctionError::body() const {
    // The message is written last, so it wins over an "error" member in the extras: {"ok": false}
    // with message "No" gives {"ok": false, "error": "No"}.
    Json body = m_extra.is_object() ? m_extra : Json::object();
    body["error"] = m_message.toStdString();
    return body;
}

QString FunctionRequest::userId() const {
    return caller.role == QLatin1String("authenticated") ? json::textOr(json::member(caller.claims, "sub")) : QString();
}

// Unlike userId(), this reads the claim whatever the role is, so check signedIn() before relying
// on it as a user's address.
QString FunctionRequest::email() const {
    return json::textOr(json::member(caller.claims, "email")).toLower();
}

void FunctionRequest::requireSignedIn() const {
    if (!signedIn()) {
        throw FunctionError(401, QStringLiteral("Sign in to Corvane first."));
    }
}

const Json& FunctionRequest::body() const {
    // Filled only after a successful parse: a refused body throws again on the next call, and an
    // accepted one is parsed once. The returned reference lives as long as this request.
    if (!m_body) {
        const QByteArray raw = http.body().trimmed();
        if (raw.isEmpty()) {
            m_body = Json::object();
        } else {
            RequestJson parsed = parseRequestJson(raw);
            if (parsed.brokeALimit()) {
                throw FunctionError(400, parsed.details());
            }
            // Valid JSON of another kind, such as [1] or null, is refused too, so handlers can
            // look up members without checking the type.
            if (!parsed.value || !parsed.value->is_object()) {
                throw FunctionError(400, QStringLiteral("The request body must be a JSON object."));
            }
            m_body = std::move(*parsed.value);
        }
    }
    return *m_body;
}

QString FunctionRequest::text(const char* key) const {
    return json::textOr(json::member(body(), key));
}

FunctionReply FunctionReply::json(const Json& body, int status) {
    FunctionReply reply;
    reply.status = status;
    reply.body = json::dumpBytes(body);
    return reply;
}

auth::AuthService& FunctionContext::auth() {
    return auth::AuthService::instance(m_service);
}

storage::StorageService& FunctionContext::storage() {
    return storage::StorageService::instance(m_service);
}

const MailOutbox& FunctionContext::outbox() {
    return auth().outbox();
}

const auth::AuthSettings& FunctionContext::settings() {
    return auth().settings();
}

// Runs under the role and claims that invoke() settled on, so a function registered without a
// token requirement works here as "anon".
void FunctionContext::asCaller(const FunctionRequest& request, const std::function<void(PgConnection&)>& work) {
    m_service.inRoleTransaction(request.caller, work);
}

void FunctionContext::asService(const std::function<void(PgConnection&)>& work) {
    inServiceTransaction(m_service.database(), work);
}

bool isUuid(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$"));
    return pattern.match(text).hasMatch();
}

// Names must be unique across the folder: a second registration under the same name replaces the
// first without any error.
void registerFunction(const FunctionDefinition& definition) {
    registry()[definition.name] = definition;
}

// The pointer aims into the registry; std::map keeps its elements in place when others are added,
// so it stays good after later registrations.
const FunctionDefinition* findFunction(const QString& name) {
    const auto it = registry().find(name.toStdString());
    return it == registry().end() ? nullptr : &it->second;
}

CORVANE_BACKEND_ROUTE_MODULE(functions, registerFunctionRoutes);

} // namespace corvane::backend::functions
