#pragma once

// A workspace's leave: rows of "workspace_resource_leave" on the backend, the whole list mirrored
// in the "app_settings" row "resource-leave-<workspace id>", and a copy on the device. A load tries
// the table, then the mirror, then the device; a reachable table, even an empty one, is the truth
// and replaces the device copy. A person whose save has not reached the table yet is remembered
// and written again by the next load or save, and until then the device's periods of that person
// are laid over what the backend answers.

#include "core/state/provider.h"
#include "features/team_sheet/domain/resource_leave_period.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

namespace corvane::team_sheet {

// In storage order. Never fails: every unreachable or unreadable copy reads as the next one, and
// the last as no leave.
QCoro::Task<QList<ResourceLeavePeriod>> loadResourceLeavePeriods(QString workspaceId);

// Replaces all leave of one person (name compared ignoring case) in one role. Never fails.
QCoro::Task<void> saveResourceLeavePeriods(QList<ResourceLeavePeriod> periods, QString personName,
                                           QString roleKey, QString workspaceId);

QString resourceLeaveLocalKey(const QString& workspaceId);
// The role and person pairs whose leave still waits for the backend, as a JSON list.
QString resourceLeavePendingKey(const QString& workspaceId);
QString resourceLeaveSettingId(const QString& workspaceId);

// The active workspace's leave; empty without one. Invalidated by whoever saves leave.
extern const AsyncProvider<QList<ResourceLeavePeriod>> companyResourceLeaveProvider;

} // namespace corvane::team_sheet
