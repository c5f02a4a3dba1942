#pragma once

#include "features/actions/domain/project_action_item.h"

#include <QList>

#include <qcoro/qcorotask.h>

namespace corvane::actions {
class ProjectActionItemsRepository;
}

namespace corvane::mobile {

// Numbers the records as one sequence (mobileRenumberingPlan) and stores each changed record with
// its new reference and the current time (Clock) as its updated time, one awaited update after
// another; records already right are not written. The first failed update stops the rest and
// passes its error on: records before it keep their new references, those after it their old.
QCoro::Task<void> renumberMobileActionItems(actions::ProjectActionItemsRepository* repository,
                                            QList<actions::ProjectActionItem> items);

} // namespace corvane::mobile
