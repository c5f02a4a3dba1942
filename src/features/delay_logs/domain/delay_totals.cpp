/*
 * Sums delay events and commercial lines into one set of totals; events add unconditionally, while
 * a line's status decides which of its figures count.
 */
#include "features/delay_logs/domain/delay_totals.h"

namespace corvane::delay_logs {

DelayTotals DelayTotals::fromSources(const QList<DelayEotEvent>& events, const QList<LinkedCommercialEotItem>& items) {
    DelayTotals totals;
    for (const DelayEotEvent& event : events) {
        totals.claimedDays += event.daysClaimed;
        totals.agreedDays += event.daysAgreed;
        totals.potentialCost += event.potentialCost;
    }
    for (const LinkedCommercialEotItem& item : items) {
        if (item.isPending()) {
            totals.claimedDays += item.requestedDays;
        }
        // The requested days stay out here: a line that asked for 10 and was approved for 6 adds 6
        // to both sums.
        if (item.isApproved()) {
            totals.claimedDays += item.agreedDays;
            totals.agreedDays += item.agreedDays;
        }
        if (!item.isRejected()) {
            totals.potentialCost += item.movement;
        }
    }
    return totals;
}

} // namespace corvane::delay_logs
