#pragma once

#include "core/json/json.h"

#include <QDate>
#include <QLatin1StringView>
#include <QList>
#include <QString>

#include <optional>
#include <set>

// The records of the team plan document: who works on which project on which days of a week, the
// site resources kept only on the team plan, and the standard shift hours. The labour model, the
// site app and the team plan page all read the stored JSON through these functions, so the shapes,
// defaults and reading rules here are a shared format.
namespace corvane::team_sheet {

// Operative ids of site-manager rows: this prefix, the project id, ":" and a name slug.
inline constexpr QLatin1StringView kSiteManagerScheduleIdPrefix{"site-manager-schedule:"};
// Pseudo-project of a person's training days; its comments carry the person's note for the week.
inline constexpr QLatin1StringView kTeamSheetTrainingProjectId{"corvane-team-sheet-training"};
// Pseudo-project of an older form of sick days; still read, never created.
inline constexpr QLatin1StringView kTeamSheetSickLeaveProjectId{"corvane-team-sheet-sick-leave"};
// Ids of site resources created on the team plan: this prefix and the microseconds since the epoch.
inline constexpr QLatin1StringView kTeamSheetOperativeIdPrefix{"corvane-team-sheet-operative-"};

inline constexpr QLatin1StringView kTeamSheetDefaultJobDescription{"Site Operative"};

// Day numbers of a week: 1 is the week-commencing date, 7 the sixth day after it.
using TeamSheetDays = std::set<int>;

// "yyyy-MM-dd" of the date itself; callers pass the week-commencing date (it is not moved to a
// Monday). Two assignments share a week when their week starts give the same key.
QString teamSheetWeekKey(const QDate& date);

// One person on one project for some days of one week. Night days are always a subset of the
// days, whatever the constructor or copyWith() is given.
class TeamSheetAssignment {
public:
    struct Values {
        QDate weekStart;
        QString projectId;
        QString operativeId;
        QString operativeName;
        QString jobDescription;
        TeamSheetDays days;
        QString shift = QStringLiteral("day"); // "day", "night", "training" or "sickLeave"
        TeamSheetDays nightDays;
        QString workingHours;
        QString comments;

        bool operator==(const Values&) const = default;
    };
    // Only what a copy may change; the week, project and person stay.
    struct Changes {
        std::optional<TeamSheetDays> days;
        std::optional<QString> shift;
        std::optional<TeamSheetDays> nightDays;
        std::optional<QString> workingHours;
        std::optional<QString> comments;
    };

    TeamSheetAssignment() = default;
    explicit TeamSheetAssignment(Values values);

    const QDate& weekStart() const { return m_values.weekStart; }
    const QString& projectId() const { return m_values.projectId; }
    const QString& operativeId() const { return m_values.operativeId; }
    const QString& operativeName() const { return m_values.operativeName; }
    const QString& jobDescription() const { return m_values.jobDescription; }
    const TeamSheetDays& days() const { return m_values.days; }
    const QString& shift() const { return m_values.shift; }
    const TeamSheetDays& nightDays() const { return m_values.nightDays; }
    const QString& workingHours() const { return m_values.workingHours; }
    const QString& comments() const { return m_values.comments; }

    bool isSiteManagerScheduleRow() const;

    TeamSheetAssignment copyWith(const Changes& changes) const;

    // None for a record the reading rules reject.
    static std::optional<TeamSheetAssignment> fromJson(const Json& value);
    Json toJson() const;

    bool operator==(const TeamSheetAssignment&) const = default;

private:
    Values m_values;
};

// A site resource that is not a workspace member: an operative without a login, a site manager
// kept only on the team plan, or agency labour.
struct TeamSheetOperative {
    QString id;
    QString name;
    QString jobDescription;
    QString homeLocation;
    QString resourceType = QStringLiteral("site_operative"); // or "site_manager", "agency_labour"
    std::optional<QString> contactPhone;
    std::optional<QString> contactEmail;
    std::optional<QString> agencyName;
    std::optional<QString> agencyContactName;
    std::optional<QString> agencyPhone;
    std::optional<QString> agencyEmail;

    bool isSiteManager() const;
    bool isAgencyLabour() const;
    // Agency labour counts as a site operative too.
    bool isSiteOperative() const;

    // None for a record the reading rules reject.
    static std::optional<TeamSheetOperative> fromJson(const Json& value);
    Json toJson() const;

    bool operator==(const TeamSheetOperative&) const = default;
};

// Standard shift hours, each "HH:mm-HH:mm".
struct TeamSheetHoursSettings {
    QString dayHours = QStringLiteral("07:00-19:00");
    QString nightHours = QStringLiteral("19:00-07:00");

    // Never fails: a missing or blank value, or a value that is no object, gives the defaults.
    static TeamSheetHoursSettings fromJson(const Json& value);
    Json toJson() const;

    bool operator==(const TeamSheetHoursSettings&) const = default;
};

// The whole team plan document of a workspace.
struct TeamSheetWorkspaceState {
    QList<TeamSheetAssignment> assignments; // every week, in stored order
    QList<TeamSheetOperative> operatives;
    TeamSheetHoursSettings hours;

    // No assignments, no operatives, the default hours: the state without an active workspace.
    static TeamSheetWorkspaceState empty() { return {}; }

    bool operator==(const TeamSheetWorkspaceState&) const = default;
};

// List readers: a value that is no array gives an empty list; elements that are no objects and
// rejected records are skipped; the survivors keep their order.
QList<TeamSheetAssignment> teamSheetAssignmentsFromJson(const Json& value);
QList<TeamSheetOperative> teamSheetOperativesFromJson(const Json& value);
Json teamSheetAssignmentsToJson(const QList<TeamSheetAssignment>& assignments);
Json teamSheetOperativesToJson(const QList<TeamSheetOperative>& operatives);

} // namespace corvane::team_sheet
