/*
 * Stacks skeleton panels in a column whose last two share a box layout that can change direction.
 * Each resize compares the new width with the threshold, and the pair is rearranged only when the
 * answer changes.
 */
#include "features/dashboard/presentation/panels/dashboard_loading_state.h"

#include "features/dashboard/presentation/panels/dashboard_skeleton_panel.h"

#include <QBoxLayout>
#include <QResizeEvent>

namespace corvane::dashboard {

DashboardLoadingState::DashboardLoadingState(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("dashboardLoadingState"));
    setAccessibleName(QStringLiteral("Loading dashboard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(new DashboardSkeletonPanel(84, this));
    column->addWidget(new DashboardSkeletonPanel(260, this));
    m_pair = new QBoxLayout(QBoxLayout::LeftToRight);
    m_pair->setSpacing(16);
    m_first = new DashboardSkeletonPanel(210, this);
    m_second = new DashboardSkeletonPanel(210, this);
    m_pair->addWidget(m_first, 1);
    m_pair->addWidget(m_second, 1);
    column->addLayout(m_pair);
    column->addStretch(1);
}

void DashboardLoadingState::arrangePair(bool sideBySide) {
    // The flag starts as true, matching the direction and heights set by the constructor, so a
    // first wide resize has nothing to do.
    if (sideBySide == m_sideBySide) {
        return;
    }
    m_sideBySide = sideBySide;
    m_pair->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Stacked, the pair takes 180 + 16 + 180 = 376 of height instead of 210.
    const int height = sideBySide ? 210 : 180;
    m_first->setPanelHeight(height);
    m_second->setPanelHeight(height);
}

void DashboardLoadingState::resizeEvent(QResizeEvent* event) {
    // A width of 760 is side by side, 759 is stacked.
    arrangePair(event->size().width() >= kSideBySideWidth);
    QWidget::resizeEvent(event);
}

} // namespace corvane::dashboard
