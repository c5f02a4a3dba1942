#pragma once

#include "features/team_sheet/domain/team_sheet_assignment.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <map>
#include <optional>
#include <set>
#include <utility>

namespace corvane::projects {
struct Project;
}
namespace corvane::permissions {
struct WorkspaceMember;
}

// Who the team plan puts on a project week by week, with the numbers and addresses to reach
// them, and the labour allowance figures the site app sets beside the person-days.
namespace corvane::mobile {

// The Monday of the date's week, on calendar fields (no 24 h steps).
QDate mobileMondayOf(const QDate& date);
// "yyyy-MM-dd" of the date's Monday.
QString mobileWeekKey(const QDate& date);

// The text before the first "|", trimmed and lower-cased.
QString mobileContactKey(const QString& name);

struct MobileWorkforceData {
    QList<team_sheet::TeamSheetAssignment> assignments;
    QList<team_sheet::TeamSheetOperative> operatives;
    QHash<QString, QString> phoneByName;
    QHash<QString, QString> emailByName;
    bool operator==(const MobileWorkforceData&) const = default;
};

// One entry of the directory: a blank key is skipped, blank values never remove earlier ones.
void addMobileContact(MobileWorkforceData& data, const QString& name, const std::optional<QString>& phone,
                      const std::optional<QString>& email);
// The project's site manager, then the team plan's operatives, then the members.
void addMobileContacts(MobileWorkforceData& data, const projects::Project& project,
                       const QList<team_sheet::TeamSheetOperative>& operatives,
                       const QList<permissions::WorkspaceMember>& members);

// A placeholder for labour still to be sourced rather than a named person.
bool isMobileUnfilledAgencyRequirement(const team_sheet::TeamSheetAssignment& assignment);

struct MobileTeamMember {
    team_sheet::TeamSheetAssignment assignment;
    std::optional<QString> phone;
    std::optional<QString> email;
    bool isAgency = false;
    bool phoneIsAgencyContact = false;
    bool emailIsAgencyContact = false;
    bool operator==(const MobileTeamMember&) const = default;
};

// Week keys in order of first appearance, each with its sorted members.
using MobileTeamWeeks = std::vector<std::pair<QString, QList<MobileTeamMember>>>;

MobileTeamWeeks mobileTeamWeeks(const MobileWorkforceData& data, const QString& projectId);
// The members of a week key; empty when the key is not there.
QList<MobileTeamMember> mobileTeamWeek(const MobileTeamWeeks& weeks, const QString& key);
// Every listed assignment of every week, in week order.
QList<team_sheet::TeamSheetAssignment> mobileListedAssignments(const MobileTeamWeeks& weeks);

// The first letters of the first two words, upper-cased.
QString mobileInitials(const QString& name);
// "M", "T", "W", "T", "F", "S", "S" for 1 to 7, else "–".
QString mobileDayChipLabel(int day);
// Digits, "+", "*", "#", "," and ";" only.
QString mobileDialString(const QString& phone);

// The allowance figures of one trade as the site app shows them for the week of `asOf` and the
// week after.
struct MobileLabourAllowance {
    bool hasPlannedAllowance = false;
    int thisWeekAllocated = 0;
    int thisWeekAllowed = 0;
    std::set<int> thisWeekDays;
    int nextWeekAllocated = 0;
    int nextWeekAllowed = 0;
    std::set<int> nextWeekDays;
    int allowanceToDate = 0;
    int allocatedToDate = 0;
    int totalAllowance = 0;
    int projectedDays = 0;
    bool operator==(const MobileLabourAllowance&) const = default;
};

// "None", "Mon–Fri" with " + Sat" / " + Sun", or the days named and joined by ", ".
QString mobileBudgetDaysText(const std::set<int>& days);
// "On allowance", or "<n> days remaining" / "<n> days over".
QString mobileBalanceText(int days);

} // namespace corvane::mobile
