/*
 * Records the decision taken on a lead and connects two lead actions to the leads register. A
 * decision is shown on the page first and written to the repository afterwards, so a failed write
 * has to be undone on the page. Both register hooks start a coroutine and return without waiting
 * for it.
 */
#include "features/preconstruction/presentation/lead_dossier/lead_dossier_operations.h"

#include "features/preconstruction/data/preconstruction_providers.h"
#include "features/preconstruction/data/preconstruction_repository.h"
#include "features/preconstruction/presentation/intelligence_page/intelligence_page_controller.h"
#include "features/preconstruction/presentation/lead_register/lead_operations.h"

#include "core/async/tasks.h"
#include "core/state/provider_container.h"

#include <QDebug>
#include <QPointer>
#include <QWidget>

namespace corvane::preconstruction {

QCoro::Task<void> recordDecision(QWidget* page, IntelligencePageController* controller,
                                 IntelligenceOpportunity lead, OpportunityDecision decision) {
    // Page and controller can be destroyed while the write is awaited; these guarded pointers then
    // turn null, which the raw parameters would not.
    QPointer<QWidget> host(page);
    QPointer<IntelligencePageController> owner(controller);
    if (!owner) {
        co_return;
    }
    const bool pursue = decision == OpportunityDecision::pursue;
    // Read before the change, because a failed write puts the lead back to this stage.
    const OpportunityStage before = lead.stage;
    controller->setLeadDecision(lead.id, decision, pursue ? OpportunityStage::pursuing : before);
    // Other decisions, a missing workspace and ids such as preview-7 skip the write and go
    // straight to the closing message.
    if (pursue && controller->workspaceId() && !lead.id.startsWith(QStringLiteral("preview-"))) {
        ProviderContainer& container = controller->container();
        std::weak_ptr<ProviderContainer*> life = container.life();
        bool saved = true;
        try {
            const std::shared_ptr<PreconstructionRepository> repository =
                container.read(preconstructionRepositoryProvider);
            auto writing = repository->updatePotentialLeadStage(lead.id, QStringLiteral("pursuing"));
            co_await std::move(writing);
        } catch (const std::exception& failure) {
            qDebug().noquote() << QStringLiteral("Pursuit decision not saved: ") +
                                      QString::fromUtf8(failure.what());
            saved = false;
        }
        // Checked before anything is touched after the wait: if page, controller or container has
        // gone, neither undo nor message is attempted.
        if (!owner || !host || life.expired()) {
            co_return;
        }
        if (!saved) {
            owner->setLeadDecision(lead.id, std::nullopt, before);
            if (owner->showMessage) {
                owner->showMessage(QStringLiteral("Could not save the pursuit decision. Please try again."));
            }
            co_return;
        }
    }
    if (owner && host && owner->showMessage) {
        owner->showMessage(lead.canonicalName + QStringLiteral(": ") + opportunityDecisionLabel(decision) +
                           QStringLiteral(" decision recorded."));
    }
}

void registerLeadDossierOperations() {
    // The coroutine takes the lead by value, so the caller's reference may end while it still
    // runs.
    receiveTenderFromLeadOperation() = [](QWidget* page, IntelligencePageController* controller,
                                          const IntelligenceOpportunity& lead) {
        fireAndForget(receiveTenderFromOpportunity(page, controller, lead));
    };
    openLeadDossierOperation() = [](QWidget* page, IntelligencePageController* controller,
                                    const IntelligenceOpportunity& lead) {
        fireAndForget(openLeadWorkspace(page, controller, lead));
    };
}

} // namespace corvane::preconstruction
