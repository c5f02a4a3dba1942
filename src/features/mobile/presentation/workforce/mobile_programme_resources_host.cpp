#include "features/mobile/presentation/workforce/mobile_programme_resources_host.h"

#include "features/mobile/presentation/workforce/mobile_procurement_schedule.h"
#include "features/mobile/presentation/workforce/mobile_programme_workforce.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::mobile {

MobileProgrammeResourcesHost::MobileProgrammeResourcesHost(ProviderContainer& container,
                                                           projects::Project project, QVBoxLayout* column,
                                                           QWidget* programmeBody, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_project(std::move(project))
    , m_column(column)
    , m_programmeBody(programmeBody) {
    setObjectName(QStringLiteral("mobile-programme-areas"));
    auto* areas = new QHBoxLayout(this);
    areas->setContentsMargins(16, 12, 16, 4);
    areas->setSpacing(8);
    m_areas = new QButtonGroup(this);
    const QStringList names{QStringLiteral("Programme"), QStringLiteral("Labour && Team"),
                            QStringLiteral("Procurement")};
    for (int i = 0; i < names.size(); ++i) {
        auto* button = new QPushButton(names[i], this);
        button->setObjectName(QStringLiteral("programme-area-%1").arg(i));
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("QPushButton { color: rgba(255,255,255,0.75); background: "
                                             "rgba(255,255,255,0.06); border: 1px solid "
                                             "rgba(255,255,255,0.14); border-radius: 12px; padding: 8px "
                                             "10px; font-size: 14px; font-weight: 800; min-height: 0; }"
                                             "QPushButton:checked { color: #FFFFFF; background: "
                                             "rgba(32,199,244,0.22); border-color: #20C7F4; }"));
        m_areas->addButton(button, i);
        areas->addWidget(button);
    }
    m_areas->button(0)->setChecked(true);
    connect(m_areas, &QButtonGroup::idClicked, this, [this](int id) { chooseArea(id); });
}

void MobileProgrammeResourcesHost::chooseArea(int area) {
    QWidget* shown = m_programmeBody;
    if (area == 1) {
        if (!m_workforce) {
            MobileProgrammeWorkforce::Inputs inputs{m_project.id, m_project.workspaceId, std::nullopt,
                                                    m_reloadSignal, true};
            m_workforce = new MobileProgrammeWorkforce(m_container, std::move(inputs), parentWidget());
            m_workforce->setContentsMargins(16, 8, 16, 0);
            m_column->addWidget(m_workforce, 1);
        } else {
            // Choosing the area again asks for fresh data.
            m_workforce->setReloadSignal(++m_reloadSignal);
        }
        shown = m_workforce;
    } else if (area == 2) {
        if (!m_procurement) {
            m_procurement =
                new MobileProcurementSchedule(m_container, m_project.id, m_procurementSignal, parentWidget());
            m_procurement->setContentsMargins(16, 8, 16, 0);
            m_column->addWidget(m_procurement, 1);
        } else {
            m_procurement->setReloadSignal(++m_procurementSignal);
        }
        shown = m_procurement;
    }
    // The panels are kept while the user switches areas; only the chosen one shows.
    for (QWidget* panel :
         {m_programmeBody, static_cast<QWidget*>(m_workforce), static_cast<QWidget*>(m_procurement)}) {
        if (panel) {
            panel->setVisible(panel == shown);
        }
    }
}

void MobileProgrammeResourcesHost::registerAsProgrammeAreas() {
    registerMobileProgrammeAreas([](ProviderContainer& container, const projects::Project& project,
                                    QWidget* screen, QVBoxLayout* column, QWidget* programmeBody) {
        auto* areas = new MobileProgrammeResourcesHost(container, project, column, programmeBody, screen);
        // Under the screen's top bar.
        column->insertWidget(1, areas);
    });
}

} // namespace corvane::mobile
