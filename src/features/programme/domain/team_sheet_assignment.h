#pragma once

// The team plan's records: who works on which project on which days of a week, the site
// resources that are not workspace members, and the standard shift hours. Values: every reader
// gets its own copy.

#include <QDate>
#include <QString>

#include <optional>
#include <set>
#include <vector>

namespace corvane::programme {

// One person on one project for some days of one week.
struct TeamSheetAssignment {
    // The week-commencing date (the team plan stores a Monday).
    QDate weekStart;
    QString projectId;
    QString operativeId;
    QString operativeName;
    QString jobDescription;
    // 1 is weekStart itself, 2 the next day, ... 7.
    std::set<int> days;
    // "day", "night", "training" or "sickLeave".
    QString shift = QStringLiteral("day");
    // The days of `days` worked as a night shift.
    std::set<int> nightDays;
    // Hours of this allocation when they differ from the standard hours, as typed.
    QString workingHours;
    QString comments;
};

// A site resource kept on the team plan only: an operative without a login, a site manager or
// agency labour.
struct TeamSheetOperative {
    QString id;
    QString name;
    QString jobDescription;
    QString homeLocation;
    // "site_operative", "site_manager" or "agency_labour".
    QString resourceType = QStringLiteral("site_operative");
    std::optional<QString> contactPhone;
    std::optional<QString> contactEmail;
    std::optional<QString> agencyName;
    std::optional<QString> agencyContactName;
    std::optional<QString> agencyPhone;
    std::optional<QString> agencyEmail;
};

// The standard shift hours, "HH:mm-HH:mm".
struct TeamSheetHoursSettings {
    QString dayHours = QStringLiteral("07:00-19:00");
    QString nightHours = QStringLiteral("19:00-07:00");
};

// A workspace's whole team plan; the empty state has no assignments, no operatives and the
// standard hours.
struct TeamSheetWorkspaceState {
    std::vector<TeamSheetAssignment> assignments;
    std::vector<TeamSheetOperative> operatives;
    TeamSheetHoursSettings hours;
};

// The date part of the date as "yyyy-MM-dd"; not moved to a Monday (callers pass the
// week-commencing date), so two assignments share a week when their keys are equal.
QString teamSheetWeekKey(const QDate& date);

} // namespace corvane::programme
