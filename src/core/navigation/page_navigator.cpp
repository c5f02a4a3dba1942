/*
 * Default waiting pushes, which fail unless a navigator overrides them.
 */
#include "core/navigation/page_navigator.h"

#include <stdexcept>

namespace corvane {

PageNavigator::~PageNavigator() = default;

QCoro::Task<void> PageNavigator::pushAndWait(QString, std::any) {
    throw std::logic_error("This navigator cannot open a page above the current one.");
    // Never reached, but it makes this a coroutine, so the exception is held in the task and
    // rethrown when awaited.
    co_return;
}

QCoro::Task<void> PageNavigator::pushPageAndWait(PageBuilder) {
    throw std::logic_error("This navigator cannot open a page above the current one.");
    co_return;
}

} // namespace corvane
