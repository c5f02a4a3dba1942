// A page opened and waited on finishes when it leaves the stack, however it leaves.
#include "app_shell/router/app_router.h"
#include "app_shell/router/router_view.h"

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

using namespace corvane;

namespace {

std::shared_ptr<AppRouter> waitingRouter() {
    const Route::Builder labelled = [](const RouteState& state, AppRouter&, QWidget* parent) -> QWidget* {
        return new QLabel(state.location(), parent);
    };
    std::vector<Route> routes{{QStringLiteral("/dashboard"), labelled, {}}, {QStringLiteral("/plan"), labelled, {}},
                              {QStringLiteral("/other"), labelled, {}}};
    return std::make_shared<AppRouter>(std::move(routes), GlobalRedirect(), QStringLiteral("/dashboard"));
}

struct Waited {
    bool finished = false;
};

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
    EXPECT_FALSE(popped->finished) << "the waited page is still there";
    router->pop();
    EXPECT_TRUE(popped->finished);
    EXPECT_EQ(router->location(), QStringLiteral("/dashboard"));

    auto replaced = std::make_shared<Waited>();
    auto replacing = waitOn(router->pushAndWait(QStringLiteral("/plan")), replaced);
    router->go(QStringLiteral("/other"));
    EXPECT_TRUE(replaced->finished);

    auto gone = std::make_shared<Waited>();
    auto outliving = waitOn(router->pushAndWait(QStringLiteral("/plan")), gone);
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
    EXPECT_EQ(router->location(), QStringLiteral("/dashboard"));
    EXPECT_EQ(router->stackSize(), 2);
    EXPECT_FALSE(closed->finished);
    router->pop();
    EXPECT_TRUE(closed->finished);
    EXPECT_EQ(qobject_cast<QLabel*>(view.currentPage())->text(), QStringLiteral("/dashboard"));
}

} // namespace
