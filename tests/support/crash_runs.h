#pragma once

// How many times a crash test kills its writer: CORVANE_CRASH_RUNS when set to a positive number,
// else 25.

#include <QtGlobal>

namespace corvane::testing {

inline int crashRuns() {
    bool ok = false;
    const int runs = qEnvironmentVariableIntValue("CORVANE_CRASH_RUNS", &ok);
    return ok && runs > 0 ? runs : 25;
}

} // namespace corvane::testing
