#pragma once

#include "features/projects/domain/project.h"

#include <QString>

#include <optional>

namespace corvane::projects {

// A headline amount of the project overview: "Not set" for none or 0, "GBP 2.4m" from a million,
// "GBP 450k" from a thousand, else whole pounds ("GBP -5000"). Every rounding takes halves away
// from zero.
QString projectOverviewMoney(std::optional<double> value);

// The "Contract / PO value net" figure: the first present of the contract value, the purchase
// order value and the original tender sum (a present 0 is taken and shows "Not set").
QString projectHeadlineValueText(const Project& project);

// A date figure as "d MMM yyyy", or "Not set".
QString projectOverviewDateText(const std::optional<DateTime>& date);

} // namespace corvane::projects
