/*
 * Plugs the company template buttons into the bid gate through a factory that the preconstruction
 * feature calls. Registration only stores the factory; widgets are made when it runs. The bid gate
 * gets back the widget and a function for passing its current items on, so it need not know the
 * widget's class.
 */
#include "features/checklist_templates/presentation/bid_gate_templates.h"

#include "features/checklist_templates/presentation/company_checklist_templates.h"

#include <QPointer>
#include "features/preconstruction/presentation/bid_dialogs/bid_gate_templates_hook.h"

namespace corvane::checklist_templates {
namespace {

// Lets a plain callback stand where a task is awaited. It never suspends, so the callback has
// finished by the time the task is returned, and an exception from it comes out at the await.
QCoro::Task<void> applyGateEntries(std::function<void(QList<Json>)> apply, QList<Json> entries) {
    apply(std::move(entries));
    co_return;
}

} // namespace

void registerBidGateTemplates() {
    preconstruction::setBidGateTemplateFactory([](ProviderContainer& container, const QString& workspaceId, QList<Json> entries,
                                                  std::function<void(QList<Json>)> apply, QWidget* parent) {
        ApplyChecklistItems onApply = [apply](QList<Json> items) { return applyGateEntries(apply, std::move(items)); };
        auto* buttons = new CompanyChecklistTemplates(container, workspaceId, preconstruction::kBidGateSheetKey, std::move(entries),
                                                      std::move(onApply), true, parent);
        preconstruction::BidGateTemplateControl control;
        control.widget = buttons;
        // The parent may delete the widget while the control is still held. The guarded pointer is
        // then null and a late setEntries() does nothing.
        QPointer<CompanyChecklistTemplates> held(buttons);
        control.setEntries = [held](QList<Json> current) {
            if (held) {
                held->setEntries(std::move(current));
            }
        };
        return control;
    });
}

} // namespace corvane::checklist_templates
