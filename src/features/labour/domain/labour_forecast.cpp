/*
 * Prices the labour still to come for one statement, a line per role and week. Candidate weeks are
 * narrowed to future ones, plus the current week when a role has an extension in it. For each role
 * an override takes the place of the plan; otherwise the plan is priced, less what is already
 * logged in the current week. Overrides that no role took up are added at the end, before all
 * lines are sorted.
 */
#include "features/labour/domain/labour_forecast.h"

#include "core/money/cvr_money.h"
#include "features/labour/domain/labour_costs.h"

#include <algorithm>
#include <set>
#include <unordered_map>

namespace corvane::labour {

namespace {

struct ForecastWeek {
    QDate monday;
    QString key;
};

// With a role, the line takes the role's present name and id; without one it keeps what the
// override recorded. Two people at 40 hours and a rate of 20 give 80 hours and 1600.
LabourForecastLine forecastOverrideLine(const LabourForecastOverride& item, const LabourRolePlan* role) {
    LabourForecastLine line;
    line.weekStart = labourMondayOf(item.weekStart);
    line.tradeName = role ? role->name : item.tradeName;
    line.quantity = item.quantity;
    line.hours = double(item.quantity) * item.hoursPerPerson;
    line.hourlyRate = item.hourlyRate;
    line.cost = labourPounds(line.hours * item.hourlyRate);
    line.isOverride = true;
    line.sourceRoleId = role ? std::optional<QString>(role->id) : item.sourceRoleId;
    line.overrideId = item.id;
    line.isAgency = item.isAgency;
    line.agencyName = item.agencyName;
    return line;
}

} // namespace

// False for every week until the baseline end is frozen; the end week itself is not an extension.
bool isLabourExtensionWeek(const ProjectLabourModel& model, const QString& statementId, const QDate& week) {
    const auto end = model.commercialBaselineEnds.find(statementId);
    return end != model.commercialBaselineEnds.end() && labourWeekKey(week) > end->second;
}

std::vector<LabourForecastLine> labourForecastLines(const ProjectLabourModel& model, const QString& statementId,
                                                    const std::vector<QDate>& weeks, const Clock& clock) {
    const QDate thisMonday = labourMondayOf(clock.today());
    const QString thisKey = labourWeekKey(thisMonday);

    std::vector<QDate> candidates;
    std::set<QDate> seen;
    const auto addCandidate = [&](const QDate& date) {
        const QDate monday = labourMondayOf(date);
        // Dates are reduced to their Monday first, so two days of one week give a single
        // candidate.
        if (seen.insert(monday).second)
            candidates.push_back(monday);
    };
    for (const QDate& week : weeks)
        addCandidate(week);
    bool anyOverrunThisWeek = false;
    for (const LabourRolePlan& role : model.roles) {
        const auto extensions = role.commercialExtensionWeeks.find(statementId);
        if (extensions == role.commercialExtensionWeeks.end())
            continue;
        // Extension weeks join even when the caller's list lacks them, so agreed labour is not
        // left out.
        for (const auto& [key, plan] : extensions->second)
            addCandidate(plan.weekStart);
        if (extensions->second.count(thisKey))
            anyOverrunThisWeek = true;
    }

    std::vector<ForecastWeek> forecastWeeks;
    std::set<QString> forecastKeys;
    for (const QDate& monday : candidates) {
        // Past weeks drop out here. The current week is let in for all roles once any has an
        // extension, so roles are tested again below.
        if (monday > thisMonday || (monday == thisMonday && anyOverrunThisWeek)) {
            forecastWeeks.push_back({monday, labourWeekKey(monday)});
            forecastKeys.insert(forecastWeeks.back().key);
        }
    }

    // The overrides in play, indexed by role and week so each role's week looks up in one step.
    std::vector<const LabourForecastOverride*> inPlay;
    std::unordered_map<QString, std::vector<std::size_t>> byRoleWeek;
    for (const LabourForecastOverride& item : model.forecastOverrides) {
        if (item.statementId != statementId)
            continue;
        const QString key = labourWeekKey(item.weekStart);
        // Overrides outside the forecast weeks are ignored altogether, not added as leftovers.
        if (!forecastKeys.count(key))
            continue;
        // The size before the append is this item's position in inPlay, so the append must come
        // second.
        if (item.sourceRoleId)
            byRoleWeek[*item.sourceRoleId + QLatin1Char('|') + key].push_back(inPlay.size());
        inPlay.push_back(&item);
    }
    std::set<QString> usedIds;

    // Only roles with an overrun this week read actuals; the index is built on the first.
    std::optional<LabourActualIndex> actuals;
    std::vector<LabourForecastLine> lines;
    for (const LabourRolePlan& role : model.roles) {
        const LabourRoleCosting rates = role.costing(statementId);
        for (const ForecastWeek& week : forecastWeeks) {
            const bool isThisWeek = week.monday == thisMonday;
            // The current week is forecast only for roles with an extension in it.
            if (isThisWeek && !role.extensionWeek(statementId, week.key))
                continue;
            const auto overrides = byRoleWeek.find(role.id + QLatin1Char('|') + week.key);
            if (overrides != byRoleWeek.end() && !overrides->second.empty()) {
                // Only the first override replaces the role's plan for the week. Further ones stay
                // unused and become lines of their own below, so their cost is added.
                const std::size_t index = overrides->second.front();
                usedIds.insert(inPlay[index]->id);
                lines.push_back(forecastOverrideLine(*inPlay[index], &role));
                continue;
            }
            const LabourWeekPlan plan = role.forecastWeek(statementId, week.monday);
            if (plan.quantity < 1)
                continue;
            // Three operatives on 5 days of 8 hours make 120 hours, which at a rate of 20 cost
            // 2400.
            const double plannedHours = double(plan.quantity) * double(plan.workingDays.size()) * rates.hoursPerDay;
            const double plannedCost = plannedHours * rates.hourlyRate;
            LabourForecastLine line;
            line.weekStart = week.monday;
            line.tradeName = role.name;
            line.quantity = plan.quantity;
            line.hourlyRate = rates.hourlyRate;
            line.sourceRoleId = role.id;
            if (!isThisWeek) {
                line.hours = plannedHours;
                line.cost = labourPounds(std::max(plannedCost, 0.0));
            } else {
                if (!actuals)
                    actuals.emplace(model);
                const double logged = labourRoleActualCost(*actuals, role, statementId, thisMonday);
                // Only the unspent part is forecast, so logged labour is not counted twice: 2400
                // planned less 900 logged leaves 1500. Logging more than planned gives 0, not a
                // credit.
                line.cost = labourPounds(std::max(plannedCost - logged, 0.0));
                // Hours are worked back from the remaining cost, 1500 / 20 = 75; a zero rate gives
                // 0 hours and avoids the division.
                line.hours = rates.hourlyRate > 0 ? line.cost / rates.hourlyRate : 0;
            }
            lines.push_back(std::move(line));
        }
    }
    // Picks up overrides without a role id, with one no role has, or passed over above. They are
    // told apart by id, so ids need to be distinct.
    for (std::size_t index = 0; index < inPlay.size(); ++index) {
        if (!usedIds.count(inPlay[index]->id))
            lines.push_back(forecastOverrideLine(*inPlay[index], nullptr));
    }
    // Stable, so lines of the same week and trade keep the order they were added in, with role
    // lines ahead of leftover overrides.
    std::stable_sort(lines.begin(), lines.end(), [](const LabourForecastLine& a, const LabourForecastLine& b) {
        if (a.weekStart != b.weekStart)
            return a.weekStart < b.weekStart;
        return QString::compare(a.tradeName, b.tradeName, Qt::CaseSensitive) < 0;
    });
    return lines;
}

} // namespace corvane::labour
