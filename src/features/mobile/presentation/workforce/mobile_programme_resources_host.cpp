#include "features/mobile/presentation/workforce/mobile_programme_resources_host.h"

#include "features/mobile/presentation/widgets/mobile_panels.h"
#include "features/mobile/presentation/workforce/mobile_procurement_schedule.h"
#include "features/mobile/presentation/workforce/mobile_programme_workforce.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace corvane::mobile {

MobileProgrammeResourcesHost::MobileProgrammeResourcesHost(const MobileScreenContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
    setObjectName(QStringLiteral("mobile-programme-resources"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 0);
    layout->setSpacing(12);
    MobileItemsTopBarOptions bar;
    bar.title = QStringLiteral("Programme & Resources");
    bar.onBack = m_context.back;
    bar.accent = QColor(0x20, 0xC7, 0xF4);
    layout->addWidget(new MobileItemsTopBar(*m_context.container, bar, this));

    auto* areas = new QHBoxLayout;
    areas->setSpacing(8);
    m_areas = new QButtonGroup(this);
    const QStringList names{QStringLiteral("Progress"), QStringLiteral("Labour && Team"), QStringLiteral("Procurement")};
    for (int i = 0; i < names.size(); ++i) {
        auto* button = new QPushButton(names[i], this);
        button->setObjectName(QStringLiteral("programme-area-%1").arg(i));
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral(
            "QPushButton { color: rgba(255,255,255,0.75); background: rgba(255,255,255,0.06); border: 1px solid "
            "rgba(255,255,255,0.14); border-radius: 12px; padding: 8px 12px; font-size: 14px; font-weight: 800; min-height: 0; }"
            "QPushButton:checked { color: #FFFFFF; background: rgba(32,199,244,0.22); border-color: #20C7F4; }"));
        m_areas->addButton(button, i);
        areas->addWidget(button);
    }
    layout->addLayout(areas);
    connect(m_areas, &QButtonGroup::idClicked, this, [this](int id) { chooseArea(id); });

    m_stack = new QStackedWidget(this);
    auto* progress = new QLabel(
        QStringLiteral("Programme progress: the programme rows with their progress entered from site will show here."), m_stack);
    progress->setObjectName(QStringLiteral("programme-progress-placeholder"));
    progress->setWordWrap(true);
    progress->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    progress->setStyleSheet(QStringLiteral("color: rgba(255,255,255,0.62); font-size: 14px; background: transparent;"));
    m_stack->addWidget(progress);
    layout->addWidget(m_stack, 1);
    m_areas->button(0)->setChecked(true);
}

void MobileProgrammeResourcesHost::chooseArea(int area) {
    if (area == 1) {
        if (!m_workforce) {
            MobileProgrammeWorkforce::Inputs inputs{m_context.project.id, m_context.project.workspaceId, std::nullopt,
                                                    m_reloadSignal, true};
            m_workforce = new MobileProgrammeWorkforce(*m_context.container, std::move(inputs), m_stack);
            m_stack->addWidget(m_workforce);
        } else {
            // Choosing the area again asks for fresh data.
            m_workforce->setReloadSignal(++m_reloadSignal);
        }
        m_stack->setCurrentWidget(m_workforce);
        return;
    }
    if (area == 2) {
        if (!m_procurement) {
            m_procurement = new MobileProcurementSchedule(*m_context.container, m_context.project.id, m_procurementSignal, m_stack);
            m_stack->addWidget(m_procurement);
        } else {
            m_procurement->setReloadSignal(++m_procurementSignal);
        }
        m_stack->setCurrentWidget(m_procurement);
        return;
    }
    m_stack->setCurrentIndex(0);
}

void MobileProgrammeResourcesHost::registerAsProgrammeScreen() {
    registerMobileScreen(MobileSiteScreen::Programme, [](const MobileScreenContext& context, QWidget* parent) -> QWidget* {
        return new MobileProgrammeResourcesHost(context, parent);
    });
}

} // namespace corvane::mobile
