#pragma once

// The workspace-wide context of the review and actions log, shared by the project and portfolio
// views. Each source follows the active workspace, is dropped when nothing watches it and does
// not follow the background sync pulse; screens invalidate them after their own writes.

#include "features/design_review/domain/action_log_rows.h"
#include "features/design_review/domain/action_log_types.h"

#include "core/state/provider.h"

#include <QList>
#include <QMap>
#include <QString>

namespace corvane::design {

// Display names under member id and user id; empty without a workspace.
extern const AsyncProvider<ActionMemberNames> actionMemberNamesProvider;

// Design record id -> its newest closing since local midnight fourteen days ago.
extern const AsyncProvider<QMap<QString, ActionClosure>> workspaceDesignClosuresProvider;

// The current follow-up of every open lead, in the leads' read order.
extern const AsyncProvider<QList<LeadMeetingAction>> leadMeetingActionsProvider;

// Project id -> pre-construction phase of the workspace's lead and tender planning projects.
extern const AsyncProvider<QMap<QString, QString>> tenderActionPhasesProvider;

} // namespace corvane::design
