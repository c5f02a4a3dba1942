#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class QStackedLayout;

namespace corvane {

class AppRouter;

// Shows the router's page stack: the top page visible, the pages below kept alive.
class RouterView : public QWidget {
    Q_OBJECT

public:
    explicit RouterView(QWidget* parent = nullptr);

    // Shows `router` (none: an empty box); the previous router's pages go.
    void setRouter(std::shared_ptr<AppRouter> router);
    AppRouter* router() const { return m_router.get(); }
    QWidget* currentPage() const;

private:
    void rebuild();
    void pushTop();
    void popTop();
    void keepTop();

    std::shared_ptr<AppRouter> m_router;
    QStackedLayout* m_stack;
    QList<QPointer<QWidget>> m_pages;
};

} // namespace corvane
