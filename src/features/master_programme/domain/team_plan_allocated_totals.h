#pragma once

#include "features/team_sheet/domain/team_sheet_assignment.h"

#include <QDate>
#include <QList>
#include <QString>

#include <set>

// Allocated person-days of a project, trade by trade: each person counts once a trade a day,
// however many rows hold him.
namespace corvane::master_programme {

inline constexpr QLatin1StringView kOtherAllocatedLabourTradeName{"Other allocated labour"};

struct TeamPlanTradeTotal {
    QString tradeName;
    // Person key, ":" and "yyyy-MM-dd": dates on or before the as-of date.
    std::set<QString> toDateKeys;
    // The same for dates after the as-of date, before the Monday after next.
    std::set<QString> bookedAheadKeys;

    int toDateDays() const { return int(toDateKeys.size()); }
    int bookedAheadDays() const { return int(bookedAheadKeys.size()); }

    bool operator==(const TeamPlanTradeTotal&) const = default;
};

// "manager:" and the name before "|", trimmed and lower-cased, for a site-manager row (so the
// stored and the generated row of one manager count once); else the operative id.
QString teamPlanPersonKey(const team_sheet::TeamSheetAssignment& assignment);

// The date of a day number of the assignment's week; invalid outside 1 to 7.
QDate teamPlanDayDate(const team_sheet::TeamSheetAssignment& assignment, int day);

// The project's totals up to the horizon (the as-of week's Monday plus 14 days), with no lower
// bound: "Site Management" first, then by lower-cased trade name; the first spelling of a trade
// names its total.
QList<TeamPlanTradeTotal> teamPlanAllocatedTotals(const QList<team_sheet::TeamSheetAssignment>& assignments,
                                                  const QString& projectId, const QDate& asOf);

} // namespace corvane::master_programme
