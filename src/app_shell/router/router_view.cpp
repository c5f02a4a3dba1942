/*
 * Mirrors an AppRouter's page stack in widgets: m_pages holds one per stack entry, bottom first,
 * and the last is shown. The slots run after the router's stack has changed and bring m_pages into
 * line with it.
 */
#include "app_shell/router/router_view.h"

#include "app_shell/router/app_router.h"

#include <QStackedLayout>

namespace corvane {

RouterView::RouterView(QWidget* parent) : QWidget(parent), m_stack(new QStackedLayout(this)) {
    setObjectName(QStringLiteral("routerView"));
    m_stack->setContentsMargins(0, 0, 0, 0);
}

void RouterView::setRouter(std::shared_ptr<AppRouter> router) {
    // A replaced router may live on elsewhere and must no longer drive this view.
    if (m_router) {
        m_router->disconnect(this);
    }
    m_router = std::move(router);
    if (m_router) {
        connect(m_router.get(), &AppRouter::stackReplaced, this, &RouterView::rebuild);
        connect(m_router.get(), &AppRouter::pagePushed, this, &RouterView::pushTop);
        connect(m_router.get(), &AppRouter::pagePopped, this, &RouterView::popTop);
        connect(m_router.get(), &AppRouter::topPageKept, this, &RouterView::keepTop);
    }
    rebuild();
}

QWidget* RouterView::currentPage() const {
    return m_pages.isEmpty() ? nullptr : m_pages.last().data();
}

void RouterView::rebuild() {
    for (const auto& page : m_pages) {
        if (page) {
            // Deletion is deferred because the navigation may have been started by code of this
            // very page that is still running.
            m_stack->removeWidget(page);
            page->deleteLater();
        }
    }
    m_pages.clear();
    if (!m_router) {
        auto* empty = new QWidget(this);
        empty->setObjectName(QStringLiteral("emptyPage"));
        m_pages << empty;
        m_stack->addWidget(empty);
        return;
    }
    for (int i = 0; i < m_router->stackSize(); ++i) {
        QWidget* page = m_router->buildPage(i, this);
        m_pages << page;
        m_stack->addWidget(page);
    }
    m_stack->setCurrentWidget(m_pages.last());
}

void RouterView::pushTop() {
    QWidget* page = m_router->buildPage(m_router->stackSize() - 1, this);
    m_pages << page;
    m_stack->addWidget(page);
    m_stack->setCurrentWidget(page);
}

void RouterView::keepTop() {
    // Drops pages from the bottom: A, B, C leaves C.
    while (m_pages.size() > 1) {
        QPointer<QWidget> below = m_pages.takeFirst();
        if (below) {
            m_stack->removeWidget(below);
            below->deleteLater();
        }
    }
    // Without a living widget there is nothing to update, so the page is built afresh.
    if (m_pages.isEmpty() || !m_pages.last()) {
        rebuild();
        return;
    }
    m_router->updatePage(m_router->stackSize() - 1, m_pages.last());
}

void RouterView::popTop() {
    // Taking the last widget would leave none to show, so the view is built again from the
    // router's stack.
    if (m_pages.size() <= 1) {
        rebuild();
        return;
    }
    QPointer<QWidget> top = m_pages.takeLast();
    if (top) {
        m_stack->removeWidget(top);
        top->deleteLater();
    }
    m_stack->setCurrentWidget(m_pages.last());
}

} // namespace corvane
