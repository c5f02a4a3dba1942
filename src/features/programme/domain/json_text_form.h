#pragma once

#include "core/json/json.h"

#include <QString>

// Shared by the readers of stored programme documents in this folder; not part of its interface.
namespace corvane::programme::detail {

// A JSON value as text, the way the documents' other writers print it: a string as it is,
// integers in decimal, decimals in their shortest form with ".0" when integral, booleans as
// "true"/"false", null as empty text, and lists and objects as compact JSON.
QString textForm(const Json& value);

} // namespace corvane::programme::detail
