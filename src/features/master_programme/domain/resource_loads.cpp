/*
 * Builds a grid of people against weeks for one role, and measures how many projects in a cell
 * fall on the same day. resourceLoads prepares the rows with comparison keys, rank and project
 * index, then indexes them by person key while collecting the people, and only then fills the
 * weeks from a person's own rows and those of colleagues they cover. Membership goes through
 * loadsBelongs, which resourceRowBelongsToPerson shares, so a single row test and the grid agree.
 * Day counts are worked out on request from the projects and cover ids a ResourceWeekLoad holds.
 */
#include "features/master_programme/domain/resource_loads.h"
#include "features/programme/domain/person_name_key.h"

#include "core/text/uk_format.h"
#include "core/time/calendar.h"
#include "features/programme/domain/insertion_ordered_set.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <vector>

namespace corvane::master_programme {

namespace {

constexpr int kLoadDaysPerWeek = 7;

QString loadsPersonKey(const QString& name) {
    return programme::personNameKey(name);
}

// The person a row holds in a role as the grid names them.
QString loadsHeldPerson(const MasterProgrammeProjectRow& row, ResourceRole role) {
    const QString held = rowPersonForRole(row, role).value_or(QString()).trimmed();
    return held.isEmpty() ? kUnassignedPersonName : held;
}

struct LoadsCoverName {
    QString key;
    QDate start;
    QDate end;
};

// A row with the forms membership compares, worked out once per call.
struct LoadsPreparedRow {
    // Points into the caller's list, which must outlive the prepared row and stay unchanged
    // meanwhile.
    const MasterProgrammeProjectRow* row = nullptr;
    // Site-manager rows with stored cover belong to the names of their periods alone.
    bool byCover = false;
    QString heldKey;
    std::vector<LoadsCoverName> cover;
    // Position in row order (start date, then project name ignoring case).
    qsizetype rank = 0;
    // The first row of the same project: a week holds each project once.
    size_t projectIndex = 0;
};

LoadsPreparedRow loadsPrepare(const MasterProgrammeProjectRow& row, ResourceRole role) {
    LoadsPreparedRow prepared;
    prepared.row = &row;
    // Stored cover replaces the held name altogether: the site manager named on the project does
    // not get the row unless a period names them too.
    prepared.byCover = role == ResourceRole::SiteManager && !row.siteManagerCoverPeriods().isEmpty();
    if (prepared.byCover) {
        for (const SiteManagerCoverPeriod& period : row.siteManagerCoverPeriods()) {
            prepared.cover.push_back({loadsPersonKey(period.managerName), period.startDate, period.endDate});
        }
    } else {
        prepared.heldKey = loadsPersonKey(loadsHeldPerson(row, role));
    }
    return prepared;
}

// Both ranges include their last day, so a row ending on Monday 8 December still overlaps the week
// that starts that day.
bool loadsOverlaps(const QDate& firstDay, const QDate& lastDay, const QDate& start, const QDate& end) {
    return firstDay <= end && lastDay >= start;
}

// Name and dates must match in the same period. With A covering 1 to 5 March and B covering 6 to
// 10 March, the range 6 to 12 March is B's alone, although A is named on the row.
bool loadsBelongs(const LoadsPreparedRow& prepared, const QString& personKey, const QDate& start, const QDate& end) {
    if (prepared.byCover) {
        return std::any_of(prepared.cover.cbegin(), prepared.cover.cend(), [&](const LoadsCoverName& period) {
            return period.key == personKey && loadsOverlaps(period.start, period.end, start, end);
        });
    }
    return prepared.heldKey == personKey &&
           loadsOverlaps(prepared.row->startDate(), prepared.row->endDate(), start, end);
}

// Row order over the given rows: start date, then project name ignoring case, ties as given.
void loadsRankRows(std::vector<LoadsPreparedRow>& prepared) {
    // Positions are sorted while the rows stay as given, so a project's first row is still the
    // first one passed in. The last loop inverts the result: an order of 2, 0, 1 gives row 2 rank
    // 0, row 0 rank 1 and row 1 rank 2.
    std::vector<qsizetype> order(prepared.size());
    std::vector<QString> names(prepared.size());
    for (size_t i = 0; i < prepared.size(); ++i) {
        order[i] = static_cast<qsizetype>(i);
        names[i] = prepared[i].row->project().projectName.toLower();
    }
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        const QDate& left = prepared[static_cast<size_t>(a)].row->startDate();
        const QDate& right = prepared[static_cast<size_t>(b)].row->startDate();
        if (left != right) {
            return left < right;
        }
        return names[static_cast<size_t>(a)] < names[static_cast<size_t>(b)];
    });
    for (size_t position = 0; position < order.size(); ++position) {
        prepared[static_cast<size_t>(order[position])].rank = static_cast<qsizetype>(position);
    }
}

// A leave period this grid's role uses, with its names' forms.
struct LoadsLeave {
    const team_sheet::ResourceLeavePeriod* period = nullptr;
    QString personKey;
    QString coverKey; // empty without a cover person
};

} // namespace

bool isTbcPerson(const QString& name) {
    return name.trimmed().compare(QLatin1String("tbc"), Qt::CaseInsensitive) == 0;
}

bool ResourceWeekLoad::hasDateClash() const {
    return !isTbcPerson(person) && maxConcurrentProjects() > 1;
}

// Counts the active projects on each of the seven days and returns the highest count. One project
// on Monday and Tuesday and another on Thursday and Friday give 1; if the second starts on
// Tuesday, they give 2.
int ResourceWeekLoad::maxConcurrentProjects() const {
    if (projects.isEmpty()) {
        return 0;
    }
    const QString personKey = loadsPersonKey(person);
    std::array<QDate, kLoadDaysPerWeek> days;
    for (int day = 0; day < kLoadDaysPerWeek; ++day) {
        days[static_cast<size_t>(day)] = calendar::addDays(weekStart, day);
    }
    std::array<int, kLoadDaysPerWeek> counts{};
    for (const MasterProgrammeProjectRow& project : projects) {
        // A project held as cover is excluded because its periods need not name this person;
        // matched by name, it could count on no day at all. It counts on the row's own dates
        // instead.
        const bool byOwnCover = role == ResourceRole::SiteManager &&
                                !coveredProjectIds.contains(project.project().id) &&
                                !project.siteManagerCoverPeriods().isEmpty();
        std::vector<const SiteManagerCoverPeriod*> ownPeriods;
        if (byOwnCover) {
            for (const SiteManagerCoverPeriod& period : project.siteManagerCoverPeriods()) {
                if (loadsPersonKey(period.managerName) == personKey) {
                    ownPeriods.push_back(&period);
                }
            }
        }
        for (size_t day = 0; day < days.size(); ++day) {
            const QDate& date = days[day];
            // A project adds at most 1 to a day, even when two of the person's periods on it
            // overlap there.
            const bool active =
                byOwnCover ? std::any_of(ownPeriods.cbegin(), ownPeriods.cend(),
                                         [&date](const SiteManagerCoverPeriod* period) { return period->covers(date); })
                           : project.startDate() <= date && project.endDate() >= date;
            counts[day] += active ? 1 : 0;
        }
    }
    return *std::max_element(counts.cbegin(), counts.cend());
}

QList<QDate> resourceWeeks(const QDate& date) {
    QList<QDate> weeks;
    const QDate first = calendar::mondayOf(date);
    for (int week = 0; week < kResourcePlanWeeks; ++week) {
        weeks.append(calendar::addWeeks(first, week));
    }
    return weeks;
}

QString resourceWeekWindowLabel(const QDate& firstWeek) {
    // The first day counts, hence the minus 1: 12 × 7 − 1 is 83 days on. The year follows the last
    // day only, so a window from 15 December 2025 reads 15 Dec – 08 Mar 2026.
    const QDate lastDay = calendar::addDays(firstWeek, kResourcePlanWeeks * kLoadDaysPerWeek - 1);
    return text::formatDate(firstWeek, QStringLiteral("dd MMM")) + QStringLiteral(" – ") +
           text::formatDate(lastDay, QStringLiteral("dd MMM yyyy"));
}

// end comes before start in the parameters. Both are dates, so swapped arguments still compile and
// make the overlap test wrong.
bool resourceRowBelongsToPerson(const QDate& end, const QString& person, ResourceRole role,
                                const MasterProgrammeProjectRow& row, const QDate& start) {
    return loadsBelongs(loadsPrepare(row, role), loadsPersonKey(person), start, end);
}

QList<ResourcePersonLoad> resourceLoads(const QList<MasterProgrammeProjectRow>& rows,
                                        const QList<QDate>& weeks, ResourceRole role,
                                        const QStringList& extraNames,
                                        const QList<team_sheet::ResourceLeavePeriod>& leavePeriods) {
    const QString roleKey = resourceRoleKey(role);

    std::vector<LoadsPreparedRow> prepared;
    prepared.reserve(static_cast<size_t>(rows.size()));
    for (const MasterProgrammeProjectRow& row : rows) {
        prepared.push_back(loadsPrepare(row, role));
    }
    loadsRankRows(prepared);
    QHash<QString, size_t> firstRowOfProject;
    for (size_t i = 0; i < prepared.size(); ++i) {
        const QString& id = prepared[i].row->project().id;
        const auto first = firstRowOfProject.constFind(id);
        // Rows with the same project id share the index of the first such row, which is their slot
        // in projectTaken below. Ids A, B, A give the indexes 0, 1, 0.
        prepared[i].projectIndex = first == firstRowOfProject.cend() ? i : *first;
        if (first == firstRowOfProject.cend()) {
            firstRowOfProject.insert(id, i);
        }
    }

    // Each person's candidate rows, so a week looks only at rows that can be theirs.
    QHash<QString, std::vector<size_t>> rowsOfPerson;
    programme::InsertionOrderedSet<QString> people;
    for (const QString& name : extraNames) {
        const QString trimmed = name.trimmed();
        if (!trimmed.isEmpty()) {
            people.insert(trimmed);
        }
    }
    for (size_t i = 0; i < prepared.size(); ++i) {
        const LoadsPreparedRow& row = prepared[i];
        if (row.byCover) {
            for (const SiteManagerCoverPeriod& period : row.row->siteManagerCoverPeriods()) {
                const QString name = period.managerName.trimmed();
                if (!name.isEmpty()) {
                    people.insert(name);
                }
            }
            // The set gives a person with several periods on this row one candidate entry for it.
            // Its unspecified order does no harm, since each key has its own list.
            QSet<QString> keys;
            for (const LoadsCoverName& period : row.cover) {
                keys.insert(period.key);
            }
            for (const QString& key : keys) {
                rowsOfPerson[key].push_back(i);
            }
        } else {
            people.insert(loadsHeldPerson(*row.row, role));
            rowsOfPerson[row.heldKey].push_back(i);
        }
    }

    std::vector<LoadsLeave> leave;
    for (const team_sheet::ResourceLeavePeriod& period : leavePeriods) {
        if (period.roleKey == roleKey) {
            leave.push_back({&period, loadsPersonKey(period.personName),
                             loadsPersonKey(period.coverPersonName.value_or(QString()))});
        }
    }

    const std::vector<size_t> noRows;
    // Looks up with constFind because the reference in ownRows is held while colleagues' keys are
    // looked up; operator[] could insert a key, rehash and leave that reference dangling.
    auto candidateRows = [&](const QString& key) -> const std::vector<size_t>& {
        const auto found = rowsOfPerson.constFind(key);
        return found == rowsOfPerson.cend() ? noRows : *found;
    };

    // Reused by every week: the chosen rows, and which projects they hold (cleared after each week).
    std::vector<size_t> chosen;
    std::vector<char> projectTaken(prepared.size(), 0);
    QList<ResourcePersonLoad> loads;
    loads.reserve(people.size());
    for (const QString& person : people) {
        const QString personKey = loadsPersonKey(person);
        const std::vector<size_t>& ownRows = candidateRows(personKey);
        ResourcePersonLoad load;
        load.name = person;
        load.weeks.reserve(weeks.size());
        for (const QDate& weekStart : weeks) {
            const QDate weekEnd = calendar::addDays(weekStart, kLoadDaysPerWeek - 1);
            ResourceWeekLoad week;
            week.weekStart = weekStart;
            week.role = role;
            week.person = person;

            chosen.clear();
            // The first row chosen for a project is the one shown. Own rows are offered before
            // covered ones, so the person's own row wins when both exist.
            auto choose = [&](size_t index) {
                char& taken = projectTaken[prepared[index].projectIndex];
                if (!taken) {
                    taken = 1;
                    chosen.push_back(index);
                }
            };
            for (const size_t index : ownRows) {
                if (loadsBelongs(prepared[index], personKey, weekStart, weekEnd)) {
                    choose(index);
                }
            }
            for (const LoadsLeave& away : leave) {
                const team_sheet::ResourceLeavePeriod& period = *away.period;
                // Leave is noted beside the projects and removes none of them, so a week can hold
                // both.
                if (away.personKey == personKey && !isTbcPerson(person) && period.overlaps(weekStart, weekEnd)) {
                    week.leave.append(period);
                }
                if (away.coverKey.isEmpty() || away.coverKey != personKey || !period.overlaps(weekStart, weekEnd)) {
                    continue;
                }
                // Cover counts only for leave days inside this week. With leave from Wednesday to
                // Friday, a colleague's project that ended on Tuesday is not taken over, though it
                // ran in the same week.
                const QDate from = std::max(weekStart, period.startDate);
                const QDate to = std::min(weekEnd, period.endDate);
                for (const size_t index : candidateRows(away.personKey)) {
                    if (loadsBelongs(prepared[index], away.personKey, from, to)) {
                        choose(index);
                        week.coveredProjectIds.insert(prepared[index].row->project().id);
                    }
                }
            }
            // Own rows come before covered ones in chosen, so the ranks bring them into one order.
            // Ranks are unique, so an unstable sort is enough.
            std::sort(chosen.begin(), chosen.end(),
                      [&prepared](size_t a, size_t b) { return prepared[a].rank < prepared[b].rank; });
            week.projects.reserve(static_cast<qsizetype>(chosen.size()));
            for (const size_t index : chosen) {
                week.projects.append(*prepared[index].row);
                // Resets only the slots used this week. Left set, they would keep these projects
                // out of the person's next week and out of the weeks of the people after them.
                projectTaken[prepared[index].projectIndex] = 0;
            }
            load.weeks.append(week);
        }
        loads.append(load);
    }
    std::stable_sort(loads.begin(), loads.end(), [](const ResourcePersonLoad& a, const ResourcePersonLoad& b) {
        return resourcePersonNameComparator(a.name, b.name) < 0;
    });
    return loads;
}

} // namespace corvane::master_programme
