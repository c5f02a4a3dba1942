/*
 * Turns the labour model, its forecast lines and the team bookings into display-ready cells, role
 * headings and week totals. Forecast pence and booked days are first gathered into maps keyed by
 * week and by role or trade; then each role is walked across the weeks, taking its figures from
 * those maps and from the week's cost position. Status text and tone are settled last in each
 * cell, because they read the flags and amounts filled in before them. Sums are kept in integer
 * pence and turned back into pounds for display.
 */
#include "features/labour/presentation/commercial_labour_weekly_plan/commercial_labour_plan_figures.h"

#include "core/money/cvr_money.h"
#include "features/labour/domain/labour_costs.h"
#include "features/labour/domain/labour_forecast.h"
#include "features/labour/domain/labour_trade.h"
#include "features/labour/presentation/labour_formatting.h"

#include <QLocale>

#include <set>
#include <unordered_map>
#include <utility>

namespace corvane::labour {

namespace {

// Bookings are stored and looked up through this one function, so both sides have to pass a trade
// key that went through normaliseLabourTrade.
QString planWeekTradeKey(const QString& weekKey, const QString& tradeKey) {
    return weekKey + QLatin1Char('|') + tradeKey;
}

// Week key | trade key -> the distinct (weekday, operative) pairs the team plan books there.
using BookedPairs = std::unordered_map<QString, std::set<std::pair<int, QString>>>;

BookedPairs bookedPairsOf(const QList<team_sheet::TeamSheetAssignment>& assignments,
                          const QString& projectId) {
    BookedPairs booked;
    for (const team_sheet::TeamSheetAssignment& assignment : assignments) {
        // An assignment without days is skipped before the map is touched, so it leaves no empty
        // entry.
        if (assignment.projectId() != projectId || assignment.days().empty()) {
            continue;
        }
        auto& pairs = booked[planWeekTradeKey(labourWeekKey(assignment.weekStart()),
                                              normaliseLabourTrade(assignment.jobDescription()))];
        for (int day : assignment.days()) {
            // The set drops repeats: two assignments that book the same operative on day 1 count
            // once, while days 1 and 2 for that operative count as two.
            pairs.emplace(day, assignment.operativeId());
        }
    }
    return booked;
}

// Pence of the forecast lines per week and owner: "<week key>|<role id>" for a line naming its
// role, "<week key>#<trade key>" for one without, so each cell adds its lines in one look-up.
std::unordered_map<QString, qint64> forecastPenceByOwner(const std::vector<LabourForecastLine>& lines) {
    std::unordered_map<QString, qint64> pence;
    for (const LabourForecastLine& line : lines) {
        const QString weekKey = labourWeekKey(line.weekStart);
        // The different separators keep a role id from being taken for a trade key with the same
        // text.
        const QString owner = line.sourceRoleId ? weekKey + QLatin1Char('|') + *line.sourceRoleId
                                                : weekKey + QLatin1Char('#') + normaliseLabourTrade(line.tradeName);
        pence[owner] += cvr::cvrPence(line.cost);
    }
    return pence;
}

// Amber is tested first, so a cell with missing rates, or a non-future week whose actuals are
// absent or incomplete, is amber even when its variance is negative. A future week is judged on
// budget against forecast, the others on variance; equal amounts fall through to green.
CommercialPlanTone cellTone(const CommercialPlanCell& cell, const LabourWeeklyCostPosition& position) {
    if (cell.needsRates || (!cell.futureWeek && (!position.hasActuals || position.hasIncompleteActuals))) {
        return CommercialPlanTone::Amber;
    }
    if (cell.futureWeek ? cvr::cvrPence(cell.budget) < cvr::cvrPence(cell.forecast) : position.variance() < 0) {
        return CommercialPlanTone::Red;
    }
    return CommercialPlanTone::Green;
}

// Missing rates come first, as in cellTone, so text and colour agree there. Future weeks are
// worded from the pence comparison: a budget of 80000 against a forecast of 90000 reads as over
// budget.
QString cellStatus(const CommercialPlanCell& cell, const LabourWeeklyCostPosition& position) {
    if (cell.needsRates) {
        return QStringLiteral("Enter hours / rate");
    }
    if (cell.futureWeek) {
        const qint64 budget = cvr::cvrPence(cell.budget);
        const qint64 forecast = cvr::cvrPence(cell.forecast);
        return budget < forecast   ? QStringLiteral("Forecast over budget")
               : budget > forecast ? QStringLiteral("Forecast under budget")
                                   : QStringLiteral("Forecast on budget");
    }
    return position.status();
}

} // namespace

QColor commercialPlanToneColour(CommercialPlanTone tone) {
    switch (tone) {
    case CommercialPlanTone::Amber:
        return QColor(0x9A, 0x67, 0x00);
    case CommercialPlanTone::Red:
        return QColor(0xBE, 0x12, 0x3C);
    // Green leaves the switch for the return below, which also gives every path out of the
    // function a colour.
    case CommercialPlanTone::Green:
        break;
    }
    return QColor(0x04, 0x78, 0x57);
}

QString commercialPlanMoney(double pounds) {
    return labourMoney(pounds);
}

CommercialLabourPlanFigures
commercialLabourPlanFigures(const ProjectLabourModel& model, const QString& statementId,
                            const std::vector<QDate>& weeks,
                            const QList<team_sheet::TeamSheetAssignment>& assignments, const Clock& clock) {
    const std::vector<LabourForecastLine> lines = labourForecastLines(model, statementId, weeks, clock);
    const auto forecastPence = forecastPenceByOwner(lines);
    const BookedPairs booked = bookedPairsOf(assignments, model.projectId);
    const LabourActualIndex actuals(model);
    std::vector<QString> weekKeys;
    std::vector<bool> overrunWeeks;
    weekKeys.reserve(weeks.size());
    // Worked out per week ahead of the role loop, since neither value depends on the role.
    for (const QDate& week : weeks) {
        weekKeys.push_back(labourWeekKey(week));
        overrunWeeks.push_back(isLabourExtensionWeek(model, statementId, week));
    }

    CommercialLabourPlanFigures figures;
    // totals, weekKeys, overrunWeeks and each role's cells share the index of weeks, so nothing
    // may be skipped or reordered in the loops below.
    std::vector<qint64> totals(weeks.size(), 0);
    for (const LabourRolePlan& role : model.roles) {
        const LabourRoleCosting costing = role.costing(statementId);
        const QString tradeKey = normaliseLabourTrade(role.name);
        CommercialPlanRole row;
        row.id = role.id;
        row.name = role.name;
        row.totalBudgetLine = QStringLiteral("Total budget ") + commercialPlanMoney(role.budget(statementId));
        // The day rate is derived from the hourly one: 8 hours at 20.00 give 160.00 a day.
        row.ratesLine = commercialPlanMoney(costing.hoursPerDay * costing.hourlyRate) + QStringLiteral("/day · ") +
                        commercialPlanMoney(costing.hourlyRate) + QStringLiteral("/hour");
        row.cells.reserve(weeks.size());
        for (std::size_t index = 0; index < weeks.size(); ++index) {
            const QDate monday = labourMondayOf(weeks[index]);
            const QString& weekKey = weekKeys[index];
            const LabourWeekPlan plan = role.forecastWeek(statementId, monday);
            const LabourWeeklyCostPosition position = labourWeeklyCostPosition(actuals, role, statementId, monday, clock);
            totals[index] += cvr::cvrPence(role.weekBudget(statementId, monday));

            CommercialPlanCell cell;
            cell.key = QStringLiteral("commercial-week-") + role.id + QLatin1Char('-') + weekKey;
            cell.week = monday;
            cell.operatives = plan.quantity;
            cell.days = int(plan.workingDays.size());
            cell.overrun = overrunWeeks[index];
            cell.futureWeek = position.isFutureWeek;
            cell.budget = position.budget;
            cell.actual = position.actual;
            // A role with no operatives planned that week needs no rates yet; from one operative
            // on, a zero or negative rate or hours raises the flag.
            cell.needsRates = cell.operatives >= 1 && !(costing.hourlyRate > 0 && costing.hoursPerDay > 0);
            // Lines that name this role and lines that give just a trade are held under different
            // keys, so both look-ups add to the sum; a missing key adds nothing.
            qint64 forecast = 0;
            if (const auto found = forecastPence.find(weekKey + QLatin1Char('|') + role.id); found != forecastPence.end()) {
                forecast += found->second;
            }
            if (const auto found = forecastPence.find(weekKey + QLatin1Char('#') + tradeKey); found != forecastPence.end()) {
                forecast += found->second;
            }
            cell.forecast = double(forecast) / 100;
            if (const auto found = booked.find(planWeekTradeKey(weekKey, tradeKey)); found != booked.end()) {
                cell.bookedDays = int(found->second.size());
            }
            // With 3 operatives on 5 days the plan is 15 person-days: 15 bookings are within it,
            // 16 set bookedOverPlan.
            const int personDays = cell.operatives * cell.days;
            cell.bookedOverPlan = cell.bookedDays > personDays;
            cell.operativesLine = QString::number(cell.operatives) + QStringLiteral(" operative") +
                                  (cell.operatives == 1 ? QString() : QStringLiteral("s")) +
                                  (cell.overrun ? QStringLiteral(" · overrun") : QString());
            cell.daysLine = QString::number(cell.days) + QStringLiteral(" days · ") + QString::number(personDays) +
                            QStringLiteral(" person-days");
            cell.budgetLine = (cell.overrun ? QStringLiteral("Original budget ") : QStringLiteral("Budget ")) +
                              commercialPlanMoney(cell.budget);
            cell.bookedLine = QStringLiteral("Booked ") + QString::number(cell.bookedDays) + QStringLiteral(" / ") +
                              QString::number(personDays) + QStringLiteral(" days");
            cell.costLine = cell.futureWeek ? QStringLiteral("Forecast ") + commercialPlanMoney(cell.forecast)
                                            : QStringLiteral("Actual ") + commercialPlanMoney(cell.actual);
            cell.statusLine = cellStatus(cell, position);
            cell.tone = cellTone(cell, position);
            row.cells.push_back(std::move(cell));
        }
        figures.roles.push_back(std::move(row));
    }
    // A fixed locale keeps the month names English whatever the system language is.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    figures.weeks.reserve(weeks.size());
    // The week totals are complete only once every role has been added, hence this second pass
    // over the weeks.
    for (std::size_t index = 0; index < weeks.size(); ++index) {
        const QDate monday = labourMondayOf(weeks[index]);
        CommercialPlanWeek week;
        week.week = monday;
        week.heading = QStringLiteral("W/C ") + english.toString(monday, QStringLiteral("d MMM"));
        week.year = QString::number(monday.year());
        week.baselineTotal = double(totals[index]) / 100;
        week.baselineTotalText = commercialPlanMoney(week.baselineTotal);
        figures.weeks.push_back(std::move(week));
    }
    return figures;
}

} // namespace corvane::labour
