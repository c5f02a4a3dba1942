#pragma once

// What the auth routes check in a request body before they act on it, and how they merge the
// metadata it carries.

#include "core/json/json.h"

#include <QString>

namespace corvane::backend::auth {

// The member's text, empty when it is missing or not text.
QString bodyText(const Json& body, const char* key);
// Throw the auth error the hosted service answers with.
void checkPasswordStrength(const QString& password, int minimumLength);
void checkEmail(const QString& email);
// Top-level keys of `patch` replace those of `base`; a null value removes the key.
Json mergedMetadata(Json base, const Json& patch);

} // namespace corvane::backend::auth
