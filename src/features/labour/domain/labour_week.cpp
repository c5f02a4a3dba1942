/*
 * Gives a week its identity, the Monday and its text key, and moves a single week plan to and from
 * JSON. Maps keyed by this text depend on each date of a week giving the same key.
 */
#include "features/labour/domain/labour_week.h"

#include "features/labour/domain/labour_json_fields.h"

namespace corvane::labour {

QDate labourMondayOf(const QDate& date) {
    // For a Wednesday, day 3, this adds 1 - 3 = -2 days.
    return date.addDays(1 - date.dayOfWeek());
}

QString labourWeekKey(const QDate& date) {
    // Zero padding keeps the text order equal to the date order, which the week maps rely on.
    const QDate monday = labourMondayOf(date);
    return QStringLiteral("%1-%2-%3")
        .arg(monday.year(), 4, 10, QLatin1Char('0'))
        .arg(monday.month(), 2, 10, QLatin1Char('0'))
        .arg(monday.day(), 2, 10, QLatin1Char('0'));
}

int LabourWeekPlan::weekendOperativeDays() const {
    // Each count is 0 or 1, so 3 operatives on both weekend days give 6.
    return quantity * int(workingDays.count(6) + workingDays.count(7));
}

Json LabourWeekPlan::toJson() const {
    Json days = Json::array();
    for (int day : workingDays)
        days.push_back(day);
    Json out = Json::object();
    out["week_start"] = labourWeekKey(weekStart).toStdString();
    out["quantity"] = quantity;
    out["working_days"] = std::move(days);
    return out;
}

LabourWeekPlan LabourWeekPlan::fromJson(const Json& value) {
    LabourWeekPlan plan;
    plan.weekStart = readLabourWeekDate(json::member(value, "week_start"));
    plan.quantity = readLabourWhole(json::member(value, "quantity"));
    const Json& days = json::member(value, "working_days");
    // An empty array means no working days, while a missing one keeps Monday to Friday.
    if (days.is_array()) {
        plan.workingDays.clear();
        for (const Json& item : days) {
            const auto day = readLabourWholeText(item);
            if (day && *day >= 1 && *day <= 7)
                plan.workingDays.insert(int(*day));
        }
    }
    return plan;
}

} // namespace corvane::labour
