/*
 * Keeps one set of hooks for the whole process; registering replaces the set in place, so
 * references handed out earlier see the new functions.
 */
#include "features/delay_logs/presentation/event_record_hooks.h"

namespace corvane::delay_logs {

namespace {

DelayLogEventRecordHooks& registeredEventRecordHooks() {
    static DelayLogEventRecordHooks hooks;
    return hooks;
}

} // namespace

const DelayLogEventRecordHooks& delayLogEventRecordHooks() { return registeredEventRecordHooks(); }

void setDelayLogEventRecordHooks(DelayLogEventRecordHooks hooks) { registeredEventRecordHooks() = std::move(hooks); }

} // namespace corvane::delay_logs
