#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace corvane::testing {

// Runs the event loop (real time) until `done` holds or `limitMs` passes; returns whether it held.
// For work whose end a test cannot await directly: realtime deliveries, widget reactions.
inline bool waitFor(const std::function<bool()>& done, int limitMs = 10000) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done() && elapsed.elapsed() < limitMs) {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return done();
}

} // namespace corvane::testing
