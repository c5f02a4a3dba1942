#include "features/preconstruction/presentation/lead_dossier/lead_dossier_operations.h"

#include "features/preconstruction/presentation/lead_register/lead_operations.h"

#include "core/async/tasks.h"

namespace corvane::preconstruction {

void registerLeadDossierOperations() {
    receiveTenderFromLeadOperation() = [](QWidget* page, IntelligencePageController* controller, const IntelligenceOpportunity& lead) {
        fireAndForget(receiveTenderFromOpportunity(page, controller, lead));
    };
}

} // namespace corvane::preconstruction
