/*
 * Turns projects into the plain values a narrow list shows. mobileSiteProjects drops the on-hold
 * projects, and its result is the list that the counts and the filtered, sorted view take as
 * input. The alert's label and colour come from one shared helper, so both follow the same branch
 * for a project. That helper reads the Clock on each call, while the other functions depend on
 * their arguments alone.
 */
#include "features/mobile/domain/mobile_project_list.h"

#include "core/time/clock.h"
#include "features/mobile/domain/mobile_values.h"

#include <algorithm>

namespace corvane::mobile {

using projects::Project;
using projects::ProjectStatus;

QList<Project> mobileSiteProjects(const QList<Project>& projects) {
    QList<Project> kept;
    for (const Project& project : projects) {
        if (project.status != ProjectStatus::OnHold) {
            kept << project;
        }
    }
    return kept;
}

// Completed projects have no counter here, so the three counts can add up to less than the list's
// size: two active and one completed give 2, 0 and 0.
MobileProjectCounts mobileProjectCounts(const QList<Project>& siteProjects) {
    MobileProjectCounts counts;
    for (const Project& project : siteProjects) {
        counts.active += project.status == ProjectStatus::Active ? 1 : 0;
        counts.defects += project.status == ProjectStatus::DefectsPeriod ? 1 : 0;
        counts.planned += project.status == ProjectStatus::Planned ? 1 : 0;
    }
    return counts;
}

// There is no default label, so a compiler can warn when a new status is left out; the return
// after the switch ranks any other value with the completed ones.
int mobileProjectStatusRank(ProjectStatus status) {
    switch (status) {
    case ProjectStatus::Active: return 0;
    case ProjectStatus::DefectsPeriod: return 1;
    case ProjectStatus::Planned: return 2;
    case ProjectStatus::OnHold: return 3;
    case ProjectStatus::Completed: return 4;
    }
    return 4;
}

QList<Project> mobileShownProjects(const QList<Project>& siteProjects, MobileProjectFilter filter, const QString& searchText) {
    QList<Project> shown = mobileMatchingProjects(siteProjects, filter, searchText);
    // Sorts the filtered copy, never the caller's list. Being stable, it keeps projects with equal
    // status and name in the order the filter returned them.
    std::stable_sort(shown.begin(), shown.end(), [](const Project& a, const Project& b) {
        const int rankA = mobileProjectStatusRank(a.status);
        const int rankB = mobileProjectStatusRank(b.status);
        if (rankA != rankB) {
            return rankA < rankB;
        }
        // QString's operator< compares UTF-16 code units: upper case before lower case.
        return a.projectName < b.projectName;
    });
    return shown;
}

namespace {

constexpr quint32 kAlertCyan = 0xFF20C7F4;
constexpr quint32 kAlertRed = 0xFFEF4444;
constexpr quint32 kAlertYellow = 0xFFFACC15;

struct DefectsAlert {
    QString label;
    quint32 colour;
};

std::optional<DefectsAlert> defectsAlertOf(const Project& project) {
    if (project.status != ProjectStatus::DefectsPeriod) {
        return std::nullopt;
    }
    if (!project.defectsEndDate) {
        return DefectsAlert{QStringLiteral("Date not set"), kAlertCyan};
    }
    // Both moments are reduced to dates before subtracting, so an end date later today counts as 0
    // days and is not overdue.
    const DateTime today = mobileDateOnly(Clock::instance().now());
    const DateTime end = mobileDateOnly(*project.defectsEndDate);
    constexpr qint64 kMicrosPerDay = 24LL * 60 * 60 * 1000 * 1000;
    // Integer division truncates toward zero, as the count asks.
    const qint64 days = (end.microsecondsSinceEpoch() - today.microsecondsSinceEpoch()) / kMicrosPerDay;
    // Six characters keep the day and month: "03 Sep 25" becomes "03 Sep".
    const QString dayMonth = mobileShortDate(*project.defectsEndDate).left(6);
    if (days < 0) {
        return DefectsAlert{QStringLiteral("Overdue ") + dayMonth, kAlertRed};
    }
    // Counting whole days, 0 to 21 ask for a meeting, 22 gives "Defects end" and -1 has already
    // returned as overdue.
    if (days <= 21) {
        return DefectsAlert{QStringLiteral("Arrange meeting ") + dayMonth, kAlertYellow};
    }
    return DefectsAlert{QStringLiteral("Defects end ") + dayMonth, kAlertCyan};
}

} // namespace

std::optional<QString> mobileDefectsAlertLabel(const Project& project) {
    const std::optional<DefectsAlert> alert = defectsAlertOf(project);
    if (!alert) {
        return std::nullopt;
    }
    return alert->label;
}

// Cyan is also returned when there is no alert, so only the label tells whether one exists.
quint32 mobileDefectsAlertColor(const Project& project) {
    const std::optional<DefectsAlert> alert = defectsAlertOf(project);
    return alert ? alert->colour : kAlertCyan;
}

// value_or makes a missing text behave like a blank one, and join puts the separator only between
// parts that were kept.
QString mobileProjectCardSubtitle(const Project& project) {
    QStringList parts;
    const QString job = project.jobNumber.value_or(QString()).trimmed();
    if (!job.isEmpty()) {
        parts << QStringLiteral("Job no. ") + job;
    }
    const QString address = project.siteAddress.value_or(QString()).trimmed();
    if (!address.isEmpty()) {
        parts << address;
    }
    return parts.join(QStringLiteral("  ·  "));
}

std::optional<QString> mobileProjectDatePill(const Project& project) {
    if (project.status == ProjectStatus::DefectsPeriod) {
        // A defects-period project without an end date gets no pill, even when it has a start
        // date.
        if (!project.defectsEndDate) {
            return std::nullopt;
        }
        return QStringLiteral("Release ") + mobileShortDate(*project.defectsEndDate);
    }
    if (!project.projectStartDate) {
        return std::nullopt;
    }
    return QStringLiteral("Starts ") + mobileShortDate(*project.projectStartDate);
}

} // namespace corvane::mobile
