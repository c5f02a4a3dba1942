#pragma once

#include "features/labour/domain/labour_model.h"
#include "features/labour/domain/labour_programme_calendar.h"

#include <QDate>
#include <QString>

#include <optional>
#include <set>
#include <vector>

namespace corvane::labour {

enum class LabourPageView { Operational, Commercial };

// The project dates the labour page falls back on when nothing else gives it weeks.
struct LabourProjectDates {
    std::optional<QDate> startDate;
    std::optional<QDate> proposedHandoverDate;
    std::optional<QDate> forecastHandoverDate;
};

// The statement the page shows when none is chosen.
inline const QString kLabourDefaultStatementId = QStringLiteral("project-statement");

// The Mondays the labour page's views, the operations PDF and the override editor show, ascending.
// The commercial view also shows every week of the chosen statement's forecast plan; otherwise
// the programme's weeks win, then the model's planning weeks, then every week the model mentions,
// then at most 104 weeks from the project's start to its handover.
std::vector<QDate> labourProjectWeeks(LabourPageView view, const std::optional<ProjectLabourModel>& model,
                                      const std::optional<QString>& statementId,
                                      const LabourProgrammeCalendar& calendar, const LabourProjectDates& dates);

// The weekdays counted as working in the date's week: those the roles plan (a role without a plan
// for the week counts Monday to Friday), else the programme's, else Monday to Friday.
std::set<int> labourWorkingDaysForWeek(const std::optional<ProjectLabourModel>& model,
                                       const LabourProgrammeCalendar& calendar, const QDate& date);

} // namespace corvane::labour
