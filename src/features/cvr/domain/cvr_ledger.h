#pragma once

#include "core/money/cvr_money.h"
#include "features/cvr/domain/cvr_record.h"

#include <QString>

// The operations that move money between the lines of a record: budget transfers, income
// transfers and contra charges, plus removing and renaming a line. They alone change a line's
// budget transfer, income transfer and contra charge adjustment, step by step in whole pence, so
// that for every line
//   budget transfer = transfers to it − transfers from it (likewise the income transfer), and
//   contra charge adjustment = agreed charges it is affected by − agreed charges it is responsible for;
// every movement has two equal sides and the record's totals do not change. Lines and entries are
// found by id, the first of the record's list with that id. An operation returning false refused
// and changed nothing. Amounts are whole pence and kept as given.
namespace corvane::cvr {

// Refused when the two ids are equal, the amount is not above zero or either line is missing.
// The new entry gets a new id, created at the present moment and the trimmed note.
bool postCvrBudgetTransfer(CvrRecord& record, const QString& fromLineId, const QString& toLineId,
                           CvrMoney amount, const QString& note);
// Moves the transfer's whole effect to the new lines and amount; refused as posting and also when
// the transfer or either of its present lines is missing. Its id and created time stay.
bool updateCvrBudgetTransfer(CvrRecord& record, const QString& fromLineId, const QString& toLineId,
                             CvrMoney amount, const QString& note, const QString& transferId);
// Refused when the transfer or either of its lines is missing (the transfer then stays).
bool removeCvrBudgetTransfer(CvrRecord& record, const QString& transferId);

bool postCvrIncomeTransfer(CvrRecord& record, const QString& fromLineId, const QString& toLineId,
                           CvrMoney amount, const QString& note);
bool updateCvrIncomeTransfer(CvrRecord& record, const QString& fromLineId, const QString& toLineId,
                             CvrMoney amount, const QString& note, const QString& transferId);
bool removeCvrIncomeTransfer(CvrRecord& record, const QString& transferId);

// A pending charge changes no line until it is agreed. Refusals as for transfers.
bool postCvrContraCharge(CvrRecord& record, const QString& responsibleLineId, const QString& affectedLineId,
                         CvrMoney amount, CvrContraChargeStatus status, const QString& note);
// Takes an agreed charge's effect off its present lines and puts the new one on when the new
// status is agreed; refused as posting and also when the charge or either present line is missing.
bool updateCvrContraCharge(CvrRecord& record, const QString& responsibleLineId, const QString& affectedLineId,
                           CvrMoney amount, CvrContraChargeStatus status, const QString& note,
                           const QString& chargeId);
// Refused when the charge is missing or already agreed, or either of its lines is missing.
bool agreeCvrContraCharge(CvrRecord& record, const QString& chargeId);
// Refused when the charge or either of its lines is missing (the charge then stays).
bool removeCvrContraCharge(CvrRecord& record, const QString& chargeId);

// Removes every line with the id and every transfer, income transfer and contra charge that names
// it, putting back on the other line what each entry had moved. A source-managed line's source
// key is excluded from synchronisation, and a source-managed subcontractor line's trade too.
void removeCvrLine(CvrRecord& record, const QString& lineId);
// Sets the description as given (not trimmed). A source-managed subcontractor line is detached
// from its trade first, which is excluded from synchronisation for good.
void renameCvrLine(CvrRecord& record, const QString& lineId, const QString& description);

} // namespace corvane::cvr
