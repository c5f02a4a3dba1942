/*
 * Decides which of the project's two API keys a request carries and returns its role, or throws
 * ApiKeyError, which the auth routes answer with 401. The `apikey` header is read first, and the
 * query parameter counts only when the header is blank.
 */
#include "api_key.h"

#include "http_util.h"
#include "service_context.h"

#include <QHttpServerRequest>

namespace corvane::backend {
namespace {

bool constantTimeEquals(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) {
        return false;
    }
    // Collects the differing bits of each byte pair with no early exit, so the time taken does not
    // tell how many leading bytes matched.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return difference == 0;
}

} // namespace

ApiKeyRole requireApiKey(const ServiceContext& context, const QHttpServerRequest& request) {
    QByteArray key = header(request, "apikey").trimmed();
    if (key.isEmpty()) {
        for (const auto& [name, value] : queryPairs(request)) {
            if (name == QLatin1String("apikey")) {
                // The loop runs on, so the last of several `apikey` parameters counts, even a
                // blank one.
                key = value.toUtf8().trimmed();
            }
        }
    }
    if (key.isEmpty()) {
        throw ApiKeyError(QStringLiteral("No API key found in request"),
                          QStringLiteral("No `apikey` request header or url param was found."));
    }
    if (constantTimeEquals(key, context.config().serviceKey)) {
        return ApiKeyRole::Service;
    }
    if (constantTimeEquals(key, context.config().anonKey)) {
        return ApiKeyRole::Anon;
    }
    throw ApiKeyError(QStringLiteral("Invalid API key"),
                      QStringLiteral("Double check your Supabase `anon` or `service_role` API key."));
}

} // namespace corvane::backend
