/*
 * Moves each role's week plans from the weeks they are held on to the weeks of the programme. Both
 * week lists are first reduced to sorted, distinct Mondays and compared through their week keys;
 * when the keys match, the role plans are left alone. Otherwise each role's map is rewritten from
 * a copy of itself. The old keys have to be read before the model's week list is overwritten,
 * because they pair old positions with new ones.
 */
#include "features/labour/domain/labour_planning_weeks.h"

#include "features/labour/domain/labour_extensions.h"

#include <algorithm>

namespace corvane::labour {

namespace {

std::vector<QDate> distinctMondays(const std::vector<QDate>& dates) {
    std::set<QDate> mondays;
    for (const QDate& date : dates)
        mondays.insert(labourMondayOf(date));
    return {mondays.begin(), mondays.end()};
}

std::vector<QString> weekKeysOf(const std::vector<QDate>& mondays) {
    std::vector<QString> keys;
    keys.reserve(mondays.size());
    for (const QDate& monday : mondays)
        keys.push_back(labourWeekKey(monday));
    return keys;
}

// Several roles can hold a plan for the same statement, so the ids are gathered without repeats
// and each statement is frozen once.
void freezeEveryCommercialBaseline(ProjectLabourModel& model) {
    std::vector<QString> statementIds;
    for (const LabourRolePlan& role : model.roles) {
        for (const auto& [statementId, weeks] : role.commercialWeeks) {
            if (std::find(statementIds.begin(), statementIds.end(), statementId) == statementIds.end())
                statementIds.push_back(statementId);
        }
    }
    for (const QString& statementId : statementIds)
        freezeCommercialBaselineEnd(model, statementId);
}

// While the model has no week list of its own, the weeks are taken from the stored role plans, so
// those plans can still be paired by position.
std::vector<QDate> currentPlanningMondays(const ProjectLabourModel& model) {
    if (!model.planningWeeks.empty())
        return distinctMondays(model.planningWeeks);
    std::vector<QDate> planned;
    for (const LabourRolePlan& role : model.roles) {
        for (const auto& [key, week] : role.weeks)
            planned.push_back(week.weekStart);
    }
    return distinctMondays(planned);
}

// With planned days {1, 2, 6} and programme days {2, 3} the result is {2, 6}; planned {1} leaves
// nothing, so {2, 3} is returned.
std::set<int> rebasedWorkingDays(const std::set<int>& planned, const std::set<int>& programmeDays) {
    std::set<int> days;
    for (int day : planned) {
        if (programmeDays.count(day) || day == 6 || day == 7)
            days.insert(day);
    }
    return days.empty() ? programmeDays : days;
}

void rebaseRoleWeeks(LabourRolePlan& role, const std::vector<QDate>& targets, const std::vector<QString>& oldKeys,
                     const LabourWorkingDaysOfWeek& workingDaysOfWeek) {
    // Sources are looked up in this copy, because the live map loses its old weeks before the new
    // ones are written.
    const LabourWeekMap before = role.weeks;
    for (const QString& key : oldKeys)
        role.weeks.erase(key);
    for (std::size_t position = 0; position < targets.size(); ++position) {
        const QString targetKey = labourWeekKey(targets[position]);
        auto source = before.find(targetKey);
        if (source == before.end() && position < oldKeys.size())
            source = before.find(oldKeys[position]);
        if (source == before.end() || source->second.quantity <= 0)
            continue;
        const std::set<int> days = rebasedWorkingDays(source->second.workingDays, workingDaysOfWeek(targets[position]));
        role.weeks[targetKey] = LabourWeekPlan{targets[position], source->second.quantity, days};
    }
}

} // namespace

bool rebaseLabourPlanningWeeks(ProjectLabourModel& model, const std::vector<QDate>& programmeWeeks,
                               const LabourWorkingDaysOfWeek& workingDaysOfWeek) {
    freezeEveryCommercialBaseline(model);
    const std::vector<QDate> targets = distinctMondays(programmeWeeks);
    if (targets.empty())
        return false;
    const std::vector<QString> oldKeys = weekKeysOf(currentPlanningMondays(model));
    if (oldKeys == weekKeysOf(targets)) {
        // The weeks already agree, so at most the missing list is filled in; working days are not
        // trimmed on this path.
        if (!model.planningWeeks.empty())
            return false;
        model.planningWeeks = targets;
        return true;
    }
    for (LabourRolePlan& role : model.roles)
        rebaseRoleWeeks(role, targets, oldKeys, workingDaysOfWeek);
    model.planningWeeks = targets;
    return true;
}

} // namespace corvane::labour
