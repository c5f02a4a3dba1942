/*
 * Reads one journal row into an event, starting from the struct's defaults so that a missing type
 * or summary keeps its default text; the caller supplies the fallback time.
 */
#include "features/preconstruction/domain/preconstruction_tender_event.h"

#include "features/preconstruction/domain/record_text.h"

namespace corvane::preconstruction {

PreconstructionTenderEvent PreconstructionTenderEvent::fromRow(const Json& row, const DateTime& now) {
    PreconstructionTenderEvent event;
    event.eventType = recordTextOr(row, "event_type", event.eventType);
    event.summary = recordTextOr(row, "summary", event.summary);
    event.recordedAt = recordTime(row, "recorded_at").value_or(now);
    return event;
}

} // namespace corvane::preconstruction
