/*
 * Maps the purchase-order status to its stored text and pill colour, and reads stored text back
 * into a status. The label is the stored text itself, and the search label goes through the parser
 * first, so old spellings are found under the current wording.
 */
#include "features/programme/domain/purchase_order_status.h"

#include "features/projects/domain/project_order_received.h"
#include "features/projects/domain/project_status.h"

namespace corvane::programme {

QString purchaseOrderStatusLabel(PurchaseOrderStatus status) {
    return purchaseOrderStatusStoredText(status);
}

QString purchaseOrderStatusStoredText(PurchaseOrderStatus status) {
    switch (status) {
    case PurchaseOrderStatus::LoiReceived: return projects::kLoiReceived;
    case PurchaseOrderStatus::PoReceived: return projects::kPoReceived;
    // Leaves the switch to share the final return, so a value outside the enumerators also gets
    // the awaiting text.
    case PurchaseOrderStatus::AwaitingPo: break;
    }
    return projects::kAwaitingPo;
}

quint32 purchaseOrderStatusColour(PurchaseOrderStatus status) {
    switch (status) {
    case PurchaseOrderStatus::LoiReceived: return projects::projectStatusColour(projects::ProjectStatus::OnHold);
    case PurchaseOrderStatus::PoReceived: return projects::projectStatusColour(projects::ProjectStatus::Active);
    case PurchaseOrderStatus::AwaitingPo: break;
    }
    return projects::projectStatusColour(projects::ProjectStatus::DefectsPeriod);
}

PurchaseOrderStatus purchaseOrderStatusFromStored(const std::optional<QString>& stored) {
    // An absent value becomes empty text and matches nothing below. Only outer blanks are removed:
    // " PO Recieved " matches, but two blanks between the words do not.
    const QString text = stored.value_or(QString()).trimmed().toLower();
    if (text == QLatin1String("loi received") || text == QLatin1String("loi recieved")) {
        return PurchaseOrderStatus::LoiReceived;
    }
    if (text == QLatin1String("po received") || text == QLatin1String("po recieved") ||
        text == QLatin1String("yes")) {
        return PurchaseOrderStatus::PoReceived;
    }
    return PurchaseOrderStatus::AwaitingPo;
}

QString poStatusSearchLabel(const std::optional<QString>& stored) {
    return purchaseOrderStatusLabel(purchaseOrderStatusFromStored(stored));
}

} // namespace corvane::programme
