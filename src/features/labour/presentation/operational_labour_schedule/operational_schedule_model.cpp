/*
 * Turns a labour model, its calendar and a project's dates into the values the schedule displays.
 * The free functions yield the weeks, the totals and the period text, while the table model holds
 * its own roles and weeks and answers for them by row, column and role. Both lists are replaced
 * together in setSchedule(), and the column count and header follow from the weeks held there.
 */
#include "features/labour/presentation/operational_labour_schedule/operational_schedule_model.h"

#include "features/labour/domain/labour_page_weeks.h"
#include "features/labour/presentation/operational_labour_schedule/operational_days_text.h"

#include <QLocale>

namespace corvane::labour {

namespace {

// Drops the time of day and passes a missing date on as missing.
std::optional<QDate> operationalProjectDay(const std::optional<DateTime>& value) {
    return value ? std::optional<QDate>(value->date()) : std::nullopt;
}

// Dates without a named locale are written in the formatting default, whose months read "Sep".
QString operationalScheduleDate(const QDate& date, const QString& pattern) {
    return QLocale::c().toString(date, pattern);
}

} // namespace

std::vector<QDate> operationalLabourWeeks(const std::optional<ProjectLabourModel>& model,
                                          const LabourProgrammeCalendar& calendar,
                                          const projects::Project& project) {
    // The three dates share one type, so a swapped order would still compile: start, proposed
    // handover, then forecast handover.
    const LabourProjectDates dates{operationalProjectDay(project.projectStartDate),
                                   operationalProjectDay(project.proposedHandoverDate),
                                   operationalProjectDay(project.forecastHandoverDate)};
    return labourProjectWeeks(LabourPageView::Operational, model, std::nullopt, calendar, dates);
}

OperationalScheduleFigures operationalScheduleFigures(const ProjectLabourModel& model,
                                                      const LabourProgrammeCalendar& calendar,
                                                      const std::vector<QDate>& weeks) {
    OperationalScheduleFigures figures;
    figures.labourTypes = int(model.roles.size());
    figures.labourWeeks = int(weeks.size());
    // The calendar function is called with an optional, so the model is wrapped once here instead
    // of being copied for every week.
    const std::optional<ProjectLabourModel> held(model);
    for (const QDate& week : weeks) {
        // Adds up the sizes of the weekly sets: weeks of five and four working days make 9.
        figures.plannedWorkingDays += int(labourWorkingDaysForWeek(held, calendar, week).size());
    }
    for (const LabourRolePlan& role : model.roles) {
        figures.operativeDays += role.totalOperativeDays();
        figures.weekendDays += role.totalWeekendOperativeDays();
    }
    return figures;
}

QString operationalSchedulePeriod(const std::vector<QDate>& weeks) {
    if (weeks.empty()) {
        return {};
    }
    const QString pattern = QStringLiteral("d MMM yyyy");
    // The last week is held by its Monday, so six days are added to reach its Sunday: 8 Apr 2024
    // gives 14 Apr 2024. A single week supplies both ends.
    return operationalScheduleDate(weeks.front(), pattern) + QStringLiteral(" to ") +
           operationalScheduleDate(weeks.back().addDays(6), pattern);
}

OperationalScheduleTableModel::OperationalScheduleTableModel(QObject* parent)
    : QAbstractTableModel(parent) {}

void OperationalScheduleTableModel::setSchedule(std::vector<LabourRolePlan> roles, std::vector<QDate> weeks) {
    // Rows and columns can both change, so the whole model is reset; attached views then drop
    // their old indexes.
    beginResetModel();
    m_roles = std::move(roles);
    m_weeks = std::move(weeks);
    endResetModel();
}

int OperationalScheduleTableModel::rowCount(const QModelIndex& parent) const {
    // Cells have no children in a table, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_roles.size());
}

int OperationalScheduleTableModel::columnCount(const QModelIndex& parent) const {
    // The labour type column is there even without weeks.
    return parent.isValid() ? 0 : 1 + int(m_weeks.size());
}

QVariant OperationalScheduleTableModel::data(const QModelIndex& index, int role) const {
    // Rejects invalid, foreign and out-of-range indexes, which is what keeps the unchecked
    // subscripts below within bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    const LabourRolePlan& plan = m_roles[size_t(index.row())];
    // Answered before the columns part ways, so week cells give their role's id too.
    if (role == RoleIdRole) {
        return plan.id;
    }
    if (index.column() == 0) {
        switch (role) {
        case Qt::DisplayRole:
            return plan.name;
        case OperativeDaysTextRole:
            return QString::number(plan.totalOperativeDays()) + QStringLiteral(" operative days");
        default:
            return {};
        }
    }
    // Weeks start at column 1, so column 3 reads m_weeks[2].
    const QDate& week = m_weeks[size_t(index.column() - 1)];
    const LabourWeekPlan shown = plan.week(week);
    switch (role) {
    case Qt::DisplayRole:
        // A week without operatives has blank text, while QuantityRole still gives 0.
        return shown.quantity > 0 ? QString::number(shown.quantity) : QString();
    case WeekStartRole:
        return week;
    case QuantityRole:
        return shown.quantity;
    case DaysTextRole:
        return daysText(shown.workingDays);
    default:
        return {};
    }
}

QVariant OperationalScheduleTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // A section equal to the number of weeks is valid because section 0 is the labour type: six
    // weeks have sections 0 to 6.
    if (orientation != Qt::Horizontal || section < 0 || section > int(m_weeks.size())) {
        return {};
    }
    if (section == 0) {
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("LABOUR TYPE")) : QVariant();
    }
    const QDate& week = m_weeks[size_t(section - 1)];
    switch (role) {
    case Qt::DisplayRole:
        return QStringLiteral("W/C ") + operationalScheduleDate(week, QStringLiteral("d MMM"));
    case YearRole:
        return operationalScheduleDate(week, QStringLiteral("yyyy"));
    case WeekStartRole:
        return week;
    default:
        return {};
    }
}

} // namespace corvane::labour
