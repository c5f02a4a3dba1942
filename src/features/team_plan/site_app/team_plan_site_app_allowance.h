#pragma once

#include "features/mobile/data/workforce/mobile_workforce_providers.h"
#include "features/team_plan/allowance/team_plan_labour_allowance.h"

// The labour model and its allowances as the site app's labour panel reads them.
namespace corvane::team_plan {

// The figures of one allowance for the week of `asOf` and the week after.
mobile::MobileLabourAllowance mobileLabourAllowanceOf(const TeamPlanLabourAllowance& allowance,
                                                      const QDate& asOf);

mobile::MobileLabourModel mobileLabourModelOf(labour::ProjectLabourModel model);

// Registers the loader (loadProjectLabourModel) with the site app; called once at start-up.
void registerSiteAppLabourModel();

} // namespace corvane::team_plan
