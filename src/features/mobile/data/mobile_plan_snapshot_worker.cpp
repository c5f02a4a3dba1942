/*
 * Runs the plan inset work on a worker and resumes the caller with the filled record.
 */
#include "features/mobile/data/mobile_plan_snapshot_worker.h"

#include "core/async/run_on_worker.h"
#include "features/mobile/domain/mobile_plan_snapshot.h"

namespace corvane::mobile {

namespace {

// One hook for the whole process, returned by reference so that the setter can assign to it.
std::function<void()>& planSnapshotThreadHook() {
    static std::function<void()> hook;
    return hook;
}

} // namespace

QCoro::Task<actions::ProjectActionItem>
mobileSnagWithPlanSnapshotOffThread(actions::ProjectActionItem snag,
                                    QList<actions::ProjectActionItem> records, DateTime now) {
    // The hook is copied here, before the worker starts, so replacing it later does not affect
    // work already under way.
    std::function<void()> hook = planSnapshotThreadHook();
    auto work = [snag = std::move(snag), records = std::move(records), now, hook = std::move(hook)]() {
        if (hook) {
            hook();
        }
        return mobileSnagWithPlanSnapshot(snag, records, now);
    };
    const actions::ProjectActionItem filled = co_await runOnWorker(std::move(work));
    co_return filled;
}

void setMobilePlanSnapshotThreadHook(std::function<void()> hook) {
    planSnapshotThreadHook() = std::move(hook);
}

} // namespace corvane::mobile
