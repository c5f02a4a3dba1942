/*
 * Turns weekly loads into cell labels, tooltips, peak and clash texts and PDF cells, and works out
 * the choices for allocating a person or recording leave. The display functions take each
 * ResourceWeekLoad as given and let its leave, projects and day clashes decide the result. The
 * allocation functions work on project rows: they offer dates and people, then build a changed
 * copy of a row that directAllocationLeaveWithoutCover can test against leave. Whether a site
 * manager holds a row is asked of resourceRowBelongsToPerson, so stored cover counts here as it
 * does in the grid.
 */
#include "features/master_programme/domain/resource_plan_cells.h"

#include "core/time/calendar.h"
#include "features/master_programme/domain/master_programme_row.h"
#include "features/master_programme/domain/master_programme_row_cover.h"
#include "features/programme/domain/person_name_key.h"

#include <algorithm>

namespace corvane::master_programme {

namespace {

const QString kShortDay = QStringLiteral("dd MMM");

// A cover name of spaces counts as no cover. Code that reads coverPersonName afterwards relies on
// this test, since the value is optional.
bool hasCoverPerson(const team_sheet::ResourceLeavePeriod& leave) {
    return leave.coverPersonName && !leave.coverPersonName->trimmed().isEmpty();
}

QString projectsWord(qsizetype n) {
    return n == 1 ? QStringLiteral("project") : QStringLiteral("projects");
}

} // namespace

ResourceCellState resourceCellState(const ResourceWeekLoad& week) {
    const qsizetype n = week.projects.size();
    const bool onLeave = !week.leave.isEmpty();
    // One leave period without cover is enough, even if another in the same week has cover. Leave
    // in a week without projects is never uncovered, as there is nothing to hand over.
    const bool uncovered =
        onLeave && n >= 1 &&
        std::any_of(week.leave.cbegin(), week.leave.cend(),
                    [](const team_sheet::ResourceLeavePeriod& leave) { return !hasCoverPerson(leave); });
    ResourceCellState state;
    // The order of the tests sets the priority. Leave is handled before a date clash, so a site
    // manager on covered leave with 2 overlapping projects shows AL·2 in amber and not the red of
    // a clash.
    if (uncovered) {
        state.label = QStringLiteral("AL!");
        state.colour = kResourceRed;
    } else if (onLeave && n == 0) {
        state.label = QStringLiteral("AL");
        state.colour = kResourceAmber;
    } else if (onLeave) {
        state.label = QStringLiteral("AL·") + QString::number(n);
        state.colour = kResourceAmber;
    } else if (n == 0) {
        state.label = QStringLiteral("0");
        state.colour = kResourceGrey;
    } else if (week.role == ResourceRole::SiteManager && week.hasDateClash()) {
        // Overlap turns the cell red for site managers alone; in other roles 2 projects on one day
        // stay purple.
        state.label = QString::number(n);
        state.colour = kResourceRed;
    } else if (n == 1) {
        state.label = QStringLiteral("1");
        state.colour = kResourceGreen;
    } else {
        state.label = QString::number(n);
        state.colour = kResourcePurple;
    }
    state.pointSize = onLeave && n >= 1 ? 11 : 14;
    state.fillOpacity = n >= 1 ? 0.16 : 0.05;
    state.borderOpacity = n >= 1 ? 0.65 : 0.18;
    state.tappable = n >= 1;
    return state;
}

QString resourceCellToolTip(const ResourceWeekLoad& week) {
    const qsizetype n = week.projects.size();
    QStringList lines;
    if (!week.leave.isEmpty()) {
        for (const team_sheet::ResourceLeavePeriod& leave : week.leave) {
            QString line = QStringLiteral("Annual leave ") + leave.startDate.toString(kShortDay) + QStringLiteral("–") +
                           leave.endDate.toString(kShortDay);
            if (hasCoverPerson(leave)) {
                line += QStringLiteral(" • Cover: ") + leave.coverPersonName->trimmed();
            }
            lines.append(line);
        }
        if (n >= 1) {
            lines.append(QString::number(n) + QStringLiteral(" allocated ") + projectsWord(n) + QStringLiteral(" in this week"));
        }
    } else if (n >= 1) {
        for (const MasterProgrammeProjectRow& row : week.projects) {
            lines.append(row.project().projectName + QStringLiteral(" (") + row.startDate().toString(kShortDay) + QStringLiteral("–") +
                         row.endDate().toString(kShortDay) + QStringLiteral(")"));
        }
        lines.append(QStringLiteral("Click to view details"));
    } else {
        lines.append(QStringLiteral("No projects this week"));
    }
    return lines.join(QLatin1Char('\n'));
}

// Takes the highest week and not a sum: weeks with 1, 3 and 2 concurrent projects give 3. A person
// without weeks gives 0.
int resourcePeak(const ResourcePersonLoad& person) {
    int peak = 0;
    for (const ResourceWeekLoad& week : person.weeks) {
        peak = std::max(peak, week.maxConcurrentProjects());
    }
    return peak;
}

QString resourcePeakLine(const ResourcePersonLoad& person) {
    const int peak = resourcePeak(person);
    if (peak == 0) {
        return QStringLiteral("Available • no projects allocated");
    }
    return QStringLiteral("Peak ") + QString::number(peak) + QStringLiteral(" concurrent ") + projectsWord(peak);
}

// Adds 1 for each person and week that clashes, so two people clashing in the same week count 2,
// and one person clashing in three weeks counts 3. No role is checked, so the loads passed in must
// be site managers' for the badge text to hold.
int resourceClashCount(const QList<ResourcePersonLoad>& people) {
    int count = 0;
    for (const ResourcePersonLoad& person : people) {
        for (const ResourceWeekLoad& week : person.weeks) {
            count += week.hasDateClash();
        }
    }
    return count;
}

QString resourceClashBadgeText(int count) {
    if (count <= 0) {
        return QStringLiteral("No Site Manager clashes");
    }
    return QString::number(count) + QStringLiteral(" Site Manager week ") +
           (count == 1 ? QStringLiteral("clash") : QStringLiteral("clashes"));
}

QString resourceRoleSegmentText(ResourceRole role) {
    return role == ResourceRole::AllocatedManager ? QStringLiteral("Managers") : resourceRoleLabel(role);
}

std::optional<ProjectStaffRole> staffRoleOfResourceRole(ResourceRole role) {
    switch (role) {
    case ResourceRole::AllocatedManager:
        return std::nullopt;
    case ResourceRole::ProjectManager:
        return ProjectStaffRole::ProjectManager;
    case ResourceRole::QuantitySurveyor:
        return ProjectStaffRole::QuantitySurveyor;
    case ResourceRole::SiteManager:
        return ProjectStaffRole::SiteManager;
    }
    return std::nullopt;
}

std::pair<QString, quint32> resourceWeekStatus(const ResourceWeekLoad& week) {
    // This is the busiest day's count, which can be lower than the week's number of projects: of 3
    // projects with 2 sharing a day, the clash text says 2.
    const int concurrent = week.maxConcurrentProjects();
    if (week.role == ResourceRole::SiteManager && week.hasDateClash()) {
        return {QStringLiteral("Date clash: ") + QString::number(concurrent) + QStringLiteral(" projects overlap on at least one day."),
                kResourceRed};
    }
    if (week.projects.size() <= 1) {
        return {QStringLiteral("One project is allocated during this week."), kResourceGreen};
    }
    return {QString::number(week.projects.size()) + QStringLiteral(" short projects are in this week, but their dates do not overlap."),
            kResourceGreen};
}

// Cuts the row's dates to the week, both ends included. For the week of Monday 8 December, a row
// from 10 December to 20 January gives 10 to 14 December. The row must touch the week, otherwise
// the first date comes after the second.
std::pair<QDate, QDate> presetResourceCoverDates(const MasterProgrammeProjectRow& row, const QDate& weekStart) {
    const QDate sunday = calendar::addDays(weekStart, 6);
    return {std::max(row.startDate(), weekStart), std::min(row.endDate(), sunday)};
}

QList<StaffCandidate> resourceWeekCandidates(const QList<permissions::WorkspaceMember>& members, ProjectStaffRole role,
                                             const QString& person) {
    QList<StaffCandidate> result;
    for (const StaffCandidate& candidate : staffCandidates(members, role)) {
        // Leaves out the placeholder, which stands for nobody, and the given person, whatever the
        // case of the name.
        if (candidate == kTbcStaffCandidate || candidate.name.compare(person.trimmed(), Qt::CaseInsensitive) == 0) {
            continue;
        }
        result.append(candidate);
    }
    return result;
}

// One conflicting row rules the candidate out, and with no rows besides the selected project they
// are available. Leave is not looked at here.
bool resourceCandidateAvailable(const QString& candidate, ProjectStaffRole role, const MasterProgrammeProjectRow& selected,
                                const QList<MasterProgrammeProjectRow>& rows, const QDate& coverStart, const QDate& coverEnd) {
    for (const MasterProgrammeProjectRow& row : rows) {
        if (row.project().id == selected.project().id) {
            continue;
        }
        if (role == ProjectStaffRole::SiteManager) {
            if (resourceRowBelongsToPerson(coverEnd, candidate, ResourceRole::SiteManager, row, coverStart)) {
                return false;
            }
            continue;
        }
        // For the other roles the selected project and this one are compared as a whole;
        // coverStart and coverEnd play no part.
        const std::optional<QString> name = projectStaffName(row.project(), role);
        if (name && name->trimmed().compare(candidate, Qt::CaseInsensitive) == 0 && projectPeriodsOverlap(selected, row)) {
            return false;
        }
    }
    return true;
}

QList<ResourcePlanPdfRow> resourcePlanPdfRows(const QList<ResourcePersonLoad>& people, ResourceRole role) {
    QList<ResourcePlanPdfRow> rows;
    for (const ResourcePersonLoad& person : people) {
        ResourcePlanPdfRow line;
        line.personName = person.name;
        for (const ResourceWeekLoad& week : person.weeks) {
            QList<MasterProgrammeProjectRow> projects = week.projects;
            std::stable_sort(projects.begin(), projects.end(), [](const MasterProgrammeProjectRow& a, const MasterProgrammeProjectRow& b) {
                return a.startDate() < b.startDate();
            });
            const qsizetype count = projects.size();
            const bool onLeave = !week.leave.isEmpty();
            // This repeats the rule in resourceCellState, so a change to one has to be made in the
            // other or the PDF and the screen disagree. Only the wording differs: covered leave
            // with 2 projects prints as AL - 2 where the screen has AL·2.
            const bool uncovered =
                onLeave && count >= 1 &&
                std::any_of(week.leave.cbegin(), week.leave.cend(),
                            [](const team_sheet::ResourceLeavePeriod& p) { return !hasCoverPerson(p); });
            ResourcePlanPdfCell cell;
            if (!onLeave) {
                cell.label = QString::number(count);
            } else if (uncovered) {
                cell.label = QStringLiteral("AL!");
            } else if (count >= 1) {
                cell.label = QStringLiteral("AL - ") + QString::number(count);
            } else {
                cell.label = QStringLiteral("AL");
            }
            for (const MasterProgrammeProjectRow& project : projects) {
                cell.projectNames << project.project().projectName;
            }
            cell.onLeave = onLeave;
            // The clash is kept apart from the label, so a week on leave still carries it here,
            // while the screen cell shows the leave alone.
            cell.hasClash = role == ResourceRole::SiteManager && week.hasDateClash();
            for (const team_sheet::ResourceLeavePeriod& period : week.leave) {
                // hasCoverPerson comes first so that an empty optional is never read. A colleague
                // covering two periods of one week is listed once if the name is spelled alike.
                if (hasCoverPerson(period) && !cell.coverNames.contains(*period.coverPersonName)) {
                    cell.coverNames << *period.coverPersonName;
                }
            }
            line.cells << cell;
        }
        rows << line;
    }
    return rows;
}

QList<SiteManagerCoverGap> directAllocationGaps(const MasterProgrammeProjectRow& row) {
    return uncoveredSiteManagerCoverRanges(row.siteManagerCoverPeriods(), row.endDate(), row.startDate());
}

std::pair<QDate, QDate> directAllocationDates(const MasterProgrammeProjectRow& row, SiteManagerAllocationMode mode) {
    if (mode == SiteManagerAllocationMode::Replace) {
        // Only the first gap is offered, so a later one needs a further allocation. With no gap
        // left, or in another mode, the dates are those of the whole row.
        const QList<SiteManagerCoverGap> gaps = directAllocationGaps(row);
        if (!gaps.isEmpty()) {
            return {gaps.first().start, gaps.first().end};
        }
    }
    return {row.startDate(), row.endDate()};
}

QString directAllocationProjectLabel(const MasterProgrammeProjectRow& row) {
    const QString job = row.project().jobNumber.value_or(QString()).trimmed();
    return job.isEmpty() ? row.project().projectName : row.project().projectName + QStringLiteral(" • ") + job;
}

// Works on a copy of the row's values, so the row passed in stays as it was. start, end and mode
// matter for a site manager only; in the other roles the new name replaces the one held, for the
// whole project.
MasterProgrammeProjectRow directAllocationRow(const MasterProgrammeProjectRow& row, const QString& person, ResourceRole role,
                                              const QDate& start, const QDate& end, SiteManagerAllocationMode mode) {
    MasterProgrammeProjectRow::Values values = row.values();
    switch (role) {
    case ResourceRole::SiteManager: {
        // The cover list changes but project.siteManagerName does not. Membership goes by the
        // periods once a row has some, so the grid finds the person through this period.
        const SiteManagerCoverPeriod period{person, start, end};
        values.siteManagerCoverPeriods = mode == SiteManagerAllocationMode::Replace ? insertSiteManagerCoverPeriod(row, period)
                                                                                    : appendSiteManagerCoverPeriod(row, period);
        break;
    }
    case ResourceRole::AllocatedManager:
        values.allocatedManager = person;
        break;
    case ResourceRole::ProjectManager:
        values.project.projectManagerName = person;
        break;
    case ResourceRole::QuantitySurveyor:
        values.project.quantitySurveyorName = person;
        break;
    }
    return MasterProgrammeProjectRow(values);
}

// Pass the row as it stands after the allocation, since leave is tested against its cover periods
// or dates. For a site manager whose only period is 1 to 10 March, leave without cover from 8 to
// 12 March is returned, and leave starting on 11 March is not.
QList<team_sheet::ResourceLeavePeriod>
directAllocationLeaveWithoutCover(const QString& person, ResourceRole role,
                                  const MasterProgrammeProjectRow& allocated,
                                  const QList<team_sheet::ResourceLeavePeriod>& leave) {
    QList<team_sheet::ResourceLeavePeriod> uncovered;
    if (isTbcPerson(person)) {
        return uncovered;
    }
    const QString roleKey = resourceRoleKey(role);
    for (const team_sheet::ResourceLeavePeriod& period : leave) {
        if (period.roleKey == roleKey && programme::samePersonName(period.personName, person) && !hasCoverPerson(period) &&
            resourceRowBelongsToPerson(period.endDate, person, role, allocated, period.startDate)) {
            uncovered << period;
        }
    }
    return uncovered;
}

// A project counts when the person holds it on at least one day of the range, first and last day
// included. The rows keep their order.
QList<MasterProgrammeProjectRow> annualLeaveAffectedProjects(const QString& person, ResourceRole role,
                                                             const QList<MasterProgrammeProjectRow>& rows, const QDate& start,
                                                             const QDate& end) {
    QList<MasterProgrammeProjectRow> affected;
    for (const MasterProgrammeProjectRow& row : rows) {
        if (resourceRowBelongsToPerson(end, person, role, row, start)) {
            affected << row;
        }
    }
    return affected;
}

// Offers the names free for the whole range: a single day of overlapping leave in this role rules
// a name out, while leave in another role does not. How many projects a person already has is not
// considered.
QStringList annualLeaveCoverNames(const QString& person, ResourceRole role, const QStringList& available,
                                  const QList<team_sheet::ResourceLeavePeriod>& leave, const QDate& start,
                                  const QDate& end) {
    const QString roleKey = resourceRoleKey(role);
    const QString self = person.trimmed();
    QStringList names;
    for (const QString& each : available) {
        const QString name = each.trimmed();
        // Of names that differ only in case, the first one accepted is kept.
        if (name.isEmpty() || name.compare(self, Qt::CaseInsensitive) == 0 || names.contains(name, Qt::CaseInsensitive)) {
            continue;
        }
        const bool away =
            std::any_of(leave.cbegin(), leave.cend(), [&](const team_sheet::ResourceLeavePeriod& period) {
                return period.roleKey == roleKey &&
                       period.personName.trimmed().compare(name, Qt::CaseInsensitive) == 0 &&
                       period.overlaps(start, end);
            });
        if (!away) {
            names << name;
        }
    }
    sortResourcePersonNames(names);
    return names;
}

} // namespace corvane::master_programme
