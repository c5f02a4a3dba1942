#pragma once

#include "core/async/completion.h"
#include "core/async/timeout.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <chrono>

namespace corvane::async {

// Runs the event loop until `task` finishes, then returns its result or rethrows its error. For
// tests and start-up code: it nests an event loop. `guard` is real time (not the Clock): when it
// passes first, TimeoutError is thrown and the task is abandoned, so a stuck test fails instead of
// hanging.
template<typename T>
T runToCompletion(QCoro::Task<T> task, std::chrono::milliseconds guard = std::chrono::minutes(2)) {
    Completion<T> outcome;
    detail::settleFrom(std::move(task), outcome);
    if (!outcome.isSettled()) {
        QEventLoop loop;
        QPointer<QEventLoop> loopGuard(&loop);
        outcome.onSettled([loopGuard]() {
            if (loopGuard) {
                loopGuard->quit();
            }
        });
        QTimer guardTimer;
        guardTimer.setSingleShot(true);
        QObject::connect(&guardTimer, &QTimer::timeout, &loop, &QEventLoop::quit);
        guardTimer.start(guard);
        loop.exec();
        if (!outcome.isSettled()) {
            throw TimeoutError(QStringLiteral("The task run to completion"), guard);
        }
    }
    return outcome.take();
}

} // namespace corvane::async
