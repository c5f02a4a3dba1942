// A page opened and waited on finishes when it leaves the stack, however it leaves.
#include "app_shell/router/app_router.h"
#include "app_shell/router/router_view.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

using namespace corvane;

namespace {
namespace CORVANE_UNIT_ID {

// Each route builds a label showing the address of the state it was built from, so a test can read
// off the label which state made the page. The starting address puts "/dashboard" alone on the
// stack, and the empty GlobalRedirect leaves addresses as asked.
std::shared_ptr<AppRouter> waitingRouter() {
    const Route::Builder labelled = [](const RouteState& state, AppRouter&, QWidget* parent) -> QWidget* {
        return new QLabel(state.location(), parent);
    };
    std::vector<Route> routes{{QStringLiteral("/dashboard"), labelled, {}}, {QStringLiteral("/plan"), labelled, {}},
                              {QStringLiteral("/other"), labelled, {}}};
    return std::make_shared<AppRouter>(std::move(routes), GlobalRedirect(), QStringLiteral("/dashboard"));
}

// Shared by pointer between the test and the coroutine, so the flag stays valid whichever of them
// ends first.
struct Waited {
    bool finished = false;
};

// Both parameters are taken by value so that they live in the coroutine frame across the
// suspension; references could dangle. The flag is set after co_await returns, so it means the
// awaited task has completed.
QCoro::Task<void> waitOn(QCoro::Task<void> task, std::shared_ptr<Waited> waited) {
    co_await std::move(task);
    waited->finished = true;
}

TEST(AppRouterWaits, aPushedAddressFinishesWhenPoppedOrReplacedButNotWhenCoveredByAnother) {
    std::shared_ptr<AppRouter> router = waitingRouter();
    auto popped = std::make_shared<Waited>();
    auto pushing = waitOn(router->pushAndWait(QStringLiteral("/plan?week=2026-03-02")), popped);
    EXPECT_EQ(router->location(), QStringLiteral("/plan?week=2026-03-02"));
    router->push(QStringLiteral("/other"));
    router->pop();
    // The stack went from dashboard, plan, other back to dashboard, plan: the first pop removed
    // the covering page, not the one waited on.
    EXPECT_FALSE(popped->finished) << "the waited page is still there";
    router->pop();
    EXPECT_TRUE(popped->finished);
    EXPECT_EQ(router->location(), QStringLiteral("/dashboard"));

    auto replaced = std::make_shared<Waited>();
    auto replacing = waitOn(router->pushAndWait(QStringLiteral("/plan")), replaced);
    // go() replaces the stack, so "/plan" leaves without a pop and its waiter must still be
    // released.
    router->go(QStringLiteral("/other"));
    EXPECT_TRUE(replaced->finished);

    auto gone = std::make_shared<Waited>();
    auto outliving = waitOn(router->pushAndWait(QStringLiteral("/plan")), gone);
    // No event loop turn follows, so the waiter has to be released while the router is being
    // destroyed.
    router.reset();
    EXPECT_TRUE(gone->finished) << "a router that goes lets its waiters go";
}

TEST(AppRouterWaits, aBuiltPageShowsAboveTheCurrentOneAtItsAddressUntilPopped) {
    RouterView view;
    std::shared_ptr<AppRouter> router = waitingRouter();
    view.setRouter(router);
    auto closed = std::make_shared<Waited>();
    auto showing = waitOn(router->pushPageAndWait([](QWidget* parent) -> QWidget* {
                              auto* page = new QLabel(QStringLiteral("Built"), parent);
                              page->setObjectName(QStringLiteral("builtPage"));
                              return page;
                          }),
                          closed);
    ASSERT_NE(view.currentPage(), nullptr);
    EXPECT_EQ(view.currentPage()->objectName(), QStringLiteral("builtPage"));
    // A page built by a callback has no route of its own: the stack grows to two while the
    // location stays that of the page below.
    EXPECT_EQ(router->location(), QStringLiteral("/dashboard"));
    EXPECT_EQ(router->stackSize(), 2);
    EXPECT_FALSE(closed->finished);
    router->pop();
    EXPECT_TRUE(closed->finished);
    EXPECT_EQ(qobject_cast<QLabel*>(view.currentPage())->text(), QStringLiteral("/dashboard"));
}

// Routes of one page identity keep the page shown and hand it each new state; history and the
// other routes work as before.
TEST(AppRouterWaits, routesOfOnePageIdentityKeepTheShownPage) {
    auto updates = std::make_shared<QStringList>();
    const Route::Builder labelled = [](const RouteState& state, AppRouter&, QWidget* parent) -> QWidget* {
        return new QLabel(state.location(), parent);
    };
    // The cast relies on both site routes using the builder above, which makes a QLabel. The list
    // is captured by shared pointer because the route keeps its own copy of this callback.
    const Route::Update relabel = [updates](QWidget* page, const RouteState& state) {
        *updates << state.location();
        static_cast<QLabel*>(page)->setText(state.location());
    };
    std::vector<Route> routes{{QStringLiteral("/dashboard"), labelled, {}},
                              {QStringLiteral("/site"), labelled, {}, QStringLiteral("site"), relabel},
                              {QStringLiteral("/site/:id"), labelled, {}, QStringLiteral("site"), relabel}};
    auto router = std::make_shared<AppRouter>(std::move(routes), GlobalRedirect(), QStringLiteral("/site"));
    RouterView view;
    view.setRouter(router);
    // QPointer turns null when the page is deleted, which the check after leaving the site routes
    // depends on.
    QPointer<QWidget> site = view.currentPage();
    ASSERT_NE(site, nullptr);

    router->go(QStringLiteral("/site/P"));
    EXPECT_EQ(view.currentPage(), site.data()) << "the same page";
    EXPECT_EQ(qobject_cast<QLabel*>(site.data())->text(), QStringLiteral("/site/P"));
    router->go(QStringLiteral("/site/Q"));
    router->back();
    EXPECT_EQ(router->location(), QStringLiteral("/site/P"));
    EXPECT_EQ(view.currentPage(), site.data());
    // Two moves and one step back give three updates. The first "/site" is missing because that
    // state built the page instead of updating it.
    EXPECT_EQ(*updates, (QStringList{QStringLiteral("/site/P"), QStringLiteral("/site/Q"), QStringLiteral("/site/P")}));

    router->go(QStringLiteral("/dashboard"));
    // Delivers the pending deferred deletions by hand, as no event loop runs here to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(site.isNull()) << "another route builds its own page";
    EXPECT_EQ(qobject_cast<QLabel*>(view.currentPage())->text(), QStringLiteral("/dashboard"));

    // A site page opened above another: a move inside the identity keeps it and drops the one below.
    router->push(QStringLiteral("/site"));
    QPointer<QWidget> pushed = view.currentPage();
    router->go(QStringLiteral("/site/R"));
    EXPECT_EQ(view.currentPage(), pushed.data());
    EXPECT_EQ(router->stackSize(), 1);
    router->back();
    router->back();
    EXPECT_EQ(router->location(), QStringLiteral("/dashboard"));
    // Deferred deletions are not delivered here, so the page may still exist; being hidden is then
    // enough.
    EXPECT_TRUE(pushed.isNull() || !pushed->isVisibleTo(&view));
}

} // namespace CORVANE_UNIT_ID
} // namespace
