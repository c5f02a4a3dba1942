#pragma once

// A console test without a test framework: cases run in order, each check prints where it failed,
// and the run ends with "N passed, N failed".

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace corvane::host::test {

struct TestCase {
    std::string name;
    std::function<void()> run;
};

// Records a failed check of the case running now.
void fail(const char* file, int line, const std::string& what);

// Runs `cases`, prints each failure and the totals; the process's exit code.
int runCases(const std::vector<TestCase>& cases);

// Handles the thread's messages until `done` holds, at most `timeoutMs`; false when it never did.
bool pumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 30000);
// Whether a quit message reached the pump since the last call.
bool takeQuitSeen();

std::string describe(const RECT& rect);

} // namespace corvane::host::test

#define CHECK(condition)                                                                                     \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            ::corvane::host::test::fail(__FILE__, __LINE__, #condition);                                     \
        }                                                                                                    \
    } while (false)

#define CHECK_EQ(actual, expected)                                                                           \
    do {                                                                                                     \
        const auto& checkedActual = (actual);                                                                \
        const auto& checkedExpected = (expected);                                                            \
        if (!(checkedActual == checkedExpected)) {                                                           \
            ::corvane::host::test::fail(__FILE__, __LINE__, std::string(#actual " == " #expected));          \
        }                                                                                                    \
    } while (false)
