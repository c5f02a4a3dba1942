/*
 * Runs test cases in order, counts their failed checks and turns the totals into an exit code. It
 * also pumps the calling thread's window messages while a test waits for a condition. A quit
 * message met on the way is remembered in a flag, which a test can ask for afterwards.
 */
#include "console_test.h"

#include <cstdio>

namespace corvane::host::test {

namespace {

int g_failuresOfCase = 0;
bool g_quitSeen = false;

} // namespace

// Only counts and prints, so a case carries on after a failed check.
void fail(const char* file, int line, const std::string& what) {
    ++g_failuresOfCase;
    std::printf("  %s:%d: failed: %s\n", file, line, what.c_str());
    std::fflush(stdout);
}

int runCases(const std::vector<TestCase>& cases) {
    int passed = 0;
    int failed = 0;
    for (const TestCase& testCase : cases) {
        g_failuresOfCase = 0;
        std::printf("%s\n", testCase.name.c_str());
        std::fflush(stdout);
        testCase.run();
        if (g_failuresOfCase == 0) {
            ++passed;
        } else {
            ++failed;
            std::printf("  FAILED\n");
        }
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    std::fflush(stdout);
    // A run without any case also ends with 1, so an empty list cannot pass for success.
    return failed == 0 && passed > 0 ? 0 : 1;
}

bool pumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // The quit message is noted but does not stop the pump, because the awaited condition
            // may still need later messages.
            if (message.message == WM_QUIT) {
                g_quitSeen = true;
                continue;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // Tested after the queue is drained and before the deadline, so a condition that already
        // holds succeeds even with a timeout of 0.
        if (done()) {
            return true;
        }
        if (GetTickCount64() >= deadline) {
            return false;
        }
        // Sleeps until input arrives or 20 ms pass, so a condition that changes without a message
        // is noticed too.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

// Reading clears the flag, so a test calls this once beforehand to discard an earlier quit.
bool takeQuitSeen() {
    const bool seen = g_quitSeen;
    g_quitSeen = false;
    return seen;
}

std::string describe(const RECT& rect) {
    // Prints position and size, not the corners: left 10, top 10, right 1290, bottom 730 gives
    // "(10, 10, 1280 x 720)".
    return "(" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ", " +
           std::to_string(rect.right - rect.left) + " x " + std::to_string(rect.bottom - rect.top) + ")";
}

} // namespace corvane::host::test
