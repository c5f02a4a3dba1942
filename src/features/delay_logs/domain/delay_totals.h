#pragma once

// The time and money the delay log stands at: its events plus the commercial lines with time.

#include "features/delay_logs/domain/delay_eot_state.h"
#include "features/delay_logs/domain/linked_commercial_eot_item.h"

#include <QList>

namespace corvane::delay_logs {

struct DelayTotals {
    qint64 claimedDays = 0;
    qint64 agreedDays = 0;
    double potentialCost = 0; // pounds

    // Every event counts whatever its status, its days added as they stand whatever its time unit.
    // Pending lines add their requested days to the claimed; approved lines their agreed days to
    // both; every line not rejected adds its movement.
    static DelayTotals fromSources(const QList<DelayEotEvent>& events, const QList<LinkedCommercialEotItem>& items);

    bool operator==(const DelayTotals&) const = default;
};

} // namespace corvane::delay_logs
