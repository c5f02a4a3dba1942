#pragma once

#include "core/time/clock.h"
#include "features/actions/domain/project_action_item.h"

#include <QString>

namespace corvane::actions::testing {

// A site record as an editor would hand it to the queue.
inline ProjectActionItem sampleRecord(const QString& id, const QString& title,
                                      const QString& workspaceId = QStringLiteral("ws-1")) {
    ProjectActionItem item;
    item.id = id;
    item.projectId = QStringLiteral("project-") + workspaceId;
    item.workspaceId = workspaceId;
    item.title = title;
    const DateTime now = Clock::instance().now();
    item.raisedAt = now;
    item.createdAt = now;
    item.updatedAt = now;
    return item;
}

} // namespace corvane::actions::testing
