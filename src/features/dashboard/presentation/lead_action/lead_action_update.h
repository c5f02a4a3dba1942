#pragma once

// The dashboard's lead action update, handed to the lead rows for members with pre-construction
// access:
//
//     options.updateLeadAction = [&container](QWidget* page, preconstruction::PotentialLeadSummary lead) {
//         fireAndForget(updatePotentialLeadAction(container, page, std::move(lead)));
//     };

#include "features/dashboard/presentation/lead_action/lead_action_update_dialog.h"
#include "features/preconstruction/domain/potential_lead_summary.h"

#include <qcoro/qcorotask.h>

#include <functional>

class QWidget;

namespace corvane {
class ProviderContainer;
}

namespace corvane::dashboard {

using LeadActionAsker = std::function<QCoro::Task<std::optional<LeadActionUpdate>>(
    QWidget* parent, preconstruction::PotentialLeadSummary lead,
    QList<preconstruction::LeadActionJournalEntry> journal)>;

// Reads the lead's journal (the backend's entries, then the device-only ones; the device list
// when the read fails), asks for the new action, stores it (on the device only for a preview
// lead), keeps the device journal in step, reloads the leads and says so at the foot of `page`'s
// window. Nothing happens for no answer or once `page` is gone; a failure says why and changes
// nothing on the device. `ask` none: the lead action dialog.
QCoro::Task<void> updatePotentialLeadAction(ProviderContainer& container, QWidget* page,
                                            preconstruction::PotentialLeadSummary lead,
                                            LeadActionAsker ask = {});

} // namespace corvane::dashboard
