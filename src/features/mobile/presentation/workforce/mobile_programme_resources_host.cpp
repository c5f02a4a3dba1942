/*
 * Registers one factory with the programme screen that builds either the labour panel or the
 * procurement panel and returns it with a function that passes on reload signals. The factory
 * captures nothing and keeps no state, so each call yields a new, independent widget.
 */
#include "features/mobile/presentation/workforce/mobile_programme_resources_host.h"

#include "features/mobile/presentation/workforce/mobile_procurement_schedule.h"
#include "features/mobile/presentation/workforce/mobile_programme_workforce.h"

#include <QPointer>

namespace corvane::mobile {

void MobileProgrammeResourcesHost::registerAsProgrammeAreas() {
    registerMobileProgrammePanels([](ProviderContainer& container, const projects::Project& project,
                                     MobileProgrammePanelKind kind, int reloadSignal, QWidget* parent) {
        MobileProgrammePanel panel;
        if (kind == MobileProgrammePanelKind::Labour) {
            MobileProgrammeWorkforce::Inputs inputs{project.id, project.workspaceId, std::nullopt,
                                                    reloadSignal, true};
            auto* workforce = new MobileProgrammeWorkforce(container, std::move(inputs), parent);
            // The returned function can be held for longer than the widget lives, because a Qt
            // parent may delete the widget. The weak pointer turns null at that moment, so a late
            // signal is dropped.
            QPointer<MobileProgrammeWorkforce> guard(workforce);
            panel.widget = workforce;
            panel.setReloadSignal = [guard](int signal) {
                if (guard) {
                    guard->setReloadSignal(signal);
                }
            };
        } else {
            auto* procurement = new MobileProcurementSchedule(container, project.id, reloadSignal, parent);
            QPointer<MobileProcurementSchedule> guard(procurement);
            panel.widget = procurement;
            panel.setReloadSignal = [guard](int signal) {
                if (guard) {
                    guard->setReloadSignal(signal);
                }
            };
        }
        return panel;
    });
}

} // namespace corvane::mobile
