#pragma once

#include <QLatin1StringView>
#include <QStringView>

namespace corvane::text {

// Whether text.toLower() == lowered, for a `lowered` that is lower-case ASCII; without building
// the lowered copy when the text is ASCII (list sorts ask this of every row).
bool lowersTo(QStringView text, QLatin1StringView lowered);

} // namespace corvane::text
