#pragma once

// What the health check page lists and writes: the project's checks in check order, the stage it
// shows, which checks the stage, the outstanding filter and the search leave visible, and the tag
// edits and compare-and-set time of its writes.

#include "features/actions/domain/project_action_item.h"
#include "features/projects/domain/project_status.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace corvane::milestones {

inline const QString kHealthSourceUnavailableTag = QStringLiteral("health-source-unavailable");
inline const QString kHealthRemovedTag = QStringLiteral("health-removed");

// The ten project areas a check relates to, in the order the classification dialog lists them.
QStringList healthAreas();

// The log's checks that are health checks (not removed), in check order.
QList<actions::ProjectActionItem> healthChecksOf(const QList<actions::ProjectActionItem>& log);

// The stage shown: the one the user chose; else 5 for an active project, 6 in its defects period,
// 7 completed, 0 (all stages) on hold, and `initialStage` while it is planned.
int healthCurrentStage(projects::ProjectStatus status, int initialStage, std::optional<int> chosen);

struct HealthCheckFilter {
    // 0: all stages.
    int stage = 0;
    // The user picked the stage: earlier open checks no longer carry forward.
    bool stageChosen = false;
    bool outstandingOnly = false;
    QString search;
};

// The lower-cased title, owner and role tag, joined by spaces, hold the lower-cased search.
bool healthCheckMatchesSearch(const actions::ProjectActionItem& check, const QString& search);
bool healthCheckShown(const actions::ProjectActionItem& check, const HealthCheckFilter& filter);

// "3. Submitted".
QString healthStageHeading(int stage);
// The row's line above the title: stand-alone, linked, or linked to a source that has gone.
QString healthCheckLabel(const actions::ProjectActionItem& check);

// `tags` without those of the given names ("health-<name>:"), then "health-<name>:<value>" for
// each given pair, in the order given.
QStringList replaceHealthTags(const QStringList& tags, const QList<std::pair<QString, QString>>& values);
// The tags as the page writes them: never "health-source-unavailable".
QStringList writtenHealthTags(const QStringList& tags);
// The stored update time a write of the check compares against: its "stored-updated" tag, else
// its own update time as UTC ISO text, exact to the microsecond.
QString healthCompareTime(const actions::ProjectActionItem& check);

} // namespace corvane::milestones
