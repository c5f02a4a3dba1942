#pragma once

// Runs a dialog's coroutine the way the planner awaits it and keeps its answer for the test.

#include "support/wait_for.h"

#include <qcoro/qcorotask.h>

#include <QDialog>
#include <QWidget>

#include <memory>
#include <optional>

namespace corvane::programme::testing {

template <typename Answer>
struct DialogAnswer {
    bool done = false;
    std::optional<Answer> value;
};

// Starts `asking` (a task of an optional answer) and returns where its answer lands.
template <typename Answer, typename Asking>
std::shared_ptr<DialogAnswer<Answer>> startAsking(Asking asking) {
    auto answer = std::make_shared<DialogAnswer<Answer>>();
    [](std::shared_ptr<DialogAnswer<Answer>> into, Asking task) -> QCoro::Task<> {
        into->value = co_await std::move(task);
        into->done = true;
    }(answer, std::move(asking));
    return answer;
}

// The visible dialog named `name` under `window`, once it shows.
template <typename Dialog>
Dialog* shownDialog(QWidget* window, const QString& name) {
    Dialog* found = nullptr;
    corvane::testing::waitFor([&] {
        found = window->findChild<Dialog*>(name);
        return found && found->isVisible();
    });
    return found && found->isVisible() ? found : nullptr;
}

} // namespace corvane::programme::testing
