#pragma once

// Each check of a project's health check is a site record told apart by its tags:
// "project-health-check", "health-key:<key>", "health-phase:<stage>", "health-role:<role>" and
// the like. A check may follow a design record or another site record ("health-source-design:",
// "health-source-action:") and then takes its status from it for display.

#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"
#include "features/design/domain/design_record.h"
#include "features/milestones/domain/health_standard.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QString>

namespace corvane::milestones {

// The open check made from `entry` (normalised first) for `project` at `time`; its id is the
// same for the same key in the same project on every device. Nothing is saved.
actions::ProjectActionItem healthAction(const projects::Project& project, const HealthEntry& entry,
                                        const DateTime& time);

// The rest of the first tag "health-<name>:..."; "" when there is none.
QString healthTag(const actions::ProjectActionItem& record, const QString& name);
// A health check that has not been removed.
bool isHealthCheck(const actions::ProjectActionItem& record);
// The check follows a design record or another site record.
bool hasHealthSource(const actions::ProjectActionItem& record);
// The stage from the phase tag, else from the older milestone tag, else 1.
int healthMilestone(const actions::ProjectActionItem& record);
// The record as an entry of a company template (key, title, stage, role, area, sequence).
HealthEntry healthTemplateEntry(const actions::ProjectActionItem& record);

// Negative when `a` is listed before `b`: by stage, dated before undated and earlier first, by
// sequence (none last), by creation time, by id.
int compareHealthActions(const actions::ProjectActionItem& a, const actions::ProjectActionItem& b);

// Display copies of the checks that follow a source, with the source's state; every other record
// as given, in the order given. Nothing is written.
QList<actions::ProjectActionItem> resolveHealthSources(const QList<actions::ProjectActionItem>& records,
                                                       const QList<design::DesignRecord>& designRecords);

} // namespace corvane::milestones
