/*
 * Maps close-out stages to colours and keeps a watched workflow document fresh by polling: each
 * build arms one timer, reads the stored text and parses it, and the timer invalidates the
 * provider so that the next build repeats the cycle.
 */
#include "features/mobile/data/mobile_defects_workflow.h"

#include "core/state/provider_container.h"
#include "core/time/clock.h"
#include "features/projects/data/defects_workflow_storage.h"

#include <chrono>
#include <memory>

namespace corvane::mobile {

using projects::DefectsWorkflowStage;
using projects::DefectsWorkflowState;

quint32 mobileDefectsStageColour(DefectsWorkflowStage stage) {
    switch (stage) {
    case DefectsWorkflowStage::ArrangeMeeting: return 0xFFF59E0B;
    case DefectsWorkflowStage::MeetingScheduled: return 0xFF8B7CFF;
    case DefectsWorkflowStage::SnaggingArranged: return 0xFF2DD4BF;
    case DefectsWorkflowStage::Completed: return 0xFF22C55E;
    }
    // Reached only by a value outside the four stages, which takes the first stage's amber.
    return 0xFFF59E0B;
}

namespace {

QCoro::Task<DefectsWorkflowState> loadWatchedDefectsWorkflow(Ref ref, QString projectId) {
    // Each build re-arms the refresh; a rebuild or disposal cancels the one still waiting.
    std::shared_ptr<ScheduledCall> refresh =
        Clock::instance().schedule(std::chrono::seconds(10), [ref]() {
            if (ref.isAlive()) {
                ref.invalidateSelf();
            }
        });
    ref.onDispose([refresh]() { refresh->cancel(); });
    // The read starts after the timer is armed, so a read that throws is still tried again, and
    // the ten seconds count from the build's start.
    QCoro::Task<std::optional<QString>> loading = projects::loadDefectsWorkflowJson(projectId);
    const std::optional<QString> text = co_await std::move(loading);
    co_return projects::defectsWorkflowStateFromJson(text);
}

} // namespace

const Family<AsyncProvider<DefectsWorkflowState>, QString>
    mobileDefectsWorkflowProvider(loadWatchedDefectsWorkflow, {.name = QStringLiteral("mobileDefectsWorkflowProvider")});

} // namespace corvane::mobile
