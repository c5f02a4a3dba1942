#include "windows/native_plugins.h"

#include "common/native_services.h"

namespace corvane::host {

void RegisterNativePlugins(EngineViewController& engine) {
    for (const std::string_view service : kNativeServices) {
        engine.registerNativeService(service);
    }
}

} // namespace corvane::host
