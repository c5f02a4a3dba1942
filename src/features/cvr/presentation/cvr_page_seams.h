#pragma once

#include <QString>

#include <functional>

// The dialogs the CVR page opens that live beside it: the transfers menu and its three dialogs,
// and a line's three history dialogs. Until they are connected each entry says what it opens.
namespace corvane::cvr {

struct CvrPageSeams {
    std::function<void()> transfersMenu;
    std::function<void()> budgetTransfer;
    std::function<void()> incomeTransfer;
    std::function<void()> contraCharge;
    std::function<void(const QString& lineId)> costHistory;
    std::function<void(const QString& lineId)> approvedChangeHistory;
    std::function<void(const QString& lineId)> clientVariationHistory;
};

// Every entry tells `say` the name of what it would open.
CvrPageSeams cvrPlaceholderSeams(std::function<void(const QString& text)> say);

} // namespace corvane::cvr
