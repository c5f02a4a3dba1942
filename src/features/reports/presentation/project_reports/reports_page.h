#pragma once

#include <QPointer>
#include <QWidget>

namespace corvane {
class PageNavigator;
class ProviderContainer;
} // namespace corvane

namespace corvane::reports {

// The landing page of "/reports": reports belong to a project, so it only sends the user to one.
class ReportsPage : public QWidget {
public:
    ReportsPage(ProviderContainer& container, PageNavigator* navigator, QWidget* parent = nullptr);

    static constexpr int kPanelMaxWidth = 860;

private:
    QPointer<PageNavigator> m_navigator;
};

} // namespace corvane::reports
