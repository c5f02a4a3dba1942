#pragma once

#include "core/json/json.h"

#include <QString>

namespace corvane::programme {

// A one-line display text for a value taken from a stored programme: the first non-empty of
// "name", "task_name", "taskName", "title", "label", "description", "text" of an object; a text
// trimmed with its runs of white space made single spaces (a text holding a JSON object is read
// as that object, one holding a JSON list gives the fallback); the fallback for anything else.
QString programmeDisplayText(const Json& value, const QString& fallback = {});

} // namespace corvane::programme
