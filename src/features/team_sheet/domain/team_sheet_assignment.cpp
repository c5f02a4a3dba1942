/*
 * Reads and writes the team plan's stored records and keeps their day sets consistent. Readers go
 * field by field through the JSON helpers, replace some unusable values with defaults and return
 * nothing when an essential one is missing; the list readers then skip those records. Assignments
 * with values are built through one constructor, which cuts the night days down to the planned
 * days, so reading and copying both end there. Writers emit every key, with empty day sets as
 * arrays and absent contact details as null.
 */
#include "features/team_sheet/domain/team_sheet_assignment.h"

#include "core/text/number_text.h"
#include "core/time/calendar.h"

#include <algorithm>
#include <iterator>

namespace corvane::team_sheet {

namespace {

// Keeps the days found in both sets, for example {2, 3, 6} within {1, 2, 3} gives {2, 3}.
// std::set_intersection needs both inputs in the same sorted order, which std::set provides.
TeamSheetDays teamSheetDaysWithin(const TeamSheetDays& days, const TeamSheetDays& allowed) {
    TeamSheetDays kept;
    std::set_intersection(days.begin(), days.end(), allowed.begin(), allowed.end(),
                          std::inserter(kept, kept.end()));
    return kept;
}

// Each element's JSON text as a whole number 1 to 7: the number 2.0 (text "2.0") does not count,
// the text "2" does; anything else is dropped.
TeamSheetDays teamSheetDaysFromJson(const Json& array) {
    // The set sorts the days and drops repeats, so [5, "2", 2, 9] becomes {2, 5}.
    TeamSheetDays days;
    for (const Json& element : array) {
        const std::optional<QString> elementText = json::text(element);
        if (!elementText) {
            continue;
        }
        const std::optional<qint64> day = text::parseWholeNumber(*elementText);
        if (day && *day >= 1 && *day <= 7) {
            days.insert(static_cast<int>(*day));
        }
    }
    return days;
}

Json teamSheetDaysToJson(const TeamSheetDays& days) {
    // Starting from an array keeps an empty set as [], which matters because
    // TeamSheetAssignment::fromJson rejects a record whose days are not an array.
    Json array = Json::array();
    for (int day : days) {
        array.push_back(day);
    }
    return array;
}

// Falls back to "day" for a missing, non-string or unknown shift, so a bad shift never costs the
// record. The match is exact: "Night" also reads as "day".
QString teamSheetShiftFromJson(const Json& value) {
    if (value.is_string()) {
        const QString shift = QString::fromStdString(value.get_ref<const std::string&>());
        if (shift == QLatin1String("night") || shift == QLatin1String("training") ||
            shift == QLatin1String("sickLeave")) {
            return shift;
        }
    }
    return QStringLiteral("day");
}

// Writes an absent value as an explicit null, so the key is still present in the stored object.
Json teamSheetOptionalText(const std::optional<QString>& value) {
    return value ? json::fromText(*value) : Json(nullptr);
}

} // namespace

QString teamSheetWeekKey(const QDate& date) { return calendar::isoDate(date); }

TeamSheetAssignment::TeamSheetAssignment(Values values) : m_values(std::move(values)) {
    // assignmentPatternLabel() compares only the sizes of the two sets and relies on this cut.
    // Without it, days {1, 2} with nights {6, 7} would be labelled as all nights.
    m_values.nightDays = teamSheetDaysWithin(m_values.nightDays, m_values.days);
}

// Decided by the id alone, so a copy made with copyWith(), which cannot change the id, keeps its
// kind.
bool TeamSheetAssignment::isSiteManagerScheduleRow() const {
    return m_values.operativeId.startsWith(kSiteManagerScheduleIdPrefix);
}

// An unset change keeps the current value, while a set but empty one clears it. The copy goes
// through the constructor again: reducing days {1, 2, 3} to {1, 2} also drops a night on day 3
// without the caller asking. The shift text is not adjusted to match.
TeamSheetAssignment TeamSheetAssignment::copyWith(const Changes& changes) const {
    Values values = m_values;
    if (changes.days) {
        values.days = *changes.days;
    }
    if (changes.shift) {
        values.shift = *changes.shift;
    }
    if (changes.nightDays) {
        values.nightDays = *changes.nightDays;
    }
    if (changes.workingHours) {
        values.workingHours = *changes.workingHours;
    }
    if (changes.comments) {
        values.comments = *changes.comments;
    }
    return TeamSheetAssignment(std::move(values));
}

std::optional<TeamSheetAssignment> TeamSheetAssignment::fromJson(const Json& value) {
    if (!value.is_object()) {
        return std::nullopt;
    }
    Values values;
    values.weekStart = calendar::parseIsoDate(json::text(json::member(value, "weekStart")).value_or(QString()));
    // The week start has no default, because a record without a readable one could not be placed
    // in any week.
    if (!values.weekStart.isValid()) {
        return std::nullopt;
    }
    values.projectId = json::textOr(json::member(value, "projectId"));
    values.operativeId = json::textOr(json::member(value, "operativeId"));
    values.operativeName = json::textOr(json::member(value, "operativeName"));
    if (values.projectId.isEmpty() || values.operativeId.isEmpty() || values.operativeName.isEmpty()) {
        return std::nullopt;
    }
    values.jobDescription = json::textOr(json::member(value, "jobDescription"), kTeamSheetDefaultJobDescription);
    const Json& daysJson = json::member(value, "days");
    // A missing or non-array value rejects the record at once. An array with no usable day, such
    // as [] or [0, 8], gives an empty set instead and is judged by the check further down.
    if (!daysJson.is_array()) {
        return std::nullopt;
    }
    values.days = teamSheetDaysFromJson(daysJson);
    values.shift = teamSheetShiftFromJson(json::member(value, "shift"));
    // A stored array always wins; only an older record without one is read from its shift.
    const Json& nightDaysJson = json::member(value, "nightDays");
    // With shift "night" and days [1, 2], a record lacking this array gets nights {1, 2}, while
    // one storing [] gets none.
    if (nightDaysJson.is_array()) {
        values.nightDays = teamSheetDaysFromJson(nightDaysJson);
    } else if (values.shift == QLatin1String("night")) {
        values.nightDays = values.days;
    }
    values.workingHours = json::textOr(json::member(value, "workingHours"));
    values.comments = json::textOr(json::member(value, "comments"));
    // A record without days survives only as a site-manager row or as the carrier of a note.
    if (values.days.empty() && !values.operativeId.startsWith(kSiteManagerScheduleIdPrefix) &&
        values.comments.isEmpty()) {
        return std::nullopt;
    }
    // The constructor still cuts the night days here, so stored days [3] with nights [3, 4] come
    // out with night 3 only.
    return TeamSheetAssignment(std::move(values));
}

Json TeamSheetAssignment::toJson() const {
    Json out = Json::object();
    out["weekStart"] = json::fromText(calendar::isoDate(m_values.weekStart));
    out["projectId"] = json::fromText(m_values.projectId.trimmed());
    out["operativeId"] = json::fromText(m_values.operativeId.trimmed());
    out["operativeName"] = json::fromText(m_values.operativeName.trimmed());
    out["jobDescription"] = json::fromText(m_values.jobDescription.trimmed());
    out["days"] = teamSheetDaysToJson(m_values.days);
    out["shift"] = json::fromText(m_values.shift);
    // Always written as an array, even when empty, so reading the record back never falls into the
    // branch that infers nights from the shift.
    out["nightDays"] = teamSheetDaysToJson(teamSheetDaysWithin(m_values.nightDays, m_values.days));
    out["workingHours"] = json::fromText(m_values.workingHours.trimmed());
    out["comments"] = json::fromText(m_values.comments.trimmed());
    return out;
}

bool TeamSheetOperative::isSiteManager() const { return resourceType == QLatin1String("site_manager"); }

bool TeamSheetOperative::isAgencyLabour() const { return resourceType == QLatin1String("agency_labour"); }

// Defined as the opposite of a site manager, so any other resource type counts, including an
// unknown text assigned directly to the field.
bool TeamSheetOperative::isSiteOperative() const { return !isSiteManager(); }

std::optional<TeamSheetOperative> TeamSheetOperative::fromJson(const Json& value) {
    if (!value.is_object()) {
        return std::nullopt;
    }
    TeamSheetOperative operative;
    operative.id = json::textOr(json::member(value, "id"));
    operative.name = json::textOr(json::member(value, "name"));
    operative.jobDescription = json::textOr(json::member(value, "jobDescription"));
    // The job description is required here, unlike in an assignment, where a missing one is
    // replaced by the default text.
    if (operative.id.isEmpty() || operative.name.isEmpty() || operative.jobDescription.isEmpty()) {
        return std::nullopt;
    }
    operative.homeLocation = json::textOr(json::member(value, "homeLocation"));
    // Matched exactly after trimming: "Site_Manager" is an ordinary site operative.
    const QString type = json::textOr(json::member(value, "resourceType"));
    // Any other type leaves the member's initial "site_operative" in place, so an unknown type
    // does not reject the record.
    if (type == QLatin1String("site_manager") || type == QLatin1String("agency_labour")) {
        operative.resourceType = type;
    }
    operative.contactPhone = json::trimmedText(json::member(value, "contactPhone"));
    operative.contactEmail = json::trimmedText(json::member(value, "contactEmail"));
    operative.agencyName = json::trimmedText(json::member(value, "agencyName"));
    operative.agencyContactName = json::trimmedText(json::member(value, "agencyContactName"));
    operative.agencyPhone = json::trimmedText(json::member(value, "agencyPhone"));
    operative.agencyEmail = json::trimmedText(json::member(value, "agencyEmail"));
    return operative;
}

Json TeamSheetOperative::toJson() const {
    Json out = Json::object();
    out["id"] = json::fromText(id);
    out["name"] = json::fromText(name);
    out["jobDescription"] = json::fromText(jobDescription);
    out["homeLocation"] = json::fromText(homeLocation);
    out["resourceType"] = json::fromText(resourceType);
    out["contactPhone"] = teamSheetOptionalText(contactPhone);
    out["contactEmail"] = teamSheetOptionalText(contactEmail);
    out["agencyName"] = teamSheetOptionalText(agencyName);
    out["agencyContactName"] = teamSheetOptionalText(agencyContactName);
    out["agencyPhone"] = teamSheetOptionalText(agencyPhone);
    out["agencyEmail"] = teamSheetOptionalText(agencyEmail);
    return out;
}

TeamSheetHoursSettings TeamSheetHoursSettings::fromJson(const Json& value) {
    // The default-constructed object supplies the fallbacks, so the standard hours are defined
    // only in the struct. Each field falls back separately: a value holding just "nightHours"
    // keeps "07:00-19:00" for the day.
    TeamSheetHoursSettings hours;
    hours.dayHours = json::textOr(json::member(value, "dayHours"), hours.dayHours);
    hours.nightHours = json::textOr(json::member(value, "nightHours"), hours.nightHours);
    return hours;
}

Json TeamSheetHoursSettings::toJson() const {
    Json out = Json::object();
    out["dayHours"] = json::fromText(dayHours);
    out["nightHours"] = json::fromText(nightHours);
    return out;
}

// One rejected record does not stop the rest: if the second of three fails, the first and third
// are returned. Writing the returned list back therefore stores only those two.
QList<TeamSheetAssignment> teamSheetAssignmentsFromJson(const Json& value) {
    QList<TeamSheetAssignment> assignments;
    if (!value.is_array()) {
        return assignments;
    }
    for (const Json& element : value) {
        if (auto assignment = TeamSheetAssignment::fromJson(element)) {
            assignments.append(std::move(*assignment));
        }
    }
    return assignments;
}

QList<TeamSheetOperative> teamSheetOperativesFromJson(const Json& value) {
    QList<TeamSheetOperative> operatives;
    if (!value.is_array()) {
        return operatives;
    }
    for (const Json& element : value) {
        if (auto operative = TeamSheetOperative::fromJson(element)) {
            operatives.append(std::move(*operative));
        }
    }
    return operatives;
}

Json teamSheetAssignmentsToJson(const QList<TeamSheetAssignment>& assignments) {
    // Starts as an array so that an empty list is written as [] and not as null.
    Json array = Json::array();
    for (const TeamSheetAssignment& assignment : assignments) {
        array.push_back(assignment.toJson());
    }
    return array;
}

Json teamSheetOperativesToJson(const QList<TeamSheetOperative>& operatives) {
    Json array = Json::array();
    for (const TeamSheetOperative& operative : operatives) {
        array.push_back(operative.toJson());
    }
    return array;
}

} // namespace corvane::team_sheet
