#pragma once

#include <QString>

namespace corvane::preconstruction {

// Money on the pre-construction page: "£1.8m" from a million up, else whole pounds ("£780,000").
QString money(double pounds);

} // namespace corvane::preconstruction
