#pragma once

#include "windows/engine_view_controller.h"

namespace corvane::host {

// Registers every native service with the engine, in the fixed order of kNativeServices, once per
// window, after the engine exists and before its view is embedded.
void RegisterNativePlugins(EngineViewController& engine);

} // namespace corvane::host
