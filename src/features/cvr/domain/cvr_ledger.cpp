/*
 * Posts, edits and removes movements between two lines of a record, keeping each ledger entry in
 * step with the line amounts it moved. The public budget and income functions choose a list and a
 * line field and hand over to shared templates; contra charges have their own path because a
 * pending one moves nothing. Operations that return bool check everything before they change a
 * line, since moveLineField silently ignores a missing line and would leave a movement one-sided.
 * Removing a line first puts right the other side of its entries, then drops the line.
 */
#include "features/cvr/domain/cvr_ledger.h"

#include "core/money/cvr_trade.h"
#include "core/time/clock.h"
#include "features/cvr/domain/cvr_ids.h"

namespace corvane::cvr {
namespace {

using LineField = CvrMoney CvrCostLine::*;

// Returns -1 when no line has the id. The index holds only until the list of lines changes.
qsizetype lineIndex(const CvrRecord& record, const QString& lineId) {
    for (qsizetype index = 0; index < record.lines.size(); ++index) {
        if (record.lines[index].id == lineId) {
            return index;
        }
    }
    return -1;
}

bool hasLine(const CvrRecord& record, const QString& lineId) {
    return lineIndex(record, lineId) >= 0;
}

// Adds `amount` (negative to take it off) to the field of the line, when the line exists.
void moveLineField(CvrRecord& record, const QString& lineId, LineField field, CvrMoney amount) {
    const qsizetype index = lineIndex(record, lineId);
    if (index >= 0) {
        // The member pointer selects which amount of the line moves, so one function serves
        // budget, income and contra charge adjustments.
        record.lines[index].*field += amount;
    }
}

template <typename Entry> qsizetype entryIndex(const QList<Entry>& entries, const QString& entryId) {
    for (qsizetype index = 0; index < entries.size(); ++index) {
        if (entries[index].id == entryId) {
            return index;
        }
    }
    return -1;
}

// Also serves contra charges, with the responsible line as the from side and the affected line as
// the to side. Equal ids are refused because both halves would land on one line and cancel out.
bool transferIsValid(const CvrRecord& record, const QString& fromLineId, const QString& toLineId,
                     CvrMoney amount) {
    return fromLineId != toLineId && amount.pence() > 0 && hasLine(record, fromLineId) &&
           hasLine(record, toLineId);
}

// Moving 5000 pence from A to B puts -5000 on A's field and +5000 on B's, so the sum over the
// lines stays the same. Both entry kinds share this body; the caller supplies the list and field
// that belong to the kind.
template <typename Transfer>
bool postTransfer(CvrRecord& record, QList<Transfer>& entries, LineField field, const QString& fromLineId,
                  const QString& toLineId, CvrMoney amount, const QString& note) {
    if (!transferIsValid(record, fromLineId, toLineId, amount)) {
        return false;
    }
    moveLineField(record, fromLineId, field, -amount);
    moveLineField(record, toLineId, field, amount);
    // The inner braces fill the CvrTransfer base, as the entry kinds add no fields of their own.
    entries.append(Transfer{CvrTransfer{.id = newCvrId(),
                                        .fromLineId = fromLineId,
                                        .toLineId = toLineId,
                                        .amount = amount,
                                        .createdAt = Clock::instance().now(),
                                        .note = note.trimmed()}});
    return true;
}

// Reverses the stored movement, then applies the new one, so the new lines may overlap the old
// ones or swap with them. Changing 5000 from A to B into 3000 from A to C takes A from -5000
// through 0 to -3000, brings B back to 0 and gives C 3000.
template <typename Transfer>
bool updateTransfer(CvrRecord& record, QList<Transfer>& entries, LineField field, const QString& fromLineId,
                    const QString& toLineId, CvrMoney amount, const QString& note,
                    const QString& transferId) {
    const qsizetype index = entryIndex(entries, transferId);
    if (index < 0 || !transferIsValid(record, fromLineId, toLineId, amount)) {
        return false;
    }
    Transfer& entry = entries[index];
    // The present lines must exist as well as the new ones, or the reversal would reach one side
    // only and shift the record's totals.
    if (!hasLine(record, entry.fromLineId) || !hasLine(record, entry.toLineId)) {
        return false;
    }
    // The signs are the opposite of posting: the sender gets its amount back and the receiver
    // gives it up. This has to run while the entry still holds its old lines and amount.
    moveLineField(record, entry.fromLineId, field, entry.amount);
    moveLineField(record, entry.toLineId, field, -entry.amount);
    moveLineField(record, fromLineId, field, -amount);
    moveLineField(record, toLineId, field, amount);
    entry.fromLineId = fromLineId;
    entry.toLineId = toLineId;
    entry.amount = amount;
    entry.note = note.trimmed();
    return true;
}

template <typename Transfer>
bool removeTransfer(CvrRecord& record, QList<Transfer>& entries, LineField field, const QString& transferId) {
    const qsizetype index = entryIndex(entries, transferId);
    if (index < 0) {
        return false;
    }
    const Transfer entry = entries[index];
    if (!hasLine(record, entry.fromLineId) || !hasLine(record, entry.toLineId)) {
        return false;
    }
    moveLineField(record, entry.fromLineId, field, entry.amount);
    moveLineField(record, entry.toLineId, field, -entry.amount);
    // The entry leaves the list only once both of its sides have been reversed.
    entries.removeAt(index);
    return true;
}

// Takes the transfers that name the line off the list, putting each one's amount back on its
// other line.
template <typename Transfer>
void dropTransfersOfLine(CvrRecord& record, QList<Transfer>& entries, LineField field,
                         const QString& lineId) {
    // Survivors are gathered in a second list, so nothing is erased while the loop runs.
    QList<Transfer> kept;
    for (const Transfer& entry : std::as_const(entries)) {
        if (entry.fromLineId == lineId) {
            // The dropped line had sent this amount, so the receiver gives it up again.
            moveLineField(record, entry.toLineId, field, -entry.amount);
        } else if (entry.toLineId == lineId) {
            // The dropped line had received this amount, so the sender gets it back.
            moveLineField(record, entry.fromLineId, field, entry.amount);
        } else {
            kept.append(entry);
        }
    }
    entries = kept;
}

// A charge of 2000 pence takes 2000 off the responsible line's adjustment and adds 2000 to the
// affected line's. Nothing is checked here: callers first make sure that both lines exist.
void applyContraCharge(CvrRecord& record, const QString& responsibleLineId, const QString& affectedLineId,
                       CvrMoney amount) {
    moveLineField(record, responsibleLineId, &CvrCostLine::contraChargeAdjustment, -amount);
    moveLineField(record, affectedLineId, &CvrCostLine::contraChargeAdjustment, amount);
}

// Applying the negated amount flips both signs, so undoing stays the exact mirror of applying.
// Call it for agreed charges only, as a pending one has moved nothing that could be taken back.
void undoContraCharge(CvrRecord& record, const CvrContraCharge& charge) {
    applyContraCharge(record, charge.responsibleLineId, charge.affectedLineId, -charge.amount);
}

bool chargeLinesExist(const CvrRecord& record, const CvrContraCharge& charge) {
    return hasLine(record, charge.responsibleLineId) && hasLine(record, charge.affectedLineId);
}

} // namespace

// The list and the field passed on must belong together. A mixed pair would record the entry in
// one ledger while moving the amount of the other.
bool postCvrBudgetTransfer(CvrRecord& record, const QString& fromLineId, const QString& toLineId,
                           CvrMoney amount, const QString& note) {
    return postTransfer(record, record.transfers, &CvrCostLine::budgetTransfer, fromLineId, toLineId, amount,
                        note);
}

bool updateCvrBudgetTransfer(CvrRecord& record, const QString& fromLineId, const QString& toLineId,
                             CvrMoney amount, const QString& note, const QString& transferId) {
    return updateTransfer(record, record.transfers, &CvrCostLine::budgetTransfer, fromLineId, toLineId,
                          amount, note, transferId);
}

bool removeCvrBudgetTransfer(CvrRecord& record, const QString& transferId) {
    return removeTransfer(record, record.transfers, &CvrCostLine::budgetTransfer, transferId);
}

bool postCvrIncomeTransfer(CvrRecord& record, const QString& fromLineId, const QString& toLineId,
                           CvrMoney amount, const QString& note) {
    return postTransfer(record, record.incomeTransfers, &CvrCostLine::incomeTransfer, fromLineId, toLineId,
                        amount, note);
}

bool updateCvrIncomeTransfer(CvrRecord& record, const QString& fromLineId, const QString& toLineId,
                             CvrMoney amount, const QString& note, const QString& transferId) {
    return updateTransfer(record, record.incomeTransfers, &CvrCostLine::incomeTransfer, fromLineId, toLineId,
                          amount, note, transferId);
}

bool removeCvrIncomeTransfer(CvrRecord& record, const QString& transferId) {
    return removeTransfer(record, record.incomeTransfers, &CvrCostLine::incomeTransfer, transferId);
}

bool postCvrContraCharge(CvrRecord& record, const QString& responsibleLineId, const QString& affectedLineId,
                         CvrMoney amount, CvrContraChargeStatus status, const QString& note) {
    if (!transferIsValid(record, responsibleLineId, affectedLineId, amount)) {
        return false;
    }
    // A pending charge is listed with its amount but leaves both lines alone until it is agreed
    // later.
    if (status == CvrContraChargeStatus::agreed) {
        applyContraCharge(record, responsibleLineId, affectedLineId, amount);
    }
    record.contraCharges.append({.id = newCvrId(),
                                 .responsibleLineId = responsibleLineId,
                                 .affectedLineId = affectedLineId,
                                 .amount = amount,
                                 .status = status,
                                 .createdAt = Clock::instance().now(),
                                 .note = note.trimmed()});
    return true;
}

// The old and the new status are handled separately, which covers each combination: pending to
// agreed only applies, agreed to pending only undoes, agreed to agreed does both, and pending to
// pending just rewrites the entry.
bool updateCvrContraCharge(CvrRecord& record, const QString& responsibleLineId, const QString& affectedLineId,
                           CvrMoney amount, CvrContraChargeStatus status, const QString& note,
                           const QString& chargeId) {
    const qsizetype index = entryIndex(record.contraCharges, chargeId);
    // The index test has to come first, because the last test reads the list at that index.
    if (index < 0 || !transferIsValid(record, responsibleLineId, affectedLineId, amount) ||
        !chargeLinesExist(record, record.contraCharges[index])) {
        return false;
    }
    const CvrContraCharge present = record.contraCharges[index];
    if (present.isAgreed()) {
        undoContraCharge(record, present);
    }
    if (status == CvrContraChargeStatus::agreed) {
        applyContraCharge(record, responsibleLineId, affectedLineId, amount);
    }
    // The id and the created time are not assigned, so an edited charge keeps both.
    CvrContraCharge& charge = record.contraCharges[index];
    charge.responsibleLineId = responsibleLineId;
    charge.affectedLineId = affectedLineId;
    charge.amount = amount;
    charge.status = status;
    charge.note = note.trimmed();
    return true;
}

bool agreeCvrContraCharge(CvrRecord& record, const QString& chargeId) {
    const qsizetype index = entryIndex(record.contraCharges, chargeId);
    // Refusing a charge that is already agreed keeps its amount from being applied twice.
    if (index < 0 || record.contraCharges[index].isAgreed() ||
        !chargeLinesExist(record, record.contraCharges[index])) {
        return false;
    }
    const CvrContraCharge charge = record.contraCharges[index];
    applyContraCharge(record, charge.responsibleLineId, charge.affectedLineId, charge.amount);
    record.contraCharges[index].status = CvrContraChargeStatus::agreed;
    return true;
}

bool removeCvrContraCharge(CvrRecord& record, const QString& chargeId) {
    const qsizetype index = entryIndex(record.contraCharges, chargeId);
    // The line check applies to pending charges too, although removing one of those moves no
    // money.
    if (index < 0 || !chargeLinesExist(record, record.contraCharges[index])) {
        return false;
    }
    const CvrContraCharge charge = record.contraCharges[index];
    if (charge.isAgreed()) {
        undoContraCharge(record, charge);
    }
    record.contraCharges.removeAt(index);
    return true;
}

// An id without a line is accepted: the exclusions are skipped, but entries naming that id are
// still dropped and their other side is adjusted.
void removeCvrLine(CvrRecord& record, const QString& lineId) {
    const qsizetype index = lineIndex(record, lineId);
    if (index >= 0) {
        const CvrCostLine& line = record.lines[index];
        if (line.sourceManaged && line.sourceKey) {
            record.excludedSourceKeys.insert(*line.sourceKey);
        }
        // Tested apart from the source key, so a managed subcontractor line without a key still
        // has its trade excluded.
        if (line.sourceManaged && line.section == CvrSection::subcontractors) {
            record.excludedProgrammeTrades.insert(normaliseCvrTrade(line.description));
        }
    }
    dropTransfersOfLine(record, record.transfers, &CvrCostLine::budgetTransfer, lineId);
    dropTransfersOfLine(record, record.incomeTransfers, &CvrCostLine::incomeTransfer, lineId);
    QList<CvrContraCharge> keptCharges;
    for (const CvrContraCharge& charge : std::as_const(record.contraCharges)) {
        // An agreed charge of 2000 pence borne by the removed line had raised the affected line by
        // 2000, so that line comes down by 2000. A pending charge is dropped without touching a
        // line.
        if (charge.responsibleLineId == lineId) {
            if (charge.isAgreed()) {
                moveLineField(record, charge.affectedLineId, &CvrCostLine::contraChargeAdjustment,
                              -charge.amount);
            }
        } else if (charge.affectedLineId == lineId) {
            // The mirror case: the removed line was the one raised, so the responsible line gets
            // back what was taken off it.
            if (charge.isAgreed()) {
                moveLineField(record, charge.responsibleLineId, &CvrCostLine::contraChargeAdjustment,
                              charge.amount);
            }
        } else {
            keptCharges.append(charge);
        }
    }
    record.contraCharges = keptCharges;
    record.lines.removeIf([&lineId](const CvrCostLine& line) { return line.id == lineId; });
}

void renameCvrLine(CvrRecord& record, const QString& lineId, const QString& description) {
    const qsizetype index = lineIndex(record, lineId);
    if (index < 0) {
        return;
    }
    CvrCostLine& line = record.lines[index];
    // A line in another section, or one that is not source-managed, skips this block and just
    // takes the new description.
    if (line.sourceManaged && line.section == CvrSection::subcontractors) {
        const QString tradePrefix = QStringLiteral("trade:");
        // A source key of "trade:joinery" gives "joinery"; without that prefix the present
        // description is normalised instead. The fallback needs the old description, so this must
        // come before the assignment at the end.
        const QString tradeKey = line.sourceKey && line.sourceKey->startsWith(tradePrefix)
                                     ? line.sourceKey->mid(tradePrefix.size())
                                     : normaliseCvrTrade(line.description);
        if (!tradeKey.isEmpty()) {
            record.excludedProgrammeTrades.insert(tradeKey);
        }
        // With the flag cleared, a later rename skips this block and adds no further exclusion.
        line.sourceManaged = false;
        line.sourceKey.reset();
    }
    line.description = description;
}

} // namespace corvane::cvr
