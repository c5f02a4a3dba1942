#pragma once

// What the operational labour schedule shows, apart from its widgets: the weeks, the five
// figures over them and the table of labour types by week.
#include "features/labour/domain/labour_model.h"
#include "features/labour/domain/labour_programme_calendar.h"
#include "features/projects/domain/project.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace corvane::labour {

// The operational view's weeks (ascending Mondays) for the project's dates.
std::vector<QDate> operationalLabourWeeks(const std::optional<ProjectLabourModel>& model,
                                          const LabourProgrammeCalendar& calendar,
                                          const projects::Project& project);

struct OperationalScheduleFigures {
    int labourTypes = 0;
    int labourWeeks = 0;
    // The working days of every shown week, Monday to Friday where nothing says otherwise.
    int plannedWorkingDays = 0;
    // Over all of each role's operational weeks, shown or not.
    int operativeDays = 0;
    int weekendDays = 0;
};

OperationalScheduleFigures operationalScheduleFigures(const ProjectLabourModel& model,
                                                      const LabourProgrammeCalendar& calendar,
                                                      const std::vector<QDate>& weeks);

// "4 Mar 2024 to 14 Apr 2024": the first Monday to the last week's Sunday; empty without weeks.
QString operationalSchedulePeriod(const std::vector<QDate>& weeks);

// One row per labour type in model order; column 0 is the type, column 1 + i the i-th week.
// Week cells read the role's plan for that week (no operatives on Monday to Friday when none).
class OperationalScheduleTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Role {
        RoleIdRole = Qt::UserRole + 1,
        // Column 0: "<n> operative days" over all of the role's weeks.
        OperativeDaysTextRole,
        // Week columns: the Monday (QDate), the operatives (int) and daysText of the plan.
        WeekStartRole,
        QuantityRole,
        DaysTextRole,
        // Horizontal header of a week: its year, shown under "W/C d MMM".
        YearRole,
    };

    explicit OperationalScheduleTableModel(QObject* parent = nullptr);

    void setSchedule(std::vector<LabourRolePlan> roles, std::vector<QDate> weeks);
    const std::vector<QDate>& weeks() const { return m_weeks; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<LabourRolePlan> m_roles;
    std::vector<QDate> m_weeks;
};

} // namespace corvane::labour
