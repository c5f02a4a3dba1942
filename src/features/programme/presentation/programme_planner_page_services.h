#pragma once

// What the planner page State asks of the page it sits in, answered by the page's widgets.

#include "features/programme/presentation/planner_services.h"

#include "core/navigation/page_navigator.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>


namespace corvane::programme {

// Messages as snack bars over the page, while the page is shown.
class SnackBarPlannerMessages final : public PlannerMessages {
public:
    explicit SnackBarPlannerMessages(QWidget* page) : m_page(page) {}
    void showMessage(const QString& text) override;
    void showMessageFor(const QString& text, std::chrono::milliseconds duration) override;

private:
    QPointer<QWidget> m_page;
};

// "After the next frame": once the page has been shown and the event loop has turned.
class PageShownFrames final : public PlannerFrames {
public:
    explicit PageShownFrames(QWidget* page) : m_page(page) {}
    void afterNextFrame(std::function<void()> callback) override;
    // The page was shown: what waited for its first frame runs after this event.
    void pageShown();

private:
    QPointer<QWidget> m_page;
    QList<std::function<void()>> m_waiting;
};

// The page is current while its route is the navigator's and no modal dialog covers it.
class NavigatorPagePlace final : public PlannerPagePlace {
public:
    // The page counts as current at any of `routes` (the planner also opens in place on the setup route).
    NavigatorPagePlace(QWidget* page, PageNavigator* navigator, QStringList routes);
    bool isCurrent() const override;
    bool textFieldHasFocus() const override;
    void go(const QString& location) override;

private:
    QPointer<QWidget> m_page;
    QPointer<PageNavigator> m_navigator;
    QStringList m_routes;
};

} // namespace corvane::programme
