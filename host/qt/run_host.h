#pragma once

#include "common/engine_project.h"

#include <optional>
#include <string>
#include <vector>

namespace corvane::host {

// The host program: `arguments` as the program got them (its path first). The project defaults
// to the "data" folder beside the program, handing it the arguments after the program path.
// 1, with no window shown, when the engine or the window cannot be made; 0 when the loop ends.
int runHost(const std::vector<std::string>& arguments, std::optional<EngineProject> project = std::nullopt);

} // namespace corvane::host
