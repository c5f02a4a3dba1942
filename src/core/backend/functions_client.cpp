/*
 * Sends a call to a named backend function through the shared ClientCore and turns the reply into
 * a FunctionResponse. The body is decoded before the status is judged, so a failed call's
 * FunctionError carries what the function said.
 */
#include "core/backend/functions_client.h"

#include "core/backend/backend_error.h"

namespace corvane::backend {

namespace {

Json decodeBody(const QByteArray& contentType, const QByteArray& body) {
    if (body.isEmpty()) {
        return nullptr;
    }
    const QByteArray type = contentType.toLower();
    // A body labelled as JSON that does not parse falls through to the text case below: `oops`
    // sent as application/json becomes the JSON string "oops".
    if (type.contains("json")) {
        const Json parsed = json::tryParse(body);
        if (!parsed.is_discarded()) {
            return parsed;
        }
    }
    if (type.isEmpty() || type.startsWith("text/") || type.contains("json")) {
        return Json(QString::fromUtf8(body).toStdString());
    }
    return nullptr;
}

} // namespace

FunctionsClient::FunctionsClient(std::shared_ptr<ClientCore> core) : m_core(std::move(core)) {}

QUrl FunctionsClient::functionUrl(const QString& name) const {
    return m_core->endpoint(QStringLiteral("/functions/v1/") + encodePathSegments(name));
}

QCoro::Task<FunctionResponse> FunctionsClient::invoke(QString name, Json body, InvokeOptions options) const {
    // Keeps the core alive across the waits; after the first one, nothing here reads a member of
    // this object.
    auto core = m_core;
    HttpRequest request = co_await core->authorisedRequest(options.method, functionUrl(name));
    if (options.method != "GET" && !body.is_null()) {
        request.setHeader("Content-Type", "application/json");
        request.body = json::dumpBytes(body);
    }
    request.timeout = options.timeout;
    HttpReply reply = co_await core->transport().send(std::move(request));
    FunctionResponse response;
    response.status = reply.status;
    response.contentType = reply.header("Content-Type");
    response.data = decodeBody(response.contentType, reply.body);
    // Moved only after decodeBody() has read it.
    response.raw = std::move(reply.body);
    if (!reply.isSuccess()) {
        throw FunctionError(name, response.status, response.data);
    }
    co_return response;
}

} // namespace corvane::backend
