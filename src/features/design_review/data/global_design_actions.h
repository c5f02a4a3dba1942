#pragma once

// The company-wide review and actions log: one group per reviewable project, then one per lead
// follow-up; and the programme and margin line of one project.

#include "features/design_review/domain/action_log_types.h"

#include "features/projects/domain/project.h"

#include "core/state/family.h"
#include "core/state/provider.h"

#include <QList>

namespace corvane::design {

// The project a summary is for; members with one id but other values are apart.
struct ActionSummaryProject {
    projects::Project project;
    bool operator<(const ActionSummaryProject& other) const;
};

// The project's programme progress and, with commercial access, its margins; a failed read of
// the statements or tenders gives a summary marked commercialUnavailable instead of an error.
extern const Family<AsyncProvider<ActionProjectSummary>, ActionSummaryProject> actionProjectSummaryProvider;

// Empty for a member who may not open the log. The key (the screen's completed-rows choice)
// only keeps one cached result per view. Any failing project source fails the whole list.
extern const Family<AsyncProvider<QList<DesignActionGroup>>, bool> globalDesignActionsProvider;

// The value a lead's group carries in place of a stored project.
projects::Project leadActionProject(const LeadMeetingAction& lead);

} // namespace corvane::design
