#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace corvane::host {

// Where the application lives: paths relative to the program's folder, so the engine finds them
// in the "data" folder beside the program.
struct EngineProject {
    std::filesystem::path assetsPath;
    std::filesystem::path icuDataPath;
    std::filesystem::path libraryPath;
    // Empty: the application's default entry point.
    std::string entryPoint;
    std::vector<std::string> entryPointArguments;

    // The project in `dataFolder` ("data"), handing the application `arguments` (those after the
    // program path, in order).
    static EngineProject fromDataFolder(const std::filesystem::path& dataFolder,
                                        std::vector<std::string> arguments);
};

} // namespace corvane::host
