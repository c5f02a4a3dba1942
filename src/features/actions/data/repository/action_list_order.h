#pragma once

#include "features/actions/data/pending_action_write.h"
#include "features/actions/domain/project_action_item.h"

#include <QDate>
#include <QList>
#include <QString>

namespace corvane::actions {

// 0 overdue, 1 open, 2 awaiting response, 3 in review, 4 anything else, 5 closed.
int actionStatusRank(const ProjectActionItem& item, const QDate& today);

// Status rank first, then due date (none counts as 1 January 2099), then newest created first.
void sortActionItems(QList<ProjectActionItem>& items, const QDate& today);

// The fetched records of `projectId` with the queued writes of that project laid over them: a
// queued update is merged onto its fetched row (a row no longer fetched is not brought back); a
// queued create is added under its local id unless a fetched row carries its idempotency tag (an
// insert whose answer was lost), in which case the create's later edits are merged onto that row.
// Sorted by the list order.
QList<ProjectActionItem> overlayPendingActionWrites(const QString& projectId, QList<ProjectActionItem> fetched,
                                                    const QList<PendingActionWrite>& pending, const QDate& today);

} // namespace corvane::actions
