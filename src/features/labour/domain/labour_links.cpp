/*
 * Connects the labour model with the cost value reconciliation and the team plan. Going out,
 * budgets, actual costs and forecast costs are summed per normalised trade, and weekly operative
 * numbers are read from the roles' plans. Coming in, team plan allocations become actual entries
 * in the model, each carrying a source key. That key is what makes the import repeatable: a later
 * run finds it on the entry, or among the excluded keys, and skips the allocation.
 */
#include "features/labour/domain/labour_links.h"

#include "features/labour/domain/labour_forecast.h"
#include "features/labour/domain/labour_ids.h"
#include "features/labour/domain/labour_trade.h"

#include <algorithm>
#include <map>
#include <set>

namespace corvane::labour {

namespace {

const QString kLabourTradeSourcePrefix = QStringLiteral("labour-trade:");
const QString kAgencyLabourResource = QStringLiteral("agency_labour");

// The running sums of the trades met so far, in the order they were met.
class LabourCvrAccumulators {
public:
    // Finds the trade's running sums or starts them at 0; a plain search over a vector keeps the
    // order in which trades were met. Use the returned reference before the next call, since
    // adding a trade can move the elements.
    LabourCvrSource& forTrade(const QString& trade) {
        const QString key = normaliseLabourTrade(trade);
        const auto found = std::find_if(m_sources.begin(), m_sources.end(),
                                        [&](const LabourCvrSource& source) { return source.sourceKey == key; });
        if (found != m_sources.end())
            return *found;
        m_sources.push_back({key, trade.trimmed(), 0, 0, 0});
        return m_sources.back();
    }
    // Call once, at the end: forTrade compares bare trade keys, so a prefix added earlier would
    // stop every later match. The sums are moved out, which leaves the accumulator spent.
    std::vector<LabourCvrSource> take() {
        for (LabourCvrSource& source : m_sources)
            source.sourceKey = kLabourTradeSourcePrefix + source.sourceKey;
        return std::move(m_sources);
    }

private:
    std::vector<LabourCvrSource> m_sources;
};

// An entry follows its role when the role is renamed: logged as "Joiner" under a role now called
// "Carpenter", it counts as Carpenter. If the role is no longer in the model, the trade stored on
// the entry is used.
QString actualEntryTrade(const ProjectLabourModel& model, const LabourActualEntry& entry) {
    if (entry.sourceRoleId) {
        for (const LabourRolePlan& role : model.roles) {
            if (role.id == *entry.sourceRoleId)
                return role.name;
        }
    }
    return entry.tradeName;
}

// The identity of one import, "<statement>:<week key>:<project>:<operative>". It is stored on
// entries and in the excluded keys, so changing its parts or their order would make allocations
// already imported look new.
QString teamSheetImportKey(const QString& statementId, const team_sheet::TeamSheetAssignment& assignment,
                           const QString& projectId) {
    return QStringList{statementId, team_sheet::teamSheetWeekKey(assignment.weekStart()), projectId,
                       assignment.operativeId()}
        .join(QLatin1Char(':'));
}

// The first role whose normalised trade matches wins, and null means no match. The pointer refers
// into model.roles and holds only while that vector is unchanged.
const LabourRolePlan* roleForAssignment(const ProjectLabourModel& model,
                                        const team_sheet::TeamSheetAssignment& assignment) {
    const QString described = assignment.jobDescription().trimmed();
    // An allocation with a blank job description is matched as the trade "Labour".
    const QString trade = normaliseLabourTrade(described.isEmpty() ? QStringLiteral("Labour") : described);
    for (const LabourRolePlan& role : model.roles) {
        if (normaliseLabourTrade(role.name) == trade)
            return &role;
    }
    return nullptr;
}

} // namespace

std::vector<LabourCvrSource> labourCvrSources(const ProjectLabourModel& model, const QString& statementId,
                                              const std::vector<QDate>& weeks, const Clock& clock) {
    LabourCvrAccumulators sources;
    // Roles go first, so their trades lead the result and their names give the descriptions. Two
    // roles of one trade budgeted at 1000 and 500 share one source of 1500.
    for (const LabourRolePlan& role : model.roles)
        sources.forTrade(role.name).originalBudget += role.budget(statementId);
    for (const LabourActualEntry& entry : model.actualEntries) {
        if (entry.statementId == statementId)
            sources.forTrade(actualEntryTrade(model, entry)).actualCost += labourPounds(entry.hours * entry.hourlyRate);
    }
    for (const LabourForecastLine& line : labourForecastLines(model, statementId, weeks, clock))
        sources.forTrade(line.tradeName).forecastToComplete += line.cost;
    return sources.take();
}

bool syncTeamSheetToLabourActualsThroughWeek(const QList<team_sheet::TeamSheetAssignment>& assignments,
                                             const QDate& throughDate, ProjectLabourModel& model,
                                             const QList<team_sheet::TeamSheetOperative>& operatives,
                                             const QString& projectId, const QString& statementId) {
    // Both sides are compared as Mondays, so any day of the last week includes that whole week:
    // with Wednesday 8 May 2024, allocations for the week of 6 May pass and those for 13 May do
    // not.
    const QDate throughMonday = labourMondayOf(throughDate);
    std::map<QString, const team_sheet::TeamSheetOperative*> operativesById;
    // The map points into `operatives` without copying; if an id occurs twice, the later operative
    // is the one found.
    for (const team_sheet::TeamSheetOperative& operative : operatives)
        operativesById[operative.id] = &operative;
    std::set<QString> knownKeys;
    for (const LabourActualEntry& entry : model.actualEntries) {
        if (entry.teamSheetSourceKey)
            knownKeys.insert(*entry.teamSheetSourceKey);
    }
    bool added = false;
    for (const team_sheet::TeamSheetAssignment& assignment : assignments) {
        if (assignment.projectId() != projectId || labourMondayOf(assignment.weekStart()) > throughMonday)
            continue;
        if (assignment.days().empty())
            continue;
        const QString sourceKey = teamSheetImportKey(statementId, assignment, projectId);
        if (knownKeys.count(sourceKey) || model.excludedTeamSheetSourceKeys.count(sourceKey))
            continue;
        const LabourRolePlan* role = roleForAssignment(model, assignment);
        if (!role)
            continue;
        const auto operative = operativesById.find(assignment.operativeId());
        // An operative missing from the list is not treated as agency: the allocation is still
        // imported, with an empty agency name.
        const bool known = operative != operativesById.end();
        if (known && operative->second->resourceType == kAgencyLabourResource)
            continue;
        LabourActualEntry entry;
        entry.id = newLabourEntryId();
        entry.statementId = statementId;
        entry.weekStart = labourMondayOf(assignment.weekStart());
        entry.tradeName = role->name;
        entry.operativeName = assignment.operativeName();
        // With 0 hours the entry adds no cost until hours are entered. The rate is the role's at
        // the time of import, and later runs skip the key, so they do not refresh it.
        entry.hours = 0;
        entry.hourlyRate = role->costing(statementId).hourlyRate;
        entry.sourceRoleId = role->id;
        entry.isAgency = false;
        entry.agencyName = known ? operative->second->agencyName.value_or(QString()) : QString();
        entry.notes = assignment.comments();
        entry.teamSheetSourceKey = sourceKey;
        // Only actualEntries grows here, so `role`, which points into model.roles, stays valid.
        model.actualEntries.push_back(std::move(entry));
        // Recorded at once, so a second allocation with the same key in this run is skipped too.
        knownKeys.insert(sourceKey);
        added = true;
    }
    return added;
}

LabourWeekAllowance labourAllowanceForWeek(const ProjectLabourModel& model, const QDate& date) {
    LabourWeekAllowance allowance;
    for (const LabourRolePlan& role : model.roles) {
        const LabourWeekPlan week = model.commercialAllowanceStatementId
                                        ? role.forecastWeek(*model.commercialAllowanceStatementId, date)
                                        : role.week(date);
        // Skipped before the name lookup, so a later role with nobody planned does not erase an
        // earlier one: 3 then 0 stays 3, while 3 then 5 gives 5, not 8.
        if (week.quantity <= 0)
            continue;
        // Names are compared exactly here, not as normalised trades, so spellings that differ only
        // in case get separate lines.
        const auto named = std::find_if(allowance.begin(), allowance.end(),
                                        [&](const auto& line) { return line.first == role.name; });
        if (named != allowance.end())
            named->second = week.quantity;
        else
            allowance.emplace_back(role.name, week.quantity);
    }
    return allowance;
}

// Unlike labourAllowanceForWeek, this keeps any week in the plan whose quantity is 0.
std::vector<LabourWeekPlan> labourAllowanceWeeks(const ProjectLabourModel& model, const LabourRolePlan& role) {
    const LabourWeekMap weeks = model.commercialAllowanceStatementId
                                    ? role.forecastPlan(*model.commercialAllowanceStatementId)
                                    : role.weeks;
    std::vector<LabourWeekPlan> plans;
    plans.reserve(weeks.size());
    for (const auto& [key, week] : weeks)
        plans.push_back(week);
    return plans;
}

} // namespace corvane::labour
