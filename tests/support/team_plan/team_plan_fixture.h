#pragma once

#include "core/json/json.h"

#include <QString>

namespace corvane::testing {

// A team plan document in its stored, normalised form, as the three stored columns
// {"assignments": [...], "operatives": [...], "hours": {...}}: one week with a day allocation, a
// split week, an all-nights week, a site-manager row without days, training days and the older
// sick-leave record, a note carrier without days the week after, and one site resource of each
// type with the generated id form.
QString teamPlanFixturePath();
Json teamPlanFixtureDocument();

} // namespace corvane::testing
