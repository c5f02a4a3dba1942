/*
 * Narrows a project list by status and sorts it by name, and tests whether a date lies in the two
 * weeks from a given day. The date-time test reduces its value to a date and hands it to the date
 * test, so both keep one range rule.
 */
#include "features/dashboard/domain/project_filters.h"

#include <algorithm>

namespace corvane::dashboard {

QList<projects::Project> filterProjectsByStatus(const QList<projects::Project>& projects,
                                                std::optional<projects::ProjectStatus> status) {
    QList<projects::Project> shown;
    shown.reserve(projects.size());
    for (const projects::Project& project : projects) {
        if (!status || project.status == *status) {
            shown.append(project);
        }
    }
    // QString's own order compares code units, which is the order users have always seen here.
    std::stable_sort(shown.begin(), shown.end(), [](const projects::Project& a, const projects::Project& b) {
        return a.projectName < b.projectName;
    });
    return shown;
}

bool isWithinNextFourteenDays(const std::optional<QDate>& date, const QDate& today) {
    if (!date || !date->isValid() || !today.isValid()) {
        return false;
    }
    // Both ends count: with today on 1 March, 1 to 15 March pass and 16 March does not.
    return *date >= today && *date <= today.addDays(14);
}

bool isWithinNextFourteenDays(const std::optional<DateTime>& date, const QDate& today) {
    if (!date || !date->isValid()) {
        return false;
    }
    return isWithinNextFourteenDays(std::optional<QDate>(date->date()), today);
}

} // namespace corvane::dashboard
