/*
 * Reads and checks request fields for the auth service; a failed check throws AuthError, which the
 * routes turn into the reply.
 */
#include "auth_body_checks.h"

#include "auth_error.h"
#include "auth_service.h"

namespace corvane::backend::auth {

QString bodyText(const Json& body, const char* key) {
    const auto value = json::text(json::member(body, key));
    return value ? *value : QString();
}

void checkPasswordStrength(const QString& password, int minimumLength) {
    // size() counts UTF-16 code units, so a character outside the Basic Multilingual Plane, such
    // as an emoji, counts as two.
    if (password.size() < minimumLength) {
        throw AuthError(422, QStringLiteral("weak_password"),
                        QStringLiteral("Password should be at least %1 characters.").arg(minimumLength));
    }
}

void checkEmail(const QString& email) {
    if (!isValidEmail(email)) {
        throw AuthError(400, QStringLiteral("validation_failed"),
                        QStringLiteral("Unable to validate email address: invalid format"));
    }
}

// Top-level keys of `patch` replace those of `base`; a null value removes the key.
Json mergedMetadata(Json base, const Json& patch) {
    // A null or otherwise non-object base starts over as an empty object.
    if (!base.is_object()) {
        base = Json::object();
    }
    for (auto it = patch.begin(); it != patch.end(); ++it) {
        if (it.value().is_null()) {
            base.erase(it.key());
        } else {
            // Nested objects are replaced whole: {"a":{"x":1}} patched with {"a":{"y":2}} gives
            // {"a":{"y":2}}.
            base[it.key()] = it.value();
        }
    }
    return base;
}

} // namespace corvane::backend::auth
