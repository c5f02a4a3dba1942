#pragma once

#include <QString>

namespace corvane::cvr {

// The trade key of a trade name: trimmed, lower case, "&" as "and", every run of characters
// outside a-z and 0-9 one space, trimmed ('Mechanical & Electrical' → 'mechanical and
// electrical', 'M&E' → 'mande', 'Café' → 'caf').
QString normaliseCvrTrade(const QString& trade);
// False for an empty key and for "summary", "client", "prelim", "prelims", "preliminary" and
// "preliminaries": the programme trades that never become cost lines.
bool includeProgrammeTrade(const QString& trade);

} // namespace corvane::cvr
