#pragma once

#include "console_test.h"

#include <vector>

namespace corvane::host::test {

// The cases of the program's start-up, run by "--start-up".
std::vector<TestCase> startUpCases();

} // namespace corvane::host::test
