/*
 * Fills an EngineProject with the paths its data folder is expected to hold, without checking that
 * they exist, and takes over the arguments.
 */
#include "common/engine_project.h"

namespace corvane::host {

EngineProject EngineProject::fromDataFolder(const std::filesystem::path& dataFolder,
                                            std::vector<std::string> arguments) {
    EngineProject project;
    project.assetsPath = dataFolder / "assets";
    project.icuDataPath = dataFolder / "icudtl.dat";
    project.libraryPath = dataFolder / "app.so";
    project.entryPointArguments = std::move(arguments);
    return project;
}

} // namespace corvane::host
