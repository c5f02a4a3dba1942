#pragma once

// Reads whose failure means "nothing known": a report or a summary carries on without that
// source instead of failing as a whole.

#include <qcoro/qcorotask.h>

#include <QList>

#include <optional>
#include <utility>

namespace corvane {

// The value, or none when the pending value fails: a read whose failure means "nothing known".
template<typename T>
QCoro::Task<std::optional<T>> safeValue(QCoro::Task<T> pending) {
    try {
        T value = co_await std::move(pending);
        co_return value;
    } catch (...) {
    }
    co_return std::nullopt;
}

// The list, or an empty one when the pending list fails.
template<typename T>
QCoro::Task<QList<T>> safeList(QCoro::Task<QList<T>> pending) {
    try {
        QList<T> value = co_await std::move(pending);
        co_return value;
    } catch (...) {
    }
    co_return QList<T>{};
}

} // namespace corvane
