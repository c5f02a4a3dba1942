#pragma once

#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"

#include <QList>

#include <qcoro/qcorotask.h>

#include <functional>

namespace corvane::mobile {

// The snag with a plan inset added (as mobileSnagWithPlanSnapshot), the drawing decoded and the
// inset encoded on a worker thread of its own: a full-size drawing takes long enough to freeze
// the screen. The worker gets copies of the snag and the records.
QCoro::Task<actions::ProjectActionItem>
mobileSnagWithPlanSnapshotOffThread(actions::ProjectActionItem snag,
                                    QList<actions::ProjectActionItem> records, DateTime now);

// Tests: called on the thread that makes the inset.
void setMobilePlanSnapshotThreadHook(std::function<void()> hook);

} // namespace corvane::mobile
