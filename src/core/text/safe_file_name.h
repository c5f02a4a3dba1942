#pragma once

#include <QString>

namespace corvane {

// A name safe in a storage path or a saved file's name: every run of characters outside
// A-Z, a-z, 0-9, ".", "_" and "-" becomes one "-", with no "-" at either end; `fallback` when
// nothing is left.
QString safeFileNamePart(const QString& name, const QString& fallback);

} // namespace corvane
