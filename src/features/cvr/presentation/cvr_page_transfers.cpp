// The CVR page's transfers and contra-charges: the menu, the three entry dialogs and the register.
#include "features/cvr/presentation/cvr_page_controller.h"

#include "features/cvr/domain/cvr_ledger.h"
#include "features/cvr/domain/cvr_work_completed.h"
#include "features/cvr/presentation/cvr_transfer_dialogs.h"
#include "features/cvr/presentation/cvr_transfer_register.h"
#include "shared/widgets/confirmation_dialog.h"

namespace corvane::cvr {

namespace {

// The draft an amendment starts from; none when the record no longer holds the entry.
std::optional<CvrTransferDraft> draftOfEntry(const CvrRecord& record, CvrTransferKind kind,
                                             const QString& entryId) {
    // Budget and income entries carry no status, so their drafts take pending as a filler that
    // applyTransfer doesn't pass on for those two kinds.
    const auto ofTransfer = [](const CvrTransfer& transfer) {
        return CvrTransferDraft{transfer.fromLineId, transfer.toLineId, transfer.amount, transfer.note,
                                CvrContraChargeStatus::pending};
    };
    switch (kind) {
    case CvrTransferKind::budget:
        for (const CvrBudgetTransfer& transfer : record.transfers) {
            if (transfer.id == entryId) {
                return ofTransfer(transfer);
            }
        }
        return std::nullopt;
    case CvrTransferKind::income:
        for (const CvrIncomeTransfer& transfer : record.incomeTransfers) {
            if (transfer.id == entryId) {
                return ofTransfer(transfer);
            }
        }
        return std::nullopt;
    // Contra charges leave the switch and are searched for below it, so the function ends in a
    // return whichever kind it is given.
    case CvrTransferKind::contra:
        break;
    }
    for (const CvrContraCharge& charge : record.contraCharges) {
        if (charge.id == entryId) {
            // The responsible line becomes the draft's first line and the affected line its
            // second. applyTransfer hands them back to the ledger in that same order, so swapping
            // them here would turn the charge round when it is amended.
            return CvrTransferDraft{charge.responsibleLineId, charge.affectedLineId, charge.amount,
                                    charge.note, charge.status};
        }
    }
    return std::nullopt;
}

// Writes the draft to the ledger: with an id it updates that entry, without one it posts a new
// entry. The result is the ledger's own answer, and editTransfer shows the refusal text when it is
// false.
bool applyTransfer(CvrRecord& record, CvrTransferKind kind, const CvrTransferDraft& draft,
                   const std::optional<QString>& existingId) {
    switch (kind) {
    case CvrTransferKind::budget:
        return existingId ? updateCvrBudgetTransfer(record, draft.firstLineId, draft.secondLineId,
                                                    draft.amount, draft.note, *existingId)
                          : postCvrBudgetTransfer(record, draft.firstLineId, draft.secondLineId, draft.amount,
                                                  draft.note);
    case CvrTransferKind::income:
        return existingId ? updateCvrIncomeTransfer(record, draft.firstLineId, draft.secondLineId,
                                                    draft.amount, draft.note, *existingId)
                          : postCvrIncomeTransfer(record, draft.firstLineId, draft.secondLineId, draft.amount,
                                                  draft.note);
    case CvrTransferKind::contra:
        break;
    }
    return existingId ? updateCvrContraCharge(record, draft.firstLineId, draft.secondLineId, draft.amount,
                                              draft.status, draft.note, *existingId)
                      : postCvrContraCharge(record, draft.firstLineId, draft.secondLineId, draft.amount,
                                            draft.status, draft.note);
}

// Takes an entry out through the ledger function for its kind and passes on whether that worked.
// The register redraws itself only on true.
bool removeTransfer(CvrRecord& record, CvrTransferKind kind, const QString& entryId) {
    switch (kind) {
    case CvrTransferKind::budget:
        return removeCvrBudgetTransfer(record, entryId);
    case CvrTransferKind::income:
        return removeCvrIncomeTransfer(record, entryId);
    case CvrTransferKind::contra:
        break;
    }
    return removeCvrContraCharge(record, entryId);
}

// A budget moved onto or off a line changes what is left to spend on it, unless the user has set
// that by hand.
void refreshForecastAfterBudgetMove(CvrRecord& record, const QString& lineId) {
    // Line ids are matched one by one and the search ends at the first hit. An id that is no
    // longer in the record changes nothing.
    for (CvrCostLine& line : record.lines) {
        if (line.id == lineId) {
            // A figure typed by hand stays as it is; otherwise the suggestion is worked out from
            // the line as it stands now, so the transfer has to be in the record before this is
            // called.
            if (!line.forecastManualOverride) {
                line.forecastToComplete = suggestedCvrForecastToComplete(line);
            }
            return;
        }
    }
}

} // namespace

// Opens the transfers menu and passes control to the register or to one of the entry dialogs. The
// record pointer is read just for the count of entries and is not used once the menu has been
// awaited.
QCoro::Task<void> CvrPageController::showTransfersMenu() {
    const CvrRecord* record = openRecord();
    if (!record) {
        co_return;
    }
    const qsizetype existing =
        record->transfers.size() + record->incomeTransfers.size() + record->contraCharges.size();
    // The page can be destroyed while the menu is open. The guarded pointer lives in the coroutine
    // and turns null then, so it must be tested before any member is touched again.
    QPointer<CvrPageController> alive(this);
    const std::optional<QString> key = co_await chooseCvrTransferAction(dialogParent(), existing);
    if (!alive || !isShown() || !key) {
        co_return;
    }
    if (*key == QStringLiteral("review")) {
        co_await showTransferRegister();
    } else if (*key == QStringLiteral("income")) {
        co_await showIncomeTransfer();
    } else if (*key == QStringLiteral("budget")) {
        // Any key other than review, income or budget ends up at the contra charge below, so a new
        // menu action needs its own branch before that one.
        co_await showBudgetTransfer();
    } else {
        co_await showContraCharge();
    }
}

// Without an entry this starts a new transfer. With one, just its id is passed on: editTransfer
// reads the entry again from the record, so a stale copy held by the caller can't overwrite newer
// figures.
QCoro::Task<void> CvrPageController::showBudgetTransfer(std::optional<CvrBudgetTransfer> existing) {
    const std::optional<QString> existingId = existing ? std::optional<QString>(existing->id) : std::nullopt;
    co_await editTransfer(CvrTransferKind::budget, existingId);
}

QCoro::Task<void> CvrPageController::showIncomeTransfer(std::optional<CvrIncomeTransfer> existing) {
    const std::optional<QString> existingId = existing ? std::optional<QString>(existing->id) : std::nullopt;
    co_await editTransfer(CvrTransferKind::income, existingId);
}

QCoro::Task<void> CvrPageController::showContraCharge(std::optional<CvrContraCharge> existing) {
    const std::optional<QString> existingId = existing ? std::optional<QString>(existing->id) : std::nullopt;
    co_await editTransfer(CvrTransferKind::contra, existingId);
}

// The one path for adding and amending all three kinds: build a starting draft, let the user edit
// it, then apply it to the record that is open afterwards. Nothing is written to the record before
// the dialog has returned a draft.
QCoro::Task<void> CvrPageController::editTransfer(CvrTransferKind kind, std::optional<QString> existingId) {
    const CvrRecord* record = openRecord();
    if (!record || record->lines.size() < 2) {
        co_return;
    }
    std::optional<CvrTransferDraft> start =
        existingId ? draftOfEntry(*record, kind, *existingId)
                   : CvrTransferDraft{record->lines[0].id, record->lines[1].id, CvrMoney(), QString(),
                                      CvrContraChargeStatus::pending};
    // An amendment whose entry has gone from the record ends here, before any dialog opens.
    if (!start) {
        co_return;
    }
    // The dialog gets its own copy, because the open record may be changed or replaced while the
    // dialog waits.
    const CvrRecord shown = *record;
    QPointer<CvrPageController> alive(this);
    const std::optional<CvrTransferDraft> draft =
        co_await editCvrTransfer(dialogParent(), kind, existingId.has_value(), shown, *start);
    // The record is looked up anew after the wait, as the earlier pointer may no longer hold. The
    // test of alive comes first because the calls after it use this object.
    CvrRecord* target = alive && isShown() && draft ? openRecord() : nullptr;
    if (!target) {
        co_return;
    }
    // When the ledger refuses, the user sees the text for this kind, and neither the forecasts nor
    // changed() are reached.
    if (!applyTransfer(*target, kind, *draft, existingId)) {
        emit messageRequested(cvrTransferTexts(kind).refusal);
        co_return;
    }
    if (kind == CvrTransferKind::budget) {
        refreshForecastAfterBudgetMove(*target, draft->firstLineId);
        refreshForecastAfterBudgetMove(*target, draft->secondLineId);
    }
    // Called last, when the record holds both the entry and any refreshed forecasts.
    changed();
}

// Keeps the register open through any number of deletions. It ends when the user makes no further
// choice, picks an entry to amend, or the page or dialog goes away.
QCoro::Task<void> CvrPageController::showTransferRegister() {
    if (!openRecord()) {
        co_return;
    }
    // The dialog belongs to its parent, which may delete it during a wait. The guarded pointer
    // shows that, and it is tested after each wait before the dialog is used.
    QPointer<CvrTransferRegister> dialog = new CvrTransferRegister(dialogParent());
    dialog->showRecord(*m_record);
    dialog->setModal(true);
    dialog->open();
    QPointer<CvrPageController> alive(this);
    // The choice is kept outside the loop so that the editor can open after the register has been
    // closed.
    std::optional<CvrRegisterChoice> amend;
    while (dialog) {
        QCoro::Task<std::optional<CvrRegisterChoice>> waiting = dialog->nextChoice();
        const std::optional<CvrRegisterChoice> choice = co_await std::move(waiting);
        if (!alive || !isShown() || !choice || !dialog) {
            break;
        }
        if (choice->action == CvrRegisterChoice::Action::amend) {
            amend = choice;
            break;
        }
        ConfirmationDialogOptions question;
        question.objectName = QStringLiteral("cvrDeleteTransfer");
        question.title = QStringLiteral("Delete transfer?");
        question.message =
            cvrTransferTexts(choice->kind).deleteLabel +
            QStringLiteral(" will be removed and both affected CVR rows will be reversed automatically.");
        question.confirmLabel = QStringLiteral("Delete transfer");
        // Answering no does not leave the loop: the removal is skipped and the register waits for
        // the next choice.
        const bool confirmed = co_await askForConfirmation(dialog, question);
        if (!alive || !isShown() || !dialog) {
            break;
        }
        // The question was another wait, so the record is fetched again instead of being kept from
        // before it.
        CvrRecord* record = openRecord();
        // A removal the ledger refuses (a line of the entry has gone) leaves it without a word.
        if (confirmed && record && removeTransfer(*record, choice->kind, choice->entryId)) {
            changed();
            dialog->showRecord(*record);
        }
    }
    // This also runs when the page has gone, so the register is not left on screen. deleteLater
    // leaves the deletion to the event loop, after the dialog's own handlers have returned.
    if (dialog) {
        dialog->close();
        dialog->deleteLater();
    }
    // amend is set only after the page was found alive, and there is no wait between that check
    // and this line, so using this object is still valid.
    if (amend) {
        co_await editTransfer(amend->kind, amend->entryId);
    }
}

} // namespace corvane::cvr
