/*
 * Turns actual minus planned percent into a status label with its colour.
 */
#include "features/programme/presentation/planner_chart/programme_status.h"

namespace corvane::programme {

ProgrammeStatus programmeStatus(int actualPercent, int plannedPercent, bool summary) {
    const int difference = actualPercent - plannedPercent;
    if (difference < -5) {
        return {QStringLiteral("Behind"), 0xFFEF4444};
    }
    // Late summaries have already returned, so one at 40 against 50 reads "Behind", not "Live".
    if (summary) {
        return {QStringLiteral("Live"), 0xFF22C55E};
    }
    if (difference < 6) {
        return {QStringLiteral("On plan"), 0xFF6C63FF};
    }
    return {QStringLiteral("Ahead"), 0xFF16A34A};
}

} // namespace corvane::programme
