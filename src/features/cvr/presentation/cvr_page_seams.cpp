/*
 * Wraps the controller's dialog coroutines in plain callbacks, so that the page can start them
 * without knowing the controller. Each callback holds a QPointer, checks it when called and starts
 * the coroutine with fireAndForget, which lets the callback return without awaiting the dialog.
 */
#include "features/cvr/presentation/cvr_page_seams.h"

#include "core/async/tasks.h"
#include "features/cvr/presentation/cvr_page_controller.h"

#include <QPointer>

namespace corvane::cvr {

namespace {

// The member function is passed as auto because the three transfer dialogs can differ in parameter
// type; each must accept std::nullopt, which here asks for a new transfer.
std::function<void()> cvrNewTransferSeam(QPointer<CvrPageController> controller, auto start) {
    return [controller, start] {
        if (controller) {
            fireAndForget((controller->*start)(std::nullopt));
        }
    };
}

std::function<void(const QString&)> cvrLineHistorySeam(QPointer<CvrPageController> controller,
                                                       QCoro::Task<void> (CvrPageController::*show)(CvrCostLine)) {
    return [controller, show](const QString& lineId) {
        const CvrRecord* record = controller ? controller->openRecord() : nullptr;
        if (!record) {
            return;
        }
        for (const CvrCostLine& line : record->lines) {
            if (line.id == lineId) {
                // The coroutine takes the line by value, so it keeps its own copy and does not
                // depend on the loop's reference after the first suspension.
                fireAndForget((controller->*show)(line));
                return;
            }
        }
    };
}

} // namespace

CvrPageSeams cvrControllerSeams(CvrPageController* controller) {
    const QPointer<CvrPageController> guarded(controller);
    CvrPageSeams seams;
    seams.transfersMenu = [guarded] {
        if (guarded) {
            fireAndForget(guarded->showTransfersMenu());
        }
    };
    seams.budgetTransfer = cvrNewTransferSeam(guarded, &CvrPageController::showBudgetTransfer);
    seams.incomeTransfer = cvrNewTransferSeam(guarded, &CvrPageController::showIncomeTransfer);
    seams.contraCharge = cvrNewTransferSeam(guarded, &CvrPageController::showContraCharge);
    seams.costHistory = cvrLineHistorySeam(guarded, &CvrPageController::showCostHistory);
    seams.approvedChangeHistory = cvrLineHistorySeam(guarded, &CvrPageController::showApprovedChangeHistory);
    seams.clientVariationHistory = cvrLineHistorySeam(guarded, &CvrPageController::showClientVariationHistory);
    return seams;
}

} // namespace corvane::cvr
