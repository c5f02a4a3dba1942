/*
 * Keeps the stored totals of a cost line in step with its dated entries by moving each total by
 * the pence added or taken away, so an amount in a total that has no entry behind it is left
 * alone.
 */
#include "features/cvr/domain/cvr_cost_line.h"

namespace corvane::cvr {

namespace {

// Removes every entry with the id and gives the pence they held.
template <typename Entry>
qint64 takeEntries(QList<Entry>& entries, const QString& entryId) {
    // An unknown id gives 0, which leaves the caller's total as it was.
    qint64 taken = 0;
    entries.removeIf([&](const Entry& entry) {
        if (entry.id != entryId) {
            return false;
        }
        taken += entry.amount.pence();
        return true;
    });
    return taken;
}

} // namespace

void CvrCostLine::addCostEntry(const CvrCostEntry& entry) {
    costEntries.append(entry);
    actualCost = CvrMoney::fromPence(actualCost.pence() + entry.amount.pence());
}

void CvrCostLine::removeCostEntry(const QString& entryId) {
    // Two entries of 1000 and 250 pence under one id take a total of 3000 to 1750.
    actualCost = CvrMoney::fromPence(actualCost.pence() - takeEntries(costEntries, entryId));
}

void CvrCostLine::addApprovedChangeEntry(const CvrApprovedChangeEntry& entry) {
    approvedChangeEntries.append(entry);
    approvedChanges = CvrMoney::fromPence(approvedChanges.pence() + entry.amount.pence());
}

void CvrCostLine::removeApprovedChangeEntry(const QString& entryId) {
    approvedChanges = CvrMoney::fromPence(approvedChanges.pence() - takeEntries(approvedChangeEntries, entryId));
}

void CvrCostLine::removeClientVariationEntry(const QString& entryId) {
    takeEntries(clientVariationEntries, entryId);
}

} // namespace corvane::cvr
