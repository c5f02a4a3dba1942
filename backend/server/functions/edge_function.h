#pragma once

// The edge functions behind /functions/v1/<name>. Each function is one .cpp in this folder that
// registers itself:
//
//   namespace corvane::backend::functions {
//   namespace {
//   FunctionReply importWeather(FunctionContext& context, const FunctionRequest& request) {
//       request.requireSignedIn();
//       context.asCaller(request, [&](PgConnection& db) { ... });   // row rules apply
//       return FunctionReply::json(Json{{"ok", true}});
//   }
//   } // namespace
//   CORVANE_EDGE_FUNCTION(importWeather, "import-project-weather", importWeather);
//   }
//
// and a line in this folder's CMakeLists.txt. Throw FunctionError for a refusal the caller should
// read ({"error": message} with its status); any other exception answers 500.

#include "core/json/json.h"
#include "service_context.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

class QHttpServerRequest;
class QUrl;

namespace corvane::backend {
class MailOutbox;
class PgConnection;
namespace auth {
class AuthService;
struct AuthSettings;
}
namespace storage {
class StorageService;
}
}

namespace corvane::backend::functions {

class FunctionError : public std::runtime_error {
public:
    FunctionError(int status, QString message, Json extra = Json::object())
        : std::runtime_error(message.toStdString()), m_status(status), m_message(std::move(message)), m_extra(std::move(extra)) {}
    int status() const { return m_status; }
    // {"error": message} and any extra members (for example "ok": false).
    Json body() const;

private:
    int m_status;
    QString m_message;
    Json m_extra;
};

class FunctionRequest {
public:
    FunctionRequest(const QHttpServerRequest& http, QString name, RequestAuth caller)
        : http(http), name(std::move(name)), caller(std::move(caller)) {}

    const QHttpServerRequest& http;
    QString name;
    RequestAuth caller;   // "anon" when only the public key came

    // The JSON body (an empty object when there was none), read on first use: a function that
    // takes no body never pays for reading one, whatever was sent. Throws FunctionError 400 when
    // it is no JSON object or breaks the service's JSON limits.
    const Json& body() const;

    QString userId() const;
    QString email() const;
    bool signedIn() const { return caller.role == QLatin1String("authenticated") && !userId().isEmpty(); }
    // Throws FunctionError 401 unless a signed-in user called.
    void requireSignedIn() const;
    // A text member of the body, trimmed ("" when absent).
    QString text(const char* key) const;

private:
    mutable std::optional<Json> m_body;
};

struct FunctionReply {
    int status = 200;
    QByteArray contentType = "application/json; charset=utf-8";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;

    static FunctionReply json(const Json& body, int status = 200);
};

// What a function may use: the service's configuration and the privileged services, and the
// database either as the caller (row rules decide) or as the service itself.
class FunctionContext {
public:
    explicit FunctionContext(ServiceContext& service) : m_service(service) {}

    ServiceContext& service() { return m_service; }
    auth::AuthService& auth();
    storage::StorageService& storage();
    const MailOutbox& outbox();
    const auth::AuthSettings& settings();

    void asCaller(const FunctionRequest& request, const std::function<void(PgConnection&)>& work);
    void asService(const std::function<void(PgConnection&)>& work);

private:
    ServiceContext& m_service;
};

using FunctionHandler = FunctionReply (*)(FunctionContext& context, const FunctionRequest& request);

struct FunctionDefinition {
    const char* name;
    FunctionHandler handler;
    // False for functions opened as plain addresses by reviewers, which carry no key or token.
    bool requiresToken = true;
};

// Review links that do not live on the web application (a function's own address, for example)
// register how to find the project they open, so "send-action-review-link" can check that the
// caller may reach it. A resolver answers nothing for links it does not know.
using ReviewLinkResolver = QString (*)(FunctionContext& context, const QUrl& link);
void addReviewLinkResolver(ReviewLinkResolver resolver);

struct ReviewLinkResolverRegistrar {
    explicit ReviewLinkResolverRegistrar(ReviewLinkResolver resolver) { addReviewLinkResolver(resolver); }
};

// True for the text form of a UUID (row ids the functions take from request bodies).
bool isUuid(const QString& text);

void registerFunction(const FunctionDefinition& definition);
const FunctionDefinition* findFunction(const QString& name);

struct FunctionRegistrar {
    explicit FunctionRegistrar(const FunctionDefinition& definition) { registerFunction(definition); }
};

} // namespace corvane::backend::functions

#define CORVANE_EDGE_FUNCTION(identifier, name, handler, ...) \
    static const ::corvane::backend::functions::FunctionRegistrar corvaneEdgeFunction_##identifier( \
        ::corvane::backend::functions::FunctionDefinition{name, handler, ##__VA_ARGS__})
