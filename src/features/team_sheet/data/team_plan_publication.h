#pragma once

// Whether a week of the team plan is published, and publishing it: the backend records the week
// (a new revision only when its records changed) and notifies the workspace's managers.

#include "core/json/json.h"
#include "core/state/family.h"
#include "core/state/provider.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <utility>

namespace corvane::team_sheet {

// (week key "yyyy-MM-dd", workspace id)
using TeamPlanWeekOfWorkspace = std::pair<QString, QString>;

// The week's publication row ({"revision", "published_at"}) or none; none for an empty workspace
// id. Read again at every background pulse unless a read is under way. A failed read, or more than
// one row, is the source's error.
extern const Family<AsyncProvider<std::optional<Json>>, TeamPlanWeekOfWorkspace> teamPlanPublicationProvider;

struct TeamPlanPublishResult {
    // False: the week was published already with these records, and nobody was notified.
    bool published = false;
    int notified = 0;

    bool operator==(const TeamPlanPublishResult&) const = default;
};

// Fails with the backend's refusal (not a manager of the workspace, a week key that is no Monday).
QCoro::Task<TeamPlanPublishResult> publishTeamPlan(QString workspaceId, QString weekKey);

} // namespace corvane::team_sheet
