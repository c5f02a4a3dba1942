#pragma once
// "/master-programme/resources": for one staff role, every person who can carry it and how many
// projects they carry in each of twelve weeks, with site-manager clashes and annual leave, and a
// week's detail with hand-over to a free colleague. The widgets lay out and forward; the state
// and operations live in MasterResourcePlanController.
#include "features/master_programme/presentation/master_resource_plan_controller.h"
#include "features/master_programme/presentation/resource_plan_grid.h"
#include "features/master_programme/presentation/master_programme_page_frame.h"
#include "features/master_programme/presentation/week_window_controls.h"

#include <QLabel>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace corvane::master_programme {

class MasterResourcePlanPage : public QWidget {
    Q_OBJECT

public:
    MasterResourcePlanPage(ProviderContainer& container, PageNavigator* router, MasterResourcePlanController::Dialogs dialogs,
                           QWidget* parent = nullptr);
    MasterResourcePlanPage(ProviderContainer& container, PageNavigator* router, QWidget* parent = nullptr);

    MasterResourcePlanController& controller() const { return *m_controller; }
    DesktopPortalShell* shell() const { return m_shell; }
    QPushButton* refreshButton() const { return m_refresh; }
    QPushButton* pdfButton() const { return m_pdf; }
    QPushButton* backButton() const { return m_back; }
    // Null while the planning panel is not shown.
    ResourcePlanGrid* grid() const { return m_grid; }
    WeekWindowControls* weekControls() const { return m_weekControls; }
    QPushButton* roleButton(ResourceRole role) const;
    // The clash badge (site managers only), the empty text and the error text, or null.
    QLabel* clashBadge() const { return m_badge; }
    QLabel* emptyText() const { return m_empty; }
    QLabel* errorText() const { return m_error; }

private:
    void render();
    QWidget* buildPlanningPanel();

    MasterResourcePlanController* m_controller;
    QPointer<PageNavigator> m_router;
    DesktopPortalShell* m_shell = nullptr;
    QVBoxLayout* m_bodyLayout = nullptr;
    QPushButton* m_pdf = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_refresh = nullptr;
    QPointer<QWidget> m_content;
    QPointer<ResourcePlanGrid> m_grid;
    QPointer<WeekWindowControls> m_weekControls;
    QList<QPointer<QPushButton>> m_roleButtons;
    QPointer<QLabel> m_badge;
    QPointer<QLabel> m_empty;
    QPointer<QLabel> m_error;
    bool m_rendering = false;
};

} // namespace corvane::master_programme
