#pragma once

// How far a project's client has authorised the works, as the master programme keeps it in the
// project's purchase-order reference.

#include <QString>

#include <optional>

namespace corvane::programme {

enum class PurchaseOrderStatus { AwaitingPo, LoiReceived, PoReceived };

// "Awaiting PO", "LOI Received", "PO Received": shown on the status pill, in search and on PDFs.
QString purchaseOrderStatusLabel(PurchaseOrderStatus status);
// What is written into the purchase-order reference: the label.
QString purchaseOrderStatusStoredText(PurchaseOrderStatus status);
// ARGB of the pill: the project status colours of defects period, on hold and active.
quint32 purchaseOrderStatusColour(PurchaseOrderStatus status);

// Trimmed and lower-cased: "loi received" / "loi recieved" and "po received" / "po recieved" /
// "yes"; anything else, none included, is awaiting PO. Unlike the project form's starting status,
// an active project gains nothing here.
PurchaseOrderStatus purchaseOrderStatusFromStored(const std::optional<QString>& stored);
// The label of the stored text's status.
QString poStatusSearchLabel(const std::optional<QString>& stored);

} // namespace corvane::programme
