/*
 * Turns the team plan's labour allowances into the plain figures and callbacks that the site app
 * takes. The registered loader fetches a project's labour model, mobileLabourModelOf wraps it in
 * two callbacks, and the allowances callback converts each result through mobileLabourAllowanceOf.
 */
#include "features/team_plan/site_app/team_plan_site_app_allowance.h"

#include "core/time/calendar.h"
#include "features/labour/data/project_labour_model_storage.h"

#include <memory>

namespace corvane::team_plan {

mobile::MobileLabourAllowance mobileLabourAllowanceOf(const TeamPlanLabourAllowance& allowance,
                                                      const QDate& asOf) {
    // With `asOf` on a Wednesday, this is the Monday two days before and the next one is five days
    // ahead.
    const QDate thisMonday = calendar::mondayOf(asOf);
    const QDate nextMonday = calendar::addDays(thisMonday, 7);
    mobile::MobileLabourAllowance figures;
    figures.hasPlannedAllowance = allowance.hasPlannedAllowance();
    figures.thisWeekAllocated = allowance.allocatedForWeek(thisMonday);
    figures.thisWeekAllowed = allowance.allowanceForWeek(thisMonday);
    figures.thisWeekDays = allowance.allowanceDaysForWeek(thisMonday);
    figures.nextWeekAllocated = allowance.allocatedForWeek(nextMonday);
    figures.nextWeekAllowed = allowance.allowanceForWeek(nextMonday);
    figures.nextWeekDays = allowance.allowanceDaysForWeek(nextMonday);
    // These four take no date and come as the allowance holds them, so `asOf` should be the day
    // the allowance was worked out for, as it is in the callback below.
    figures.allowanceToDate = allowance.allowanceToDate();
    figures.allocatedToDate = allowance.allocatedToDate();
    figures.totalAllowance = allowance.totalAllowance();
    figures.projectedDays = allowance.projectedDays();
    return figures;
}

mobile::MobileLabourModel mobileLabourModelOf(labour::ProjectLabourModel model) {
    // The callback outlives this function and may be copied; the shared pointer keeps one
    // unchanging model alive for all its copies.
    auto held = std::make_shared<const labour::ProjectLabourModel>(std::move(model));
    mobile::MobileLabourModel result;
    result.tradeKey = [](const QString& tradeName) {
        return teamPlanTradeKey(tradeName);
    };
    result.allowances = [held](const QList<team_sheet::TeamSheetAssignment>& assignments, const QDate& asOf) {
        std::vector<std::pair<QString, mobile::MobileLabourAllowance>> figures;
        for (const auto& [key, allowance] : teamPlanLabourAllowances(assignments, *held, asOf)) {
            figures.emplace_back(key, mobileLabourAllowanceOf(allowance, asOf));
        }
        return figures;
    };
    return result;
}

void registerSiteAppLabourModel() {
    // `projectId` is taken by value so that the coroutine owns it while the load is suspended. A
    // failed load is not caught here and reaches whoever awaits the task.
    mobile::registerMobileLabourModelLoader([](QString projectId) -> QCoro::Task<mobile::MobileLabourModel> {
        QCoro::Task<labour::ProjectLabourModel> loading = labour::loadProjectLabourModel(projectId);
        labour::ProjectLabourModel model = co_await std::move(loading);
        co_return mobileLabourModelOf(std::move(model));
    });
}

} // namespace corvane::team_plan
