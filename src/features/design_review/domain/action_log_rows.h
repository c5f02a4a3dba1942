#pragma once

// The log's context worked out from the rows its reads return, in the order they were read.

#include "features/design_review/domain/action_log_types.h"

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <stdexcept>

namespace corvane::design {

// A row the log cannot read (a change time that is no time, a state that is no object); the
// whole source fails with it.
class ActionLogFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Trimmed display names under the member id and the user id; members without a name are left
// out, a later row replaces an earlier one.
using ActionMemberNames = QHash<QString, QString>;
ActionMemberNames actionMemberNamesFrom(const QList<Json>& memberRows);

// Local midnight of the day fourteen days before `now`, in UTC.
DateTime designClosureWindowStart(const DateTime& now);

// From design history rows, newest first: each record's newest change into a closed status.
// Throws ActionLogFormatError for a change time that is no time or a state that is no object.
QMap<QString, ActionClosure> designClosuresFrom(const QList<Json>& historyRows, const ActionMemberNames& names);

// From the workspace's activities (newest first) and its open leads (in their read order).
QList<LeadMeetingAction> leadMeetingActionsFrom(const QList<Json>& activityRows, const QList<Json>& leadRows,
                                                const ActionMemberNames& names, const QString& workspaceId);

// Project id -> phase: "Leads" for a lead's planning project, then each tender's phase over it.
QMap<QString, QString> tenderActionPhasesFrom(const QList<Json>& leadRows, const QList<Json>& tenderRows);

} // namespace corvane::design
