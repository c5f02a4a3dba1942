#pragma once

// The company's bid/no-bid checklist template buttons in the director's gate belong to the
// checklist templates feature, which stands above this one: it fills this hook at start-up.

#include "core/json/json.h"

#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace corvane {
class ProviderContainer;
}

namespace corvane::preconstruction {

struct BidGateTemplateControl {
    QWidget* widget = nullptr;
    // The gate's questions changed: the entries the buttons would save.
    std::function<void(QList<Json>)> setEntries;
};

// Builds the buttons for the sheet "tender:bid-no-bid" of `workspaceId` in replace mode; `apply`
// gets the chosen template's entries in order.
using BidGateTemplateFactory = std::function<BidGateTemplateControl(
    ProviderContainer& container, const QString& workspaceId, QList<Json> entries,
    std::function<void(QList<Json>)> apply, QWidget* parent)>;

void setBidGateTemplateFactory(BidGateTemplateFactory factory);
// None registered: the gate shows no template buttons.
const BidGateTemplateFactory& bidGateTemplateFactory();

inline const QString kBidGateSheetKey = QStringLiteral("tender:bid-no-bid");

} // namespace corvane::preconstruction
