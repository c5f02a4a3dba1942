#pragma once

#include "features/mobile/presentation/mobile_screen_hooks.h"

#include <QWidget>

class QButtonGroup;
class QStackedWidget;

// The "Programme & Resources" screen as far as it is built: its labour and procurement areas
// under the workflow top bar. The progress area is still a note saying what will show there.
namespace corvane::mobile {

class MobileProcurementSchedule;
class MobileProgrammeWorkforce;

class MobileProgrammeResourcesHost : public QWidget {
    Q_OBJECT

public:
    MobileProgrammeResourcesHost(const MobileScreenContext& context, QWidget* parent = nullptr);
    // Registers the screen with the site app's shell; called once at start-up.
    static void registerAsProgrammeScreen();
    MobileProgrammeWorkforce* workforce() const { return m_workforce; }

private:
    void chooseArea(int area);

    MobileScreenContext m_context;
    QButtonGroup* m_areas = nullptr;
    QStackedWidget* m_stack = nullptr;
    MobileProgrammeWorkforce* m_workforce = nullptr;
    int m_reloadSignal = 0;
    MobileProcurementSchedule* m_procurement = nullptr;
    int m_procurementSignal = 0;
};

} // namespace corvane::mobile
