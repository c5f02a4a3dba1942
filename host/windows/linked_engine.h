#pragma once

#include "windows/engine_view_controller.h"

#include <memory>

namespace corvane::host {

// The engine library the program is linked with: the engine's own on Windows, the stand-in in the
// smoke program of the Debian build.
std::unique_ptr<EngineLibrary> makeLinkedEngine();

} // namespace corvane::host
