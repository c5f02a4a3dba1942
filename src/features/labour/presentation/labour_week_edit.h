#pragma once

// What the week editor works on and writes, apart from its dialog.
#include "features/labour/domain/labour_extensions.h"
#include "features/labour/domain/labour_model.h"
#include "features/labour/domain/labour_programme_calendar.h"

#include <QDate>
#include <QString>

#include <optional>
#include <set>

namespace corvane::labour {

inline constexpr int kMostOperativesInAWeek = 999;

struct LabourWeekEdit {
    int quantity = 0;
    std::set<int> days;

    friend bool operator==(const LabourWeekEdit&, const LabourWeekEdit&) = default;
};

// The plan's operatives and days; a plan without operatives proposes the calendar's working days
// of the week, Monday to Friday when the calendar has none.
LabourWeekEdit startingLabourWeekEdit(const LabourWeekPlan& plan, const LabourProgrammeCalendar& calendar,
                                      const QDate& weekStart);
// The operatives field read as a whole number; 0 when it is no whole number ("2.5", "").
int labourOperativesFromText(const QString& text);
// "3 operatives × 5 days = 15 operative days", or "No allowance this week.".
QString labourWeekSummary(const LabourWeekEdit& edit);
// "Overrun forecast · " for an overrun week, the role, " · w/c " and the week as "d MMM yyyy".
QString labourWeekTitle(const QString& roleName, const QDate& weekStart, bool overrun);

// Where an edited week goes and what it marks reviewed.
struct LabourWeekTarget {
    QString statementId;
    bool commercial = false;
    bool overrun = false;
    std::optional<LabourExtensionProposal> proposal;
};

// Writes the week into the role's operational weeks, commercial plan or overrun weeks: operatives
// held to 0..999 with a copy of the days, or the week removed at 0 or less; an overrun week is
// then marked reviewed. The commercial plan of the statement is prepared first.
void applyLabourWeekEdit(ProjectLabourModel& model, const QString& roleId, const QDate& weekStart,
                         const LabourWeekEdit& edit, const LabourWeekTarget& target);

} // namespace corvane::labour
