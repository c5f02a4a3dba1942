/*
 * Merges three versions of a part of the team plan by encoding them as JSON, running the shared
 * project merge and decoding the result. Operatives and hours go in as their own JSON, while a
 * week's records first get a temporary id. The two week helpers take one week out of a stored list
 * and put it back, so a save can merge that week and leave the others alone.
 */
#include "features/team_sheet/data/team_sheet_merge.h"

#include "core/project_state/shared_project_merge.h"

namespace corvane::team_sheet {

namespace {

// The merge matches list elements by "id"; a week's records are told apart by project and person.
constexpr const char* kWeekRecordKey = "id";

Json keyedWeekRecords(const QList<TeamSheetAssignment>& records) {
    Json list = Json::array();
    for (const TeamSheetAssignment& record : records) {
        Json keyed = record.toJson();
        // An array keeps the pair distinct where joined text could not: "a" with "bc" and "ab"
        // with "c" would both join to "abc". The base, local and remote lists must be keyed alike,
        // or the merge could not match their records.
        keyed[kWeekRecordKey] = Json::array({record.projectId().toStdString(), record.operativeId().toStdString()});
        list.push_back(std::move(keyed));
    }
    return list;
}

} // namespace

// The records in `week` are appended without a check of their own week, so the caller must pass
// only records of `weekKey`. Stored weeks A, B, A with one new record x for A give B, x; an empty
// `week` removes A altogether.
QList<TeamSheetAssignment> teamSheetAssignmentsWithWeek(const QList<TeamSheetAssignment>& stored, const QString& weekKey,
                                                        const QList<TeamSheetAssignment>& week) {
    QList<TeamSheetAssignment> column;
    column.reserve(stored.size() + week.size());
    for (const TeamSheetAssignment& assignment : stored) {
        if (teamSheetWeekKey(assignment.weekStart()) != weekKey) {
            column.append(assignment);
        }
    }
    column.append(week);
    return column;
}

QList<TeamSheetAssignment> teamSheetWeekRecords(const QList<TeamSheetAssignment>& stored, const QString& weekKey) {
    QList<TeamSheetAssignment> week;
    for (const TeamSheetAssignment& assignment : stored) {
        if (teamSheetWeekKey(assignment.weekStart()) == weekKey) {
            week.append(assignment);
        }
    }
    return week;
}

// Pass records of a single week in all three lists: the temporary id leaves the week out, so one
// person on one project in two weeks would get the same id twice.
QList<TeamSheetAssignment> mergeTeamSheetWeek(const QList<TeamSheetAssignment>& base,
                                              const QList<TeamSheetAssignment>& local,
                                              const QList<TeamSheetAssignment>& remote) {
    Json merged = mergeSharedProjectChanges(keyedWeekRecords(base), keyedWeekRecords(local), keyedWeekRecords(remote));
    for (Json& record : merged) {
        // The id served only the matching and is taken off before the records are decoded.
        record.erase(kWeekRecordKey);
    }
    return teamSheetAssignmentsFromJson(merged);
}

QList<TeamSheetOperative> mergeTeamSheetOperatives(const QList<TeamSheetOperative>& base,
                                                   const QList<TeamSheetOperative>& local,
                                                   const QList<TeamSheetOperative>& remote) {
    const Json merged = mergeSharedProjectChanges(teamSheetOperativesToJson(base), teamSheetOperativesToJson(local),
                                                  teamSheetOperativesToJson(remote));
    return teamSheetOperativesFromJson(merged);
}

TeamSheetHoursSettings mergeTeamSheetHours(const TeamSheetHoursSettings& base, const TeamSheetHoursSettings& local,
                                           const TeamSheetHoursSettings& remote) {
    return TeamSheetHoursSettings::fromJson(mergeSharedProjectChanges(base.toJson(), local.toJson(), remote.toJson()));
}

} // namespace corvane::team_sheet
