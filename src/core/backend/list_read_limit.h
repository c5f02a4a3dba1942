#pragma once

#include <chrono>

namespace corvane::backend {

// How long a list that a screen opens with waits for the backend's answer. A network that drops
// requests without refusing them would otherwise keep the screen loading for good; past this the
// read fails with TimeoutError and the screen shows what this computer holds, or says so.
inline constexpr std::chrono::milliseconds kListReadLimit = std::chrono::seconds(8);

} // namespace corvane::backend
