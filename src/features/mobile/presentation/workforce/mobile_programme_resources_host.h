#pragma once

#include "features/mobile/presentation/mobile_screen_hooks.h"

#include <QWidget>

class QButtonGroup;

// The programme screen's areas: "Programme" (the screen's own rows), "Labour & Team" and
// "Procurement", chosen under the screen's top bar.
namespace corvane::mobile {

class MobileProcurementSchedule;
class MobileProgrammeWorkforce;

class MobileProgrammeResourcesHost : public QWidget {
    Q_OBJECT

public:
    MobileProgrammeResourcesHost(ProviderContainer& container, projects::Project project, QVBoxLayout* column,
                                 QWidget* programmeBody, QWidget* parent);
    // Registers the areas with the programme screen; called once at start-up.
    static void registerAsProgrammeAreas();
    MobileProgrammeWorkforce* workforce() const { return m_workforce; }
    MobileProcurementSchedule* procurement() const { return m_procurement; }

private:
    void chooseArea(int area);

    ProviderContainer& m_container;
    projects::Project m_project;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_programmeBody = nullptr;
    QButtonGroup* m_areas = nullptr;
    MobileProgrammeWorkforce* m_workforce = nullptr;
    MobileProcurementSchedule* m_procurement = nullptr;
    int m_reloadSignal = 0;
    int m_procurementSignal = 0;
};

} // namespace corvane::mobile
