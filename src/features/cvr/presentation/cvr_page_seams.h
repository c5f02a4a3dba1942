#pragma once

#include <QString>

#include <functional>

// The dialogs the CVR page opens that live beside it: the transfers menu and its three dialogs,
// and a line's three history dialogs.
namespace corvane::cvr {

class CvrPageController;

struct CvrPageSeams {
    std::function<void()> transfersMenu;
    std::function<void()> budgetTransfer;
    std::function<void()> incomeTransfer;
    std::function<void()> contraCharge;
    std::function<void(const QString& lineId)> costHistory;
    std::function<void(const QString& lineId)> approvedChangeHistory;
    std::function<void(const QString& lineId)> clientVariationHistory;
};

// Each entry starts the controller's dialog; none does anything once the controller is gone, and
// a history does nothing for a line no longer in the open record.
CvrPageSeams cvrControllerSeams(CvrPageController* controller);

} // namespace corvane::cvr
