/*
 * Applies a renumbering plan to stored site records, one update at a time. The plan is worked out
 * once from the list passed in, so changes stored elsewhere during the run do not alter the
 * numbers being given out.
 */
#include "features/mobile/data/mobile_record_renumbering.h"

#include "core/time/clock.h"
#include "features/actions/data/repository/project_action_items_repository.h"
#include "features/mobile/domain/mobile_record_vocabulary.h"

namespace corvane::mobile {

QCoro::Task<void> renumberMobileActionItems(actions::ProjectActionItemsRepository* repository,
                                            QList<actions::ProjectActionItem> items) {
    const QList<MobileReferenceChange> plan = mobileRenumberingPlan(items);
    for (const MobileReferenceChange& change : plan) {
        actions::ProjectActionItemChanges changes;
        changes.reference = change.reference;
        changes.updatedAt = Clock::instance().now();
        actions::ProjectActionItem renumbered = change.item.copyWith(changes);
        co_await repository->update(renumbered);
    }
}

} // namespace corvane::mobile
