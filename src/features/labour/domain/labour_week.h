#pragma once

#include "core/json/json.h"

#include <QDate>
#include <QString>

#include <set>

namespace corvane::labour {

// The Monday of the date's calendar week (a Sunday belongs to the Monday six days before).
QDate labourMondayOf(const QDate& date);
// labourMondayOf written "yyyy-MM-dd": the key of every map of week plans.
QString labourWeekKey(const QDate& date);

inline const std::set<int> kLabourWeekdays = {1, 2, 3, 4, 5};

// One week of one labour type: how many operatives, on which weekdays (1 Monday .. 7 Sunday).
struct LabourWeekPlan {
    QDate weekStart;
    int quantity = 0;
    std::set<int> workingDays = kLabourWeekdays;

    // The plan shown for a week nobody planned: no operatives, Monday to Friday.
    static LabourWeekPlan empty(const QDate& date) { return {labourMondayOf(date), 0, kLabourWeekdays}; }

    int operativeDays() const { return quantity * int(workingDays.size()); }
    int weekendOperativeDays() const;

    Json toJson() const;
    static LabourWeekPlan fromJson(const Json& value);

    friend bool operator==(const LabourWeekPlan&, const LabourWeekPlan&) = default;
};

} // namespace corvane::labour
